// The basic stylus cursor and the stylus readout: pressure scale, tilt threshold, refresh rate
// and the inactive state.
#include <gtest/gtest.h>

#include <vector>

#include "samples/input/strokes/StylusSamples.h"
#include "samples/input/strokes/tests/StrokesTestScene.h"

namespace {

using namespace CoreModules::InputManager::Examples::Gestures;
using strokestest::Scene;
using strokestest::Vector2;

// Sends hand-made stylus data to a pressure cursor, a text readout and a palm filter, all living
// in the same scene. Each of them needs a down event before it reacts and returns to its idle
// state on up. The cursor answers at once, while the readout refreshes on its own clock and needs
// frames to run before its texts are read. The palm filter judges touches against the pen's last
// position and the time since it came down.
StylusData Pen(float pressure, float tilt = 0.0f, float direction = 0.0f) {
  StylusData d;
  d.IsStylus = true;
  d.StylusType = CoreModules::InputManagerSystem::StylusType::Generic;
  d.ScreenPosition = {640, 360};
  d.Pressure = pressure;
  d.TiltAngle = tilt;
  d.TiltDirection = direction;
  return d;
}

TEST(BasicStylusExampleTest, PressureScalesAndTiltTurnsTheCursor) {
  Scene scene("StylusBasics");
  auto& sample = scene.Find<BasicStylusExample>();
  engine::Object* c = sample._cursor.Get();
  ASSERT_NE(c, nullptr);
  sample.HandleStylusDown(Pen(0.5f));
  EXPECT_TRUE(c->ActiveSelf());
  struct Case {
    float pressure, scale;
  };
  // Pressure is held to 0..1 and then mapped in a straight line onto scales 0.5 to 2.0. So 0.5
  // gives 0.5 + 0.5 * 1.5 = 1.25, and 3.0 gives the same 2.0 as full pressure.
  for (const Case& k : {Case{0.0f, 0.5f}, Case{1.0f, 2.0f}, Case{3.0f, 2.0f}, Case{-1.0f, 0.5f}, Case{0.5f, 1.25f}}) {
    sample.HandleStylusUpdate(Pen(k.pressure));
    EXPECT_NEAR(c->Transform().localScale().x, k.scale, 1e-5f) << k.pressure;
  }
  sample.HandleStylusUpdate(Pen(0.5f, 0.01f, 1.0f));  // at the threshold: no turn
  EXPECT_NEAR(c->Transform().eulerAngles().z, 0.0f, 1e-3f);
  sample.HandleStylusUpdate(Pen(0.5f, 0.2f, 1.0f));
  // The direction is in radians and the rotation in degrees: 1 radian is 57.29578 degrees.
  EXPECT_NEAR(c->Transform().eulerAngles().z, 57.29578f, 1e-2f);
  sample.HandleStylusUp(Pen(0.5f));
  EXPECT_FALSE(c->ActiveSelf());
  // Lifting the pen also puts the scale back to 1, from the 1.25 of the last update.
  EXPECT_NEAR(c->Transform().localScale().x, 1.0f, 1e-6f);
}

TEST(StylusDebugVisualizerTest, TheReadoutRefreshesAtItsRateAndShowsTheInactiveStateAfterUp) {
  Scene scene("StylusBasics");
  auto& view = scene.Find<Utilities::StylusDebugVisualizer>();
  StylusData d = Pen(0.75f, 0.5f, 0.25f);
  d.IsButtonPressed = true;
  view.HandleStylusDown(d);
  scene.Step(2);
  EXPECT_EQ(scene.Text("StylusType"), "Stylus: Generic");
  EXPECT_EQ(scene.Text("Pressure"), "Pressure: 0.750");
  // The 0.5 radian tilt is shown in degrees: 28.648, rounded to one decimal.
  EXPECT_EQ(scene.Text("Altitude"), "Altitude: 28.6°");
  EXPECT_EQ(scene.Text("Button"), "Button: PRESSED");
  EXPECT_EQ(scene.Text("Position"), "Pos: (640, 360)");
  // Named may return null for a hidden object, as with the arrow below, so the null test has to
  // come before ActiveSelf.
  EXPECT_FALSE(scene.Named("Twist") != nullptr && scene.Named("Twist")->ActiveSelf()) << "no twist, no line";
  EXPECT_TRUE(scene.Named("TiltArrow")->ActiveSelf());
  view.HandleStylusUpdate(Pen(0.75f, 0.01f));
  scene.Step(2);
  EXPECT_EQ(scene.Named("TiltArrow"), nullptr) << "hidden at exactly the threshold";
  view.HandleStylusUp(Pen(0.0f));
  scene.Step(2);
  EXPECT_EQ(scene.Text("StylusType"), "Stylus: Inactive");
  EXPECT_EQ(scene.Named("StylusDot"), nullptr);
  // A rate of 0 refreshes once a second.
  view.SetUpdateFrequency(0.0f);
  view.HandleStylusDown(Pen(0.3f));
  // Half a second in, the new pen data is already stored but the texts still show the old state.
  scene.Seconds(0.5f);
  EXPECT_EQ(scene.Text("StylusType"), "Stylus: Inactive");
  // With this the total is 1.1 s, just over the one-second interval.
  scene.Seconds(0.6f);
  EXPECT_EQ(scene.Text("Pressure"), "Pressure: 0.300");
}

}  // namespace

namespace {

// The default radius of 20 is well under the palm size of 40, so a touch made without a radius is
// judged by its place and the pen's state.
engine::Touch At(Vector2 p, float radius = 20.0f, int finger = 1) {
  engine::Touch t;
  t.fingerId = finger;
  t.position = p;
  t.radius = radius;
  return t;
}

TEST(PalmRejectionManagerTest, ThePalmRulesInOrder) {
  Scene scene("StylusBasics");
  auto& palm = scene.Find<Utilities::PalmRejectionManager>();
  const Vector2 stylus{640, 360};
  EXPECT_FALSE(palm.IsTouchRejected(At(stylus, 80))) << "no stylus down: nothing is rejected";
  EXPECT_FALSE(palm.IsFingerRejected(1));
  palm.HandleStylusDown(Pen(0.5f));
  EXPECT_TRUE(palm.IsTouchRejected(At({640, 650}))) << "inside the time window everything is rejected";
  // This gets past the time window after the pen came down, leaving distance, size and screen edge
  // to decide the cases below.
  scene.Seconds(0.4f);
  struct Case {
    engine::Touch touch;
    bool rejected;
  };
  // All the limits are strict: a distance under 200, a radius over 40 and an edge band narrower
  // than 100. On a 1280 by 720 screen the bands begin beyond x 1180 and y 620. The cases at (900,
  // 400) lie about 263 from the pen and away from every edge, so size alone decides them.
  const std::vector<Case> cases = {
      {At({640, 360 + 199}), true},   // near the pen
      {At({640 + 200, 360}), false},  // exactly the radius: not rule 1
      {At({900, 400}, 41), true},     // palm-sized
      {At({900, 400}, 40), false},    // exactly the threshold
      {At({99, 400}), true},          // left edge band
      {At({100, 400}), false},        // on the margin: not the edge
      {At({1181, 400}), true},        // right edge band (1280 wide)
      {At({900, 621}), true},         // top edge band (720 high)
  };
  for (const Case& c : cases)
    EXPECT_EQ(palm.IsTouchRejected(c.touch), c.rejected) << c.touch.position.x << "," << c.touch.position.y;
  palm.SetScreenEdgeRejection(false);
  // This corner lies in two edge bands, so with the edge rule off it must get through.
  EXPECT_FALSE(palm.IsTouchRejected(At({5, 5})));
  // A negative radius is stored as 0. Even a touch exactly on the pen, at distance 0, is then not
  // under the radius.
  palm.SetRejectionRadius(-5.0f);
  EXPECT_FALSE(palm.IsTouchRejected(At(stylus))) << "a radius stored as 0 never holds";
  palm.HandleStylusUp(Pen(0.0f));
  // The same palm-sized touch as at the start: with the pen lifted, no rule applies any more.
  EXPECT_FALSE(palm.IsTouchRejected(At(stylus, 80)));
}

}  // namespace
