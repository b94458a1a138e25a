// The pinch-and-twist samples: the strategy camera's height and heading, the map's and the
// object's scale steps and turns (no compounding over events), the view's marker and texts,
// and the subscriptions following enable and disable.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "samples/input/sensors/MultiTouchSamples.h"
#include "samples/input/sensors/tests/SensorsTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::MultiTouch;
using Samples::SampleScript;
using engine::Vector2;
using engine::Vector3;

// Checks the two-finger samples in two ways: by handing a handler or an input event a hand-made
// record, which makes the expected number exact, and by playing scripted touches, which also
// covers the path from fingers to sample. Every test builds its own scene by name, finds the
// component in it, then reads back a transform, a marker or a text. Handlers remember where a
// pinch or twist began, so the order of events inside a test matters and an end event starts the
// next gesture afresh. Input() gives the component whose events the samples subscribe to.
class MultiScene : public sensorstest::SensorScene {
 public:
  using SensorScene::SensorScene;
  MultiTouchInput& Input() { return Find<MultiTouchInput>(); }
};

// The ratio counts from the start of the pinch, not from the previous event. A finger distance of
// 200 is only a default; pass another where the distance itself is shown.
PinchData Pinch(float ratio, Vector2 centre = {640, 360}, float distance = 200) {
  PinchData d;
  d.PinchScale = ratio;
  d.CenterPosition = centre;
  d.CurrentDistance = distance;
  return d;
}

// The delta is one step and the total is the turn since the twist began. The total defaults to 0,
// so a handler that follows the total needs both values: Turn(10, 10) for a first step of 10.
RotateData Turn(float delta, float total = 0, Vector2 centre = {640, 360}) {
  RotateData d;
  d.DeltaAngle = delta;
  d.TotalRotation = total;
  d.CenterPosition = centre;
  return d;
}

// Angles come back in 0 to 360, so a turn of -10 from zero reads as 350.
float Yaw(const engine::Transform& t) { return t.rotation().eulerAngles().y; }

// --- strategy camera -----------------------------------------------------------------------

TEST(RTSCameraControllerTest, APinchAimsAtTheStartHeightOverTheRatioWithoutCompounding) {
  MultiScene scene("RTSCamera");
  auto& camera = scene.Find<RTSCameraController>();
  engine::Transform& t = camera.Transform();
  t.SetPosition({3, 20, -10});
  // The share of the remaining way one event covers. The cap of 1 makes a long frame land on the
  // aim instead of overshooting. It is read once because the loop below plays no frames.
  const float k = std::min(1.0f, engine::Time::DeltaTime() * camera._zoomSpeed);
  struct Event {
    float ratio, aim;
  };
  // Follows the expected height beside the camera's. If k were 0.1, the four events would give 19,
  // 18.1, 17.29 and 17.561. The last aim is 20 because a ratio of 1 means the start height, not
  // the current one.
  float y = 20.0f;
  // A spread of 2 aims at 10 from 20; held there, the next event aims at 10 again (not at
  // the new height over 2); spreading to 4 aims at 5, clamped to the lowest 10.
  for (const Event& e : {Event{2, 10}, Event{2, 10}, Event{4, 10}, Event{1, 20}}) {
    SCOPED_TRACE(e.ratio);
    camera.HandleZoom(Pinch(e.ratio));
    y += (e.aim - y) * k;
    EXPECT_NEAR(t.position().y, y, 1e-4f);
    EXPECT_FLOAT_EQ(t.position().x, 3.0f);
    EXPECT_FLOAT_EQ(t.position().z, -10.0f);
  }
  // Ends the pinch so that the next zoom takes the present height as its start instead of the old
  // 20.
  camera.HandlePinchEnd();
  // Whatever k is, the four events leave the camera above 15, so four times this height passes 50
  // and the next zoom has to clamp.
  const float start = t.position().y;
  camera.HandleZoom(Pinch(0.25f));  // aims at 4 x the new start, clamped to 50
  EXPECT_NEAR(t.position().y, start + (50.0f - start) * k, 1e-4f);
  // These ratios must leave the height exactly as it was. Clamping alone would not do: dividing by
  // infinity aims at 0, which would clamp to a plausible 10 and still move the camera.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const float before = t.position().y;
    camera.HandleZoom(Pinch(bad));
    EXPECT_EQ(t.position().y, before) << bad;
  }
  scene.ExpectClean();
}

TEST(RTSCameraControllerTest, ARealSpreadLowersTheCameraAndATwistTurnsItAgainstTheFingers) {
  MultiScene scene("RTSCamera");
  engine::Transform& t = scene.Find<RTSCameraController>().Transform();
  SampleScript s;
  // The frame after both touches lets the pinch begin at 200 pixels, the distance later ratios are
  // measured against.
  s.Down(0, {540, 360}).Down(1, {740, 360}).WaitFrames(1);
  // Both fingers move outward by 10 pixels a frame, taking the distance from 200 to 400. The ratio
  // ends at 2, which asks for a height of 20 / 2 = 10.
  for (int i = 1; i <= 10; ++i) s.Move(0, {540.0f - 10.0f * i, 360}).Move(1, {740.0f + 10.0f * i, 360}).WaitFrames(1);
  s.Up(0).Up(1).WaitFrames(1);
  scene.Play(s);
  const float lowered = t.position().y;
  EXPECT_LT(lowered, 20.0f);
  EXPECT_GT(lowered, 10.0f) << "eased toward the height the spread of 2 asks for, never past it";
  // A finger turn of +10 gives the camera a yaw of -10, read back as 350.
  scene.Find<RTSCameraController>().HandleRotate(Turn(10, 10));
  EXPECT_NEAR(Yaw(t), 350.0f, 1e-3f);
  scene.ExpectClean();
}

// --- map navigator and object manipulator --------------------------------------------------

TEST(PinchStepTest, EachEventAppliesOnlyItsOwnChange) {
  // Expected scale is the scale at the pinch's start, here 1, times the ratio, then clamped.
  // Multiplying the current scale at every event would turn a pinch held at 1.5 into 2.25 on the
  // second event.
  struct Case {
    const char* what;
    std::vector<float> ratios;  // pinching events of one pinch, since it began
    std::vector<float> map;     // the map's scale after each (limits 0.5 .. 3)
    std::vector<float> object;  // the object's (limits 0.1 .. 5)
  };
  // The two limits part at the ends: a ratio of 3.375 stops at 3 on the map but passes on the
  // object, and 0.05 stops at 0.5 and 0.1. A skipped ratio keeps the last scale and must not
  // disturb the start, so the closing 2.0 still gives 2.
  const std::vector<Case> cases = {
      {"held at 1.5", {1.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, 1.5f}},
      {"spread on", {1.5f, 2.25f, 3.375f}, {1.5f, 2.25f, 3.0f}, {1.5f, 2.25f, 3.375f}},
      {"pinched in", {0.5f, 0.25f, 0.05f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.25f, 0.1f}},
      {"a zero or broken ratio is skipped", {2.0f, 0.0f, std::nanf(""), 2.0f}, {2, 2, 2, 2}, {2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The inner block destroys the map's scene before the object's scene is built.
      MultiScene scene("MapNavigator");
      auto& map = scene.Find<MapNavigator>();
      engine::Transform& content = scene.Named("MapContent")->Transform();
      for (std::size_t i = 0; i < c.ratios.size(); ++i) {
        map.HandlePinch(Pinch(c.ratios[i]));
        EXPECT_NEAR(content.localScale().x, c.map[i], 1e-4f) << i;
        // The map scales in its plane and keeps its depth at 1, while the object further down
        // scales in depth too.
        EXPECT_EQ(content.localScale().x, content.localScale().y);
        EXPECT_EQ(content.localScale().z, 1.0f);
      }
    }
    MultiScene scene("ObjectManipulator");
    auto& manipulator = scene.Find<ObjectManipulator>();
    engine::Transform& object = scene.Named("ManipulatedObject")->Transform();
    for (std::size_t i = 0; i < c.ratios.size(); ++i) {
      manipulator.HandleScaling(Pinch(c.ratios[i]));
      EXPECT_NEAR(object.localScale().x, c.object[i], 1e-4f) << i;
      EXPECT_EQ(object.localScale().x, object.localScale().z);
    }
  }
}

TEST(PinchStepTest, ANewPinchStartsFromTheScaleTheLastOneLeft) {
  MultiScene scene("MapNavigator");
  auto& map = scene.Find<MapNavigator>();
  engine::Transform& content = scene.Named("MapContent")->Transform();
  // From 200 to 300 pixels is a ratio of 1.5. The pinch passes through intermediate ratios, so
  // compounding them would end well above that.
  scene.Play(SampleScript().Pinch({640, 360}, 200, 300, 0.1f).WaitFrames(2));
  const float first = content.localScale().x;
  EXPECT_NEAR(first, 1.5f, 1e-3f) << "the whole spread, applied once";
  // The ratio is now 200 / 300, and 1.5 times it is 1. Had the start scale of the first pinch been
  // kept, the result would be about 0.667.
  scene.Play(SampleScript().Pinch({640, 360}, 300, 200, 0.1f).WaitFrames(2));
  EXPECT_NEAR(content.localScale().x, 1.0f, 1e-3f) << "back where it began";
  // The played pinch has ended, so this direct call opens a new one from scale 1.
  map.HandlePinch(Pinch(2.0f));
  EXPECT_NEAR(content.localScale().x, 2.0f, 1e-3f);
  scene.ExpectClean();
}

TEST(TwistTurnTest, TheMapTurnsInItsPlaneAndTheObjectAboutTheWorldsUpAxis) {
  {
    MultiScene mapScene("MapNavigator");
    engine::Transform& content = mapScene.Named("MapContent")->Transform();
    content.SetRotation(engine::Quaternion::Euler(0, 0, 30));
    // The map turns the same way as the fingers, from 30 to 40.
    mapScene.Find<MapNavigator>().HandleRotate(Turn(10, 10));
    EXPECT_NEAR(content.eulerAngles().z, 40.0f, 1e-3f);
  }

  struct Case {
    bool invert;
    float delta, yaw;
  };
  // With inversion on, +10 gives -10, read as 350, and -20 gives +20. With it off, the sign is
  // kept.
  for (const Case& c : {Case{true, 10, 350}, Case{false, 10, 10}, Case{true, -20, 20}}) {
    SCOPED_TRACE(c.delta);
    MultiScene scene("ObjectManipulator");
    auto& manipulator = scene.Find<ObjectManipulator>();
    manipulator._invertRotation = c.invert;
    engine::Transform& object = scene.Named("ManipulatedObject")->Transform();
    object.SetRotation(engine::Quaternion::Euler(30, 0, 0));  // tilted: the turn is still about world up
    manipulator.HandleRotation(Turn(c.delta, c.delta));
    // Multiplying the turn on the left of the tilt makes it a turn about the world's axis. That
    // keeps the height of the forward vector at 0.5 in size, where a turn of 10 about the object's
    // own tilted axis would bring it to about 0.492. Comparing directions also avoids reading
    // Euler angles from a tilted object.
    const Vector3 expectedForward = engine::Quaternion::AngleAxis(c.yaw, Vector3::up()) * (engine::Quaternion::Euler(30, 0, 0) * Vector3::forward());
    const Vector3 forward = object.forward();
    EXPECT_NEAR(forward.x, expectedForward.x, 1e-4f);
    EXPECT_NEAR(forward.y, expectedForward.y, 1e-4f);
    EXPECT_NEAR(forward.z, expectedForward.z, 1e-4f);
  }
}

TEST(TwistTurnTest, TurnsFollowTheRunningTotalSoUnreportedStepsAreNotLost) {
  // The twist part reports a step of 1 where the fingers turned 3 since its last event (two
  // updates of 2 and 1, the first too small to report); the total says 9.
  struct Event {
    float delta, total;
    bool end;
  };
  const Event events[] = {{6, 6, false}, {1, 9, false}, {-4, 5, false}, {0, 5, true}, {5, 5, false}};
  // Each turn is the total minus the last total seen: 6, then 9 - 6 = 3, then 5 - 9 = -4. Adding
  // the deltas would give 6, 7, 3 instead. The end clears the remembered total; without that the
  // last event would add 5 - 5 = 0 and leave the object at 5.
  const float turned[] = {6, 9, 5, 5, 10};  // the last: a new twist adds its own 5
  MultiScene scene("ObjectManipulator");
  auto& manipulator = scene.Find<ObjectManipulator>();
  manipulator._invertRotation = false;
  engine::Transform& object = scene.Named("ManipulatedObject")->Transform();
  for (std::size_t i = 0; i < std::size(events); ++i) {
    SCOPED_TRACE(i);
    if (events[i].end) {
      // The end is raised on the input component, so it reaches the manipulator through its own
      // subscription.
      scene.Input().OnRotateEnded().Invoke(std::make_shared<RotateData>(Turn(0, events[i].total)));
    } else {
      manipulator.HandleRotation(Turn(events[i].delta, events[i].total));
    }
    EXPECT_NEAR(Yaw(object), turned[i], 1e-3f);
  }
}

// --- view and status line ------------------------------------------------------------------

TEST(MultiTouchVisualizerTest, TheMarkerShowsFromTheFirstEventAndHidesAtEitherEnd) {
  MultiScene scene("MultiTouchVisualizer");
  auto& view = scene.Find<MultiTouchVisualizer>();
  engine::Object& marker = view._centerPointImage->Owner();
  EXPECT_FALSE(marker.ActiveSelf());
  // The raise member is a plain function pointer, so the lambdas in the table must capture
  // nothing.
  struct Step {
    const char* what;
    void (*raise)(MultiTouchInput&);
    bool shown;
    const char* text;
    float x;
  };
  // The steps share one scene and build on each other. The end of the pinch hides the marker even
  // though the twist goes on, and the next twist event brings it back. Hiding does not move it, so
  // x stays at 310, and later 320, after an end.
  const Step steps[] = {
      {"pinching", [](MultiTouchInput& m) { m.OnPinching().Invoke(std::make_shared<PinchData>(Pinch(1.25f, {300, 200}))); }, true,
       "Pinch Scale: 1.25", 300},
      {"twisting", [](MultiTouchInput& m) { m.OnRotating().Invoke(std::make_shared<RotateData>(Turn(2, 12.34f, {310, 210}))); },
       true, "Rotate Angle: 12.3°", 310},
      {"the pinch ends while the twist runs", [](MultiTouchInput& m) { m.OnPinchEnded().Invoke(std::make_shared<PinchData>(Pinch(1))); },
       false, "", 310},
      {"twisting again", [](MultiTouchInput& m) { m.OnRotating().Invoke(std::make_shared<RotateData>(Turn(2, -45, {320, 220}))); },
       true, "Rotate Angle: -45.0°", 320},
      {"the twist ends", [](MultiTouchInput& m) { m.OnRotateEnded().Invoke(std::make_shared<RotateData>(Turn(0))); }, false, "", 320},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.raise(scene.Input());
    EXPECT_EQ(marker.ActiveSelf(), s.shown);
    EXPECT_FLOAT_EQ(marker.Transform().position().x, s.x);
    EXPECT_EQ(view._debugText->text, s.text);
  }
}

TEST(BasicMultiTouchExampleTest, TheStatusFollowsThePinchAndTheSubscriptionsFollowEnabling) {
  MultiScene scene("BasicMultiTouch");
  auto& sample = scene.Find<BasicMultiTouchExample>();
  const std::string ready = "Ready. Use 2 fingers to Pinch & Rotate.";
  EXPECT_EQ(scene.Text("StatusText"), ready);
  MultiTouchInput& input = scene.Input();
  // The distance of 150.5 has to show as 151; rounding halves to even would give 150.
  input.OnPinching().Invoke(std::make_shared<PinchData>(Pinch(0.754f, {}, 150.5f)));
  EXPECT_EQ(sample._statusText->text, "Pinch Scale: 0.75\nDistance: 151px");
  input.OnRotating().Invoke(std::make_shared<RotateData>(Turn(5)));
  EXPECT_EQ(sample._statusText->text, "Pinch Scale: 0.75\nDistance: 151px") << "a twist step changes nothing";
  // The end of a twist is enough to restore the ready line, with no pinch end raised.
  input.OnRotateEnded().Invoke(std::make_shared<RotateData>(Turn(0)));
  EXPECT_EQ(sample._statusText->text, ready);

  // The input component stays enabled and its event is still raised, so an unchanged text shows
  // that the sample itself let go.
  sample.SetEnabled(false);
  input.OnPinching().Invoke(std::make_shared<PinchData>(Pinch(2)));
  EXPECT_EQ(sample._statusText->text, ready) << "no subscription while disabled";
  sample.SetEnabled(true);
  input.OnPinching().Invoke(std::make_shared<PinchData>(Pinch(2, {}, 400)));
  EXPECT_EQ(sample._statusText->text, "Pinch Scale: 2.00\nDistance: 400px");
  // The previous text must stay whole, although the distance in this record is usable.
  input.OnPinching().Invoke(std::make_shared<PinchData>(Pinch(std::nanf(""), {}, 400)));
  EXPECT_EQ(sample._statusText->text, "Pinch Scale: 2.00\nDistance: 400px") << "a broken record is not shown";

  // A real pinch through the router reaches it too, and its end resets the line.
  scene.Play(SampleScript().Pinch({640, 360}, 200, 260, 0.1f).WaitFrames(2));
  EXPECT_EQ(scene.Text("StatusText"), ready);
  scene.ExpectClean();
}

TEST(MultiTouchSampleTest, WithoutTheTwoFingerComponentNothingIsSubscribedOrChanged) {
  MultiScene scene("MapNavigator");
  engine::Object& o = engine::Object::Create("Unwired");
  // This second navigator gets content but no two-finger component. It shares the scene with the
  // wired one, so the same played pinch shows that one reacts and the other does not.
  auto& map = o.AddComponent<MapNavigator>();
  engine::Object& content = engine::Object::Create("Content");
  map._mapContent = engine::Handle<engine::Transform>(&content.Transform(), content.GetHandle().Ref());
  scene.Play(SampleScript().Pinch({640, 360}, 200, 300, 0.1f).WaitFrames(2));
  // Compared exactly, because the content's scale must not have been written at all.
  EXPECT_EQ(content.Transform().localScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(scene.Named("MapContent")->Transform().localScale().x, 1.5f, 1e-3f) << "the wired map still scales";
  scene.ExpectClean();
}

}  // namespace
