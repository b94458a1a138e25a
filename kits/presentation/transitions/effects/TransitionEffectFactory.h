#pragma once
// Maps each transition type to its effect object, built on first request and kept; a
// type it does not know plays as a fade.

#include <map>
#include <memory>

#include "kits/presentation/transitions/effects/ITransitionEffect.h"

namespace CoreModules::TransitionSystem::Effects {

class TransitionEffectFactory : public ITransitionEffectFactory {
 public:
  std::shared_ptr<ITransitionEffect> Get(TransitionType type) override;
  // Stores the effect under its own type, replacing the built-in one; none is ignored.
  void Register(std::shared_ptr<ITransitionEffect> effect);
  static std::shared_ptr<ITransitionEffect> Build(TransitionType type);

 private:
  std::map<TransitionType, std::shared_ptr<ITransitionEffect>> cache_;
};

}  // namespace CoreModules::TransitionSystem::Effects
