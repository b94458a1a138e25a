#pragma once
// A pool of instances of one template: queued inactive instances, handed-out ones, and a
// maximum total. Instances are named after the template with the copy suffix, so the
// manager finds their pool again by name.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class ObjectPool {
 public:
  // Appended to an instance's name: "Crate" gives "Crate(Clone)".
  static constexpr std::string_view CopySuffix = "(Clone)";

  ObjectPool(engine::Object* prefab, int initialSize, int maxSize, engine::Transform* parentTransform);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Null when empty and at the maximum.
  engine::Object* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
  void Despawn(engine::Object* instance);
  // Handed-out instances go back to the queue (their parent stays).
  void Clear();
  // Destroys every instance.
  void Cleanup();
  bool Owns(const engine::Object& instance) const;

  int AvailableCount() const { return static_cast<int>(_availableObjects.size()); }
  int ActiveCount() const { return static_cast<int>(_activeObjects.size()); }
  int TotalCount() const { return AvailableCount() + ActiveCount(); }

 private:
  engine::Object* Create();

  engine::Handle<engine::Object> _prefab;
  engine::Handle<engine::Object> _parentTransform;  // the parent's object
  std::deque<engine::Handle<engine::Object>> _availableObjects;
  std::vector<engine::Handle<engine::Object>> _activeObjects;  // in the order handed out
  int _maxSize = 0;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
