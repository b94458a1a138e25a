#pragma once
// One break after another through the effect service, frame by frame: a jar's effect with
// its shard group, a decoration impact and the frames until the next break. Shared by the
// allocation test and the benchmark of the per-break path.

#include <memory>

#include "feel/effects/FxService.h"
#include "feel/effects/ParticleCatalog.h"
#include "feel/effects/tests/FxTestScene.h"

namespace Quorvel::Fx::test {

class FxBreakLoop {
 public:
  static constexpr int FramesPerBreak = 10;

  FxBreakLoop() {
    engine::Object& shards = scene.ShardTemplate("Shards", 4, 1);
    engine::Object& effect = scene.EffectTemplate("Effect", &shards);
    engine::Object& impact = scene.EffectTemplate("Impact", nullptr, "Spark");
    auto database = std::make_shared<ParticleDatabase>();
    database->items.push_back({211, effect.GetHandle()});
    database->items.push_back({ParticleCatalog::BallHitObject, impact.GetHandle()});
    fx = std::make_unique<FxService>(database, scene.pools.get(), 12,
                                     DebrisSettings(0.6f, 2.5f, 2.2f, 0.45f, 14.0f, 2.2f, 0.18f, 6.0f, 1.5f), nullptr,
                                     nullptr);
    const std::vector<Objects::ObjectType> types{Objects::ObjectType::JamJarBlue};
    fx->PrewarmForLevel(&types);
  }

  void Break() {
    fx->PlayImpact(ParticleCatalog::BallHitObject, Objects::ObjectType::JamJarBlue, engine::Vector3(0, 1, 0),
                   engine::Quaternion::identity(), FxRole::Decoration);
    fx->PlayBreak(Objects::ObjectType::JamJarBlue, Util::FloatTriplet(1, 1, 1), Objects::BreakCause::Ball,
                  engine::Vector3(0, 1, 0), engine::Quaternion::identity(), engine::Vector3(0, 0, 2));
    for (int i = 0; i < FramesPerBreak; ++i) {
      scene.Step();
      fx->Tick();
    }
  }

  FxTestScene scene;
  std::unique_ptr<FxService> fx;
};

}  // namespace Quorvel::Fx::test
