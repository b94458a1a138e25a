// The debris scheduler's per-frame releases, queue and budgets, and a shard group's
// timeline, over real pooled templates stepped frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "feel/effects/DebrisScheduler.h"
#include "feel/effects/FxPaletteConfig.h"
#include "feel/effects/tests/FxTestScene.h"

namespace {

using engine::Vector3;
using Quorvel::Fx::DebrisRequest;
using Quorvel::Fx::DebrisRuntime;
using Quorvel::Fx::DebrisScheduler;
using Quorvel::Fx::DebrisSettings;
using Quorvel::Fx::DebrisSpawn;
using Quorvel::Fx::ExplodeParticle;
using Quorvel::Fx::FxBudget;
using Quorvel::Fx::MeshParticleGroup;

// Fixture for the tests below. GoogleTest builds a new one for each test, so each starts with its
// own scene. The helpers reach the scheduler through DebrisRuntime at each call rather than
// holding on to one, since the current scheduler can be replaced.
class DebrisTest : public ::testing::Test {
 protected:
  DebrisRequest Request(engine::Object& t, const DebrisSpawn& spawn = DebrisSpawn::Burst()) {
    DebrisRequest r;
    r.Pools = scene.pools.get();
    r.Template = t.GetHandle();
    r.Spawn = spawn;
    return r;
  }
  Quorvel::Fx::IDebrisScheduler& Scheduler() { return DebrisRuntime::Current(); }
  // The scheduler's tick without the frame around it.
  void Tick(float unscaled = 1.0f / 60.0f) { Scheduler().Tick(0.0f, unscaled); }
  // LiveEffects belongs to DebrisScheduler and not to the interface, so the cast holds only while
  // the current scheduler is of that class.
  int LiveEffects() { return static_cast<DebrisScheduler&>(Scheduler()).LiveEffects(); }

  Quorvel::Fx::test::FxTestScene scene;
};

// Runs a second engine runtime within the life of the first and checks that scheduler, host object
// and palette are kept per runtime. The group submitted first must come through the inner block
// untouched.
TEST_F(DebrisTest, ASecondRuntimeKeepsASchedulerHostAndPaletteOfItsOwn) {
  engine::Object& shards = scene.ShardTemplate("Shards", 2);
  Quorvel::Fx::IDebrisScheduler& outer = Scheduler();
  outer.Submit(Request(shards));
  ASSERT_EQ(outer.LiveGroups(), 1);
  const auto palette = Quorvel::Fx::FxPaletteConfig::LoadSource();
  {
    engine::Runtime second;
    EXPECT_EQ(DebrisRuntime::Existing(), nullptr) << "nothing is carried into a new runtime";
    EXPECT_EQ(DebrisRuntime::Current().LiveGroups(), 0);
    EXPECT_NE(second.FindByName(Quorvel::Fx::DebrisRuntimeHost::ObjectName), nullptr) << "a host of its own";
    EXPECT_NE(Quorvel::Fx::FxPaletteConfig::LoadSource(), palette);
    DebrisRuntime::ResetStatics();
    Quorvel::Fx::FxPaletteConfig::ResetCache();
  }
  EXPECT_EQ(DebrisRuntime::Existing(), &outer);
  EXPECT_EQ(outer.LiveGroups(), 1) << "the outer runtime's host is alive, so its scheduler was not cleared";
  EXPECT_EQ(Quorvel::Fx::FxPaletteConfig::LoadSource(), palette);
}

// Ticks here pass zero game time, so groups do not age and the counts change only through
// releases. With a cap of 3, five requests give three live groups and two queued; the first tick
// finds the frame's allowance used up and the second releases both.
TEST_F(DebrisTest, ReleasesPerFrameAreCappedAndTheRestWaitsInTheQueue) {
  FxBudget::DebrisSpawnsPerFrameAuthored = 3;
  engine::Object& shards = scene.ShardTemplate("Shards", 2);
  for (int i = 0; i < 5; ++i) Scheduler().Submit(Request(shards));
  EXPECT_EQ(Scheduler().LiveGroups(), 3);
  EXPECT_EQ(Scheduler().Queued(), 2);
  Tick();  // the three direct releases still count for this frame
  EXPECT_EQ(Scheduler().Queued(), 2);
  Tick();
  EXPECT_EQ(Scheduler().Queued(), 0);
  EXPECT_EQ(Scheduler().LiveGroups(), 5);

  // After a slow frame only one waiting group is released.
  for (int i = 0; i < 6; ++i) Scheduler().Submit(Request(shards));
  // Three of the six still wait after this tick. The 40 ms tick then lowers the queue by one, to
  // 2, where the cap alone would have let all three go.
  Tick();
  EXPECT_EQ(Scheduler().Queued(), 3);
  Tick(0.040f);
  EXPECT_EQ(Scheduler().Queued(), 2);
  // The budget is static and outlives the fixture, so the default is put back for later tests.
  FxBudget::DebrisSpawnsPerFrameAuthored = FxBudget::DefaultDebrisSpawnsPerFrame;
}

// With one release per frame the first request goes out, the next eight fill the queue and the
// last of the loop is dropped: 1 + 8 + 1 = 10 submitted.
TEST_F(DebrisTest, AFullQueueDropsTheNewestRequest) {
  FxBudget::DebrisSpawnsPerFrameOverride = 1;
  engine::Object& shards = scene.ShardTemplate("Shards", 1);
  Scheduler().Submit(Request(shards));  // released
  for (int i = 0; i < 9; ++i) Scheduler().Submit(Request(shards));
  EXPECT_EQ(DebrisScheduler::QueueCapacity(), 8);
  EXPECT_EQ(Scheduler().Queued(), 8);
  EXPECT_EQ(Scheduler().Dropped(), 1);
  Scheduler().Submit(DebrisRequest());  // invalid: ignored
  EXPECT_EQ(Scheduler().Dropped(), 1);
}

TEST_F(DebrisTest, TheBodyBudgetLimitsEachGroupsShardsAndTheOldestGroupIsHurried) {
  FxBudget::DebrisBodiesOverride = 10;
  FxBudget::DebrisGroupsOverride = 2;
  engine::Object& shards = scene.ShardTemplate("Shards", 8, 1);
  // Groups are spawned and played directly, so that each gets the allowance current at that
  // moment: 10 bodies minus the first group's 8 leaves 2 for the second, which brings the total to
  // 10.
  auto play = [&] {
    auto* g = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
    g->Play(Vector3(), DebrisSpawn::Burst(), Scheduler().ShardAllowance());
    return g;
  };
  MeshParticleGroup* first = play();
  EXPECT_EQ(first->ActiveShards(), 8);
  EXPECT_EQ(Scheduler().ShardAllowance(), 2);
  // Gives the first group a head start of 0.1 s, so it is plainly the oldest when the cap is
  // passed.
  first->FxTick(0.1f);
  MeshParticleGroup* second = play();
  EXPECT_EQ(second->ActiveShards(), 2) << "the lid and one shard under the remaining allowance";
  EXPECT_EQ(Scheduler().LiveBodies(), 10);
  EXPECT_EQ(Scheduler().ShardAllowance(), 1) << "at least one shard per group";
  // A third group at the cap hurries the oldest and removes none.
  Scheduler().Submit(Request(shards));
  // The group cap of 2 does not refuse the third group; it only hurries the oldest, so three can
  // be live at once.
  EXPECT_TRUE(first->IsHurrying());
  EXPECT_FALSE(second->IsHurrying());
  EXPECT_EQ(Scheduler().LiveGroups(), 3);
}

// A shrinking shard's transform is written only when its scale changes: a shard that reached
// its end scale early (a fast fade) keeps its change stamp, so physics leaves its body alone,
// while the others go on shrinking.
TEST_F(DebrisTest, AShardsTransformIsTouchedOnlyWhenItsScaleChanges) {
  engine::Object& shards = scene.ShardTemplate("Shards", 6);
  auto* group = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
  ASSERT_NE(group, nullptr);
  DebrisSpawn spawn = DebrisSpawn::Burst();
  spawn.FadeStagger = 1.0f;  // fade speeds 1..2: some shards end their shrink well before the group
  group->Play(Vector3(), spawn);
  // Compares bits rather than floats, so that even a change that a float comparison hides, such as
  // 0 to -0, counts as a change.
  const auto bits = [](const Vector3& v) {
    std::array<std::uint32_t, 3> b;
    std::memcpy(b.data(), &v, sizeof b);
    return b;
  };
  int held = 0, changed = 0;
  bool playing = true;
  while (playing) {
    std::vector<std::array<std::uint32_t, 3>> scales;
    std::vector<std::uint64_t> stamps;
    for (const auto& body : group->rbs) {
      scales.push_back(bits(body->Owner().Transform().localScale()));
      stamps.push_back(body->Owner().Transform().ChangeStamp());
    }
    playing = group->FxTick(0.02f);
    for (std::size_t i = 0; i < group->rbs.size(); ++i) {
      const engine::Transform& t = group->rbs[i]->Owner().Transform();
      const bool same = bits(t.localScale()) == scales[i];
      // The check runs both ways: an unchanged scale must leave the stamp alone, and a changed one
      // must move it.
      EXPECT_EQ(t.ChangeStamp() == stamps[i], same) << "shard " << i;
      (same ? held : changed) += 1;
    }
  }
  EXPECT_GT(held, 0) << "some shard reached its end scale before the group ended";
  EXPECT_GT(changed, 0);
}

TEST_F(DebrisTest, AGroupHoldsShrinksAndReturnsOnItsTimeline) {
  engine::Object& shards = scene.ShardTemplate("Shards", 8, 1);
  auto* group = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
  ASSERT_NE(group, nullptr);
  const DebrisSettings settings(0.6f, 2.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  const DebrisSpawn settle = DebrisSpawn::Settling(settings);  // hold 0.6, lifetime × 1.6
  // A climb of 5 is passed in on purpose. It lies above the range checked below, 2.5 × 0.75 =
  // 1.875 up to 2.5 × 1.25 + 0.36 = 3.485, so a hop added on top of the full climb would fail.
  group->Play(Vector3(0.0f, 5.0f, 0.0f), settle, 3);
  EXPECT_EQ(group->ActiveShards(), 3) << "the lid and the first two shards";
  EXPECT_TRUE(group->IsMuted(3));
  EXPECT_TRUE(group->IsParked(3));
  EXPECT_FALSE(group->IsMuted(1));
  const auto* body = group->rbs[1].Get();
  EXPECT_GE(body->Velocity().y, 2.5f * 0.75f) << "the hop replaces the inherited climb";
  EXPECT_LE(body->Velocity().y, 2.5f * 1.25f + 2.0f * 0.18f + 1e-4f);

  const float step = 0.01f;
  float t = 0.0f;
  while (group->FxTick(step)) {
    t += step;
    ASSERT_LT(t, 5.0f);
    // t is a running float sum, so 0.5 is matched within a tolerance. The moment lies inside the
    // 0.6 s hold, where the shard must still have its rest scale of 0.3.
    if (std::fabs(t - 0.5f) < 1e-4f) {
      EXPECT_FLOAT_EQ(group->rbs[1]->Owner().Transform().localScale().x, 0.3f) << "held";
    }
  }
  // t leaves out the tick on which FxTick returned false, so one step is added: 0.6 + 0.8 × 1.6 =
  // 1.88 s, give or take two steps.
  EXPECT_NEAR(t + step, 0.6f + 0.8f * 1.6f, 0.02f) << "hold, then the lifetime scaled by 1.6";
  EXPECT_FALSE(group->Playing());
}

TEST_F(DebrisTest, AParkedShardLeavesTheWorldAndTheNextRentBringsItBack) {
  engine::Object& shards = scene.ShardTemplate("Shards", 4);
  auto* group = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
  ASSERT_NE(group, nullptr);
  // Room for two of the four shards: indices 0 and 1 fly, 2 and 3 are parked, which means out of
  // the world, kinematic and with the collider off.
  group->Play(Vector3(), DebrisSpawn::Burst(), 2);
  for (int i = 0; i < 4; ++i) {
    const engine::RigidBody* body = group->rbs[static_cast<std::size_t>(i)].Get();
    const bool muted = i >= 2;
    EXPECT_EQ(group->IsParked(i), muted) << i;
    EXPECT_EQ(body->InWorld(), !muted) << i;
    EXPECT_EQ(body->IsKinematic(), muted) << i;
    EXPECT_EQ(body->GetComponent<engine::BoxCollider>()->Enabled(), !muted) << i;
  }
  // Kept before the group goes back, to prove below that the pool hands out this very instance,
  // the one with parked shards.
  const engine::Handle<engine::Object> first = group->Owner().GetHandle();
  while (group->FxTick(0.01f)) {
  }
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(group->rbs[static_cast<std::size_t>(i)]->InWorld()) << i;

  // Rented again with room for every shard: each one is back, dynamic, with its collider.
  group = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Owner().GetHandle(), first) << "the same instance, from the pool";
  group->Play(Vector3(), DebrisSpawn::Burst(), 4);
  for (int i = 0; i < 4; ++i) {
    const engine::RigidBody* body = group->rbs[static_cast<std::size_t>(i)].Get();
    EXPECT_FALSE(group->IsParked(i)) << i;
    EXPECT_TRUE(body->InWorld()) << i;
    EXPECT_FALSE(body->IsKinematic()) << i;
    EXPECT_TRUE(body->GetComponent<engine::BoxCollider>()->Enabled()) << i;
  }
}

// A break's shards scatter by where it happened: the same pose gives the same flight, from any
// group and whatever else the scene made before it, so unrelated objects never move play.
TEST_F(DebrisTest, ABreaksScatterFollowsItsPoseNotHowManyObjectsCameBefore) {
  const Vector3 here(1.0f, 2.0f, 3.0f), there(-2.0f, 0.5f, 4.0f);
  const engine::Quaternion turned = engine::Quaternion::Euler(0.0f, 30.0f, 0.0f);
  // Spawns a group at the pose and reads each shard's velocity and spin before the first tick. It
  // then runs the group to its end, so that it returns to the pool and the same instance can be
  // rented again.
  auto scatter = [&](engine::Object& shards, const Vector3& at) {
    auto* group = scene.pools->Spawn<MeshParticleGroup>(&shards, at, turned);
    EXPECT_NE(group, nullptr);
    std::vector<Vector3> flight;
    if (!group) return flight;
    group->Play(Vector3(), DebrisSpawn::Burst(), 3);
    for (const auto& body : group->rbs) {
      flight.push_back(body->Velocity());
      flight.push_back(body->AngularVelocity());
    }
    while (group->FxTick(0.05f)) {
    }
    return flight;
  };
  engine::Object& first = scene.ShardTemplate("First", 3);
  const std::vector<Vector3> before = scatter(first, here);
  for (int i = 0; i < 7; ++i) engine::Object::Create("Unrelated");
  engine::Object& later = scene.ShardTemplate("Later", 3);
  EXPECT_EQ(scatter(later, here), before) << "another group, made after other objects";
  EXPECT_EQ(scatter(first, here), before) << "the same group rented again";
  EXPECT_NE(scatter(later, there), before) << "elsewhere, another scatter";
}

TEST_F(DebrisTest, HurryingSkipsTheHoldAndLidsOutliveTheShards) {
  engine::Object& shards = scene.ShardTemplate("Shards", 3, 1);
  const DebrisSettings settings(0.6f, 0.0f, 2.2f, 0.45f, 14.0f, 2.2f, 0.0f, 0.0f, 0.0f);
  auto* hurried = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
  hurried->Play(Vector3(), DebrisSpawn::ShatterLanding(DebrisSettings(0.6f, 0.0f)));
  hurried->FxTick(0.1f);
  // At age 0.1 the group is still in its 0.6 s hold. HurryUp moves the age to the end of the hold,
  // and the remaining 0.8 × 1.35 = 1.08 s then pass six times faster, in 0.18 s.
  hurried->HurryUp();
  EXPECT_FLOAT_EQ(hurried->Age(), 0.6f);
  float t = 0.0f;
  while (hurried->FxTick(0.01f)) t += 0.01f;
  EXPECT_NEAR(t, 0.8f * 1.35f / 6.0f, 0.02f) << "the rest of the timeline six times faster";

  auto* lidded = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
  // The group plays until its lid is done: 2.2 s of lingering plus a 0.45 s fade, 2.65 s in all.
  lidded->Play(Vector3(), DebrisSpawn::Bursting(settings));
  t = 0.0f;
  while (lidded->FxTick(0.01f)) t += 0.01f;
  EXPECT_NEAR(t, 2.2f + 0.45f, 0.02f) << "the lid lingers and fades after the shards are gone";
}

TEST_F(DebrisTest, MinimumScaleFollowsTheShardsThickness) {
  engine::Object& shards = scene.ShardTemplate("Shards", 2);
  // The scales are set on the template before the spawn, so the copy has them from the start. A
  // shard 0.05 thick may shrink to half, 0.025, and one 2 thick to a twentieth, 0.1: the thin
  // shard keeps a larger share of its size.
  shards.Transform().GetChild(0)->SetLocalScale(Vector3(0.05f, 1.0f, 1.0f));
  shards.Transform().GetChild(1)->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
  auto* group = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
  EXPECT_FLOAT_EQ(group->MinFactor(0), 0.5f);
  EXPECT_FLOAT_EQ(group->MinFactor(1), 0.05f);
}

TEST_F(DebrisTest, CancelAllSpeedsGroupsUpAndASingleSceneLoadClearsTheLists) {
  engine::Object& shards = scene.ShardTemplate("Shards", 2);
  Scheduler().Submit(Request(shards));
  Scheduler().CancelAll();
  scene.Step(12);  // twelve times faster: gone within a fraction of a second
  EXPECT_EQ(Scheduler().LiveGroups(), 0);
  EXPECT_EQ(Scheduler().LiveBodies(), 0);

  // A fresh group is live when the scene changes, so the empty list after the step is due to the
  // load and not to the earlier cancel.
  Scheduler().Submit(Request(shards));
  ASSERT_EQ(Scheduler().LiveGroups(), 1);
  scene.runtime->RegisterScene("Next", [] {});
  scene.runtime->LoadScene("Next");
  scene.Step();
  EXPECT_EQ(Scheduler().LiveGroups(), 0);
  EXPECT_EQ(Scheduler().Queued(), 0);
}

// An effect that only waits is timed in the scheduler's list: it goes back to its pool on the
// very tick its own FxTick would have reached its time (the same float sum and comparison,
// ties included), and one without a wait is ticked as before.
TEST_F(DebrisTest, AWaitingEffectIsReleasedOnTheTickItsOwnCountWouldReach) {
  engine::Object& effect = scene.EffectTemplate("Effect");
  struct Case {
    float wait;
    float dt;
  };
  // The waits include one of exactly one tick (0.05 by 0.05), one whose float sum meets it exactly
  // (three times 0.1 for 0.3), and 0 and -1, which mean no wait and end on the first tick.
  const Case cases[] = {{0.3f, 0.1f},  {0.7f, 0.1f},  {1.6f, 1.0f / 60.0f}, {0.6f, 0.02f},
                        {0.05f, 0.05f}, {0.0f, 0.1f}, {-1.0f, 0.1f}};
  for (const Case& c : cases) {
    auto* instance = scene.pools->Spawn<ExplodeParticle>(&effect, Vector3(), engine::Quaternion::identity());
    ASSERT_NE(instance, nullptr);
    instance->recycleAfter = c.wait;
    instance->Play(scene.pools.get(), Vector3());
    int expected = 0;
    float elapsed = 0.0f;
    // Repeats the effect's own count with the same float additions, since a division could differ
    // by a tick through rounding. The do loop counts at least one tick: wait 0.3 at 0.1 gives 3,
    // wait 0 gives 1.
    do {
      elapsed += c.dt;
      ++expected;
    } while (c.wait > elapsed);
    const int live = LiveEffects();
    for (int tick = 1; tick <= expected; ++tick) {
      ASSERT_TRUE(instance->Playing()) << "wait " << c.wait << ": released early, before tick " << tick;
      Scheduler().Tick(c.dt, c.dt);
    }
    EXPECT_FALSE(instance->Playing()) << "wait " << c.wait << ": still playing after tick " << expected;
    EXPECT_FALSE(instance->Owner().ActiveSelf()) << "back in its pool";
    EXPECT_EQ(LiveEffects(), live - 1);
  }
}

// A waiting effect is not read during its wait: one destroyed in it leaves the list uncalled on
// the tick its time is up, and the one beside it still expires on its own tick.
class Waiter final : public engine::Component, public Quorvel::Fx::IFxTickable {
 public:
  int FxSlot() const override { return slot; }
  void SetFxSlot(int s) override { slot = s; }
  bool FxTick(float) override { return true; }
  void FxCancel() override {}
  float FxWaitSeconds() const override { return wait; }
  // Counts through a pointer to a variable of the test, so the count can still be read after the
  // component is destroyed.
  void FxExpired() override { ++*expired; }
  int slot = -1;
  float wait = 0.0f;
  int* expired = nullptr;
};

TEST_F(DebrisTest, AWaitingEffectDestroyedInItsWaitLeavesTheListUncalledWhenItsTimeIsUp) {
  int goneExpired = 0, keptExpired = 0;
  auto make = [&](const char* name, float wait, int& expired) -> Waiter& {
    auto& w = engine::Object::Create(name).AddComponent<Waiter>();
    w.wait = wait;
    w.expired = &expired;
    Scheduler().Register(&w, engine::HandleOf(static_cast<engine::Component&>(w)));
    return w;
  };
  // With ticks of 0.1 s the first is due on the third tick and the second on the fifth.
  Waiter& gone = make("Gone", 0.3f, goneExpired);
  Waiter& kept = make("Kept", 0.5f, keptExpired);
  ASSERT_EQ(LiveEffects(), 2);
  Scheduler().Tick(0.1f, 0.1f);
  engine::Object::DestroyImmediate(gone.Owner());
  Scheduler().Tick(0.1f, 0.1f);
  Scheduler().Tick(0.1f, 0.1f);
  EXPECT_EQ(LiveEffects(), 1) << "its time is up: found destroyed and removed";
  EXPECT_EQ(goneExpired, 0);
  Scheduler().Tick(0.1f, 0.1f);
  EXPECT_EQ(keptExpired, 0);
  Scheduler().Tick(0.1f, 0.1f);
  EXPECT_EQ(keptExpired, 1);
  EXPECT_EQ(kept.FxSlot(), -1);
  EXPECT_EQ(LiveEffects(), 0);
}

// An effect and a group can hold the same index in their lists: each leaves its own.
TEST_F(DebrisTest, AnEffectAndAGroupInTheSameSlotEachLeaveTheirOwnList) {
  engine::Object& shards = scene.ShardTemplate("Shards", 2);
  engine::Object& effect = scene.EffectTemplate("Effect");
  // Both orders are run because a mix-up could happen from either side: slot 0 is valid in both
  // lists, so a removal from the wrong one would take out the neighbour instead.
  for (const bool effectFirst : {true, false}) {
    auto* group = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
    auto* instance = scene.pools->Spawn<ExplodeParticle>(&effect, Vector3(), engine::Quaternion::identity());
    group->Play(Vector3());
    instance->Play(scene.pools.get(), Vector3());
    ASSERT_EQ(group->FxSlot(), 0);
    ASSERT_EQ(instance->FxSlot(), 0);
    if (effectFirst) {
      instance->FxCancel();
      EXPECT_EQ(LiveEffects(), 0);
      EXPECT_EQ(Scheduler().LiveGroups(), 1);
      EXPECT_EQ(group->FxSlot(), 0);
      group->Release();
    } else {
      group->Release();
      EXPECT_EQ(Scheduler().LiveGroups(), 0);
      EXPECT_EQ(LiveEffects(), 1);
      EXPECT_EQ(instance->FxSlot(), 0);
      instance->FxCancel();
    }
    // Both lists must be empty again, since the next round relies on slot 0 being handed out in
    // each.
    EXPECT_EQ(LiveEffects(), 0);
    EXPECT_EQ(Scheduler().LiveGroups(), 0);
  }
}

// Each shard's scale is its rest scale times the tail fade and the size curves sampled from
// their 33-point tables, bit for bit, on every tick of the timeline.
TEST_F(DebrisTest, AShardsScaleIsItsSampledCurvesBitForBit) {
  engine::Object& shards = scene.ShardTemplate("Shards", 3);
  auto& authored = *shards.GetComponent<MeshParticleGroup>();
  // The curves are set on the template before the spawn, and the tables below are sampled from
  // these same curves at i / 32 for i from 0 to 32.
  authored.sizeOverLifetimeX = engine::Curve::EaseInOut(0.0f, 1.0f, 1.0f, 0.1f);
  authored.sizeOverLifetimeY = engine::Curve::Linear(0.0f, 0.9f, 1.0f, 0.2f);
  std::array<float, MeshParticleGroup::CurveSamples> tableX{}, tableY{};
  for (int i = 0; i < MeshParticleGroup::CurveSamples; ++i) {
    const float at = static_cast<float>(i) / (MeshParticleGroup::CurveSamples - 1);
    tableX[static_cast<std::size_t>(i)] = authored.sizeOverLifetimeX.Evaluate(at);
    tableY[static_cast<std::size_t>(i)] = authored.sizeOverLifetimeY.Evaluate(at);
  }
  auto* group = scene.pools->Spawn<MeshParticleGroup>(&shards, Vector3(), engine::Quaternion::identity());
  ASSERT_NE(group, nullptr);
  const DebrisSpawn spawn = DebrisSpawn::Burst();  // no hold or stagger, the tail from 0.75
  group->Play(Vector3(), spawn);
  const float dt = 0.013f, life = std::max(0.05f, group->lifetime * spawn.LifetimeScale);
  float elapsed = 0.0f;
  bool playing = true;
  int ticks = 0;
  while (playing) {
    playing = group->FxTick(dt);
    elapsed += dt;
    // Follows the group's float steps in the same order, as a rearranged formula could differ in
    // the last bit. The tail fade is 1 up to u = 0.75 and then falls in a straight line to 0: at u
    // = 0.875 it is 1 - 0.125 / 0.25 = 0.5.
    const float u = std::min(elapsed / life, 1.0f);
    const float tail = u <= 0.75f ? 1.0f : 1.0f - std::clamp((u - 0.75f) / (1.0f - 0.75f), 0.0f, 1.0f);
    const float sx = tail * MeshParticleGroup::SampleCurve(&tableX, u);
    const float sy = tail * MeshParticleGroup::SampleCurve(&tableY, u);
    for (std::size_t i = 0; i < group->rbs.size(); ++i) {
      const Vector3 scale = group->rbs[i]->Owner().Transform().localScale();
      const Vector3 expected(sx * 0.3f, sy * 0.3f, sx * 0.3f);
      ASSERT_EQ(std::memcmp(&scale, &expected, sizeof scale), 0)
          << "shard " << i << " at " << u << ": " << scale.x << " " << scale.y << " against " << expected.x << " "
          << expected.y;
    }
    ASSERT_LT(++ticks, 1000);
  }
  // More than 50 ticks of 0.013 s cover over 0.65 s, so the match was checked along the timeline
  // and not just at its start.
  EXPECT_GT(ticks, 50);
}

// The host reads its runtime's scheduler each frame: one put in place later is the one ticked,
// and without one nothing is.
TEST_F(DebrisTest, TheHostTicksTheSchedulerItsRuntimeHoldsThatFrame) {
  // A scheduler that does nothing but count its ticks, so the counts show which object the host
  // called.
  class Counting final : public Quorvel::Fx::IDebrisScheduler {
   public:
    void Submit(const DebrisRequest&) override {}
    void Register(Quorvel::Fx::IFxTickable*, engine::Handle<engine::Component>) override {}
    void Unregister(Quorvel::Fx::IFxTickable*) override {}
    void Tick(float, float) override { ++ticks; }
    int ShardAllowance() const override { return 0; }
    void CancelAll() override {}
    void Clear() override {}
    int LiveGroups() const override { return 0; }
    int LiveBodies() const override { return 0; }
    int Queued() const override { return 0; }
    int Dropped() const override { return 0; }
    int ticks = 0;
  };
  (void)Scheduler();  // the host is made with the first scheduler
  scene.Step();
  auto first = std::make_shared<Counting>(), second = std::make_shared<Counting>();
  // Two steps with the first, one with none and one with the second: totals of 2 and 1 show that a
  // replaced scheduler is not ticked again and that the host does not hold on to an old one.
  DebrisRuntime::SetCurrent(first);
  scene.Step(2);
  DebrisRuntime::SetCurrent(nullptr);
  scene.Step();
  DebrisRuntime::SetCurrent(second);
  scene.Step();
  EXPECT_EQ(first->ticks, 2);
  EXPECT_EQ(second->ticks, 1);
  // Removes the counting scheduler so that later tests do not find it.
  DebrisRuntime::ResetStatics();
}

}  // namespace
