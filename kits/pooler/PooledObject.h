#pragma once
// The component every pooled instance carries on its root: which pool owns it, whether it is
// idle, where it sits in the owner's live list, when it was last rented, and the listeners
// (IPooledListener components on the instance and its descendants) found once and cached.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Delegate.h"
#include "kits/pooler/PoolInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Pools {

class GameObjectPool;

class PooledObject final : public engine::Component, public Interfaces::IPoolable {
 public:
  using ReturnAction = engine::Action<engine::Object&>;

  PooledObject() = default;
  // A copy (Instantiate) starts unbound: only the engine's base state is copied.
  PooledObject(const PooledObject& other) : engine::Component(other) {}

  // The owning pool (Owner in the kit's model; the engine's Owner() is the scene object).
  GameObjectPool* OwnerPool() const { return owner_; }
  bool Idle() const { return idle_; }
  int LiveIndex() const { return liveIndex_; }
  std::int64_t RentSequence() const { return rentSequence_; }
  engine::Object* CachedGameObject() const { return &Owner(); }
  engine::Transform* CachedTransform() const { return &Owner().Transform(); }

  bool IsPooled() const { return owner_ != nullptr || static_cast<bool>(returnAction_); }
  bool IsSpawned() const { return owner_ != nullptr && !idle_; }
  int ListenerCount();

  // Back to the owner; else through the return action; an instance its pool let go is
  // destroyed; one never bound is only deactivated.
  void ReturnToPool() override;
  // Used only while the instance has no owning pool.
  void SetReturnAction(ReturnAction action) { returnAction_ = std::move(action); }

  // One cached component: asking for another type replaces the cache.
  template <class T>
  T* GetCachedComponent();

  // The next rent or return scans the listeners again (for instances whose components change).
  void InvalidateListenerCache() { scanned_ = false; }

  void OnSpawnInternal();
  void OnDespawnInternal();

 private:
  friend class GameObjectPool;

  struct ListenerRef {
    engine::Handle<engine::Component> component;
    Interfaces::IPooledListener* listener = nullptr;
  };

  void Bind(GameObjectPool* owner);
  void Detach();
  void ScanListeners();
  static void CollectListeners(const engine::Object& object, std::vector<ListenerRef>& out);
  template <class Call>
  void RunListeners(Call call);

  // Shared scratch space of every scan; a scan calls no user code.
  static std::vector<ListenerRef>& ScanBuffer();

  GameObjectPool* owner_ = nullptr;
  bool idle_ = false;
  int liveIndex_ = -1;
  std::int64_t rentSequence_ = 0;
  ReturnAction returnAction_;
  engine::Handle<engine::Component> typedCache_;
  const std::type_info* typedType_ = nullptr;  // the type typedCache_ was found for
  std::ptrdiff_t typedOffset_ = 0;             // from the component to that type's face
  std::vector<ListenerRef> listeners_;
  bool scanned_ = false;
  bool orphaned_ = false;
};

template <class T>
T* PooledObject::GetCachedComponent() {
  if (engine::Component* cached = typedCache_.Get()) {
    if (!cached->DestroyRequested()) {
      // Asked again for the type it was found for: the pointer the cast gave then.
      if (typedType_ && *typedType_ == typeid(T)) {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(cached) + typedOffset_);
      }
      if (T* typed = dynamic_cast<T*>(cached)) return typed;
    }
  }
  T* found = Owner().GetComponent<T>();
  engine::Component* asComponent = dynamic_cast<engine::Component*>(found);
  typedCache_ = asComponent ? engine::HandleOf(*asComponent) : engine::Handle<engine::Component>();
  typedType_ = asComponent ? &typeid(T) : nullptr;
  typedOffset_ = asComponent ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(asComponent) : 0;
  return found;
}

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Pools
