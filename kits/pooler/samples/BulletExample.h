#pragma once
// Sample: fires pooled bullets from a fire point on space or the primary mouse button, and
// shows the pool's live and idle counts in a debug overlay.

#include <memory>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "kits/pooler/GameObjectPool.h"

namespace CoreModules::ObjectPoolerSystem::Samples {

class BulletExample final : public engine::Component {
 public:
  engine::Handle<engine::Object> _bulletPrefab;
  engine::Handle<engine::Transform> _firePoint;  // its own transform when empty
  int _poolSize = 20;

  // Null before the component started.
  Runtime::Pools::GameObjectPool* Pool() const { return _bulletPool->get(); }
  engine::Object* Fire();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ReturnBullet(engine::Object& bullet);

  engine::Fresh<std::unique_ptr<Runtime::Pools::GameObjectPool>> _bulletPool;
};

}  // namespace CoreModules::ObjectPoolerSystem::Samples
