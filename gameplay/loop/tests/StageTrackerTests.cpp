/*
 * Tests the tracker's bookkeeping, its queries and its rest check, then the settle pass, the ball
 * budget and the win rule built around them. Tracker tests spawn real boxes through the scene, so
 * registration goes through the factory. The settle pass tests instead use a scripted body and a
 * stepper that counts, which makes step counts and drops exact.
 */
#include <stdexcept>
#include <vector>

#include "gameplay/levels/IMovingPlatform.h"
#include "gameplay/loop/IWinCondition.h"
#include "gameplay/loop/LevelBuilder.h"
#include "gameplay/loop/ShotBudget.h"
#include "gameplay/loop/StageSettle.h"
#include "gameplay/loop/tests/LoopTestScene.h"

namespace {

using namespace loop_test;
using Quorvel::Flow::ShotBudget;
using Quorvel::Flow::StageSettlePass;
using Quorvel::Flow::StageSettleReport;
using Quorvel::Flow::StageSettleSettings;

class StageTrackerTest : public LoopScene {};

TEST_F(StageTrackerTest, LeavingPlayCountsOutButStaysRegistered) {
  BaseObject* a = TrackedSpawn(ObjectType::BoxSquare, Vector3(0, 5, 0));
  BaseObject* b = TrackedSpawn(ObjectType::BoxSquare, Vector3(3, 5, 0));
  TrackedSpawn(ObjectType::BoxSquare, Vector3(6, 5, 0));
  ASSERT_EQ(tracker.RemainingCount(), 3);
  tracker.NotifyLeftPlay(a);
  // A repeated report must not count the object out twice: 3 registered less 1 leaves 2.
  tracker.NotifyLeftPlay(a);
  EXPECT_EQ(tracker.RemainingCount(), 2);
  EXPECT_EQ(tracker.Alive().size(), 3u);
  // Removes the object from both lists, so the registered count falls from 3 to 2 while the
  // remaining count stays at 2.
  tracker.Unregister(a);
  EXPECT_EQ(tracker.RemainingCount(), 2) << "an out-of-play object that returns to its pool was already counted out";
  tracker.Register(b);
  EXPECT_EQ(tracker.Alive().size(), 2u) << "no object twice";
  tracker.Register(nullptr);
  tracker.Unregister(nullptr);
  EXPECT_EQ(tracker.RemainingCount(), 2);
}

TEST_F(StageTrackerTest, NotifyLeftPlayForAnUnknownObjectChangesNothing) {
  BaseObject* a = TrackedSpawn(ObjectType::BoxSquare, Vector3(0, 5, 0));
  TrackedSpawn(ObjectType::BoxSquare, Vector3(3, 5, 0));
  tracker.Unregister(a);
  // Had this call recorded the unlisted object as out of play, the registration below would bring
  // it back already counted out, and the total would be 1 instead of 2.
  tracker.NotifyLeftPlay(a);
  EXPECT_EQ(tracker.RemainingCount(), 1);
  tracker.Register(a);
  EXPECT_EQ(tracker.RemainingCount(), 2) << "registering again after leaving is a fresh entry in play";
}

TEST_F(StageTrackerTest, BreaksCountTheirComboFromEachFiringPhase) {
  BaseObject* a = TrackedSpawn(ObjectType::BoxSquare, Vector3(0, 5, 0));
  BaseObject* b = TrackedSpawn(ObjectType::BoxSquare, Vector3(3, 5, 0));
  BaseObject* c = TrackedSpawn(ObjectType::BoxSquare, Vector3(6, 5, 0));
  tracker.MarkStageBuilt();
  EXPECT_EQ(tracker.TotalAtStart(), 3);
  tracker.BeginShot();
  // The returned value is the number of earlier breaks in this shot, so it runs 0, 1 and restarts
  // at 0 after the next BeginShot.
  EXPECT_EQ(tracker.NotifyBroken(a, Quorvel::Objects::BreakCause::Ball), 0);
  EXPECT_EQ(tracker.NotifyBroken(b, Quorvel::Objects::BreakCause::Chain), 1);
  EXPECT_EQ(tracker.BrokenThisShot(), 2);
  tracker.BeginShot();
  EXPECT_EQ(tracker.NotifyBroken(c, Quorvel::Objects::BreakCause::Ground), 0);
  EXPECT_EQ(tracker.RemainingCount(), 0);
  // Neither breaks nor a new shot change the starting total; only Clear resets it here.
  EXPECT_EQ(tracker.TotalAtStart(), 3);
  tracker.Clear();
  EXPECT_EQ(tracker.TotalAtStart(), 0);
  EXPECT_EQ(tracker.BrokenThisShot(), 0);
}

TEST_F(StageTrackerTest, RadiusQueryIncludesTheEdgeAndSkipsBrokenObjects) {
  BaseObject* near = TrackedSpawn(ObjectType::BoxSquare, Vector3(0, 5, 0));
  BaseObject* edge = TrackedSpawn(ObjectType::BoxSquare, Vector3(2, 5, 0));
  BaseObject* broken = TrackedSpawn(ObjectType::BoxSquare, Vector3(1, 5, 0));
  // At x = 2.5 this box is outside the radius of 2, while the one at x = 2 lies exactly on it.
  TrackedSpawn(ObjectType::BoxSquare, Vector3(2.5f, 5, 0));
  broken->Break(Quorvel::Objects::BreakCause::Ball);
  // Filled with nulls beforehand to show that the query empties the list before adding to it.
  std::vector<BaseObject*> results{nullptr, nullptr};
  tracker.QueryRadius(Vector3(0, 5, 0), 2.0f, results);
  EXPECT_EQ(results, (std::vector<BaseObject*>{near, edge}));
}

TEST_F(StageTrackerTest, ADestroyedObjectReadsAsGone) {
  BaseObject* a = TrackedSpawn(ObjectType::BoxSquare, Vector3(0, 5, 0));
  TrackedSpawn(ObjectType::BoxSquare, Vector3(3, 5, 0));
  // The handle is taken while the object exists, because the raw pointer must not be used once it
  // is destroyed.
  const engine::Handle<BaseObject> handle = engine::HandleOf(*a);
  Object::DestroyImmediate(a->Owner());
  Steps(1);
  ASSERT_FALSE(handle.IsAlive());
  EXPECT_EQ(tracker.RemainingCount(), 1);
  std::vector<engine::RigidBody*> bodies;
  tracker.CollectBodies(bodies, 8);
  EXPECT_EQ(bodies.size(), 1u);
}

TEST_F(StageTrackerTest, CollectBodiesStopsAtItsLimit) {
  for (int i = 0; i < 4; ++i) TrackedSpawn(ObjectType::BoxSquare, Vector3(3.0f * i, 5, 0));
  std::vector<engine::RigidBody*> bodies{nullptr};
  tracker.CollectBodies(bodies, 3);
  EXPECT_EQ(bodies.size(), 3u);
  // The list still holds three bodies here, so an empty result shows that a limit of 0 clears it
  // too.
  tracker.CollectBodies(bodies, 0);
  EXPECT_TRUE(bodies.empty());
}

// Reports the same velocity at every point and no spin, so only the linear part of the rest check
// is affected by it.
class Platform final : public Quorvel::Contacts::IMovingPlatform {
 public:
  Vector3 velocity;
  bool IsMoving() const override { return true; }
  Vector3 GetVelocityAt(const Vector3&) const override { return velocity; }
  Vector3 GetAngularVelocity() const override { return Vector3(); }
};

TEST_F(StageTrackerTest, AnObjectRidingAMovingTableCountsAsSettled) {
  BaseObject* rider = TrackedSpawn(ObjectType::BoxSquare, Vector3(0, 5, 0));
  rider->Body()->SetUseGravity(false);
  rider->Body()->SetVelocity(Vector3(2, 0, 0));
  // The squared speed is 4 and the squared limit 0.1225, so the box counts as moving until a
  // platform explains its motion.
  EXPECT_FALSE(tracker.IsSettled(0.35f, 1.2f));
  Platform table;
  table.velocity = Vector3(2, 0, 0);
  rider->SetTouchingPlatform(&table);
  EXPECT_TRUE(tracker.IsSettled(0.35f, 1.2f));
  // Out of play comes first, then the platform is removed. The box is again moving at 2 in its own
  // right, so only its out-of-play mark can make the stage settled.
  tracker.NotifyLeftPlay(rider);
  rider->SetTouchingPlatform(nullptr);
  EXPECT_TRUE(tracker.IsSettled(0.35f, 1.2f)) << "an object out of play does not hold the stage";
}

TEST_F(StageTrackerTest, PreSettleDropsABuiltStageOntoTheGround) {
  Ground();
  BaseObject* box = TrackedSpawn(ObjectType::BoxSquare, Vector3(0, 1.5f, 0));
  Quorvel::Flow::ScriptPhysicsStepper stepper;
  // Up to 40 steps of 0.02 s, ending after two in a row below 0.02, then two free steps. The unit
  // box falls from a centre height of 1.5 to 0.5, a drop of 1.
  const StageSettleReport report = tracker.PreSettle(&stepper, StageSettleSettings(40, 0.02f, 2, 0.02f, 2));
  EXPECT_EQ(report.Bodies, 1);
  EXPECT_TRUE(report.Converged);
  EXPECT_GT(report.Steps, 2);
  EXPECT_EQ(report.FreeSteps, 2);
  EXPECT_NEAR(report.MaxDrop, 1.0f, 0.1f);
  EXPECT_NEAR(box->Position().y, 0.5f, 0.1f);
}

// A body that falls at a fixed speed (or stops after some steps) for the settle pass.
class FallingBody final : public Quorvel::Objects::IPreSettleBody {
 public:
  float speed = 1.0f;
  // A negative value means the body never stops.
  int stopsAfter = -1;
  int steps = 0;
  bool joins = true;
  bool inPreSettle = false;
  float height = 10.0f;
  // Stores the answer as well as returning it, so inPreSettle shows whether the mode is still
  // open.
  bool BeginPreSettle() override { return inPreSettle = joins; }
  float VerticalSpeed() const override { return stopsAfter >= 0 && steps >= stopsAfter ? 0.0f : speed; }
  float Height() const override { return height; }
  void EndPreSettle() override { inPreSettle = false; }
};

class CountingStepper final : public Quorvel::Flow::IPhysicsStepper {
 public:
  std::vector<FallingBody*> bodies;
  int steps = 0;
  // Compared with the steps already completed, so a value of 2 lets two steps through and makes
  // the third throw. A negative value never throws.
  int throwAt = -1;
  void Step(float dt) override {
    if (steps == throwAt) throw std::runtime_error("step failed");
    ++steps;
    for (FallingBody* b : bodies) {
      // Counted before the speed is read, so a body with stopsAfter = 3 falls during steps 1 and 2
      // and is already still in step 3.
      ++b->steps;
      b->height -= b->VerticalSpeed() * dt;
    }
  }
};

TEST(StageSettlePassTest, BodiesThatKeepFallingRunTheCapAndTheFreeSteps) {
  FallingBody falling, resting;
  resting.joins = false;
  CountingStepper stepper;
  stepper.bodies = {&falling};
  // One body that joins, a null and one that refuses: only the first may appear in the report.
  std::vector<Quorvel::Objects::IPreSettleBody*> bodies{&falling, nullptr, &resting};
  const StageSettleReport report = StageSettlePass::Run(bodies, &stepper, StageSettleSettings(40, 0.02f, 2, 0.02f, 2), nullptr);
  EXPECT_EQ(report.Bodies, 1);
  EXPECT_FALSE(report.Converged);
  EXPECT_EQ(report.Steps, 40);
  EXPECT_EQ(report.FreeSteps, 2);
  EXPECT_EQ(stepper.steps, 42);
  EXPECT_FLOAT_EQ(report.ResidualSpeed, 1.0f);
  // The drop covers capped and free steps together: 42 steps of 0.02 s at speed 1 make 0.84, which
  // the text shows as 84.0 cm.
  EXPECT_NEAR(report.MaxDrop, 42 * 0.02f, 1e-4f);
  EXPECT_FALSE(falling.inPreSettle);
  EXPECT_EQ(report.ToString(), "1 vật · 40+2 bước · hết trần · |vy| còn 1 · sụt tối đa 84.0 cm");
}

TEST(StageSettlePassTest, QuietStepsEndThePassEarly) {
  FallingBody body;
  body.stopsAfter = 3;
  CountingStepper stepper;
  stepper.bodies = {&body};
  std::vector<Quorvel::Objects::IPreSettleBody*> bodies{&body};
  std::vector<Quorvel::Objects::IPreSettleBody*> scratch;
  const StageSettleReport report = StageSettlePass::Run(bodies, &stepper, StageSettleSettings(40, 0.02f, 2, 0.02f, 0), &scratch);
  EXPECT_TRUE(report.Converged);
  // Step 3 is the first quiet one and step 4 the second, which completes the streak of two.
  EXPECT_EQ(report.Steps, 4);
  EXPECT_TRUE(scratch.empty());
  // The early return hands back a default report, so zero bodies means the pass did not run at
  // all.
  EXPECT_EQ(StageSettlePass::Run(bodies, &stepper, StageSettleSettings(0, 0.02f, 2, 0.02f, 2), &scratch).Bodies, 0)
      << "a pass with no steps is off";
  EXPECT_EQ(StageSettlePass::Run(bodies, nullptr, StageSettleSettings(40, 0.02f, 2, 0.02f, 2), &scratch).Bodies, 0);
}

TEST(StageSettlePassTest, AThrowingStepStillEndsEveryPreSettle) {
  FallingBody a, b;
  CountingStepper stepper;
  stepper.bodies = {&a, &b};
  stepper.throwAt = 2;
  std::vector<Quorvel::Objects::IPreSettleBody*> bodies{&a, &b};
  // The exception has to reach the caller, and both bodies must have left pre-settle mode by then.
  EXPECT_THROW(StageSettlePass::Run(bodies, &stepper, StageSettleSettings(40, 0.02f, 2, 0.02f, 2), nullptr),
               std::runtime_error);
  EXPECT_FALSE(a.inPreSettle);
  EXPECT_FALSE(b.inPreSettle);
}

TEST(StageSettleSettingsTest, ConstructionClampsEveryField) {
  // Every argument lies below its floor, so each field must come out at its minimum.
  const StageSettleSettings s(-3, 0.0f, 0, 0.0f, -1);
  EXPECT_EQ(s.MaxSteps, 0);
  EXPECT_FALSE(s.Enabled());
  EXPECT_FLOAT_EQ(s.QuietSpeed, 0.0001f);
  EXPECT_EQ(s.QuietSteps, 1);
  EXPECT_FLOAT_EQ(s.StepSeconds, 0.001f);
  EXPECT_EQ(s.FreeSteps, 0);
}

TEST(ShotBudgetTest, BallsAreGrantedSpentAndRefundedWithinTheirBounds) {
  ShotBudget budget;
  budget.Reset(-4);
  EXPECT_EQ(budget.Total(), 0);
  EXPECT_FALSE(budget.HasShots());
  EXPECT_FALSE(budget.TrySpend());
  EXPECT_EQ(budget.Remaining(), 0);
  budget.Reset(5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(budget.TrySpend());
  budget.Grant(2);
  // Five balls spent and two granted: the grant raises both the remaining count and the total,
  // giving 2 of 7, and leaves the spent count at 5.
  EXPECT_EQ(budget.Remaining(), 2);
  EXPECT_EQ(budget.Total(), 7);
  EXPECT_EQ(budget.Spent(), 5);
  budget.Reset(5);
  budget.TrySpend();
  budget.TrySpend();
  // Two of five are spent, leaving 3. Returning 4 would give 7, so the refund stops at the total
  // of 5.
  budget.Refund(4);
  EXPECT_EQ(budget.Remaining(), 5);
  // Negative amounts must change neither the remaining count nor the total.
  budget.Refund(-3);
  budget.Grant(-3);
  EXPECT_EQ(budget.Remaining(), 5);
  EXPECT_EQ(budget.Total(), 5);
}

TEST_F(StageTrackerTest, WinConditionDecidesFromWhatRemains) {
  Quorvel::Flow::ClearAllObjectsWinCondition rule;
  ShotBudget budget;
  budget.Reset(0);
  EXPECT_TRUE(rule.IsWon(tracker, budget));
  EXPECT_FALSE(rule.IsLost(tracker, budget)) << "an empty stage is never lost";
  EXPECT_FLOAT_EQ(rule.GetProgress(tracker), 1.0f);
  std::vector<BaseObject*> objects;
  for (int i = 0; i < 4; ++i) objects.push_back(TrackedSpawn(ObjectType::BoxSquare, Vector3(3.0f * i, 5, 0)));
  tracker.MarkStageBuilt();
  // The first one registered is out of play but still listed: the last one keeps the level open.
  tracker.NotifyLeftPlay(objects[0]);
  for (int i = 1; i < 3; ++i) tracker.NotifyBroken(objects[static_cast<std::size_t>(i)], Quorvel::Objects::BreakCause::Ball);
  // Of four objects one left play and two broke, so three quarters are done although only two were
  // broken.
  EXPECT_FLOAT_EQ(rule.GetProgress(tracker), 0.75f);
  // The stage is lost with no balls and one object still in play; a single ball is enough to keep
  // it open.
  EXPECT_TRUE(rule.IsLost(tracker, budget));
  budget.Reset(1);
  EXPECT_FALSE(rule.IsLost(tracker, budget));
  EXPECT_FALSE(rule.IsWon(tracker, budget));
  tracker.NotifyLeftPlay(objects[3]);
  EXPECT_TRUE(rule.IsWon(tracker, budget)) << "nothing left in play";
  EXPECT_FALSE(rule.IsLost(tracker, ShotBudget{}));
}

}  // namespace
