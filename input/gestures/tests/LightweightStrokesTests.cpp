// The self-polling swipe and flick components over scripted touches and the mouse.

#include <cmath>

#include "input/gestures/SimpleFlickInput.h"
#include "input/gestures/SimpleSwipeInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Lightweight::SimpleFlickInput;
using Lightweight::SimpleSwipeInput;
using Dir = SimpleSwipeInput::SwipeDirection;

// Plays straight strokes by touch or mouse and checks how the swipe component classifies them and
// which record the flick component hands out. A stroke's length and frame count are the whole
// input, so the tables vary just those two and the diagonal setting. Screen y grows upward, which
// makes a positive y delta an upward stroke.
class LightweightStrokeTest : public GestureTest {
 protected:
  // The pointer rests at the start and jumps to the end in the release frame, so the stroke lasts
  // frames / 60 s and has no positions in between.
  void Stroke(Vector2 from, Vector2 delta, int frames, bool mouse = false) {
    if (mouse) {
      Script().MouseMove(from);
      Script().MouseDown(0);
    } else {
      Script().BeginTouch(0, from);
    }
    Step(frames);
    const Vector2 to(from + delta);
    if (mouse) {
      Script().MouseMove(to);
      Script().MouseUp(0);
    } else {
      Script().EndTouch(0, to);
    }
    Step();
  }
};

TEST_F(LightweightStrokeTest, SwipeLimitsAndDirectionsTable) {
  SimpleSwipeInput& swipe = AddGesture<SimpleSwipeInput>();
  // The general event and two of the direction-specific ones share one log. Expected lists
  // therefore show the general event first, and a lone "Right" just means that its own event is
  // not logged here.
  swipe.Events.OnSwipe += [this](Dir d) { lines.push_back(engine::ToString(d)); };
  swipe.Events.OnSwipeUpRight += [this] { lines.push_back("own UpRight"); };
  swipe.Events.OnSwipeUp += [this] { lines.push_back("own Up"); };
  struct Case {
    bool diagonals;
    Vector2 delta;
    int frames;
    Lines expected;
  };
  // Builds a 200 px stroke at an angle counted from the right towards up, long enough that the
  // distance limit plays no part.
  const auto at = [](float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return Vector2(200.0f * std::cos(a), 200.0f * std::sin(a));
  };
  // With diagonals off, an exact 45 degree tie goes to Up. With them on, the diagonal band is
  // narrow: 240 degrees is 15 from DownLeft and 30 from Down, yet reads as Down.
  const Case cases[] = {
      {false, {100, 0}, 30, {"Right"}},  // exactly 100 px in exactly 0.5 s
      {false, {100, 0}, 31, {}},
      {false, {99, 0}, 10, {}},
      {false, {100, 100}, 10, {"Up", "own Up"}},
      {true, {100, 100}, 10, {"UpRight", "own UpRight"}},
      {true, at(200), 10, {"Left"}},
      {true, at(240), 10, {"Down"}},
      {true, at(225), 10, {"DownLeft"}},
      {true, at(20), 10, {"Right"}},
      {true, at(65), 10, {"Up", "own Up"}},
  };
  for (const Case& c : cases) {
    swipe._detectDiagonals = c.diagonals;
    Stroke({500, 500}, c.delta, c.frames);
    EXPECT_EQ(Take(), c.expected) << c.delta.x << "," << c.delta.y << " in " << c.frames;
  }
  // At 90 the result is not symmetric about the diagonal: 30 and 60 degrees both lie 15 from 45,
  // but the first is Right and the second UpRight.
  swipe._diagonalThreshold = 90.0f;
  EXPECT_EQ(swipe.DirectionOf(at(30)), Dir::Right);
  EXPECT_EQ(swipe.DirectionOf(at(60)), Dir::UpRight);
  // The mouse swipes too.
  swipe._detectDiagonals = false;
  Stroke({100, 100}, {0, 300}, 10, true);
  EXPECT_EQ(Take(), (Lines{"Up", "own Up"}));
}

TEST_F(LightweightStrokeTest, FlickDistanceCancelMouseAndRecord) {
  SimpleFlickInput& flick = AddGesture<SimpleFlickInput>();
  std::shared_ptr<FlickData> last;
  flick.Events.OnFlick += [this](Vector2, float) { lines.push_back("Flick"); };
  flick.OnFlick() += [&](const std::shared_ptr<FlickData>& d) { last = d; };
  Stroke({500, 500}, {29, 0}, 1);
  EXPECT_EQ(Take(), Lines{}) << "29 px is under the minimum";
  // With the minimum at 0 the same 29 px stroke counts. It lasts one frame, so its speed is 29 *
  // 60 = 1740 px/s.
  flick.SetMinDistance(0.0f);
  Stroke({500, 500}, {29, 0}, 1);
  EXPECT_EQ(Take(), (Lines{"Flick"}));
  EXPECT_NEAR(last->Speed, 29.0f * 60.0f, 1.0f);
  EXPECT_EQ(last->InputData->FingerID, 0);
  // A cancelled touch is evaluated like an ended one.
  Script().BeginTouch(0, {500, 500});
  Step(2);
  // The cancel carries no position, so the last move is what the record must show as the end.
  Script().MoveTouch(0, {600, 500});
  Step();
  Script().CancelTouch(0);
  Step();
  EXPECT_EQ(Take(), (Lines{"Flick"}));
  EXPECT_EQ(last->EndPosition, Vector2(600, 500));
  // The mouse passes finger -1.
  Stroke({100, 100}, {0, 100}, 3, true);
  EXPECT_EQ(Take(), (Lines{"Flick"}));
  EXPECT_EQ(last->InputData->FingerID, -1);
  // The angle is in degrees from the right, so a stroke straight up gives 90.
  EXPECT_FLOAT_EQ(last->Angle, 90.0f);
  // A second finger's start is ignored; the first finger's end is evaluated, also when it
  // is no longer touch 0.
  Script().BeginTouch(1, {500, 500});
  Step();
  Script().BeginTouch(2, {100, 100});
  Step();
  Script().EndTouch(1, {700, 500});
  Step();
  EXPECT_EQ(Take(), (Lines{"Flick"}));
  // The start belongs to finger 1. Had finger 2 taken over the stroke, it would be (100, 100).
  EXPECT_EQ(last->StartPosition, Vector2(500, 500));
  Script().EndTouch(2);
  Step();
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
