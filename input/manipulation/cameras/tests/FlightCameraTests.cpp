// First-person and free-flight cameras: look by drags, keys, sprint and boost, pinch pushes,
// the physics and direct movement modes, and switching movement off.

#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/input/Key.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "input/manipulation/cameras/FirstPersonCamera.h"
#include "input/manipulation/cameras/FreeFlightCamera.h"
#include "input/manipulation/cameras/tests/CameraTestSupport.h"

namespace CoreModules::InputManagerSystem::CameraControllers::test {
namespace {

using engine::Key;

std::shared_ptr<DragData> Drag(engine::Vector2 delta) { return DragPayload(delta); }

class FlightCameraTest : public CameraTest {
 protected:
  FlightCameraTest() : input(AddManager()) {}
  template <class T>
  T& Controller(const std::type_identity_t<std::function<void(engine::Object&, T&)>>& edit = {}) {
    engine::Object& o = engine::Object::Create("Flyer");
    o.SetActive(false);
    o.AddComponent<engine::Camera>();
    T& c = o.AddComponent<T>();
    c._inputManager = engine::HandleOf(input);
    if (edit) edit(o, c);
    o.SetActive(true);
    Step();
    return c;
  }
  void Hold(Key k) { Script().KeyDown(k); }
  void Release(Key k) { Script().KeyUp(k); }

  InputManager& input;
};

TEST_F(FlightCameraTest, FirstPersonLookIsLimitedForDragsAndAlwaysForTheSetter) {
  auto& fps = Controller<FirstPersonCamera>([](engine::Object&, FirstPersonCamera& c) { c._usePhysics = false; });
  input.OnDragging().Invoke(Drag({0, 100}));
  EXPECT_FLOAT_EQ(fps.TargetPitch(), -20.0f);
  input.OnDragging().Invoke(Drag({0, 600}));
  EXPECT_FLOAT_EQ(fps.TargetPitch(), -80.0f);

  fps._pitchLimit = 0.0f;
  input.OnDragging().Invoke(Drag({0, 1000}));
  EXPECT_FLOAT_EQ(fps.TargetPitch(), -280.0f);  // no limit for drags
  fps.SetLookRotation(30.0f, 45.0f);
  EXPECT_FLOAT_EQ(fps.TargetPitch(), 0.0f);
  EXPECT_FLOAT_EQ(fps.TargetYaw(), 30.0f);
}

TEST_F(FlightCameraTest, FirstPersonDirectModeWalksOnTheGroundPlane) {
  auto& fps = Controller<FirstPersonCamera>([](engine::Object&, FirstPersonCamera& c) {
    c._usePhysics = false;
    c._moveSmoothing = 0.0f;  // the target velocity at once
  });
  Hold(Key::W);
  Hold(Key::Q);
  Step();
  const engine::Vector3 before = fps.Transform().position();
  Step(60);
  const engine::Vector3 moved = fps.Transform().position() - before;
  EXPECT_NEAR(moved.z, 5.0f * std::sqrt(0.5f), 0.01f);  // about 0.71 of the speed for a second
  EXPECT_NEAR(moved.y, 0.0f, 1e-5f);
  // Movement off: the camera stops and keeps the last input.
  fps._allowMovement = false;
  Release(Key::W);
  Release(Key::Q);
  Step();
  const engine::Vector3 stopped = fps.Transform().position();
  Step(10);
  EXPECT_EQ(fps.Transform().position(), stopped);
  EXPECT_GT(fps.MoveInput().z, 0.5f);
}

TEST_F(FlightCameraTest, FirstPersonPhysicsModeKeepsTheFallWhileWalking) {
  auto& fps = Controller<FirstPersonCamera>([](engine::Object& o, FirstPersonCamera&) {
    o.Transform().SetPosition({0, 50, 0});
    o.AddComponent<engine::BoxCollider>();
    o.AddComponent<engine::RigidBody>();
  });
  auto* body = fps.Owner().GetComponent<engine::RigidBody>();
  Hold(Key::D);
  rt.StepSeconds(0.5);
  EXPECT_LT(body->Velocity().y, -3.0f);  // gravity still acts
  EXPECT_GT(body->Velocity().x, 1.0f);
  Release(Key::D);
}

TEST_F(FlightCameraTest, FreeFlightTurnsByAShareOfTheWayTheShortWayRound) {
  auto& fly = Controller<FreeFlightCamera>();
  fly.SetRotation({0, 10, 0});
  input.OnDragBegan().Invoke(Drag({}));
  input.OnDragging().Invoke(Drag({100.0f / 0.3f, 0}));
  Step();
  EXPECT_NEAR(fly.CurrentRotation().y, 20.0f, 1e-3f);  // 10 of the 100 degrees
  fly.SetRotation({0, 10, 0});
  fly.SetRotation(fly.CurrentRotation());
  input.OnDragging().Invoke(Drag({340.0f / 0.3f, 0}));  // to 350: backward through 0
  Step();
  EXPECT_NEAR(fly.CurrentRotation().y, 8.0f, 1e-3f);
  Hold(Key::Z);
  const float roll = fly.TargetRotation().z;
  Step(5);
  EXPECT_FLOAT_EQ(fly.TargetRotation().z, roll);  // roll is off by default
  Release(Key::Z);
}

TEST_F(FlightCameraTest, FreeFlightBoostAndPinchPush) {
  auto& fly = Controller<FreeFlightCamera>();
  Hold(Key::W);
  Hold(Key::LeftShift);
  Step();
  EXPECT_NEAR(fly.CalculateLocalSpaceVelocity().z, 30.0f, 1e-4f);
  Release(Key::W);
  Release(Key::LeftShift);
  Step();
  fly.ResetVelocity();
  input.OnPinching().Invoke(PinchPayload(20.0f));
  EXPECT_NEAR(fly.Velocity().z, 10.0f, 1e-4f);
  Step(120);
  EXPECT_NEAR(fly.Velocity().z, 0.0f, 0.05f);  // back toward the key velocity
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::CameraControllers::test
