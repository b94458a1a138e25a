#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Lanes.h"

namespace {
using engine::lanes::BasicFloat4;
using engine::lanes::ScalarBody;

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
float FromBits(std::uint32_t u) { return std::bit_cast<float>(u); }

// Signed zeros, denormals, the edges of the normal range, infinities, NaNs of both signs and
// with payloads, and values whose products and quotients overflow or fall into denormals.
std::vector<float> HostileValues() {
  using L = std::numeric_limits<float>;
  return {0.0f,
          -0.0f,
          1.0f,
          -1.0f,
          0.1f,
          -3.0f,
          1.0000001f,
          L::denorm_min(),
          -L::denorm_min(),
          FromBits(0x007FFFFFu),  // largest denormal
          -FromBits(0x00400001u),
          L::min(),
          -L::min() * 1.5f,
          L::max(),
          -L::max(),
          3.4e38f,
          1e30f,
          -1e-30f,
          1e-38f,
          L::infinity(),
          -L::infinity(),
          L::quiet_NaN(),
          -L::quiet_NaN(),
          FromBits(0x7FC12345u),
          FromBits(0xFFD00001u),
          L::epsilon(),
          16777217.0f,
          -2.5e-39f};
}

// Bodies agree on every value but one: where two NaNs meet in one operation, which of the two
// comes out is the compiler's choice of operand order on any body, so the result is only
// required to be a NaN.
bool SameOrBothNaN(float got, float want, int nanInputs) {
  return nanInputs >= 2 ? std::isnan(got) && std::isnan(want) : Bits(got) == Bits(want);
}

// Every hostile value meets every other in every lane position, and each of the lane type's
// operations on `Body` gives the scalar body's bits, lane by lane.
template <class Body>
void ExpectSameBitsAsScalar() {
  using F = BasicFloat4<Body>;
  using S = BasicFloat4<ScalarBody>;
  const std::vector<float> v = HostileValues();
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      float a[4], b[4];
      for (std::size_t k = 0; k < 4; ++k) {
        a[k] = v[(i + k) % n];
        b[k] = v[(j + 3 * k) % n];
      }
      const F fa = F::Load(a), fb = F::Load(b);
      const S sa = S::Load(a), sb = S::Load(b);
      // `inputs`: the lanes of a and b each lane of the result is made of, as offsets of a's
      // lane, b's lane and a's next lane (0 for none).
      struct Case {
        const char* name;
        F f;
        S s;
        int inputs;
      };
      const Case cases[] = {
          {"+", fa + fb, sa + sb, 2},
          {"-", fa - fb, sa - sb, 2},
          {"*", fa * fb, sa * sb, 2},
          {"/", fa / fb, sa / sb, 2},
          {"sqrt", Sqrt(fa), Sqrt(sa), 1},
          {"flip", fa.template FlipSigns<true, false, true, true>(), sa.template FlipSigns<true, false, true, true>(), 0},
          {"pick", F::template Pick<3, 0, 2, 1>(fa, fb), S::template Pick<3, 0, 2, 1>(sa, sb), 0},
          {"splat lane", fb.template SplatLane<2>(), sb.template SplatLane<2>(), 0},
          {"mixed", (fa * fb + fb) / fa - fa.template Pick<1, 2, 3, 0>(), (sa * sb + sb) / sa - sa.template Pick<1, 2, 3, 0>(),
           3},
      };
      for (const Case& c : cases) {
        float got[4], want[4];
        c.f.Store(got);
        c.s.Store(want);
        for (int k = 0; k < 4; ++k) {
          const float in[3] = {a[k], b[k], a[(k + 1) % 4]};
          int nans = 0;
          for (int m = 0; m < c.inputs; ++m) nans += std::isnan(in[m]) ? 1 : 0;
          ASSERT_TRUE(SameOrBothNaN(got[k], want[k], nans))
              << c.name << " lane " << k << " of " << a[k] << " and " << b[k] << ": 0x" << std::hex << Bits(got[k])
              << " vs 0x" << Bits(want[k]);
        }
      }
      // The scalar body itself is the plain float operations.
      float sum[4];
      (sa + sb).Store(sum);
      for (int k = 0; k < 4; ++k) {
        if (!(std::isnan(a[k]) && std::isnan(b[k]))) {
          ASSERT_EQ(Bits(sum[k]), Bits(a[k] + b[k])) << a[k] << " " << b[k];
        }
      }
      ASSERT_EQ(Bits(fa.template Lane<0>()), Bits(a[0]));
      ASSERT_EQ(Bits(fa.template Lane<3>()), Bits(a[3]));
      ASSERT_EQ(Bits(F::Splat(a[1]).template Lane<2>()), Bits(a[1]));
      ASSERT_EQ(Bits(F::Set(a[0], a[1], b[2], b[3]).template Lane<2>()), Bits(b[2]));
    }
  }
}

// Loads and stores of any alignment keep every bit (NaN payloads and denormals too); the
// three-lane ones touch no fourth float.
template <class Body>
void ExpectLoadsAndStoresKeepBits() {
  using F = BasicFloat4<Body>;
  const std::vector<float> v = HostileValues();
  alignas(16) float buffer[8];
  for (std::size_t i = 0; i + 4 <= v.size(); ++i) {
    for (int offset = 0; offset < 4; ++offset) {
      for (float& f : buffer) f = 42.0f;
      F::Load(&v[i]).Store(buffer + offset);
      for (int k = 0; k < 4; ++k) ASSERT_EQ(Bits(buffer[offset + k]), Bits(v[i + static_cast<std::size_t>(k)]));
      for (float& f : buffer) f = 42.0f;
      const F three = F::Load3(&v[i]);
      ASSERT_EQ(Bits(three.template Lane<3>()), 0u);
      three.Store3(buffer + offset);
      for (int k = 0; k < 3; ++k) ASSERT_EQ(Bits(buffer[offset + k]), Bits(v[i + static_cast<std::size_t>(k)]));
      ASSERT_EQ(buffer[offset + 3], 42.0f);
    }
  }
}

TEST(Lanes, TheScalarBodyKeepsEveryBit) { ExpectLoadsAndStoresKeepBits<ScalarBody>(); }

#if defined(__SSE2__)
TEST(Lanes, TheSse2BodyGivesTheScalarBodysBitsOnHostileValues) {
  ExpectSameBitsAsScalar<engine::lanes::Sse2Body>();
  ExpectLoadsAndStoresKeepBits<engine::lanes::Sse2Body>();
}
#endif

#if defined(__aarch64__) && defined(__ARM_NEON)
TEST(Lanes, TheNeonBodyGivesTheScalarBodysBitsOnHostileValues) {
  ExpectSameBitsAsScalar<engine::lanes::NeonBody>();
  ExpectLoadsAndStoresKeepBits<engine::lanes::NeonBody>();
}
#endif

}  // namespace
