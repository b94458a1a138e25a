// The effect service: the sliding-window budget, pool caps, crumple fallbacks and the
// level's prewarm, over pooled effect templates.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "feel/effects/FxService.h"
#include "feel/effects/ParticleCatalog.h"
#include "feel/effects/tests/FxTestScene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Quorvel::Fx::DebrisRuntime;
using Quorvel::Fx::DebrisSettings;
using Quorvel::Fx::FxBudget;
using Quorvel::Fx::FxRole;
using Quorvel::Fx::FxService;
using Quorvel::Fx::ParticleCatalog;
using Quorvel::Fx::ParticleDatabase;
using Quorvel::Fx::SupermarketParticleIds;
using Quorvel::Objects::BreakCause;
using Quorvel::Objects::GroundFinish;
using Quorvel::Objects::ObjectType;
using Quorvel::Util::FloatTriplet;

const DebrisSettings Defaults(0.6f, 2.5f, 2.2f, 0.45f, 14.0f, 2.2f, 0.18f, 6.0f, 1.5f);

class FxServiceTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so crumpleId is set and the scene has its runtime
  // and pool service before the templates are created.
  FxServiceTest() {
    shards = &scene.ShardTemplate("Shards", 2);
    effect = &scene.EffectTemplate("Effect", shards);
    database = std::make_shared<ParticleDatabase>();
    // Four ids share one effect template, which names one shard group, so playing or prewarming
    // them involves two pools at most. The prewarm test's count of 2 relies on this.
    for (int id : {211, ParticleCatalog::BallHitObject, ParticleCatalog::BallHitGround, crumpleId}) {
      database->items.push_back({id, effect->GetHandle()});
    }
  }
  // The service gets a raw pointer to the scene's pools. Tests hold the result in a local, so it
  // is destroyed before the fixture disposes of them.
  std::unique_ptr<FxService> Service(int maxEffects = 12) {
    return std::make_unique<FxService>(database, scene.pools.get(), maxEffects, Defaults, nullptr, nullptr);
  }
  void Jar(FxService& fx) {
    fx.PlayBreak(ObjectType::JamJarBlue, FloatTriplet(1, 1, 1), BreakCause::Ball, Vector3(), Quaternion::identity(),
                 Vector3());
  }

  // The same type and scale with 1 instead of 4 gives the shatter id used in the fallback test.
  const int crumpleId = SupermarketParticleIds::For(ObjectType::PC1_01, FloatTriplet(1, 1, 1), 4);
  // Resets FxBudget and the DebrisRuntime statics on construction and destruction, so an override
  // or scheduler left by one test does not reach the next.
  Quorvel::Fx::test::FxTestScene scene;
  engine::Object* shards = nullptr;
  engine::Object* effect = nullptr;
  std::shared_ptr<ParticleDatabase> database;
};

// A ceiling of 0 is raised to 1, while both pool caps stop falling at 8, so the low service may
// pool more effects than it plays at once.
TEST_F(FxServiceTest, PoolCapsFollowTheEffectCeiling) {
  const auto fx = Service(12);
  EXPECT_EQ(fx->ShardPoolCap(), 32);
  EXPECT_EQ(fx->EffectPoolCap(), 12);
  const auto low = Service(0);
  EXPECT_EQ(low->MaxConcurrentEffects(), 1);
  EXPECT_EQ(low->EffectPoolCap(), 8);
  EXPECT_EQ(low->ShardPoolCap(), 8);
}

// No frame is stepped here, so no entry expires and each accepted play raises Accounted() by one.
// The count before a play decides its fate: 0 to 11 is full, 12 to 23 degraded, 24 dropped, and a
// dropped break adds nothing.
TEST_F(FxServiceTest, BreaksPlayFullThenDegradedThenNothingAndDecorationsStopFirst) {
  const auto fx = Service(12);
  for (int i = 0; i < 11; ++i) Jar(*fx);
  EXPECT_EQ(fx->BreaksDegraded(), 0);
  Jar(*fx);
  EXPECT_EQ(fx->BreaksDegraded(), 0) << "the 12th starts with 11 counted";
  for (int i = 0; i < 12; ++i) Jar(*fx);
  EXPECT_EQ(fx->BreaksDegraded(), 12) << "12 to 23 counted: degraded";
  EXPECT_EQ(fx->Accounted(), 24);
  Jar(*fx);
  EXPECT_EQ(fx->BreaksDropped(), 1) << "24 counted: dropped";
  EXPECT_EQ(fx->Accounted(), 24);

  // A crumple at twice the ceiling still brings its shards, counted as degraded.
  const int groupsBefore = DebrisRuntime::Current().LiveGroups() + DebrisRuntime::Current().Queued();
  fx->PlayBreak(ObjectType::PC1_01, FloatTriplet(1, 1, 1), BreakCause::Ground, GroundFinish::Crumple, Vector3(),
                Quaternion::identity(), Vector3());
  EXPECT_EQ(fx->BreaksDegraded(), 13);
  // A new group may be live at once or still wait in the queue; the sum of both finds it either
  // way.
  EXPECT_EQ(DebrisRuntime::Current().LiveGroups() + DebrisRuntime::Current().Queued(), groupsBefore + 1);

  // Clears the counters as well as the window, so the decoration checks below start from zero.
  fx->ReturnAll();
  EXPECT_EQ(fx->Accounted(), 0);
  EXPECT_EQ(fx->BreaksDegraded(), 0);
  // The seventh decoration starts with 6 counted and passes; the eighth finds 7 and is refused, at
  // a count where a break would still play in full.
  for (int i = 0; i < 7; ++i) fx->PlayById(ParticleCatalog::BallHitGround, Vector3(), Quaternion::identity(), FxRole::Decoration);
  EXPECT_EQ(fx->DecorationDropped(), 0);
  fx->PlayById(ParticleCatalog::BallHitGround, Vector3(), Quaternion::identity(), FxRole::Decoration);
  EXPECT_EQ(fx->DecorationDropped(), 1) << "12 × 0.6 rounds to 7";
}

TEST_F(FxServiceTest, TheTierOverrideLowersTheCeilingButNeverRaisesIt) {
  const auto fx = Service(12);
  FxBudget::MaxConcurrentEffectsOverride = 5;
  // Five breaks fill the lowered ceiling and the sixth is degraded, leaving 6 counted. That is
  // already past the decoration cap of 5 × 0.6 = 3, so the three decorations below are refused.
  for (int i = 0; i < 5; ++i) Jar(*fx);
  Jar(*fx);
  EXPECT_EQ(fx->BreaksDegraded(), 1);
  for (int i = 0; i < 3; ++i) fx->PlayById(ParticleCatalog::BallHitGround, Vector3(), Quaternion::identity(), FxRole::Decoration);
  EXPECT_EQ(fx->DecorationDropped(), 3) << "the decoration cap of 5 is 3";
  FxBudget::MaxConcurrentEffectsOverride = 20;
  fx->ReturnAll();
  // With the service's own 12 still in force the 13th break is degraded; a ceiling of 20 would
  // have left the count at 0.
  for (int i = 0; i < 13; ++i) Jar(*fx);
  EXPECT_EQ(fx->BreaksDegraded(), 1);
}

TEST_F(FxServiceTest, DeadlinesPassOnUnscaledTime) {
  const auto fx = Service(1);
  Jar(*fx);  // full: 1.6 s
  Jar(*fx);  // degraded: 0.5 s
  ASSERT_EQ(fx->Accounted(), 2);
  // Step() advances the runtime alone, so the test calls Tick() itself. 30 frames at 1/60 s reach
  // the degraded deadline, and 96 in all reach the full one.
  scene.Step(30);  // 0.5 s
  fx->Tick();
  EXPECT_EQ(fx->Accounted(), 1);
  scene.Step(66);  // 1.6 s in all
  fx->Tick();
  EXPECT_EQ(fx->Accounted(), 0);
}

TEST_F(FxServiceTest, AMissingCrumpleEffectFallsBackToTheShatterEffect) {
  // Leaves the shatter id as the sole entry, so the crumple lookup has to miss. This happens
  // before Service() builds the service that reads the database.
  database->items.clear();
  const int shatter = SupermarketParticleIds::For(ObjectType::PC1_01, FloatTriplet(1, 1, 1), 1);
  database->items.push_back({shatter, effect->GetHandle()});
  database->Invalidate();
  const auto fx = Service();
  fx->PlayBreak(ObjectType::PC1_01, FloatTriplet(1, 1, 1), BreakCause::Ground, GroundFinish::Crumple, Vector3(),
                Quaternion::identity(), Vector3());
  EXPECT_EQ(fx->CrumpleFallbacks(), 1);
  EXPECT_EQ(fx->BreaksUnmapped(), 0);
  EXPECT_EQ(fx->Accounted(), 1);
  fx->PlayBreak(ObjectType::Disc, FloatTriplet(1, 1, 1), BreakCause::Ball, Vector3(), Quaternion::identity(), Vector3());
  EXPECT_EQ(fx->BreaksUnmapped(), 1) << "a disc has no effect";
  // No entry has id 999, yet the count stays at the disc's 1: unmapped plays are counted for
  // breaks, not for decorations.
  fx->PlayById(999, Vector3(), Quaternion::identity(), FxRole::Decoration);
  EXPECT_EQ(fx->BreaksUnmapped(), 1) << "a decoration fails silently";
}

TEST_F(FxServiceTest, PrewarmReservesTheImpactEffectsAndReturnAllCreatesNoScheduler) {
  DebrisRuntime::ResetStatics();
  const auto fx = Service();
  fx->ReturnAll();
  // Existing() looks without creating, unlike a check through Current(), which could bring about
  // the very scheduler the test rules out.
  EXPECT_EQ(DebrisRuntime::Existing(), nullptr);
  const std::vector<ObjectType> none;
  fx->PrewarmForLevel(&none);
  EXPECT_EQ(scene.pools->PoolCount(), 2) << "the impact effects' template and its shards";
  // A null type list is accepted too; the test passes if the call returns normally.
  fx->PrewarmForLevel(nullptr);
}

TEST_F(FxServiceTest, APlayedEffectReturnsToItsPoolAfterItsLifetime) {
  const auto fx = Service();
  Jar(*fx);
  EXPECT_EQ(scene.pools->TotalLive(), 1 + 1) << "the effect and its shard group";
  // 120 frames are 2 s, beyond the 1.6 s of a full effect. Tick() is not called, so the return to
  // the pools does not depend on the service's own accounting.
  scene.Step(120);
  EXPECT_EQ(scene.pools->TotalLive(), 0);
}

}  // namespace
