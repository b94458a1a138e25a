/*
 * Declares the interface through which callers start transitions, from a full request, a preset, a
 * swap action or a scene name; each call returns a shared handle for following and steering that
 * transition.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kits/presentation/transitions/TransitionHandle.h"
#include "kits/presentation/transitions/TransitionPreset.h"
#include "kits/presentation/transitions/TransitionRequest.h"

namespace CoreModules::TransitionSystem {

class ITransitionService {
 public:
  virtual ~ITransitionService() = default;
  virtual bool IsPlaying() const = 0;
  virtual std::shared_ptr<TransitionHandle> Play(const TransitionRequest& request) = 0;
  // The preset is a plain pointer, the form TransitionLibrary::Get returns, so no ownership passes
  // here.
  virtual std::shared_ptr<TransitionHandle> PlayPreset(const TransitionPreset* preset, std::function<void()> onCovered,
                                                       std::function<void()> onCompleted) = 0;
  virtual std::shared_ptr<TransitionHandle> TransitionCovered(std::function<void()> swap, const TransitionPreset* preset) = 0;
  virtual std::shared_ptr<TransitionHandle> TransitionScene(const std::string& sceneName, const TransitionPreset* preset) = 0;
};

}  // namespace CoreModules::TransitionSystem
