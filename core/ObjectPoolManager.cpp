/*
 * Hands out object instances and takes them back, keeping idle ones in one first-in, first-out
 * queue per name. The name links both directions: Spawn looks up the template's name, gives new
 * instances that same name, and DespawnGameObject files them by it. Queues hold handles, not
 * pointers, so an instance destroyed elsewhere is noticed when its handle is resolved.
 */
#include "core/ObjectPoolManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace ObjectPooling {

engine::Handle<engine::Object> ObjectPoolManager::SpawnGameObject(engine::Object& prefab, bool setActive) {
  return Spawn(prefab, nullptr, nullptr, setActive);
}

engine::Handle<engine::Object> ObjectPoolManager::SpawnGameObject(engine::Object& prefab,
                                                                  const engine::Vector3& position,
                                                                  const engine::Quaternion& rotation,
                                                                  bool setActive) {
  return Spawn(prefab, &position, &rotation, setActive);
}

engine::Handle<engine::Object> ObjectPoolManager::Spawn(engine::Object& prefab, const engine::Vector3* position,
                                                        const engine::Quaternion* rotation, bool setActive) {
  // OnDestroy sets this flag; afterwards callers get an empty handle and must check for it.
  if (*destroyed_) return {};
  Queue& queue = PoolOf(prefab.Name());
  if (!queue.empty()) {
    const engine::Handle<engine::Object> handle = queue.front();
    queue.pop_front();
    // Only the front handle is tried. If its object is gone, a warning is logged and a new
    // instance is made, even when further idle ones are queued.
    if (engine::Object* instance = handle.Get()) {
      // The component hears of its reuse before the new position and activation are applied.
      if (auto* retrieved = instance->GetComponent<IRetrievedPoolObject>()) {
        engine::Runtime::Guard(this, [&] { retrieved->RetrievedFromPool(prefab); });
      }
      // Both pointers are null or both set, depending on the overload, so testing position covers
      // rotation.
      if (position) instance->Transform().SetPositionAndRotation(*position, *rotation);
      instance->SetActive(setActive);
      return handle;
    }
    engine::Log::Warning("Dequeued null gameObject (" + prefab.Name() + ") from pool.", this);
  }
  engine::Object& created = position ? engine::Object::Instantiate(prefab, *position, *rotation)
                                     : engine::Object::Instantiate(prefab);
  created.KeepAcrossLoads();
  // Without the template's name the instance would later be queued under another name and not be
  // found again.
  created.SetName(prefab.Name());
  created.SetActive(setActive);
  return created.GetHandle();
}

void ObjectPoolManager::DespawnGameObject(engine::Object* instance) {
  if (instance == nullptr) return;
  const engine::Handle<engine::Object> handle = instance->GetHandle();
  Queue& queue = PoolOf(instance->Name());
  // Queuing an instance twice would hand it out twice.
  if (std::find(queue.begin(), queue.end(), handle) != queue.end()) return;
  instance->SetActive(false);
  if (auto* despawned = instance->GetComponent<IDespawnedPoolObject>()) {
    engine::Runtime::Guard(this, [&] { despawned->ReturnedToPool(); });
  }
  queue.push_back(handle);
}

void ObjectPoolManager::PermanentlyDestroyGameObjectsOfType(engine::Object& prefab) {
  const auto it = pools_->find(prefab.Name());
  // find instead of PoolOf, so asking for an unknown name does not create an empty queue.
  if (it != pools_->end()) DestroyIdle(it->second);
}

void ObjectPoolManager::EmptyPool(engine::Object* prefab) {
  if (prefab) {
    PermanentlyDestroyGameObjectsOfType(*prefab);
    return;
  }
  for (auto& [name, queue] : *pools_) DestroyIdle(queue);
  pools_->clear();
}

int ObjectPoolManager::IdleCount(const std::string& prefabName) const {
  const auto it = pools_->find(prefabName);
  // Counts handles, including any whose object has since been destroyed.
  return it == pools_->end() ? 0 : static_cast<int>(it->second.size());
}

// Creates an empty queue for a new name. Adding further names to a std::map leaves earlier
// references valid.
ObjectPoolManager::Queue& ObjectPoolManager::PoolOf(const std::string& name) { return (*pools_)[name]; }

void ObjectPoolManager::DestroyIdle(Queue& queue) {
  while (!queue.empty()) {
    const engine::Handle<engine::Object> handle = queue.front();
    // Taken off the queue before the object is destroyed; a handle that no longer resolves is
    // simply dropped.
    queue.pop_front();
    if (engine::Object* instance = handle.Get()) {
      if (instance->ActiveSelf()) instance->SetActive(false);
      engine::Object::Destroy(*instance);
    }
  }
}

}  // namespace ObjectPooling
