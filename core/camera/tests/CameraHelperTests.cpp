/*
 * Checks the camera helper inside a live runtime: which camera it picks, how it turns a vertical
 * field of view into a horizontal one, and how far it moves a point. Each test starts with a fresh
 * runtime and a helper without a camera, then adds the cameras its case needs. Expected angles
 * come from a separate formula, so the helper's arithmetic is not compared with itself.
 */
#include "core/camera/CameraHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "feel/contracts/ICameraFraming.h"

namespace {

using Gameplay::Camera::CameraHelper;

// A framing component that answers a fixed horizontal field of view.
class FixedFraming : public engine::Component, public Quorvel::Feel::ICameraFraming {
 public:
  float BaseVerticalFov() const override { return 40; }
  float RenderVerticalFov() const override { return 40; }
  float MaxRenderVerticalFov() const override { return 40; }
  // Far from the roughly 32 degrees the camera beside it would compute, so a 77 can only have come
  // from the framing.
  float BaseHorizontalFov() const override { return 77; }
  float Aspect() const override { return 0.5f; }
  Quorvel::Feel::SafeFrame Safe() const override { return Quorvel::Feel::SafeFrame::Full; }
  engine::Event<>& FramingChanged() override { return changed_; }
  void SetFocus(const engine::Bounds&) override {}
  void SetFocus(const engine::Bounds&, float) override {}
  void SetFocus(const engine::Bounds&, float, const Quorvel::Feel::StageFooting&) override {}
  void ClearFocus() override {}
  void MarkDirty() override {}
  void SolveNow() override {}

 private:
  engine::Event<> changed_;
};

// Aspect 2 on 30 degrees gives about 56.4, not 60, because the tangent is what scales.
float ExpectedHorizontal(float verticalDegrees, float aspect) {
  const float half = verticalDegrees * 0.5f * 3.14159265f / 180.0f;
  return 2.0f * std::atan(std::tan(half) * aspect) * 180.0f / 3.14159265f;
}

class CameraHelperTest : public ::testing::Test {
 protected:
  // Declared before helper, since members are initialised in order and the helper's object is
  // created in this runtime.
  engine::Runtime rt;
  CameraHelper& helper = engine::Object::Create("helper").AddComponent<CameraHelper>();
};

TEST_F(CameraHelperTest, WithoutACameraAnswersZeroAndThePointItself) {
  EXPECT_FLOAT_EQ(helper.GetHorizontalFOV(), 0.0f);
  EXPECT_EQ(helper.GetPointFromPointToCamera({1, 2, 3}, 5), engine::Vector3(1, 2, 3));
}

TEST_F(CameraHelperTest, FindsTheMainCameraAndComputesTheHorizontalView) {
  engine::Object& cameraObject = engine::Object::Create("camera");
  cameraObject.SetTag("MainCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 60;
  camera.SetAspect(0.5f);
  EXPECT_NEAR(helper.GetHorizontalFOV(), ExpectedHorizontal(60, 0.5f), 1e-3f);
  EXPECT_EQ(helper.mainCamera.Get(), &camera) << "remembered once found";

  // Added after the camera was remembered, which shows that the framing is looked up on each call
  // and not cached with it.
  cameraObject.AddComponent<FixedFraming>();
  EXPECT_FLOAT_EQ(helper.GetHorizontalFOV(), 77.0f) << "the framing's own value wins";
}

TEST_F(CameraHelperTest, PrefersItsAssignedCamera) {
  engine::Object& mainObject = engine::Object::Create("main");
  mainObject.SetTag("MainCamera");
  mainObject.AddComponent<engine::Camera>().SetAspect(1.0f);
  engine::Camera& own = engine::Object::Create("own").AddComponent<engine::Camera>();
  own.fieldOfView = 30;
  own.SetAspect(2.0f);
  // With the handle set, the search never runs and the tagged camera is not considered.
  helper.mainCamera = engine::HandleOf(own);
  EXPECT_NEAR(helper.GetHorizontalFOV(), ExpectedHorizontal(30, 2.0f), 1e-3f);
}

TEST_F(CameraHelperTest, MovesPointsTowardsTheCameraWithoutPassingIt) {
  engine::Camera& camera = helper.Owner().AddComponent<engine::Camera>();  // a camera on the same object
  camera.Transform().SetPosition({0, 0, 0});
  struct Case {
    float distance;
    engine::Vector3 expected;
  };
  // The point starts 10 from the camera: 2 brings it to z 8, -3 is clamped to 0 and leaves it at
  // 10, and 25 is clamped to 10 and stops on the camera.
  const Case cases[] = {{2, {0, 0, 8}}, {0, {0, 0, 10}}, {-3, {0, 0, 10}}, {25, {0, 0, 0}}};
  for (const auto& c : cases) {
    const engine::Vector3 moved = helper.GetPointFromPointToCamera({0, 0, 10}, c.distance);
    EXPECT_NEAR(moved.z, c.expected.z, 1e-5f) << c.distance;
  }
  // A gap of 0.00005 is under the 0.0001 limit, so the point comes back untouched and can be
  // compared exactly.
  EXPECT_EQ(helper.GetPointFromPointToCamera({0, 0, 0.00005f}, 1), engine::Vector3(0, 0, 0.00005f));
}

}  // namespace
