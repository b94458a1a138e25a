// Pinch and wheel scaling (factors, limits, snapping, targets) and axis rotation (drag,
// limits, snapping, inertia, the short way round, cancelled touches), with scripted touches.

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "input/core/tests/InputTestSupport.h"
#include "input/manipulation/pointer/RotateAxisInput.h"
#include "input/manipulation/pointer/ScaleInput.h"

namespace CoreModules::InputManagerSystem::Pointer::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Logs scale changes and limit reports as number pairs. Unlike the rotation fixture it calls no
// AddManager.
class ScaleTest : public InputManagerSystem::test::InputTest {
 protected:
  ScaleInput& Scaler(const std::type_identity_t<std::function<void(engine::Object&, ScaleInput&)>>& edit = {}) {
    engine::Object& o = engine::Object::Create("Scaled");
    o.SetActive(false);
    ScaleInput& s = o.AddComponent<ScaleInput>();
    // Instant mode makes one frame enough to see a result. It is set before `edit`, so a test can
    // still choose another mode.
    s._scaleMode = ScaleInput::ScaleMode::Instant;
    if (edit) edit(o, s);
    o.SetActive(true);
    s.OnScaling() += [this](float now, float change) { scaling.push_back({now, change}); };
    // The flag is stored as 1 for the maximum and 0 for the minimum, so both logs can share one
    // pair type.
    s.OnScaleLimitReached() += [this](float limit, bool max) { limits.push_back({limit, max ? 1.0f : 0.0f}); };
    return s;
  }
  // Two fingers `start` pixels apart, then spread to `end` pixels.
  void Pinch(float start, float end) {
    // Both fingers land in one frame and later move in one frame, so the gesture begins at exactly
    // `start` and a single update sees the whole spread. Their midpoint stays at 500.
    Script().BeginTouch(0, {500 - start / 2, 500});
    Script().BeginTouch(1, {500 + start / 2, 500});
    Step();
    Script().MoveTouch(0, {500 - end / 2, 500});
    Script().MoveTouch(1, {500 + end / 2, 500});
    Step();
  }
  void Lift() {
    Script().EndTouch(0);
    Script().EndTouch(1);
    Step();
  }
  std::vector<std::pair<float, float>> scaling, limits;
};

TEST_F(ScaleTest, APinchScalesByTheDistanceRatioFromTheStartingSize) {
  auto& s = Scaler([](engine::Object& o, ScaleInput&) { o.Transform().SetLocalScale({2, 2, 2}); });
  // Scale is relative to the size at the start, so an object of size 2 reads 1. The pinch from 100
  // to 150 pixels then gives 1.5, a change of 0.5, and a size of 3.
  EXPECT_FLOAT_EQ(s.CurrentScale(), 1.0f);
  Pinch(100, 150);
  ASSERT_FALSE(scaling.empty());
  EXPECT_FLOAT_EQ(scaling.back().first, 1.5f);
  EXPECT_FLOAT_EQ(scaling.back().second, 0.5f);
  EXPECT_EQ(s.Transform().localScale(), Vector3(3, 3, 3));
  Lift();
  EXPECT_FALSE(s.IsScaling());
}

TEST_F(ScaleTest, TheMaximumIsHeldAndReportedOnEveryUpdateThere) {
  Scaler();
  // 400 / 20 asks for 20 times, which is held at 10. Moving finger 0 to 50 widens the gap to 650
  // pixels, still past the limit, so a second report follows.
  Pinch(20, 400);
  Script().MoveTouch(0, {50, 500});
  Step();
  ASSERT_EQ(limits.size(), 2u);
  EXPECT_EQ(limits[0], std::make_pair(10.0f, 1.0f));
  EXPECT_FLOAT_EQ(scaling.back().first, 10.0f);
  Lift();
}

TEST(ScaleSnapping, NearIncrementsSnapAndHalvesGoToTheEvenStep) {
  struct Case {
    float value, expected;
  };
  // With steps of 0.5 and a threshold of 0.1, 1.43 is 0.07 from 1.5 and snaps, while 1.3 is 0.2
  // away and stays. The halves 1.25 and 1.75 are 0.25 from both neighbours, so they stay whichever
  // way the tie rounds.
  const Case cases[] = {{1.43f, 1.5f}, {1.3f, 1.3f}, {1.25f, 1.25f}, {1.75f, 1.75f}, {2.04f, 2.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ScaleInput::SnapToIncrement(c.value, 0.5f, 0.1f), c.expected) << c.value;
  EXPECT_FLOAT_EQ(ScaleInput::SnapToIncrement(1.43f, 0.0f, 0.1f), 1.43f);  // no step: unchanged
}

TEST_F(ScaleTest, SnappedModeWaitsUntilTheSnappedValueMovesPastTheThreshold) {
  auto& s = Scaler([](engine::Object&, ScaleInput& x) { x._scaleMode = ScaleInput::ScaleMode::Snapped; });
  Pinch(100, 108);  // 1.08 snaps to 1.0: no change
  EXPECT_FLOAT_EQ(s.CurrentScale(), 1.0f);
  // The fingers end 143 pixels apart. The ratio is taken from the starting 100, not from the 108
  // of the last frame, which would give about 1.32 and no snap.
  Script().MoveTouch(0, {500 - 71.5f, 500});
  Script().MoveTouch(1, {500 + 71.5f, 500});
  Step();  // 1.43 snaps to 1.5
  EXPECT_FLOAT_EQ(s.CurrentScale(), 1.5f);
  Lift();
}

TEST_F(ScaleTest, TheWheelAddsTenTimesItsAxisAndAnOrthographicCameraZoomsIn) {
  auto& s = Scaler([](engine::Object& o, ScaleInput& x) {
    x._scaleTarget = ScaleInput::ScaleTarget::CameraSize;
    auto& cam = o.AddComponent<engine::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 8.0f;
  });
  // 0.1 times ten adds 1 to the scale, giving 2. The camera size is divided by that, 8 / 2 = 4,
  // because a smaller orthographic size shows things larger.
  Script().MouseWheel(1.0f);  // one notch: 0.1 on the axis
  Step();
  EXPECT_FLOAT_EQ(s.CurrentScale(), 2.0f);
  EXPECT_FLOAT_EQ(s.Owner().GetComponent<engine::Camera>()->orthographicSize, 4.0f);
  Step();
  EXPECT_FALSE(s.IsScaling());  // a frame without the wheel ends it
}

TEST_F(ScaleTest, AZeroStartingScaleReadsOneInsteadOfDividingByZero) {
  auto& s = Scaler([](engine::Object& o, ScaleInput& x) {
    o.Transform().SetLocalScale({0, 0, 0});
    // Scaling about the world origin also moves the object, so a division by the zero starting
    // size would show up in its position.
    x._pivotMode = ScaleInput::PivotMode::WorldOrigin;
  });
  EXPECT_FLOAT_EQ(s.CurrentScale(), 1.0f);
  Pinch(100, 150);
  EXPECT_TRUE(std::isfinite(s.Transform().position().x));
  Lift();
}

// Counts ended rotations; the tests read angles and velocity straight from the component.
class RotateTest : public InputManagerSystem::test::InputTest {
 protected:
  RotateTest() { AddManager(); }
  RotateAxisInput& Rotator(const std::type_identity_t<std::function<void(RotateAxisInput&)>>& edit = {}) {
    engine::Object& o = engine::Object::Create("Dial");
    o.SetActive(false);
    RotateAxisInput& r = o.AddComponent<RotateAxisInput>();
    // Smoothing is off unless `edit` turns it on, so one move takes full effect at once.
    r._smoothRotation = false;
    if (edit) edit(r);
    o.SetActive(true);
    r.OnRotationEnded() += [this](float) { ++ended; };
    return r;
  }
  int ended = 0;
};

TEST_F(RotateTest, DragsTurnByAxisAndLimitsAndSnapsShapeTheTarget) {
  struct Case {
    RotateAxisInput::RotationAxis axis;
    Vector2 move;
    bool constrain, snap;
    float start, expected;
  };
  using A = RotateAxisInput::RotationAxis;
  // One pixel turns one degree, with horizontal movement for Z and vertical for X. 40 + 20 = 60 is
  // limited to 45; 43 is close enough to snap to 45; 37 is 8 degrees away and stays.
  const Case cases[] = {{A::Z, {30, 0}, false, false, 0, 30},  {A::X, {0, 30}, false, false, 0, 30},
                        {A::Z, {20, 0}, true, false, 40, 45},  {A::Z, {3, 0}, false, true, 40, 45},
                        {A::Z, {-3, 0}, false, true, 40, 37}};
  for (const Case& c : cases) {
    auto& r = Rotator([&](RotateAxisInput& x) {
      x._rotationAxis = c.axis;
      x._constrainAngle = c.constrain;
      x._minAngle = -45.0f;
      x._maxAngle = 45.0f;
      x._snapToAngles = c.snap;
    });
    r.SetAngle(c.start);
    Begin(0, {500, 500});
    Move(0, Vector2(500, 500) + c.move);
    EXPECT_NEAR(r.TargetAngle(), c.expected, 1e-3f);
    End(0);
    engine::Object::Destroy(r.Owner());
    Step();
  }
}

TEST_F(RotateTest, InertiaStartsFromTheLastMoveAndDecaysEachFrame) {
  auto& r = Rotator([](RotateAxisInput& x) { x._useInertia = true; });
  Begin(0, {500, 500});
  // A still frame first, then two pixels in 0.02 seconds: 2 / 0.02 = 100 degrees per second.
  rt.Step(0.02);
  Script().MoveTouch(0, {502, 500});
  rt.Step(0.02);
  EXPECT_NEAR(r.InertiaVelocity(), 100.0f, 1e-2f);
  End(0);  // the first frame after the lift decays once
  EXPECT_NEAR(r.InertiaVelocity(), 95.0f, 1e-2f);
  Step(200);
  // Losing 5 % a frame would still leave about 0.003 after 200 frames, so an exact zero means
  // small velocities are cut off.
  EXPECT_FLOAT_EQ(r.InertiaVelocity(), 0.0f);
}

TEST_F(RotateTest, SmoothingGoesTheShortWayThroughOneEighty) {
  auto& r = Rotator([](RotateAxisInput& x) { x._smoothRotation = true; });
  r.SetAngle(170.0f);
  Begin(0, {500, 500});
  Move(0, {520, 500});  // target 190, the same as -170
  End(0);
  Step();
  // Going the long way round would have lowered the angle below 170 on the first frame.
  EXPECT_GT(r.CurrentAngle(), 170.0f);
  Step(120);
  // The angle is reported as 190 and not folded back to -170.
  EXPECT_NEAR(r.CurrentAngle(), 190.0f, 0.01f);
}

TEST_F(RotateTest, ACancelledTouchEndsTheRotation) {
  auto& r = Rotator();
  Begin(0, {500, 500});
  Move(0, {520, 500});
  EXPECT_TRUE(r.IsRotating());
  Cancel(0);
  EXPECT_FALSE(r.IsRotating());
  // One cancel gives exactly one end event.
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::Pointer::test
