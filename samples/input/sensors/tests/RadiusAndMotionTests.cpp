// The touch-radius samples (palm list, line width, size charging) and the motion samples
// (shake charge and shuffle, tilt ball, parallax and flight) on the device stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "engine/format/Format.h"

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/UiImage.h"
#include "samples/input/sensors/MotionSamples.h"
#include "samples/input/sensors/SensorSupport.h"
#include "samples/input/sensors/TouchRadiusSamples.h"
#include "samples/input/sensors/tests/SensorsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using namespace CoreModules::InputManager::Examples::Gestures;
using SensorScenes::BeginTouchWithRadius;
using SensorScenes::MoveTouchWithRadius;
using sensorstest::SampleScript;
using sensorstest::Scene;
using sensorstest::Vector2;
using sensorstest::Vector3;

// The table brackets the limit from both sides: 79.9 is still a finger and 80 already a palm, so
// the comparison includes the threshold itself. The label and the screen tint must agree for a
// given radius, and both have to go back once the touch ends.
TEST(PalmDetectionDebugTest, ATouchFromTheThresholdOnIsListedAsAPalmAndTintsTheScreen) {
  struct Case {
    float radius;
    bool palm;
  };
  for (const Case& c : {Case{30, false}, Case{79.9f, false}, Case{80, true}, Case{85, true}}) {
    SCOPED_TRACE(c.radius);
    // A new scene for each radius lets the two checks below prove the idle state, a clear tint and
    // "No touches", before the touch begins.
    Scene scene("PalmDetectionDebug");
    auto& indicator = scene.Get<engine::UiImage>("PalmIndicator");
    EXPECT_EQ(indicator.color, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(scene.Text("StatusText"), "No touches");
    BeginTouchWithRadius(3, {500, 500}, c.radius);
    scene.Step();
    const std::string label = c.palm ? "<color=red>PALM</color>" : "Finger";
    // The radius is shown with one decimal, so radius 79.9 gives "ID: 3 | R: 79.9px | Finger" and
    // radius 80 gives "R: 80.0px" with the red label. The newline after the entry is part of the
    // expected text.
    EXPECT_EQ(scene.Text("StatusText"), "Touches:\nID: 3 | R: " + engine::Format("{0:F1}", c.radius) + "px | " + label + "\n");
    EXPECT_EQ(indicator.color, c.palm ? engine::Color(1, 0, 0, 0.3f) : engine::Color(0, 0, 0, 0));
    scene.Play(SampleScript().Up(3).WaitFrames(1));
    EXPECT_EQ(scene.Text("StatusText"), "No touches");
    EXPECT_EQ(indicator.color, engine::Color(0, 0, 0, 0));
  }
}

// The width is a hundredth of the radius, held between 0.1 and 0.5. Radius 30 gives 0.3 and 50
// gives 0.5, while 5 would give 0.05 and is raised to 0.1, and 79 would give 0.79 and is cut to
// 0.5.
TEST(PressureDrawingTest, TheContactRadiusSetsTheLineWidthWithinItsLimits) {
  struct Case {
    float radius, width;
  };
  for (const Case& c : {Case{30, 0.3f}, Case{5, 0.1f}, Case{50, 0.5f}, Case{79, 0.5f}}) {
    SCOPED_TRACE(c.radius);
    Scene scene("TouchRadiusDrawing");
    auto& drawing = scene.Get<PressureDrawing>("PressureDrawing");
    BeginTouchWithRadius(0, {400, 360}, c.radius);
    scene.Step();
    // The touch starts at x 400 and moves on to 440, 480 and so on up to 600, with a frame after
    // each move. The starting point and the five moves make the six positions expected below.
    for (int i = 1; i <= 5; ++i) {
      MoveTouchWithRadius(0, {400.0f + 40.0f * static_cast<float>(i), 360}, c.radius);
      scene.Step();
    }
    engine::LineRenderer* line = drawing.CurrentLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 6);
    EXPECT_NEAR(line->style.startWidth, c.width, 1e-5f);
    EXPECT_NEAR(line->style.endWidth, c.width, 1e-5f);
    // Lifting the finger ends the line: the finger ID falls back to -1, which stands for no
    // drawing finger, and there is no current line any more.
    scene.Play(SampleScript().Up(0).WaitFrames(1));
    EXPECT_EQ(drawing.CurrentFingerID(), -1);
    EXPECT_EQ(drawing.CurrentLine(), nullptr);
  }
}

// The move of 200 pixels is far longer than those that add points in the test above, so a missing
// line is due to the radius of 90 and not to a short stroke.
TEST(PressureDrawingTest, APalmFirstTouchNeitherStartsNorExtendsALine) {
  Scene scene("TouchRadiusDrawing");
  auto& drawing = scene.Get<PressureDrawing>("PressureDrawing");
  BeginTouchWithRadius(0, {400, 360}, 90);
  scene.Step();
  MoveTouchWithRadius(0, {600, 360}, 90);
  scene.Step();
  EXPECT_EQ(drawing.CurrentLine(), nullptr);
  EXPECT_EQ(drawing.CurrentFingerID(), -1);
  // The search covers the whole runtime. A null current line alone would not reveal a line object
  // that had been created and then let go.
  EXPECT_EQ(scene.Run().Runtime().FindFirst<engine::LineRenderer>(), nullptr);
}

// Radius 30 charges 25 a second, so two seconds give 50 and four give 100. The drain is 20 a
// second, so 2.5 seconds after the release 50 is left and after five nothing is.
TEST(TouchSizeChargingTest, ARadiusThirtyTouchFillsInFourSecondsAndTheBarDrainsInFive) {
  Scene scene("TouchSizeCharging");
  auto& charging = scene.Get<TouchSizeCharging>("TouchSizeCharging");
  BeginTouchWithRadius(0, {400, 360}, 30);
  scene.Seconds(2.0f);
  EXPECT_NEAR(charging.CurrentCharge(), 50.0f, 0.5f);
  // The 4.1 seconds in total run a little past the four needed, so that the exact comparison meets
  // the clamped value and does not depend on the frame in which the bar fills.
  scene.Seconds(2.1f);
  EXPECT_FLOAT_EQ(charging.CurrentCharge(), 100.0f) << "clamped at full";
  EXPECT_FLOAT_EQ(scene.Named("ChargeBar")->Transform().localScale().x, 1.0f);
  scene.Play(SampleScript().Up(0).WaitFrames(1));
  scene.Seconds(2.5f);
  // One frame drains about 0.33, so the tolerance of 0.7 leaves room for the frames around the
  // release.
  EXPECT_NEAR(charging.CurrentCharge(), 50.0f, 0.7f);
  scene.Seconds(2.6f);
  EXPECT_FLOAT_EQ(charging.CurrentCharge(), 0.0f);
  EXPECT_FLOAT_EQ(scene.Named("ChargeBar")->Transform().localScale().y, 1.0f) << "y and z stay";
}

// A call with full strength adds one half, so two calls reach 1. The drain is 0.1 a second.
TEST(ShakeToChargeTest, ShakeStrengthChargesTheBarWhichDrainsInTenSecondsFromFull) {
  Scene scene("ShakeToCharge");
  auto& charge = scene.Get<ShakeToCharge>("ShakeToCharge");
  charge.ChargePower(1.0f);
  EXPECT_FLOAT_EQ(charge.CurrentCharge(), 0.5f);
  charge.ChargePower(1.0f);
  EXPECT_FLOAT_EQ(charge.CurrentCharge(), 1.0f);
  // The text is refreshed by hand because no frame may pass while the charge is exactly full. The
  // next step drains 0.1 / 60, leaving about 0.998, which ends the full state although the
  // percentage still rounds to 100.
  charge.UpdateUI();
  EXPECT_EQ(scene.Text("StatusText"), "FULLY CHARGED!");
  scene.Step();
  EXPECT_EQ(scene.Text("StatusText"), "Charging... 100%") << "just below full rounds to 100";
  scene.Seconds(5.0f);
  EXPECT_NEAR(charge.CurrentCharge(), 0.5f, 0.01f);
  scene.Seconds(5.1f);
  EXPECT_FLOAT_EQ(charge.CurrentCharge(), 0.0f);
  EXPECT_EQ(scene.Text("StatusText"), "Charging... 0%");
}

// The same two shakes run with and without intensity measuring. With it each one reports a charge,
// and without it the probe count and the charge both stay at zero.
TEST(ShakeToChargeTest, TwoShakesFillTheBarAndWithoutIntensityMeasuringNothingCharges) {
  for (bool measure : {true, false}) {
    SCOPED_TRACE(measure);
    Scene scene("ShakeToCharge");
    auto& shake = scene.Get<CoreModules::InputManagerSystem::ShakeInput>("ShakeInput");
    shake.SetMeasureIntensity(measure);
    auto& charge = scene.Get<ShakeToCharge>("ShakeToCharge");
    scene.Play(SampleScript().Call("Shake").Wait(0.8f));
    // The value is kept just before the second shake so that its gain can be measured on its own.
    // About 0.45 seconds of draining since the first charge leave 0.5 - 0.045 = 0.455.
    const float before = charge.CurrentCharge();
    scene.Play(SampleScript().Call("Shake").Wait(0.45f));
    EXPECT_EQ(scene.Probes().Count("Charged"), measure ? 2 : 0);
    if (measure) {
      EXPECT_NEAR(before, 0.5f - 0.1f * 0.45f, 0.05f) << "drains between the shakes";
      // The second full-strength shake adds another half, less what drained until it ends.
      EXPECT_NEAR(static_cast<float>(scene.Probes().Last("Charged")->value), before + 0.5f, 0.05f);
    } else {
      EXPECT_FLOAT_EQ(charge.CurrentCharge(), 0.0f);
    }
  }
}

// The probe value is the index of the dealt face, so the test holds whichever face comes up: text
// and colour must both come from that same index.
TEST(ShakeToShuffleTest, EachShakeDealsAFaceWithItsOwnColourAQuarterSecondLater) {
  Scene scene("ShakeToShuffle");
  auto& shuffle = scene.Get<ShakeToShuffle>("ShakeToShuffle");
  for (int round = 0; round < 6; ++round) {
    shuffle.ShuffleCard();
    // The checks at 0.2 and 0.3 seconds enclose the quarter-second delay. In a given round the
    // count must still be the old one at the first check and exactly one higher at the second.
    scene.Seconds(0.2f);
    EXPECT_EQ(scene.Probes().Count("Dealt"), round) << "not before a quarter second";
    scene.Seconds(0.1f);
    // This has to stop the test on failure, because the next line dereferences the last probe
    // entry.
    ASSERT_EQ(scene.Probes().Count("Dealt"), round + 1);
    const auto index = static_cast<std::size_t>(scene.Probes().Last("Dealt")->value);
    EXPECT_EQ(scene.Text("CardText"), shuffle._cardContents[index]);
    EXPECT_EQ(scene.Get<engine::UiImage>("CardImage").color, shuffle._cardColors[index]);
  }
}

// The first reading, between 2 and 10 after half a second, shows that the ball gathers speed
// instead of jumping to its limit. After three more seconds of the same tilt it must sit at 15.
TEST(TiltBallControllerTest, ASteadyFullTiltPushesTheBallUpToFifteenAndHoldsIt) {
  Scene scene("TiltBall");
  scene.Call("TiltRight");
  auto& body = scene.Get<engine::RigidBody>("Ball");
  scene.Seconds(0.5f);
  const float early = body.Velocity().magnitude();
  EXPECT_GT(early, 2.0f);
  EXPECT_LT(early, 10.0f);
  scene.Seconds(3.0f);
  EXPECT_NEAR(body.Velocity().magnitude(), 15.0f, 1e-3f);
  // With a total speed of 15, an x part above 14.9 leaves at most about 1.7 for the other axes
  // together.
  EXPECT_GT(body.Velocity().x, 14.9f) << "sideways tilt pushes along x";
  scene.ExpectClean();
}

// The target is measured from the camera's rest position, which is read before the tilt is
// applied. Tilting right and down moves it by 0.5 in x and -0.25 in y and leaves z alone.
TEST(TiltCameraLookTest, TheTiltSetsTheParallaxTargetAndALevelDeviceStops) {
  Scene scene("TiltCameraLook");
  auto& look = scene.Get<TiltCameraLook>("Main Camera");
  const Vector3 rest = look.InitialPosition();
  scene.Call("TiltRightDown");
  scene.Step();
  EXPECT_NEAR(look.TargetPosition().x - rest.x, 0.5f, 1e-5f);
  EXPECT_NEAR(look.TargetPosition().y - rest.y, -0.25f, 1e-5f);
  EXPECT_NEAR(look.TargetPosition().z, rest.z, 1e-5f);
  scene.Call("Level");
  scene.Seconds(1.0f);
  EXPECT_NEAR(look.TargetPosition().x - rest.x, 0.5f, 1e-5f) << "no events inside the dead zone: the last target stays";
}

// Half a second at -25 degrees a second gives a pitch of -12.5, and a level device gives 0. The
// tolerance of 0.6 is a little more than one frame's turn of 0.42 degrees.
TEST(TiltFlightControllerTest, PitchFollowsForwardTiltAndLevelFlightTurnsNothing) {
  struct Case {
    const char* op;
    float pitchPerSecond;
  };
  for (const Case& c : {Case{"Level", 0.0f}, Case{"TiltRightDown", -25.0f}}) {
    SCOPED_TRACE(c.op);
    Scene scene("TiltFlight");
    scene.Call(c.op);
    scene.Seconds(0.5f);
    float pitch = scene.Named("Plane")->Transform().eulerAngles().x;
    // Euler angles are read in the range from 0 to 360, so a pitch of -12.5 arrives as 347.5 and
    // is brought back to its signed form before the comparison.
    if (pitch > 180.0f) pitch -= 360.0f;
    EXPECT_NEAR(pitch, c.pitchPerSecond * 0.5f, 0.6f);
    scene.ExpectClean();
  }
}

}  // namespace
