#pragma once
// Base of the audio kit's one-per-process components. The first instance (from a scene, or
// made on first use as "[AudioKit] <type name>") is recorded and survives scene loads; a
// later one destroys its own object at creation. After the runtime's quit notice reached
// the instance, Instance() answers null. T names itself with `static constexpr const char*
// TypeName`.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace AudioKit {

template <class T>
class AudioSingleton : public engine::Component {
 public:
  static T* Instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    if (!rt || ApplicationQuitting()) return nullptr;
    if (!_instance) {
      if (T* found = rt->FindFirst<T>()) _instance = engine::HandleOf(*found);
    }
    if (!_instance) {
      engine::Object& o = engine::Object::Create(std::string("[AudioKit] ") + T::TypeName);
      T& created = o.AddComponent<T>();  // its creation step records it
      if (!_instance) _instance = engine::HandleOf(created);
    }
    return _instance.Get();
  }
  static bool HasInstance() { return static_cast<bool>(_instance); }

 protected:
  AudioSingleton() = default;
  AudioSingleton(const AudioSingleton&) = delete;

  bool IsRecordedInstance() const { return _instance.Get() == static_cast<const T*>(this); }

  void OnCreate() override {
    if (_instance && _instance.Get() != static_cast<T*>(this)) {
      engine::Object::Destroy(Owner());
      return;
    }
    _instance = engine::HandleOf(static_cast<T&>(*this));
    Owner().KeepAcrossLoads();
  }
  void OnApplicationQuit() override {
    if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) _quittingRuntime = rt->Id();
  }
  void OnDestroy() override {
    if (_instance.RawUnchecked() == static_cast<T*>(this)) _instance.Reset();
  }

 private:
  // The quit belongs to one runtime, so a later runtime (a test, a restart) starts fresh.
  static bool ApplicationQuitting() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt && rt->Id() == _quittingRuntime;
  }

  static inline engine::Handle<T> _instance;
  static inline std::uint64_t _quittingRuntime = 0;
};

}  // namespace AudioKit
