/*
 * Checks that a seeded generator replays exactly and that its ranges and geometric samples stay
 * within bounds. Every draw advances the state, so the order of calls matters: two generators
 * agree only after the same draws, and equal states promise equal sequences. Fixed seeds keep the
 * statistical checks repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/math/Maths.h"
#include "engine/math/Random.h"

namespace {

using engine::Random;

TEST(Random, SameSeedSameSequenceOnEveryPlatform) {
  // Fixed once: a change here means saved seeds replay differently.
  Random r(12345);
  const std::uint32_t expected[] = {353605593u, 3149845601u, 3540158315u, 2445926426u, 418185381u, 1438499333u};
  for (std::uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
  Random a(7), b(7), c(8);
  for (int i = 0; i < 100; ++i) {
    const float va = a.Value();
    EXPECT_EQ(va, b.Value());
    // Different seeds are compared on the first draw alone, since c is not advanced with the
    // others.
    if (i == 0) {
      EXPECT_NE(va, c.Value());
    }
  }
  a.SetSeed(7);
  Random fresh(7);
  EXPECT_EQ(a.GetState(), fresh.GetState());
}

TEST(Random, StateCanBeSavedAndResumed) {
  Random r(99);
  r.NextUInt();
  // The state is taken before the draw, so the restored generator must repeat that very value.
  const Random::State saved = r.GetState();
  const float next = r.Value();
  Random other;
  other.SetState(saved);
  EXPECT_EQ(other.Value(), next);
}

TEST(Random, SkipLeavesTheStateOfThatManyDraws) {
  for (const std::uint32_t n : {0u, 1u, 2u, 3u, 4u, 5u, 17u, 1000u}) {
    Random drawn(4242), skipped(4242);
    for (std::uint32_t i = 0; i < n; ++i) drawn.NextUInt();
    skipped.Skip(n);
    EXPECT_EQ(skipped.GetState(), drawn.GetState()) << n;
    EXPECT_EQ(skipped.NextUInt(), drawn.NextUInt()) << n;
  }
}

// The integer range leaves out its upper end, while the float range may return either end. Equal
// or reversed integer ends give the first argument.
TEST(Random, RangesHonourTheirEnds) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = r.Range(0.1f, 0.3f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.3f);
    const float g = r.Range(5.0f, -5.0f);  // reversed ends
    ASSERT_GE(g, -5.0f);
    ASSERT_LE(g, 5.0f);
    const float u = r.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(4, 1), 4);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  // The span of 4294967295 does not fit an int, so computing it in signed arithmetic would
  // overflow.
  const int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, GeometricSamplesLieWhereTheySay) {
  Random r(2024);
  double sumX = 0, sumW = 0;
  for (int i = 0; i < 3000; ++i) {
    ASSERT_LE(r.InsideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_LE(r.InsideUnitCircle().sqrMagnitude(), 1.0f);
    const engine::Vector3 on = r.OnUnitSphere();
    ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
    sumX += on.x;
    const engine::Quaternion q = r.UniformRotation();
    ASSERT_NEAR(engine::Dot(q, q), 1.0f, 1e-5f);
    // The sign is dropped because q and -q are the same rotation.
    sumW += std::fabs(q.w);
  }
  // The mean of 3000 samples has a standard deviation near 0.01, so 0.05 leaves ample room.
  EXPECT_NEAR(sumX / 3000, 0.0, 0.05);  // no side preferred
  // For uniform rotations E|w| = 4 / (3 pi).
  EXPECT_NEAR(sumW / 3000, 4.0 / (3.0 * 3.14159265358979), 0.03);
}

TEST(Random, DefaultInstanceIsShared) {
  Random::Default().SetSeed(5);
  const float first = Random::Default().Value();
  Random::Default().SetSeed(5);
  EXPECT_EQ(Random::Default().Value(), first);
}

}  // namespace
