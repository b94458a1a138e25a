/*
 * Checks the camera's conversions between world, screen and viewport space against each other,
 * against its matrices and against hand-worked values, then the sign of the depth and the choice
 * of main camera. Tests build their objects inside the fixture's runtime, on a 1080 by 1920 screen
 * unless they resize it. Pose and depth cases are table rows fed to parameterised tests, so a new
 * case needs no new test body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"

namespace engine {
namespace {

// The runtime is a member, so it exists before SetUp and the test body run and is still there
// during TearDown. The screen is set through static calls, hence the reset after each test.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1080, 1920); }
  void TearDown() override { Screen::Reset(); }
  Runtime rt;
};

// Returns the distance from p to the whole line through the ray; along receives the position of
// the nearest point on it. The dot product is a length only because the direction is a unit
// vector. It can be negative, so a caller that cares about points behind the origin must check its
// sign.
float DistanceToRay(const Ray& ray, const Vector3& p, float& along) {
  along = Vector3::Dot(Vector3(p - ray.origin), ray.direction);
  return Vector3(p - ray.GetPoint(along)).magnitude();
}

struct PoseCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  bool orthographic;
  Rect viewport;
  float aspect;  // 0: from the pixel rect
};

class CameraRoundTrips : public CameraTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(CameraRoundTrips, WorldToScreenToRayPassesThroughThePoint) {
  const PoseCase& c = GetParam();
  auto& obj = Object::Create("cam");
  obj.Transform().SetPosition(c.position);
  obj.Transform().SetEulerAngles(c.euler);
  auto& cam = obj.AddComponent<Camera>();
  cam.orthographic = c.orthographic;
  cam.rect = c.viewport;
  if (c.aspect > 0) cam.SetAspect(c.aspect);

  // The third point lies outside the default view: at depth 8 a 60 degree view reaches about 4.6
  // up, and y is 7. The conversions must extrapolate past the screen edge, not clamp.
  const Vector3 points[] = {{0, 0, 10}, {3, -2, 25}, {-4, 7, 8}, {0.5f, 0.5f, 60}};
  for (const Vector3& local : points) {
    const Vector3 world = obj.Transform().TransformPoint(local);
    SCOPED_TRACE(std::to_string(local.x) + "," + std::to_string(local.y) + "," + std::to_string(local.z));
    const Vector3 screen = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.z, local.z, 1e-3f);  // depth along forward

    float along = 0;
    const Ray ray = cam.ScreenPointToRay(screen);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    // The allowed miss grows with depth: 0.02 units at depth 10, 0.12 at depth 60.
    EXPECT_LT(DistanceToRay(ray, world, along), 2e-3f * local.z);
    EXPECT_GT(along, 0.0f);

    // Back to the world at the point's depth, and through the viewport.
    const Vector3 back = cam.ScreenToWorldPoint(screen);
    EXPECT_LT(Vector3(back - world).magnitude(), 2e-3f * local.z);
    const Vector3 vp = cam.WorldToViewportPoint(world);
    const Vector3 viaViewport = cam.ViewportToScreenPoint(vp);
    EXPECT_NEAR(viaViewport.x, screen.x, 1e-2f);
    EXPECT_NEAR(viaViewport.y, screen.y, 1e-2f);
    const Vector3 vpBack = cam.ScreenToViewportPoint(screen);
    EXPECT_NEAR(vpBack.x, vp.x, 1e-5f);
    EXPECT_NEAR(vpBack.y, vp.y, 1e-5f);

    // The matrices the drawing code uses agree with the conversions.
    const glm::vec4 clip = cam.ProjectionMatrix() * cam.WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    // Dividing by w gives -1..1 across the view; halving and adding 0.5 turns -1 into 0 and 1 into
    // 1, the viewport's range.
    EXPECT_NEAR((clip.x / clip.w) * 0.5f + 0.5f, vp.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w) * 0.5f + 0.5f, vp.y, 1e-4f);
  }
}

// The sub viewport comes to 540 by 960 pixels starting at (270, 192), so both offset and size
// enter the conversions. The explicit aspect of 2 differs from the 0.5625 that the pixels would
// give.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraRoundTrips,
    ::testing::Values(PoseCase{"identity", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}, 0},
                      PoseCase{"pitched_and_turned", {2, 8, -14}, {20, -35, 0}, false, {0, 0, 1, 1}, 0},
                      PoseCase{"rolled", {0, 1, 0}, {0, 90, 30}, false, {0, 0, 1, 1}, 0},
                      PoseCase{"sub_viewport", {1, 2, 3}, {10, 10, 0}, false, {0.25f, 0.1f, 0.5f, 0.5f}, 0},
                      PoseCase{"explicit_aspect", {0, 0, -5}, {0, 0, 0}, false, {0, 0, 1, 1}, 2.0f},
                      PoseCase{"orthographic", {0, 5, -10}, {15, 0, 0}, true, {0, 0, 1, 1}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, KnownProjectionValues) {
  Screen::SetSize(1000, 500);
  auto& cam = Object::Create("cam").AddComponent<Camera>();
  cam.fieldOfView = 90.0f;
  EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
  EXPECT_EQ(cam.PixelWidth(), 1000);
  EXPECT_EQ(cam.PixelHeight(), 500);
  // tan(45°) = 1: at depth 1 the view spans y -1..1 and x -2..2.
  const Vector3 right = cam.WorldToScreenPoint({2, 0, 1});
  // x = 2 at depth 1 is the right edge, so pixel 1000; y = 0 is the middle, half of 500.
  EXPECT_NEAR(right.x, 1000.0f, 1e-3f);
  EXPECT_NEAR(right.y, 250.0f, 1e-3f);
  const Vector3 top = cam.WorldToViewportPoint({0, 3, 3});
  EXPECT_NEAR(top.y, 1.0f, 1e-5f);
  EXPECT_NEAR(top.z, 3.0f, 1e-5f);
  // The bottom-left pixel looks down-left.
  const Ray corner = cam.ScreenPointToRay({0, 0, 0});
  EXPECT_LT(corner.direction.x, 0.0f);
  EXPECT_LT(corner.direction.y, 0.0f);
  // The camera sits at the origin facing +z, so even a corner ray starts at z equal to the near
  // plane distance.
  EXPECT_NEAR(corner.origin.z, cam.nearClipPlane, 1e-5f);
  // The aspect follows the screen until it is set.
  Screen::SetSize(500, 1000);
  EXPECT_FLOAT_EQ(cam.Aspect(), 0.5f);
  cam.SetAspect(1.5f);
  Screen::SetSize(100, 100);
  EXPECT_FLOAT_EQ(cam.Aspect(), 1.5f);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.Aspect(), 1.0f);
}

struct DepthCase {
  const char* name;
  Vector3 point;
  bool inFront;
};

class CameraDepth : public CameraTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(CameraDepth, BehindTheCameraIsZeroOrLess) {
  auto& obj = Object::Create("cam");
  obj.Transform().SetPosition({0, 0, -10});
  obj.Transform().SetEulerAngles({0, 180, 0});  // looking towards -z
  auto& cam = obj.AddComponent<Camera>();
  for (bool ortho : {false, true}) {
    cam.orthographic = ortho;
    const float z = cam.WorldToViewportPoint(GetParam().point).z;
    EXPECT_EQ(z > 0.0f, GetParam().inFront) << "z " << z << (ortho ? " orthographic" : " perspective");
    // A plain perspective divide at depth 0 would give infinity or NaN; the result has to stay
    // finite there too.
    EXPECT_TRUE(std::isfinite(cam.WorldToScreenPoint(GetParam().point).x));
  }
}

// With the camera at z = -10 facing -z, the depth is -10 - z: 10, -10, 0 and 0.01 for these rows.
INSTANTIATE_TEST_SUITE_P(Table, CameraDepth,
                         ::testing::Values(DepthCase{"in_front", {0, 0, -20}, true},
                                           DepthCase{"behind", {1, 1, 0}, false},
                                           DepthCase{"in_the_camera_plane", {3, 0, -10}, false},
                                           DepthCase{"just_in_front", {0, 0, -10.01f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraInCreationOrder) {
  EXPECT_EQ(Camera::Main(), nullptr);
  auto& untagged = Object::Create("a").AddComponent<Camera>();
  auto& first = Object::Create("b");
  first.SetTag(std::string(MainCameraTag));
  auto& firstCam = first.AddComponent<Camera>();
  auto& second = Object::Create("c");
  second.SetTag(std::string(MainCameraTag));
  auto& secondCam = second.AddComponent<Camera>();

  EXPECT_EQ(Camera::Main(), &firstCam);
  ASSERT_EQ(Camera::AllCameras().size(), 3u);
  EXPECT_EQ(Camera::AllCameras()[0], &untagged);

  firstCam.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &secondCam);
  firstCam.SetEnabled(true);  // re-enabled: back in its creation place
  EXPECT_EQ(Camera::Main(), &firstCam);
  EXPECT_EQ(Camera::AllCameras()[1], &firstCam);

  first.SetActive(false);
  EXPECT_EQ(Camera::Main(), &secondCam);
  Object::Destroy(second);
  // Destruction completes at the end of a frame, so the step must come before the checks.
  rt.Step();
  EXPECT_EQ(Camera::Main(), nullptr);
  // Only the untagged camera is left: the first is still inactive and the second is gone.
  EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

}  // namespace
}  // namespace engine
