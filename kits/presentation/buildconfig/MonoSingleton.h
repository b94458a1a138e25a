#pragma once
// The build kit's find-or-create scene singleton: Instance finds the first active T in the
// loaded scenes or makes "[Singleton] <T>" kept across loads, under one lock shared by
// every singleton; a second T destroys its own object when it wakes.

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeName.h"

namespace CoreModules::BuildPipelineSystem::Common {

struct MonoSingletonLock {
  static std::mutex& Gate() {
    static std::mutex gate;
    return gate;
  }
};

template <class T>
class MonoSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (_applicationIsQuitting) return nullptr;
    std::lock_guard<std::mutex> lock(MonoSingletonLock::Gate());
    if (T* known = _instance.Get()) return known;
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    if (T* found = runtime->FindFirst<T>()) {
      _instance = engine::HandleOf(*found);
      return found;
    }
    engine::Object& o = engine::Object::Create("[Singleton] " + TypeName());
    T& created = o.AddComponent<T>();
    o.KeepAcrossLoads();
    _instance = engine::HandleOf(created);
    return &created;
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }
  // Tests start from a clean slate.
  static void ResetForTests() {
    _instance = {};
    _applicationIsQuitting = false;
  }

 protected:
  static std::string TypeName() { return engine::ShortTypeName<T>(); }

  void OnCreate() override {
    T* self = static_cast<T*>(this);
    if (!_instance) {
      _instance = engine::HandleOf(*self);
      if (!Transform().parent()) Owner().KeepAcrossLoads();
    } else if (_instance.Get() != self) {
      duplicate_ = true;
      engine::Object::Destroy(Owner());
    }
  }
  void OnApplicationQuit() override { _applicationIsQuitting = true; }
  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) _instance = {};
  }
  bool IsDuplicate() const { return duplicate_; }

 private:
  static inline engine::Handle<T> _instance;
  static inline bool _applicationIsQuitting = false;
  bool duplicate_ = false;
};

}  // namespace CoreModules::BuildPipelineSystem::Common
