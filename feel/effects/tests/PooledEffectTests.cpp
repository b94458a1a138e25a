// Pooled effects: their lifetime on the scheduler's tick, shard requests under the debris
// switches, and the level of detail and tint helpers that restore what they changed.
#include <gtest/gtest.h>

#include "feel/effects/CfxrPooling.h"
#include "feel/effects/ParticleLod.h"
#include "feel/effects/PooledParticleTint.h"
#include "feel/effects/tests/FxTestScene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Quorvel::Fx::DebrisRuntime;
using Quorvel::Fx::DebrisSettings;
using Quorvel::Fx::DebrisSpawn;
using Quorvel::Fx::ExplodeParticle;
using Quorvel::Fx::FxBudget;
using Quorvel::Fx::ParticleLod;

TEST(ParticleLodTest, CountsScaleWithAFloorOfOne) {
  const struct {
    float count, factor;
    int scaled;
  } cases[] = {{0, 0.5f, 0}, {3, 0.1f, 1}, {5, 0.5f, 2}, {7, 0.5f, 4}, {10, 2.0f, 10}, {-2, 0.5f, -2}};
  for (const auto& c : cases) EXPECT_EQ(ParticleLod::ScaleCount(c.count, c.factor), c.scaled) << c.count << " × " << c.factor;
}

TEST(ParticleLodTest, DetailIsAppliedAndRestoredAndFullDetailAddsNothing) {
  Quorvel::Fx::test::FxTestScene scene;
  engine::Object& o = engine::Object::Create("Impact");
  auto& system = o.AddComponent<engine::ParticleSystem>();
  system.main.maxParticles = 40;
  system.emission.rateOverTime = 20.0f;
  engine::ParticleBurst burst;
  burst.count = 10.0f;
  system.emission.bursts.push_back(burst);
  // Empty words must not count as a match, or every object name would be muted.
  const std::vector<std::string> blank{"", ""};
  ParticleLod::Apply(&o, 1.0f, &blank);
  EXPECT_EQ(o.GetComponent<ParticleLod>(), nullptr) << "full detail on a fresh instance adds nothing";
  const std::vector<std::string> muted{"impact"};
  // The word is lower case and the object is called "Impact", so the match has to ignore case. The
  // factor 0.4 takes 40 particles to 16, a rate of 20 to 8 and a burst of 10 to 4.
  ParticleLod::Apply(&o, 0.4f, &muted);
  EXPECT_EQ(system.main.maxParticles, 16);
  EXPECT_FLOAT_EQ(system.emission.rateOverTime.Multiplier(), 8.0f);
  EXPECT_FLOAT_EQ(system.emission.bursts[0].count.constant, 4.0f);
  EXPECT_FALSE(system.emission.enabled) << "its name holds a muted word";
  // Full detail now has something to undo: it must bring back the values from before the
  // reduction, and a null word list must lift the mute as well.
  ParticleLod::Apply(&o, 1.0f, nullptr);
  EXPECT_EQ(system.main.maxParticles, 40);
  EXPECT_FLOAT_EQ(system.emission.rateOverTime.Multiplier(), 20.0f);
  EXPECT_FLOAT_EQ(system.emission.bursts[0].count.constant, 10.0f);
  EXPECT_TRUE(system.emission.enabled);

  Quorvel::Fx::CfxrPooling::Prepare(&o, false);
  Quorvel::Fx::CfxrPooling::Prepare(&o, false);
  EXPECT_EQ(o.GetComponents<Quorvel::Fx::CfxrPreparedMarker>().size(), 1u) << "prepared once";

  const Quorvel::Fx::FxPalette red(engine::Color(1, 0, 0), engine::Color(1, 0, 0), engine::Color(1, 0, 0), 1.0f, 0.0f);
  Quorvel::Fx::PooledParticleTint::Apply(&o, Quorvel::Fx::FxTintChannel::Splash, red);
  EXPECT_EQ(system.main.startColor.color, engine::Color(1, 0, 0));
  // The empty palette has to give back the colour from before the red tint, not leave the last
  // tint in place.
  Quorvel::Fx::PooledParticleTint::Apply(&o, Quorvel::Fx::FxTintChannel::Splash, Quorvel::Fx::FxPalette::None);
  EXPECT_EQ(system.main.startColor.color, engine::Color::white()) << "restored";
}

TEST(ExplodeParticleTest, ItReleasesItselfWhenItsTimeIsUpAndCrumplesAlwaysBringShards) {
  Quorvel::Fx::test::FxTestScene scene;
  engine::Object& shards = scene.ShardTemplate("Shards", 2);
  engine::Object& effect = scene.EffectTemplate("Effect", &shards);
  auto* instance = scene.pools->Spawn<ExplodeParticle>(&effect, Vector3(), Quaternion::identity());
  ASSERT_NE(instance, nullptr);
  // The switch is shared by the whole process, so the Reset below is needed to keep it from
  // reaching later tests.
  FxBudget::MeshDebrisEnabled = false;
  // Groups are counted against this starting value because the runtime is shared too.
  const int before = DebrisRuntime::Current().LiveGroups();
  instance->Play(scene.pools.get(), Vector3(), DebrisSpawn::Burst());
  EXPECT_EQ(DebrisRuntime::Current().LiveGroups(), before) << "no shards while mesh debris is off";
  instance->RequestShardsAt(scene.pools.get(), Vector3(), Quaternion::identity(), Vector3(),
                            DebrisSpawn::Crumpling(DebrisSettings(0.6f, 2.5f), false));
  EXPECT_EQ(DebrisRuntime::Current().LiveGroups(), before + 1) << "a crumple's debris replaces its body";
  FxBudget::Reset();

  // The two ticks add up to 1.6 s; the first stops just short, so it must still report a running
  // effect.
  EXPECT_TRUE(instance->FxTick(1.59f));
  EXPECT_FALSE(instance->FxTick(0.01f)) << "released on the tick that reaches 1.6 s";
  EXPECT_FALSE(instance->Playing());
  EXPECT_FALSE(instance->Owner().ActiveSelf()) << "back in its pool";
}

}  // namespace
