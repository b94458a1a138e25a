#pragma once
// The runtime's debris scheduler and the persistent object "[Debris]" that ticks it once
// a frame (scaled and unscaled frame time) and clears it on a replacing scene load. Both
// are kept in the current runtime, made with it, so two runtimes share neither.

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
  // Its runtime's scheduler slot, found once: the frame's tick reads it without a search.
  const std::shared_ptr<IDebrisScheduler>* _scheduler = nullptr;
};

class DebrisRuntime {
 public:
  // The current runtime's scheduler, made when there is none; the host is made sure of.
  // Needs a runtime (throws std::logic_error without one).
  static IDebrisScheduler& Current();
  // Without a runtime it does nothing.
  static void SetCurrent(std::shared_ptr<IDebrisScheduler> scheduler);
  // The current runtime's scheduler or null; never creates one.
  static IDebrisScheduler* Existing();
  static void Install() { (void)Current(); }
  // Forgets the current runtime's scheduler and host.
  static void ResetStatics();
  static void EnsureHost();
  // Adds Install to the engine's load hooks.
  static void RegisterLoadHooks();
};

}  // namespace Quorvel::Fx
