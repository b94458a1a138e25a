#pragma once
// A scene object: name, activation, layer, tag, a transform in a hierarchy, and the
// components that give it behaviour. Objects are owned by the runtime; game code keeps
// handles, and raw references only within one call.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

class Runtime;
class CloneMap;

class alignas(64) Object final : public ILogContext {
 public:
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A new active root object in the loaded scene.
  static Object& Create(std::string name = "Object");
  // A new object under a parent, keeping the parent's space (local pose identity).
  static Object& Create(std::string name, engine::Transform& parent);
  // A template: never active in the scene, never found, kept across loads; Instantiate
  // clones it. Its own active flag becomes the clones' active flag.
  static Object& CreateTemplate(std::string name);

  // Clones the tree (children, component fields, active flags). The clone keeps the
  // source's name; runtime-only state starts fresh.
  static Object& Instantiate(const Object& source, Transform* parent = nullptr);
  static Object& Instantiate(const Object& source, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);

  // Deferred to the end of the frame; the object gets no further calls from now on.
  static void Destroy(Object& object);
  static void Destroy(Object& object, float delaySeconds);  // scaled time
  static void Destroy(Component& component);
  // Immediately, for tools and tear-down.
  static void DestroyImmediate(Object& object);
  static void DestroyImmediate(Component& component);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const {
    return activeEpoch_ == engine::Transform::HierarchyEpoch() ? activeInHierarchy_ : TakeActiveInHierarchy();
  }
  void SetActive(bool active);
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Moves whenever any object's layer changes; caches of layers compare it.
  static std::uint64_t LayerEpoch() { return layerEpoch_; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) {
    tag_ = std::move(tag);
    transform_.NoteChange();
  }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  std::int64_t InstanceId() const { return instanceId_; }
  bool IsTemplate() const;
  bool DestroyRequested() const { return destroyRequested_; }

  // Survives scene loads (roots only: a child is moved to the root first).
  void KeepAcrossLoads();
  bool KeptAcrossLoads() const { return persistent_; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool Hidden() const { return hidden_; }

  engine::Transform& Transform() { return transform_; }
  const engine::Transform& Transform() const { return transform_; }

  Handle<Object> GetHandle() const { return Handle<Object>(const_cast<Object*>(this), slot_); }

  template <class T, class... A>
  T& AddComponent(A&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const;
  // Object first, then children depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Bumped whenever a component is added, asked to be destroyed or removed; caches of an
  // object's components compare it.
  std::uint64_t ComponentsStamp() const { return componentsStamp_; }
  // Bumped with any object's components stamp: caches over many objects' components compare it.
  static std::uint64_t ComponentsEpoch() { return componentsEpoch_; }

  std::string LogContextName() const override { return name_; }
  std::int64_t LogContextId() const override { return instanceId_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  Object(std::string name, bool isTemplate);
  static Object& InstantiateTree(const Object& source, engine::Transform* parent, const Vector3* position,
                                 const Quaternion* rotation);
  static Object& CloneTree(const Object& src, engine::Transform* parent, CloneMap& map,
                           std::vector<Component*>& clones);
  void AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner, std::uint8_t phases);
  template <class Fn>
  void VisitDepthFirst(bool includeInactive, Fn&& fn) const;
  bool TakeActiveInHierarchy() const;
  // Every change to the component list, a destroy request included.
  void ComponentsChanged() {
    ++componentsStamp_;
    ++componentsEpoch_;
    transform_.NoteChange();
  }

  static inline std::uint64_t layerEpoch_ = 1;
  static inline std::uint64_t componentsEpoch_ = 1;

  // What walks over many objects read (flags, stamps, the transform's links and stamp) fills
  // the object's first two cache lines (it is aligned to one); names and bookkeeping come last.
  std::uint8_t layer_ = 0;  // 0 to 31
  bool activeSelf_ = true;
  bool template_ = false;
  bool persistent_ = false;
  bool hidden_ = false;
  bool destroyRequested_ = false;
  // ActiveInHierarchy as of a hierarchy epoch (0: not yet taken); both in the first line.
  mutable bool activeInHierarchy_ = false;
  // The parent's object, set with the transform's parent link: a take of the activity walks up
  // the objects' first lines without loading their transforms.
  Object* parentObject_ = nullptr;
  std::int64_t instanceId_ = 0;
  std::uint64_t componentsStamp_ = 1;
  SlotRef slot_;
  mutable std::uint64_t activeEpoch_ = 0;
  engine::Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint64_t sequence_ = 0;
  std::size_t storeIndex_ = 0;  // position in the runtime's ownership list
  std::string name_;
  std::string tag_ = "Untagged";
};

// --- templates ---------------------------------------------------------------------------

template <class T, class... A>
T& Object::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  T& ref = *c;
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    cloner = [](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(src));
    };
  }
  AttachComponent(std::move(c), cloner, detail::PhaseProbe::Overridden<T>());
  return ref;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyRequested_) continue;
    if (auto* t = detail::ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyRequested_) continue;
    if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class Fn>
void Object::VisitDepthFirst(bool includeInactive, Fn&& fn) const {
  if (!includeInactive && !ActiveInHierarchy()) return;
  if (!fn(*this)) return;
  for (Object* child : transform_.children_) child->VisitDepthFirst(includeInactive, fn);
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDepthFirst(includeInactive, [&](const Object& o) {
    if (found) return false;
    found = o.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitDepthFirst(includeInactive, [&](const Object& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
  for (const engine::Transform* t = &transform_; t; t = t->parent()) {
    const Object& o = t->Owner();
    if (!includeInactive && !o.ActiveInHierarchy()) continue;
    if (T* found = o.GetComponent<T>()) return found;
  }
  return nullptr;
}

// Component conveniences that need Object's definition.
inline engine::Transform& Component::Transform() const { return owner_->Transform(); }
inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyRequested_ && owner_ && owner_->ActiveInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
  return Owner().GetComponent<T>();
}

template <class T>
Handle<T> HandleOf(T& component) {
  return Handle<T>(&component, static_cast<const Component&>(component).Slot());
}
inline Handle<Object> HandleOf(Object& object) { return object.GetHandle(); }

}  // namespace engine
