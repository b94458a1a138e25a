#pragma once
// The kit's entry point: the default transition service, created on first use on objects
// that survive scene loads ("[TransitionSystem]", the frame driver, and the overlay
// "TransitionOverlay" above every other canvas).

#include <memory>

#include "kits/presentation/transitions/TransitionService.h"

namespace CoreModules::TransitionSystem {

class Transitions {
 public:
  static constexpr int OverlaySortingOrder = 32760;

  static TransitionService& Default();
  // None makes the next read create a new service.
  static void SetDefault(std::shared_ptr<TransitionService> service);
  static void SetAudio(std::shared_ptr<ITransitionAudio> audio);
  static bool HasDefault();

 private:
  static std::shared_ptr<TransitionService> CreateDefault();
};

}  // namespace CoreModules::TransitionSystem
