/*
 * Pins down the small float value types: how they compare, hash, print and convert to and from the
 * engine's vector and quaternion types. Most of it concerns FloatTriplet, whose equality and hash
 * both rest on components quantised to steps of 0.0001, which is what lets it serve as a hash map
 * key. Tables of cases cover ties, values outside the integer range, infinities and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "core/FloatQuartet.h"
#include "core/FloatTriplet.h"
#include "core/FloatTuple.h"

namespace {

using Quorvel::Util::FloatQuartet;
using Quorvel::Util::FloatTriplet;
using Quorvel::Util::FloatTuple;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct QuantizeCase {
  float value;
  std::int32_t expected;
};

TEST(FloatTripletTest, QuantizeSnapsToTenThousandthsWithTiesToEven) {
  const QuantizeCase cases[] = {
      {0.0f, 0},
      {0.00005f, 0},    // the single-precision quotient is exactly 0.5: the tie goes to 0
      {0.00015f, 2},    // the quotient lies slightly above 1.5
      {1.00004f, 10000},
      {1.00006f, 10001},
      {-1.00006f, -10001},
      {2.5f, 25000},
      {1e9f, kMax},     // far outside the 32-bit range: saturates instead of undefined behaviour
      {-1e9f, kMin},
      {kInf, kMax},
      {-kInf, kMin},
      {kNaN, 0},
  };
  // Streaming the input names the failing row, since the loop shares one line for all of them.
  for (const auto& c : cases) EXPECT_EQ(FloatTriplet::Quantize(c.value), c.expected) << c.value;
}

struct EqualityCase {
  FloatTriplet a, b;
  bool equal;
};

TEST(FloatTripletTest, EqualityIsSameStepsInEveryComponentAndAgreesWithTheHash) {
  const EqualityCase cases[] = {
      {{1, 2, 3}, {1.00001f, 2, 3}, true},
      {{1, 2, 3}, {1.0002f, 2, 3}, false},
      {{1, 2, 3}, {1, 2, 3.0002f}, false},
      {{1.00004f, 0, 0}, {1.00006f, 0, 0}, false},  // closer than a step, yet in different steps
      {{0.00005f, 0, 0}, {0, 0, 0}, true},
      {{1e9f, 0, 0}, {2e9f, 0, 0}, true},  // both saturate, so they agree with their hashes too
      {{kNaN, 1, 1}, {0, 1, 1}, true},
      {{kInf, 1, 1}, {-kInf, 1, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
    EXPECT_EQ(c.a.Equals(c.b), c.equal);
    // Hashes are compared only for equal pairs; unequal values may share a hash.
    if (c.equal) {
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode()) << c.a.ToString();
    }
  }
}

// With steps 1, 2 and 3: 397 ^ 2 is 399, 399 * 397 is 158403, and 158403 ^ 3 is 158400.
TEST(FloatTripletTest, HashFoldsTheQuantisedComponentsWithWrapping) {
  // ((qx * 397) ^ qy) * 397 ^ qz in 32-bit arithmetic.
  EXPECT_EQ(FloatTriplet(0.0001f, 0.0002f, 0.0003f).GetHashCode(), ((1 * 397) ^ 2) * 397 ^ 3);
  // Worked out in unsigned arithmetic, which wraps modulo 2^32; the same product in signed
  // integers would overflow, which is undefined.
  const auto wrapped = static_cast<std::int32_t>(((static_cast<std::uint32_t>(kMax) * 397u) ^ 0u) * 397u ^ 0u);
  EXPECT_EQ(FloatTriplet(1e9f, 0, 0).GetHashCode(), wrapped);
}

TEST(FloatTripletTest, SizesKeyAHashMap) {
  std::unordered_map<FloatTriplet, int> demand;
  demand[FloatTriplet(1, 2, 1)] = 3;
  // 1.00001 falls in the same step as 1, so this adds to the entry above and makes it 4.
  demand[FloatTriplet(1.00001f, 2, 1)] += 1;  // a size read from a level file
  demand[FloatTriplet(2, 1, 1)] = 7;
  EXPECT_EQ(demand.size(), 2u);
  EXPECT_EQ(demand.at(FloatTriplet(1, 2, 1)), 4);
}

struct StepsCase {
  FloatTriplet size;
  int steps;
};

// The largest absolute component decides: -2.6 gives 3, and 5.5 on the last axis gives 6. Ties go
// to the even number, so 2.5 gives 2 but 3.5 gives 4. Sizes that round to 0, and NaN, are raised
// to 1.
TEST(FloatTripletTest, LongestAxisStepsRoundsHalvesToEvenAndIsAtLeastOne) {
  const StepsCase cases[] = {
      {{0, 0, 0}, 1},      {{0.4f, 0.4f, 0.4f}, 1}, {{1.4f, 1, 1}, 1}, {{2.5f, 1, 1}, 2},
      {{3.5f, 1, 1}, 4},   {{3.6f, 1, 1}, 4},       {{-2.6f, 1, 1}, 3}, {{1, -0.2f, 5.5f}, 6},
      {{kNaN, kNaN, kNaN}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.size.GetLongestAxisSteps(), c.steps) << c.size.ToString();
}

TEST(FloatTripletTest, VolumeConversionsAndText) {
  // The volume keeps its sign: 2 * -1 * 3 is -6.
  EXPECT_FLOAT_EQ(FloatTriplet(2, -1, 3).GetVolume(), -6.0f);
  // Copy initialisation compiles only while the conversion to the engine type stays implicit.
  const engine::Vector3 v = FloatTriplet(1, 2, 3);
  EXPECT_EQ(v, engine::Vector3(1, 2, 3));
  EXPECT_EQ(FloatTriplet(engine::Vector3(4, 5, 6)).ToVector3(), engine::Vector3(4, 5, 6));
  // Text has at most three decimals and no trailing zeros, so 2.5 stays "2.5" and -0.12345 becomes
  // "-0.123".
  EXPECT_EQ(FloatTriplet(1, 2.5f, -0.12345f).ToString(), "(1, 2.5, -0.123)");
}

// A default quartet is all zeros, which is no rotation at all, so the conversion answers identity
// for it. Other values pass through unchanged, even one of length 2.
TEST(FloatQuartetTest, AllZeroReadsAsIdentityAndOtherValuesStayAsStored) {
  const engine::Quaternion identity = FloatQuartet().ToQuaternion();
  EXPECT_EQ(identity, engine::Quaternion::identity());
  const engine::Quaternion q = FloatQuartet(0, 0, 0, 2);
  EXPECT_EQ(q, engine::Quaternion::FromXYZW(0, 0, 0, 2)) << "not normalised";
  const FloatQuartet back(engine::Quaternion::FromXYZW(0.1f, 0.2f, 0.3f, 0.9f));
  EXPECT_EQ(back, FloatQuartet(0.1f, 0.2f, 0.3f, 0.9f));
  EXPECT_EQ(FloatQuartet(0, 0.70711f, 0, 0.70711f).ToString(), "(0, 0.707, 0, 0.707)");
}

TEST(FloatTupleTest, ConvertsAndFormats) {
  const engine::Vector2 v = FloatTuple(1.5f, -2);
  EXPECT_EQ(v, engine::Vector2(1.5f, -2));
  EXPECT_EQ(FloatTuple(engine::Vector2(3, 4)), FloatTuple(3, 4));
  EXPECT_EQ(FloatTuple(1.0f / 3.0f, 10).ToString(), "(0.333, 10)");
}

}  // namespace
