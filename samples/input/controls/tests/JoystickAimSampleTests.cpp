// Twin-stick aiming and the stick-turned camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/controls/JoystickAimSamples.h"
#include "samples/input/controls/tests/ControlsTestSupport.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using Samples::SampleScript;
using engine::Vector2;
using engine::Vector3;
namespace L = ControlsLayout;
using Mode = JoystickCameraController::CameraMode;

class JoystickAimTest : public controls_samples_test::SceneTest {
 protected:
  // The move stick held at `offset` pixels from its centre for a second.
  float WalkedFor(Vector2 offset) {
    Samples::SampleRun& r = Open("JoystickAimCamera");
    const float z0 = r.Probes().Position("Hero")->z;
    r.Play(SampleScript().Down(0, L::MovePad).Move(0, Vector2(L::MovePad + offset)).Wait(1.0f).Up(0));
    return r.Probes().Position("Hero")->z - z0;
  }
};

TEST_F(JoystickAimTest, TheBuiltinScriptWalksAimsFiresAndOrbits) { ExpectBuiltinPasses("JoystickAimCamera", "aim"); }

TEST_F(JoystickAimTest, AnyDeflectionAboveTheThresholdWalksAtFullSpeed) {
  struct Case {
    const char* what;
    float pixels;  // up from the centre; the stick's dead zone is 0.1 of the radius
    float distance;
  };
  const Case cases[] = {
      {"full", L::StickRadius, 5.0f},
      {"a third of the way (0.3 before the dead zone)", 0.3f * L::StickRadius, 5.0f},
      {"inside the dead zone", 0.05f * L::StickRadius, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(WalkedFor(Vector2(0, c.pixels)), c.distance, 0.2f);
  }
}

TEST_F(JoystickAimTest, StickPitchIsHeldWithinItsLimitsAndFireIsRateLimited) {
  Samples::SampleRun& r = Open("JoystickAimCamera");
  JoystickAimingController& aim = Find<JoystickAimingController>();
  aim._enableAutoAim = false;
  r.Play(SampleScript().Down(1, L::AimStick).Move(1, Vector2(L::AimStick.x, L::AimStick.y - L::StickRadius)).Wait(2.0f).Up(1));
  EXPECT_FLOAT_EQ(aim.TargetVerticalAngle(), 60.0f);  // stick down: pitch down to the limit
  r.Play(SampleScript().Down(1, L::AimStick).Move(1, Vector2(L::AimStick.x, L::AimStick.y + L::StickRadius)).Wait(2.0f).Up(1));
  EXPECT_FLOAT_EQ(aim.TargetVerticalAngle(), -30.0f);

  struct Case {
    float gap;
    int shots;
  };
  for (const Case& c : {Case{0.1f, 1}, Case{0.25f, 2}}) {
    SCOPED_TRACE(c.gap);
    const int before = r.Probes().Count("Fire");
    r.Seconds(1.0f);
    aim.Fire();
    r.Seconds(c.gap);
    aim.Fire();
    EXPECT_EQ(r.Probes().Count("Fire") - before, c.shots);
    EXPECT_GE(aim.TargetVerticalAngle(), -30.0f);  // recoil stays within the limits
  }
}

TEST_F(JoystickAimTest, AutoAimPullsTowardATargetNearTheCrosshairOnly) {
  Samples::SampleRun& r = Open("JoystickAimCamera");
  JoystickAimingController& aim = Find<JoystickAimingController>();
  r.Seconds(0.5f);
  ASSERT_NE(aim.GetAutoAimTarget(), nullptr);  // the target sits in front, near the screen centre
  EXPECT_GT(aim.TargetHorizontalAngle(), 0.0f);  // pulled right, toward it
  // Turned away, the target is behind the camera's view of the crosshair: no target.
  aim.SetTargetAngles(180.0f, 0.0f);
  r.Runtime().FindByName("Target")->Transform().SetPosition(Vector3(0, 1.5f, -3));
  r.Seconds(0.5f);
  EXPECT_EQ(aim.GetAutoAimTarget(), nullptr);
}

TEST_F(JoystickAimTest, CameraDistanceLimitsFollowModeAndObstacles) {
  Samples::SampleRun& r = Open("JoystickAimCamera");
  JoystickCameraController& cam = Find<JoystickCameraController>();
  cam.SetDistance(50);
  EXPECT_EQ(cam.GetCurrentDistance(), 10.0f);
  cam.SetDistance(5);
  cam.Zoom(-20);
  EXPECT_EQ(cam.GetCurrentDistance(), 2.0f);

  // Follow: behind the target along its forward, whatever the stick does.
  cam.SetDistance(5);
  cam.SetCameraMode(Mode::Follow);
  r.Play(SampleScript().Down(2, L::CameraStick).Move(2, Vector2(L::CameraStick.x + L::StickRadius, L::CameraStick.y)).Wait(3.0f));
  const Vector3 hero = r.Probes().Position("Hero").value();
  const Vector3 behind = hero + Vector3(0, 1.5f, 0) - r.Runtime().FindByName("Hero")->Transform().forward() * 5.0f;
  EXPECT_LT(Vector3(r.Probes().Position("Main Camera").value() - behind).magnitude(), 0.05f);
  r.Play(SampleScript().Up(2));

  // An obstacle halfway between the look-at point and the orbit position.
  cam.SetCameraMode(Mode::Orbit);
  const Vector3 look = hero + Vector3(0, 1.5f, 0);
  const Vector3 desired = look + Vector3(0, 0, -5);
  engine::Object& wall = r.Context().WorldObject("Wall", look + Vector3(0, 0, -2.5f));
  wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(4, 4, 0.2f));
  r.Step();
  const Vector3 corrected = cam.CorrectForObstacles(desired);
  // The sphere meets the wall's face (2.4 away) after 2.2; the camera stops 0.2 short of that.
  EXPECT_NEAR(corrected.z, look.z - 2.0f, 0.02f);
  EXPECT_NEAR(corrected.x, look.x, 1e-4f);
}

}  // namespace
