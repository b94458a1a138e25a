/*
 * Exercises the path from a raw tap to a world aim point: reading a tap that is not over the UI,
 * queueing it by age, holding input back while a lock is taken, and resolving the tap to a point
 * that a floor rule may refuse. The buffer, lock and rule tests build their objects directly and
 * pass times, heights and pointer state by hand. The scene tests share a headless runtime, where
 * scripted input becomes readable only after a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/GameLayers.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/ScreenRectRaycaster.h"
#include "engine/ui/UiEventRouter.h"
#include "gameplay/cannon/AimRules.h"
#include "gameplay/cannon/InputLock.h"
#include "gameplay/cannon/TableFloorAimResolver.h"
#include "gameplay/cannon/TapAimResolver.h"
#include "gameplay/cannon/TapBuffer.h"
#include "gameplay/cannon/TapInput.h"
#include "gameplay/levels/BoundingPlane.h"
#include "gameplay/levels/BaseObject.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using Quorvel::Flow::InputLock;
using Quorvel::Flow::TapBuffer;
using namespace Quorvel::Gameplay;
using Quorvel::Core::GameLayers;

constexpr float Inf = std::numeric_limits<float>::infinity();

// Four taps go into three slots, so the tap at x = 0 is dropped and 1, 2, 3 come out in order. All
// are 0.1 s old when consumed, within the 0.2 s lifetime, so only capacity is at work.
TEST(TapBufferTest, KeepsTheNewestTapsAndHandsThemOutOldestFirst) {
  TapBuffer buffer(0.2f, 3);
  for (int i = 0; i < 4; ++i) buffer.Push(Vector2(static_cast<float>(i), 0), 1.0f);
  EXPECT_EQ(buffer.Count(), 3);
  Vector2 p;
  for (float expected : {1.0f, 2.0f, 3.0f}) {
    ASSERT_TRUE(buffer.TryConsume(1.1f, p));
    EXPECT_EQ(p.x, expected);
  }
  EXPECT_FALSE(buffer.HasPending());
  EXPECT_FALSE(buffer.TryConsume(1.1f, p));
  // A failed consume resets the output; p still held the tap at x = 3 before this call.
  EXPECT_EQ(p, Vector2::zero());
}

TEST(TapBufferTest, StaleTapsAreDiscardedOnConsumption) {
  TapBuffer buffer(0.2f, 3);
  buffer.Push(Vector2(1, 0), 0.75f);  // 0.25 s old at 1.0
  buffer.Push(Vector2(2, 0), 0.9f);
  Vector2 p;
  // One call throws away the stale tap and returns the 0.1 s old one, so the caller need not
  // retry. The count of 0 shows that the stale tap was removed, not just skipped.
  ASSERT_TRUE(buffer.TryConsume(1.0f, p));
  EXPECT_EQ(p.x, 2.0f) << "the next younger tap instead";
  EXPECT_EQ(buffer.Count(), 0);
  // In float, 1.0f - 0.8f comes out slightly below 0.2f, so rounding does not push this boundary
  // case over the limit.
  buffer.Push(Vector2(3, 0), 0.8f);
  EXPECT_TRUE(buffer.TryConsume(1.0f, p)) << "exactly the lifetime old still counts";
  // Pushed and consumed at time 0, this tap has no age, so only Clear can explain the failure.
  buffer.Push(Vector2(4, 0), 0.0f);
  buffer.Clear();
  EXPECT_FALSE(buffer.TryConsume(0.0f, p));

  // Out-of-range settings are raised to the lowest usable ones: capacity 0 to 1, lifetime -1 to 0.
  // A tap is then usable only at the very time it was pushed, and the second push replaces the
  // first.
  TapBuffer tiny(-1.0f, 0);
  EXPECT_EQ(tiny.Capacity(), 1);
  EXPECT_EQ(tiny.Lifetime(), 0.0f);
  tiny.Push(Vector2(5, 0), 2.0f);
  tiny.Push(Vector2(6, 0), 2.0f);
  ASSERT_TRUE(tiny.TryConsume(2.0f, p));
  EXPECT_EQ(p.x, 6.0f);
}

// The lock counts holders. After the last release it stays locked until a query finds no pointer
// down, so IsLocked itself moves the state on and the order of the queries below matters.
TEST(InputLockTest, AFingerStillDownWhenTheLockEndsCannotFire) {
  bool held = false;
  // The callback reads held by reference, so flipping the variable plays the part of the finger.
  InputLock lock([&held] { return held; });
  EXPECT_FALSE(lock.IsLocked());
  lock.Acquire();
  lock.Acquire();
  held = true;
  EXPECT_TRUE(lock.IsLocked());
  lock.Release();
  EXPECT_TRUE(lock.IsLocked()) << "a second holder remains";
  lock.Release();
  EXPECT_TRUE(lock.IsLocked()) << "waits for the finger to lift";
  held = false;
  EXPECT_FALSE(lock.IsLocked());
  held = true;
  EXPECT_FALSE(lock.IsLocked()) << "the wait ended the first time no pointer was down";
  // The pointer is still down here, so this also shows that a surplus release starts no new wait.
  lock.Release();
  EXPECT_EQ(lock.Holders(), 0) << "a release without a holder does nothing";
  EXPECT_FALSE(lock.IsLocked());

  // With held still true, this release leaves the lock waiting for the finger, and Reset must end
  // that wait too.
  lock.Acquire();
  lock.Release();
  lock.Reset();
  EXPECT_FALSE(lock.IsLocked());

  InputLock noTest;
  noTest.Acquire();
  noTest.Release();
  EXPECT_FALSE(noTest.IsLocked()) << "without a pointer test no pointer is ever down";
}

TEST(AimRulesTest, FloorRuleAndShooterAreaFloor) {
  // A target may lie below the floor by up to the tolerance: with the floor at 2.0 the limit is
  // 1.9, so 1.95 passes and 1.8 does not.
  const AimFloorRule rule(true, 0.1f);
  EXPECT_TRUE(rule.Allows(2.0f - 0.05f, 2.0f));
  EXPECT_FALSE(rule.Allows(2.0f - 0.2f, 2.0f));
  EXPECT_TRUE(rule.Allows(-100, Inf));
  EXPECT_TRUE(AimFloorRule::Off.Allows(-100, 2));
  EXPECT_EQ(AimFloorRule(true, -3).Tolerance, 0.0f);

  struct Case {
    float edge, margin, expected;
  };
  // The result is edge minus margin, kept between 0 and 0.6: 0.9 - 0.02 = 0.88 is capped to 0.6,
  // and 0.01 - 0.02 is raised to 0. A negative margin counts as 0, and an infinite or NaN edge
  // gives 0 instead of the cap.
  const Case cases[] = {{0.3f, 0.02f, 0.28f}, {0.9f, 0.02f, 0.6f}, {0.3f, -0.5f, 0.3f}, {Inf, 0.02f, 0.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {0.01f, 0.02f, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ShooterAreaFloor::Resolve(c.edge, c.margin), c.expected) << c.edge;
}

// A headless runtime with a 1000 x 2000 screen.
class TapScene : public ::testing::Test {
 protected:
  TapScene() {
    engine::Log::SetEchoToStderr(false);
    engine::Screen::SetSize(1000, 2000);
    engine::Input::SetSimulateMouseWithTouches(false);
  }
  // Screen size and log echo are set through static calls and outlive the fixture, so they are put
  // back for later tests.
  ~TapScene() override {
    engine::Screen::Reset();
    engine::Log::SetEchoToStderr(true);
  }

  // A screen-UI button covering the rect.
  void Button(const engine::Rect& rect) {
    // The event system and canvas are made with the first button only. A test that adds no button
    // therefore runs without an event system, which one test below relies on.
    if (!router) {
      router = &Object::Create("EventSystem").AddComponent<engine::UiEventRouter>();
      canvas = &Object::Create("Canvas");
      canvas->AddComponent<engine::ScreenRectRaycaster>();
    }
    Object& b = Object::Create("Button", canvas->Transform());
    b.AddComponent<engine::Graphic>();
    b.AddComponent<engine::ScreenRect>().rect = rect;
  }

  // As a member, the runtime exists before any fixture constructor body runs, so those bodies can
  // already create objects.
  engine::Runtime rt;
  engine::UiEventRouter* router = nullptr;
  Object* canvas = nullptr;
};

TEST_F(TapScene, TheFirstBeganTouchNotOverTheUiIsTheTap) {
  Button(engine::Rect(0, 0, 200, 200));
  engine::InputScript& in = engine::Input::Script();
  in.BeginTouch(1, Vector2(100, 100));  // over the button
  in.BeginTouch(2, Vector2(500, 900));
  rt.Step(0.02);
  Vector2 tap;
  ASSERT_TRUE(TapInput::TryReadStageTap(tap));
  EXPECT_EQ(tap, Vector2(500, 900));
  EXPECT_TRUE(TapInput::IsOverUi(Vector2(100, 100)));
  EXPECT_FALSE(TapInput::IsOverUi(Vector2(500, 900)));
  EXPECT_TRUE(TapInput::AnyPointerHeld());

  rt.Step(0.02);  // both fingers now held
  EXPECT_FALSE(TapInput::TryReadStageTap(tap)) << "a held touch never yields a tap";
  EXPECT_EQ(tap, Vector2::zero());
  // This point is clear of the button, so only the resting fingers can be the reason for the
  // refusal.
  in.MouseMove(Vector2(700, 700));
  in.MouseDown(0);
  rt.Step(0.02);
  EXPECT_FALSE(TapInput::TryReadStageTap(tap)) << "with a finger resting, mouse presses are ignored";

  in.EndTouch(1);
  in.EndTouch(2);
  in.MouseUp(0);
  // Two steps let the releases be delivered and then pass before the held state is checked.
  rt.Step(0.02);
  rt.Step(0.02);
  EXPECT_FALSE(TapInput::AnyPointerHeld());
  in.MouseMove(Vector2(150, 150));
  in.MouseDown(0);
  rt.Step(0.02);
  EXPECT_FALSE(TapInput::TryReadStageTap(tap)) << "a mouse press over the UI";
  // The button has to go up, with a step in between, before the next MouseDown can count as a new
  // press.
  in.MouseUp(0);
  rt.Step(0.02);
  in.MouseMove(Vector2(600, 600));
  in.MouseDown(0);
  rt.Step(0.02);
  ASSERT_TRUE(TapInput::TryReadStageTap(tap));
  EXPECT_EQ(tap, Vector2(600, 600));
}

TEST_F(TapScene, WithoutAnEventSystemNothingIsOverTheUi) {
  EXPECT_FALSE(TapInput::IsOverUi(Vector2(1, 1)));
  Vector2 tap;
  EXPECT_FALSE(TapInput::TryReadStageTap(tap));
  EXPECT_FALSE(TapInput::AnyPointerHeld());
}

class AimResolverScene : public TapScene {
 protected:
  AimResolverScene() {
    Object& c = Object::Create("Camera");
    c.SetTag("MainCamera");
    c.Transform().SetPosition(Vector3(0, 2, -10));
    camera = &c.AddComponent<engine::Camera>();
  }
  // A static box on a layer whose top face is at y = top, centred under the camera's view.
  void Box(int layer, float top, float z = 0) {
    Object& o = Object::Create("Box");
    o.SetLayer(layer);
    // The box is 1 high, so its centre sits half a unit below the requested top.
    o.Transform().SetPosition(Vector3(0, top - 0.5f, z));
    o.AddComponent<engine::BoxCollider>().SetSize(Vector3(20, 1, 2));
    // The resolver is queried without stepping the runtime, so the new position has to be handed
    // to the physics world here.
    engine::PhysicsWorld::Current().SyncTransforms();
  }
  // Lets a test choose the world point it expects and derive the tap from it, instead of
  // hard-coding pixels.
  Vector2 ScreenOf(const Vector3& world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
  }

  engine::Camera* camera = nullptr;
};

TEST_F(AimResolverScene, TheNearestAimTargetHitLiftedByTheClearance) {
  Box(GameLayers::Table, 1.0f, 0.0f);
  // The ray from the camera at (0, 2, -10) to (0.5, 1, 0) is at y = 1.4 when z = -4, below this
  // box's top of 1.5. It really passes through the box, so the table is reached only because the
  // layer is filtered out.
  Box(GameLayers::Ground, 1.5f, -4.0f);  // nearer but not an aim target
  TapAimResolver resolver(camera, nullptr);
  Vector3 target;
  ASSERT_TRUE(resolver.TryResolve(ScreenOf(Vector3(0.5f, 1.0f, 0.0f)), 0.26f, target));
  // The physics reports contact points to within its collision margin.
  EXPECT_NEAR(target.x, 0.5f, 0.01f);
  EXPECT_NEAR(target.y, 1.26f, 0.01f) << "off the tabletop by the clearance, along its normal";
  ASSERT_TRUE(resolver.TryResolve(ScreenOf(Vector3(0.5f, 1.0f, 0.0f)), -1.0f, target));
  EXPECT_NEAR(target.y, 1.0f, 0.01f) << "a negative clearance counts as 0";
}

TEST_F(AimResolverScene, AMissFallsBackToTheBoundingPlane) {
  TapAimResolver noPlane(camera, nullptr);
  // Starts away from zero so that the reset on failure is visible.
  Vector3 target(5, 5, 5);
  EXPECT_FALSE(noPlane.TryResolve(Vector2(500, 1500), 0.26f, target));
  EXPECT_EQ(target, Vector3::zero());

  BoundingPlane& plane = Object::Create("Plane").AddComponent<BoundingPlane>();
  Object& loose = Object::Create("Loose");
  loose.Transform().SetPosition(Vector3(0, 3, 4));
  const std::vector<Quorvel::Objects::BaseObject*> objects{&loose.AddComponent<Quorvel::Objects::BaseObject>()};
  // Fitting to a single object at z = 4 puts the plane at that depth. The result below stays at z
  // = 4 despite the 0.26 clearance, so the clearance applies to collider hits and not to the
  // plane.
  plane.Fit(&objects, nullptr, camera);
  TapAimResolver resolver(camera, &plane);
  ASSERT_TRUE(resolver.TryResolve(ScreenOf(Vector3(0.3f, 3.2f, 4.0f)), 0.26f, target));
  EXPECT_NEAR(target.x, 0.3f, 1e-3f);
  EXPECT_NEAR(target.y, 3.2f, 1e-3f);
  EXPECT_NEAR(target.z, 4.0f, 1e-4f) << "on the back plane through the stage centre";

  TapAimResolver blind(nullptr, &plane);
  EXPECT_FALSE(blind.TryResolve(Vector2(500, 1000), 0, target)) << "no camera, no target";
}

// An inner resolver that answers a fixed point, and a floor at a fixed height.
struct FixedResolver : IAimResolver {
  Vector3 point;
  bool answer = true;
  // Writes the point even when it answers false, so callers must go by the return value.
  bool TryResolve(const Vector2&, float, Vector3& worldTarget) override {
    worldTarget = point;
    return answer;
  }
};
struct FixedFloor : IAimFloor {
  float y = 2.0f;
  bool measured = true;
  // Fills in the height even when it reports no measurement, so the flag alone decides whether the
  // floor counts.
  bool TryGetAimFloorY(float& worldY) const override {
    worldY = y;
    return measured;
  }
};

TEST(TableFloorAimResolverTest, RefusesTargetsBelowTheTabletopWhileTheRuleHolds) {
  auto inner = std::make_shared<FixedResolver>();
  FixedFloor floor;
  AimFloorRule rule(true, 0.1f);
  // The rule is fetched through a function bound to the local variable, so reassigning rule
  // affects the next call without rebuilding the resolver.
  TableFloorAimResolver resolver(inner, &floor, engine::Func<AimFloorRule()>([&rule] { return rule; }));
  std::vector<Vector3> refused;
  resolver.Refused().Add(engine::Action<Vector2, Vector3>([&](Vector2, Vector3 w) { refused.push_back(w); }));

  struct Case {
    float targetY;
    bool ruleOn;
    bool measured;
    bool allowed;
  };
  // The limit is again 2.0 - 0.1 = 1.9. Only 1.8 with the rule on and the floor measured is
  // refused; switching off either one lets the same height through.
  const Case cases[] = {
      {2.0f - 0.05f, true, true, true},  {2.0f - 0.2f, true, true, false}, {2.0f - 0.2f, false, true, true},
      {2.0f - 0.2f, true, false, true},  {5.0f, true, true, true},
  };
  for (const Case& c : cases) {
    inner->point = Vector3(1, c.targetY, 3);
    rule = AimFloorRule(c.ruleOn, 0.1f);
    floor.measured = c.measured;
    // Emptied for each case so that the size check counts the events of that case alone.
    refused.clear();
    Vector3 target;
    EXPECT_EQ(resolver.TryResolve(Vector2(10, 10), 0.26f, target), c.allowed) << c.targetY;
    EXPECT_EQ(target, c.allowed ? inner->point : Vector3::zero());
    EXPECT_EQ(refused.size(), c.allowed ? 0u : 1u);
    if (!c.allowed) {
      EXPECT_EQ(refused[0], inner->point) << "the event carries the refused point";
    }
  }
  floor.y = Inf;
  rule = AimFloorRule(true, 0.1f);
  inner->point = Vector3(0, -50, 0);
  Vector3 target;
  EXPECT_TRUE(resolver.TryResolve(Vector2(), 0, target)) << "a floor that is not finite refuses nothing";
  // When the inner resolver finds nothing, its failure is passed on.
  inner->answer = false;
  EXPECT_FALSE(resolver.TryResolve(Vector2(), 0, target));

  floor.y = 2.0f;
  inner->answer = true;
  // At y = 0 the target is well below 1.9, so the refusal event is raised and reaches the throwing
  // listener.
  inner->point = Vector3(0, 0, 0);
  resolver.Refused().Add(engine::Action<Vector2, Vector3>([](Vector2, Vector3) { throw std::runtime_error("hud"); }));
  {
    engine::LogCapture log;
    EXPECT_FALSE(resolver.TryResolve(Vector2(), 0, target)) << "a throwing listener does not undo the refusal";
    EXPECT_EQ(log.Messages(engine::LogLevel::Exception).size(), 1u);
  }

  // An empty rule function means no floor check: the same y = 0 target is now accepted.
  TableFloorAimResolver noRule(inner, &floor, {});
  EXPECT_TRUE(noRule.TryResolve(Vector2(), 0, target));
  EXPECT_THROW(TableFloorAimResolver(nullptr, &floor, {}), std::invalid_argument);
  // EXPECT_THROW checks only the type, so a second construction is needed to read the message,
  // which names the missing argument.
  try {
    TableFloorAimResolver(nullptr, nullptr, {});
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "inner");
  }
}

}  // namespace
