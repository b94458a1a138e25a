// The self-polling drag over scripted touches.

#include "input/gestures/SimpleDragInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Lightweight::SimpleDragInput;

// Scripts touches frame by frame and compares the drag component's began, step and ended events
// with a text log. The log keeps just the x coordinate, cut to a whole number, so the strokes here
// run horizontally. Take() empties the log between phases, which lets one component go through
// several drags in a test.
class SimpleDragTest : public GestureTest {
 protected:
  SimpleDragInput& AddDrag(const std::function<void(SimpleDragInput&)>& edit = {}) {
    SimpleDragInput& d = AddGesture<SimpleDragInput>(edit);
    const auto text = [](const char* n, Vector2 v) { return std::string(n) + " " + std::to_string(static_cast<int>(v.x)); };
    d.Events.OnDragBegan += [this, text](Vector2 v) { lines.push_back(text("Began", v)); };
    d.Events.OnDragging += [this, text](Vector2 v) { lines.push_back(text("Step", v)); };
    d.Events.OnDragEnded += [this, text](Vector2 v) { lines.push_back(text("Ended", v)); };
    return d;
  }
};

TEST_F(SimpleDragTest, ThresholdFirstStepStillFramesAndTheEnd) {
  SimpleDragInput& drag = AddDrag();
  Begin(0, {100, 100});
  // 9.9 px stays below the threshold and 10 px reaches it. The drag then reports the press
  // position 100 as its start, not the point where the threshold was met.
  Move(0, {109.9f, 100});
  EXPECT_EQ(Take(), Lines{});
  Move(0, {110, 100});
  EXPECT_EQ(Take(), (Lines{"Began 100", "Step 10"})) << "the first step carries the whole movement";
  Move(0, {130, 100});
  Step();  // still: a zero step
  EXPECT_EQ(Take(), (Lines{"Step 20", "Step 0"}));
  Begin(1, {900, 900});  // a second touch changes nothing
  EXPECT_EQ(Take(), (Lines{"Step 0"}));
  End(0);
  EXPECT_EQ(Take(), (Lines{"Ended 130"}));
  EXPECT_FALSE(drag.IsDragging());
  // Lifts the ignored second finger so that the next press starts with no other touch down.
  End(1);
  // Disabling mid-drag is silent.
  Begin(0, {100, 100});
  Move(0, {150, 100});
  // Throws away the began and step lines, so the check below sees only what disabling and the
  // release add.
  Take();
  drag.DisableGesture();
  End(0);
  EXPECT_EQ(Take(), Lines{});
  drag.SetDragThreshold(-5.0f);
  EXPECT_FLOAT_EQ(drag._dragThreshold, 0.0f);
}

// The object has no collider to be pressed on. The move of 300 px is far over the threshold, so
// distance cannot be what holds the drag back.
TEST_F(SimpleDragTest, APressOffTheObjectNeverDrags) {
  AddDrag([](SimpleDragInput& d) { d._requireStartOnObject = true; });
  Begin(0, {100, 100});
  Move(0, {400, 100});
  End(0);
  EXPECT_EQ(Take(), Lines{});
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
