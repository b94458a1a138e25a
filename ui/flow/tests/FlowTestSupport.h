/*
 * Constructing the rig builds a transition service and installs it as the shared default, and
 * destroying it clears that default and the route table's cache. Only one rig should live at a
 * time, since a second replaces the first's service and either destructor clears it for both.
 */
#pragma once
// The transition kit's default service over a driver the test steps, with effects that only
// record, so every route plays its real durations in simulated seconds.

#include <memory>

#include "engine/core/Runtime.h"
#include "kits/presentation/transitions/Transitions.h"
#include "kits/presentation/transitions/tests/TransitionTestSupport.h"
#include "ui/flow/GameTransitions.h"

namespace Quorvel::UI::Testing {

namespace Tx = CoreModules::TransitionSystem;

// One step at 60 per second, so 0.5 s of simulated time is 30 steps.
constexpr float Frame = 1.0f / 60.0f;

struct TransitionRig {
  TransitionRig() {
    driver = &engine::Object::Create("Driver").AddComponent<Tx::Testing::FakeDriver>();
    driver->delta = Frame;
    overlay = &Tx::TransitionOverlay::Create(Tx::Transitions::OverlaySortingOrder);
    auto factory = std::make_shared<Tx::Effects::TransitionEffectFactory>();
    for (Tx::TransitionType t : {Tx::TransitionType::Fade, Tx::TransitionType::Wipe, Tx::TransitionType::Iris,
                                 Tx::TransitionType::CannonZoom, Tx::TransitionType::CustomGradient}) {
      factory->Register(std::make_shared<Tx::Testing::RecordingEffect>(t));
    }
    audio = std::make_shared<Tx::Testing::RecordingAudio>();
    service = std::make_shared<Tx::TransitionService>(driver, overlay, factory, nullptr, audio);
    Tx::Transitions::SetDefault(service);
    TransitionRouteTable::SetInstance(std::nullopt);
    GameTransitions::ResetAudioWiring();
  }
  ~TransitionRig() {
    // Otherwise a later test could reach a service whose driver and overlay belonged to this one.
    Tx::Transitions::SetDefault(nullptr);
    TransitionRouteTable::ResetCache();
  }
  // Owned by its engine object, as is the overlay; the rig destroys neither.
  Tx::Testing::FakeDriver* driver;
  Tx::TransitionOverlay* overlay;
  std::shared_ptr<Tx::Testing::RecordingAudio> audio;
  std::shared_ptr<Tx::TransitionService> service;
};

}  // namespace Quorvel::UI::Testing
