#pragma once
// Sample: a pooled bullet that flies along its forward axis and, when its lifetime is over,
// hands itself to the return callback its launcher gave it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/delegates/Delegate.h"
#include "kits/pooler/PoolInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Samples {

class SimpleBullet final : public engine::Component, public Runtime::Interfaces::IPooledListener {
 public:
  float _speed = 20.0f;
  float _lifeTime = 2.0f;

  void SetReturnAction(engine::Action<engine::Object&> action) { *_returnToPoolAction = std::move(action); }
  float TimeLeft() const { return *_timer; }

  void OnSpawn() override;
  void OnDespawn() override { *_timer = 0.0f; }

 protected:
  void OnUpdate() override;

 private:
  engine::Fresh<float> _timer;
  engine::Fresh<engine::Action<engine::Object&>> _returnToPoolAction;
};

}  // namespace CoreModules::ObjectPoolerSystem::Samples
