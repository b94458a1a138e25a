// The map camera: grabbing the ground, inverted pan, the boundary, pinch and wheel zoom,
// twists wrapped into 0..360, focus, reset and the ray that misses the ground.

#include <cmath>
#include <functional>
#include <type_traits>

#include "input/manipulation/cameras/MapNavigationCamera.h"
#include "input/manipulation/cameras/tests/CameraTestSupport.h"

namespace CoreModules::InputManagerSystem::CameraControllers::test {
namespace {

std::shared_ptr<DragData> DragAt(engine::Vector2 screen) { return DragPayload({}, screen); }

class MapCameraTest : public CameraTest {
 protected:
  MapCameraTest() : input(AddManager()) {}
  MapNavigationCamera& Map(const std::type_identity_t<std::function<void(MapNavigationCamera&)>>& edit = {}) {
    engine::Object& o = engine::Object::Create("Map");
    o.SetActive(false);
    o.Transform().SetPosition({0, 20, 0});
    o.AddComponent<engine::Camera>();
    auto& c = o.AddComponent<MapNavigationCamera>();
    c._inputManager = engine::HandleOf(input);
    c._topDownAngle = 90.0f;  // straight down: a screen step is a ground step
    if (edit) edit(c);
    o.SetActive(true);
    Step();
    return c;
  }
  // A drag from a to b; answers how far the ground point under the finger moved.
  engine::Vector3 DragGround(MapNavigationCamera& map, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector3 wa = map.ScreenToWorldPosition(a);
    const engine::Vector3 wb = map.ScreenToWorldPosition(b);
    input.OnDragBegan().Invoke(DragAt(a));
    input.OnDragging().Invoke(DragAt(b));
    input.OnDragEnded().Invoke(DragAt(b));
    return wb - wa;
  }

  InputManager& input;
};

TEST_F(MapCameraTest, TheGroundFollowsTheFingerOrTheOtherWayWhenInverted) {
  for (bool invert : {false, true}) {
    auto& map = Map([&](MapNavigationCamera& c) { c._invertPan = invert; });
    const engine::Vector3 start = map.TargetPosition();
    const engine::Vector3 ground = DragGround(map, {500, 500}, {600, 500});
    EXPECT_GT(std::fabs(ground.x), 1.0f);
    const engine::Vector3 moved = map.TargetPosition() - start;
    EXPECT_NEAR(moved.x, invert ? ground.x : -ground.x, 1e-3f);
    rt.StepSeconds(8.0);
    EXPECT_NEAR(map.Transform().position().x, map.TargetPosition().x, 0.01f);  // glided there
    engine::Object::Destroy(map.Owner());
    Step();
  }
}

TEST_F(MapCameraTest, TheBoundaryHoldsXAndZInTopDownView) {
  auto& map = Map([](MapNavigationCamera& c) { c._useBoundary = true; });
  map.MoveTo({150, 33, -500});
  EXPECT_EQ(map.TargetPosition(), engine::Vector3(100, 33, -100));
  map.SetBoundary({-10, -10}, {10, 10});
  map.SetBoundaryEnabled(false);
  map.MoveTo({50, 20, 50});
  map.SetBoundary({-10, -10}, {10, 10});
  EXPECT_EQ(map.TargetPosition(), engine::Vector3(10, 20, 10));
}

TEST_F(MapCameraTest, PinchesZoomInAndTheWheelZoomsWithinTheLimits) {
  auto& map = Map();
  auto pinch = std::make_shared<PinchData>();
  pinch->DeltaPinch = 10.0f;
  input.OnPinching().Invoke(pinch);
  EXPECT_FLOAT_EQ(map.TargetZoom(), 15.0f);
  pinch->DeltaPinch = 1000.0f;
  input.OnPinching().Invoke(pinch);
  EXPECT_FLOAT_EQ(map.TargetZoom(), 5.0f);
  rt.StepSeconds(10.0);
  EXPECT_NEAR(map.Transform().position().y, 5.0f, 0.02f);  // perspective: the height
  Script().MouseWheel(-10.0f);
  Step();
  EXPECT_FLOAT_EQ(map.TargetZoom(), 7.0f);
}

TEST_F(MapCameraTest, TwistsTurnTheTargetWrappedAndTheViewTheShortWay) {
  auto& map = Map();
  map.SetRotation(10.0f);
  auto twist = std::make_shared<RotateData>();
  twist->DeltaAngle = 30.0f;
  input.OnRotating().Invoke(twist);
  EXPECT_FLOAT_EQ(map.TargetRotationY(), 10.0f);  // no twist has begun
  input.OnRotateBegan().Invoke(twist);
  input.OnRotating().Invoke(twist);
  EXPECT_FLOAT_EQ(map.TargetRotationY(), 355.0f);
  Step(10);
  EXPECT_LT(map.CurrentRotationY(), 10.0f);  // backward through 0, not forward round
  EXPECT_GT(map.CurrentRotationY(), -5.1f);
}

TEST_F(MapCameraTest, FocusAimsTheCameraItselfAndResetRestoresTheStart) {
  auto& map = Map();
  map.FocusOn({3, 0, 4});
  EXPECT_EQ(map.TargetPosition(), engine::Vector3(3, 0, 4));
  map.SetZoom(40.0f);
  map.SetRotation(90.0f);
  map._minZoom = 25.0f;
  map.ResetCamera();
  EXPECT_EQ(map.Transform().position().x, 0.0f);
  EXPECT_FLOAT_EQ(map.CurrentZoom(), 25.0f);  // the start zoom, held inside today's limits
  EXPECT_FLOAT_EQ(map.CurrentRotationY(), 0.0f);
}

TEST_F(MapCameraTest, ARayMissingTheGroundGivesTheCamerasOwnPosition) {
  auto& map = Map([](MapNavigationCamera& c) { c._topDownAngle = 30.0f; });
  map.Transform().SetEulerAngles({-30, 0, 0});  // looking up, away from the ground
  const engine::Vector3 p = map.ScreenToWorldPosition({500, 900});
  EXPECT_EQ(p, map.Transform().position());
}

TEST_F(MapCameraTest, AnOrthographicMapZoomsBySize) {
  engine::Object& o = engine::Object::Create("Ortho");
  o.SetActive(false);
  auto& cam = o.AddComponent<engine::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 10.0f;
  auto& map = o.AddComponent<MapNavigationCamera>();
  o.SetActive(true);
  Step();
  map.SetZoom(30.0f);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 30.0f);
  EXPECT_FLOAT_EQ(o.Transform().position().y, 0.0f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::CameraControllers::test
