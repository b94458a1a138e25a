#pragma once
// The base of every behaviour that lives on a scene object. The runtime calls the
// lifecycle hooks; exceptions thrown from them are caught and logged by the loop.
//
// Copying a component (Instantiate) copies its fields; the base copies only the enabled
// flag. Wrap runtime-only fields in engine::Fresh<T> so that clones start them anew, and
// override RemapReferences to point handles at the clone's own objects.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Handle.h"
#include "engine/delegates/Delegate.h"
#include "engine/log/Log.h"

namespace engine {

class Object;
class Transform;
class Routine;
class CloneMap;

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// A field whose copies start from a default value.
template <class T>
class Fresh {
 public:
  Fresh() = default;
  Fresh(T v) : value_(std::move(v)) {}
  Fresh(const Fresh&) : value_() {}
  Fresh& operator=(const Fresh&) { return *this; }
  Fresh& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  T& get() { return value_; }
  const T& get() const { return value_; }

 private:
  T value_{};
};

class Component : public ILogContext, public LivenessSource {
 public:
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  ~Component() override;
  Component& operator=(const Component&) = delete;

  Object& Owner() const { return *owner_; }
  engine::Transform& Transform() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool DestroyRequested() const { return destroyRequested_; }

  // Per-type order of every phase; lower runs first, ties in creation order.
  virtual int ExecutionOrder() const { return 0; }
  std::type_index ConcreteType() const { return typeid(*this); }

  template <class T>
  T* GetComponent() const;
  template <class T>
  Handle<T> HandleAs() {
    return Handle<T>(dynamic_cast<T*>(this), slot_);
  }
  const SlotRef& Slot() const { return slot_; }
  std::int64_t InstanceId() const { return instanceId_; }

  // Routines. The first segment runs inside StartRoutine.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);  // an unknown or finished handle is ignored
  void StopAllRoutines();

  // Named delayed calls on scaled time. They run while the component is disabled or its
  // object inactive, and are cancelled when the component is destroyed.
  void Invoke(std::string name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  std::string LogContextName() const override;
  std::int64_t LogContextId() const override { return instanceId_; }

 protected:
  Component() = default;
  Component(const Component& other) : ILogContext(), LivenessSource(), enabled_(other.enabled_) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateUpdate() {}
  virtual void OnGui() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnLowMemory() {}
  // After Instantiate: repoint references into the source tree at the clone's objects.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

 private:
  friend class Object;
  friend class Runtime;

  Object* owner_ = nullptr;
  SlotRef slot_;
  std::int64_t instanceId_ = 0;
  std::uint64_t sequence_ = 0;
  int order_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroyRequested_ = false;
  Cloner cloner_ = nullptr;
};

}  // namespace engine
