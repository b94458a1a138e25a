#pragma once
// One persistent scene component of type T: Instance finds it in the loaded scenes or
// creates an object named after T (T::SingletonName()) that is kept across scene loads.
// A second T created while one exists destroys its own object. Once the running runtime
// quits, Instance answers null and creates nothing. Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace CoreModules::SaveLoadSystem {

template <class T>
class SingletonBase : public engine::Component {
 public:
  static T* Instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (!rt || Quitting(*rt)) return nullptr;
    if (T* kept = _instance.Get()) return kept;
    if (T* found = rt->FindFirst<T>(true)) {
      _instance = found->template HandleAs<T>();
      return found;
    }
    engine::Object& object = engine::Object::Create(std::string(T::SingletonName()));
    object.KeepAcrossLoads();
    T& created = object.AddComponent<T>();
    _instance = created.template HandleAs<T>();
    return &created;
  }
  static bool Exists() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt && !Quitting(*rt) && _instance.Get() != nullptr;
  }

 protected:
  void OnCreate() override {
    T* self = dynamic_cast<T*>(this);
    if (T* other = _instance.Get(); other && other != self) {
      engine::Object::Destroy(Owner());
      return;
    }
    _instance = HandleAs<T>();
    Owner().KeepAcrossLoads();
  }
  void OnApplicationQuit() override {
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) _quittingRuntime = rt->Id();
  }

 private:
  static bool Quitting(const engine::Runtime& rt) { return _quittingRuntime != 0 && _quittingRuntime == rt.Id(); }

  static inline engine::Handle<T> _instance{};
  static inline std::uint64_t _quittingRuntime = 0;
};

}  // namespace CoreModules::SaveLoadSystem
