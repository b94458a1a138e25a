/*
 * Fires a cannon in a headless runtime and checks what comes out: the launched balls, the
 * announced shots, the pool counts, the pose of the rig and the log. Rig parts, elevation limits
 * and the shoot state are settled when the cannon is bound, so tests that need a special rig or
 * asset prepare it first and call Bind afterwards. Time moves through steps of 0.02 s, which turns
 * durations into frame counts; a check with no step before it shows that the effect happened
 * within the call. Spread patterns are also planned directly, without firing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <memory>

#include "engine/core/Time.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "gameplay/cannon/CannonAim.h"
#include "gameplay/cannon/CannonSpread.h"
#include "gameplay/cannon/tests/CannonTestScene.h"

namespace {

using namespace cannon_test;
using engine::LogCapture;
using engine::LogLevel;
using Quorvel::Gameplay::AimSolution;
using Quorvel::Gameplay::CannonSpread;
using Quorvel::Gameplay::ShotKind;
using Quorvel::Gameplay::SpreadBall;
using Quorvel::Gameplay::SpreadFormation;

float ElevationOf(const Vector3& d) { return CannonMath::ElevationOf(d); }
// Heading in degrees relative to +z, positive toward +x. Flattening first removes the elevation,
// so a raised barrel reads the same yaw.
float YawOf(const Vector3& d) { return CannonMath::SignedYaw(Vector3::forward(), CannonMath::Flatten(d, Vector3::forward())); }

std::shared_ptr<CannonConfig> Config() { return std::make_shared<CannonConfig>(); }

class CannonTest : public CannonScene {
 protected:
  // Frames until the cannon may shoot again; -1 when it does not within the limit.
  int FramesUntilReady(Cannon& cannon, int limit = 200) {
    // Checks before it steps, so a ready cannon returns 0 and no time passes. The default limit
    // allows 4 s of game time.
    for (int i = 0; i <= limit; ++i) {
      if (cannon.CanShoot()) return i;
      rt.Step(0.02);
    }
    return -1;
  }
  // Waits out the cooldown, so it may step the runtime before firing. It uses EXPECT because
  // gtest's ASSERT macros return without a value and cannot stand in a function that has a result;
  // after a failure the handle may be dead.
  engine::Handle<Ball> Fire(Cannon& cannon, const Vector3& target = Vector3(0, 1, 20)) {
    engine::Handle<Ball> ball;
    EXPECT_NE(FramesUntilReady(cannon), -1);
    EXPECT_TRUE(cannon.TryShootAtWorldPoint(target, 3, ball));
    return ball;
  }
};

TEST_F(CannonTest, AShotLaunchesOneBallAlongTheSolvedArcAndAnnouncesIt) {
  Cannon& cannon = MakeCannon();
  ASSERT_TRUE(cannon.CanShoot());
  engine::Handle<Ball> ball;
  const Vector3 target(4, 1, 20);
  ASSERT_TRUE(cannon.TryShootAtWorldPoint(target, 2, ball));
  ASSERT_TRUE(ball.IsAlive());
  EXPECT_EQ(cannon.LiveBallCount(), 1);
  EXPECT_TRUE(cannon.HasBallsInFlight());

  AimSolution expected;
  // Solving the same target again at the launch speed of 50 must give the arc that the shot used;
  // the velocity check below relies on the same 50.
  ASSERT_TRUE(cannon.Aim()->TrySolve(target, 50, expected));
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NEAR(Vector3::Distance(shots[0].Origin, expected.Origin), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(shots[0].Direction, expected.Direction), 0.0f, 1e-4f);
  EXPECT_EQ(shots[0].BallsRemaining, 2);
  EXPECT_EQ(shots[0].Kind, ShotKind::Normal);
  EXPECT_NEAR(Vector3::Distance(ball->Body()->Velocity(), Vector3(expected.Direction * 50.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(engine::Angle(cannon.Barrel()->AimRotation(), expected.Rotation), 0.0f, 1e-3f)
      << "the barrel snaps to the shot";
  EXPECT_TRUE(cannon.HasLastShot());
  EXPECT_EQ(cannon.LastShotDirection(), shots[0].Direction);

  const ShotSpec heavy = ShotSpec::Normal.Scaled(1.2f, 1.0f, 1.0f);
  ASSERT_NE(FramesUntilReady(cannon), -1);
  ASSERT_TRUE(cannon.TryShootAtWorldPoint(target, 7, heavy, ball));
  EXPECT_EQ(shots.back().Kind, ShotKind::Heavy);
  EXPECT_EQ(shots.back().BallsRemaining, 7) << "the caller's count, unchanged";
}

TEST_F(CannonTest, PrewarmDeclaresAtLeastTwoBallsOfDemand) {
  Cannon& unbound = MakeCannon(false);
  unbound.PrewarmBalls(5);
  EXPECT_EQ(pools->Find(unbound.ballPrefab.Get()), nullptr) << "nothing without the pool service";
  Cannon& cannon = MakeCannon();
  cannon.PrewarmBalls(0);
  // The entry stays valid across the second PrewarmBalls call, which raises the demand in place: 0
  // asked gives the minimum of 2, 5 asked gives 5.
  const auto* entry = pools->Find(cannon.ballPrefab.Get());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Demand, 2);
  cannon.PrewarmBalls(5);
  EXPECT_EQ(entry->Demand, 5);
  EXPECT_EQ(pools->TotalInstantiated(), 0) << "demand only; the warm-up creates them";
}

TEST_F(CannonTest, TheCooldownRunsOnScaledTime) {
  Cannon& cannon = MakeCannon();
  Fire(cannon);
  EXPECT_FALSE(cannon.CanShoot());
  const int frames = FramesUntilReady(cannon);
  EXPECT_GE(frames, 9);
  EXPECT_LE(frames, 10) << "0.18 s of 0.02 s frames";
  engine::Time::SetTimeScale(0.5f);
  Fire(cannon);
  // At half speed a frame counts for 0.01 s, so the same 0.18 s takes 18 frames.
  const int slow = FramesUntilReady(cannon);
  // The time scale is static state, so it goes back to 1 before another test can see it.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_GE(slow, 18);
  EXPECT_LE(slow, 19) << "slow motion stretches it in real time";
}

TEST_F(CannonTest, AFullLiveListRecyclesTheOldestBallUnlessTheAssetBlocks) {
  Cannon& cannon = MakeCannon();
  // Fanned out into empty space, so that no ball touches another and none resolves.
  auto fan = [](int i) { return Vector3(-12.0f + 4.0f * static_cast<float>(i), 1.0f, 20.0f); };
  std::vector<engine::Handle<Ball>> fired;
  // Aim points run from x = -12 to 8 in steps of 4, and the seventh goes to 12. Six balls fill the
  // default cap.
  for (int i = 0; i < 6; ++i) fired.push_back(Fire(cannon, fan(i)));
  ASSERT_EQ(cannon.LiveBallCount(), 6);
  // Rules out that a ball was spent by itself, which could make room without any recycling.
  for (const auto& b : fired) ASSERT_FALSE(b->IsResolved() || b->HasHitAnything());
  Fire(cannon, fan(6));
  EXPECT_EQ(cannon.LiveBallCount(), 6);
  EXPECT_TRUE(cannon.LiveBalls()[0] == fired[1]) << "the oldest made room";

  auto blocking = Config();
  blocking->liveBallCapBlocksShots = true;
  Cannon& strict = MakeCannon(true, blocking);
  std::vector<engine::Handle<Ball>> held;
  for (int i = 0; i < 6; ++i) held.push_back(Fire(strict, fan(i)));
  // 0.24 s, longer than the 0.18 s cooldown, so the refusal below is due to the cap and not to the
  // cooldown.
  Steps(12);
  EXPECT_FALSE(strict.CanShoot()) << "a full cap refuses";
  engine::Handle<Ball> none;
  EXPECT_FALSE(strict.TryShootAtWorldPoint(Vector3(0, 1, 10), 0, none));
  EXPECT_FALSE(none.IsAlive());
  // An entry from the middle of the list, destroyed without going through the pool. The step lets
  // the destruction take effect before the cannon is asked again.
  Object::Destroy(held[2]->Owner());
  rt.Step(0.02);
  EXPECT_TRUE(strict.CanShoot()) << "a destroyed entry frees its slot";

  auto none0 = Config();
  none0->maxLiveBalls = 0;
  Cannon& capped = MakeCannon(true, none0);
  EXPECT_FALSE(capped.TryShootAtWorldPoint(Vector3(0, 1, 10), 0, none)) << "a cap of 0 fires nothing";
}

TEST_F(CannonTest, SpentBallsGoBackToTheirPool) {
  // A ball is gone after 0.3 s of life and 0.1 s of fading. The second shot follows the first by
  // about 0.18 s, so both are alive when counted, and the 0.8 s stepped below outlasts them.
  ballConfig->maxLifetime = 0.3f;
  ballConfig->fadeDuration = 0.1f;
  Cannon& cannon = MakeCannon();
  Fire(cannon);
  Fire(cannon);
  EXPECT_EQ(cannon.LiveBallCount(), 2);
  Steps(40);
  EXPECT_FALSE(cannon.HasBallsInFlight());
  EXPECT_EQ(cannon.LiveBallCount(), 0);
  EXPECT_EQ(pools->TotalLive(), 0);
  EXPECT_EQ(pools->TotalIdle(), 2);
}

TEST_F(CannonTest, RecycleAllReturnsEveryBallAndSnapsToRest) {
  Cannon& cannon = MakeCannon();
  Fire(cannon, Vector3(8, 1, 20));
  Fire(cannon, Vector3(-8, 1, 20));
  cannon.BeginScriptedAim();
  cannon.RecycleAll();
  EXPECT_EQ(cannon.LiveBallCount(), 0);
  EXPECT_EQ(pools->TotalLive(), 0);
  EXPECT_FALSE(cannon.HasScriptedAim());
  EXPECT_EQ(cannon.SmoothedAim(), cannon.RestPose());
  // Setting the quiet time to the full delay lets the idle pose act at once instead of after
  // another wait.
  EXPECT_FLOAT_EQ(cannon.QuietSeconds(), cannon.RestReturnDelay());
  EXPECT_NEAR(engine::Angle(cannon.Barrel()->AimRotation(), cannon.RestPose()), 0.0f, 1e-3f);
  EXPECT_NEAR(ElevationOf(cannon.MuzzleDirection()), 16.0f, 1e-3f) << "the rest pose at restElevation";
}

TEST_F(CannonTest, SpreadPatternsAimAtTheirOffsetsAndLoseImpulsePerStep) {
  Cannon& cannon = MakeCannon();
  const Quorvel::Gameplay::ICannonAim& aim = *cannon.Aim();
  const Vector3 target(0, 1, 20);
  AimSolution main;
  ASSERT_TRUE(aim.TrySolve(target, 50, main));
  Vector3 side;
  Vector3 flat;
  CannonSpread::Axes(main.Direction, side, flat);
  EXPECT_NEAR(Vector3::Distance(side, Vector3::right()), 0.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(flat, Vector3::forward()), 0.0f, 1e-5f);

  // A line of 5: +1, -1, +2, -2 side steps; the outer pair loses the falloff twice.
  const ShotSpec line = ShotSpec::Normal.WithSpread(5, 4, 1.5f, SpreadFormation::Line, 0.5f);
  // Odd indices go to the right and even ones to the left, with step (i + 1) / 2: index 3 is 2
  // steps out, so its aim point moves 2 * 1.5 = 3 units and its impulse is 0.5 * 0.5 = 0.25. Index
  // 0 is the main ball, so the loops start at 1.
  const float steps[] = {1, -1, 2, -2};
  const float impulses[] = {0.5f, 0.5f, 0.25f, 0.25f};
  for (int i = 1; i < 5; ++i) {
    const SpreadBall b = CannonSpread::Plan(i, target, main, line, aim, 50, 0.26f);
    EXPECT_NEAR(Vector3::Distance(b.AimPoint, Vector3(target + side * (1.5f * steps[i - 1]))), 0.0f, 1e-4f) << i;
    EXPECT_TRUE(b.Aimed);
    AimSolution own;
    // An extra ball gets an arc solved to its own aim point rather than a turned copy of the main
    // one.
    ASSERT_TRUE(aim.TrySolve(b.AimPoint, 50, own));
    EXPECT_NEAR(Vector3::Distance(b.Direction, own.Direction), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b.Spec.ImpulseScale(), impulses[i - 1]);
    EXPECT_EQ(b.Spec.SpreadCount(), 5) << "the spread fields stay; only the impulse is scaled";
    // The extra ball starts 0.6 of a radius (0.156 units) ahead along its own direction, so it
    // does not share a start point with the main ball.
    EXPECT_NEAR(Vector3::Distance(b.Origin, Vector3(main.Origin + b.Direction * (0.6f * 0.26f))), 0.0f, 1e-5f);
  }

  // A ring of 5: four aim points on a circle, from the side axis toward the flat forward.
  const ShotSpec ring = ShotSpec::Normal.WithSpread(5, 4, 2.0f, SpreadFormation::Ring, 0.5f);
  // Four extra balls split the circle into quarter turns. They all sit one step from the centre,
  // so each loses the falloff once, unlike the outer pair of the line.
  const Vector3 expectedOffsets[] = {side * 2.0f, flat * 2.0f, side * -2.0f, flat * -2.0f};
  for (int i = 1; i < 5; ++i) {
    const SpreadBall b = CannonSpread::Plan(i, target, main, ring, aim, 50, 0.26f);
    EXPECT_NEAR(Vector3::Distance(Vector3(b.AimPoint - target), expectedOffsets[i - 1]), 0.0f, 1e-4f) << i;
    EXPECT_FLOAT_EQ(b.Spec.ImpulseScale(), 0.5f);
  }

  // No spacing: the yaw fallback, for either formation.
  for (SpreadFormation formation : {SpreadFormation::Line, SpreadFormation::Ring}) {
    // With a spacing of 0 the aim points would coincide, so the balls are fanned by yaw instead:
    // the 6 degree angle times 1, -1, 2 and -2. The elevation stays that of the main shot, and
    // Aimed is false because no separate arc was solved.
    const ShotSpec fan = ShotSpec::Normal.WithSpread(5, 6, 0, formation, 1.0f);
    const float yaws[] = {6, -6, 12, -12};
    for (int i = 1; i < 5; ++i) {
      const SpreadBall b = CannonSpread::Plan(i, target, main, fan, aim, 50, 0.26f);
      EXPECT_FALSE(b.Aimed);
      EXPECT_NEAR(YawOf(b.Direction), YawOf(main.Direction) + yaws[i - 1], 1e-3f) << i;
      EXPECT_NEAR(ElevationOf(b.Direction), ElevationOf(main.Direction), 1e-3f);
    }
  }

  // A shot straight down uses +x as its side axis.
  CannonSpread::Axes(Vector3::down(), side, flat);
  // A vertical direction has no heading to take a right-hand side from, so a fixed axis stands in.
  EXPECT_EQ(side, Vector3::right());
  EXPECT_NEAR(Vector3::Distance(flat, Vector3::forward()), 0.0f, 1e-5f);
}

TEST_F(CannonTest, ASpreadShotLaunchesItsExtraBallsBesideTheMainOne) {
  Cannon& cannon = MakeCannon();
  const ShotSpec triple = ShotSpec::Normal.WithSpread(3, 4, 1.5f, SpreadFormation::Line, 0.7f);
  engine::Handle<Ball> ball;
  ASSERT_TRUE(cannon.TryShootAtWorldPoint(Vector3(0, 1, 20), 1, triple, ball));
  ASSERT_EQ(cannon.LiveBallCount(), 3);
  EXPECT_TRUE(cannon.LiveBalls()[0] == ball) << "the main ball is returned";
  EXPECT_EQ(shots.size(), 1u) << "one signal for the whole shot";
  EXPECT_EQ(shots[0].Kind, ShotKind::Volley);
  // The live list keeps launch order: the main ball, then index 1 to the right and index 2 to the
  // left.
  const float right = cannon.LiveBalls()[1]->Body()->Velocity().x;
  const float left = cannon.LiveBalls()[2]->Body()->Velocity().x;
  EXPECT_GT(right, 0.5f);
  EXPECT_LT(left, -0.5f);
}

TEST_F(CannonTest, TheEntranceBlocksShotsUntilItEnds) {
  Cannon& cannon = MakeCannon();
  const Vector3 rest = cannon.RestPosition();
  cannon.PlayEntrance();
  EXPECT_TRUE(cannon.IsEntering());
  // No step has run yet, so the drop of 1.8 and the scale of 0.72 must be applied inside
  // PlayEntrance; otherwise the cannon could show for a frame at its rest.
  EXPECT_NEAR(cannon.Transform().localPosition().y, rest.y - 1.8f, 1e-5f) << "jumps to its start pose";
  EXPECT_NEAR(cannon.Transform().localScale().x, 0.72f, 1e-5f);
  EXPECT_FALSE(cannon.CanShoot());
  const int frames = FramesUntilReady(cannon);
  // 0.57 / 0.02 is 28.5, so the entrance ends within the 29th frame.
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 29) << "0.12 s delay plus 0.45 s";
  EXPECT_FALSE(cannon.IsEntering());
  EXPECT_NEAR(Vector3::Distance(cannon.Transform().localPosition(), rest), 0.0f, 1e-5f);
  EXPECT_EQ(cannon.Transform().localScale(), Vector3::one());

  auto open = Config();
  open->entranceBlocksShots = false;
  Cannon& relaxed = MakeCannon(true, open);
  relaxed.PlayEntrance();
  EXPECT_TRUE(relaxed.IsEntering());
  EXPECT_TRUE(relaxed.CanShoot());

  auto off = Config();
  off->entranceEnabled = false;
  Cannon& plain = MakeCannon(true, off);
  plain.PlayEntrance();
  EXPECT_FALSE(plain.IsEntering());
  Cannon& unbound = MakeCannon(false);
  unbound.PlayEntrance();
  EXPECT_FALSE(unbound.IsEntering()) << "only once bound";
}

TEST_F(CannonTest, ARigGrowthStillRunningCompletesBeforeTheShot) {
  Cannon& cannon = MakeCannon();
  cannon.SetRigScale(1.5f, 1.0f, 0.3f, 0.0f);
  // 0.06 s into a growth of 1 s. Fire finds the cannon ready and steps no further, so the jump to
  // 1.5 comes from the shot itself: the muzzle has to be in its final place before the origin is
  // taken.
  Steps(3);
  EXPECT_LT(cannon.RigScale(), 1.4f);
  Fire(cannon);
  EXPECT_FLOAT_EQ(cannon.RigScale(), 1.5f);
  EXPECT_NEAR(cannon.Transform().localScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(shots.back().Origin, cannon.LastShotOrigin()), 0.0f, 1e-6f);
  cannon.SetRigScale(1.0f);
  EXPECT_EQ(cannon.Transform().localScale(), Vector3::one());
}

TEST_F(CannonTest, TheLowestElevationIsNeverAboveSixteenDegreesDown) {
  struct Case {
    float component;
    bool withAsset;
    float asset;
    float expected;
  };
  // The asset's value replaces the component's, and the lower of that and -16 wins: an asset of -5
  // gives -16 even though the component says -25, and -30 stays -30.
  const Case cases[] = {{-10, false, 0, -16}, {-25, false, 0, -25}, {-25, true, -5, -16}, {0, true, -30, -30}};
  for (const Case& c : cases) {
    std::shared_ptr<CannonConfig> config;
    if (c.withAsset) {
      config = Config();
      config->minElevation = c.asset;
    }
    Cannon& cannon = MakeCannon(false, config);
    cannon.minElevation = c.component;
    EXPECT_EQ(cannon.MinElevation(), c.expected);
    cannon.Bind(pools.get(), &bus, nullptr);
    EXPECT_EQ(static_cast<const Quorvel::Gameplay::CannonAim*>(cannon.Aim())->MinElevation(), c.expected);
  }
  CannonConfig edited;
  // OnValidate brings the 70 down to 60, and resolving then still takes the lower of 60 and -16.
  // An entrance duration of 0 resolves to the default of 0.45 s.
  edited.minElevation = 70;
  edited.OnValidate();
  EXPECT_EQ(edited.minElevation, 60.0f);
  EXPECT_EQ(edited.ResolvedMinElevation(), -16.0f);
  edited.entranceSeconds = 0;
  EXPECT_EQ(edited.ResolvedEntranceSeconds(), 0.45f);
}

TEST_F(CannonTest, MissingRigPartsLogOnceAndFallBack) {
  LogCapture log;
  Cannon& cannon = MakeCannon(false);
  // The handles are cleared after MakeCannon has wired them and before Bind, which is where the
  // missing parts are reported and the fallbacks chosen.
  cannon.rootTransform = nullptr;
  cannon.spawnTransform = nullptr;
  cannon.Bind(pools.get(), &bus, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Cannon] rootTransform is unassigned; falling back to the rig root. Aiming will rotate the "
                           "whole mount. Wire it to the barrel pivot, or run Quorvel/Setup/Wire Cannon Barrel Rig."));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "[Cannon] spawnTransform is unassigned; balls will launch from the aim pivot instead of "
                           "the muzzle."));
  EXPECT_EQ(cannon.Barrel()->Pivot(), &cannon.Transform()) << "the whole mount turns";
  EXPECT_TRUE(cannon.CanShoot());
  engine::Handle<Ball> ball;
  EXPECT_TRUE(cannon.TryShootAtWorldPoint(Vector3(0, 0, 15), 0, ball));
}

TEST_F(CannonTest, TheShootStateIsCheckedOnceAtBinding) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState(0, "Idle", 1.0f, true);
  controller->AddState(0, "CannonRigShoot", 0.3f, false);
  struct Case {
    const char* name;
    bool hasController;
    bool active;
    const char* stateName;
    LogLevel level;
    const char* message;  // empty: nothing logged, the state plays
  };
  // Each failing row breaks one link: controller, state name, active rig, or the state within the
  // controller. The rest of the row is valid, so the expected message can be traced to that link.
  const Case cases[] = {
      {"good", true, true, "CannonRigShoot", LogLevel::Information, ""},
      {"no controller", false, true, "CannonRigShoot", LogLevel::Error,
       "[Cannon] The animator has no controller; the shoot animation cannot play."},
      {"no name", true, true, "", LogLevel::Warning, "[Cannon] No shoot state name set; firing will not animate."},
      {"inactive", true, false, "CannonRigShoot", LogLevel::Error,
       "[Cannon] The assigned animator lives on 'Rig' (root 'Cannon'), which is inactive or disabled, so no shoot "
       "state can be looked up on it. Point the Animator field at the rig this cannon actually drives."},
      {"missing state", true, true, "Fire", LogLevel::Error,
       "[Cannon] The animator controller has no state called 'Fire' on layer 0, so firing cannot animate. Check the "
       "name, or run Quorvel/Setup/Repair Cannon Animator."},
  };
  for (const Case& c : cases) {
    Cannon& cannon = MakeCannon(false);
    Object& rig = Object::Create("Rig", cannon.Transform());
    engine::Animator& animator = rig.AddComponent<engine::Animator>();
    if (c.hasController) animator.SetController(controller);
    rig.SetActive(c.active);
    cannon.animator = engine::HandleOf(animator);
    cannon.shootStateName = c.stateName;
    // The capture starts after the rig is built, so the empty log of the good row covers the
    // binding alone.
    LogCapture log;
    cannon.Bind(pools.get(), &bus, nullptr);
    if (*c.message) {
      EXPECT_TRUE(log.Contains(c.level, c.message)) << c.name;
      EXPECT_FALSE(cannon.CanPlayShootState()) << c.name;
    } else {
      EXPECT_TRUE(log.Entries().empty()) << c.name;
      ASSERT_TRUE(cannon.CanPlayShootState());
      engine::Handle<Ball> ball;
      ASSERT_TRUE(cannon.TryShootAtWorldPoint(Vector3(0, 1, 20), 0, ball));
      EXPECT_TRUE(animator.CurrentState(0).IsName("CannonRigShoot")) << "the shot plays it";
    }
  }
  LogCapture quiet;
  Cannon& bare = MakeCannon(false);
  bare.Bind(pools.get(), &bus, nullptr);
  EXPECT_TRUE(quiet.Entries().empty()) << "no animator: silent";
}

TEST_F(CannonTest, ATemplateWithoutABallFiresNothing) {
  Cannon& cannon = MakeCannon();
  Object& crate = Object::CreateTemplate("Crate");
  const ShotSpec wrong = ShotSpec::Normal.WithBallPrefab(crate.GetHandle());
  LogCapture log;
  engine::Handle<Ball> ball;
  const Vector3 target(6, 1, 15);
  // The template is refused after aiming but before a ball, a signal or a cooldown exists, which
  // is why the barrel has turned while nothing else changed.
  EXPECT_FALSE(cannon.TryShootAtWorldPoint(target, 0, wrong, ball));
  EXPECT_FALSE(ball.IsAlive());
  EXPECT_EQ(log.Messages(LogLevel::Error),
            std::vector<std::string>{"[Cannon] 'Crate' has no Ball component; the shot fired nothing. A projectile "
                                     "override must be a Ball prefab."});
  EXPECT_TRUE(shots.empty());
  EXPECT_TRUE(cannon.CanShoot()) << "no cooldown after a refusal";
  EXPECT_EQ(cannon.LiveBallCount(), 0);
  AimSolution solved;
  ASSERT_TRUE(cannon.Aim()->TrySolve(target, 50, solved));
  EXPECT_NEAR(engine::Angle(cannon.SmoothedAim(), solved.Rotation), 0.0f, 1e-3f) << "the barrel keeps the solved aim";

  Object& gone = BallTemplate("Heavy");
  const ShotSpec stale = ShotSpec::Normal.WithBallPrefab(gone.GetHandle());
  // Destroyed at once, so the handle in the spec is already dead when the shot reads it.
  Object::DestroyImmediate(gone);
  ASSERT_TRUE(cannon.TryShootAtWorldPoint(target, 0, stale, ball)) << "a destroyed override falls back to the own ball";
  EXPECT_EQ(ball->Owner().Name(), "Ball");
}

TEST_F(CannonTest, ShotsAtATapGoThroughTheAimResolver) {
  struct Resolver : Quorvel::Gameplay::IAimResolver {
    float clearance = -1;
    bool answer = true;
    // Records the clearance it is asked for and writes a target even when it answers false, so a
    // refusal has to come from the return value.
    bool TryResolve(const engine::Vector2&, float surfaceClearance, Vector3& worldTarget) override {
      clearance = surfaceClearance;
      worldTarget = Vector3(0, 1, 12);
      return answer;
    }
  };
  auto resolver = std::make_shared<Resolver>();
  Cannon& cannon = MakeCannon(false);
  engine::Handle<Ball> ball;
  cannon.Bind(pools.get(), &bus, nullptr);
  EXPECT_FALSE(cannon.TryShootAt(engine::Vector2(10, 10), 0, ball)) << "no resolver";
  cannon.Bind(pools.get(), &bus, resolver);
  resolver->answer = false;
  EXPECT_FALSE(cannon.TryShootAt(engine::Vector2(10, 10), 0, ball));
  resolver->answer = true;
  // The first factor of Scaled is the ball size: 2 doubles the 0.26 radius, and the resolver gets
  // the doubled one.
  ASSERT_TRUE(cannon.TryShootAt(engine::Vector2(10, 10), 0, ShotSpec::Normal.Scaled(2, 1, 1), ball));
  EXPECT_FLOAT_EQ(resolver->clearance, 0.52f) << "one ball radius off the surface";
}

TEST_F(CannonTest, TheBarrelTurnsAtItsSpeedAndTheIdlePoseBringsTheHeadingBack) {
  Cannon& cannon = MakeCannon();
  rt.Step(0.02);
  cannon.LookAtTarget(Vector3(15, 1, 5));
  // The target lies about 72 degrees to the right (atan(15 / 5)), more than one frame's 900 * 0.02
  // = 18 degrees, so the first step must leave a gap. Six steps could cover 108 degrees and so
  // close it.
  const float before = engine::Angle(cannon.SmoothedAim(), cannon.DesiredRotation());
  ASSERT_GT(before, 40.0f);
  rt.Step(0.02);
  EXPECT_NEAR(before - engine::Angle(cannon.SmoothedAim(), cannon.DesiredRotation()), 900 * 0.02f, 0.05f);
  Steps(5);
  EXPECT_TRUE(cannon.IsAimSettled(0.0f));
  const float yaw = YawOf(cannon.MuzzleDirection());
  const float elevation = ElevationOf(cannon.MuzzleDirection());
  EXPECT_GT(yaw, 50.0f);

  // These 0.8 s and the 0.12 s stepped before make 0.92 s without a command.
  Steps(40);  // still inside the 1.1 s quiet delay
  EXPECT_NEAR(YawOf(cannon.MuzzleDirection()), yaw, 1e-3f);
  Steps(200);
  EXPECT_NEAR(YawOf(cannon.MuzzleDirection()), 0.0f, 0.05f) << "back to the rest heading";
  EXPECT_NEAR(ElevationOf(cannon.MuzzleDirection()), elevation, 0.05f) << "keeping its elevation";

  // The speed of 0.5 is raised to 1 degree per second, so a 0.02 s step closes 0.02 degrees of the
  // gap.
  cannon.ScriptedAimAtElevation(40.0f, 0.5f);
  EXPECT_FALSE(cannon.HasScriptedAim()) << "only BeginScriptedAim sets the flag";
  cannon.BeginScriptedAim();
  const float gap = engine::Angle(cannon.SmoothedAim(), cannon.DesiredRotation());
  rt.Step(0.02);
  EXPECT_NEAR(gap - engine::Angle(cannon.SmoothedAim(), cannon.DesiredRotation()), 1.0f * 0.02f, 2e-3f)
      << "at least 1 degree per second";
  EXPECT_FALSE(cannon.IsAimSettled(0.0f));
  cannon.EndScriptedAim();
  EXPECT_FALSE(cannon.HasScriptedAim());
}

TEST_F(CannonTest, BoosterAimsSnapTheBarrel) {
  Cannon& cannon = MakeCannon();
  Vector3 origin;
  Vector3 direction;
  ASSERT_TRUE(cannon.TryAimAtElevation(40.0f, origin, direction));
  EXPECT_NEAR(ElevationOf(direction), 40.0f, 1e-3f);
  EXPECT_NEAR(YawOf(direction), 0.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(direction, cannon.MuzzleDirection()), 0.0f, 1e-5f);
  EXPECT_NEAR(engine::Angle(cannon.Barrel()->AimRotation(), cannon.SmoothedAim()), 0.0f, 1e-3f);
  EXPECT_EQ(cannon.LastShotOrigin(), origin);

  const Vector3 target(3, 0, 9);
  Vector3 velocity;
  float flight = 0;
  ASSERT_TRUE(cannon.TryAimArc(target, 3.0f, 9.81f, origin, velocity, flight));
  // Replays the throw as origin + velocity * t - g * t^2 / 2; the returned flight time must bring
  // it to the target.
  const Vector3 landing = Vector3(origin + velocity * flight) + Vector3(0, -0.5f * 9.81f * flight * flight, 0);
  EXPECT_NEAR(Vector3::Distance(landing, target), 0.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(cannon.LastShotDirection(), velocity.normalized()), 0.0f, 1e-5f);
  EXPECT_LT(DegreesBetween(cannon.MuzzleDirection(), velocity), 0.5f) << "the barrel points along the throw";

  Cannon& unbound = MakeCannon(false);
  // A refused aim still sets the origin to the current muzzle position, and a refused arc sets the
  // flight time to 0, so no value from the earlier calls remains in them.
  EXPECT_FALSE(unbound.TryAimAtElevation(40.0f, origin, direction));
  EXPECT_EQ(origin, unbound.MuzzlePosition());
  EXPECT_FALSE(unbound.TryAimArc(target, 3.0f, 9.81f, origin, velocity, flight));
  EXPECT_EQ(flight, 0.0f);
  EXPECT_FALSE(cannon.TryAimArc(target, 3.0f, 0.0f, origin, velocity, flight)) << "no gravity, no arc";
}

TEST_F(CannonTest, PlacingTheRestKeepsAnEntranceRising) {
  Cannon& loose = MakeCannon(false);
  loose.PlaceRestAt(Vector3(1, 2, 3));
  EXPECT_EQ(loose.Transform().localPosition(), Vector3(1, 2, 3)) << "before binding the transform moves";
  // The stamp moves when the transform is changed, so an equal stamp shows that no write took
  // place, which an equal position could not.
  const auto stamp = loose.Transform().ChangeStamp();
  loose.PlaceRestAt(Vector3(1, 2, 3));
  EXPECT_EQ(loose.Transform().ChangeStamp(), stamp) << "the same point changes nothing";
  loose.Bind(pools.get(), &bus, nullptr);
  EXPECT_EQ(loose.RestPosition(), Vector3(1, 2, 3)) << "binding captures it as the authored place";

  Object& parent = Object::Create("Rig");
  parent.Transform().SetPosition(Vector3(0, 0, -5));
  Cannon& cannon = MakeCannon();
  // Keeps the local pose, so the cannon moves along to the parent's z of -5. Binding once more
  // takes this as the new rest.
  cannon.Transform().SetParent(&parent.Transform(), false);
  cannon.Bind(pools.get(), &bus, nullptr);
  cannon.PlayEntrance();
  // 0.2 s is past the 0.12 s delay and before the rise ends at 0.48 s, so the rise is partly done.
  Steps(10);
  const float rise = cannon.Entrance().Rise();
  ASSERT_LT(rise, -0.1f);
  // The point is in world space although the parent sits at z = -5. The entrance offset is kept on
  // top of it, so the cannon does not jump to its rest in the middle of the rise.
  cannon.PlaceRestAt(Vector3(2, 1, 0));
  EXPECT_NEAR(Vector3::Distance(cannon.RestPosition(), Vector3(2, 1, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(cannon.Transform().position(), Vector3(2, 1 + rise, 0)), 0.0f, 1e-5f)
      << "the rise is kept above the new rest";
}

TEST_F(CannonTest, TheConfigurationAssetOverridesFieldByField) {
  const std::shared_ptr<CannonConfig> shipped = CannonConfig::Load();
  const CannonConfig defaults;
  EXPECT_EQ(shipped->aimSpeed, defaults.aimSpeed);
  EXPECT_EQ(shipped->maxLiveBalls, defaults.maxLiveBalls);
  EXPECT_EQ(shipped->entranceBlocksShots, defaults.entranceBlocksShots);

  engine::testing::TempFolder folder;
  std::filesystem::create_directories(folder / "config");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before Load reads it.
  std::ofstream(folder / "config" / "CannonConfig.json")
      << R"({"maxLiveBalls": 3, "aimSpeed": "fast", "minElevation": 80, "maxElevation": 50, "idleBehaviour": 3})";
  const std::filesystem::path previous = engine::Resources::AssetsRoot();
  engine::Resources::SetAssetsRoot(folder.Path());
  LogCapture log;
  const std::shared_ptr<CannonConfig> custom = CannonConfig::Load();
  std::ofstream(folder / "config" / "CannonConfig.json") << "{ not json";
  // Drops the loaded config, so that the next Load reads the changed file instead of returning a
  // cached object.
  engine::Resources::UnloadAll();
  const std::shared_ptr<CannonConfig> broken = CannonConfig::Load();
  std::filesystem::remove(folder / "config" / "CannonConfig.json");
  engine::Resources::UnloadAll();
  const std::shared_ptr<CannonConfig> missing = CannonConfig::Load();
  // The assets root is static state. It is restored before the checks, so a failing one cannot
  // leave the temporary folder in place for other tests.
  engine::Resources::SetAssetsRoot(previous);

  // Fields are judged one by one: 3 is taken, the text given for aimSpeed is skipped with a
  // warning, and 80 is held to the top of the range -89..0.
  EXPECT_EQ(custom->maxLiveBalls, 3);
  EXPECT_EQ(custom->aimSpeed, 900.0f) << "a wrong field keeps its default";
  EXPECT_EQ(custom->minElevation, 0.0f) << "held to its range: the barrel reaches level";
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Resources] Config 'CannonConfig': field 'minElevation' 80 is outside -89..0; using 0"));
  EXPECT_EQ(custom->idleBehaviour, Quorvel::Gameplay::CannonIdleBehaviour::ReturnToRest);
  EXPECT_EQ(broken->maxLiveBalls, 6);
  EXPECT_EQ(missing->maxLiveBalls, 6);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "field 'aimSpeed'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "[Cannon] CannonConfig asset missing or unreadable; using the code defaults."));
}

}  // namespace
