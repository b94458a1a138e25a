#pragma once
// Source-to-clone correspondence handed to Component::RemapReferences after Instantiate.

#include <map>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class CloneMap {
 public:
  void AddObject(const Object& source, Object& clone) { objects_[Key(source.GetHandle().Ref())] = &clone; }
  void AddComponent(const Component& source, Component& clone) { components_[Key(source.Slot())] = &clone; }

  // The clone of a source object, or null when it was not part of the cloned tree.
  Object* CloneOf(const Object& source) const {
    auto it = objects_.find(Key(source.GetHandle().Ref()));
    return it == objects_.end() ? nullptr : it->second;
  }

  // A handle into the source tree becomes one into the clone; others stay as they are.
  Handle<Object> Remap(const Handle<Object>& h) const {
    auto it = objects_.find(Key(h.Ref()));
    return it == objects_.end() ? h : it->second->GetHandle();
  }
  Handle<engine::Transform> Remap(const Handle<engine::Transform>& h) const {
    auto it = objects_.find(Key(h.Ref()));
    if (it == objects_.end()) return h;
    return Handle<engine::Transform>(&it->second->Transform(), it->second->GetHandle().Ref());
  }
  template <class T>
  Handle<T> Remap(const Handle<T>& h) const {
    auto it = components_.find(Key(h.Ref()));
    if (it == components_.end()) return h;
    return it->second->template HandleAs<T>();
  }

 private:
  static std::pair<std::uint32_t, std::uint32_t> Key(const SlotRef& r) { return {r.index, r.generation}; }
  std::map<std::pair<std::uint32_t, std::uint32_t>, Object*> objects_;
  std::map<std::pair<std::uint32_t, std::uint32_t>, Component*> components_;
};

}  // namespace engine
