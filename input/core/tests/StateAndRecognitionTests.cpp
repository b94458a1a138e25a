// Phase machines, the per-finger tracker and store, the coordinate transformer, the raw
// input stage and the recogniser's threshold layers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "input/core/CameraProvider.h"
#include "input/core/CoordinateTransformer.h"
#include "input/core/GestureManager.h"
#include "input/core/GestureStateMachine.h"
#include "input/core/InputProcessor.h"
#include "input/core/InputStateMachine.h"
#include "input/core/InputStateManager.h"
#include "input/core/InputStateTracker.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using engine::Vector2;
using engine::Vector3;

class RuntimeTest : public ::testing::Test {
 protected:
  // On a 1000 by 1000 screen the point (500, 500) used by the camera tests is the exact centre, so
  // its ray runs straight ahead. The size is global and is put back in the destructor.
  RuntimeTest() { engine::Screen::SetSize(1000, 1000); }
  ~RuntimeTest() override { engine::Screen::Reset(); }
  engine::Runtime rt;
};

TEST_F(RuntimeTest, GestureMachineFollowsItsTable) {
  GestureStateMachine m("Tap");
  std::vector<std::string> events;
  // Both kinds of event go into one list, so the comparison below also fixes their order: the
  // phase change is reported before the recognition. Refused moves add nothing, which is why no
  // "failed" entry appears after the rejected Fail.
  m.OnPhaseChanged += [&](GesturePhase from, GesturePhase to) { events.push_back(engine::Format("{0}>{1}", from, to)); };
  m.OnGestureFailed += [&] { events.push_back("failed"); };
  m.OnGestureRecognized += [&] { events.push_back("recognized"); };
  EXPECT_FALSE(m.Continue());
  EXPECT_TRUE(m.Begin());
  EXPECT_TRUE(m.Recognize());
  EXPECT_FALSE(m.Fail()) << "no failure once recognised";
  EXPECT_TRUE(m.Continue());
  EXPECT_FALSE(m.Continue()) << "a move to the current phase is refused";
  EXPECT_TRUE(m.Complete());
  EXPECT_FALSE(m.Begin()) << "a finished machine must be reset first";
  m.Reset();
  // The second Reset is there for its event: Reset reports a change even from Idle to Idle, unlike
  // ordinary moves, which are refused when the phase stays the same.
  m.Reset();
  EXPECT_EQ(events, (std::vector<std::string>{"Idle>Possible", "Possible>Recognized", "recognized", "Recognized>InProgress",
                                              "InProgress>Completed", "Completed>Idle", "Idle>Idle"}));
  // Lets time pass before Begin, so the 0.25 s in the text must be counted from entering the phase
  // and not from the start of the runtime, which would give 0.5.
  rt.Step(0.25);
  m.Begin();
  rt.Step(0.25);
  m.Update();
  EXPECT_EQ(m.ToString(), "GestureStateMachine[Tap, Phase=Possible, TimeInPhase=0.25s, IsActive=True]");
}

TEST_F(RuntimeTest, FingerMachineCountsItsTransitions) {
  InputStateMachine m(3);
  EXPECT_FALSE(m.TransitionTo(InputState::Moving));
  EXPECT_TRUE(m.TransitionTo(InputState::Began));
  EXPECT_TRUE(m.TransitionTo(InputState::Moving));
  // CanTransitionTo and TransitionTo disagree on a move to the current state: the first allows it,
  // the second returns false and does nothing. A true answer here is no promise that a transition
  // will follow.
  EXPECT_TRUE(m.CanTransitionTo(InputState::Moving));
  EXPECT_FALSE(m.TransitionTo(InputState::Moving));
  EXPECT_TRUE(m.TransitionTo(InputState::Ended));
  // Only Began, Moving and Ended count; the two refused moves do not.
  EXPECT_EQ(m.TransitionCount(), 3);
  EXPECT_EQ(m.ToString(), "InputStateMachine[FingerID=3, State=Ended, TimeInState=0.00s, Transitions=3]");
  m.Reset();
  EXPECT_EQ(m.CurrentState(), InputState::None);
  EXPECT_EQ(m.TransitionCount(), 0);
}

TEST_F(RuntimeTest, TrackerKeepsTapCountsAcrossTouchesUntilReset) {
  InputStateTracker t;
  auto data = std::make_shared<InputData>();
  // An update for a finger that was never added is ignored and does not create an entry, so
  // AddInput has to come first.
  t.UpdateInput(1, data, {5, 5}, InputState::Moving);
  EXPECT_FALSE(t.GetPreviousPosition(1));
  t.AddInput(1, data, {5, 5});
  t.InitializeGestureTracking(1, {5, 5}, {1, 2, 3});
  t.SetTapCount(1, 2);
  EXPECT_EQ(t.GetInputState(1), InputState::Began);
  EXPECT_EQ(t.GetDragWorldStartPosition(1), Vector3(1, 2, 3));
  t.RemoveInput(1);
  // Ending a touch drops its start data but keeps the tap count and last tap time, which a
  // following touch of the same finger needs to be counted as a multi-tap. Only ResetAll clears
  // the count.
  t.CleanupGestureTracking(1);
  EXPECT_EQ(t.GetTapCount(1), 2);
  EXPECT_TRUE(t.GetLastTapTime(1));
  EXPECT_FALSE(t.GetTapStartTime(1));
  t.ResetAll();
  EXPECT_EQ(t.GetTapCount(1), 0);
}

TEST_F(RuntimeTest, TrackerRestartsAFingerAndListsHoldStarts) {
  InputStateTracker t;
  auto first = std::make_shared<InputData>();
  auto second = std::make_shared<InputData>();
  t.AddInput(1, first, {0, 0});
  t.AddInput(2, std::make_shared<InputData>(), {0, 0});
  t.InitializeGestureTracking(2, {0, 0}, {});
  const auto machine = t.GetInputStateMachine(1);
  t.UpdateInput(1, first, {1, 1}, InputState::Moving);
  // Adding a finger that is already tracked starts it over with new data and a new machine in
  // Began, so machines fetched earlier no longer describe it. Its position in the order is kept.
  t.AddInput(1, second, {2, 2});
  EXPECT_EQ(t.GetInputData(1), second);
  EXPECT_NE(t.GetInputStateMachine(1), machine);
  EXPECT_EQ(t.GetInputStateMachine(1)->CurrentState(), InputState::Began);
  EXPECT_EQ(t.FirstActiveInput(), second) << "a restarted finger keeps its place";
  // Finger 1 has no hold start (never initialised); finger 2 is not holding yet but listed.
  const auto holding = t.GetAllHoldingInputs();
  ASSERT_EQ(holding.size(), 1u);
  EXPECT_EQ(holding[0].first, 2);
}

TEST_F(RuntimeTest, TrackerTwoFingerStamps) {
  InputStateTracker t;
  // Moves the clock off zero, so a stamp can be told from an unset value.
  rt.Step(0.5);
  // The start time is stamped while no initial distance is recorded. Once 40 is stored, setting
  // the flag again leaves the stamp alone, so a running pinch keeps its start. SetMultiTouching
  // has no such guard and stamps again.
  t.SetPinching(true);
  EXPECT_FLOAT_EQ(t.GetMultiTouchStartTime(), engine::Time::Now());
  rt.Step(0.5);
  t.SetInitialPinchDistance(40);
  t.SetPinching(true);
  EXPECT_LT(t.GetMultiTouchStartTime(), engine::Time::Now()) << "a recorded distance keeps the stamp";
  t.SetMultiTouching(true);
  EXPECT_FLOAT_EQ(t.GetMultiTouchStartTime(), engine::Time::Now());
  t.ResetMultiTouchTracking();
  EXPECT_FALSE(t.IsPinching());
  EXPECT_EQ(t.InitialPinchDistance(), 0.0f);
}

TEST(InputStateManagerTest, StoresAndCountsPerFingerBookkeeping) {
  InputStateManager s;
  s.SetActiveInput(1, std::make_shared<InputData>());
  s.InitializeTapState(1, {1, 1}, 0.5f);
  s.InitializeDragState(1, {1, 1}, {2, 2, 2});
  s.InitializeHoldState(1, 0.5f);
  // The total counts stored entries, not fingers: one fully initialised finger accounts for all
  // nine. Asking about the unknown finger 2 just gives false.
  EXPECT_EQ(s.GetTotalStateCount(), 9);
  EXPECT_EQ(s.GetTapCount(1), 0);
  EXPECT_FALSE(s.IsDragging(2));
  Vector3 world;
  EXPECT_TRUE(s.TryGetDragWorldStartPosition(1, world));
  EXPECT_EQ(world, Vector3(2, 2, 2));
  EXPECT_EQ(s.GetActiveInputIDs(), std::vector<int>{1});
  // Removes everything for the finger, including its tap count, where InputStateTracker keeps tap
  // counts after its own cleanup.
  s.CleanupInput(1);
  EXPECT_EQ(s.GetTotalStateCount(), 0);
}

class CameraTest : public RuntimeTest {
 protected:
  // The camera stands at z = -10 and looks towards larger z, so with the near plane 0.3 ahead,
  // rays start at z = -9.7. The expected depths in the camera tests build on these numbers. No
  // test passes the camera to the provider, which has to find it by itself.
  CameraTest() {
    engine::Object& o = engine::Object::Create("Main Camera");
    o.SetTag("MainCamera");
    o.Transform().SetPosition({0, 0, -10});
    camera = &o.AddComponent<engine::Camera>();
  }
  engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, TransformerPlacesMissesHalfwayAlongTheRay) {
  auto provider = std::make_shared<HostraCameraProvider>();
  CoordinateTransformer t(provider);
  InputData d;
  d.ScreenPosition = {500, 500};
  t.SetCurrentMode(InputMode::ThreeD);
  // A miss still yields a position: 500 units along the ray, so -9.7 + 500 = 490.3. The normal
  // then points back at the camera.
  t.CalculateWorldPosition(d);  // the empty default mask never hits
  EXPECT_NEAR(d.WorldPosition.z, -10.0f + 0.3f + 500.0f, 1e-2f);
  EXPECT_NEAR(d.HitNormal.z, -1.0f, 1e-4f);
  t.SetCurrentMode(InputMode::TwoD);
  t.CalculateWorldPosition(d);
  // In 2D mode the point stays at the ray's start, z = -9.7, with a fixed normal.
  EXPECT_NEAR(d.WorldPosition.z, -9.7f, 1e-4f);
  EXPECT_EQ(d.HitNormal, Vector3(0, 0, -1));
  // With no usable camera the old results are overwritten by zero and an upward normal, so a stale
  // position cannot pass for a new one.
  camera->SetEnabled(false);
  t.CalculateWorldPosition(d);
  EXPECT_EQ(d.WorldPosition, Vector3::zero());
  EXPECT_EQ(d.HitNormal, Vector3(0, 1, 0));
}

TEST_F(CameraTest, ProviderInterceptsAndFallbacks) {
  HostraCameraProvider p;
  p.SetConversionMode(CameraConversionMode::PlaneIntercept);
  // The plane is given as a normal and a point on it. The ray meets it at z = 5, and the reported
  // normal is the plane's own.
  p.SetInterceptPlane(Plane(Vector3(0, 0, -1), Vector3(0, 0, 5)));
  EXPECT_NEAR(p.ConvertScreenToWorld({500, 500}).z, 5.0f, 1e-3f);
  EXPECT_EQ(p.GetLastWorldNormal(), Vector3(0, 0, -1));
  // A plane behind the camera: the conversion distance.
  p.SetInterceptPlane(Plane(Vector3(0, 0, 1), Vector3(0, 0, -20)));
  // The forward ray never reaches z = -20, so the point is placed at the conversion distance of 10
  // from the ray's start: -9.7 + 10 = 0.3. Depth mode gives the same place in this empty scene.
  EXPECT_NEAR(p.ConvertScreenToWorld({500, 500}).z, -10.0f + 0.3f + 10.0f, 1e-2f);
  p.SetConversionMode(CameraConversionMode::DepthIntercept);
  EXPECT_NEAR(p.ConvertScreenToWorld({500, 500}).z, -10.0f + 0.3f + 10.0f, 1e-2f);
  EXPECT_TRUE(p.IsWorldPositionVisible({0, 0, 0}));
  EXPECT_FALSE(p.IsWorldPositionVisible({0, 0, -20}));
  // The fixture's camera pointer dangles from here on and must not be used. The provider notices
  // the loss, returns null and answers with fixed fallback values.
  engine::Object::DestroyImmediate(camera->Owner());
  EXPECT_EQ(p.GetCamera(), nullptr);
  EXPECT_FLOAT_EQ(p.GetFieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(p.GetAspectRatio(), 1.77f);
  EXPECT_EQ(p.ConvertScreenToWorld({1, 1}), Vector3::zero());
  EXPECT_FALSE(p.IsWorldPositionVisible({0, 0, 0}));
}

class ProcessorTest : public RuntimeTest {
 protected:
  engine::InputScript& Script() { return engine::Input::Script(); }
  // Must be declared before the processor, whose initialiser reads it. The object is shared, so a
  // test can change a setting and the processor sees it on its next call.
  std::shared_ptr<InputManagerSettings> settings = InputManagerSettings::CreateDefault();
  InputProcessor processor{settings, false};
};

TEST_F(ProcessorTest, TouchesWinOverTheMouseAndVelocitiesNeedTwoSamples) {
  Script().MouseMove({10, 10});
  Script().MouseDown(0);
  Script().BeginTouch(4, {100, 100});
  rt.Step();
  // Taken by value because the processor returns a reference to one list that it refills on each
  // call; a reference kept from here would show the next frame's events.
  auto events = processor.ProcessAllInputs();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].FingerID, 4);
  EXPECT_EQ(events[0].Phase, InputPhase::Began);
  EXPECT_EQ(events[0].Velocity, Vector2::zero());
  Script().MoveTouch(4, {110, 100});
  rt.Step();
  events = processor.ProcessAllInputs();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Phase, InputPhase::Moved);
  // 10 pixels in one default step of 1/60 s give 600 pixels per second. The first event had no
  // earlier sample and reported zero.
  EXPECT_NEAR(events[0].Velocity.x, 600.0f, 0.5f);
  EXPECT_EQ(&processor.ProcessAllInputs(), &processor.ProcessAllInputs()) << "one reused list";
}

TEST_F(ProcessorTest, TheMouseRestsMovesAndReleasesAsFingerMinusOne) {
  Script().MouseMove({10, 10});
  rt.Step();
  Script().MouseDown(0);
  rt.Step();
  EXPECT_EQ(processor.ProcessAllInputs().at(0).Phase, InputPhase::Began);
  rt.Step();
  EXPECT_EQ(processor.ProcessAllInputs().at(0).Phase, InputPhase::Stationary);
  Script().MouseMove({12, 10});
  rt.Step();
  // Copies the event out of the reused list, since several checks read it.
  const RawInputEvent moved = processor.ProcessAllInputs().at(0);
  EXPECT_EQ(moved.Phase, InputPhase::Moved);
  EXPECT_EQ(moved.FingerID, -1);
  EXPECT_FLOAT_EQ(moved.Pressure, 1.0f);
  Script().MouseUp(0);
  rt.Step();
  EXPECT_EQ(processor.ProcessAllInputs().at(0).Phase, InputPhase::Ended);
  // Ended is reported for a single frame; after that the mouse produces no events at all.
  rt.Step();
  EXPECT_TRUE(processor.ProcessAllInputs().empty());
}

TEST_F(ProcessorTest, TwoFingerRecordsAndTheMultiTouchSwitch) {
  Script().BeginTouch(0, {100, 100});
  Script().BeginTouch(1, {200, 100});
  rt.Step();
  Script().MoveTouch(1, {300, 100});
  // The step between touch and move supplies the previous positions: the span grows from 100 to
  // 200, and the centre is (100 + 300) / 2 = 200.
  rt.Step();
  EXPECT_TRUE(processor.HasMultiTouch());
  const auto data = processor.GetMultiTouchData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Touch1Previous, Vector2(200, 100));
  EXPECT_FLOAT_EQ(data->Distance, 200.0f);
  EXPECT_FLOAT_EQ(data->DistancePrevious, 100.0f);
  EXPECT_EQ(data->CenterPoint, Vector2(200, 100));
  settings->_enableMultiTouch = false;
  // Only HasMultiTouch respects the setting. GetMultiTouchData still returns a record, so code
  // that must obey the switch has to ask HasMultiTouch first.
  EXPECT_FALSE(processor.HasMultiTouch());
  EXPECT_TRUE(processor.GetMultiTouchData());
  // A phase value outside the enumeration becomes Stationary, which neither begins nor ends a
  // touch.
  EXPECT_EQ(InputProcessor::ConvertTouchPhase(static_cast<engine::TouchPhase>(9)), InputPhase::Stationary);
}

class RecogniserTest : public RuntimeTest {
 protected:
  // Puts a finger down the way the recogniser needs it: the tracker gets the finger and its start
  // data first, then the recogniser starts its own long-tap and flick tracking for the same ID.
  void Down(int id, Vector2 p) {
    tracker->AddInput(id, std::make_shared<InputData>(), p);
    tracker->InitializeGestureTracking(id, p, {});
    recogniser.BeginAllGestures();
    recogniser.BeginLongTapTracking(id);
    recogniser.BeginFlickTracking(id, p);
  }
  // Declared before the recogniser, which takes it at construction. Both share this tracker, so
  // whatever a test writes here is what the recogniser reads.
  std::shared_ptr<InputStateTracker> tracker = std::make_shared<InputStateTracker>();
  GestureManager recogniser{tracker, nullptr, nullptr};
};

TEST_F(RecogniserTest, WithoutConfigurationOrSettingsTheLiteralsApply) {
  Down(0, {0, 0});
  rt.Step(0.25);
  // A new configuration allows taps of only 0.2 s, so accepting 0.25 s shows that no configuration
  // is at work.
  EXPECT_TRUE(recogniser.CheckTapGesture(0, {0, 0})) << "the literal tap duration is 0.3 s";
  Down(1, {0, 0});
  rt.Step(0.03);
  // Fast enough either way (over 800 px/s); only the distance decides.
  EXPECT_FALSE(recogniser.CheckFlickGesture(1, {29, 0})) << "the literal flick distance is 30 px";
  const auto flick = recogniser.CheckFlickGesture(1, {31, 0});
  ASSERT_TRUE(flick);
  EXPECT_NEAR(flick->Speed, 31.0f / 0.03f, 2.0f);
}

TEST_F(RecogniserTest, TheSettingsLayerComesBeforeTheLiterals) {
  auto settings = InputManagerSettings::CreateDefault();
  settings->_tapMaxDuration = 0.1f;
  // A second recogniser on the same tracker. The finger is entered by hand because Down would also
  // drive the fixture's recogniser.
  GestureManager layered(tracker, settings, nullptr);
  tracker->AddInput(0, std::make_shared<InputData>(), {0, 0});
  tracker->InitializeGestureTracking(0, {0, 0}, {});
  rt.Step(0.25);
  EXPECT_FALSE(layered.CheckTapGesture(0, {0, 0}));
  auto config = InputManagerConfig::CreateDefault();
  config->maxTapDuration = 1.0f;
  // The runtime configuration outranks the settings and applies to the touch already in progress:
  // the same 0.25 s that failed against 0.1 now passes against 1.0.
  layered.SetRuntimeConfig(config);
  EXPECT_TRUE(layered.CheckTapGesture(0, {0, 0}));
}

TEST_F(RecogniserTest, TwoFingerFramesWrapAndGuardZeroDistances) {
  MultiTouchData m;
  m.Touch0.position = {0, 0};
  m.Touch1.position = {-100, -2};  // about -178.9 degrees
  m.Touch0Previous = {0, 0};
  m.Touch1Previous = {-100, 2};  // about 178.9 degrees
  const auto rotate = recogniser.ProcessRotateGesture(&m);
  ASSERT_TRUE(rotate);
  // Plain subtraction would give about -357.7 degrees; wrapped, it is +2.29, twice the 1.146
  // degrees by which each position is off the axis.
  EXPECT_NEAR(rotate->DeltaAngle, 2.29f, 0.01f);
  m.Touch1Previous = {0, 0};
  const auto pinch = recogniser.ProcessPinchGesture(&m);
  // A previous distance of 0 gives the neutral scale 1 in place of a division by zero, while the
  // delta is still the plain difference, here the whole current distance.
  EXPECT_FLOAT_EQ(pinch->PinchScale, 1.0f);
  EXPECT_FLOAT_EQ(pinch->DeltaPinch, pinch->CurrentDistance);
  EXPECT_FALSE(recogniser.ProcessPinchGesture(nullptr));
  const auto both = recogniser.ProcessMultiTouchGesture(&m);
  ASSERT_TRUE(both);
  EXPECT_TRUE(both->IsSimultaneous);
  EXPECT_FLOAT_EQ(both->CombinedScale, 1.0f);
}

TEST_F(RecogniserTest, AHoldBeginsOnceThenContinuesEveryPass) {
  Down(0, {0, 0});
  EXPECT_TRUE(recogniser.ProcessHoldGestures().empty());
  rt.Step(0.3);
  rt.Step(0.3);
  // The first pass after the threshold starts the hold, and asking again in the same frame reports
  // it as Holding. Each call therefore advances the state, so one call per frame is what keeps the
  // begin event from being missed.
  ASSERT_EQ(recogniser.ProcessHoldGestures().size(), 1u);
  EXPECT_EQ(recogniser.ProcessHoldGestures().at(0).GestureType, HoldGestureType::Holding);
  const auto ended = recogniser.EndHoldGesture(0);
  ASSERT_TRUE(ended);
  // Ending the hold clears only the holding flag; the finger stays tracked, and the result carries
  // its live input record.
  EXPECT_FALSE(tracker->IsHolding(0));
  EXPECT_EQ(ended->InputData, tracker->GetInputData(0));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
