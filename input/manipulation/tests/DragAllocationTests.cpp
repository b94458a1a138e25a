// A steady frame of dragged bodies on springs allocates nothing once warmed up.

#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "input/manipulation/tests/DragRig.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::test {
namespace {

TEST(DragAllocations, DraggedBodiesOnSpringsAllocateNothingPerFrameAfterWarmUp) {
  rig::DragRig scene(20);
  ASSERT_EQ(scene.Dragged(), 20);
  for (int i = 0; i < 30; ++i) scene.Frame();
  const std::uint64_t before = bench::AllocationCount();
  for (int i = 0; i < 50; ++i) scene.Frame();
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  EXPECT_EQ(scene.Dragged(), 20);
  EXPECT_LT(engine::Vector3::Distance(scene.bodies[0]->Transform().position(), scene.homes[0]), 1.5f)
      << "the drag and the spring keep it near home";
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::test
