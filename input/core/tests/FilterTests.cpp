// Position filters and their factory.

#include <gtest/gtest.h>

#include <vector>

#include "input/core/InputFilterFactory.h"
#include "input/core/InputFilters.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using engine::Vector2;

// Pushes a sequence of positions through one filter and collects the outputs, so that a test can
// compare a whole run at once. The smoothing and dead-zone filters keep state between calls: the
// first sample passes unchanged and sets the starting point, and later outputs depend on what came
// before, so the order of the inputs matters. Further tests chain filters in a composite and check
// what the factory builds and clones.
std::vector<Vector2> Feed(iInputFilter& f, const std::vector<Vector2>& in, float dt = 1.0f / 60.0f) {
  std::vector<Vector2> out;
  for (const Vector2& p : in) out.push_back(f.FilterPosition(p, dt));
  return out;
}

TEST(InputFilterTest, ExponentialMovingAverageWeighsTheNewSample) {
  ExponentialMovingAverageFilter half(0.5f);
  EXPECT_EQ(Feed(half, {{0, 0}, {10, 0}, {10, 0}}), (std::vector<Vector2>{{0, 0}, {5, 0}, {7.5f, 0}}));
  half.Reset();
  EXPECT_EQ(half.FilterPosition({3, 3}, 0.1f), Vector2(3, 3)) << "the first sample after a reset passes";
  // Weights outside 0 to 1 are pulled back: 2 becomes 1 and echoes the input, while the -1 below
  // acts as 0 and stays at the first sample.
  ExponentialMovingAverageFilter through(2.0f);
  EXPECT_EQ(through.Alpha(), 1.0f);
  EXPECT_EQ(Feed(through, {{0, 0}, {10, 0}}), (std::vector<Vector2>{{0, 0}, {10, 0}}));
  ExponentialMovingAverageFilter frozen(-1.0f);
  EXPECT_EQ(Feed(frozen, {{4, 4}, {10, 0}, {20, 0}}), (std::vector<Vector2>{{4, 4}, {4, 4}, {4, 4}}));
}

TEST(InputFilterTest, LowPassFollowsItsCutOff) {
  LowPassFilter filter(0.0f);
  EXPECT_FLOAT_EQ(filter.CutoffFrequency(), 0.1f);
  EXPECT_EQ(filter.FilterPosition({0, 0}, 0.1f), Vector2(0, 0));
  EXPECT_EQ(filter.FilterPosition({100, 0}, 0.0f), Vector2(0, 0)) << "no time passed, no change";
  LowPassFilter fast(10.0f);
  fast.FilterPosition({0, 0}, 0.1f);
  // With a cut-off of 10 rc is about 0.0159, so a step of 0.1 has weight 0.1 / 0.1159 and covers
  // about 86.3 of the 100 pixels.
  const float rc = 1.0f / (2.0f * 3.14159265f * 10.0f);
  EXPECT_NEAR(fast.FilterPosition({100, 0}, 0.1f).x, 100.0f * 0.1f / (rc + 0.1f), 1e-3f);
}

TEST(InputFilterTest, MovingAverageCoversTheSamplesSoFar) {
  SimpleMovingAverageFilter three(3);
  const auto out = Feed(three, {{3, 0}, {6, 0}, {9, 0}, {12, 0}});
  // Until three samples are in, the mean covers those present: (3 + 6) / 2 = 4.5. The fourth
  // pushes out the 3: (6 + 9 + 12) / 3 = 9.
  EXPECT_EQ(out, (std::vector<Vector2>{{3, 0}, {4.5f, 0}, {6, 0}, {9, 0}}));
  const auto one = InputFilterFactory().CreateSimpleMovingAverageFilter(0);
  EXPECT_EQ(Feed(*one, {{1, 1}, {7, 2}}), (std::vector<Vector2>{{1, 1}, {7, 2}}));
}

TEST(InputFilterTest, DeadZoneHoldsUntilTheFingerLeavesTheCircle) {
  DeadZoneFilter zone(5.0f);
  // (3, 4) lies exactly 5 away and is still held; (3, 5) is about 5.83 away, and the output jumps
  // to it.
  EXPECT_EQ(Feed(zone, {{0, 0}, {3, 4}, {3, 5}}), (std::vector<Vector2>{{0, 0}, {0, 0}, {3, 5}}));
}

TEST(InputFilterTest, CompositesChainSharedChildren) {
  CompositeInputFilter empty;
  EXPECT_EQ(empty.FilterPosition({8, 9}, 0.1f), Vector2(8, 9));
  auto dead = std::make_shared<DeadZoneFilter>(5.0f);
  CompositeInputFilter chain;
  chain.AddFilter(dead);
  chain.AddFilter(dead);
  chain.AddFilter(nullptr);
  chain.AddFilter(std::make_shared<ExponentialMovingAverageFilter>(0.5f));
  ASSERT_EQ(chain.GetFilters().size(), 2u);
  // The dead zone runs first and holds (3, 0) at the origin, so the average sees 0, 0, 10 and ends
  // at 5.
  EXPECT_EQ(Feed(chain, {{0, 0}, {3, 0}, {10, 0}}), (std::vector<Vector2>{{0, 0}, {0, 0}, {5, 0}}));
  chain.Reset();
  EXPECT_EQ(dead->FilterPosition({50, 50}, 0.1f), Vector2(50, 50)) << "the shared child was reset";
}

TEST(InputFilterFactoryTest, PresetsAndClones) {
  const InputFilterFactory factory;
  EXPECT_NE(dynamic_cast<PassThroughFilter*>(factory.CreateFilterFromPreset(FilteringPreset::None).get()), nullptr);
  // A value outside the enum falls back to passing positions through.
  EXPECT_NE(dynamic_cast<PassThroughFilter*>(factory.CreateFilterFromPreset(static_cast<FilteringPreset>(42)).get()), nullptr);
  const auto heavy = std::dynamic_pointer_cast<ExponentialMovingAverageFilter>(factory.CreateFilterFromPreset(FilteringPreset::HeavySmoothing));
  ASSERT_TRUE(heavy);
  EXPECT_FLOAT_EQ(heavy->Alpha(), 0.5f);
  const auto precision = std::dynamic_pointer_cast<CompositeInputFilter>(factory.CreateFilterFromPreset(FilteringPreset::Precision));
  ASSERT_TRUE(precision);
  ASSERT_EQ(precision->GetFilters().size(), 2u);
  EXPECT_FLOAT_EQ(dynamic_cast<DeadZoneFilter&>(*precision->GetFilters()[0]).Radius(), 2.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<LowPassFilter&>(*precision->GetFilters()[1]).CutoffFrequency(), 30.0f);

  auto original = factory.CreatePlatformOptimizedFilter();
  original->FilterPosition({100, 100}, 0.1f);
  const auto clone = std::dynamic_pointer_cast<CompositeInputFilter>(factory.CreateFilterClone(original));
  ASSERT_TRUE(clone);
  const auto& parts = clone->GetFilters();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_NE(parts[0], std::dynamic_pointer_cast<CompositeInputFilter>(original)->GetFilters()[0]);
  EXPECT_FLOAT_EQ(dynamic_cast<DeadZoneFilter&>(*parts[0]).Radius(), 8.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<ExponentialMovingAverageFilter&>(*parts[1]).Alpha(), 0.3f);
  // A clone that had kept the history would give (70, 70) here, as the 0.3 average would still
  // start from (100, 100).
  EXPECT_EQ(clone->FilterPosition({0, 0}, 0.1f), Vector2(0, 0)) << "the clone starts uninitialised";
  EXPECT_NE(dynamic_cast<PassThroughFilter*>(factory.CreateFilterClone(nullptr).get()), nullptr);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
