// The jump button and the pad-driven platformer character.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "samples/input/controls/ControlsScenes.h"
#include "samples/input/controls/MovementSamples.h"
#include "samples/input/controls/tests/ControlsTestSupport.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using Samples::SampleScript;
using engine::Vector2;
namespace L = ControlsLayout;

// Adds nothing to SceneTest; it gives these tests a suite name of their own.
class MovementTest : public controls_samples_test::SceneTest {};

TEST_F(MovementTest, TheBuiltinScriptJumpsNormallyThenFullyChargedAndRuns) { ExpectBuiltinPasses("JumpAndMove", "jumps"); }

TEST_F(MovementTest, TheJumpImpulseFollowsHowLongTheButtonWasHeld) {
  struct Case {
    const char* what;
    float holdSeconds;  // the button's hold event comes after 0.5 s
    bool detectHold;
    double impulse;
    // The half charge is looser because the hold is measured in frames: one frame of 1/60 s more
    // or less changes the impulse by 5 / 60, about 0.083.
    double tolerance;
  };
  // The charge is the hold time less 0.5 s, limited to 1 s, and adds up to 5 to the base of 10. A
  // hold of 1.0 s charges for 0.5 s and gives 10 + 0.5 × 5 = 12.5; 1.6 s charges for 1.1 s, is
  // capped and gives 15.
  const Case cases[] = {
      {"a tap", 0.1f, true, 10.0, 1e-4},
      {"charged 0.05 s: not above 0.1, a normal jump", 0.55f, true, 10.0, 1e-4},
      {"half a charge", 1.0f, true, 12.5, 0.1},
      {"a full charge", 1.6f, true, 15.0, 1e-4},
      {"held long without hold detection", 1.6f, false, 10.0, 1e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Samples::SampleRun& r = Open("JumpAndMove");
    // Has to be set after Open, which builds a new button for the case, and before the press that
    // reads it.
    Find<CoreModules::InputManagerSystem::UI::VirtualButton>()._detectHold = c.detectHold;
    r.Play(SampleScript().Hold(L::JumpButton, c.holdSeconds));
    const Samples::ProbeEvent* jump = r.Probes().Last("Jump");
    // The event pointer is null when no jump happened, so the test must stop before reading its
    // value.
    ASSERT_NE(jump, nullptr);
    EXPECT_NEAR(jump->value, c.impulse, c.tolerance);
    EXPECT_FALSE(Find<JumpButtonExample>().IsGrounded());
  }
}

TEST_F(MovementTest, InTheAirTheButtonDoesNothingAndLandingGroundsAgain) {
  Samples::SampleRun& r = Open("JumpAndMove");
  // The first tap takes off. The second tap and the hold both fall in the air, and at 0.8 s the
  // hold is long enough to raise the button's hold event, so it would show up as charging if the
  // air were not checked.
  r.Play(SampleScript().Tap(L::JumpButton).Wait(0.1f).Tap(L::JumpButton).Hold(L::JumpButton, 0.8f));
  EXPECT_EQ(r.Probes().Count("Jump"), 1);
  EXPECT_FALSE(Find<JumpButtonExample>().IsCharging());
  r.Seconds(2.0f);
  EXPECT_TRUE(Find<JumpButtonExample>().IsGrounded());
  // Landing must do more than set the flag: another tap has to give a second jump.
  r.Play(SampleScript().Tap(L::JumpButton));
  EXPECT_EQ(r.Probes().Count("Jump"), 2);
}

TEST_F(MovementTest, PadMovesTheRunnerAtItsSpeedOnTheGroundAndSlowerInTheAir) {
  Samples::SampleRun& r = Open("JumpAndMove");
  r.Seconds(0.5f);
  PlayerMovementExample& runner = Find<PlayerMovementExample>();
  ASSERT_TRUE(runner.IsGrounded());
  // One quick push: the pad reports the vector it crossed into the direction with.
  const Vector2 right(L::MovePad.x + 95, L::MovePad.y);  // inside the pad: past its rim the touch leaves it
  // The last argument leaves finger 0 down, so the pad keeps its direction until the Up(0) near
  // the end of the test.
  r.Play(SampleScript().Drag(L::MovePad, right, 1.0f / 60.0f, 0, false).Wait(0.3f));
  auto* body = runner.Owner().GetComponent<engine::RigidBody2D>();
  ASSERT_NEAR(runner.GetMoveInput().x, 0.9375f, 1e-4f);  // (0.95 - dead zone 0.2) / 0.8
  // 0.9375 × 5 = 4.6875 on the ground; the same input gives 3.28 in the air below.
  EXPECT_NEAR(body->Velocity().x, 0.9375f * 5.0f, 1e-3f);
  // Jumps without touching the pad, so the horizontal input stays the same and the change in speed
  // comes from being airborne alone.
  runner.ForceJump();
  r.Seconds(0.1f);
  EXPECT_FALSE(runner.IsGrounded());
  EXPECT_NEAR(body->Velocity().x, 0.9375f * 3.5f, 1e-3f);  // 5 × 0.7 in the air
  // Releasing reports (0, 0): it stops horizontally, the sprite keeps facing right.
  r.Play(SampleScript().Up(0).WaitFrames(3));
  EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
  EXPECT_FALSE(runner.Owner().GetComponentInChildren<engine::SpriteRenderer>()->flipX);
}

TEST_F(MovementTest, APushUpJumpsOnlyAboveHalfAndLeavingTheGroundAllowsACoyoteJump) {
  struct Case {
    const char* what;
    Vector2 to;  // offset from the pad's centre
    int jumps;
  };
  // The upward parts are 0.9 and 0.2 of the pad's reach, one on each side of the half that a jump
  // needs.
  const Case cases[] = {
      {"a quick push up", {0, 90}, 1},
      {"a shallow up-right", {90, 20}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Samples::SampleRun& r = Open("JumpAndMove");
    r.Seconds(0.5f);
    r.Play(SampleScript().Drag(L::MovePad, Vector2(L::MovePad + c.to), 1.0f / 60.0f, 0, true).WaitFrames(2));
    EXPECT_EQ(r.Probes().Count("Jump"), c.jumps);
  }
  // Coyote time: within 0.1 s of leaving the ground a jump still goes; later it does not.
  Samples::SampleRun& r = Open("JumpAndMove");
  r.Seconds(0.5f);
  PlayerMovementExample& runner = Find<PlayerMovementExample>();
  // Lifted off the ground without a jump, so the jump count is still 0 and the coyote window is
  // what allows the next one.
  runner.Owner().Transform().SetPosition(engine::Vector3(3, 5, 0));  // over the edge of nothing
  // Three frames are 0.05 s, inside the window of 0.1 s.
  r.Step(3);
  runner.ForceJump();
  EXPECT_EQ(r.Probes().Count("Jump"), 1);
  // Well past the window and still in the air, so the next jump is refused and the count stays at
  // 1.
  r.Seconds(0.3f);
  runner.ForceJump();
  EXPECT_EQ(r.Probes().Count("Jump"), 1);
  // Switched on only after the refusal, which shows that the extra jump comes from this setting
  // and not from the coyote time.
  runner._allowDoubleJump = true;
  runner.ForceJump();
  EXPECT_EQ(r.Probes().Count("Jump"), 2);
}

TEST_F(MovementTest, MissingReferencesAreLoggedOnceAndNothingIsTouched) {
  Samples::SampleRun& r = Open("JumpAndMove");
  engine::Object& o = r.Context().WorldObject("Lonely");
  // Both components sit on an object with none of their references set. Three frames let a message
  // repeat if it were logged per frame.
  o.AddComponent<JumpButtonExample>();
  o.AddComponent<PlayerMovementExample>();
  r.Step(3);
  const auto errors = r.Probes().Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "[JumpButton] VirtualButton reference missing!"), 1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "[PlayerMovementExample] VirtualDPad not assigned!"), 1);
  // The movement component reports its missing pad and its missing body separately; finding the
  // first gap does not hide the second.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "[PlayerMovementExample] Rigidbody2D is required on this object!"), 1);
}

}  // namespace
