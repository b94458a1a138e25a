// The wheel, knob, 3D rotator and rotation view: steering and volume tables, spring-back,
// the swing by the change since the last event, and the view's direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "samples/input/sensors/RotationControls.h"
#include "samples/input/sensors/SensorSupport.h"
#include "samples/input/sensors/tests/SensorsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using sensorstest::Scene;

// Brings a z angle read in the range from 0 to 360 into signed form, so that a turn of -45, which
// arrives as 315, can be compared with the expected negative values. Exactly 180 stays positive.
float SignedZ(const engine::Transform& t) {
  float z = t.localEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

// The value is the angle divided by a lock of 90 degrees, limited to -1 and 1: 45 gives 0.5, while
// 120 and -91 stop at the ends. An angle of 4 falls into the dead zone, and -5 is already outside
// it. The dead zone is not subtracted, so -5 gives -5 / 90.
TEST(SteeringWheelControllerTest, TheWheelAngleGivesTheSteeringValueWithItsDeadZoneAndLock) {
  struct Case {
    float angle, steer;
  };
  for (const Case& c : {Case{4, 0}, Case{45, 0.5f}, Case{120, 1}, Case{-91, -1}, Case{-5, -5.0f / 90.0f}}) {
    SCOPED_TRACE(c.angle);
    Scene scene("SteeringWheel");
    auto& wheel = scene.Get<SteeringWheelController>("SteeringWheelController");
    // The wheel counts as held from here on, so the value is not sprung back during the step
    // below.
    wheel.HandleSteeringStarted();
    wheel.HandleSteering(c.angle);
    EXPECT_NEAR(wheel.SteerInput(), c.steer, 1e-6f);
    scene.Step();
    // The indicator turns against the wheel and half as far: a value of 0.5 puts it at -22.5 and
    // the wheel at 45. Both follow the limited value, so the angle of 120 shows the wheel at 90.
    EXPECT_NEAR(SignedZ(scene.Named("SteerIndicator")->Transform()), c.steer * -45.0f, 1e-3f);
    EXPECT_NEAR(SignedZ(scene.Named("Wheel")->Transform()), c.steer * 90.0f, 1e-3f);
  }
}

// 63 / 90 is the limit itself and does not start the particles; 63.9 / 90 = 0.71 does. Falling
// back to 10 degrees, about 0.11, stops them again.
TEST(SteeringWheelControllerTest, DriftRunsOnlyBeyondSevenTenths) {
  Scene scene("SteeringWheel");
  auto& wheel = scene.Get<SteeringWheelController>("SteeringWheelController");
  auto& drift = scene.Get<engine::ParticleSystem>("DriftParticles");
  wheel.HandleSteeringStarted();
  wheel.HandleSteering(63.0f);  // 0.7
  EXPECT_FALSE(drift.IsPlaying());
  wheel.HandleSteering(63.9f);  // 0.71
  EXPECT_TRUE(drift.IsPlaying());
  wheel.HandleSteering(10.0f);
  EXPECT_FALSE(drift.IsPlaying());
}

// After the release the dial is driven by the value, not the other way round, so both must shrink
// together frame by frame, and the text shows the same angle.
TEST(SteeringWheelControllerTest, AfterReleaseTheValueSpringsBackAndTheDialFollows) {
  Scene scene("SteeringWheel");
  auto& wheel = scene.Get<SteeringWheelController>("SteeringWheelController");
  auto& dial = scene.Get<RotateAxisInput>("Wheel");
  wheel.HandleSteeringStarted();
  wheel.HandleSteering(90.0f);
  wheel.HandleSteeringEnded(90.0f);
  float expected = 1.0f;
  for (int frame = 0; frame < 5; ++frame) {
    scene.Step();
    // A frame lasts 1/60 second and takes away five times that share of what is left, so the value
    // goes 1, 0.9167, 0.8403 and so on. It shrinks by a factor and not by a fixed amount.
    expected -= expected * (5.0f / 60.0f);
    EXPECT_NEAR(wheel.SteerInput(), expected, 1e-4f);
    EXPECT_NEAR(dial.CurrentAngle(), expected * 90.0f, 1e-2f);
  }
  EXPECT_EQ(scene.Text("AngleText"), engine::Format("{0:F1}°", expected * 90.0f));
}

// The range from -135 to 135 degrees maps to a volume from 0 to 1, and angles beyond it stop at
// the ends. For 20 degrees, (20 + 135) / 270 = 0.574, which snaps to 0.6 in steps of a tenth and
// reads 57% without them.
TEST(VolumeKnobControllerTest, TheKnobAngleMapsToTheVolumeInTenSteps) {
  struct Case {
    float angle;
    bool snap;
    float volume;
    const char* text;
  };
  for (const Case& c : {Case{0, true, 0.5f, "50%"}, Case{-135, true, 0, "0%"}, Case{-400, true, 0, "0%"}, Case{135, true, 1, "100%"},
                        Case{500, true, 1, "100%"}, Case{20, true, 0.6f, "60%"}, Case{20, false, 0.5f + 20.0f / 270.0f, "57%"}}) {
    SCOPED_TRACE(c.angle);
    Scene scene("VolumeKnob");
    auto& knob = scene.Get<VolumeKnobController>("VolumeKnobController");
    knob._useSnapSteps = c.snap;
    knob.HandleRotation(c.angle);
    EXPECT_NEAR(knob.CurrentVolume(), c.volume, 1e-5f);
    // The listener's volume is global and not part of the scene, so it is compared after the knob
    // has written it for this case.
    EXPECT_NEAR(engine::AudioListener::Volume(), c.volume, 1e-5f);
    EXPECT_EQ(scene.Text("VolumeText"), c.text);
    EXPECT_NEAR(scene.Get<engine::UiImage>("VolumeFill").fillAmount, c.volume, 1e-5f);
  }
}

// 20 degrees give 0.574 and 22 give 0.581. Both snap to 0.6, so two events make one click.
TEST(VolumeKnobControllerTest, ClicksOnStepChangesAndMuteReturnsToHalf) {
  Scene scene("VolumeKnob");
  auto& knob = scene.Get<VolumeKnobController>("VolumeKnobController");
  knob.HandleRotation(0.0f);
  EXPECT_EQ(scene.Probes().SoundCount("click"), 0) << "the first step is at the initial snap angle";
  knob.HandleRotation(20.0f);
  knob.HandleRotation(22.0f);
  EXPECT_EQ(scene.Probes().SoundCount("click"), 1);
  // Muting also turns the dial to -135, the angle that stands for volume 0, so knob and sound
  // agree. The second call returns to 0.5 and not to the 0.6 that was set before.
  scene.Call("ToggleMute");
  EXPECT_FLOAT_EQ(knob.CurrentVolume(), 0.0f);
  EXPECT_NEAR(scene.Get<RotateAxisInput>("Knob").CurrentAngle(), -135.0f, 1e-4f);
  scene.Call("ToggleMute");
  EXPECT_FLOAT_EQ(knob.CurrentVolume(), 0.5f);
  // The turn ends right at the lower stop, which is enough for the limit sound.
  knob.HandleRotationEnded(-135.0f);
  EXPECT_EQ(scene.Probes().SoundCount("limit"), 1);
}

// The handler receives the whole angle so far, not a step. It has to subtract the previous one, so
// 30, 60 and 90 swing the object by 30 each time.
TEST(ObjectRotator3DTest, EachEventSwingsByTheChangeSinceTheLastOne) {
  Scene scene("ObjectRotator3D");
  auto& rotator = scene.Get<ObjectRotator3D>("RotatedObject");
  engine::Transform& t = scene.Named("RotatedObject")->Transform();
  rotator.HandleRotationStarted();
  EXPECT_NE(scene.Named("Highlight"), nullptr);
  for (float a : {30.0f, 60.0f, 90.0f}) rotator.HandleRotating(a);
  // Three events totalling 90 degrees: a quarter turn, not 30 + 60 + 90.
  EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);
  // The object starts at x 2 and circles the origin, so a quarter turn about y carries it to z -2.
  // Adding up the raw angles would give 180 degrees and x -2.
  EXPECT_NEAR(t.position().z, -2.0f, 1e-4f);
  rotator.HandleRotationEnded(90.0f);
  EXPECT_EQ(scene.Named("Highlight"), nullptr);
  // The calls are counted afresh whenever this runs, so it can be used before and after the delay.
  const auto stops = [&] {
    const auto& calls = scene.Probes().ParticleCalls();
    return std::count(calls.begin(), calls.end(), std::string("Stop RotationParticles"));
  };
  EXPECT_EQ(stops(), 0) << "inertia delays the stop";
  scene.Seconds(0.6f);
  EXPECT_EQ(stops(), 1);
  rotator.ResetRotation();
  EXPECT_NEAR(t.position().x, 2.0f, 1e-5f);
}

// The centre is moved to the object's own position. With no distance between them, a swing of 75
// degrees has nothing to carry along and the position must not change.
TEST(ObjectRotator3DTest, WithTheCentreAtTheObjectTheSwingLeavesItInPlace) {
  Scene scene("ObjectRotator3D");
  auto& rotator = scene.Get<ObjectRotator3D>("RotatedObject");
  rotator._rotationCenter = {2, 0, 0};
  rotator.HandleRotationStarted();
  rotator.HandleRotating(75.0f);
  const engine::Vector3 p = scene.Named("RotatedObject")->Transform().position();
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

// The cases share one dial and depend on their order: the direction comes from the change since
// the previous angle. 0 to 30 is positive, while 30 to 10 is negative although the angle itself is
// still above zero.
TEST(RotationVisualizerTest, DirectionAndPointerColourFollowTheVelocitySign) {
  Scene scene("RotationVisualizer");
  auto& dial = scene.Get<RotateAxisInput>("Watched");
  auto& line = scene.Get<engine::LineRenderer>("RotationVisualizer");
  struct Case {
    float angle;
    const char* direction;
    engine::Color colour;
  };
  for (const Case& c : {Case{0, "Stopped", {0, 1, 0, 1}}, Case{30, "Counter-Clockwise", {1, 0, 0, 1}}, Case{10, "Clockwise", {0, 1, 0, 1}}}) {
    SCOPED_TRACE(c.direction);
    dial.SetAngle(c.angle);
    scene.Step();
    // The prefix keeps "Clockwise" from being found inside "Counter-Clockwise". The text is also
    // what tells standing still from turning clockwise, since both draw the line green.
    EXPECT_NE(scene.Text("DebugText").find(std::string("Direction: ") + c.direction + "\n"), std::string::npos)
        << scene.Text("DebugText");
    EXPECT_EQ(line.style.startColor, c.colour);
  }
  // Angles set from code are not a touch, so the status stays idle even though the dial has moved.
  EXPECT_EQ(scene.Text("StatusText"), "Status: IDLE");
}

}  // namespace
