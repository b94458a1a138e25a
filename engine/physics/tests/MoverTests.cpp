// The character mover's collide-and-slide and ground flag, and a car on four wheels:
// throttle drives it forward on a plane, the brakes stop it, steering turns it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using namespace engine;

// Shared scene for the mover and car tests: a runtime, a wide floor whose top lies at y = 0, and
// builders for walls and characters. The tests move characters by hand through Move and advance
// frames with runtime.Step.
class MoverScene : public ::testing::Test {
 protected:
  // The runtime is built in the initializer list, so it exists before the body creates the floor
  // in it. Options is static and can therefore be called while no member has been constructed yet.
  MoverScene() : runtime(Options()) {
    Object& floor = Object::Create("Floor");
    // One unit high and centred at -0.5, the box has its top face at y = 0, the height the resting
    // checks measure from.
    floor.Transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vector3(400, 1, 400));
  }
  static Runtime::Options Options() {
    Runtime::Options o;
    o.headlessFrameSeconds = 0.02f;  // one physics step per frame
    return o;
  }
  Object& Wall(const Vector3& at, const Vector3& size) {
    Object& w = Object::Create("Wall");
    w.Transform().SetPosition(at);
    w.AddComponent<BoxCollider>().SetSize(size);
    return w;
  }
  CharacterMover& Character(const Vector3& at) {
    Object& o = Object::Create("Character");
    o.Transform().SetPosition(at);
    return o.AddComponent<CharacterMover>();
  }
  Runtime runtime;
};

TEST_F(MoverScene, FallingOntoTheFloorStopsAboveItAndGrounds) {
  CharacterMover& mover = Character(Vector3(0, 2, 0));
  runtime.Step();
  EXPECT_FALSE(mover.IsGrounded());
  for (int i = 0; i < 20; ++i) {
    // Twenty moves of 0.5 add up to 10 units for a drop of 2, so the later moves all press into
    // the floor and the last one still reports contact below.
    mover.Move(Vector3(0, -0.5f, 0));
    runtime.Step();
  }
  EXPECT_TRUE(mover.IsGrounded());
  EXPECT_TRUE(HasFlag(mover.LastFlags(), MoverCollisionFlags::Below));
  // The mover's origin is at its foot, and it comes to rest one skin width above the floor rather
  // than on it.
  EXPECT_NEAR(mover.Owner().Transform().position().y, mover.skinWidth, 0.01f);
  // Moving up again leaves the ground.
  mover.Move(Vector3(0, 0.5f, 0));
  // The flag is read without a step in between, so Move itself has to refresh it.
  EXPECT_FALSE(mover.IsGrounded());
}

TEST_F(MoverScene, AWallStopsTheMotionIntoItAndTheRestSlidesAlongIt) {
  Wall(Vector3(2, 1, 0), Vector3(1, 2, 20));  // its face at x = 1.5
  CharacterMover& mover = Character(Vector3(0, 0.05f, 0));
  runtime.Step();
  mover.Move(Vector3(3, 0, 3));
  const Vector3 p = mover.Owner().Transform().position();
  // The capsule's side, not its centre, meets the face, so the centre stops short by the radius
  // and the skin.
  EXPECT_NEAR(p.x, 1.5f - mover.radius - mover.skinWidth, 0.02f);
  // The z part of the move is kept whole. The wall reaches from z = -10 to 10, so the slide does
  // not run off its end.
  EXPECT_NEAR(p.z, 3.0f, 0.05f);
  EXPECT_TRUE(HasFlag(mover.LastFlags(), MoverCollisionFlags::Sides));
}

TEST_F(MoverScene, VelocityIsTheMoveOverTheFrameAndADisabledMoverStaysPut) {
  CharacterMover& mover = Character(Vector3(0, 0.05f, 0));
  runtime.Step();
  mover.Move(Vector3(0.1f, 0, 0));
  // A move of 0.1 in a frame of 0.02 s reads as 5 units per second.
  EXPECT_NEAR(mover.Velocity().x, 0.1f / 0.02f, 1e-3f);
  mover.Move(Vector3(0, 0.2f, 0));  // a second move of the same frame adds to it
  EXPECT_NEAR(mover.Velocity().x, 0.1f / 0.02f, 1e-3f);
  EXPECT_NEAR(mover.Velocity().y, 0.2f / 0.02f, 1e-3f);
  runtime.Step();
  mover.Move(Vector3(0, -0.1f, 0));  // a new frame starts afresh
  EXPECT_NEAR(mover.Velocity().x, 0.0f, 1e-4f);

  mover.SetEnabled(false);
  EXPECT_FALSE(mover.Capsule()->IsActiveAndEnabled());  // out of the world
  mover.Owner().Transform().SetPosition(Vector3(5, 0.05f, 5));  // a teleport
  // While disabled, Move reports no contact and leaves the position as the teleport set it, hence
  // the exact comparison that follows.
  EXPECT_EQ(mover.Move(Vector3(1, 0, 0)), MoverCollisionFlags::None);
  EXPECT_EQ(mover.Owner().Transform().position().x, 5.0f);
  mover.SetEnabled(true);
  mover.Move(Vector3(1, 0, 0));
  // The move after enabling starts from the teleported place, 5 + 1 = 6, with no frame stepped in
  // between.
  EXPECT_NEAR(mover.Owner().Transform().position().x, 6.0f, 1e-4f);
}

// A 1500 kg box car with its wheels at the corners.
class CarScene : public MoverScene {
 protected:
  // The base constructor has already made the runtime and the floor. The wheels are children of
  // the car, at y = 0.9 - 0.2 = 0.7 to begin with; 0 and 1 are the front pair (z = +1.4), 2 and 3
  // the rear.
  CarScene() {
    Object& car = Object::Create("Car");
    car.Transform().SetPosition(Vector3(0, 0.9f, 0));
    car.AddComponent<BoxCollider>().SetSize(Vector3(1.8f, 0.6f, 4.0f));
    body = &car.AddComponent<RigidBody>();
    body->SetMass(1500);
    const Vector3 corners[4] = {{-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
      Object& w = Object::Create("Wheel" + std::to_string(i), car.Transform());
      w.Transform().SetLocalPosition(corners[i]);
      wheels[i] = &w.AddComponent<WheelCollider>();
    }
    Run(1.5f);  // settle on the springs
  }
  void Run(float seconds) {
    // The added 0.5 rounds to the nearest count, as a quotient just under 75 would otherwise be
    // cut to 74. Run(1.5f) makes 75 steps.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) runtime.Step();
  }
  // Motor torque goes to the rear pair, steering to the front pair and braking to all four. Each
  // call sets every value, so Drive(0, 3000) also cuts the motor and straightens the wheels.
  void Drive(float motor, float brake, float steer = 0.0f) {
    for (int i = 0; i < 4; ++i) {
      wheels[i]->SetMotorTorque(i >= 2 ? motor : 0.0f);
      wheels[i]->SetBrakeTorque(brake);
      if (i < 2) wheels[i]->SetSteerAngle(steer);
    }
  }
  RigidBody* body = nullptr;
  WheelCollider* wheels[4] = {};
};

TEST_F(CarScene, TheCarRestsOnItsSpringsWithTheLoadSharedByTheWheels) {
  float load = 0.0f;
  for (WheelCollider* w : wheels) {
    EXPECT_TRUE(w->IsGrounded());
    EXPECT_GT(w->Compression(), 0.0f);
    // Between zero and the full travel, a spring is neither hanging free nor pressed to its stop.
    EXPECT_LT(w->Compression(), w->suspensionDistance);
    load += w->Load();
  }
  // The wheels together carry the car's weight, 1500 * 9.81 = 14715 N, within 5 percent.
  EXPECT_NEAR(load, 1500.0f * 9.81f, 1500.0f * 9.81f * 0.05f);
  EXPECT_LT(body->Velocity().magnitude(), 0.05f);
}

TEST_F(CarScene, FullThrottleDrivesTheCarForwardAndBrakingStopsIt) {
  Drive(1500, 0);
  Run(3.0f);
  const float z = body->Position().z;
  const float speed = body->Velocity().z;
  EXPECT_GT(z, 5.0f);
  EXPECT_GT(speed, 5.0f);
  EXPECT_NEAR(body->Position().x, 0.0f, 0.05f);  // straight ahead
  // Wheel 2 is a driven one; positive revolutions mean rolling forward.
  EXPECT_GT(wheels[2]->Rpm(), 0.0f);

  Drive(0, 3000);
  Run(3.0f);
  EXPECT_LT(body->Velocity().magnitude(), 0.1f);
  const float stoppedAt = body->Position().z;
  Run(1.0f);
  EXPECT_NEAR(body->Position().z, stoppedAt, 0.02f);  // the brakes hold it
}

TEST_F(CarScene, SteeringTurnsTheCarTowardTheSteeredSide) {
  Drive(1500, 0, 20.0f);
  Run(3.0f);
  EXPECT_GT(body->Position().x, 0.5f);  // a right turn about +y goes toward +x
  const Vector3 heading = body->Rotation() * Vector3(0, 0, 1);
  // The x part of the heading is the sine of the turn, so this asks for more than about 6 degrees.
  EXPECT_GT(heading.x, 0.1f);
  // A y part above 0.95 keeps the tilt below about 18 degrees.
  EXPECT_GT((body->Rotation() * Vector3(0, 1, 0)).y, 0.95f);  // upright
}

}  // namespace
