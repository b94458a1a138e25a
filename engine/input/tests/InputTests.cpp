/*
 * Checks the input module through its public face: events go into the script, the runtime is
 * stepped, and the static Input queries are compared with what that frame should show. Nearly all
 * tests share a fixture that owns a runtime, and table-driven suites cover touch phases and mouse
 * emulation. The recurring concern is that each change is visible for exactly one frame, even when
 * several are queued together or long quiet stretches surround them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Must be declared before script: members are initialised in order, and Input::Script() throws
  // when no runtime exists.
  Runtime rt;
  InputScript& script = Input::Script();
};

// --- touches -------------------------------------------------------------------------------

struct PhaseCase {
  const char* name;
  // One entry per frame: the events to queue before that frame, then the phases expected
  // for finger 7 (absent when the touch list must be empty).
  std::vector<std::string> frames;
  // Holds TouchPhase values as integers: 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled. It
  // needs one entry for each entry in frames.
  std::vector<int> expected;  // -1: no touch
};

// Translates one letter per event, all for finger 7. The move goes to a fixed point, so a second
// 'm' adds no distance but still tests that two moves share a frame.
void Queue(InputScript& s, const std::string& events) {
  for (char c : events) {
    switch (c) {
      case 'b': s.BeginTouch(7, {10, 20}); break;
      case 'm': s.MoveTouch(7, {15, 26}); break;
      case 'e': s.EndTouch(7); break;
      case 'c': s.CancelTouch(7); break;
      default: break;
    }
  }
}

class TouchPhases : public InputTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TouchPhases, FollowTheScriptOneChangePerFrame) {
  const PhaseCase& c = GetParam();
  ASSERT_EQ(c.frames.size(), c.expected.size());
  // An empty string still steps the runtime, which is how the tables reach stationary frames and
  // the removal of an ended touch.
  for (std::size_t f = 0; f < c.frames.size(); ++f) {
    Queue(script, c.frames[f]);
    rt.Step();
    SCOPED_TRACE("frame " + std::to_string(f));
    if (c.expected[f] < 0) {
      EXPECT_EQ(Input::TouchCount(), 0);
    } else {
      ASSERT_EQ(Input::TouchCount(), 1);
      EXPECT_EQ(static_cast<int>(Input::GetTouch(0).phase), c.expected[f]);
    }
  }
}

// In "be" the end is held back, giving 0, then 3, then no touch, though nothing is queued after
// the first frame. "bm" works the same way: the move shows as 1 in the second frame and the touch
// is stationary in the third.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchPhases,
    ::testing::Values(PhaseCase{"tap_over_three_frames", {"b", "", "e", ""}, {0, 2, 3, -1}},
                      PhaseCase{"stationary_is_synthesised", {"b", "", "", "m", "", "e"}, {0, 2, 2, 1, 2, 3}},
                      // Begin and end in one frame: the end waits a frame so the press is seen.
                      PhaseCase{"begin_and_end_queued_together", {"be", "", ""}, {0, 3, -1}},
                      PhaseCase{"moves_merge_within_a_frame", {"b", "mm", ""}, {0, 1, 2}},
                      PhaseCase{"cancel", {"b", "c", ""}, {0, 4, -1}},
                      PhaseCase{"move_after_begin_waits", {"bm", "", ""}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the order of the list and the details. Finger 4 comes before finger 1 because it went
// down first, not because of its id, and finger 1, begun without details, must get the defaults,
// not the pen's values.
TEST_F(InputTest, TouchesKeepTheirOrderAndAttributes) {
  TouchDetails pen;
  pen.pressure = 0.5f;
  pen.maximumPossiblePressure = 2.0f;
  pen.radius = 3.0f;
  pen.radiusVariance = 0.5f;
  pen.altitudeAngle = 0.7f;
  pen.azimuthAngle = 1.2f;
  script.BeginTouch(4, {100, 200}, pen);
  script.BeginTouch(1, {300, 50});
  rt.Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  const Touch a = Input::GetTouch(0);
  EXPECT_EQ(a.fingerId, 4);
  EXPECT_FLOAT_EQ(a.pressure, 0.5f);
  EXPECT_FLOAT_EQ(a.maximumPossiblePressure, 2.0f);
  EXPECT_FLOAT_EQ(a.radius, 3.0f);
  EXPECT_FLOAT_EQ(a.radiusVariance, 0.5f);
  EXPECT_FLOAT_EQ(a.altitudeAngle, 0.7f);
  EXPECT_FLOAT_EQ(a.azimuthAngle, 1.2f);
  const Touch b = Input::GetTouch(1);
  EXPECT_EQ(b.fingerId, 1);
  EXPECT_FLOAT_EQ(b.pressure, 1.0f);
  EXPECT_FLOAT_EQ(b.altitudeAngle, 0.0f);

  // The first finger lifts; the second keeps its place and a new one goes last.
  script.EndTouch(4);
  script.MoveTouch(1, {310, 45});
  script.BeginTouch(9, {5, 5});
  rt.Step();
  // Three, not two: the lifted finger 4 stays listed for the frame that reports its end and is
  // gone after the next step.
  ASSERT_EQ(Input::TouchCount(), 3);
  // Finger 1 went from (300, 50) to (310, 45). It is still at index 1 because finger 4 has not
  // been removed yet.
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, -5));
  rt.Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
  EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

// The two warnings come from the move before any begin and from the second begin. The rejected
// move does not delay the begin queued behind it, so the touch is down after the first step and
// keeps (2, 2).
TEST_F(InputTest, BadTouchEventsAreLoggedAndIgnored) {
  LogCapture log;
  script.MoveTouch(3, {1, 1});
  script.BeginTouch(3, {2, 2});
  rt.Step();
  script.BeginTouch(3, {4, 4});
  rt.Step();
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(2, 2));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// The second finger's begin, move and end must all vanish without a warning, since they are normal
// device traffic once multi-touch is off.
TEST_F(InputTest, MultiTouchOffKeepsOnlyTheFirstFinger) {
  script.SetMultiTouchEnabled(false);
  script.BeginTouch(0, {1, 1});
  script.BeginTouch(1, {2, 2});
  rt.Step();
  script.MoveTouch(1, {3, 3});
  script.EndTouch(1);
  LogCapture log;
  rt.Step();
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(InputTest, PressureSupportIsDeclaredNotInferredFromReadings) {
  EXPECT_FALSE(Input::PressureSupported());
  script.BeginTouch(0, {1, 1});
  rt.Step();
  EXPECT_FALSE(Input::PressureSupported());
  EXPECT_EQ(Input::GetTouch(0).pressure, 1.0f);  // the reading stays as the device gives it
  script.SetPressureSupported(true);
  // No step is needed before this check, because capabilities are read straight from the script
  // and do not pass through the queue.
  EXPECT_TRUE(Input::PressureSupported());
}

// --- mouse emulation --------------------------------------------------------------------

struct Seen {
  int downs = 0, ups = 0, heldFrames = 0;
};

// Counts frames, not events: each step adds at most one to each counter, so a press visible for
// two frames would show up as two downs.
Seen RunFrames(Runtime& rt, int frames) {
  Seen s;
  for (int i = 0; i < frames; ++i) {
    rt.Step();
    s.downs += Input::MouseDown(0) ? 1 : 0;
    s.ups += Input::MouseUp(0) ? 1 : 0;
    s.heldFrames += Input::MouseHeld(0) ? 1 : 0;
  }
  return s;
}

struct EmulationCase {
  const char* name;
  bool simulate;
  bool realMouseToo;  // the window also reports a mouse press for the same finger
  int downs, ups, heldFrames;
};

class MouseEmulation : public InputTest, public ::testing::WithParamInterface<EmulationCase> {};

// The press is queued before three frames and the release before three more. The press frame
// counts as held and the release frame does not, so a single press gives 1 down, 1 up and 3 held
// frames.
TEST_P(MouseEmulation, OnePressIsSeenOnce) {
  const EmulationCase& c = GetParam();
  Input::SetSimulateMouseWithTouches(c.simulate);
  script.BeginTouch(0, {40, 60});
  if (c.realMouseToo) {
    script.MouseMove({40, 60});
    script.MouseDown(0);
  }
  Seen seen = RunFrames(rt, 3);
  script.EndTouch(0);
  if (c.realMouseToo) script.MouseUp(0);
  const Seen after = RunFrames(rt, 3);
  seen.downs += after.downs;
  seen.ups += after.ups;
  seen.heldFrames += after.heldFrames;
  EXPECT_EQ(seen.downs, c.downs);
  EXPECT_EQ(seen.ups, c.ups);
  EXPECT_EQ(seen.heldFrames, c.heldFrames);
}

// The "emulated_and_real" row guards against double counting: finger and mouse both drive button
// 0, yet the totals must equal those of either source alone. With both sources out, the counts are
// zero.
INSTANTIATE_TEST_SUITE_P(Table, MouseEmulation,
                         ::testing::Values(EmulationCase{"emulated", true, false, 1, 1, 3},
                                           EmulationCase{"emulated_and_real", true, true, 1, 1, 3},
                                           EmulationCase{"switched_off", false, false, 0, 0, 0},
                                           EmulationCase{"switched_off_real_only", false, true, 1, 1, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both fingers begin in the same frame, so the one queued first is tracked. The second moves far
// away without affecting the cursor.
TEST_F(InputTest, EmulatedCursorFollowsTheFirstFingerOnly) {
  script.BeginTouch(0, {10, 10});
  script.BeginTouch(1, {500, 500});
  rt.Step();
  EXPECT_EQ(Input::MousePosition(), Vector3(10, 10, 0));
  EXPECT_FLOAT_EQ(Input::MouseAxisX(), 0.0f);  // jumping to the finger is not movement
  script.MoveTouch(0, {30, 15});
  script.MoveTouch(1, {600, 600});
  rt.Step();
  EXPECT_EQ(Input::MousePosition(), Vector3(30, 15, 0));
  // The cursor went from x 10 to 30, so the axis is 20 pixels times the scale, and y from 10 to 15
  // gives 5.
  EXPECT_FLOAT_EQ(Input::MouseAxisX(), 20 * Input::MouseAxisPerPixel);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 5 * Input::MouseAxisPerPixel);
  // The first finger lifts while the second stays: no new press from a finger already down.
  script.EndTouch(0);
  rt.Step();
  EXPECT_TRUE(Input::MouseUp(0));
  // This extra step removes finger 0 from the list while finger 1 remains. The button must stay up
  // and the cursor must stay where finger 0 left it.
  rt.Step();
  EXPECT_FALSE(Input::MouseHeld(0));
  EXPECT_FALSE(Input::MouseDown(0));
  EXPECT_EQ(Input::MousePosition(), Vector3(30, 15, 0));
}

TEST_F(InputTest, RealMouseButtonsAndWheel) {
  script.MouseMove({100, 100});
  script.MouseDown(1);
  script.MouseDown(1);  // a second press without a release is not another press
  script.MouseWheel(2);
  rt.Step();
  EXPECT_TRUE(Input::MouseDown(1));
  EXPECT_TRUE(Input::MouseHeld(1));
  EXPECT_FALSE(Input::MouseHeld(0));
  // Two notches at 0.1 each.
  EXPECT_FLOAT_EQ(Input::MouseWheel(), 0.2f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  script.MouseWheel(-1);
  script.MouseUp(1);
  // The release and the wheel event ahead of it apply in this frame; this press would be the
  // button's second change, so it stays queued and shows after the next step.
  script.MouseDown(1);  // the next press waits one frame
  rt.Step();
  EXPECT_TRUE(Input::MouseUp(1));
  EXPECT_FALSE(Input::MouseHeld(1));
  EXPECT_FLOAT_EQ(Input::MouseWheel(), -0.1f);
  rt.Step();
  EXPECT_TRUE(Input::MouseDown(1));
  rt.Step();
  EXPECT_FALSE(Input::MouseDown(1));
  EXPECT_TRUE(Input::MouseHeld(1));
  EXPECT_FLOAT_EQ(Input::MouseWheel(), 0.0f);
  EXPECT_FALSE(Input::MouseHeld(7));
}

// Frames without events skip the state's rebuild: each one-frame change must still show for
// exactly the frame after it was queued, however long the quiet before and after it.
TEST_F(InputTest, OneFrameChangesShowOnceBetweenQuietFrames) {
  struct Case {
    const char* name;
    void (*queue)(InputScript&);
    bool (*seen)();
  };
  // The order matters, as the state carries over: "release" needs button 2 from "press", and
  // "lift" needs the finger from "touch". The move is relative to the current cursor, so it always
  // covers 50 pixels. The touch cases are observed through button 0, which also exercises
  // emulation.
  const Case cases[] = {
      {"move", [](InputScript& s) { s.MouseMove({Input::MousePosition().x + 50, 0}); },
       [] { return Input::MouseAxisX() != 0.0f; }},
      {"wheel", [](InputScript& s) { s.MouseWheel(1); }, [] { return Input::MouseWheel() != 0.0f; }},
      {"press", [](InputScript& s) { s.MouseDown(2); }, [] { return Input::MouseDown(2); }},
      {"release", [](InputScript& s) { s.MouseUp(2); }, [] { return Input::MouseUp(2); }},
      {"key", [](InputScript& s) { s.KeyDown(Key::Space); }, [] { return Input::KeyDown(Key::Space); }},
      {"touch", [](InputScript& s) { s.BeginTouch(3, {5, 5}); }, [] { return Input::MouseDown(0); }},
      {"lift", [](InputScript& s) { s.EndTouch(3); }, [] { return Input::MouseUp(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three quiet frames let the state settle, so the event arrives while the short path is in use
    // and must bring back the full rebuild.
    rt.StepFrames(3);
    EXPECT_FALSE(c.seen());
    c.queue(script);
    rt.Step();
    EXPECT_TRUE(c.seen());
    // The first of these steps has to clear the change; the others check that skipped frames do
    // not bring it back.
    for (int i = 0; i < 3; ++i) {
      rt.Step();
      EXPECT_FALSE(c.seen());
    }
  }
  EXPECT_TRUE(Input::Touches().empty());
  EXPECT_FALSE(Input::MouseHeld(0));
  // Space was pressed and never released, so it must still be held after all the quiet frames that
  // followed.
  EXPECT_TRUE(Input::KeyHeld(Key::Space));
}

TEST_F(InputTest, KeysDownHeldUp) {
  script.KeyDown(Key::F1);
  script.KeyDown(Key::Alpha3);
  rt.Step();
  EXPECT_TRUE(Input::KeyDown(Key::F1));
  EXPECT_TRUE(Input::KeyHeld(static_cast<Key>(49 + 2)));
  EXPECT_FALSE(Input::KeyHeld(Key::Space));
  script.KeyUp(Key::F1);
  // Releasing and pressing again in one frame: the release shows first, and the new press appears
  // only after the following step.
  script.KeyDown(Key::F1);
  rt.Step();
  EXPECT_TRUE(Input::KeyUp(Key::F1));
  EXPECT_FALSE(Input::KeyDown(Key::F1));
  EXPECT_FALSE(Input::KeyDown(Key::Alpha3));
  EXPECT_TRUE(Input::KeyHeld(Key::Alpha3));
  rt.Step();
  EXPECT_TRUE(Input::KeyDown(Key::F1));
}

// Uses plain TEST, not the fixture, so that no runtime is created. Queries fall back to defaults,
// while Script() has nothing to return a reference to and throws.
TEST(InputWithoutRuntime, AnswersNothing) {
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::MouseHeld(0));
  EXPECT_FALSE(Input::KeyHeld(Key::A));
  EXPECT_EQ(Input::MousePosition(), Vector3(0, 0, 0));
  EXPECT_THROW(Input::Script(), std::logic_error);
}

TEST_F(InputTest, UnknownAxisLogsOnceAndReadsZero) {
  LogCapture log;
  // The set of reported names lasts for the whole process, so this name must not be queried by a
  // test that runs earlier.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal-unknown"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal-unknown"), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(InputTest, MotionSensorsAreAbsentUntilDeclaredAndTheGyroscopeReadsOnlyWhenOn) {
  EXPECT_FALSE(Input::GyroAvailable());
  EXPECT_FALSE(Input::AccelerometerAvailable());
  Input::Script().SetAcceleration({0, -1, 0});
  EXPECT_EQ(Input::Acceleration(), Vector3::zero()) << "no accelerometer";
  Input::Script().SetAccelerometerPresent(true);
  // The value given before the sensor was declared present is kept and becomes readable now,
  // without being set again.
  EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));

  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  Input::Script().SetGyroscopePresent(true);
  Input::Script().SetAttitude(turned);
  Input::Script().SetRotationRate({0, 1.5f, 0});
  EXPECT_TRUE(Input::GyroAvailable());
  EXPECT_FALSE(Input::GyroEnabled());
  EXPECT_EQ(Input::GyroRotationRate(), Vector3::zero()) << "off at start";
  Input::SetGyroEnabled(true);
  EXPECT_EQ(Input::GyroRotationRate(), Vector3(0, 1.5f, 0));
  EXPECT_EQ(Input::GyroAttitude().y, turned.y);
  // Zero is refused and the default of 1/60 stays; the positive value after it is accepted.
  Input::SetGyroUpdateInterval(0.0f);
  EXPECT_FLOAT_EQ(Input::GyroUpdateInterval(), 1.0f / 60.0f);
  Input::SetGyroUpdateInterval(0.05f);
  EXPECT_FLOAT_EQ(Input::GyroUpdateInterval(), 0.05f);
}

}  // namespace
}  // namespace engine
