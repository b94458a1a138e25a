// Heap allocations of the frame pipeline, counted at operator new: steady frames with ten
// moving fingers allocate nothing once the payload pools are warm, and a payload a handler
// keeps is never handed out again while it is held.

#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "input/core/tests/InputTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

class AllocationTest : public InputTest {
 protected:
  static Vector2 Circling(int finger, int frame) {
    const float a = static_cast<float>(frame) * 0.2f + static_cast<float>(finger);
    const Vector2 centre(100.0f + 80.0f * static_cast<float>(finger), 500.0f);
    return Vector2(centre + Vector2(std::cos(a), std::sin(a)) * 60.0f);
  }
  // Without the event log, whose text lines would allocate.
  static InputManager& QuietManager() { return engine::Object::Create("Input").AddComponent<InputManager>(); }
  void MoveAll(int fingers, int frame) {
    for (int f = 0; f < fingers; ++f) Script().MoveTouch(f, Circling(f, frame));
    Step();
  }
};

TEST_F(AllocationTest, SteadyFramesWithTenMovingFingersAllocateNothing) {
  InputManager& manager = QuietManager();
  // Every per-frame event has a subscriber; one keeps the latest drag past its event.
  int sink = 0;
  std::shared_ptr<DragData> kept;
  manager.OnInputMoved() += [&sink](const std::shared_ptr<InputData>& d) { sink += d->FingerID; };
  manager.OnDragging() += [&kept](const std::shared_ptr<DragData>& d) { kept = d; };
  manager.OnHoldBegan() += [&sink](const std::shared_ptr<HoldData>&) { ++sink; };
  manager.OnHoldCanceled() += [&sink](const std::shared_ptr<HoldData>&) { ++sink; };
  manager.OnDragging() += [&sink](const std::shared_ptr<DragData>& d) { sink += static_cast<int>(d->DragDistance); };
  manager.OnHolding() += [&sink](const std::shared_ptr<HoldData>&) { ++sink; };
  manager.OnPinching() += [&sink](const std::shared_ptr<PinchData>& p) { sink += static_cast<int>(p->PinchScale); };
  manager.OnRotating() += [&sink](const std::shared_ptr<RotateData>& r) { sink += static_cast<int>(r->DeltaAngle); };
  for (int f = 0; f < 10; ++f) Script().BeginTouch(f, Circling(f, 0));
  Step();
  int frame = 1;
  for (; frame < 60; ++frame) MoveAll(10, frame);
  log.Take();
  const std::uint64_t before = bench::AllocationCount();
  for (int i = 0; i < 30; ++i) MoveAll(10, frame++);
  const std::uint64_t allocated = bench::AllocationCount() - before;
  EXPECT_EQ(allocated, 0u);
  EXPECT_GT(sink, 0);
}

TEST_F(AllocationTest, APayloadAHandlerKeepsNeverChangesAfterItsEvent) {
  InputManager& manager = QuietManager();
  std::vector<std::shared_ptr<DragData>> kept;
  std::vector<Vector2> seen;
  manager.OnDragging() += [&](const std::shared_ptr<DragData>& d) {
    if (kept.size() < 5) {
      kept.push_back(d);
      seen.push_back(d->CurrentScreenPosition);
    }
  };
  Script().BeginTouch(0, {100, 100});
  Step();
  for (int i = 1; i <= 40; ++i) {
    Script().MoveTouch(0, {100.0f + 12.0f * static_cast<float>(i), 100.0f});
    Step();
  }
  ASSERT_EQ(kept.size(), 5u);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i]->CurrentScreenPosition, seen[i]) << i;
    for (std::size_t j = i + 1; j < kept.size(); ++j) EXPECT_NE(kept[i], kept[j]) << "a held record is not handed out again";
  }
  // The finger's live record is not touched by recycling either.
  ASSERT_TRUE(manager.GetInputData(0));
  EXPECT_EQ(manager.GetInputData(0)->FingerID, 0);
  EXPECT_EQ(manager.GetInputData(0)->ScreenPosition, Vector2(580, 100));
  EXPECT_EQ(kept[0]->InputData, manager.GetInputData(0));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
