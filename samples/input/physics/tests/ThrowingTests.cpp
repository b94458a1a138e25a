// The power meter's thresholds, change notices, text and shake; the ball's points, bounce
// sounds and flight rule; the hoop's percentage; and the dice's face reading, settle wait
// and the manager's tally.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "samples/input/physics/DiceSamples.h"
#include "samples/input/physics/ThrowingSamples.h"
#include "samples/input/physics/tests/PhysicsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::PhysicsInteraction;
using namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples;
using physicstest::Scene;
using physicstest::SampleScript;
using physicstest::Screen;
using physicstest::Vector3;

// The ball held by a finger and pulled `pull` units along x from where it was picked up.
void HoldAndPull(Scene& scene, float pull) {
  // The script ends without lifting the finger, so the ball is still held on return and the caller
  // can go on moving it. The frame after the press lets the pick-up happen at the starting spot,
  // before any pull.
  SampleScript s;
  s.Down(0, Screen(-4.0f, 0.0f)).WaitFrames(1);
  s.Move(0, Screen(-4.0f + pull, 0.0f)).WaitFrames(1);
  scene.Play(s);
}

TEST(PowerMeterTest, AJumpPastTheMaximumRaisesItFirstAndTheWarningOnTheNextFrame) {
  Scene scene("PhysicsBasketball");
  auto& meter = scene.Find<PowerMeterUI>();
  // With a maximum of 5, a pull of 4.6 reads as 4.6 / 5 = 0.92, high enough to raise both notices.
  // The meter raises one of them per frame, the maximum before the warning.
  meter._maxDistance = 5.0f;
  int max = 0, warning = 0;
  meter.OnMaxPowerReached += [&] { ++max; };
  meter.OnWarningReached += [&] { ++warning; };
  HoldAndPull(scene, 4.6f);
  // The throwable keeps within its own 3-unit pull: set the pull the meter reads directly.
  scene.Named("Ball")->Transform().SetPosition(scene.On<PhysicsThrowable>("Ball").GetDragStartPosition() + Vector3(4.6f, 0, 0));
  scene.Step(1);
  EXPECT_NEAR(meter.GetCurrentPower(), 0.92f, 1e-3f);
  EXPECT_EQ(max, 1);
  EXPECT_EQ(warning, 0);
  // The position is written again before every step, so that each reading starts from a pull of
  // 4.6 whatever the throwable did to the ball during the last frame.
  scene.Named("Ball")->Transform().SetPosition(scene.On<PhysicsThrowable>("Ball").GetDragStartPosition() + Vector3(4.6f, 0, 0));
  scene.Step(1);
  EXPECT_EQ(warning, 1);
  // Below and past the maximum again within the same hold: no second notice.
  for (float pull : {1.0f, 4.8f, 4.9f}) {
    // The powers here are 0.2, 0.96 and 0.98: the first falls below both thresholds and the next
    // rises past them again. The counts stay at 1 because a notice is spent for the whole hold,
    // not re-armed by the drop.
    scene.Named("Ball")->Transform().SetPosition(scene.On<PhysicsThrowable>("Ball").GetDragStartPosition() + Vector3(pull, 0, 0));
    scene.Step(1);
  }
  EXPECT_EQ(max, 1);
  EXPECT_EQ(warning, 1);
}

TEST(PowerMeterTest, ChangesOfAHundredthOrLessAreNotReported) {
  Scene scene("PhysicsBasketball");
  auto& meter = scene.Find<PowerMeterUI>();
  // A maximum of 10 makes one unit of pull worth 0.1 of power.
  meter._maxDistance = 10.0f;
  std::vector<float> changes;
  meter.OnPowerChanged += [&](float p) { changes.push_back(p); };
  // A pull of zero only starts the hold, which gives the drag start position read below. Whatever
  // the pick-up itself reported is cleared before the measured steps.
  HoldAndPull(scene, 0.0f);
  auto& throwable = scene.On<PhysicsThrowable>("Ball");
  const Vector3 start = throwable.GetDragStartPosition();
  changes.clear();
  // Each power is compared with that of the frame before, not with the last one reported. 0.116
  // shows it: it is 0.016 above the reported 0.1 but only 0.008 above 0.108, so it stays silent,
  // while 0.13 is 0.014 above 0.116 and is reported.
  for (float pull : {1.0f, 1.08f, 1.16f, 1.3f}) {  // 0.1, 0.108, 0.116 and 0.13
    scene.Named("Ball")->Transform().SetPosition(start + Vector3(pull, 0, 0));
    scene.Step(1);
  }
  ASSERT_EQ(changes.size(), 2u) << "0.1 is news, the steps of 0.008 are not, 0.014 is";
  EXPECT_NEAR(changes[0], 0.1f, 1e-4f);
  EXPECT_NEAR(changes[1], 0.13f, 1e-4f);
}

TEST(PowerMeterTest, NumericTextTakesHalvesToTheEvenPercentAndTheShakeGrowsAboveTheWarning) {
  Scene scene("PhysicsBasketball");
  auto& meter = scene.Find<PowerMeterUI>();
  // 12.5 goes down to 12 and 37.5 up to 38, the even neighbour in both cases. 0.125 and 0.375 are
  // exact in binary, so these are true halves and not values just beside one.
  for (auto [power, text] : std::vector<std::pair<float, const char*>>{{0.125f, "12%"}, {0.375f, "38%"}, {1.0f, "100%"}, {0.0f, "0%"}})
    EXPECT_EQ(meter.PercentText(power), text) << power;
  const float t = 0.1f;
  const Vector3 shake = meter.ShakeOffset(0.85f, t);
  // Only the length of the offset is compared, since its direction may vary with the time. A power
  // of 0.69 gives no offset at all, so the shake starts somewhere between 0.69 and 0.85.
  EXPECT_NEAR(std::hypot(shake.x, shake.y), 2.5f, 1e-4f);
  EXPECT_EQ(meter.ShakeOffset(0.69f, t), Vector3());
  // A maximum distance of 0 must not spoil a power set by hand: 3.0 is still cut to the top of the
  // range, 1.
  meter.SetMaxDistance(0.0f);
  meter.SetPowerManual(3.0f);
  EXPECT_EQ(meter.GetCurrentPower(), 1.0f);
}

TEST(ThrowableBallTest, PointsByKindAndDistance) {
  Scene scene("PhysicsBasketball");
  auto& ball = scene.On<ThrowableBall>("Ball");
  using B = ThrowableBall::BallType;
  struct Case {
    B type;
    float distance;
    int points;
  };
  // Seven units is the inclusive edge of the three-point range: 7.0 gives 3 and 6.99 gives 2. A
  // football is worth 6 at 0 and at 30 alike, and golf and bowling balls give 1.
  for (const Case& c : {Case{B::Basketball, 7.0f, 3}, Case{B::Basketball, 6.99f, 2}, Case{B::Football, 0.0f, 6},
                        Case{B::Football, 30.0f, 6}, Case{B::Golf, 50.0f, 1}, Case{B::Bowling, 1.0f, 1}}) {
    ball._ballType = c.type;
    EXPECT_EQ(ball.CalculatePoints(c.distance), c.points) << static_cast<int>(c.type) << " " << c.distance;
  }
}

TEST(ThrowableBallTest, BounceSoundsFollowTheImpactSpeedButEveryBounceCounts) {
  Scene scene("PhysicsBasketball");
  auto& ball = scene.On<ThrowableBall>("Ball");
  // Contacts count only for a ball in flight, so the pick-up and the throw must both come before
  // the first one.
  ball.HandlePickedUp();
  ball.HandleThrown();
  std::vector<float> reported;
  ball.OnBallBounce += [&](float s) { reported.push_back(s); };
  // The last two speeds test the sound limit: 1.0 is not above 1, so it is as silent as 0.5,
  // though both are counted and reported.
  for (float speed : {30.0f, 7.5f, 1.0f, 0.5f}) ball.HandleContact(speed, "Floor");
  EXPECT_EQ(ball.BounceCount(), 4);
  EXPECT_EQ(reported, (std::vector<float>{30.0f, 7.5f, 1.0f, 0.5f}));
  EXPECT_EQ(scene.Probes().SoundCount("bounce"), 2) << "only the impacts above 1 sound";
  // The rim has a sound of its own. This contact comes after the bounce checks so that it cannot
  // disturb their counts.
  ball.HandleContact(3.0f, "Rim");
  EXPECT_EQ(scene.Probes().SoundCount("rim"), 1);
}

TEST(ThrowableBallTest, ADroppedBallIsNotFlyingAndNeverScores) {
  Scene scene("PhysicsBasketball");
  auto& ball = scene.On<ThrowableBall>("Ball");
  ball.HandlePickedUp();  // the throw component then reports a drop, not a throw
  ball.HandleContact(5.0f, "Floor");
  ball.HandleTrigger("ScoreZone");
  EXPECT_EQ(ball.BounceCount(), 0);
  EXPECT_FALSE(ball.HasScored());
  // Only the throw makes the ball live. The trigger that was ignored above now scores, and the
  // second one in the same flight adds nothing.
  ball.HandleThrown();
  ball.HandleTrigger("ScoreZone");
  ball.HandleTrigger("ScoreZone");
  EXPECT_EQ(scene.Probes().Count("Score"), 1) << "once per throw";
}

TEST(BasketballHoopTest, ThePercentageOfBaskets) {
  Scene scene("PhysicsBasketball");
  auto& hoop = scene.Find<BasketballHoop>();
  auto& ball = scene.On<ThrowableBall>("Ball");
  // Before any attempt the percentage is 0, not the result of dividing by zero.
  EXPECT_EQ(hoop.ShootingPercentage(), 0.0f);
  for (int i = 0; i < 4; ++i) hoop.OnShotAttempted();
  // Attempts and baskets are counted apart: three baskets in four attempts make 75 percent. If a
  // basket also counted as an attempt, it would be three in seven. The points add up to 2 + 3 + 2
  // = 7.
  for (int points : {2, 3, 2}) hoop.OnBallScored(ball, points);
  EXPECT_FLOAT_EQ(hoop.ShootingPercentage(), 75.0f);
  EXPECT_EQ(hoop.TotalScore(), 7);
}

// ---- dice ------------------------------------------------------------------------------

// The die lies still and face i (counting from 0) points up.
void FaceUp(Scene& scene, ThrowableDice& die, int face) {
  // Entry i turns marker i to the top, so the order must match the die's marker array. Opposite
  // faces add up to 7: entries 0 and 5 differ by half a turn about x, as do 1 and 4, and entries 2
  // and 3 by half a turn about z.
  static const std::vector<Vector3> euler{{0, 0, 0}, {-90, 0, 0}, {0, 0, 90}, {0, 0, -90}, {90, 0, 0}, {180, 0, 0}};
  auto* body = die.Owner().GetComponent<engine::RigidBody>();
  // A kinematic body is not moved by gravity or contacts, so the chosen face stays up and the die
  // counts as still from the first frame.
  body->SetKinematic(true);
  die.Transform().SetRotation(engine::Quaternion::Euler(euler[static_cast<std::size_t>(face)]));
  (void)scene;
}

TEST(ThrowableDiceTest, AtRestTheHighestMarkerGivesTheValue) {
  Scene scene("PhysicsDice");
  auto& die = scene.On<ThrowableDice>("DieA");
  for (int face = 0; face < 6; ++face) {
    FaceUp(scene, die, face);
    EXPECT_EQ(die.ReadFace(), face + 1);
  }
  EXPECT_FLOAT_EQ(die.GetFaceProbability(), 1.0f / 6.0f);
  die._faceTransforms.pop_back();  // five markers for six sides: a random face
  // One draw could land in the range by luck, so the random face is read twenty times.
  for (int i = 0; i < 20; ++i) {
    const int v = die.ReadFace();
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 6);
  }
}

TEST(ThrowableDiceTest, TheResultComesAfterTheShortWaitAndTheWholeStillTime) {
  Scene scene("PhysicsDice");
  auto& die = scene.On<ThrowableDice>("DieA");
  FaceUp(scene, die, 2);
  int reports = 0;
  float at = 0.0f;
  const float start = engine::Time::Now();
  die.OnRollComplete += [&](int v) {
    ++reports;
    at = engine::Time::Now() - start;
    EXPECT_EQ(v, 3);
  };
  // The die is already lying still, so the roll consists of the waiting alone, which makes its
  // length measurable.
  die.ForceRoll({}, {});
  scene.Seconds(1.7f);
  EXPECT_EQ(reports, 0);
  scene.Seconds(0.3f);
  EXPECT_EQ(reports, 1);
  // The two waits add up to 1.8 s. The report may come one frame of 1/60 s to either side of that,
  // as time is only looked at once a frame.
  EXPECT_GE(at, 1.8f - 1.0f / 60.0f - 1e-4f);
  EXPECT_LE(at, 1.8f + 1.0f / 60.0f + 1e-4f);
  EXPECT_EQ(die.CurrentResult(), 3);
  EXPECT_FALSE(die.IsRolling());
}

TEST(ThrowableDiceTest, EachRollReportsOnceAndAPickUpCancelsTheRoll) {
  Scene scene("PhysicsDice");
  auto& die = scene.On<ThrowableDice>("DieA");
  FaceUp(scene, die, 0);
  int reports = 0;
  die.OnRollComplete += [&](int) { ++reports; };
  die.ForceRoll({}, {});
  scene.Seconds(0.5f);
  // At 0.5 s the first roll is still waiting. Were its wait left running beside the new one, the 4
  // s that follow would bring two reports.
  die.ForceRoll({}, {});  // a second roll replaces the wait of the first
  scene.Seconds(4.0f);
  EXPECT_EQ(reports, 1);
  die.ForceRoll({}, {});
  // One second is short of the 1.8 s a still die needs, so the pick-up finds the roll pending. It
  // also puts the current result back to 0.
  scene.Seconds(1.0f);
  die.HandlePickedUp();
  scene.Seconds(4.0f);
  EXPECT_EQ(reports, 1) << "the picked-up die never reports that roll";
  EXPECT_EQ(die.CurrentResult(), 0);
}

TEST(ThrowableDiceTest, AMovingDieNeverSettles) {
  Scene scene("PhysicsDice");
  auto& die = scene.On<ThrowableDice>("DieA");
  auto* body = die.Owner().GetComponent<engine::RigidBody>();
  int reports = 0;
  die.OnRollComplete += [&](int) { ++reports; };
  die.ForceRoll({}, {});
  for (int i = 0; i < 240; ++i) {
    // The spin is set anew each frame, because the simulation could slow it down. At 0.2 it is
    // slow but still too fast to count as rest, so the still time never completes.
    body->SetAngularVelocity({0.0f, 0.2f, 0.0f});
    scene.Step(1);
  }
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(die.IsRolling());
}

TEST(DiceManagerTest, TheTallyFilesReportsByValueAndRepeatsOnceFull) {
  Scene scene("PhysicsDice");
  auto& manager = scene.Find<DiceManager>();
  auto& a = scene.On<ThrowableDice>("DieA");
  auto& b = scene.On<ThrowableDice>("DieB");
  FaceUp(scene, a, 2);
  FaceUp(scene, b, 4);
  a.ForceRoll({}, {});
  b.ForceRoll({}, {});
  // Both dice need 1.8 s, so after 2.2 s both have reported: face indices 2 and 4 give 3 and 5, in
  // the order of the dice array, and a total of 8.
  scene.Seconds(2.2f);
  ASSERT_EQ(scene.Probes().Count("AllDiceRolled"), 1);
  EXPECT_EQ(manager.Results(), (std::vector<int>{3, 5}));
  EXPECT_EQ(scene.Probes().Last("Total")->value, 8.0);
  EXPECT_EQ(manager.GetTotal(), 8);
  manager.HandleRollComplete(5);  // a further report files nothing and repeats both events
  EXPECT_EQ(scene.Probes().Count("AllDiceRolled"), 2);
  EXPECT_EQ(scene.Probes().Last("Total")->value, 8.0);
  // The reset puts every slot back to 0, which makes room for reports to be filed again.
  manager.ResetAllDice();
  EXPECT_EQ(manager.Results(), (std::vector<int>{0, 0}));
  // DieA still shows 3: another die's 3 is filed under it, the first in the array.
  manager.HandleRollComplete(3);
  EXPECT_EQ(manager.Results(), (std::vector<int>{3, 0}));
}

}  // namespace
