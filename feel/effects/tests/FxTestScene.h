#pragma once
// A runtime with the level's pool service, an effect template (an ExplodeParticle over one
// particle system, optionally naming a shard group) and shard-group templates of box
// bodies, for the effect tests. Frames are stepped by hand.

#include <memory>
#include <string>

#include "core/pooling/PoolService.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/DebrisRuntime.h"
#include "feel/effects/ExplodeParticle.h"
#include "feel/effects/MeshParticleGroup.h"

namespace Quorvel::Fx::test {

class FxTestScene {
 public:
  FxTestScene() {
    DebrisRuntime::ResetStatics();
    FxBudget::Reset();
    runtime = std::make_unique<engine::Runtime>();
    root = &engine::Object::Create("[Pools]");
    pools = std::make_unique<Core::Pooling::PoolService>(&root->Transform());
  }
  ~FxTestScene() {
    pools->Dispose();
    pools.reset();
    runtime.reset();
    DebrisRuntime::ResetStatics();
    FxBudget::Reset();
  }

  // A shard group of `shards` box bodies; the first `lids` carry the lid marker.
  engine::Object& ShardTemplate(const std::string& name, int shards, int lids = 0) {
    engine::Object& t = engine::Object::CreateTemplate(name);
    auto& group = t.AddComponent<MeshParticleGroup>();
    for (int i = 0; i < shards; ++i) {
      engine::Object& shard = engine::Object::Create("Shard" + std::to_string(i), t.Transform());
      shard.Transform().SetLocalPosition(engine::Vector3(0.1f * static_cast<float>(i), 0.0f, 0.0f));
      shard.Transform().SetLocalScale(engine::Vector3(0.3f, 0.3f, 0.3f));
      auto& body = shard.AddComponent<engine::RigidBody>();
      body.SetUseGravity(false);
      shard.AddComponent<engine::BoxCollider>();
      shard.AddComponent<engine::MeshRenderer>();
      if (i < lids) shard.AddComponent<DebrisLidShard>();
      group.rbs.push_back(engine::HandleOf(body));
    }
    return t;
  }

  // An effect: one particle system named `systemName`, and the shard group when given.
  engine::Object& EffectTemplate(const std::string& name, engine::Object* shards = nullptr,
                                 const std::string& systemName = "Splash") {
    engine::Object& t = engine::Object::CreateTemplate(name);
    engine::Object& child = engine::Object::Create(systemName, t.Transform());
    auto& system = child.AddComponent<engine::ParticleSystem>();
    system.main.looping = false;
    system.main.playOnAwake = false;
    system.main.startColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    child.AddComponent<engine::ParticleSystemRenderer>();
    auto& explode = t.AddComponent<ExplodeParticle>();
    explode.systems.push_back(engine::HandleOf(system));
    if (shards) explode.particleObjectPrefabs.push_back(shards->GetHandle());
    return t;
  }

  void Step(int frames = 1, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) runtime->Step(seconds);
  }

  std::unique_ptr<engine::Runtime> runtime;
  engine::Object* root = nullptr;
  std::unique_ptr<Core::Pooling::PoolService> pools;
};

}  // namespace Quorvel::Fx::test
