// The push samples: the crate's cardinal moves, blocking and target cells, the bowling ball's
// doubled impulse, spin, gutters and stops, the plain push's gauge and drawn direction, and the
// debug report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "samples/input/handling/HandlingSupport.h"
#include "samples/input/handling/PushSamples.h"
#include "samples/input/handling/tests/HandlingTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using handlingtest::Scene;
using handlingtest::Vector2;
using handlingtest::Vector3;

// Converts a point on the ground to pixels at 36 px per unit, with the world origin at the screen
// centre and z pointing up the screen. Height is ignored. For example, (4, 0, 0) becomes (784,
// 360).
Vector2 Screen(Vector3 w) { return {640 + w.x * 36, 360 + w.z * 36}; }

TEST(SokobanBoxTest, TheCardinalDirectionTakesTheLargerHorizontalPartTiesGoingToZ) {
  struct Case {
    Vector3 in, out;
  };
  for (const Case& c : {Case{{0.7f, 0, 0.7f}, {0, 0, 1}}, Case{{0.71f, 0, 0.7f}, {1, 0, 0}}, Case{{0, 0, 0}, {0, 0, -1}},
                        Case{{0, 5, 0}, {0, 0, -1}}, Case{{-0.95f, 0, -0.3f}, {-1, 0, 0}}, Case{{0.3f, 0, -0.95f}, {0, 0, -1}}}) {
    SCOPED_TRACE(c.in.x * 100 + c.in.z);
    EXPECT_EQ(SokobanBox::GetCardinalDirection(c.in), c.out);
  }
}

// The first drag, toward (-0.3, 0, -0.95), arrives as (0.3, 0, 0.95). Its larger part is then +z,
// so the crate goes to z = 1. The second drag becomes +x in the same way.
TEST(SokobanBoxTest, AReverseDragReachesTheCrateNegatedAndMovesItForward) {
  // The push component takes a drag toward world back as the opposite push.
  struct Case {
    Vector3 drag, cell;
  };
  for (const Case& c : {Case{{-0.3f, 0, -0.95f}, {0, 0.5f, 1}}, Case{{-0.95f, 0, -0.3f}, {1, 0.5f, 0}}}) {
    SCOPED_TRACE(c.drag.x);
    Scene scene("Sokoban");
    // The drag is made three units long, and the second of waiting lets the crate finish its slide
    // before its position is read.
    scene.Play(Samples::SampleScript().Drag(Screen({}), Screen(c.drag * 3.0f), 0.3f).Wait(1.0f));
    EXPECT_NEAR(Vector3::Distance(*scene.Probes().Position("Crate"), c.cell), 0.0f, 1e-4f);
  }
}

// The crate starts at x = 0 with the wall at -2, so there is a single free cell on that side. The
// second push is aimed at the wall itself.
TEST(SokobanBoxTest, ACrateTwoCellsFromAWallMovesOnceThenIsRefused) {
  Scene scene("Sokoban");
  auto& box = scene.Find<SokobanBox>();
  box.OnBoxPushed(15, {-1, 0, 0});
  EXPECT_TRUE(box.IsMoving());
  // The move takes time and ends with the snap sound, so the wait covers the whole slide.
  scene.Seconds(1.0f);
  EXPECT_EQ(box.Owner().Transform().position(), Vector3(-1, 0.5f, 0));
  EXPECT_EQ(scene.Probes().SoundCount("snap"), 1);
  box.OnBoxPushed(15, {-1, 0, 0});
  // A refused push is decided at once: no movement starts, the target cell stays as it was, and
  // the blocked sound plays in place of a second push sound.
  EXPECT_FALSE(box.IsMoving());
  EXPECT_EQ(scene.Probes().SoundCount("blocked"), 1);
  EXPECT_EQ(scene.Probes().SoundCount("push"), 1);
  EXPECT_EQ(box.TargetPosition(), Vector3(-1, 0.5f, 0));
}

// The sound belongs to the change from off target to on target, not to each check, so moving
// within the same cell must stay silent.
TEST(SokobanBoxTest, ReachingATargetSoundsOnceAndTheColourFollowsTheCell) {
  Scene scene("Sokoban");
  auto& box = scene.Find<SokobanBox>();
  // Halves round to the nearest even number: 0.5 becomes 0 and 1.5 becomes 2. The height passes
  // through unrounded.
  EXPECT_EQ(box.RoundToGrid({0.5f, 3, 1.5f}), Vector3(0, 3, 2));
  // (1.2, 0.3) rounds to the cell (1, 0), which holds a target. The next position, (0.9, -0.2),
  // rounds to the same cell.
  box.ResetPosition({1.2f, 0.5f, 0.3f});
  EXPECT_TRUE(box.IsOnTarget());
  EXPECT_EQ(OwnMaterialColor(box._meshRenderer.Get()), kGreen);
  box.ResetPosition({0.9f, 0.5f, -0.2f});  // the same target again: no second sound
  EXPECT_EQ(scene.Probes().SoundCount("onTarget"), 1);
  box.ResetPosition({0, 0.5f, 0});
  EXPECT_FALSE(box.IsOnTarget());
  EXPECT_EQ(OwnMaterialColor(box._meshRenderer.Get()), kWhite);
}

// The expected speed comes from the value recorded at the release, so the test holds whatever
// force the drag happens to produce. A reported 35 would give 2 x 35 / 7 x 0.98 = 9.8.
TEST(BowlingBallTest, TheBallLeavesWithTwiceTheReportedImpulse) {
  Scene scene("BowlingLane");
  auto& ball = scene.Find<BowlingBall>();
  scene.Play(Samples::SampleScript().Drag(Screen({0, 0, -6}), Screen({0, 0, 2}), 0.3f, 0, false));
  // The release is played separately and without extra frames, because each further frame would
  // slow the ball again and break the single factor of 0.98.
  scene.Play(Samples::SampleScript().Up(0));
  const auto* released = scene.Probes().Last("BallReleased");
  ASSERT_NE(released, nullptr);
  const float expected = 2.0f * static_cast<float>(released->value) / 7.0f * 0.98f;  // one frame of lane friction
  EXPECT_NEAR(ball._rigidbody->Velocity().z, expected, 0.02f);
  EXPECT_NEAR(ball._rigidbody->Velocity().x, 0.0f, 1e-3f);
  EXPECT_TRUE(ball.IsRolling());
}

// The spin is -15 times the x part: 0.6 gives -9 and -0.6 gives 9. A straight throw gets none.
TEST(BowlingBallTest, SpinFollowsTheSidewaysPartOfTheDirection) {
  Scene scene("BowlingLane");
  auto& ball = scene.Find<BowlingBall>();
  struct Case {
    Vector3 d;
    float spin;
  };
  for (const Case& c : {Case{{0, 0, 1}, 0}, Case{{0.6f, 0, 0.8f}, -9}, Case{{-0.6f, 0, 0.8f}, 9}}) {
    EXPECT_NEAR(ball.CalculateSpin(c.d), c.spin, 1e-5f);
  }
}

// Each case can end the roll in one way only within the 0.6 s. The time-limit ball, for instance,
// starts at 3 and at 0.98 per frame is still well above 0.1 after 36 frames, so only its limit of
// 0.1 s can stop it.
TEST(BowlingBallTest, ARollEndsByGutterSlowSpeedOrTimeLimit) {
  struct Case {
    const char* name;
    Vector3 velocity;
    float maxTime;
    bool gutter;
  };
  const std::vector<Case> cases = {{"gutter right", {6, 0, 0}, 10, true},
                                   {"gutter left", {-6, 0, 0}, 10, true},
                                   {"slows below 0.1", {0, 0, 0.05f}, 10, false},
                                   {"time limit", {0, 0, 3}, 0.1f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene("BowlingLane");
    auto& ball = scene.Find<BowlingBall>();
    ball._maxRollTime = c.maxTime;
    // A release with zero force starts the roll without adding any speed. The velocity is set
    // afterwards, so the ball moves at exactly the case's value.
    ball.OnBallReleased(0, {});
    ball._rigidbody->SetVelocity(c.velocity);
    scene.Seconds(0.6f);
    EXPECT_FALSE(ball.IsRolling());
    EXPECT_EQ(scene.Probes().Count("Gutter"), c.gutter ? 1 : 0);
    // The stopping place is recorded before the long wait, so a later reset or drift would show up
    // as a distance.
    const Vector3 stopped = ball.Owner().Transform().position();
    scene.Seconds(2.0f);
    if (c.gutter) {
      // Only a gutter ball is returned to its start; the other endings leave it on the lane.
      EXPECT_NEAR(Vector3::Distance(ball.Owner().Transform().position(), {0, 0.5f, -6}), 0.0f, 0.02f);
    } else {
      EXPECT_NEAR(Vector3::Distance(ball.Owner().Transform().position(), stopped), 0.0f, 0.02f) << "stays where it stopped";
      EXPECT_EQ(scene.Probes().Count("BallReset"), 0);
    }
  }
}

// The push handlers are called directly, so nothing but the cancel itself could set the ball
// moving.
TEST(BowlingBallTest, ACancelledPushHidesTheAimAndLeavesTheBallStill) {
  Scene scene("BowlingLane");
  auto& ball = scene.Find<BowlingBall>();
  ball.OnPushStart();
  EXPECT_TRUE(ball._aimLine->Enabled());
  ball.OnPushing(25, {0, 0, 2});
  EXPECT_EQ(ball._aimLine->GetPosition(1), Vector3(0, 0.5f, 12));
  // Equal red and green of 0.5 is halfway from green to red, so a force of 25 counts as half of
  // full force here.
  EXPECT_EQ(ball._aimLine->style.startColor, (engine::Color{0.5f, 0.5f, 0, 1}));
  ball.OnPushCanceled();
  EXPECT_FALSE(ball._aimLine->Enabled());
  // The wait gives physics time to act on any impulse that was applied, which an immediate check
  // would miss.
  scene.Seconds(0.2f);
  EXPECT_FALSE(ball.IsRolling());
  EXPECT_EQ(ball._rigidbody->Velocity().magnitude() < 1e-3f, true);
}

// The force of 5 is measured against a maximum of 10, and the resulting 0.5 drives the gauge, its
// colour and the sound loop's pitch and volume together.
TEST(BasicPushExampleTest, HalfTheFullForceShowsAHalfGaugeAndTunesTheLoop) {
  Scene scene("BasicPush");
  auto& s = scene.Find<BasicPushExample>();
  EXPECT_EQ(s.MaxForce(), 10.0f);
  s.OnPushStart();
  EXPECT_EQ(scene.Probes().Text("Status"), "PUSHING...");
  s.OnPushing(5, {1, 0, 0});
  EXPECT_FLOAT_EQ(s._forceBar->fillAmount, 0.5f);
  EXPECT_EQ(s._forceBar->color, (engine::Color{0.5f, 0.5f, 0, 1}));
  EXPECT_EQ(scene.Probes().Text("ForceValue"), "5.0N");
  EXPECT_FLOAT_EQ(s._audioSource->Pitch(), 1.0f);
  EXPECT_FLOAT_EQ(s._audioSource->Volume(), 0.75f);
  s.OnPushComplete(5, {1, 0, 0});
  EXPECT_EQ(scene.Probes().Text("Status"), "RELEASED! Force: 5.0N");
  // The release message stays for 2 s before the ready text returns. A cancelled push, checked
  // next, goes back to the ready text at once.
  scene.Seconds(2.05f);
  EXPECT_EQ(scene.Probes().Text("Status"), "Ready to Push");
  s.OnPushStart();
  s.OnPushCanceled();
  EXPECT_EQ(scene.Probes().Text("Status"), "Ready to Push");
  EXPECT_EQ(scene.Probes().Text("ForceValue"), "0N");
  s.SetPushForce(0.0f);  // a zero full scale never divides
  s.OnPushing(5, {});
  EXPECT_EQ(s._forceBar->fillAmount, 0.0f);
}

// Uses two debuggers: the scene's own, which has a body with a mass of 2, and a bare one without a
// body, whose readings must all be zero.
TEST(PushDebuggerTest, TheReportReadsIdleAndZerosWithoutABodyAndTheTogglesFlip) {
  Scene scene("PushDebug");
  auto& d = scene.Find<PushDebugger>();
  const std::string idle = scene.Probes().Text("DebugText").value_or("");
  EXPECT_EQ(idle.rfind("<b>=== PUSH DEBUGGER ===</b>\n\nStatus: <color=white>IDLE</color>\nMode: Smooth\nDirection Mode: DragDirection\n\n", 0), 0u) << idle;
  EXPECT_NE(idle.find("Mass: 2.00 kg\n\n<b>Settings:</b>\nMax Force: 10.0\nMax Distance: 5.0\nThreshold: 50 px\nSmoothing: 0.20\nDamping: 0.10"), std::string::npos) << idle;
  engine::Object& bare = scene.Context().WorldObject("Bare");
  // The object is kept inactive while it is put together, so the debugger has its label before it
  // first runs. It is activated only once everything is wired.
  bare.SetActive(false);
  auto& push = bare.AddComponent<PushInput>();
  auto& d2 = bare.AddComponent<PushDebugger>();
  d2._debugText = engine::HandleOf(scene.Context().Label("BareText", 0, 0, 10, 10));
  (void)push;
  bare.SetActive(true);
  scene.Step();
  const std::string zero = scene.Probes().Text("BareText").value_or("");
  EXPECT_NE(zero.find("Velocity: (0.00, 0.00, 0.00)\nSpeed: 0.00 m/s\nMass: 0.00 kg"), std::string::npos) << zero;
  struct Case {
    const char* word;
    bool direction, velocity, constraints;
  };
  // The toggles accumulate over the cases because all of them use the same debugger, so each row
  // lists the state left by the rows before it. Matching ignores case, as "VELOCITY" shows, and an
  // unknown word such as "speed" changes nothing.
  for (const Case& c : {Case{"VELOCITY", true, false, true}, Case{"Direction", false, false, true}, Case{"speed", false, false, true},
                        Case{"constraints", false, false, false}}) {
    SCOPED_TRACE(c.word);
    d.ToggleGizmos(c.word);
    EXPECT_EQ(d._showPushDirection, c.direction);
    EXPECT_EQ(d._showVelocity, c.velocity);
    EXPECT_EQ(d._showConstraints, c.constraints);
  }
}

}  // namespace

namespace {

// Checks the drawn line at its two ends: the first point sits on the crate and the second lies
// along the drag. The crate is looked up after the drag, because the push may already have moved
// it.
TEST(PushSceneTest, ThePushDirectionIsDrawnFromTheCrateWhilePushingOnly) {
  Scene scene("BasicPush");
  // Held at the end of the drag: the push is still in progress.
  scene.Play(handlingtest::SampleScript().Drag(Screen({}), Screen({4, 0, 0}), 0.4f, 0, false));
  // The line is on a separate object whose name is the crate's name followed by "PushIndicator",
  // so renaming either would break this lookup.
  engine::Object* o = scene.Named("PushCratePushIndicator");
  ASSERT_NE(o, nullptr);
  const auto* line = o->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(line->Enabled());
  ASSERT_EQ(line->PositionCount(), 2);
  const Vector3 crate = scene.Named("PushCrate")->Transform().position();
  EXPECT_LT(Vector3::Distance(line->GetPosition(0), crate), 1e-4f) << "from the crate";
  const Vector3 along = line->GetPosition(1) - line->GetPosition(0);
  EXPECT_GT(along.x, 0.1f) << "toward the drag";
  EXPECT_NEAR(along.z, 0.0f, 1e-4f);
  // Two frames are allowed after the finger lifts, so the release is processed before the line is
  // checked.
  scene.Play(handlingtest::SampleScript().Up(0).WaitFrames(2));
  EXPECT_FALSE(line->Enabled()) << "hidden once released";
}

}  // namespace
