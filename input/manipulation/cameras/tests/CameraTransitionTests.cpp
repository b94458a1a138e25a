// Camera blends: curve shapes, linear progress, zero-duration completion, interruption and
// the blend between two cameras.

#include <cmath>

#include "engine/core/Time.h"
#include "input/manipulation/cameras/CameraTransition.h"
#include "input/manipulation/cameras/tests/CameraTestSupport.h"

namespace CoreModules::InputManagerSystem::CameraControllers::test {
namespace {

using Mode = CameraTransition::BlendMode;

TEST(CameraBlendCurves, EachModeShapesTimeAsDocumented) {
  const engine::Curve custom = engine::Curve::Linear(0, 0, 1, 2);
  struct Case {
    Mode mode;
    float t, expected;
  };
  const Case cases[] = {{Mode::Linear, 0.3f, 0.3f},      {Mode::EaseIn, 0.5f, 0.25f},     {Mode::EaseOut, 0.5f, 0.75f},
                        {Mode::EaseInOut, 0.25f, 0.125f}, {Mode::EaseInOut, 0.75f, 0.875f}, {Mode::Custom, 0.25f, 0.5f},
                        {static_cast<Mode>(9), 0.4f, 0.4f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(CameraTransition::ApplyBlendCurve(c.t, c.mode, custom), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.t;
  }
}

TEST(CameraBlendCurves, InterpolationHoldsOvershootingCurvesAtTheEnds) {
  CameraTransition::CameraState a, b;
  a.Position = {0, 0, 0};
  b.Position = {10, 0, 0};
  a.FieldOfView = 40;
  b.FieldOfView = 80;
  b.IsOrthographic = true;
  const auto over = CameraTransition::InterpolateStates(a, b, 1.5f, 1.5f, -0.5f);
  EXPECT_FLOAT_EQ(over.Position.x, 10.0f);
  EXPECT_FLOAT_EQ(over.FieldOfView, 40.0f);
  EXPECT_TRUE(over.IsOrthographic);
}

class CameraTransitionTest : public CameraTest {
 protected:
  CameraTransitionTest() : object(CameraObject("Blend")) {
    transition = &object.AddComponent<CameraTransition>();
    cam = object.GetComponent<engine::Camera>();
    transition->OnTransitionStarted() += [this] { lines.push_back("Started"); };
    transition->OnTransitionUpdate() += [this](float t) {
      lines.push_back("Update " + engine::Format("{0:F3}", t));
    };
    transition->OnTransitionCompleted() += [this] { lines.push_back("Completed"); };
    transition->OnTransitionInterrupted() += [this] { lines.push_back("Interrupted"); };
  }
  CameraTransition::CameraState At(float x) {
    CameraTransition::CameraState s = CameraTransition::CameraState::Capture(*cam, object.Transform());
    s.Position = {x, 0, 0};
    return s;
  }
  float X() const { return object.Transform().position().x; }

  engine::Object& object;
  CameraTransition* transition = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(CameraTransitionTest, ADefaultBlendTakesOneSecondEasedWhileProgressStaysLinear) {
  frame = 0.25;
  transition->TransitionTo(At(100.0f));
  EXPECT_TRUE(transition->IsTransitioning());
  EXPECT_EQ(Take(), (Lines{"Started", "Update 0.000"}));
  EXPECT_FLOAT_EQ(X(), 0.0f);
  Tick();
  EXPECT_NEAR(X(), 12.5f, 1e-3f);  // ease in-out at a quarter
  Tick(2);
  EXPECT_NEAR(X(), 87.5f, 1e-3f);
  Tick();
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_FALSE(transition->IsTransitioning());
  EXPECT_EQ(Take(), (Lines{"Update 0.250", "Update 0.500", "Update 0.750", "Update 1.000", "Completed"}));
}

TEST_F(CameraTransitionTest, AZeroDurationCompletesInsideTheCall) {
  transition->TransitionTo(At(5.0f), 0.0f);
  EXPECT_EQ(Take(), (Lines{"Started", "Update 1.000", "Completed"}));
  EXPECT_FALSE(transition->IsTransitioning());
  EXPECT_FLOAT_EQ(X(), 5.0f);
  Step(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CameraTransitionTest, DefaultDurationIsKeptAboveZero) {
  transition->SetDefaultDuration(0.0f);
  EXPECT_FLOAT_EQ(transition->DefaultDuration(), 0.001f);
}

TEST_F(CameraTransitionTest, ANewBlendInterruptsTheRunningOneOrIsDroppedWhenNotAllowed) {
  transition->TransitionTo(At(100.0f), 1.0f);
  Step();
  Take();
  transition->TransitionTo(At(-50.0f), 1.0f);
  EXPECT_EQ(Take(), (Lines{"Interrupted", "Started", "Update 0.000"}));

  transition->_allowInterrupt = false;
  const float before = X();
  transition->TransitionTo(At(500.0f), 1.0f);
  EXPECT_TRUE(Take().empty());
  EXPECT_FLOAT_EQ(X(), before);
  // A from-to request that is dropped still snaps to its from-state first.
  transition->TransitionFromTo(At(300.0f), At(400.0f), 1.0f);
  EXPECT_FLOAT_EQ(X(), 300.0f);
  Step(100);
  EXPECT_FLOAT_EQ(X(), -50.0f);  // the running blend carried on
}

TEST_F(CameraTransitionTest, StopKeepsThePoseReachedAndIsSilentWhenIdle) {
  transition->StopTransition();
  EXPECT_TRUE(Take().empty());
  frame = 0.25;
  transition->TransitionTo(At(10.0f), 1.0f, Mode::Linear);
  Tick();
  transition->StopTransition();
  EXPECT_FALSE(transition->IsTransitioning());
  EXPECT_FLOAT_EQ(X(), 2.5f);
  Tick(3);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  EXPECT_EQ(Take().back(), "Interrupted");
}

TEST_F(CameraTransitionTest, AFieldOfViewBlendOnAnOrthographicCameraLeavesItsSizeAlone) {
  cam->orthographic = true;
  cam->orthographicSize = 7.0f;
  transition->TransitionFOV(20.0f, 1.0f);
  Step(10);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.0f);
}

TEST_F(CameraTransitionTest, BlendingBetweenCamerasJumpsToTheFirstAndEndsAtTheSecond) {
  engine::Object& a = CameraObject("A", {1000, 0, 0});
  engine::Object& b = CameraObject("B", {0, 50, 0});
  transition->TransitionBetweenCameras(a.GetComponent<engine::Camera>(), b.GetComponent<engine::Camera>(), 1.0f);
  EXPECT_FLOAT_EQ(X(), 1000.0f);
  Step(80);
  EXPECT_FLOAT_EQ(object.Transform().position().y, 50.0f);
  EXPECT_FLOAT_EQ(a.Transform().position().x, 1000.0f);  // the two cameras stay put

  transition->TransitionBetweenCameras(nullptr, b.GetComponent<engine::Camera>());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[CameraTransition] Cannot transition between null cameras!"));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::CameraControllers::test
