// Scripted touch traces through a scene's input manager, compared as event logs.

#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/core/tests/InputTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Lines = std::vector<std::string>;

// Feeds scripted touches to a manager frame by frame and compares the whole ordered event log, so
// an extra event fails a test just as a missing one does. Managers made by AddManager share the
// inherited log, which is why a test that touches two of them disables the first or expects
// doubled lines. Take empties the lines, but the last payloads stay readable.
class PipelineTest : public InputTest {
 protected:
  PipelineTest() : manager(AddManager()) {}

  void Tap(int id, Vector2 p) {
    Begin(id, p);
    End(id);
  }

  InputManager& manager;
};

TEST_F(PipelineTest, AQuickTapInPlaceRaisesBeganRestingTapEnded) {
  log.withStationary = true;
  Begin(0, {300, 400});
  Step(2);  // resting
  End(0);
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Stationary 0", "Stationary 0", "Tap 0 x1", "Ended 0"}));
  ASSERT_TRUE(log.lastTap);
  EXPECT_NEAR(log.lastTap->TapDuration, 3.0f / 60.0f, 1e-4f);
  EXPECT_FALSE(manager.HasActiveInput());
}

TEST_F(PipelineTest, TapCountsRunOneToFourWithinTheMultiTapInterval) {
  // The special events fire on an exact count: the second tap adds DoubleTap and the third
  // TripleTap, after the plain Tap, while the fourth raises the plain Tap alone and the count does
  // not wrap.
  const Lines expected[] = {
      {"Began 0", "Tap 0 x1", "Ended 0"},
      {"Began 0", "Tap 0 x2", "DoubleTap 0", "Ended 0"},
      {"Began 0", "Tap 0 x3", "TripleTap 0", "Ended 0"},
      {"Began 0", "Tap 0 x4", "Ended 0"},
  };
  for (const Lines& lines : expected) {
    Tap(0, {500, 500});
    EXPECT_EQ(log.Take(), lines);
  }
  // Past the interval (0.3 s from the last tap's release) the count starts again.
  Step(20);
  Tap(0, {500, 500});
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Tap 0 x1", "Ended 0"}));
}

TEST_F(PipelineTest, AFastShortStrokeIsAFlickAndNotASwipe) {
  // 120 px in 0.1 s: 1200 px/s.
  Begin(0, {100, 500});
  // Five moves of 20 px reach x = 200 and the release adds the last 20 px in the sixth frame: 120
  // px over 6/60 s. Adding or removing moves changes the speed, and with it possibly the gesture.
  for (int i = 1; i <= 5; ++i) Move(0, {100.0f + 20.0f * static_cast<float>(i), 500});
  log.Take();
  End(0, {220, 500});
  EXPECT_EQ(log.Take(), (Lines{"Flick 0", "FlickRight", "DragEnded 0", "Ended 0"}));
  ASSERT_TRUE(log.lastFlick);
  EXPECT_NEAR(log.lastFlick->Distance, 120.0f, 1e-3f);
  EXPECT_NEAR(log.lastFlick->Speed, 1200.0f, 1.0f);
  EXPECT_NEAR(log.lastFlick->Angle, 0.0f, 1e-3f);
}

TEST_F(PipelineTest, ASlowerStrokeIsASwipeWithItsDirection) {
  // 120 px upwards in 0.2 s: 600 px/s, too slow for a flick.
  Begin(0, {500, 100});
  for (int i = 1; i <= 11; ++i) Move(0, {500, 100.0f + 10.0f * static_cast<float>(i)});
  log.Take();
  End(0, {500, 220});
  EXPECT_EQ(log.Take(), (Lines{"Swipe 0 Up", "SwipeUp", "DragEnded 0", "Ended 0"}));
  ASSERT_TRUE(log.lastSwipe);
  EXPECT_NEAR(log.lastSwipe->Velocity, 600.0f, 1.0f);
}

TEST_F(PipelineTest, ADiagonalSwipeRaisesOnlyTheGeneralEvent) {
  Begin(0, {100, 100});
  // Each axis gains 8 px in each of 12 frames, counting the release: 96 px, so about 136 px along
  // the diagonal at 679 px/s, which is still a swipe and no flick.
  for (int i = 1; i <= 11; ++i) Move(0, {100.0f + 8.0f * static_cast<float>(i), 100.0f + 8.0f * static_cast<float>(i)});
  log.Take();
  End(0, {196, 196});
  EXPECT_EQ(log.Take(), (Lines{"Swipe 0 UpRight", "DragEnded 0", "Ended 0"}));
}

// The threshold is measured from where the finger went down, not from frame to frame: steps of 3
// px add up to 9 px without a drag and to 12 px with one.
TEST_F(PipelineTest, ADragStartsAtItsThresholdAndCarriesItsDeltas) {
  Begin(0, {100, 100});
  Move(0, {103, 100});
  Move(0, {106, 100});
  Move(0, {109, 100});
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Moved 0", "Moved 0", "Moved 0"}));
  Move(0, {112, 100});
  EXPECT_EQ(log.Take(), (Lines{"DragBegan 0", "Moved 0"}));
  // The first drag event carries only its own frame's 3 px as the delta, while the total already
  // includes the 9 px moved before the drag began.
  EXPECT_EQ(log.lastDrag->DeltaPosition, Vector2(3, 0));
  EXPECT_EQ(log.lastDrag->TotalDelta, Vector2(12, 0));
  EXPECT_FLOAT_EQ(log.lastDrag->DragDistance, 12.0f);
  Move(0, {117, 100});
  EXPECT_EQ(log.Take(), (Lines{"Dragging 0", "Moved 0"}));
  EXPECT_EQ(log.lastDrag->DeltaPosition, Vector2(5, 0));
  EXPECT_EQ(log.lastDrag->TotalDelta, Vector2(17, 0));
  EXPECT_EQ(log.lastDrag->StartScreenPosition, Vector2(100, 100));
  // Back inside the threshold it still drags.
  Move(0, {101, 100});
  EXPECT_EQ(log.Take(), (Lines{"Dragging 0", "Moved 0"}));
  // The finger lifts 1 px from its start after seven frames, about 0.12 s. Having dragged does not
  // rule out a tap, so the release raises Tap as well as DragEnded.
  End(0);
  EXPECT_EQ(log.Take(), (Lines{"Tap 0 x1", "DragEnded 0", "Ended 0"}));
}

// No DragEnded follows a cancel, so a handler that tracks drags must listen for Canceled too. The
// manager's own drag state is cleared all the same.
TEST_F(PipelineTest, ACancelledDragRaisesOnlyTheCancel) {
  Begin(0, {100, 100});
  Move(0, {150, 100});
  log.Take();
  Cancel(0);
  EXPECT_EQ(log.Take(), (Lines{"Canceled 0"}));
  EXPECT_FALSE(manager.IsDragging());
}

TEST_F(PipelineTest, AHeldFingerBeginsAHoldAndStrayingCancelsIt) {
  // Keeps the moves of 15 and 25 px below from starting a drag, which would mix drag lines into
  // the hold lines.
  manager.SetDragThreshold(100.0f);
  Begin(0, {500, 500});
  // 28 frames after the touch is 0.47 s, just short of the hold time; the next four bring it to
  // 0.53 s and past it.
  Step(28);
  EXPECT_EQ(log.Take(), (Lines{"Began 0"}));
  Step(4);  // past 0.5 s since the finger went down
  EXPECT_EQ(log.Take(), (Lines{"HoldBegan 0"}));
  EXPECT_EQ(log.lastHold->StartPosition, Vector2(500, 500));
  EXPECT_GE(log.lastHold->HoldDuration, 0.5f);
  // Within 20 px the hold goes on; beyond it is cancelled before the move is raised, and
  // the next hold pass begins it again.
  Move(0, {515, 500});
  EXPECT_EQ(log.Take(), (Lines{"Moved 0"}));
  // This step is only 10 px, but it ends 25 px from the start: the hold's limit counts from the
  // start position, not from the last frame.
  Move(0, {525, 500});
  EXPECT_EQ(log.Take(), (Lines{"HoldCanceled 0", "Moved 0", "HoldBegan 0"}));
  Cancel(0);
  EXPECT_EQ(log.Take(), (Lines{"HoldCanceled 0", "Canceled 0"}));
}

// The release comes 36 frames, 0.6 s, after the touch. LongTap is raised before HoldEnded, so its
// handlers run before the hold is reported as over.
TEST_F(PipelineTest, ALongPressReleasedInPlaceIsALongTapThenTheHoldEnds) {
  Begin(0, {500, 500});
  Step(35);
  log.Take();
  End(0);
  EXPECT_EQ(log.Take(), (Lines{"LongTap 0", "HoldEnded 0", "Ended 0"}));
  ASSERT_TRUE(log.lastLongTap);
  EXPECT_GE(log.lastLongTap->HoldDuration, 0.5f);
  EXPECT_FALSE(log.lastLongTap->HasMoved);
}

// Tap and long tap leave a gap between them: 15 frames are too long for the one and too short for
// the other.
TEST_F(PipelineTest, APressBetweenTapAndLongTapIsNeither) {
  Begin(0, {500, 500});
  Step(14);  // 0.25 s in all
  End(0);
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Ended 0"}));
}

// Adds helpers that turn and spread two touches about one centre. Both touches are scripted before
// a single Step, so that they arrive in the same frame and the gestures see one change of the pair
// instead of two.
class TwoFingerTest : public PipelineTest {
 protected:
  // The pair around (500, 500) with the line finger 0 -> finger 1 at `degrees`.
  static Vector2 At(float degrees, float radius, int finger) {
    // The fingers sit on opposite sides of the centre, twice the radius apart. At 170 degrees and
    // radius 100, finger 0 is near (598, 483) and finger 1 near (402, 517).
    const float a = degrees * 3.14159265f / 180.0f;
    const Vector2 offset(radius * std::cos(a), radius * std::sin(a));
    return finger == 0 ? Vector2(Vector2(500, 500) - offset) : Vector2(Vector2(500, 500) + offset);
  }
  void MovePair(float degrees, float radius) {
    Script().MoveTouch(0, At(degrees, radius, 0));
    Script().MoveTouch(1, At(degrees, radius, 1));
    Step();
  }
  static Lines WithoutFingers(const Lines& lines) {
    Lines out;
    for (const auto& l : lines) {
      if (l.rfind("Moved", 0) != 0 && l.rfind("Drag", 0) != 0 && l.rfind("Dragging", 0) != 0) out.push_back(l);
    }
    return out;
  }
};

TEST_F(TwoFingerTest, PinchAndRotateBeginContinueAcrossTheWrapAndEndOnce) {
  Script().BeginTouch(0, At(170, 100, 0));
  Script().BeginTouch(1, At(170, 100, 1));
  Step();
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Began 1", "PinchBegan", "RotateBegan"}));
  // The first move changes angle and radius, the other three the angle alone. Within a range of
  // ±180, 185 degrees reads as -175, so a plain difference from 180 would be -355 instead of 5.
  for (float degrees : {175.0f, 180.0f, 185.0f, 190.0f}) MovePair(degrees, 110.0f);
  const Lines during = WithoutFingers(log.Take());
  EXPECT_EQ(during, (Lines{"Pinching", "Rotating", "Pinching", "Rotating", "Pinching", "Rotating", "Pinching", "Rotating"}));
  // Each step turned the pair 5 degrees counter-clockwise, also from 180 to -175.
  ASSERT_EQ(log.rotates.size(), 5u);
  for (std::size_t i = 1; i < log.rotates.size(); ++i) EXPECT_NEAR(log.rotates[i]->DeltaAngle, 5.0f, 0.01f) << i;
  // Index 0 is the payload of PinchBegan. PinchScale compares with the previous frame, not with
  // the start: the distance grows from 200 to 220, giving 1.1, then stays and gives 1.0.
  EXPECT_NEAR(log.pinches[1]->PinchScale, 220.0f / 200.0f, 1e-4f);
  EXPECT_NEAR(log.pinches[2]->PinchScale, 1.0f, 1e-4f);
  EXPECT_EQ(log.pinches[1]->Finger1, manager.GetInputData(0));

  End(1);
  EXPECT_EQ(WithoutFingers(log.Take()), (Lines{"Ended 1", "PinchEnded", "RotateEnded"}));
  EXPECT_EQ(log.pinches.back(), log.pinches[log.pinches.size() - 2]) << "the end carries the last payload";
  Step(3);
  Move(0, {300, 300});
  EXPECT_EQ(WithoutFingers(log.Take()), Lines{});
  // A new second finger starts a new gesture.
  Begin(1, {700, 700});
  EXPECT_EQ(WithoutFingers(log.Take()), (Lines{"Began 1", "PinchBegan", "RotateBegan"}));
}

TEST_F(TwoFingerTest, ACancelledFingerEndsTheGestureToo) {
  Script().BeginTouch(0, {400, 500});
  Script().BeginTouch(1, {600, 500});
  Step();
  log.Take();
  Cancel(0);
  EXPECT_EQ(log.Take(), (Lines{"Canceled 0", "PinchEnded", "RotateEnded"}));
}

// With three fingers down the gesture belongs to 0 and 1. When 0 lifts, 1 and 2 become the pair,
// but the old gesture ends in that frame and the new one begins only in the next.
TEST_F(TwoFingerTest, AThirdFingerTakingThePairsPlaceEndsTheOldGesture) {
  Script().BeginTouch(0, {400, 500});
  Script().BeginTouch(1, {600, 500});
  Script().BeginTouch(2, {500, 700});
  Step();
  log.Take();
  End(0);
  EXPECT_EQ(log.Take(), (Lines{"Tap 0 x1", "Ended 0", "PinchEnded", "RotateEnded"}));
  Step();
  EXPECT_EQ(log.Take(), (Lines{"PinchBegan", "RotateBegan"}));
}

// Disabling or resetting mid-pinch ends the gesture once; the fingers still down after
// EnableInput belong to no record, so they start no gesture either.
TEST_F(TwoFingerTest, DisablingOrResettingEndsThePinchOnceAndLeavesNoOrphanGesture) {
  for (const bool disable : {true, false}) {
    SCOPED_TRACE(disable ? "DisableInput" : "ResetAllInputs");
    Script().BeginTouch(0, {400, 500});
    Script().BeginTouch(1, {600, 500});
    Step();
    MovePair(10.0f, 120.0f);
    log.Take();
    const std::shared_ptr<PinchData> last = log.pinches.back();
    if (disable) {
      manager.DisableInput();
      manager.DisableInput();
    } else {
      manager.ResetAllInputs();
    }
    EXPECT_EQ(log.Take(), (Lines{"PinchEnded", "RotateEnded"}));
    EXPECT_EQ(log.pinches.back(), last) << "the end carries the last payload";
    manager.EnableInput();
    log.pinches.clear();
    log.rotates.clear();
    // The touches are still down and move, yet not even Moved is logged, because their records are
    // gone and only a new Began creates one.
    MovePair(20.0f, 140.0f);
    Step(2);
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_TRUE(log.pinches.empty() && log.rotates.empty()) << "no gesture over fingers without records";
    Script().EndTouch(0);
    Script().EndTouch(1);
    Step(2);
    EXPECT_EQ(log.Take(), Lines{});
    // A fresh pair works as before, with both finger records.
    Script().BeginTouch(0, {400, 500});
    Script().BeginTouch(1, {600, 500});
    Step();
    EXPECT_EQ(log.Take(), (Lines{"Began 0", "Began 1", "PinchBegan", "RotateBegan"}));
    ASSERT_FALSE(log.pinches.empty());
    EXPECT_TRUE(log.pinches.back()->Finger1 && log.pinches.back()->Finger2);
    EXPECT_TRUE(log.rotates.back()->Finger1 && log.rotates.back()->Finger2);
    Script().EndTouch(0);
    Script().EndTouch(1);
    Step(30);
    log.Take();
  }
}

// With a smoothing preset each finger starts where it touches: a tap far from the previous
// one is not dragged from there (and so is no flick).
TEST_F(PipelineTest, EachFingerStartsAFreshSmoothingFilterWhereItTouches) {
  for (const FilteringPreset preset : {FilteringPreset::LightSmoothing, FilteringPreset::Mobile}) {
    SCOPED_TRACE(engine::ToString(preset));
    manager.SetFilteringPreset(preset);
    Tap(0, {100, 100});
    Step(30);
    log.Take();
    Begin(0, {900, 900});
    // Exact equality is the point: a filter still holding the previous tap would give a position
    // somewhere between 100 and 900.
    EXPECT_EQ(manager.GetCurrentScreenPosition(), Vector2(900, 900));
    End(0);
    EXPECT_EQ(log.Take(), (Lines{"Began 0", "Tap 0 x1", "Ended 0"}));
    // Two fingers at once each start on their own spot.
    Step(30);
    Script().BeginTouch(2, {200, 800});
    Script().BeginTouch(3, {800, 200});
    Step();
    EXPECT_EQ(manager.GetInputData(2)->ScreenPosition, Vector2(200, 800));
    EXPECT_EQ(manager.GetInputData(3)->ScreenPosition, Vector2(800, 200));
    Script().EndTouch(2);
    Script().EndTouch(3);
    Step(30);
    log.Take();
  }
}

TEST_F(PipelineTest, TheSettingsMultiTouchSwitchGatesTwoFingerGestures) {
  // The callback fills in the settings while the manager is being added. A setting that is off has
  // to win over the manager's own switch, which is turned on below.
  InputManager& gated = AddManager([](InputManager& m) {
    m._settings = InputManagerSettings::CreateDefault();
    m._settings->_enableMultiTouch = false;
  });
  gated.SetMultiTouchEnabled(true);
  // The fixture's manager reports to the same log and would add pinch lines of its own.
  manager.DisableInput();
  Script().BeginTouch(0, {400, 500});
  Script().BeginTouch(1, {600, 500});
  Step();
  Move(0, {350, 500});
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Began 1", "DragBegan 0", "Moved 0"}));
}

TEST_F(PipelineTest, TheMouseIsItsOwnFingerWhenNoTouchIsDown) {
  Script().MouseMove({200, 200});
  Step();
  Script().MouseDown(0);
  Step();
  Script().MouseMove({240, 200});
  Step();
  Script().MouseUp(0);
  Step();
  EXPECT_EQ(log.Take(), (Lines{"Began -1", "DragBegan -1", "Moved -1", "DragEnded -1", "Ended -1"}));
  ASSERT_EQ(log.began.size(), 1u);
  EXPECT_FLOAT_EQ(log.began[0]->Pressure, 1.0f);
  // The record passed with Began is updated in place: it now holds the later position, not the
  // (200, 200) of the press. A handler that needs the start has to copy it at once.
  EXPECT_EQ(log.began[0]->ScreenPosition, Vector2(240, 200));
}

TEST_F(PipelineTest, ATouchWithTheMouseEmulatedGivesOneTapNeverTwo) {
  ASSERT_TRUE(engine::Input::SimulateMouseWithTouches());
  Tap(0, {500, 500});
  Step(3);
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Tap 0 x1", "Ended 0"}));
}

TEST_F(PipelineTest, WorldPositionsFollowTheCameraInTwoD) {
  Begin(0, {500, 500});
  const auto record = manager.GetInputData(0);
  ASSERT_TRUE(record);
  // The orthographic camera sees 10 units of height centred on its axis.
  EXPECT_NEAR(record->WorldPosition.x, 0.0f, 1e-4f);
  EXPECT_NEAR(record->WorldPosition.y, 0.0f, 1e-4f);
  // The view maps 1000 px to 10 units, so 500 px from the centre is 5 units. The record fetched
  // before the move shows the new values.
  Move(0, {1000, 1000});
  EXPECT_NEAR(record->WorldPosition.x, 5.0f, 1e-3f);
  EXPECT_NEAR(record->WorldPosition.y, 5.0f, 1e-3f);
  EXPECT_EQ(record->NormalizedPosition, Vector2(1, 1));
}

TEST_F(PipelineTest, ThreeDModeMissesFallOnThePlaneZeroAhead) {
  manager.SetCurrentMode(InputMode::ThreeD);
  Begin(0, {750, 500});
  const auto record = manager.GetInputData(0);
  ASSERT_TRUE(record);
  EXPECT_NEAR(record->WorldPosition.x, 2.5f, 1e-3f);
  EXPECT_NEAR(record->WorldPosition.z, 0.0f, 1e-3f);
  EXPECT_FALSE(record->HitObject);
}

TEST_F(PipelineTest, TwoDWithPhysics2DPointQueriesTheColliderUnderTheFinger) {
  InputManager& physical = AddManager([](InputManager& m) {
    m._settings = InputManagerSettings::CreateDefault();
    m._settings->_usePhysics2D = true;
  });
  manager.DisableInput();
  engine::Object& box = engine::Object::Create("Box2D");
  box.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
  engine::PhysicsWorld2D::Current();
  Begin(0, {500, 500});
  const auto record = physical.GetInputData(0);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->HitObject.Get(), &box);
  EXPECT_EQ(record->WorldPosition, engine::Vector3(0, 0, 0));
  // (900, 900) is 4 units from the centre on each axis, outside the 2 by 2 box. A miss reads the
  // same zero as the hit at the centre above, so only HitObject tells the two apart.
  Move(0, {900, 900});
  EXPECT_FALSE(record->HitObject);
  EXPECT_EQ(record->WorldPosition, engine::Vector3::zero()) << "a miss reads zero";
}

class NoCameraTest : public PipelineTest {
 protected:
  // Base constructors run first, so the manager is set up while the camera exists and loses it
  // before the first touch.
  NoCameraTest() { engine::Object::DestroyImmediate(camera->Owner()); }
};

TEST_F(NoCameraTest, EventsFlowWithZeroWorldPositionsAndAThrottledError) {
  Begin(0, {700, 800});
  const auto record = manager.GetInputData(0);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->WorldPosition, engine::Vector3::zero());
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
  // The finger rests every frame, so every frame looks the camera up; only frame 300 says so.
  while (engine::Time::FrameCount() < 310) Step();
  EXPECT_EQ(capture.Messages(engine::LogLevel::Error), (std::vector<std::string>{"[InputManager] NO CAMERA FOUND IN SCENE!"}));
  End(0);
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "HoldBegan 0", "LongTap 0", "HoldEnded 0", "Ended 0"}));
  EXPECT_EQ(record->WorldPosition, engine::Vector3::zero());
}

// The touch is dropped without Ended or Canceled, and enabling input again does not pick it up.
// Handlers that keep state per finger are not told.
TEST_F(PipelineTest, DisablingDropsFingersAndTheirLaterEventsAreIgnored) {
  Begin(0, {100, 100});
  manager.DisableInput();
  EXPECT_FALSE(manager.HasActiveInput());
  Move(0, {150, 100});
  manager.EnableInput();
  Move(0, {200, 100});
  End(0);
  EXPECT_EQ(log.Take(), (Lines{"Began 0"}));
  Tap(0, {100, 100});
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Tap 0 x1", "Ended 0"}));
}

TEST_F(PipelineTest, PausingKeepsStateAndSkipsTheFrames) {
  Begin(0, {100, 100});
  manager.PauseInput();
  Move(0, {150, 100});
  manager.ResumeInput();
  EXPECT_TRUE(manager.HasActiveInput());
  // No frame runs between resuming and this check, so it reads the position from before the pause;
  // the move made meanwhile was neither logged nor stored.
  EXPECT_EQ(manager.GetCurrentScreenPosition(), Vector2(100, 100));
  EXPECT_EQ(log.Take(), (Lines{"Began 0"}));
}

TEST_F(PipelineTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  manager.OnTap() += [](const std::shared_ptr<TapData>&) { throw std::runtime_error("boom"); };
  // Ended after the tap shows that the exception got no further than the dispatcher, which logs it
  // with the event's name and carries on.
  Tap(0, {500, 500});
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Tap 0 x1", "Ended 0"}));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[InputEventDispatcher] Exception in OnTap handler: boom"));
}

TEST_F(PipelineTest, AnInvalidSceneConfigurationIsReplacedByTheDefault) {
  capture.Clear();
  InputManager& other = AddManager([](InputManager& m) {
    m._runtimeConfig = InputManagerConfig::CreateDefault();
    m._runtimeConfig->maxSimultaneousTouches = 0;
  });
  EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"[InputManager] Configuration validation failed: maxSimultaneousTouches phải >= 1"}));
  EXPECT_EQ(*other.GetConfiguration(), InputManagerConfig());
}

TEST_F(PipelineTest, TwoManagersRunIndependentPipelinesOverTheSameTouches) {
  EventLog second;
  InputManager& other = AddManager();
  second.Attach(other);
  // The 10 px move below is within the first manager's tap distance but beyond this one, so the
  // same touch gives two results.
  other.SetTapMaxDistance(5.0f);
  Begin(0, {100, 100});
  Move(0, {110, 100});
  second.Take();
  End(0);
  // Both ran over the one touch; only the first still counts it as a tap.
  EXPECT_EQ(second.Take(), (Lines{"DragEnded 0", "Ended 0"}));
  // The shared log hears both managers. Within a frame one manager raises all its events before
  // the other starts, so DragBegan and Moved come as two pairs instead of interleaved.
  EXPECT_EQ(log.Take(), (Lines{"Began 0", "Began 0", "DragBegan 0", "Moved 0", "DragBegan 0", "Moved 0", "Tap 0 x1",
                               "DragEnded 0", "Ended 0", "DragEnded 0", "Ended 0"}));
  EXPECT_TRUE(manager.GetConfiguration() != other.GetConfiguration());
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
