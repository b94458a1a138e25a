/*
 * Reuses instances of a template by moving their handles between a queue of inactive objects and a
 * list of handed-out ones. Spawn takes from the queue and creates when it is empty; Despawn and
 * Clear return instances to it. Handles let the pool notice instances destroyed elsewhere.
 */
#include "input/manipulation/physics/ObjectPool.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "input/manipulation/physics/PerformanceMetrics.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

std::string PerformanceMetrics::ToString() const {
  return engine::Format("Frame: {0:F2}ms | Active: {1} | Interacting: {2} | Touches: {3} | Pooled: {4}", FrameTime,
                        ActiveObjectCount, InteractingObjectCount, ActiveTouchCount, PooledObjectCount);
}

ObjectPool::ObjectPool(engine::Object* prefab, int initialSize, int maxSize, engine::Transform* parentTransform)
    : _maxSize(maxSize) {
  if (prefab) _prefab = engine::HandleOf(*prefab);
  if (parentTransform) _parentTransform = engine::HandleOf(parentTransform->Owner());
  for (int i = 0; i < initialSize; ++i) {
    engine::Object* o = Create();
    // A missing template fails the same way each time, so filling stops at the first failure.
    if (!o) break;
    o->SetActive(false);
    _availableObjects.push_back(engine::HandleOf(*o));
  }
}

engine::Object* ObjectPool::Create() {
  engine::Object* prefab = _prefab.Get();
  if (!prefab) return nullptr;
  engine::Object* parent = _parentTransform.Get();
  engine::Object& o = engine::Object::Instantiate(*prefab, parent ? &parent->Transform() : nullptr);
  o.SetName(prefab->Name() + std::string(CopySuffix));
  return &o;
}

engine::Object* ObjectPool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
  engine::Object* o = nullptr;
  while (!o && !_availableObjects.empty()) {  // instances destroyed meanwhile are skipped
    o = _availableObjects.front().Get();
    _availableObjects.pop_front();
  }
  if (!o) {
    // The queue is empty by now, so the total equals the handed-out count: with a maximum of 3 and
    // three out, the result is null.
    if (TotalCount() >= _maxSize) return nullptr;
    o = Create();
    if (!o) return nullptr;
  }
  // Placed before activation, so code that runs on activation sees the new position.
  o->Transform().SetPositionAndRotation(position, rotation);
  o->SetActive(true);
  _activeObjects.push_back(engine::HandleOf(*o));
  return o;
}

// Answers for handed-out instances; one waiting in the queue gives false.
bool ObjectPool::Owns(const engine::Object& instance) const {
  return std::any_of(_activeObjects.begin(), _activeObjects.end(),
                     [&](const engine::Handle<engine::Object>& h) { return h.Get() == &instance; });
}

void ObjectPool::Despawn(engine::Object* instance) {
  if (!instance) return;
  const auto it = std::find_if(_activeObjects.begin(), _activeObjects.end(),
                               [&](const engine::Handle<engine::Object>& h) { return h.Get() == instance; });
  // Foreign or already returned instances are ignored, so a second Despawn cannot queue the same
  // object twice.
  if (it == _activeObjects.end()) return;
  _activeObjects.erase(it);
  instance->SetActive(false);
  if (engine::Object* parent = _parentTransform.Get()) instance->Transform().SetParent(&parent->Transform());
  _availableObjects.push_back(engine::HandleOf(*instance));
}

void ObjectPool::Clear() {
  for (const auto& h : _activeObjects) {
    // Instances destroyed meanwhile are dropped rather than queued.
    if (engine::Object* o = h.Get()) {
      o->SetActive(false);
      _availableObjects.push_back(h);
    }
  }
  _activeObjects.clear();
}

// The template handle is kept, so Spawn can create new instances afterwards.
void ObjectPool::Cleanup() {
  for (const auto& h : _availableObjects)
    if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
  for (const auto& h : _activeObjects)
    if (engine::Object* o = h.Get()) engine::Object::Destroy(*o);
  _availableObjects.clear();
  _activeObjects.clear();
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
