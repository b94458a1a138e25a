/*
 * Checks what a booster's explosion shows and how strongly it is felt: the arithmetic on an impact
 * record, and the players that turn such a record into pooled effect objects. A factory picks the
 * player from a profile; Play() spawns or queues effects, Tick() releases delayed ones and ends
 * those whose time is up, and Clear() drops them at once. The players work inside a live runtime
 * with a pool service, which the fixture's stage supplies. They also read a process-wide detail
 * level, so a test sets it before the Play() it is meant to affect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/GameServices.h"
#include "core/pooling/PoolService.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/CfxrPooling.h"
#include "feel/effects/IFxPaletteSource.h"
#include "feel/effects/ParticleLod.h"
#include "feel/effects/PooledParticleTint.h"
#include "meta/boosters/BoosterImpactFx.h"
#include "meta/boosters/ExplosionFxPool.h"
#include "meta/boosters/tests/BoosterStage.h"

namespace {

using namespace Quorvel::Boosters;
using engine::Vector3;
using Quorvel::Core::GameServices;

// Leaves out the struck object's type and fixes the force radius at 2.8, so tests vary just what
// the rules depend on. The order counts from 0, the salvo's first detonation.
BoosterImpact Impact(int broken, int order, bool finale, ImpactSurface surface = ImpactSurface::Object,
                     const Vector3& position = Vector3::zero()) {
  return BoosterImpact(position, Vector3::up(), surface, nullptr, broken, 2.8f, order, finale);
}

TEST(BoosterImpact, TheRecordNormalises) {
  // A zero normal has no direction to normalise, so it becomes up; the negative count, radius and
  // order become 0.
  const BoosterImpact i(Vector3(1, 2, 3), Vector3::zero(), ImpactSurface::Air, nullptr, -4, -1.0f, -2, false);
  EXPECT_EQ(i.Normal, Vector3::up());
  EXPECT_EQ(i.BrokenCount, 0);
  EXPECT_FLOAT_EQ(i.ForceRadius, 0.0f);
  EXPECT_EQ(i.SalvoOrder, 0);
  EXPECT_FALSE(i.HasSurfaceType);
  const auto type = Quorvel::Objects::ObjectType::Tnt;
  const BoosterImpact j(Vector3::zero(), Vector3(0, 0, 5), ImpactSurface::Object, &type, 2, 1.0f, 1, true);
  EXPECT_NEAR(j.Normal.z, 1.0f, 1e-6f);
  EXPECT_TRUE(j.HasSurfaceType);
  EXPECT_EQ(j.SurfaceType, type);
}

TEST(ImpactRules, BreakScaleBigScaleAndMerge) {
  struct BreakCase {
    float perBreak, max;
    int broken;
    float expected;
  };
  // The factor is 1 + perBreak x broken, held between 1 and max: 5 breaks give 1 + 0.08 x 5 = 1.4,
  // and 50 would give 5 but stop at 1.5. Breaks must not shrink an explosion, so a negative rate,
  // a negative count or a max under 1 gives 1.
  for (const BreakCase c : {BreakCase{0.08f, 1.5f, 0, 1.0f}, BreakCase{0.08f, 1.5f, 5, 1.4f},
                            BreakCase{0.08f, 1.5f, 50, 1.5f}, BreakCase{-1.0f, 1.5f, 5, 1.0f},
                            BreakCase{0.5f, 0.2f, 3, 1.0f}, BreakCase{0.1f, 3.0f, -2, 1.0f}}) {
    EXPECT_NEAR(ImpactSignatureRules::BreakScale(c.perBreak, c.max, c.broken), c.expected, 1e-5f);
  }
  ImpactSignature s;
  struct BigCase {
    int broken;
    bool finale;
    bool expected;
  };
  // Two separate routes lead to big: a finale with at least one break, or three breaks without a
  // finale. A finale that broke nothing stays small.
  for (const BigCase c : {BigCase{1, true, true}, BigCase{0, true, false}, BigCase{2, false, false},
                          BigCase{3, false, true}}) {
    EXPECT_EQ(ImpactSignatureRules::IsBig(&s, Impact(c.broken, 0, c.finale)), c.expected);
  }
  EXPECT_FALSE(ImpactSignatureRules::IsBig(nullptr, Impact(9, 0, true)));
  ImpactSignature noBig;
  // Zero turns the break threshold off. Read as a plain minimum it would make any impact big, and
  // the 50 breaks below would pass.
  noBig.bigMinBreaks = 0;
  noBig.bigOnFinale = false;
  EXPECT_FALSE(ImpactSignatureRules::IsBig(&noBig, Impact(50, 0, true)));

  // scale 0.85, big 1.3, air 0.75, jitter 0.08 (0.5: none).
  EXPECT_NEAR(ImpactSignatureRules::Scale(&s, Impact(0, 0, false), false, 1.0f, 0.5f), 0.85f, 1e-5f);
  // The caller hands in the big flag and the break factor, and they are not worked out again from
  // the impact: this one broke nothing and still gets 0.85 x 1.2 x 1.3 = 1.326. The last argument
  // is the jitter roll, where 1 adds the full 8%.
  EXPECT_NEAR(ImpactSignatureRules::Scale(&s, Impact(0, 0, false), true, 1.2f, 0.5f), 0.85f * 1.2f * 1.3f, 1e-5f);
  EXPECT_NEAR(ImpactSignatureRules::Scale(&s, Impact(0, 0, false, ImpactSurface::Air), false, 1.0f, 1.0f),
              0.85f * 0.75f * 1.08f, 1e-5f);
  EXPECT_FLOAT_EQ(ImpactSignatureRules::Scale(nullptr, Impact(0, 0, false), true, 9.0f, 1.0f), 1.0f);

  struct MergeCase {
    bool big, hasLast;
    float lastTime, now, distance;
    bool expected;
  };
  // The first row merges, 0.1 s and 0.5 units after the last impact. Each other row breaks one
  // condition: a big impact, no earlier one, 0.2 s gone, 0.7 units away, or a clock that reads
  // earlier than the last impact.
  for (const MergeCase c : {MergeCase{false, true, 1.0f, 1.1f, 0.5f, true}, MergeCase{true, true, 1.0f, 1.1f, 0.5f, false},
                            MergeCase{false, false, 1.0f, 1.1f, 0.5f, false},
                            MergeCase{false, true, 1.0f, 1.2f, 0.5f, false},
                            MergeCase{false, true, 1.0f, 1.1f, 0.7f, false},
                            MergeCase{false, true, 1.0f, 0.9f, 0.1f, false}}) {
    EXPECT_EQ(ImpactSignatureRules::ShouldMerge(&s, c.big, c.hasLast, Vector3::zero(), c.lastTime,
                                                Vector3(c.distance, 0, 0), c.now),
              c.expected);
  }
}

TEST(ImpactFeel, ShakeAndHitStopGrowWithTheSalvo) {
  const BoosterImpactFxProfile p;
  // The third detonation, the finale, two breaks: 0.45 x 0.8^2 + 0.05 x 2 + 0.3.
  EXPECT_NEAR(BoosterImpactFeel::ShakeStrength(p, Impact(2, 2, true)), 0.45f * 0.64f + 0.1f + 0.3f, 1e-5f);
  EXPECT_NEAR(BoosterImpactFeel::ShakeStrength(p, Impact(0, 0, false)), 0.45f, 1e-5f);
  // Without a limit this would be 0.45 + 0.05 x 40 + 0.3 = 2.75; the strength is held to 1.
  EXPECT_FLOAT_EQ(BoosterImpactFeel::ShakeStrength(p, Impact(40, 0, true)), 1.0f);
  EXPECT_FLOAT_EQ(BoosterImpactFeel::HitStopSeconds(p, Impact(0, 0, false)), 0.035f);
  // The ends of a salvo stop time and the middle does not: the first detonation does so even
  // without breaks, the finale just when it broke something.
  EXPECT_FLOAT_EQ(BoosterImpactFeel::HitStopSeconds(p, Impact(0, 1, false)), 0.0f);
  EXPECT_FLOAT_EQ(BoosterImpactFeel::HitStopSeconds(p, Impact(1, 2, true)), 0.05f);
  EXPECT_FLOAT_EQ(BoosterImpactFeel::HitStopSeconds(p, Impact(0, 2, true)), 0.0f);
}

TEST(ImpactSurfaces, MaskBits) {
  EXPECT_TRUE(ImpactSurfaces::Accepts(ImpactSurfaceMask::Any, ImpactSurface::Air));
  EXPECT_FALSE(ImpactSurfaces::Accepts(ImpactSurfaceMask::Solid, ImpactSurface::Air));
  EXPECT_TRUE(ImpactSurfaces::Accepts(ImpactSurfaceMask::Solid, ImpactSurface::Ground));
  EXPECT_FALSE(ImpactSurfaces::Accepts(ImpactSurfaceMask::None, ImpactSurface::Object));
  engine::RaycastHit air;
  Quorvel::Objects::BaseObject* owner = nullptr;
  EXPECT_EQ(ImpactSurfaces::Classify(air, owner), ImpactSurface::Air);
}

class ImpactPlayerTest : public ::testing::Test {
 protected:
  // The detail level is a static that outlives the fixture. Setting it on both sides means a test
  // that lowers it and then fails midway cannot change the outcome of the next.
  ImpactPlayerTest() { Quorvel::Fx::FxBudget::ImpactDetail = Quorvel::Fx::FxDetail::Full; }
  ~ImpactPlayerTest() override { Quorvel::Fx::FxBudget::ImpactDetail = Quorvel::Fx::FxDetail::Full; }
  boosters_test::BoosterStage stage;
};

TEST_F(ImpactPlayerTest, TheFactoryAndWhenTheSignatureReplacesTheCoreExplosion) {
  auto profile = std::make_shared<BoosterImpactFxProfile>();
  // A null profile still yields a player, one that plays nothing, so the result can be used
  // without a null check.
  auto none = BoosterImpactFxFactory::Create(nullptr);
  EXPECT_FALSE(none->ReplacesCoreExplosion());
  EXPECT_FALSE(none->Play(Impact(1, 0, false)));
  auto signature = BoosterImpactFxFactory::Create(profile);
  // No signature template: disabled, so the core explosion plays.
  EXPECT_FALSE(signature->ReplacesCoreExplosion());
  EXPECT_FALSE(signature->Play(Impact(1, 0, false)));
  engine::Object& smoke = engine::Object::CreateTemplate("Smoke");
  engine::Object& big = engine::Object::CreateTemplate("BigSmoke");
  // The player shares the profile and reads it when asked, so templates assigned after its
  // creation count; the same object now reports that it replaces the core explosion.
  profile->signature.prefab = smoke.GetHandle();
  profile->signature.bigPrefab = big.GetHandle();
  profile->signature.towardCamera = 0.0f;
  EXPECT_TRUE(signature->ReplacesCoreExplosion());
  ASSERT_TRUE(signature->Play(Impact(0, 0, false)));
  // Close in time and place: merged into the first explosion.
  EXPECT_TRUE(signature->Play(Impact(0, 1, false, ImpactSurface::Object, Vector3(0.3f, 0, 0))));
  // The unchecked cast holds because the factory builds this type for a profile left in its
  // default mode. Play() returned true for the merged impact too, yet just one instance is live.
  auto& player = static_cast<SignatureImpactFxPlayer&>(*signature);
  EXPECT_EQ(player.Pool().LiveCount(), 1);
  // A finale that broke something is big and never merged.
  EXPECT_TRUE(signature->Play(Impact(1, 2, true)));
  EXPECT_EQ(player.Pool().LiveCount(), 2);
  EXPECT_TRUE(signature->HasLiveFx());
  for (int i = 0; i < 200; ++i) signature->Tick(0.02f);
  EXPECT_FALSE(signature->HasLiveFx());
  profile->mode = ImpactFxMode::Layered;
  EXPECT_FALSE(BoosterImpactFxFactory::Create(profile)->ReplacesCoreExplosion());
}

TEST_F(ImpactPlayerTest, LayeredVictimHitsAndTextsWaitForTheirDetail) {
  // One and two units from the origin, both within the 2.8 force radius of the impacts below, so
  // both are queued as victims.
  stage.Place(Vector3(1.0f, 0.0f, 0.0f));
  stage.Place(Vector3(2.0f, 0.0f, 0.0f));
  auto profile = std::make_shared<BoosterImpactFxProfile>();
  profile->mode = ImpactFxMode::Layered;
  engine::Object& hit = engine::Object::CreateTemplate("Hit");
  engine::Object& text = engine::Object::CreateTemplate("Wow");
  profile->victimHitPrefab = hit.GetHandle();
  profile->textPrefabs = {text.GetHandle()};
  BoosterImpactFxPlayer player(profile);
  Quorvel::Fx::FxBudget::ImpactDetail = Quorvel::Fx::FxDetail::Minimal;
  EXPECT_FALSE(player.Play(Impact(5, 0, true)));
  EXPECT_EQ(player.PendingVictimHits(), 0);
  EXPECT_FALSE(player.HasLiveFx());
  // The same player picks up the new level at its next Play(). False still comes back although
  // hits and a text were started, so the result does not tell whether anything is showing.
  Quorvel::Fx::FxBudget::ImpactDetail = Quorvel::Fx::FxDetail::Standard;
  EXPECT_FALSE(player.Play(Impact(5, 0, true)));
  EXPECT_EQ(player.PendingVictimHits(), 2);
  EXPECT_EQ(player.Pool().LiveCount(), 1);  // the text
  // Victim hits land after their distance's delay (0.03 s a unit).
  player.Tick(0.035f);
  EXPECT_EQ(player.PendingVictimHits(), 1);
  // The two objects wait 0.03 and 0.06 s. The first tick reached 0.035 and released the nearer
  // one; this brings the total to 0.065 and releases the farther.
  player.Tick(0.03f);
  EXPECT_EQ(player.PendingVictimHits(), 0);
  EXPECT_EQ(player.Pool().LiveCount(), 3);
  player.Clear();
  EXPECT_FALSE(player.HasLiveFx());
}

TEST_F(ImpactPlayerTest, ExplosionPoolLifetimesRecyclingAndFallback) {
  ExplosionFxPool pool;
  engine::Object& prefab = engine::Object::CreateTemplate("Blast");
  engine::Object* a = pool.TrySpawn(&prefab, false, Vector3::zero(), engine::Quaternion::identity(), 0.0f, 0.0f);
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->Transform().localScale().x, 0.01f);
  EXPECT_FLOAT_EQ(pool.SecondsLeftOf(a), 0.1f);  // at least 0.1 s
  pool.Tick(0.05f);
  EXPECT_TRUE(pool.HasLiveFx());
  pool.Tick(0.05f);
  EXPECT_FALSE(pool.HasLiveFx());
  EXPECT_EQ(ExplosionFxPool::PoolCapFor(0), 2);
  EXPECT_EQ(ExplosionFxPool::PoolCapFor(3), 4);

  // A pool capped at two recycles its oldest live instance: one entry, the new lifetime.
  engine::Object& capped = engine::Object::CreateTemplate("CappedBlast");
  // Creates the pool with its cap of two before the first spawn, so that the spawns below work
  // against this cap.
  stage.pools->GetOrCreate(&capped, 0, 2);
  engine::Object* first = pool.TrySpawn(&capped, false, Vector3::zero(), engine::Quaternion::identity(), 1.0f, 5.0f);
  pool.TrySpawn(&capped, false, Vector3::zero(), engine::Quaternion::identity(), 1.0f, 5.0f);
  engine::Object* third = pool.TrySpawn(&capped, false, Vector3::zero(), engine::Quaternion::identity(), 1.0f, 2.0f);
  ASSERT_EQ(first, third);
  // Were the old entry kept beside the new one, three would be counted and the recycled object
  // would have two lifetimes, 5 s and 2 s, running against it.
  EXPECT_EQ(pool.LiveCount(), 2);
  EXPECT_FLOAT_EQ(pool.SecondsLeftOf(third), 2.0f);
  pool.Clear();
  EXPECT_FALSE(pool.HasLiveFx());

  boosters_test::RecordingFx fx;
  // Without a pool service, Spawn() turns to the effect service by id. The first call finds
  // neither and must simply do nothing; the second is the one recorded, and the pool does not
  // track it as live.
  GameServices::Unregister<Quorvel::Core::Pooling::IPoolService>();
  pool.Spawn(&prefab, Vector3::zero(), 1.0f, 1.0f, ExplosionFxPool::FallbackParticleId);  // neither service
  GameServices::Register<Quorvel::Fx::IFxService>(&fx);
  pool.Spawn(&prefab, Vector3::zero(), 1.0f, 1.0f, ExplosionFxPool::FallbackParticleId);
  EXPECT_EQ(fx.played.size(), 1u);
  EXPECT_FALSE(pool.HasLiveFx());
}

// Every type's impact palette: a strong red dust.
class RedPalettes final : public Quorvel::Fx::IFxPaletteSource {
 public:
  bool TryGetBreakPalette(Quorvel::Objects::ObjectType, Quorvel::Fx::FxPalette& palette) const override {
    return TryGetImpactPalette({}, palette);
  }
  bool TryGetImpactPalette(Quorvel::Objects::ObjectType, Quorvel::Fx::FxPalette& palette) const override {
    palette = Quorvel::Fx::FxPalette(engine::Color::red(), engine::Color::red(), engine::Color::red(), 1.0f, 0.0f);
    return true;
  }
};

// An explosion template: a root system, a "Smoke" and a "Sparks" child system and a light.
engine::Object& ExplosionTemplate(const char* name) {
  engine::Object& root = engine::Object::CreateTemplate(name);
  root.AddComponent<engine::ParticleSystem>().main.maxParticles = 100;
  for (const char* child : {"Smoke", "Sparks"}) {
    engine::Object& c = engine::Object::Create(child, root.Transform());
    auto& system = c.AddComponent<engine::ParticleSystem>();
    system.main.maxParticles = 100;
    system.main.startColor = engine::Color::white();
  }
  engine::Object::Create("Flash", root.Transform()).AddComponent<engine::Light>();
  return root;
}

engine::ParticleSystem& Child(engine::Object& instance, const char* name) {
  for (engine::ParticleSystem* s : instance.GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (s->Owner().Name() == name) return *s;
  }
  throw std::logic_error("no child system");
}

TEST_F(ImpactPlayerTest, TheSignatureIsThinnedMutedAndTintedByDetailAndSurface) {
  engine::Object& blast = ExplosionTemplate("Blast");
  auto profile = std::make_shared<BoosterImpactFxProfile>();
  profile->signature.prefab = blast.GetHandle();
  profile->signature.towardCamera = 0.0f;
  profile->signature.mergeRadius = 0.0f;
  profile->signature.minimalMutedChildren = {"Sparks"};
  SignatureImpactFxPlayer player(profile);
  player.UsePalettes(std::make_shared<RedPalettes>());
  const Quorvel::Objects::ObjectType type{};
  struct Case {
    Quorvel::Fx::FxDetail detail;
    ImpactSurface surface;
    bool known;
    int maxParticles;  // of 100 authored
    bool sparksEmit;
    bool smokeTinted;
  };
  // The detail level sets the particle share and the muting, while the tint needs both a known
  // type and an object surface. Hence the table stays white despite a known type, and so does an
  // object whose type was not given.
  const Case cases[] = {
      {Quorvel::Fx::FxDetail::Minimal, ImpactSurface::Object, true, 45, false, true},
      {Quorvel::Fx::FxDetail::Standard, ImpactSurface::Object, true, 70, true, true},
      {Quorvel::Fx::FxDetail::Full, ImpactSurface::Table, true, 100, true, false},
      {Quorvel::Fx::FxDetail::Full, ImpactSurface::Object, false, 100, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.detail) * 10 + static_cast<int>(c.surface));
    Quorvel::Fx::FxBudget::ImpactDetail = c.detail;
    // Gives the previous case's instance back to the pool; otherwise two could be live and the
    // check for one would fail.
    player.Clear();
    ASSERT_TRUE(player.Play(BoosterImpact(Vector3::zero(), Vector3::up(), c.surface, c.known ? &type : nullptr, 1,
                                          2.8f, 0, false)));
    // One instance, recycled through the pool from case to case.
    std::vector<engine::Object*> live;
    for (auto* marker : stage.runtime.FindAll<Quorvel::Fx::CfxrPreparedMarker>()) live.push_back(&marker->Owner());
    ASSERT_EQ(live.size(), 1u);
    engine::Object& instance = *live.front();
    // The rows reuse one instance, so values must be set from the authored ones, not from what the
    // last case left. Taking 70% of the 45 left by the minimal case would give about 31. In the
    // same way, muted sparks must emit again and tinted smoke must return to white.
    EXPECT_EQ(Child(instance, "Smoke").main.maxParticles, c.maxParticles);
    EXPECT_EQ(Child(instance, "Sparks").main.maxParticles, c.maxParticles);
    EXPECT_TRUE(Child(instance, "Smoke").emission.enabled);
    EXPECT_EQ(Child(instance, "Sparks").emission.enabled, c.sparksEmit) << "muted only at the minimal level";
    const bool red = Child(instance, "Smoke").main.startColor.color != engine::Color::white();
    EXPECT_EQ(red, c.smokeTinted) << "the struck object's palette on the dust channel";
    EXPECT_EQ(Child(instance, "Sparks").main.startColor.color, engine::Color::white()) << "outside the child filter";
    EXPECT_FALSE(instance.GetComponentInChildren<engine::Light>(true)->Enabled()) << "prepared without its lights";
  }
}

TEST_F(ImpactPlayerTest, LayersAreTintedOnTheirChannelAndPreparedWithOrWithoutLights) {
  engine::Object& ring = ExplosionTemplate("Ring");
  engine::Object& glow = ExplosionTemplate("Glow");
  auto profile = std::make_shared<BoosterImpactFxProfile>();
  profile->mode = ImpactFxMode::Layered;
  ImpactFxLayer tinted;
  tinted.prefab = ring.GetHandle();
  tinted.tint = FxTintChannel::Dust;
  ImpactFxLayer lit;
  lit.prefab = glow.GetHandle();
  lit.keepLights = true;
  profile->layers = {tinted, lit};
  BoosterImpactFxPlayer player(profile);
  player.UsePalettes(std::make_shared<RedPalettes>());
  const Quorvel::Objects::ObjectType type{};
  player.Play(BoosterImpact(Vector3::zero(), Vector3::up(), ImpactSurface::Object, &type, 1, 0.0f, 0, false));
  std::vector<engine::Object*> live;
  for (auto* marker : stage.runtime.FindAll<Quorvel::Fx::CfxrPreparedMarker>()) live.push_back(&marker->Owner());
  ASSERT_EQ(live.size(), 2u);
  for (engine::Object* instance : live) {
    // Looks for the template's name inside the instance's, so a pooled copy need not be called
    // exactly the same. Ring is the tinted layer without lights, Glow the reverse.
    const bool isRing = instance->Name().find("Ring") != std::string::npos;
    SCOPED_TRACE(instance->Name());
    // No child filter: every system of the tinted layer takes the palette.
    EXPECT_EQ(Child(*instance, "Sparks").main.startColor.color != engine::Color::white(), isRing);
    EXPECT_EQ(instance->GetComponentInChildren<engine::Light>(true)->Enabled(), !isRing);
    EXPECT_EQ(Child(*instance, "Sparks").main.maxParticles, 100) << "layers are not thinned";
  }
}

}  // namespace
