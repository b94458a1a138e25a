#pragma once
// The pool of one template. Rented instances are live (active, in the live list); returned
// ones are idle (deactivated, under the pool's parent, on a last-in first-out stack). The
// live count can be capped with an overflow policy, the idle count with a plain cap.
//
// Renting and returning a reused instance allocate nothing: both lists are reserved up
// front, the listeners of an instance are scanned once, and the live list removes by
// swapping the last entry into the hole.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "kits/pooler/PoolInterfaces.h"
#include "kits/pooler/PoolSettings.h"
#include "kits/pooler/PooledObject.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Pools {

class GameObjectPool final : public Interfaces::IPool<engine::Object> {
 public:
  // A missing template throws std::invalid_argument. Prewarms before returning.
  GameObjectPool(engine::Object* prefab, engine::Transform* parent, const PoolSettings& settings);
  // Settings {prewarmCount, no live cap, maxSize idle cap, Grow}; collectionCheck has no effect.
  GameObjectPool(engine::Object* prefab, engine::Transform* parent, int prewarmCount, int maxSize,
                 bool collectionCheck = true);
  // Lets every instance go (they stay in the scene as they are).
  ~GameObjectPool() override;
  GameObjectPool(const GameObjectPool&) = delete;
  GameObjectPool& operator=(const GameObjectPool&) = delete;

  // Counts include entries whose objects were destroyed from outside and not yet purged.
  int CountActive() const override { return static_cast<int>(live_.size()); }
  int CountInactive() const override { return static_cast<int>(idle_.size()); }
  int CountAll() const { return CountActive() + CountInactive(); }
  engine::Object* Prefab() const { return prefab_.Get(); }
  engine::Transform* Parent() const;
  int MaxLive() const { return maxLive_; }
  int InstantiatedCount() const { return instantiatedCount_; }
  int RecycledCount() const { return recycledCount_; }
  bool IsDisposed() const { return disposed_; }

  // Rents; none when the pool is disposed or the live cap refuses.
  engine::Object* Spawn() override;
  engine::Object* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                        engine::Transform* parent = nullptr);
  // An instance without a T goes straight back to the pool and none is returned.
  template <class T>
  T* Spawn();
  template <class T>
  T* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation, engine::Transform* parent = nullptr);
  engine::Object* SpawnLocal(const engine::Vector3& localPosition, const engine::Quaternion& localRotation);
  // At (x, y, 0), turned rotationZ degrees about z, no parent.
  engine::Object* Spawn2D(const engine::Vector2& position, float rotationZ);

  // An instance of another pool goes back to that pool; an object that is not pooled is
  // destroyed.
  void Despawn(engine::Object* item) override;

  void ReturnAll();
  // Adds count idle instances (within the idle cap's room).
  void Prewarm(int count);
  // Destroys up to countToRemove idle instances, the most recently returned first.
  void Trim(int countToRemove);
  // Destroys idle instances beyond retain; answers how many were destroyed.
  int TrimIdle(int retain);
  // Destroys the idle instances and lets the live ones go; the pool stays usable.
  void Clear() override;
  // Clear, and no more rents or prewarms.
  void Dispose();

  // Deferred destroy while the application plays, immediate otherwise (tools).
  static void DestroyInstance(engine::Object* object);

 private:
  friend class PooledObject;

  using Entry = engine::Handle<PooledObject>;

  PooledObject* Acquire(engine::Transform* parent, const engine::Vector3* position, const engine::Quaternion* rotation,
                        const engine::Vector3* localPosition, const engine::Quaternion* localRotation);
  void Release(PooledObject* stamp);
  void RecycleOldest();
  void RemoveFromLive(PooledObject& stamp);
  void RemoveAtLive(std::size_t index);
  PooledObject* PopIdle();
  PooledObject* CreateInstance(engine::Transform* parent, const engine::Vector3* position,
                               const engine::Quaternion* rotation);
  void LetGo(PooledObject& stamp);
  void WarnRejected();
  static bool Exists(const Entry& entry);

  engine::Handle<engine::Object> prefab_;
  engine::Handle<engine::Object> parent_;  // the parent's object; empty means the scene root
  std::vector<Entry> idle_;
  std::vector<Entry> live_;
  int maxLive_ = 0;
  int maxIdle_ = 0;
  PoolOverflowPolicy overflow_ = PoolOverflowPolicy::Grow;
  std::int64_t sequence_ = 0;
  bool disposed_ = false;
  bool rejectWarned_ = false;
  int instantiatedCount_ = 0;
  int recycledCount_ = 0;
};

template <class T>
T* GameObjectPool::Spawn() {
  PooledObject* entry = Acquire(nullptr, nullptr, nullptr, nullptr, nullptr);
  if (!entry) return nullptr;
  T* typed = entry->GetCachedComponent<T>();
  if (!typed) Release(entry);
  return typed;
}

template <class T>
T* GameObjectPool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                         engine::Transform* parent) {
  PooledObject* entry = Acquire(parent, &position, &rotation, nullptr, nullptr);
  if (!entry) return nullptr;
  T* typed = entry->GetCachedComponent<T>();
  if (!typed) Release(entry);
  return typed;
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Pools
