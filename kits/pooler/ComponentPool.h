/*
 * Lets callers rent and return components while inner_ pools whole scene objects and holds all the
 * pooling state. Calls are forwarded to it, and a component on its way in, as template or as
 * returned item, is first turned into its owning object. T has to be polymorphic and its objects
 * must also be engine components, so an interface type works as well.
 */
#pragma once
// A typed pool of components: a GameObjectPool over the template component's scene object
// whose rents answer the instance's component T.

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/PoolInterfaces.h"
#include "kits/pooler/PoolSettings.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Pools {

template <class T>
class ComponentPool final : public Interfaces::IPool<T> {
 public:
  ComponentPool(T* prefab, engine::Transform* parent, int prewarmCount, int maxSize)
      : ComponentPool(prefab, parent, PoolSettings{prewarmCount, 0, maxSize, PoolOverflowPolicy::Grow}) {}
  // A missing template throws std::invalid_argument("prefab").
  ComponentPool(T* prefab, engine::Transform* parent, const PoolSettings& settings)
      : inner_(ObjectOf(prefab), parent, settings) {}

  int CountInactive() const override { return inner_.CountInactive(); }
  int CountActive() const override { return inner_.CountActive(); }
  GameObjectPool& Inner() { return inner_; }

  T* Spawn() override { return inner_.template Spawn<T>(); }
  T* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation, engine::Transform* parent = nullptr) {
    return inner_.template Spawn<T>(position, rotation, parent);
  }
  // A null item is ignored.
  void Despawn(T* item) override {
    if (item) inner_.Despawn(&ComponentOf(item).Owner());
  }
  void Clear() override { inner_.Clear(); }
  void Dispose() { inner_.Dispose(); }

 private:
  // The cast is made on a reference, so an item that is no engine component throws std::bad_cast
  // instead of giving null.
  static const engine::Component& ComponentOf(const T* item) { return dynamic_cast<const engine::Component&>(*item); }
  static engine::Object* ObjectOf(T* prefab) {
    // Runs inside the constructor's initialiser list, so a missing template throws before inner_
    // exists.
    if (!prefab) throw std::invalid_argument("prefab");
    return &ComponentOf(prefab).Owner();
  }

  GameObjectPool inner_;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Pools
