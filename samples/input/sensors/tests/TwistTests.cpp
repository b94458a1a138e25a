// The two-finger rotate samples: the photo's snap targets and short-way easing, a twist
// step stopping a snap, and the basic sample's smoothing the shorter way.
#include <gtest/gtest.h>

#include "input/core/GesturePayloads.h"
#include "samples/input/sensors/TwistSamples.h"
#include "samples/input/sensors/tests/SensorsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using sensorstest::Scene;

// A gesture payload with just the twist delta set, in degrees; the other fields keep their
// defaults.
RotateData Step(float delta) {
  RotateData d;
  d.DeltaAngle = delta;
  return d;
}

// Pins the rounding of angle / 90. 135 gives 1.5 and goes to 2, so 180; 225 gives 2.5 and also
// goes to 2, so 180 again. 359 must give 360 and not 0, or the photo would turn almost a full
// circle back.
TEST(PhotoGalleryControllerTest, AReleaseSnapsToTheNearestRightAngleHalvesToEven) {
  Scene scene("PhotoGallery");
  auto& photo = scene.Get<PhotoGalleryController>("PhotoGalleryController");
  struct Case {
    float angle, target;
  };
  for (const Case& c : {Case{100, 90}, Case{135, 180}, Case{225, 180}, Case{45, 0}, Case{-45, 0}, Case{-100, -90}, Case{359, 360}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(photo.SnapTarget(c.angle), c.target);
  }
}

// Two twists add up to 359 degrees. Part way through, the angle must lie between 359 and 360,
// which rules out easing backwards towards 0; at the end it stays 360, unwrapped, and the snap
// sound has played once.
TEST(PhotoGalleryControllerTest, From359TheSnapTurnsOneDegreeAndEndsAt360) {
  Scene scene("PhotoGallery");
  auto& photo = scene.Get<PhotoGalleryController>("PhotoGalleryController");
  photo.HandleRotation(Step(179));
  photo.HandleRotation(Step(180));
  ASSERT_FLOAT_EQ(photo.CurrentRotation(), 359.0f);
  photo.HandleRotationEnd(Step(0));
  scene.Seconds(0.15f);
  EXPECT_GT(photo.CurrentRotation(), 359.0f);
  EXPECT_LT(photo.CurrentRotation(), 360.0f);
  scene.Seconds(0.3f);
  EXPECT_FLOAT_EQ(photo.CurrentRotation(), 360.0f);
  EXPECT_FALSE(photo.Snapping());
  EXPECT_EQ(scene.Probes().SoundCount("snap"), 1);
}

// 60 / 90 rounds to 1, so the release heads for 90 until the twist of -40 interrupts it.
TEST(PhotoGalleryControllerTest, ATwistStepDuringASnapStopsItAndTheNextReleaseStartsFromThere) {
  Scene scene("PhotoGallery");
  auto& photo = scene.Get<PhotoGalleryController>("PhotoGalleryController");
  photo.HandleRotation(Step(60));
  photo.HandleRotationEnd(Step(0));  // toward 90
  scene.Seconds(0.1f);
  const float reached = photo.CurrentRotation();
  EXPECT_GT(reached, 60.0f);
  photo.HandleRotation(Step(-40));
  EXPECT_FALSE(photo.Snapping());
  scene.Seconds(0.5f);
  EXPECT_FLOAT_EQ(photo.CurrentRotation(), reached - 40.0f) << "the stopped snap moves nothing more";
  photo.HandleRotationEnd(Step(0));
  scene.Seconds(0.5f);
  // The angle reached depends on the easing, so the expected target is computed. From a reached
  // angle between 60 and 90 the new start lies between 20 and 50, which may snap to 0 or to 90.
  EXPECT_FLOAT_EQ(photo.CurrentRotation(), photo.SnapTarget(reached - 40.0f));
}

// One frame is enough to show the direction: a negative angle means the easing took the -90 route.
// The reset has to clear the target together with the current angle, otherwise smoothing would
// carry on towards the old 270; the later twist of 20 then settles at 20.
TEST(BasicRotateExampleTest, SmoothingEasesTheShorterWayAndAResetStartsFromZero) {
  Scene scene("TwoFingerRotate");
  auto& sample = scene.Get<BasicRotateExample>("TwistedObject");
  sample._smoothRotation = true;
  for (int i = 0; i < 3; ++i) sample.HandleRotating(Step(90));  // 270 ahead: -90 the short way
  scene.Step();
  EXPECT_LT(sample.CurrentRotation(), 0.0f);
  sample.ResetRotation();
  EXPECT_FLOAT_EQ(sample.CurrentRotation(), 0.0f);
  EXPECT_FLOAT_EQ(sample.TargetRotation(), 0.0f);
  EXPECT_EQ(scene.Text("StatusText"), "Reset");
  sample.HandleRotating(Step(20));
  scene.Seconds(2.0f);
  EXPECT_NEAR(sample.CurrentRotation(), 20.0f, 1e-3f);
}

}  // namespace
