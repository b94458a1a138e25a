// Gyroscope, tilt and shake from scripted sensor readings.

#include <cmath>

#include "input/gestures/GyroInput.h"
#include "input/gestures/ShakeInput.h"
#include "input/gestures/TiltInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Feeds scripted sensor readings to the gyroscope, tilt and shake components and counts or records
// the events they raise. The base fixture puts the device at rest with gravity along -y, and that
// reading is what tilt is measured from. The tests set a reading and then step frames, so a number
// of frames stands for time at 60 frames a second. The shake fixture adds a helper that turns a
// frame count into a run of strong changes.
class MotionSensorsTest : public GestureTest {
 protected:
  MotionSensorsTest() {
    Script().SetAccelerometerPresent(true);
    Script().SetAcceleration({0, -1, 0});
  }
};

TEST_F(MotionSensorsTest, GyroReportsEveryFrameRateOnlyWhenNotNegligibleAndCalibrates) {
  Script().SetGyroscopePresent(true);
  Script().SetAttitude(Quaternion::Euler(0, 30, 0));
  GyroInput& gyro = AddGesture<GyroInput>([](GyroInput& g) { g._enableDriftCompensation = false; });
  int rotations = 0, rates = 0;
  gyro.OnRotationChanged() += [&](const Quaternion&) { ++rotations; };
  gyro.OnAngularVelocityChanged() += [&](const Vector3&) { ++rates; };
  Step(3);
  EXPECT_EQ(rotations, 3);
  EXPECT_EQ(rates, 0);
  Script().SetRotationRate({0, 1, 0});
  Step();
  EXPECT_EQ(rates, 1);
  gyro.Calibrate();
  gyro._enableSmoothing = false;
  Step();
  const Quaternion r = gyro.CurrentRotation();
  // q and -q are the same rotation, so only the size of w is compared: 1 and -1 both mean no
  // rotation.
  EXPECT_NEAR(std::fabs(r.w), 1.0f, 1e-4f) << "the calibrated pose reads the identity";
  // Bounds given in the wrong order are swapped and limited: 60 and -120 become -90 to 60.
  gyro.SetPitchConstraints(true, 60, -120);
  EXPECT_FLOAT_EQ(gyro._minPitch, -90.0f);
  EXPECT_FLOAT_EQ(gyro._maxPitch, 60.0f);
  gyro.SetPitchConstraints(true, 80, 20);
  EXPECT_FLOAT_EQ(gyro._minPitch, 20.0f);
  EXPECT_FLOAT_EQ(gyro._maxPitch, 80.0f);
  gyro.SetUpdateFrequency(0);
  EXPECT_EQ(gyro._updateFrequency, 1);
  gyro.SetUpdateFrequency(120);
  EXPECT_EQ(gyro._updateFrequency, 60);
  EXPECT_FLOAT_EQ(engine::Input::GyroUpdateInterval(), 1.0f / 60.0f);
}

TEST_F(MotionSensorsTest, WithoutAGyroscopeTheComponentSwitchesItselfOff) {
  GyroInput& gyro = AddGesture<GyroInput>();
  Step();
  EXPECT_FALSE(gyro.IsAvailable());
  EXPECT_FALSE(gyro.Enabled());
  EXPECT_FALSE(gyro.IsEnabled());
}

TEST_F(MotionSensorsTest, TiltDeadZoneAxesAndDecay) {
  TiltInput& tilt = AddGesture<TiltInput>([](TiltInput& t) { t._enableSmoothing = false; });
  std::vector<Vector3> tilts;
  tilt.OnTilt() += [&](const Vector3& v) { tilts.push_back(v); };
  struct Case {
    Vector3 reading;
    bool raised;
    Vector3 expected;
  };
  // The tilt is the reading minus the rest reading (0, -1, 0): (0.3, -0.5, 0) gives (0.3, 0.5, 0).
  const Case cases[] = {
      {{0.4f, -1, 0}, false, {}},           // 0.4 from the calibration: inside the dead zone
      {{0.3f, -0.5f, 0}, true, {0.3f, 0.5f, 0}},
      {{0.6f, -1, 0.8f}, true, {0.6f, 0, 0}},  // z is not kept
  };
  for (const Case& c : cases) {
    tilts.clear();
    Script().SetAcceleration(c.reading);
    Step();
    ASSERT_EQ(!tilts.empty(), c.raised) << c.reading.x;
    if (c.raised) {
      EXPECT_NEAR(tilts.back().x, c.expected.x, 1e-5f);
      EXPECT_NEAR(tilts.back().y, c.expected.y, 1e-5f);
      EXPECT_NEAR(tilts.back().z, c.expected.z, 1e-5f);
    }
  }
  tilt.SetDeadZone(100);
  EXPECT_FLOAT_EQ(tilt._deadZone, 90.0f);
  EXPECT_FLOAT_EQ(tilt.DeadZoneThresholdSqr(), 81.0f);
  tilt.SetSensitivity(0);
  EXPECT_FLOAT_EQ(tilt._sensitivity, 0.1f);
  // With smoothing, OnTilt goes on only until the tilt has decayed.
  tilt.SetDeadZone(5);
  tilt.SetSensitivity(1);
  tilt._enableSmoothing = true;
  Script().SetAcceleration({1, -1, 0});
  Step(3);
  Script().SetAcceleration({0, -1, 0});
  // Cleared after the three tilted frames, so that only the events of the decay are counted.
  tilts.clear();
  Step(40);
  EXPECT_FALSE(tilts.empty());
  EXPECT_LT(tilts.size(), 40u);
}

class ShakeTest : public MotionSensorsTest {
 protected:
  ShakeInput& AddShake(const std::function<void(ShakeInput&)>& edit = {}) {
    ShakeInput& s = AddGesture<ShakeInput>([&](ShakeInput& x) {
      // Without the filter the change between two frames is exactly the scripted one, which the
      // run lengths and the intensity below rely on.
      x._enableLowPassFilter = false;
      if (edit) edit(x);
    });
    s.OnShake() += [this] { lines.push_back("Shake"); };
    s.OnShakeWithIntensity() += [this](float i) { lines.push_back("Intensity " + std::to_string(static_cast<int>(i * 100))); };
    return s;
  }
  // `strong` frames whose change is 4 g, then one still frame that ends the run.
  void Shake(int strong, Vector3 axis = {1, 0, 0}) {
    Script().SetAcceleration(Vector3(axis * -2.0f));
    // The jump from the previous reading can itself be a strong change: after an odd run along the
    // same axis it goes from 2 to -2. The second, still frame ends that short run before the
    // counted one begins.
    Step(2);
    float sign = 2.0f;
    for (int i = 0; i < strong; ++i, sign = -sign) {
      Script().SetAcceleration(Vector3(axis * sign));
      Step();
    }
    Step();
  }
};

TEST_F(ShakeTest, RunLengthCooldownAndIntensity) {
  ShakeInput& s = AddShake([](ShakeInput& x) { x._measureIntensity = true; });
  Step();
  // The run lasts from its first strong frame to the still one: 17 frames are 0.28 s.
  Shake(17);
  EXPECT_EQ(Take(), Lines{});
  // 19 frames are 0.317 s, so the length a run needs lies between this and the 0.283 s of 17
  // frames.
  Shake(19);
  // 4 / 7.5 is 0.533, which the handler multiplies by 100 and cuts to 53.
  EXPECT_EQ(Take(), (Lines{"Shake", "Intensity 53"})) << "the peak change 4 over 3 x 2.5";
  EXPECT_TRUE(s.IsInCooldown());
  Shake(20);
  EXPECT_EQ(Take(), Lines{}) << "nothing is read during the cooldown";
  s.ResetCooldown();
  EXPECT_FALSE(s.IsInCooldown());
  // A negative value is stored as 0, and at 0 the sensitivity level sets the threshold: 2.5 here
  // and 1.5 at High.
  s.SetCustomThreshold(-2.0f);
  EXPECT_FLOAT_EQ(s._customThreshold, 0.0f);
  EXPECT_FLOAT_EQ(s.Threshold(), 2.5f);
  s.SetSensitivity(iShakeInput::ShakeSensitivity::High);
  EXPECT_FLOAT_EQ(s.Threshold(), 1.5f);
}

TEST_F(ShakeTest, DirectionsAndTies) {
  AddShake([](ShakeInput& x) { x._requiredDirection = iShakeInput::ShakeDirection::Vertical; });
  Step();
  // 25 strong frames last about 0.42 s, longer than the run that counted above, so only the
  // direction can refuse the shake.
  Shake(25, {1, 0, 0});
  EXPECT_EQ(Take(), Lines{}) << "horizontal is not vertical";
  Shake(25, {1, 1, 0});
  EXPECT_EQ(Take(), Lines{}) << "a tie passes neither";
  Shake(25, {0, 1, 0});
  EXPECT_EQ(Take(), (Lines{"Shake"}));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
