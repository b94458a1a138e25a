#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/DebrisRuntime.h"
#include "feel/effects/tests/FxBreakLoop.h"

namespace {

// One break after another: the budget, the pooled effect, its tint, the scheduler's ticking
// and the pools; with mesh debris also the shard group, whose pooled bodies leave the physics
// world on return and come back on every rent (the world reuses their records).
struct BreakCase {
  const char* name;
  bool meshDebris;
};

class FxAllocationTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(FxAllocationTest, ABreakAllocatesNothingOnceThePoolsAreWarm) {
  Quorvel::Fx::test::FxBreakLoop loop;
  Quorvel::Fx::FxBudget::MeshDebrisEnabled = GetParam().meshDebris;
  for (int i = 0; i < 120; ++i) loop.Break();  // every pool at its live cap, recycling
  int liveBodies = 0;
  for (int i = 0; i < 200; ++i) {
    const std::uint64_t before = bench::AllocationCount();
    loop.Break();
    ASSERT_EQ(bench::AllocationCount() - before, 0u) << GetParam().name << ", break " << (121 + i);
    if (const auto* scheduler = Quorvel::Fx::DebrisRuntime::Existing())
      liveBodies = std::max(liveBodies, scheduler->LiveBodies());
  }
  EXPECT_EQ(loop.fx->BreaksUnmapped(), 0);
  if (GetParam().meshDebris) {
    EXPECT_GT(liveBodies, 0) << "the breaks threw shards";
  } else {
    EXPECT_EQ(liveBodies, 0);
  }
  Quorvel::Fx::FxBudget::Reset();
}

INSTANTIATE_TEST_SUITE_P(Breaks, FxAllocationTest,
                         ::testing::Values(BreakCase{"particles only", false}, BreakCase{"with the shard group", true}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) {
                           return info.param.meshDebris ? std::string("WithShards") : std::string("ParticlesOnly");
                         });

}  // namespace
