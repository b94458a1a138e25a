// The stick-driven walker and the car.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/controls/JoystickDriveSamples.h"
#include "samples/input/controls/tests/ControlsTestSupport.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using Samples::SampleScript;
using engine::Vector2;
using engine::Vector3;
namespace L = ControlsLayout;

// Opens the stick-driven scene anew for each case or test, so that speed, held fingers and
// settings do not carry over.
class JoystickDriveTest : public controls_samples_test::SceneTest {
 protected:
  // Holds the walker's stick at `offset` pixels for `seconds`.
  void Hold(Vector2 offset, float seconds) {
    // There is no Up at the end: the finger stays down, so the stick is still deflected when the
    // caller reads speeds afterwards.
    Scene().Play(SampleScript().Down(0, L::MovePad).Move(0, Vector2(L::MovePad + offset)).Wait(seconds));
  }
};

TEST_F(JoystickDriveTest, TheBuiltinScriptWalksJumpsDrivesAndBrakes) { ExpectBuiltinPasses("JoystickDrive", "drive"); }

TEST_F(JoystickDriveTest, WalkingSpeedScalesWithTheStickAndSprinting) {
  struct Case {
    const char* what;
    float pixels;  // the stick's dead zone of 0.1 is rescaled away: 0.55 of the radius reads 0.5
    bool sprint;
    float speed;
  };
  // Worked through: (0.55 - 0.1) / 0.9 = 0.5, and half of the walking speed of 3 is 1.5. Sprinting
  // doubles that to 3.0, the same as a full stick at a walk.
  const Case cases[] = {
      {"half, walking", 0.55f * L::StickRadius, false, 1.5f},
      {"half, sprinting", 0.55f * L::StickRadius, true, 3.0f},
      {"full, walking", L::StickRadius, false, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("JoystickDrive");
    Find<JoystickCharacterController>().SetSprint(c.sprint);
    Hold(Vector2(0, c.pixels), 1.0f);
    JoystickCharacterController& walker = Find<JoystickCharacterController>();
    EXPECT_NEAR(walker.GetCurrentSpeed(), c.speed, 1e-3f);
    auto* mover = walker.Owner().GetComponent<engine::CharacterMover>();
    EXPECT_NEAR(mover->Velocity().z, c.speed, 0.05f);  // the smoothing has caught up
    EXPECT_TRUE(walker.IsGrounded());
  }
}

TEST_F(JoystickDriveTest, SmallInputMovesWithoutTurningAndAHalfTurnTakesAQuarterSecond) {
  Samples::SampleRun& r = Open("JoystickDrive");
  JoystickCharacterController& walker = Find<JoystickCharacterController>();
  // 0.05 after the dead zone: below the 0.1 turning threshold. Pressed there at once: a
  // move that short would not start a drag.
  r.Play(SampleScript().Down(0, Vector2(L::MovePad.x + 0.145f * L::StickRadius, L::MovePad.y)).Wait(0.5f));
  EXPECT_GT(r.Probes().Position("Walker")->x, 0.01f);
  EXPECT_NEAR(r.Probes().EulerAngles("Walker")->y, 0.0f, 1e-3f);
  // Lets the walker come to rest, still facing 0 degrees, so the half turn below starts from a
  // known heading.
  r.Play(SampleScript().Up(0).Wait(0.5f));
  // Straight back: 180 degrees at 720 a second.
  r.Play(SampleScript().Down(0, L::MovePad).Move(0, Vector2(L::MovePad.x, L::MovePad.y - L::StickRadius)).WaitFrames(7));
  // A frame of 1/60 s turns 12 degrees, so 7 frames make about 84. The lower bound catches a turn
  // that is too slow, the upper one a turn that snaps round at once.
  const float partial = r.Probes().EulerAngles("Walker")->y;
  EXPECT_GT(partial, 80.0f);
  EXPECT_LT(partial, 179.0f);
  // The half turn needs 15 frames; with these 10 it has had 17.
  r.Play(SampleScript().WaitFrames(10));
  EXPECT_NEAR(r.Probes().EulerAngles("Walker")->y, 180.0f, 0.5f);
  EXPECT_TRUE(walker.IsMoving());
}

TEST_F(JoystickDriveTest, JumpNeedsTheGroundAndTeleportStops) {
  Samples::SampleRun& r = Open("JoystickDrive");
  JoystickCharacterController& walker = Find<JoystickCharacterController>();
  // The walker has to be standing on the ground before the first jump, or that jump would be
  // refused.
  r.Seconds(0.2f);
  walker.Jump();
  // The take-off speed for a height h is sqrt(2 × g × h), here with h = 2 and g = 9.81.
  EXPECT_NEAR(walker.VerticalSpeed(), std::sqrt(2.0f * 2.0f * 9.81f), 1e-3f);  // about 6.26
  r.Seconds(0.2f);
  EXPECT_FALSE(walker.IsGrounded());
  walker.Jump();
  EXPECT_EQ(r.Probes().Count("Jump"), 1);
  // At this moment the walker is still rising at roughly 4 a second, so a vertical speed of 0
  // afterwards must come from the teleport. The target height of 0.05 leaves it a short drop to be
  // grounded again within the half second.
  walker.TeleportTo(Vector3(20, 0.05f, 20));
  EXPECT_EQ(walker.VerticalSpeed(), 0.0f);
  r.Seconds(0.5f);
  EXPECT_NEAR(r.Probes().Position("Walker")->x, 20.0f, 1e-3f);
  EXPECT_TRUE(walker.IsGrounded());
}

TEST_F(JoystickDriveTest, ThrottleInputDrivesBrakesOrReversesByTheSpeedBands) {
  struct Case {
    const char* what;
    float kmh;       // forward speed when the step runs
    float stickY;
    float drive, brake;
  };
  // Drive and brake are never both non-zero. Pulling back brakes at 20 km/h but reverses at 4, so
  // the switch lies between the two; 0.005 of stick counts as centred.
  const Case cases[] = {
      {"forward", 0.0f, 1.0f, 1.0f, 0.0f},
      {"pulled back at 20 km/h: brakes", 20.0f, -0.6f, 0.0f, 0.6f},
      {"pulled back at 4 km/h: reverses", 4.0f, -0.6f, -0.6f, 0.0f},
      {"forward at 180 km/h: no drive", 180.0f, 1.0f, 0.0f, 0.0f},
      {"back at 180 km/h: brakes", 180.0f, -1.0f, 0.0f, 1.0f},
      {"reversing at 20 km/h and pulling back: brakes", -20.0f, -1.0f, 0.0f, 1.0f},
      {"centred", 0.0f, 0.005f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Samples::SampleRun& r = Open("JoystickDrive");
    // Time for the car to settle on its wheels before a speed is forced on it.
    r.Seconds(1.0f);
    JoystickVehicleController& car = Find<JoystickVehicleController>();
    auto* body = car.Owner().GetComponent<engine::RigidBody>();
    car.SetSteeringInput(Vector2(0, c.stickY));
    // Converts km/h to metres a second: 20 becomes 5.56 and 180 becomes 50. It is set right before
    // the physics step, so the step sees this speed and not one already changed by drag or drive.
    body->SetVelocity(Vector3(0, 0, c.kmh / 3.6f));
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(car.LastDrive(), c.drive);
    EXPECT_FLOAT_EQ(car.LastBrake(), c.brake);
  }
}

TEST_F(JoystickDriveTest, CentredSteeringDecaysAtBothRatesAndAMissingWheelIsSaidOnce) {
  Samples::SampleRun& r = Open("JoystickDrive");
  JoystickVehicleController& car = Find<JoystickVehicleController>();
  car.SetSteeringInput(Vector2(1, 0));
  r.Seconds(2.0f);
  const float full = car.CurrentSteerAngle();
  // Makes sure there is a real angle to decay; from 0 the check below would pass whatever the
  // rates were.
  EXPECT_GT(full, 20.0f);
  car.SetSteeringInput(Vector2());
  PhysicsSteps(1);  // (1 - 0.02) × (1 - 0.1) of the angle stays
  // The two factors leave 0.882 of the angle, so 30 degrees would become 26.46. Above 20 degrees,
  // leaving out the 0.98 would shift the result by more than 0.36, which the tolerance of 0.3
  // still catches.
  EXPECT_NEAR(car.CurrentSteerAngle(), full * 0.98f * 0.9f, 0.3f);

  // Opening again replaces the runtime, so r and car from above must not be used from here on.
  Samples::SampleRun& broken = Open("JoystickDrive");
  // This object has a body but no wheels. A second of frames gives the error many chances to
  // repeat, and the list of non-finite values must stay empty meanwhile.
  engine::Object& other = broken.Context().WorldObject("Wreck", Vector3(-10, 1, 0));
  other.AddComponent<engine::RigidBody>();
  other.AddComponent<JoystickVehicleController>();
  broken.Seconds(1.0f);
  const auto errors = broken.Probes().Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "[JoystickVehicleController] A Rigidbody and four WheelColliders are required!"),
            1);
  EXPECT_TRUE(broken.Report().nonFinite.empty());
}

}  // namespace
