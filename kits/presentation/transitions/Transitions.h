#pragma once
// The kit's entry point: the current runtime's default transition service. Each runtime
// holds its own slot, made with the runtime; the service in it is built on first use on
// objects of that runtime that survive scene loads ("[TransitionSystem]", the frame driver,
// and the overlay "TransitionOverlay" above every other canvas).

#include <memory>

#include "kits/presentation/transitions/TransitionService.h"

namespace CoreModules::TransitionSystem {

class Transitions {
 public:
  static constexpr int OverlaySortingOrder = 32760;

  // Throws std::logic_error without a runtime.
  static TransitionService& Default();
  // None makes the next read create a new service. Without a runtime it does nothing.
  static void SetDefault(std::shared_ptr<TransitionService> service);
  static void SetAudio(std::shared_ptr<ITransitionAudio> audio);
  // False without a runtime.
  static bool HasDefault();

 private:
  static std::shared_ptr<TransitionService> CreateDefault();
};

}  // namespace CoreModules::TransitionSystem
