#pragma once
// Per-object caches of components by type, so repeated look-ups happen once per type. The
// caches hold engine handles: a destroyed component or object reads as missing, never as a
// dangling pointer. A destroyed component stays cached (and reads as null) until cleared.

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "input/core/SmallMap.h"
#include "input/core/TypeNames.h"

namespace CoreModules::InputManagerSystem {

class ComponentCache {
 public:
  explicit ComponentCache(engine::Object& object) : _object(object.GetHandle()) {}

  template <class T>
  T* Get() {
    if (const Entry* cached = _cache.Find(std::type_index(typeid(T)))) return dynamic_cast<T*>(cached->component.Get());
    engine::Object* object = _object.Get();
    if (!object) return nullptr;
    T* found = object->GetComponent<T>();
    if (found) {
      _cache.Set(std::type_index(typeid(T)),
                 Entry{engine::Handle<engine::Component>(engine::HandleOf(*found)), detail::ShortTypeName<T>()});
    }
    return found;
  }

  // Throws std::logic_error when the object has no such component.
  template <class T>
  T& GetRequired() {
    if (T* found = Get<T>()) return *found;
    const engine::Object* object = _object.Get();
    throw std::logic_error("Required component " + detail::ShortTypeName<T>() + " not found on " +
                           (object ? object->Name() : std::string()));
  }

  template <class T>
  void Precache() {
    (void)Get<T>();
  }
  // Each listed component type not cached yet is looked up and cached when found.
  template <class... Ts>
  void PrecacheAll() {
    (PrecacheOne<Ts>(), ...);
  }

  template <class T>
  void Clear() {
    _cache.Erase(std::type_index(typeid(T)));
  }
  void ClearAll() { _cache.Clear(); }
  template <class T>
  bool IsCached() const {
    return _cache.Contains(std::type_index(typeid(T)));
  }
  int CachedCount() const { return static_cast<int>(_cache.Size()); }
  std::string GetDebugInfo() const;

 private:
  template <class T>
  void PrecacheOne() {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      if (!IsCached<T>()) Precache<T>();
    }
  }

  struct Entry {
    engine::Handle<engine::Component> component;
    std::string typeName;
  };

  engine::Handle<engine::Object> _object;
  SmallMap<std::type_index, Entry> _cache;  // in caching order
};

// One process-wide cache per scene object, keyed by the object's handle.
class ComponentCacheExtensions {
 public:
  static ComponentCache& GetComponentCache(engine::Object& object);
  template <class T>
  static T* GetComponentCached(engine::Object& object) {
    return GetComponentCache(object).Get<T>();
  }
  static void ClearComponentCache(const engine::Object& object);

 private:
  struct SlotLess {
    bool operator()(const engine::SlotRef& a, const engine::SlotRef& b) const {
      return std::tie(a.runtime, a.index, a.generation) < std::tie(b.runtime, b.index, b.generation);
    }
  };
  static std::map<engine::SlotRef, ComponentCache, SlotLess>& Caches();
};

}  // namespace CoreModules::InputManagerSystem
