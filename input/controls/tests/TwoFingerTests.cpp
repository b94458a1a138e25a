// Two-finger gestures on an element (pinch, rotate) and pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/ui/UiText.h"
#include "input/controls/UIDoubleTapHandler.h"
#include "input/controls/UIPinchHandler.h"
#include "input/controls/UIPressureHandler.h"
#include "input/controls/UIRotateHandler.h"
#include "input/controls/tests/ControlTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::UI;
using controlstest::Vector2;
using controlstest::Vector3;
using engine::Object;

// Sets up one element with a pinch handler and records the factor of each pinching event. The end
// record's factor is kept apart, starting at 0, so a later 1 shows that the end event really
// arrived.
class PinchTest : public controlstest::ControlScene {
 protected:
  PinchTest() {
    node = &Box("Photo", 100, 100, 800, 600);
    pinch = &node->Owner().AddComponent<UIPinchHandler>();
    pinch->_enableScaleEffect = false;  // the press tweens would share the pinch's scale
    pinch->Events.OnPinchingEvent += [this](float f) { factors.push_back(f); };
    pinch->Events.OnPinchEndedEvent += [this] { log.push_back("ended"); };
    pinch->OnPinchEnded() += [this](const std::shared_ptr<PinchData>& d) { endFactor = d->ScaleFactor; };
    Step();
  }
  // The arguments are the gaps between the fingers in pixels, centred on x = 500: 200 puts them at
  // 400 and 600, 300 at 350 and 650. Both touches begin before the first step, so they land in the
  // same frame, and both are still down on return.
  void Spread(float from, float to) {
    script.BeginTouch(0, {500 - from / 2, 400});
    script.BeginTouch(1, {500 + from / 2, 400});
    Step();
    script.MoveTouch(0, {500 - to / 2, 400});
    script.MoveTouch(1, {500 + to / 2, 400});
    Step();
  }
  engine::UiRect* node = nullptr;
  UIPinchHandler* pinch = nullptr;
  std::vector<float> factors;
  float endFactor = 0;
};

TEST_F(PinchTest, SpreadingDoublesTheScaleAndTheLimitHoldsAtThree) {
  // Without smoothing the scale reaches its target in the frame of the move, so exact values can
  // be checked right after Spread.
  pinch->_smoothScaling = false;
  Spread(200, 300);
  EXPECT_TRUE(pinch->IsPinching());
  // The gap grew by a ratio of 1.5 but the factor is 2, so the factor is not the plain ratio of
  // the distances.
  EXPECT_FLOAT_EQ(factors.back(), 2.0f);
  EXPECT_FLOAT_EQ(pinch->CurrentScale(), 2.0f);
  EXPECT_FLOAT_EQ(node->localScale().x, 2.0f);
  script.MoveTouch(0, {500 - 200, 400});
  script.MoveTouch(1, {500 + 200, 400});
  Step();
  EXPECT_FLOAT_EQ(pinch->CurrentScale(), 3.0f);
  // Lifting one finger ends the pinch.
  script.EndTouch(1);
  Step();
  Step();
  EXPECT_EQ(log, std::vector<std::string>{"ended"});
  // The end record carries the neutral factor 1, not the last factor of the gesture.
  EXPECT_FLOAT_EQ(endFactor, 1.0f);
  // The limit of 3 holds for scales set from code as well as for pinches.
  pinch->SetScale(10.0f);
  EXPECT_FLOAT_EQ(pinch->CurrentScale(), 3.0f);
  pinch->SetPinchSensitivity(1.0f);
  EXPECT_FLOAT_EQ(pinch->ScaleSensitivity(), 0.1f);
}

TEST_F(PinchTest, SmoothingCoversHalfTheRemainingWayEachFrame) {
  Spread(200, 300);  // target 2 from 1; the frame of the move already eases half way
  EXPECT_FLOAT_EQ(pinch->CurrentScale(), 1.5f);
  Step();
  EXPECT_FLOAT_EQ(pinch->CurrentScale(), 1.75f);
  Step();
  EXPECT_FLOAT_EQ(pinch->CurrentScale(), 1.875f);
  // The remaining gap halves each frame: 0.5, 0.25, then 0.125. Seven more halvings bring it below
  // the 0.001 tolerance, which is needed because easing only approaches 2.
  Run(0.25f);
  EXPECT_NEAR(pinch->CurrentScale(), 2.0f, 0.001f);
}

TEST_F(PinchTest, ADoubleTapAnimatesBackToOneAndTheTextShowsPercent) {
  auto& label = Object::Create("Label").AddComponent<engine::UiText>();
  // The fixture adds no double-tap handler to its node, so this test builds an element that
  // carries both handlers.
  engine::Object& o = Object::Create("Viewer", canvas->Transform());
  auto& r = o.AddComponent<engine::UiRect>();
  r.SetSizeDelta({300, 300});
  o.AddComponent<engine::Graphic>();
  o.AddComponent<UIDoubleTapHandler>();
  auto& viewer = o.AddComponent<UIPinchHandler>();
  viewer._enableScaleEffect = false;
  viewer._scaleText = engine::HandleOf(label);
  Step();
  viewer.SetScale(1.25f);
  Step();
  EXPECT_EQ(label.text, "125%");
  for (int i = 0; i < 2; ++i) {
    script.BeginTouch(0, {500, 400});
    Step();
    script.EndTouch(0);
    Step();
  }
  // Gives the way back from 1.25 time to finish; the scale must then be exactly 1, not merely
  // close to it.
  Run(0.3125f);
  EXPECT_FLOAT_EQ(viewer.CurrentScale(), 1.0f);
  EXPECT_EQ(label.text, "100%");
}

class RotateTest : public controlstest::ControlScene {
 protected:
  // Smoothing is off, so the angle follows the fingers within the frame of the move.
  RotateTest() {
    node = &Node("Dial", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}});  // turns about (500, 400)
    rotate = &node->Owner().AddComponent<UIRotateHandler>();
    rotate->_smoothRotation = false;
    rotate->Events.OnRotate += [this](float d) { deltas.push_back(d); };
    rotate->Events.OnSnapped += [this](float a) { snapped.push_back(a); };
    rotate->Events.OnRotateEnd += [this] { log.push_back("end"); };
    Step();
  }
  // Two fingers 200 px apart about (500, 400), then turned by `degrees`.
  void Twist(float degrees) {
    script.BeginTouch(0, {400, 400});
    script.BeginTouch(1, {600, 400});
    Step();
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    // The fingers stay opposite each other on a circle of radius 100, so their gap remains 200 px
    // and only the angle changes. They stay down until Lift is called.
    script.MoveTouch(0, {500 - 100 * std::cos(a), 400 - 100 * std::sin(a)});
    script.MoveTouch(1, {500 + 100 * std::cos(a), 400 + 100 * std::sin(a)});
    Step();
  }
  void Lift() {
    script.EndTouch(1);
    Step();
    script.EndTouch(0);
    Step();
  }
  engine::UiRect* node = nullptr;
  UIRotateHandler* rotate = nullptr;
  std::vector<float> deltas, snapped;
};

TEST_F(RotateTest, ATwistTurnsTheElementBySpeedTimesTheFingers) {
  struct Case {
    float twist, speed, expected;
  };
  for (const Case& c : std::vector<Case>{{30, 1, 30}, {-30, 1, -30}, {30, 0.5f, 15}}) {
    SCOPED_TRACE(c.twist * c.speed);
    rotate->_rotationSpeed = c.speed;
    rotate->ResetRotation();
    deltas.clear();
    Twist(c.twist);
    ASSERT_EQ(deltas.size(), 1u);
    // The event and the total carry the turn of the fingers, while the speed affects only the
    // element: 30 degrees at speed 0.5 reports 30 and turns it by 15.
    EXPECT_NEAR(deltas[0], c.twist, 0.01f);
    EXPECT_NEAR(rotate->GetCurrentAngle(), c.expected, 0.01f);
    EXPECT_NEAR(node->zRotation(), c.expected, 0.01f);
    EXPECT_NEAR(rotate->GetTotalRotation(), c.twist, 0.01f);
    Lift();
    EXPECT_EQ(log.back(), "end");
  }
}

TEST_F(RotateTest, ReleaseSnapsWithinTheThresholdHalvesToTheEvenStep) {
  rotate->_snapToAngles = true;
  struct Case {
    float at, threshold;
    bool snaps;
    float result;
  };
  // The steps are 45 degrees apart. 50 is 5 away from 45 and snaps; 65 is 20 away, beyond its
  // threshold of 10, and stays. 22.5 and 67.5 lie halfway, at 0.5 and 1.5 steps, and go to the
  // even steps 0 and 2, that is 0 and 90.
  const std::vector<Case> cases = {{50, 10, true, 45}, {65, 10, false, 65}, {22.5f, 25, true, 0}, {67.5f, 25, true, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    rotate->_snapThreshold = c.threshold;
    rotate->SetAngle(c.at);
    snapped.clear();
    // Starts a gesture without turning, so that the release has something to end and the angle is
    // still the one just set.
    Twist(0);
    EXPECT_TRUE(rotate->IsRotating());
    EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), c.at);
    Lift();
    // The snap event is already due on release and carries the target angle; the element's own
    // angle is checked after a further 0.25 s.
    EXPECT_EQ(snapped, c.snaps ? std::vector<float>{c.result} : std::vector<float>{});
    Run(0.25f);
    EXPECT_NEAR(rotate->GetCurrentAngle(), c.result, 1e-4f);
  }
}

TEST_F(RotateTest, LimitsHoldTheTarget) {
  rotate->_constrainAngle = true;
  rotate->_minAngle = -90;
  rotate->_maxAngle = 90;
  Twist(60);
  // The turn goes on in parts of 30 and 90 degrees, because a single half turn would not tell its
  // direction. The fingers end at 180 while the angle holds at the limit of 90.
  script.MoveTouch(0, {500, 300});
  script.MoveTouch(1, {500, 500});  // 90 degrees in all
  Step();
  script.MoveTouch(0, {600, 400});
  script.MoveTouch(1, {400, 400});  // on to 180
  Step();
  EXPECT_FLOAT_EQ(rotate->GetCurrentAngle(), 90.0f);
  Lift();
}

// ---- pressure ----

class PressureTest : public controlstest::ControlScene {
 protected:
  // Each level entry carries the number of values reported so far, which makes the order of level
  // events and value events visible in the log.
  PressureTest() {
    node = &Box("Pad", 100, 100, 400, 400);
    pressure = &node->Owner().AddComponent<UIPressureHandler>();
    pressure->Events.OnPressureValueChanged += [this](float p) { values.push_back(p); };
    pressure->Events.OnLightPressure += [this] { log.push_back("light@" + std::to_string(values.size())); };
    pressure->Events.OnMediumPressure += [this] { log.push_back("medium@" + std::to_string(values.size())); };
    pressure->Events.OnHeavyPressure += [this] { log.push_back("heavy@" + std::to_string(values.size())); };
    pressure->OnPressureChanged() += [this](PressureData d) { records.push_back(d); };
    Step();
  }
  engine::UiRect* node = nullptr;
  UIPressureHandler* pressure = nullptr;
  std::vector<float> values;
  std::vector<PressureData> records;
};

TEST_F(PressureTest, SmoothingRisesAndLevelsFireOncePerPress) {
  Down({300, 300});  // the touch reads 1
  Step();
  Step();
  ASSERT_EQ(values.size(), 3u);
  // Each frame covers 70% of the way left to 1: 0.7, then 0.7 + 0.7 * 0.3 = 0.91, then 0.91 + 0.7
  // * 0.09 = 0.973.
  EXPECT_FLOAT_EQ(values[0], 0.7f);
  EXPECT_FLOAT_EQ(values[1], 0.91f);
  EXPECT_FLOAT_EQ(values[2], 0.973f);
  // Light and medium before the first value is reported, heavy before the second.
  EXPECT_EQ(log, (std::vector<std::string>{"light@0", "medium@0", "heavy@1"}));
  EXPECT_EQ(pressure->GetPressureLevel(), 3);
  EXPECT_EQ(DeviceVibration::Count(), 2);  // medium and heavy vibrate by default
  Run(0.125f);
  // The press is still held at nearly full pressure, yet no level fires a second time.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_NEAR(node->localScale().x, 1.2f, 0.001f);
  EXPECT_EQ(records.size(), values.size());  // every frame, changed or not
  Up();
  // Release is not smoothed: the scale and the pressure are back at their rest values at once.
  EXPECT_EQ(node->localScale().x, 1.0f);
  EXPECT_EQ(pressure->GetCurrentPressure(), 0.0f);
}

TEST_F(PressureTest, ReadingsNormaliseAboveOneAndSupportIsTheDeclaredCapability) {
  pressure->_smoothPressure = false;
  struct Case {
    float raw, max, reading;
  };
  // A raw 2.5 out of 5 reads 0.5 and 0.4 out of 1 stays 0.4, while 3 with a maximum of 0 reads 1.
  for (const Case& c : std::vector<Case>{{2.5f, 5, 0.5f}, {0.4f, 1, 0.4f}, {3, 0, 1}}) {
    SCOPED_TRACE(c.raw);
    script.BeginTouch(0, {300, 300}, {c.raw, c.max});
    Step();
    EXPECT_FLOAT_EQ(pressure->GetCurrentPressure(), c.reading);
    Up();
  }
  // The fractional readings above do not count as support; only the declared capability changes
  // the answer.
  EXPECT_FALSE(pressure->IsPressureSupported());
  EXPECT_FALSE(records.back().IsSupported);
  script.SetPressureSupported(true);
  Down({300, 300});
  EXPECT_TRUE(pressure->IsPressureSupported());
  EXPECT_TRUE(records.back().IsSupported);
  EXPECT_FLOAT_EQ(records.back().Pressure, 1.0f);  // the reading itself is unchanged
  Up();
}

TEST_F(PressureTest, TheMouseReadsOneWhileHeldAndThresholdsChain) {
  script.SetMousePresent(true);
  // Moves the pointer onto the pad a frame before the button goes down.
  script.MouseMove({300, 300});
  Step();
  script.MouseDown(0);
  Step();
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values[0], 0.7f);
  EXPECT_EQ(records[0].FingerID, -1);
  EXPECT_EQ(log, (std::vector<std::string>{"light@0", "medium@0"}));
  script.MouseUp(0);
  Step();
  pressure->SetPressureThreshold(0.2f);
  // Setting 0.2 reads back as 0.6, so these two calls are not a plain setter and getter pair.
  EXPECT_FLOAT_EQ(pressure->GetPressureThreshold(), 0.6f);
}

}  // namespace
