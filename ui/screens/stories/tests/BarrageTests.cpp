/*
 * Plays the fireworks story in fixed time steps and checks its projectiles from outside, through
 * raised beats, the pool's counters and the story's shot and rocket lists. The fixture selects the
 * story, and each test then starts the show and steps the runtime. Listeners capture test locals
 * by reference, so stepping has to stay within the test that added them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/UiImage.h"
#include "ui/framework/effects/Ballistics.h"
#include "ui/screens/stories/tests/StoryTestSupport.h"

namespace {

using B = LoadingStoryBeat;

class Barrage : public StoryFixture {
 protected:
  void SetUp() override {
    StoryFixture::SetUp();
    Use(LoadingStoryKind::FireworksParade);
  }
  // Launch points of every rocket, read as it is launched.
  void RecordLaunches() {
    motion->Beat().Add(engine::Action<B>([this](B b) {
      if (b != B::RocketLaunched || !Parade()) return;
      // The beat carries no rocket, so the new one is recognised by its zero age; older rockets
      // and those already popping are passed over.
      for (const auto& r : Parade()->Rockets())
        if (r.Item && r.Age == 0.0f && !r.Popping) launches.push_back(r.Pos);
    }));
  }
  // Grows with each launch in launch order; a test that plays twice has to clear it between runs.
  std::vector<engine::Vector2> launches;
};

TEST_F(Barrage, AtMostSixteenProjectilesThroughLoadingAndTheClimax) {
  motion->PlayShow();
  FireworksParadeStory* p = Parade();
  ASSERT_TRUE(p);
  ASSERT_TRUE(motion->Context().Fx);
  const LoadingStoryFxPool& pool = *motion->Context().Fx;
  // The default ten projectiles plus a volley of six.
  EXPECT_EQ(pool.Capacity(), 16);
  int most = 0, shots = 0, rockets = 0, inFlightMost = 0;
  motion->Beat().Add(engine::Action<B>([&](B b) {
    shots += b == B::CannonPuff;
    rockets += b == B::RocketLaunched;
  }));
  // Progress fills over the first 720 steps, hiding starts at step 1080, and the last 240 steps
  // leave time for the climax to finish.
  for (int f = 0; f < 60 * 22; ++f) {
    motion->OnLoadingProgress(std::min(1.0f, static_cast<float>(f) / (60 * 12)));
    if (f == 60 * 18) motion->PlayHide();
    rt.Step(Frame);
    most = std::max(most, pool.ActiveCount());
    // Sampled before hiding alone, since the limit of three applies to loading rockets and not to
    // the climax.
    if (f < 60 * 18) inFlightMost = std::max(inFlightMost, p->RocketsInFlight());
  }
  EXPECT_LE(most, 16);
  EXPECT_LE(pool.Created(), 16);
  EXPECT_LE(inFlightMost, 3) << "the cadence keeps at most three loading rockets in the air";
  EXPECT_GT(shots, 20);
  EXPECT_GT(rockets, 10);
  EXPECT_EQ(pool.ActiveCount(), 0) << "every projectile finished after the climax";
}

TEST_F(Barrage, NothingFiresBeforeTheIntroDrivesTheCannonAndLaunchers) {
  motion->PlayShow();
  FireworksParadeStory* p = Parade();
  const ParadeStoryTimeline& t = p->Timeline();
  int firstShot = -1, firstRocket = -1, frame = 0;
  motion->Beat().Add(engine::Action<B>([&](B b) {
    if (b == B::CannonPuff && firstShot < 0) firstShot = frame;
    if (b == B::RocketLaunched && firstRocket < 0) firstRocket = frame;
  }));
  // The listener reads this same counter, so it records the step in which a beat was raised.
  for (; frame < 60 * 3; ++frame) rt.Step(Frame);
  ASSERT_GE(firstShot, 0);
  ASSERT_GE(firstRocket, 0);
  // The 0.02 slack absorbs rounding to whole steps. The shot is bounded on both sides, the rocket
  // from below.
  EXPECT_GE(firstShot * Frame, t.ShotsFrom - 0.02);
  EXPECT_LE(firstShot * Frame, t.ShotsFrom + 0.05);
  EXPECT_GE(firstRocket * Frame, t.RocketsFrom + 0.08 - 0.02);
}

TEST_F(Barrage, FrameTimeIsCappedAtFiftyMilliseconds) {
  motion->PlayShow();
  FireworksParadeStory* p = Parade();
  Steps(3);
  // A step of 0.02 passes unchanged, while 0.2 and 1.0 each advance the clock by 0.05, so a long
  // stall cannot release a burst.
  for (double dt : {0.02, 0.2, 1.0}) {
    const float before = p->Clock();
    rt.Step(dt);
    EXPECT_NEAR(p->Clock() - before, std::min(dt, 0.05), 1e-4) << dt;
  }
}

TEST_F(Barrage, TheSameSeedFliesTheSameBarrage) {
  RecordLaunches();
  auto run = [this] {
    launches.clear();
    motion->PlayShow();
    for (int f = 0; f < 60 * 6; ++f) {
      motion->OnLoadingProgress(0.5f);
      rt.Step(Frame);
    }
    std::vector<float> out;
    for (const auto& r : Parade()->Rockets())
      if (r.Item) out.insert(out.end(), {r.Pos.x, r.Pos.y, r.Target.x, r.Target.y});
    return out;
  };
  const std::vector<float> first = run();
  const std::vector<engine::Vector2> firstLaunches = launches;
  const std::vector<float> second = run();
  // Without this, two runs that launched nothing would compare equal.
  ASSERT_FALSE(firstLaunches.empty());
  // Exact float equality on purpose: the same seed and steps must repeat the same arithmetic.
  EXPECT_EQ(first, second);
  EXPECT_EQ(firstLaunches, launches);
}

TEST_F(Barrage, HiddenLaunchersFireFromBehindTheirRestAlongTheNose) {
  RecordLaunches();
  motion->PlayShow();
  StepSeconds(4);
  // Guards the indexing below, which expects the left launcher to fire first and the right one
  // second.
  ASSERT_GE(launches.size(), 2u);
  const auto& c = Parade()->Config();
  const LoadingStoryContext& ctx = motion->Context();
  const engine::Vector2 left = ParadeStoryTimeline::HiddenLaunchPoint(ctx.RocketL->Pos, c.rocketNoseLeft, c.hiddenLaunchOffset);
  const engine::Vector2 right = ParadeStoryTimeline::HiddenLaunchPoint(ctx.RocketR->Pos, c.rocketNoseRight, c.hiddenLaunchOffset);
  EXPECT_NEAR(launches[0].x, left.x, 1e-3f);
  EXPECT_NEAR(launches[0].y, left.y, 1e-3f);
  EXPECT_NEAR(launches[1].x, right.x, 1e-3f);
  EXPECT_NEAR(launches[1].y, right.y, 1e-3f);
  EXPECT_FALSE(parts.rocketLeft->Enabled()) << "the launchers stay hidden until the climax";
}

TEST_F(Barrage, ShotsFollowTheirBallisticArc) {
  motion->PlayShow();
  FireworksParadeStory* p = Parade();
  // Stops just after the first shot is due, so at least one should still be flying.
  StepSeconds(p->Timeline().ShotsFrom + 0.1f);
  const auto& c = p->Config();
  int checked = 0;
  for (const auto& s : p->Shots()) {
    if (!s.Item) continue;
    // Recomputes the position from launch point, launch velocity and age, so error that builds up
    // frame by frame would show.
    const engine::Vector2 at = Ballistics::PositionAt(s.Start, s.Vel0, c.shotGravity, s.Age);
    const engine::Vector2 drawn = s.Item->Rt()->anchoredPosition();
    EXPECT_NEAR(drawn.x, at.x, 1e-3f);
    EXPECT_NEAR(drawn.y, at.y, 1e-3f);
    EXPECT_NEAR(s.Vel0.magnitude(), c.shotSpeed, c.shotSpeed * c.shotSpeedJitter + 1e-2f);
    ++checked;
  }
  // Fails the test if the loop skipped each slot and compared nothing.
  EXPECT_GE(checked, 1);
}

TEST_F(Barrage, AFullPoolSkipsShotsAndRockets) {
  auto def = std::make_shared<FireworksParadeStoryConfig>();
  def->maxProjectiles = 0;
  def->volleyCount = 0;  // two slots, a pool of two
  // A shot due each 0.05 seconds and living for 5 asks for far more than two slots, so the pool
  // stays under pressure.
  def->shotIntervalStart = def->shotIntervalEnd = 0.05f;
  def->shotLife = 5;
  def->rocketLife = 5;
  // Set before PlayShow so the show picks up this definition.
  config->stories = {def};
  motion->PlayShow();
  for (int f = 0; f < 60 * 5; ++f) {
    rt.Step(Frame);
    ASSERT_LE(motion->Context().Fx->ActiveCount(), 2);
  }
  // Both slots were used, and no further item was created to meet the demand.
  EXPECT_EQ(motion->Context().Fx->Created(), 2);
}

}  // namespace
