#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/tests/FxBreakLoop.h"

namespace {

// The particle side of a break: the budget, the pooled effect, its tint, the scheduler's
// ticking and the pools. Shard groups are left out here: re-enabling a pooled rigid body
// registers it with the physics world again, which allocates in the engine.
TEST(FxAllocationTest, ABreakAllocatesNothingOnceThePoolsAreWarm) {
  Quorvel::Fx::test::FxBreakLoop loop;
  Quorvel::Fx::FxBudget::MeshDebrisEnabled = false;
  for (int i = 0; i < 120; ++i) loop.Break();  // every pool at its live cap, recycling
  for (int i = 0; i < 200; ++i) {
    const std::uint64_t before = bench::AllocationCount();
    loop.Break();
    ASSERT_EQ(bench::AllocationCount() - before, 0u) << "break " << (121 + i);
  }
  EXPECT_EQ(loop.fx->BreaksUnmapped(), 0);
  Quorvel::Fx::FxBudget::Reset();
}

}  // namespace
