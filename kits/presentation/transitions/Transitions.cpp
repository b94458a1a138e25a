#include "kits/presentation/transitions/Transitions.h"

#include "engine/core/Object.h"
#include "kits/presentation/transitions/effects/TransitionEffectFactory.h"

namespace CoreModules::TransitionSystem {

namespace {
std::shared_ptr<TransitionService>& Slot() {
  static std::shared_ptr<TransitionService> service;
  return service;
}
}  // namespace

std::shared_ptr<TransitionService> Transitions::CreateDefault() {
  engine::Object& system = engine::Object::Create("[TransitionSystem]");
  system.KeepAcrossLoads();
  auto& driver = system.AddComponent<UnscaledTimeDriver>();
  TransitionOverlay& overlay = TransitionOverlay::Create(OverlaySortingOrder);
  overlay.Owner().KeepAcrossLoads();
  return std::make_shared<TransitionService>(&driver, &overlay, std::make_shared<Effects::TransitionEffectFactory>(),
                                             std::make_shared<HostraSceneFlow>(), nullptr);
}

TransitionService& Transitions::Default() {
  auto& slot = Slot();
  if (!slot) slot = CreateDefault();
  return *slot;
}

bool Transitions::HasDefault() { return static_cast<bool>(Slot()); }

void Transitions::SetDefault(std::shared_ptr<TransitionService> service) { Slot() = std::move(service); }

void Transitions::SetAudio(std::shared_ptr<ITransitionAudio> audio) { Default().SetAudio(std::move(audio)); }

}  // namespace CoreModules::TransitionSystem
