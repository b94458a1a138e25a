#pragma once
// The scene singleton base of the SDK's managers. The lookup finds an active component of
// T in the loaded scenes and never creates one: the SDK's objects must be placed in the
// scene. A duplicate destroys its own object when it wakes. After the application began to
// quit, every lookup answers null without a log line.
//
// The registration is a handle, so a component of an earlier runtime reads as missing; the
// quit flag is reset by a load hook before each runtime's first scene.

#include <mutex>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "sdk/core/OVDebug.h"

namespace Olvane::Sdk {

template <class T>
class SingletonOV : public engine::Component {
 public:
  static T* Instance() {
    InstallReset();
    if (applicationIsQuitting) return nullptr;
    if (T* registered = instance.Get()) return registered;
    std::lock_guard lock(lockObject);
    if (T* registered = instance.Get()) return registered;
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    T* found = rt ? rt->FindFirst<T>() : nullptr;
    if (!found) {
      OVDebug::LogError("[Singleton] Không tìm thấy instance của '" + std::string(T::TypeName) +
                        "'. Hãy thêm object tương ứng vào scene.");
      return nullptr;
    }
    Register(*found);
    return found;
  }
  static bool IsQuitting() { return applicationIsQuitting; }

 protected:
  SingletonOV() = default;

  // The wake handler.
  void OnCreate() override {
    InstallReset();
    T* registered = instance.Get();
    if (registered && registered != static_cast<T*>(this)) {
      engine::Object::Destroy(Owner());
      return;
    }
    Register(static_cast<T&>(*this));
  }
  // The destroy handler: the registration stays (its handle reads as missing).
  void OnDestroy() override {}
  void OnApplicationQuit() override { applicationIsQuitting = true; }

 private:
  static void Register(T& component) {
    instance = engine::HandleOf(component);
    component.Owner().KeepAcrossLoads();
  }
  static void InstallReset() {
    static const bool installed = [] {
      engine::LoadHooks::Add(engine::LoadHooks::Stage::StaticReset, std::string("SingletonOV.") + T::TypeName,
                             [] { applicationIsQuitting = false; });
      return true;
    }();
    (void)installed;
  }

  static inline engine::Handle<T> instance;
  static inline std::mutex lockObject;
  static inline bool applicationIsQuitting = false;
};

}  // namespace Olvane::Sdk
