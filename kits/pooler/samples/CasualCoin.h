#pragma once
// Sample: a pooled spinning coin that the player picks up. Picking up only deactivates it, so
// its pool still counts it as live.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "kits/pooler/PoolInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Samples::Scripts {

class CasualCoin final : public engine::Component,
                         public Runtime::Interfaces::IPooledListener,
                         public engine::ITriggerHandler {
 public:
  float _rotateSpeed = 100.0f;  // degrees per second

  void OnSpawn() override;
  void OnDespawn() override {}
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnUpdate() override;
};

}  // namespace CoreModules::ObjectPoolerSystem::Samples::Scripts
