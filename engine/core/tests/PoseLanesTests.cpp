#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/InverseMatrix.h"
#include "engine/core/PoseLanes.h"

namespace engine {
namespace {

// The pose and inverse kernels give one set of bits on every lane body, so a machine that
// takes the plain body plays as one that takes SSE2 or NEON. Hostile parts (signed zeros,
// denormals, infinities, huge values, NaNs) alone in every place and mixed. A NaN's payload
// is left to the compiler's choice of operand order where two NaNs meet, so NaNs compare as
// NaNs (the lane type's own test holds single operations to every bit).
template <class Body>
void ExpectPoseKernelsMatchTheScalarBody() {
  using F4 = lanes::BasicFloat4<Body>;
  using Plain4 = lanes::BasicFloat4<lanes::ScalarBody>;
  using Lanes = detail::PoseLanes<F4>;
  using Plain = detail::PoseLanes<Plain4>;
  using L = std::numeric_limits<float>;
  const std::vector<float> hostile = {0.0f,   -0.0f,         L::denorm_min(), -L::min(),      1e-30f,
                                      L::max(), -3e38f,      L::infinity(),   -L::infinity(), 0.75f,
                                      -2.0f,  L::quiet_NaN(), -L::quiet_NaN(), std::bit_cast<float>(0x7FC54321u)};
  const float moderate[] = {0.5f, -0.25f, 2.0f, 0.125f};
  const std::size_t n = hostile.size();
  const auto same = [](float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  };
  const auto sameQ = [&](const Quaternion& a, const Quaternion& b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z) && same(a.w, b.w);
  };
  const auto sameM = [&](const glm::mat4& a, const glm::mat4& b) {
    for (int k = 0; k < 16; ++k) {
      if (!same(a[k / 4][k % 4], b[k / 4][k % 4])) return false;
    }
    return true;
  };
  std::vector<Quaternion> turns;
  for (std::size_t i = 0; i < n; ++i) {
    for (int at = 0; at < 4; ++at) {
      float q[4] = {moderate[0], moderate[1], moderate[2], moderate[3]};
      q[at] = hostile[i];
      turns.push_back(Quaternion::FromXYZW(q[0], q[1], q[2], q[3]));
      q[(at + 1) % 4] = hostile[(i * 5 + 3) % n];
      q[(at + 2) % 4] = hostile[(i * 3 + 1) % n];
      turns.push_back(Quaternion::FromXYZW(q[0], q[1], q[2], q[3]));
    }
  }
  for (std::size_t i = 0; i < turns.size(); ++i) {
    const Quaternion& a = turns[i];
    const Quaternion& b = turns[(i * 7 + 5) % turns.size()];
    EXPECT_TRUE(sameQ(Lanes::Normalized(a), Plain::Normalized(a))) << "turn " << i;
    EXPECT_TRUE(sameQ(Lanes::NormalizedProduct(a, b), Plain::NormalizedProduct(a, b))) << "turn " << i;
    EXPECT_TRUE(sameQ(Lanes::NormalizedProductOfNormalized(a, b), Plain::NormalizedProductOfNormalized(a, b)))
        << "turn " << i;
  }
  std::vector<glm::mat4> matrices;
  for (std::size_t i = 0; i < n; ++i) {
    for (int at = 0; at < 16; ++at) {
      glm::mat4 m;
      for (int k = 0; k < 16; ++k) {
        m[k / 4][k % 4] = moderate[(k * 3 + static_cast<int>(i)) % 4] + static_cast<float>(k == at % 5);
      }
      m[at / 4][at % 4] = hostile[i];
      matrices.push_back(m);
      for (int k = 0; k < 16; k += 3) m[k / 4][k % 4] = hostile[(i + static_cast<std::size_t>(k)) % n];
      matrices.push_back(m);
    }
  }
  for (std::size_t i = 0; i < matrices.size(); ++i) {
    const glm::mat4& m = matrices[i];
    const glm::mat4& other = matrices[(i * 11 + 7) % matrices.size()];
    EXPECT_TRUE(sameM(detail::InverseMatrixOn<F4>(m), detail::InverseMatrixOn<Plain4>(m))) << "matrix " << i;
    EXPECT_TRUE(sameM(Lanes::MulM(m, other), Plain::MulM(m, other))) << "matrix " << i;
    for (std::size_t j = 0; j < n; j += 3) {
      const Vector3 v(hostile[j], moderate[j % 4], hostile[(j + 4) % n]);
      const Vector3 got = Lanes::ApplyPoint(m, v), want = Plain::ApplyPoint(m, v);
      EXPECT_TRUE(same(got.x, want.x) && same(got.y, want.y) && same(got.z, want.z)) << "matrix " << i << " point " << j;
    }
  }
}

#if defined(__SSE2__)
TEST(Transforms, PoseKernelsGiveTheSameBitsOnTheSse2AndScalarBodies) { ExpectPoseKernelsMatchTheScalarBody<lanes::Sse2Body>(); }
#endif
#if defined(__aarch64__) && defined(__ARM_NEON)
TEST(Transforms, PoseKernelsGiveTheSameBitsOnTheNeonAndScalarBodies) { ExpectPoseKernelsMatchTheScalarBody<lanes::NeonBody>(); }
#endif

}  // namespace
}  // namespace engine
