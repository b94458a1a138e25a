// Throwing, slingshot pulling and pushing a box under the pointer, in a 3D world seen by the
// orthographic test camera (100 pixels to the unit, the box at the screen's centre).

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "input/core/tests/InputTestSupport.h"
#include "input/manipulation/pointer/PullInput.h"
#include "input/manipulation/pointer/PushInput.h"
#include "input/manipulation/pointer/ThrowInput.h"

namespace CoreModules::InputManagerSystem::Pointer::test {
namespace {

using Lines = std::vector<std::string>;
using engine::Vector2;
using engine::Vector3;

// Builds a box carrying the component under test and gathers its events as text, so a test can
// compare both their order and their values.
class PointerTest : public InputManagerSystem::test::InputTest {
 protected:
  // T appears only in the return type and in a parameter that takes no part in deduction, so
  // callers name it, as in Box<PullInput>. That also lets a plain lambda be passed as `edit`.
  template <class T>
  T& Box(const std::type_identity_t<std::function<void(engine::Object&, T&)>>& edit = {}, bool body = true) {
    engine::Object& o = engine::Object::Create("Box");
    o.SetActive(false);
    o.AddComponent<engine::BoxCollider>().SetSize(Vector3(1, 1, 1));
    if (body) {
      auto& b = o.AddComponent<engine::RigidBody>();
      // Without gravity the box stays at the screen's centre, and the velocities read later come
      // from the gesture alone.
      b.SetUseGravity(false);
    }
    // Added after the collider and body and while the object is inactive, so both are present when
    // the component is activated.
    T& t = o.AddComponent<T>();
    if (edit) edit(o, t);
    o.SetActive(true);
    Step(2);  // the world sees the box
    return t;
  }
  // Hands over the log and leaves it empty, so each case in a loop sees only its own events.
  Lines Take() {
    Lines out;
    out.swap(lines);
    return out;
  }
  Lines lines;
};

class ThrowTest : public PointerTest {
 protected:
  ThrowTest() { AddManager(); }
  ThrowInput& Thrower(const std::type_identity_t<std::function<void(engine::Object&, ThrowInput&)>>& edit = {}, bool body = true) {
    ThrowInput& t = Box<ThrowInput>(edit, body);
    // The handlers are attached after Box has activated the object, so anything raised during
    // activation is not logged.
    t.OnDragStart() += [this] { lines.push_back("DragStart"); };
    t.OnThrow() += [this](Vector3, float speed) { lines.push_back("Throw " + engine::Format("{0:F2}", speed)); };
    t.OnThrowCancelled() += [this] { lines.push_back("Cancelled"); };
    return t;
  }
};

TEST_F(ThrowTest, AFastFlickIsCappedAtTheMaximumSpeed) {
  auto& t = Thrower();
  Begin(0, {500, 500});
  // The drag covers 1.4 units in two frames, about 42 units per second, well above the limit of
  // 20.
  Move(0, {560, 500});
  Move(0, {640, 500});
  End(0);
  EXPECT_EQ(Take(), (Lines{"DragStart", "Throw 20.00"}));
  EXPECT_NEAR(t.Owner().GetComponent<engine::RigidBody>()->Velocity().x, 20.0f, 1e-3f);
}

TEST_F(ThrowTest, TheMinimumDragDistanceDecidesBetweenThrowAndCancel) {
  struct Case {
    float last;
    const char* expected;
  };
  // The limit is 0.1 units and is inclusive: 9.9 pixels is 0.099 and cancels, 10 pixels is exactly
  // enough.
  const Case cases[] = {{509.9f, "Cancelled"}, {510.0f, "Throw"}};
  for (const Case& c : cases) {
    auto& t = Thrower([](engine::Object&, ThrowInput& x) { x._maxVelocity = 1000.0f; });
    Begin(0, {500, 500});
    Move(0, {c.last, 500});
    End(0);
    const Lines got = Take();
    ASSERT_EQ(got.size(), 2u);
    // Only the start of the line is compared, because the speed after "Throw" is not what this
    // test is about.
    EXPECT_EQ(got[1].substr(0, std::string(c.expected).size()), c.expected) << c.last;
    engine::Object::Destroy(t.Owner());
    Step(2);
  }
}

TEST_F(ThrowTest, APressAndReleaseWithOneSampleThrowsNothing) {
  // With no minimum distance, even a press without movement counts as a throw.
  auto& t = Thrower([](engine::Object&, ThrowInput& x) { x._minDragDistance = 0.0f; });
  t.Owner().GetComponent<engine::RigidBody>()->SetVelocity({3, 0, 0});
  Begin(0, {500, 500});
  End(0);
  EXPECT_EQ(Take(), (Lines{"DragStart", "Throw 0.00"}));
  // The throw replaces the body's velocity: the 3 it had before is gone, not added to.
  EXPECT_EQ(t.Owner().GetComponent<engine::RigidBody>()->Velocity(), Vector3(0, 0, 0));
}

TEST_F(ThrowTest, ShapingLimitsElevationAndMapsThePowerCurve) {
  auto& t = Thrower();
  t.SetAngleConstraints(-90.0f, 45.0f);
  const float up = 70.0f * 0.01745329f;
  // A vector at 70 degrees is turned down to 45 with its length of 10 kept.
  const Vector3 limited = t.ApplyAngleConstraints(Vector3(std::cos(up), std::sin(up), 0) * 10.0f);
  EXPECT_NEAR(limited.magnitude(), 10.0f, 1e-4f);
  EXPECT_NEAR(std::atan2(limited.y, limited.x) * 57.29578f, 45.0f, 1e-3f);
  // Straight up has no horizontal direction to lean toward, so only the height is limited, to 10
  // times sin 45, about 7.07, and the length shrinks.
  const Vector3 vertical = t.ApplyAngleConstraints({0, 10, 0});
  EXPECT_NEAR(vertical.x, 0.0f, 1e-5f);
  EXPECT_NEAR(vertical.y, 10.0f * std::sin(45.0f * 0.01745329f), 1e-4f);
  t.SetAngleConstraints(10.0f, 0.0f);  // a zero upper limit switches both off
  EXPECT_EQ(t.ApplyAngleConstraints({0, -10, 0}), Vector3(0, -10, 0));
  // The default maximum speed is 20, so an input of 100 comes out of the curve at that maximum.
  EXPECT_NEAR(t.ApplyPowerCurve({100, 0, 0}).x, 20.0f, 1e-4f);
}

TEST_F(ThrowTest, AMissingBodyIsReportedAndDisablesTheComponent) {
  // The empty `edit` is passed only to reach the second argument, which leaves the body out.
  auto& t = Thrower({}, false);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[ThrowInput] Rigidbody not found! Add Rigidbody component."));
  EXPECT_FALSE(t.Enabled());
}

TEST_F(ThrowTest, DisablingDuringADragCancelsItAndHidesThePreview) {
  auto& t = Thrower([](engine::Object&, ThrowInput& x) { x._showTrajectoryPreview = true; });
  Begin(0, {500, 500});
  Move(0, {540, 520});
  auto* line = t._trajectoryLineRenderer.Get();
  ASSERT_NE(line, nullptr);
  // The preview has to be visible first, or the check that disabling hides it would prove nothing.
  EXPECT_TRUE(line->Enabled());
  EXPECT_EQ(line->PositionCount(), 30);
  t.SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"DragStart", "Cancelled"}));
  EXPECT_FALSE(line->Enabled());
  // The scripted finger is still down after the component is disabled, so it is lifted here.
  End(0);
}

TEST_F(ThrowTest, AFrozenClockGivesNoVelocityRatherThanADivisionByZero) {
  auto& t = Thrower();
  Begin(0, {500, 500});
  // At time scale zero the frames last no time, so the two units dragged have no duration to be
  // divided by. The distance still passes the minimum, hence a throw at speed zero.
  engine::Time::SetTimeScale(0.0f);
  Move(0, {600, 500});
  Move(0, {700, 500});
  End(0);
  // The time scale is global and would stay frozen for later tests, so it is restored before the
  // checks.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(Take(), (Lines{"DragStart", "Throw 0.00"}));
  EXPECT_TRUE(std::isfinite(t.CalculatedSpeed()));
}

TEST_F(ThrowTest, A2DThrowSetsTheBodysPlaneVelocity) {
  // Assembled by hand because Box adds a 3D collider and body.
  engine::Object& o = engine::Object::Create("Disc");
  o.SetActive(false);
  o.AddComponent<engine::BoxCollider2D>().SetSize(Vector2(1, 1));
  auto& body = o.AddComponent<engine::RigidBody2D>();
  body.SetGravityScale(0.0f);
  auto& t = o.AddComponent<ThrowInput>();
  t._physicsMode = ThrowInput::PhysicsMode::Physics2D;
  // With a multiplier of 1 the reported speed is the plain pointer speed: 0.1 / (2 / 60) = 3.
  t._forceMultiplier = 1.0f;
  o.SetActive(true);
  Step(2);
  float speed = -1.0f;
  t.OnThrow() += [&](Vector3, float s) { speed = s; };
  Begin(0, {500, 500});
  Move(0, {505, 500});
  Move(0, {510, 500});
  End(0);
  EXPECT_NEAR(speed, 3.0f, 1e-3f);  // 0.1 units over two frames
  EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-3f);
}

class PullTest : public PointerTest {
 protected:
  // Logs the start, the release with its force, and the cancel; the pull distance is left to the
  // tests that need it.
  PullInput& Puller(const std::type_identity_t<std::function<void(engine::Object&, PullInput&)>>& edit = {}) {
    PullInput& p = Box<PullInput>(edit);
    p.OnPullStart() += [this] { lines.push_back("Start"); };
    p.OnRelease() += [this](float force, Vector3) { lines.push_back("Release " + engine::Format("{0:F2}", force)); };
    p.OnPullCancelled() += [this] { lines.push_back("Cancelled"); };
    return p;
  }
};

TEST_F(PullTest, AFullPullIsHeldAtTheMaximumAndGivesTheCurvesForce) {
  struct Case {
    bool curve;
    const char* release;
  };
  // The same full pull gives 30 with the curve and 10 without it, so the curve alone makes the
  // difference.
  const Case cases[] = {{true, "Release 30.00"}, {false, "Release 10.00"}};
  for (const Case& c : cases) {
    auto& p = Puller([&](engine::Object&, PullInput& x) { x._useForceCurve = c.curve; });
    float reported = 0.0f;
    p.OnPulling() += [&](float d, Vector3) { reported = d; };
    Begin(0, {500, 500});
    Move(0, {0, 500});  // five units to the left
    EXPECT_FLOAT_EQ(reported, 3.0f);
    EXPECT_NEAR(p.Transform().position().x, -3.0f, 1e-4f);
    // The pull direction is where the object would fly, opposite to the drag: pulled left, it
    // points right.
    EXPECT_NEAR(p.PullDirection().x, 1.0f, 1e-5f);
    End(0);
    EXPECT_EQ(Take(), (Lines{"Start", c.release}));
    // The handler above writes to the local `reported`, so the object goes before that variable
    // does.
    engine::Object::Destroy(p.Owner());
    Step(2);
  }
}

TEST_F(PullTest, AShortPullReturnsTheObjectAndCancels) {
  auto& p = Puller();
  Begin(0, {500, 500});
  Move(0, {495, 500});  // 0.05 units
  End(0);
  EXPECT_EQ(Take(), (Lines{"Start", "Cancelled"}));
  // The position is compared exactly: the object is put back, not left 0.05 units off.
  EXPECT_EQ(p.Transform().position(), Vector3(0, 0, 0));
}

TEST_F(PullTest, TheConeLimitKeepsTheLengthAndTheAutoReleaseFires) {
  auto& p = Puller([](engine::Object&, PullInput& x) {
    x._pullMode = PullInput::PullMode::DirectionalPull;
    x._maxPullAngle = 30.0f;
    x._autoRelease = true;
    x._autoReleaseDelay = 1.0f;
  });
  // The reference is the backward axis; turned so it lies in the screen plane.
  p.Transform().SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));  // forward up: backward is down
  Begin(0, {500, 500});
  // The drag is 200 pixels, two units, at 50 degrees from straight down, which is 20 more than the
  // cone allows.
  const float a = 50.0f * 0.01745329f;
  Move(0, {500 + 200 * std::sin(a), 500 - 200 * std::cos(a)});
  // The held offset must keep its two units and only be turned back to 30 degrees. The atan2 below
  // measures from straight down, hence the swapped arguments and the minus sign.
  const Vector3 u = p.HeldPosition() - p.AnchorPosition();
  EXPECT_NEAR(u.magnitude(), 2.0f, 1e-3f);
  EXPECT_NEAR(std::atan2(u.x, -u.y) * 57.29578f, 30.0f, 1e-2f);
  Script().MoveTouch(0, {500 + 200 * std::sin(a), 500 - 200 * std::cos(a)});
  // Slightly longer than the one-second delay. The log is taken before the finger lifts, so the
  // release in it can only come from the timer.
  rt.StepSeconds(1.05);  // still held
  const Lines got = Take();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].substr(0, 8), "Release ");
  EXPECT_FALSE(p.IsPulling());
  End(0);
}

class PushTest : public PointerTest {
 protected:
  // Passing `body` as false gives an object that can only be moved through its transform.
  PushInput& Pusher(const std::type_identity_t<std::function<void(engine::Object&, PushInput&)>>& edit = {}, bool body = true) {
    PushInput& p = Box<PushInput>(edit, body);
    p.OnPushStart() += [this] { lines.push_back("Start"); };
    p.OnPushComplete() += [this](float force, Vector3) { lines.push_back("Complete " + engine::Format("{0:F2}", force)); };
    p.OnPushCanceled() += [this] { lines.push_back("Canceled"); };
    return p;
  }
};

TEST_F(PushTest, TheThresholdAndTheStrengthFollowTheDragLength) {
  struct Case {
    float drag;
    const char* expected;
  };
  // Strength is one per 50 pixels. 49 falls short, 50 is enough and gives 1, 250 gives 5, and 700
  // would give 14 but is held at 10.
  const Case cases[] = {{49, "Canceled"}, {50, "Complete 1.00"}, {250, "Complete 5.00"}, {700, "Complete 10.00"}};
  for (const Case& c : cases) {
    auto& p = Pusher([](engine::Object&, PushInput& x) { x._pushMode = PushInput::PushMode::Instant; });
    Begin(0, {500, 500});
    Move(0, {500 + c.drag, 500});
    End(0);
    EXPECT_EQ(Take(), (Lines{"Start", c.expected})) << c.drag;
    engine::Object::Destroy(p.Owner());
    Step(2);
  }
}

TEST_F(PushTest, MovingBackUnderTheThresholdStopsPushingAndCancelsAtRelease) {
  auto& p = Pusher();
  int pushing = 0;
  p.OnPushing() += [&](float, Vector3) { ++pushing; };
  Begin(0, {500, 500});
  Move(0, {600, 500});
  EXPECT_EQ(pushing, 1);
  // 20 pixels from the start is under the threshold, so no further pushing event comes. The
  // release is judged by this last distance, not by the farthest one reached.
  Move(0, {520, 500});
  EXPECT_EQ(pushing, 1);
  End(0);
  EXPECT_EQ(Take(), (Lines{"Start", "Canceled"}));
}

TEST_F(PushTest, DirectionsAreTurnedForwardAndAxesRemoved) {
  auto& p = Pusher();
  // A backward direction is flipped to face forward unless reverse pushes are allowed.
  EXPECT_EQ(p.ApplyDirectionConstraints({0, 0, -1}), Vector3(0, 0, 1));
  // A 1 removes that axis. (0.6, 0.8, 0) loses its x, and the remaining 0.8 is brought back to
  // length 1.
  p._directionConstraints = {1, 0, 0};
  const Vector3 d = p.ApplyDirectionConstraints({0.6f, 0.8f, 0});
  EXPECT_NEAR(d.y, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(d.x, 0.0f);
  p._allowReversePush = true;
  // The x constraint is still set but has nothing to remove here, so only the reverse setting
  // decides.
  EXPECT_EQ(p.ApplyDirectionConstraints({0, 0, -1}), Vector3(0, 0, -1));
}

TEST_F(PushTest, ASmoothPushEasesTowardItsVelocityAndMovesABodylessObject) {
  auto& p = Pusher({}, false);
  Begin(0, {500, 500});
  Move(0, {1000, 500});  // full strength: 10 along +x
  // Still short of the target of 10, which shows the velocity easing in and not jumping.
  EXPECT_NEAR(p.SmoothVelocity().x, 7.2f, 1e-4f);
  EXPECT_GT(p.Transform().position().x, 0.0f);
  End(0);
}

TEST_F(PushTest, DisablingPastTheThresholdAppliesAnInstantPush) {
  auto& p = Pusher([](engine::Object&, PushInput& x) {
    x._pushMode = PushInput::PushMode::Instant;
    // A velocity change ignores mass, so strength 5 becomes exactly 5 units per second.
    x._forceMode = engine::ForceMode::VelocityChange;
  });
  Begin(0, {500, 500});
  Move(0, {750, 500});
  // Disabling past the threshold finishes the push, whereas a disabled throw is cancelled.
  p.SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"Start", "Complete 5.00"}));
  EXPECT_NEAR(p.Owner().GetComponent<engine::RigidBody>()->Velocity().x, 5.0f, 1e-3f);
  End(0);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::Pointer::test
