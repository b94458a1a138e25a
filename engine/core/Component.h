#pragma once
// The base of every behaviour that lives on a scene object. The runtime calls the
// lifecycle hooks; exceptions thrown from them are caught and logged by the loop.
//
// Copying a component (Instantiate) copies its fields; the base copies only the enabled
// flag. Wrap runtime-only fields in engine::Fresh<T> so that clones start them anew, and
// override RemapReferences to point handles at the clone's own objects.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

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

namespace detail {
// The per-frame callbacks a component type overrides, so the frame loop lists a component only
// in the passes that call it.
enum PhaseBits : std::uint8_t { PhaseUpdate = 1, PhasePhysicsStep = 2, PhaseLateUpdate = 4, PhaseGui = 8 };
struct PhaseProbe {
  // A callback named through T resolves to the base's own member unless some class of T
  // declares it; a declaration out of reach (private, protected) is an override too.
  template <class T>
  static constexpr std::uint8_t Overridden();
};
}  // namespace detail

class Component;
namespace detail {
template <class T>
T* ComponentCast(Component* c);
}  // namespace detail

class Component : public ILogContext, public LivenessSource {
 public:
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  ~Component() override;
  Component& operator=(const Component&) = delete;

  Object& Owner() const { return *owner_; }
  inline engine::Transform& Transform() const;  // inline: defined with Object (Object.h)

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  inline bool IsActiveAndEnabled() const;
  bool DestroyRequested() const { return destroyRequested_; }

  // Per-type order of every phase; lower runs first, ties in creation order.
  virtual int ExecutionOrder() const { return 0; }
  std::type_index ConcreteType() const { return typeid(*this); }

  template <class T>
  T* GetComponent() const;
  template <class T>
  Handle<T> HandleAs() {
    return Handle<T>(detail::ComponentCast<T>(this), slot_);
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
  friend struct detail::PhaseProbe;

  // The owner and the flags share one aligned 16 bytes, so IsActiveAndEnabled and the loop's
  // checks read one cache line of the component.
  Object* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroyRequested_ = false;
  bool pendingStart_ = false;   // listed in the runtime's start queue
  std::uint8_t phases_ = 0;     // detail::PhaseBits of the callbacks the type overrides
  std::uint8_t listed_ = 0;     // the phase lists the component is in now
  int order_ = 0;
  SlotRef slot_;
  std::uint64_t sequence_ = 0;
  std::int64_t instanceId_ = 0;
  Cloner cloner_ = nullptr;
};

namespace detail {
// dynamic_cast<T*>(c), answered from a memo per T and thread of the concrete types met: the
// answer (null, or where the T lies within the object) depends on the concrete type alone,
// since an object holds its Component base once; a cast that fails walks the concrete type's
// whole class tree comparing type names. 32 sets of two: the casts made as a level's bodies and
// colliders join meet more concrete types than 8 hold, and where a type lands depends on where
// the linker put its type record, so two of them sharing a set must not evict each other.
struct CastSeen {
  const std::type_info* type = nullptr;
  std::ptrdiff_t offset = 0;  // CastNotA: not a T
};
// The way found last comes first; both share a cache line.
struct alignas(2 * sizeof(CastSeen)) CastSet {
  CastSeen way[2];
};
inline constexpr std::ptrdiff_t CastNotA = PTRDIFF_MIN;

template <class T>
T* CastAt(Component* c, std::ptrdiff_t offset) {
  return offset == CastNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

// The second way, else the cast itself: out of line, so a lookup whose type comes first stays
// as small as a memo of one way.
template <class T>
[[gnu::noinline]] T* ComponentCastMissed(Component* c, CastSet& set, const std::type_info* type) {
  if (set.way[1].type == type) {
    std::swap(set.way[0], set.way[1]);
    return CastAt<T>(c, set.way[0].offset);
  }
  T* t = dynamic_cast<T*>(c);
  set.way[1] = set.way[0];
  set.way[0] = {type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : CastNotA};
  return t;
}

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    constexpr std::size_t Sets = 32;
    static thread_local CastSet seen[Sets];
    const std::type_info* type = &typeid(*c);
    CastSet& set = seen[(reinterpret_cast<std::uintptr_t>(type) >> 4) % Sets];
    if (set.way[0].type != type) return ComponentCastMissed<T>(c, set, type);
    return CastAt<T>(c, set.way[0].offset);
  }
}
}  // namespace detail

template <class T>
constexpr std::uint8_t detail::PhaseProbe::Overridden() {
  using Call = void (Component::*)();
  std::uint8_t bits = 0;
  if (!requires { requires std::is_same_v<decltype(&T::OnUpdate), Call>; }) bits |= PhaseUpdate;
  if (!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Call>; }) bits |= PhasePhysicsStep;
  if (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Call>; }) bits |= PhaseLateUpdate;
  if (!requires { requires std::is_same_v<decltype(&T::OnGui), Call>; }) bits |= PhaseGui;
  return bits;
}

}  // namespace engine

// The inline members above that need Object's definition.
#include "engine/core/Object.h"
