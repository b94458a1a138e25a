// The gyroscope samples: angles shown and copied, the steering table (dead zone, wrap, curve,
// clamps), the viewer's modes, pitch limits and coasting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "samples/input/regions/GyroSamples.h"
#include "samples/input/regions/tests/RegionsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using engine::Quaternion;
using regionstest::SampleScript;
using regionstest::Scene;

// A missing text reads as empty, so a comparison fails with a message instead of the test reading
// an empty optional.
std::string TextOf(Scene& scene, const char* name) { return scene.Probes().Text(name).value_or(""); }

// The rfind with position 0 matches only at the very start of the text, so the check is for a
// prefix. ToggleGyro and Calibrate are read back at once, with no frame played in between.
TEST(GyroBasicTest, RotationShownCopiedAndToggled) {
  Scene scene("GyroBasic");
  // The start text is replaced by the first reported rotation.
  EXPECT_EQ(TextOf(scene, "GyroText").rfind("Rotation:\nX: 0.0°\nY: 0.0°\nZ: 0.0°", 0), 0u);
  scene.Play(SampleScript().Call("yaw30").Wait(2.0f));
  EXPECT_NEAR(scene.Probes().EulerAngles("Cube")->y, 30.0f, 0.5f);
  EXPECT_NE(TextOf(scene, "GyroText").find("Rotation:\nX: "), std::string::npos);
  auto& sample = scene.Find<BasicGyroExample>();
  sample.ToggleGyro();
  EXPECT_EQ(TextOf(scene, "GyroText"), "Gyroscope: OFF");
  sample.ToggleGyro();
  EXPECT_EQ(TextOf(scene, "GyroText"), "Gyroscope: ON");
  sample.Calibrate();
  EXPECT_EQ(TextOf(scene, "GyroText"), "✅ Calibrated");
  scene.ExpectClean();
}

// A roll of -30 is divided by the full-lock roll of 45, giving about -0.67. Times the 90 degree
// maximum that is -60 for the steering, and three times that, -180, for the wheel.
TEST(GyroSteeringTest, RollLeftSteersLeftAndTurnsTheWheelThreeTimes) {
  Scene scene("GyroSteering");
  scene.Play(SampleScript().Call("rollLeft").Wait(1.0f));
  auto& s = scene.Find<GyroSteering>();
  EXPECT_NEAR(s.NormalizedSteering(), -30.0f / 45.0f, 0.01f);
  EXPECT_NEAR(s.SteeringAngle(), -60.0f, 0.5f);
  EXPECT_NEAR(scene.Probes().EulerAngles("SteeringWheel")->z, 180.0f, 1.5f);  // -180 read back in 0..360
  EXPECT_NE(TextOf(scene, "SteeringText").find("⬅️ LEFT"), std::string::npos);
  scene.ExpectClean();
}

TEST(GyroSteeringTest, SteeringTable) {
  struct Case {
    float roll;
    float normalized;
    const char* side;
  };
  // Rolls of 4.9 either way fall in the dead zone and read as straight. 22.5 is half of 45 and
  // gives 0.5, while 80 is held at 1. The last two check the wrap: 200 is the same turn as -160
  // and so steers fully left, and -200 is 160 and steers fully right.
  const std::vector<Case> cases = {{4.9f, 0, "STRAIGHT"},      {-4.9f, 0, "STRAIGHT"},   {-30, -30.0f / 45, "⬅️ LEFT"},
                                   {22.5f, 0.5f, "RIGHT ➡️"},  {45, 1, "RIGHT ➡️"},      {80, 1, "RIGHT ➡️"},
                                   {200, -1, "⬅️ LEFT"},        {-200, 1, "RIGHT ➡️"}};
  Scene scene("GyroSteering");
  auto& s = scene.Find<GyroSteering>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    s.CalculateSteering(Quaternion::Euler(0, 0, c.roll));
    EXPECT_NEAR(s.NormalizedSteering(), c.normalized, 0.001f);
    EXPECT_NEAR(s.SteeringAngle(), c.normalized * 90.0f, 0.1f);
    EXPECT_NE(TextOf(scene, "SteeringText").find(c.side), std::string::npos);
  }
  struct Clamp {
    float in, stored;
  };
  // The maximum is held between 1 and 90, and a value that is not a number ends at the lower
  // limit.
  for (const Clamp& c : std::vector<Clamp>{{0, 1}, {120, 90}, {30, 30}, {std::numeric_limits<float>::quiet_NaN(), 1}}) {
    s.SetMaxSteeringAngle(c.in);
    EXPECT_FLOAT_EQ(s.MaxSteeringAngle(), c.stored);
  }
  // A negative sensitivity acts as 0, so the steering angle vanishes while the normalized value
  // still shows the side. The maximum of 1 from the last clamp case is still in force here.
  s.SetSensitivity(-3);
  s.CalculateSteering(Quaternion::Euler(0, 0, -30));
  EXPECT_FLOAT_EQ(s.SteeringAngle(), 0.0f);
  EXPECT_LT(s.NormalizedSteering(), 0.0f);
}

// Works on a copy of the catalog's entry, so the catalog keeps its own. The old build function is
// copied out before the field is replaced, as the new one calls it first and then takes the
// gyroscope away. The error is listed as allowed and must appear exactly once.
TEST(GyroSteeringTest, NoGyroscopeLogsAndDisables) {
  Samples::SampleCatalog catalog;
  RegisterRegionsSamples(catalog);
  Samples::SampleEntry entry = *catalog.Find("GyroSteering");
  auto build = entry.build;
  entry.build = [build](Samples::SampleContext& ctx) {
    build(ctx);
    engine::Input::Script().SetGyroscopePresent(false);
  };
  entry.allowedErrors.push_back("[GyroSteering] Racing requires gyroscope!");
  Samples::SampleRun run(entry);
  auto* s = run.Runtime().FindFirst<GyroSteering>(true);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->Enabled());
  ASSERT_EQ(run.Probes().Errors().size(), 1u);
  EXPECT_NE(run.Probes().Errors()[0].find("[GyroSteering] Racing requires gyroscope!"), std::string::npos);
}

// Goes from gyro to manual mode and then tests the pitch limits by dragging. The later steps rely
// on manual mode still being on.
TEST(Gyro360ViewerTest, ModesToggleAndDragsTurnTheView) {
  Scene scene("Gyro360Viewer");
  auto& v = scene.Find<Gyro360Viewer>();
  EXPECT_TRUE(v.IsGyroActive());
  EXPECT_EQ(TextOf(scene, "ViewerStatus"), "🧭 Gyro Mode");
  EXPECT_TRUE(scene.Named("GyroIcon") != nullptr);
  v.ToggleGyroMode();
  EXPECT_FALSE(v.IsGyroActive());
  EXPECT_EQ(scene.Named("GyroIcon"), nullptr);  // hidden
  // An upward drag far enough to pass the limit: pitch stops at -85 (down: +85).
  v.SetManualSensitivity(100);
  scene.Play(SampleScript().Drag({640, 100}, {640, 700}, 0.2f, 0).WaitFrames(1));
  EXPECT_FLOAT_EQ(v.ManualRotation().y, -85.0f);
  scene.Play(SampleScript().Drag({640, 700}, {640, 100}, 0.4f, 0).WaitFrames(1));
  EXPECT_FLOAT_EQ(v.ManualRotation().y, 85.0f);
  // With this flag off the pitch is not frozen but held to a narrower range, stopping at -60
  // instead of -85.
  v._allowVerticalRotation = false;
  scene.Play(SampleScript().Drag({640, 100}, {640, 700}, 0.4f, 0).WaitFrames(1));
  EXPECT_FLOAT_EQ(v.ManualRotation().y, -60.0f);
  v.ResetView();
  EXPECT_FLOAT_EQ(v.ManualRotation().y, 0.0f);
  // The viewer is in manual mode here, so a toggle that still worked would turn the gyroscope on
  // and fail the next check.
  v._allowToggle = false;
  v.ToggleGyroMode();
  EXPECT_FALSE(v.IsGyroActive());
  scene.ExpectClean();
}

// The drag leaves the finger down, and the lift comes in the next script. The first reading is
// therefore taken before release, and any growth after it is coasting. The speed must then fall to
// 0.01 or less, and one more second must not move the view at all.
TEST(Gyro360ViewerTest, InertiaCoastsTheDragWayAndStops) {
  Scene scene("Gyro360Viewer");
  auto& v = scene.Find<Gyro360Viewer>();
  v.ToggleGyroMode();
  scene.Play(SampleScript().Drag({400, 360}, {600, 360}, 0.2f, 0, false));
  const float afterDrag = v.ManualRotation().x;
  EXPECT_GT(afterDrag, 0.0f);
  scene.Play(SampleScript().Up(0).WaitFrames(10));
  const float coasting = v.ManualRotation().x;
  EXPECT_GT(coasting, afterDrag);
  scene.Seconds(10.0f);
  EXPECT_LE(v.RotationVelocity().magnitude(), 0.01f);
  const float stopped = v.ManualRotation().x;
  scene.Seconds(1.0f);
  EXPECT_FLOAT_EQ(v.ManualRotation().x, stopped);
  EXPECT_TRUE(std::isfinite(stopped));
  scene.ExpectClean();
}

TEST(GyroARCameraTest, SensitivityAndInvertedPitch) {
  struct Case {
    float sensitivity;
    bool invert;
    Quaternion device;
    engine::Vector3 expected;  // camera Euler angles
  };
  // The device frame mirrors z and w; a pure yaw of the device reads as the opposite yaw.
  const Quaternion yaw40 = Quaternion::Euler(0, 40, 0);
  const engine::Vector3 full = (yaw40.inverse()).eulerAngles();
  // Sensitivity is the share of the turn that is applied, held between 0 and 1: 0 leaves the
  // camera unturned, 0.5 takes the yaw of -40 to -20, and 2 gives the same result as 1.
  const std::vector<Case> cases = {
      {1, false, yaw40, full},
      {0, false, yaw40, {0, 0, 0}},
      {2, false, yaw40, full},
      {0.5f, false, yaw40, (Quaternion::Euler(0, -20, 0)).eulerAngles()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensitivity);
    Scene scene("GyroARCamera");
    auto& ar = scene.Find<ARGyroCamera>();
    ASSERT_TRUE(ar.IsCalibrated());
    ar.SetSensitivity(c.sensitivity);
    ar._invertY = c.invert;
    ar.OnGyroRotation(c.device);
    const engine::Vector3 e = *scene.Probes().EulerAngles("Main Camera");
    // Both angles are brought into 0 to 360 first, so that -20 and 340 count as equal.
    EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), std::fmod(c.expected.y + 360.0f, 360.0f), 0.1f);
    scene.ExpectClean();
  }
  // A new scene, so the sensitivities set in the loop do not reach the pitch checks.
  Scene scene("GyroARCamera");
  auto& ar = scene.Find<ARGyroCamera>();
  ar._invertY = true;
  // The mirrored device frame turns a device pitch of -30 into a target pitch of 30; inverted it reads 330.
  ar.OnGyroRotation(Quaternion::Euler(-30, 0, 0));
  EXPECT_NEAR(scene.Probes().EulerAngles("Main Camera")->x, 330.0f, 0.1f);
  // Below zero acts as 0, so the camera goes back to no pitch although the device is tilted by 30.
  ar.SetSensitivity(-1);
  ar.OnGyroRotation(Quaternion::Euler(30, 0, 0));
  EXPECT_NEAR(scene.Probes().EulerAngles("Main Camera")->x, 0.0f, 0.1f);
}

TEST(VRHeadTrackerTest, SnapTableTurnsAndSettings) {
  struct Case {
    float yaw, snapped;
  };
  Scene scene("GyroHeadTracking");
  auto& head = scene.Find<VRHeadTracker>();
  for (const Case& c : std::vector<Case>{{44, 0}, {46, 90}, {45, 0}, {135, 180}, {225, 180}, {300, 270}}) {
    SCOPED_TRACE(c.yaw);
    head.OnGyroRotation(Quaternion::Euler(0, c.yaw, 0));
    EXPECT_NEAR(std::fmod(scene.Probes().EulerAngles("Main Camera")->y, 360.0f), c.snapped, 0.01f);
  }
  // Snap turns add up, and the center rotation must follow the same total. Recentering clears it.
  head.SnapTurn(30);
  head.SnapTurn(30);
  EXPECT_FLOAT_EQ(head.CurrentYaw(), 60.0f);
  EXPECT_NEAR(head.CenterRotation().eulerAngles().y, 60.0f, 0.01f);
  head.RecenterView();
  EXPECT_FLOAT_EQ(head.CurrentYaw(), 0.0f);
  // Smoothing is capped at 0.5.
  head.SetSmoothing(0.8f);
  EXPECT_FLOAT_EQ(head._smoothing, 0.5f);
  // The limits are passed in reverse on purpose: the tracker keeps them as given, with 80 as its
  // minimum.
  head.SetPitchConstraints(true, 80, -80);
  EXPECT_FLOAT_EQ(head._minPitch, 80.0f);
  EXPECT_FLOAT_EQ(head._maxPitch, -80.0f);
  EXPECT_FLOAT_EQ(scene.Find<GyroInput>()._minPitch, -80.0f);  // the component orders its own copy
  scene.ExpectClean();
}

}  // namespace
