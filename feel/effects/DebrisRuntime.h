#pragma once
// The process's debris scheduler and the persistent object "[Debris]" that ticks it once
// a frame (scaled and unscaled frame time) and clears it on a replacing scene load.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "feel/effects/IDebrisScheduler.h"

namespace Quorvel::Fx {

class DebrisRuntimeHost final : public engine::Component {
 public:
  static constexpr const char* ObjectName = "[Debris]";
  // A new persistent, never-saved object carrying the host.
  static DebrisRuntimeHost& Install();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnSceneLoaded(const engine::SceneInfo& scene, engine::SceneLoadMode mode);
  engine::Runtime* _runtime = nullptr;
};

class DebrisRuntime {
 public:
  // The scheduler, made when there is none; the host is made sure of.
  static IDebrisScheduler& Current();
  static void SetCurrent(std::shared_ptr<IDebrisScheduler> scheduler);
  // Never creates one.
  static IDebrisScheduler* Existing() { return _current.get(); }
  static void Install() { (void)Current(); }
  static void ResetStatics();
  static void EnsureHost();
  // Adds Install and ResetStatics to the engine's load hooks.
  static void RegisterLoadHooks();

 private:
  static inline std::shared_ptr<IDebrisScheduler> _current;
  static inline engine::Handle<DebrisRuntimeHost> _host;
};

}  // namespace Quorvel::Fx
