// The orbit camera (drags, pinches, the wheel, easing, obstacles, validation) and target
// groups with their framing distance.

#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/physics/BoxCollider.h"
#include "input/manipulation/cameras/CameraManager.h"
#include "input/manipulation/cameras/OrbitCameraWithGroupSupport.h"
#include "input/manipulation/cameras/tests/CameraTestSupport.h"

namespace CoreModules::InputManagerSystem::CameraControllers::test {
namespace {

std::shared_ptr<DragData> Drag(engine::Vector2 delta) { return DragPayload(delta); }
std::shared_ptr<PinchData> Pinch(float delta) { return PinchPayload(delta); }

// Every test gets its own input manager and a pivot at (0, 1, 0). Cameras are made on demand
// through Orbit, so each test can choose its settings first.
class OrbitCameraTest : public CameraTest {
 protected:
  OrbitCameraTest() : input(AddManager()) {
    pivot = &engine::Object::Create("Pivot");
    pivot->Transform().SetPosition({0, 1, 0});
  }
  // Builds the camera on an inactive object, so the input manager, the target and whatever edit
  // changes are in place before activation. One frame then runs, and the returned camera has
  // already been placed once. type_identity_t keeps T out of argument deduction, which lets a bare
  // lambda convert to the std::function and leaves T at its default unless it is named.
  template <class T = OrbitCamera>
  T& Orbit(const std::type_identity_t<std::function<void(T&)>>& edit = {}) {
    engine::Object& o = engine::Object::Create("Orbit");
    o.SetActive(false);
    o.AddComponent<engine::Camera>();
    T& c = o.AddComponent<T>();
    c._inputManager = engine::HandleOf(input);
    c.SetTarget(&pivot->Transform());
    if (edit) edit(c);
    o.SetActive(true);
    Step();
    return c;
  }
  // Plays a complete gesture. Only the middle event carries movement, so the whole turn comes from
  // the single dragging call.
  void DragBy(engine::Vector2 delta) {
    input.OnDragBegan().Invoke(Drag({}));
    input.OnDragging().Invoke(Drag(delta));
    input.OnDragEnded().Invoke(Drag({}));
  }

  InputManager& input;
  engine::Object* pivot = nullptr;
};

// A drag of 100 units gives 30 degrees of yaw, which is 0.3 degrees per unit. Dragging by a
// negative y raises the pitch, and 1000 units would go far beyond the limit, so the result is the
// clamp at 80.
TEST_F(OrbitCameraTest, DragsTurnByTheRotationSpeedAndClampThePitch) {
  auto& orbit = Orbit();
  DragBy({100, 0});
  EXPECT_FLOAT_EQ(orbit.CurrentYaw(), 30.0f);
  DragBy({0, -1000});
  EXPECT_FLOAT_EQ(orbit.CurrentPitch(), 80.0f);
  // Without a drag start there is nothing to turn.
  input.OnDragging().Invoke(Drag({100, 0}));
  EXPECT_FLOAT_EQ(orbit.CurrentYaw(), 30.0f);
  // With control switched off, even a complete drag leaves the yaw at its earlier 30 degrees.
  orbit.SetControlEnabled(false, true);
  DragBy({100, 0});
  EXPECT_FLOAT_EQ(orbit.CurrentYaw(), 30.0f);
}

// The distance starts at 10. A spread of 50 takes off 5, or 0.1 per unit, and a spread of 500
// would take off 50 more, so the minimum of 2 holds.
TEST_F(OrbitCameraTest, SpreadingFingersBringsTheCameraCloserDownToTheMinimum) {
  auto& orbit = Orbit();
  input.OnPinching().Invoke(Pinch(50.0f));
  EXPECT_FLOAT_EQ(orbit.TargetDistance(), 5.0f);
  input.OnPinching().Invoke(Pinch(500.0f));
  EXPECT_FLOAT_EQ(orbit.TargetDistance(), 2.0f);
  Script().MouseWheel(-20.0f);  // toward the user: farther
  Step();
  EXPECT_GT(orbit.TargetDistance(), 2.0f);
}

// At yaw 90 and pitch 0 the camera looks along +x, so ten units back from the pivot at (0, 1, 0)
// is (-10, 1, 0). With no damping, one step is enough to catch up when the pivot moves to z = 5.
TEST_F(OrbitCameraTest, WithoutDampingTheCameraSitsOnTheOrbitPointFacingThePivot) {
  auto& orbit = Orbit([](OrbitCamera& c) {
    c._rotationDamping = 0.0f;
    c._initialPitch = 0.0f;
    c._initialYaw = 90.0f;
  });
  const engine::Vector3 p = orbit.Transform().position();
  EXPECT_NEAR(p.x, -10.0f, 1e-3f);
  EXPECT_NEAR(p.y, 1.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  const engine::Vector3 f = orbit.Transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-3f);
  pivot->Transform().SetPosition({0, 1, 5});
  Step();
  EXPECT_NEAR(orbit.Transform().position().z, 5.0f, 1e-3f);
}

// The line runs from the pivot at z = 0 to z = -10. A wall centred at -4.5 has its near face at
// -4, and the camera stops 0.2 short of it, at 3.8. At -1.5 the face is 1 away, which would give
// 0.8, so the minimum of 2 wins. At -30 the wall lies beyond the line and the full 10 remains.
TEST_F(OrbitCameraTest, AnObstacleOnTheLinePullsTheCameraInFrontOfItButNotPastTheMinimum) {
  auto& orbit = Orbit();
  engine::Object& wall = engine::Object::Create("Wall");
  wall.AddComponent<engine::BoxCollider>().SetSize({10, 10, 0.0f + 1.0f});
  struct Case {
    float wallZ;  // the near face sits half a unit before it
    float expected;
  };
  const Case cases[] = {{-4.5f, 3.8f}, {-1.5f, 2.0f}, {-30.0f, 10.0f}};
  for (const Case& c : cases) {
    wall.Transform().SetPosition({0, 1, c.wallZ});
    Step(3);
    const engine::Vector3 at = orbit.CheckCollision({0, 1, 0}, {0, 1, -10});
    EXPECT_NEAR(-at.z, c.expected, 1e-3f) << "wall at " << c.wallZ;
  }
  // The wall is at -30 by now, so nothing blocks the line. The requested distance of 1 is raised
  // to 2 by the minimum alone.
  EXPECT_NEAR(orbit.CheckCollision({0, 0, 0}, {0, 0, -1}).z, -2.0f, 1e-5f);  // closer than the minimum
}

// The limits are written before activation and read back afterwards. The minimum pitch is held
// between -89 and 0 and the maximum goes no higher than 89. Two zero distances become 0.1 and 0.2,
// so the range stays positive and does not collapse.
TEST_F(OrbitCameraTest, ValidationBringsLimitsIntoTheirRanges) {
  struct Case {
    float minPitch, maxPitch, minDistance, maxDistance;
    float wantMinPitch, wantMaxPitch, wantMinDistance, wantMaxDistance;
  };
  const Case cases[] = {{10, 120, 2, 20, 0, 89, 2, 20}, {-100, 30, 0, 0, -89, 30, 0.1f, 0.2f}};
  for (const Case& c : cases) {
    auto& orbit = Orbit([&](OrbitCamera& o) {
      o._minPitch = c.minPitch;
      o._maxPitch = c.maxPitch;
      o._minDistance = c.minDistance;
      o._maxDistance = c.maxDistance;
    });
    EXPECT_FLOAT_EQ(orbit._minPitch, c.wantMinPitch);
    EXPECT_FLOAT_EQ(orbit._maxPitch, c.wantMaxPitch);
    EXPECT_FLOAT_EQ(orbit._minDistance, c.wantMinDistance);
    EXPECT_FLOAT_EQ(orbit._maxDistance, c.wantMaxDistance);
  }
}

TEST_F(OrbitCameraTest, AControllerTheManagerDisabledIgnoresGesturesButKeepsFollowing) {
  auto& orbit = Orbit([](OrbitCamera& c) { c._rotationDamping = 0.0f; });
  auto& manager = engine::Object::Create("Cameras").AddComponent<CameraManager>();
  // Registering is what turns the controller off here, as the next check shows. The gestures must
  // then leave yaw at 0 and distance at 10, while the move of the pivot to x = 7 is still
  // followed.
  manager.RegisterCamera("Orbit", &orbit);
  EXPECT_FALSE(orbit.IsEnabled());
  DragBy({100, 0});
  input.OnPinching().Invoke(Pinch(50.0f));
  EXPECT_FLOAT_EQ(orbit.CurrentYaw(), 0.0f);
  EXPECT_FLOAT_EQ(orbit.TargetDistance(), 10.0f);
  pivot->Transform().SetPosition({7, 1, 0});
  Step();
  EXPECT_NEAR(orbit.Transform().position().x, 7.0f, 1e-3f);
  orbit.ResetCamera();
  EXPECT_FLOAT_EQ(orbit.CurrentPitch(), 30.0f);
}

TEST_F(OrbitCameraTest, GroupMembershipWeightsAndBounds) {
  engine::Object& g = engine::Object::Create("Group");
  g.Transform().SetPosition({100, 0, 0});
  auto& group = g.AddComponent<CameraTargetGroup>();
  engine::Object& a = engine::Object::Create("A");
  engine::Object& b = engine::Object::Create("B");
  a.Transform().SetPosition({-4, 0, 0});
  b.Transform().SetPosition({4, 0, 0});
  // An empty group falls back to a radius of 1 and to its own position as the centre.
  EXPECT_FLOAT_EQ(group.GetBoundingSphereRadius(), 1.0f);
  EXPECT_EQ(group.GetGroupCenter(), engine::Vector3(100, 0, 0));
  // Weight 3 is clamped to 1 and radius -1 to 0, as the checks on the stored member show.
  group.AddTarget(&a.Transform(), 3.0f, -1.0f);
  group.AddTarget(&a.Transform(), 0.2f, 9.0f);  // already a member: unchanged
  ASSERT_EQ(group.TargetCount(), 1);
  EXPECT_FLOAT_EQ(group.GetTarget(0)->weight, 1.0f);
  EXPECT_FLOAT_EQ(group.GetTarget(0)->radius, 0.0f);
  EXPECT_EQ(group.GetTarget(1), nullptr);
  group.AddTarget(&b.Transform(), 1.0f, 1.0f);
  EXPECT_NEAR(group.GetGroupCenter().x, 0.0f, 1e-5f);
  // From the centre at 0, A reaches 4 + 0 and B reaches 4 + 1. The larger, 5, is widened by the
  // default padding of a tenth to 5.5. The box below has no padding and spans -4 to 5.
  EXPECT_NEAR(group.GetBoundingSphereRadius(), 5.0f * 1.1f, 1e-4f);
  const engine::Bounds box = group.GetBoundingBox();
  EXPECT_FLOAT_EQ(box.min().x, -4.0f);
  EXPECT_FLOAT_EQ(box.max().x, 5.0f);
  group.SetTargetWeight(&a.Transform(), 0.0f);
  group.SetTargetWeight(&b.Transform(), 0.0f);
  EXPECT_EQ(group.GetGroupCenter(), engine::Vector3(100, 0, 0));  // all weights zero: the group itself
  EXPECT_GT(group.GetBoundingSphereRadius(), 100.0f);               // and the radius still covers them
  engine::Object::Destroy(a);
  Step();
  group.RecalculateGroup();
  // Only B remains, at 4 with radius 1, so the box starts at 3. B still has weight 0, so weight
  // moves the centre but does not remove a member from the bounds.
  EXPECT_EQ(group.GetBoundingBox().min().x, 3.0f);  // the lost member plays no part
}

TEST_F(OrbitCameraTest, FramingAimsToFitTheGroupInsideTheOrbitLimits) {
  engine::Object& g = engine::Object::Create("Group");
  auto& group = g.AddComponent<CameraTargetGroup>();
  group._boundingPadding = 0.0f;
  engine::Object& m = engine::Object::Create("Member");
  group.AddTarget(&m.Transform(), 1.0f, 10.0f);
  struct Case {
    float maxDistance, expected;
  };
  // The member's radius of 10 with no padding gives a sphere of radius 10. The 24 degrees are four
  // fifths of half the 60-degree field of view, and 10 / tan(24°) is about 22.46. A maximum of 20
  // cuts that off, while 40 leaves room for it.
  const Case cases[] = {{20.0f, 20.0f}, {40.0f, 10.0f / std::tan(24.0f * 3.14159265f / 180.0f)}};
  for (const Case& c : cases) {
    auto& orbit = Orbit<OrbitCameraWithGroupSupport>([&](OrbitCameraWithGroupSupport& o) {
      o._maxDistance = c.maxDistance;
      o.SetTargetGroup(&group);
    });
    orbit.Camera()->fieldOfView = 60.0f;
    // The distance eases toward its goal, so enough time must pass for it to settle within the
    // 0.05 tolerance.
    rt.StepSeconds(8.0);
    EXPECT_NEAR(orbit.TargetDistance(), c.expected, 0.05f);
    input.OnPinching().Invoke(Pinch(50.0f));
    Step();
    EXPECT_NEAR(orbit.TargetDistance(), c.expected, 0.05f);  // framing sets it again
  }
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::CameraControllers::test
