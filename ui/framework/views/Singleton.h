#pragma once
// The base kit's scene singleton: finds the scene's T, or makes one on an object named
// "<type name> (Singleton)". Not locked, not kept across scene loads; the cache refills only
// once the cached object is gone.

#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* cached = s_instance.Get()) return cached;
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    T* found = rt->FindFirst<T>(true);
    if (!found) {
      engine::Object& o = engine::Object::Create(TypeName() + " (Singleton)");
      found = &o.AddComponent<T>();
    }
    s_instance = engine::HandleOf(*found);
    return found;
  }
  // The full type name the created object carries.
  static std::string TypeName() { return T::SingletonTypeName; }

 private:
  static inline engine::Handle<T> s_instance;
};
