/*
 * Keeps one lazily built transition service per runtime, stored in a runtime extension. Access
 * goes through the current runtime's slot: Default fills it when empty, while HasDefault and
 * SetDefault tolerate having no runtime.
 */
#include "kits/presentation/transitions/Transitions.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "kits/presentation/transitions/effects/TransitionEffectFactory.h"

namespace CoreModules::TransitionSystem {

namespace {

// A runtime's default service, or none until first use.
class DefaultSlot final : public engine::RuntimeExtension {
 public:
  explicit DefaultSlot(engine::Runtime&) {}
  std::shared_ptr<TransitionService> service;
};

// Nothing here reads the value; its initialiser is there to register the slot type with the
// engine.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<DefaultSlot>("transitions.default");

DefaultSlot* SlotOrNull() {
  return engine::CurrentExtensionOrNull<DefaultSlot>();
}

std::shared_ptr<TransitionService>& Slot() {
  DefaultSlot* slot = SlotOrNull();
  if (!slot) throw std::logic_error("[TransitionSystem] no runtime holds a default transition service");
  return slot->service;
}

}  // namespace

std::shared_ptr<TransitionService> Transitions::CreateDefault() {
  engine::Object& system = engine::Object::Create("[TransitionSystem]");
  // Both this object and the overlay's owner are kept across loads, since a scene transition is
  // still running while the old scene is replaced.
  system.KeepAcrossLoads();
  auto& driver = system.AddComponent<UnscaledTimeDriver>();
  TransitionOverlay& overlay = TransitionOverlay::Create(OverlaySortingOrder);
  overlay.Owner().KeepAcrossLoads();
  return std::make_shared<TransitionService>(&driver, &overlay, std::make_shared<Effects::TransitionEffectFactory>(),
                                             std::make_shared<HostraSceneFlow>(), nullptr);
}

TransitionService& Transitions::Default() {
  // A reference to the stored pointer, so the assignment below fills the runtime's own slot.
  auto& slot = Slot();
  if (!slot) slot = CreateDefault();
  return *slot;
}

bool Transitions::HasDefault() {
  const DefaultSlot* slot = SlotOrNull();
  return slot && slot->service;
}

void Transitions::SetDefault(std::shared_ptr<TransitionService> service) {
  if (DefaultSlot* slot = SlotOrNull()) slot->service = std::move(service);
}

// Goes through Default, so it builds the service if there is none and throws without a runtime.
void Transitions::SetAudio(std::shared_ptr<ITransitionAudio> audio) { Default().SetAudio(std::move(audio)); }

}  // namespace CoreModules::TransitionSystem
