#pragma once
// The effect contract: Prepare once when a transition starts, Apply every frame with the
// progress (0 nothing covered, 1 fully covered), Cleanup at the end.

#include <memory>

#include "kits/presentation/transitions/TransitionRequest.h"

namespace CoreModules::TransitionSystem {
class TransitionOverlay;
}

namespace CoreModules::TransitionSystem::Effects {

class ITransitionEffect {
 public:
  virtual ~ITransitionEffect() = default;
  virtual TransitionType Type() const = 0;
  virtual void Prepare(TransitionOverlay& overlay, const TransitionRequest& request) = 0;
  virtual void Apply(TransitionOverlay& overlay, float progress, const TransitionRequest& request) = 0;
  virtual void Cleanup(TransitionOverlay& overlay) = 0;
};

// Effects that may render off-screen at a reduced resolution.
class IOverlayScalable {
 public:
  virtual ~IOverlayScalable() = default;
  virtual float GetRenderScale(const TransitionRequest& request) const = 0;
  virtual int OffscreenPass() const = 0;
};

class ITransitionEffectFactory {
 public:
  virtual ~ITransitionEffectFactory() = default;
  virtual std::shared_ptr<ITransitionEffect> Get(TransitionType type) = 0;
};

}  // namespace CoreModules::TransitionSystem::Effects
