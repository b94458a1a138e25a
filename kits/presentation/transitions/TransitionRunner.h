#pragma once
// The routine that plays one transition: show the overlay, cover, call the covered
// callback, hold while the caller works underneath, reveal, clean up. Stateless.

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "kits/presentation/transitions/TransitionHandle.h"
#include "kits/presentation/transitions/TransitionOverlay.h"
#include "kits/presentation/transitions/TransitionServices.h"
#include "kits/presentation/transitions/effects/ITransitionEffect.h"

namespace CoreModules::TransitionSystem {

class TransitionRunner {
 public:
  // Every parameter is taken by value: the routine keeps them for its whole life.
  engine::Routine Play(TransitionRequest request, std::shared_ptr<Effects::ITransitionEffect> effect,
                       engine::Handle<TransitionOverlay> overlay, std::shared_ptr<TransitionHandle> handle,
                       ITransitionDriver* driver, std::function<void()> onFinished,
                       std::shared_ptr<ITransitionAudio> audio) const;
  engine::Routine Animate(std::shared_ptr<Effects::ITransitionEffect> effect, engine::Handle<TransitionOverlay> overlay,
                          TransitionRequest request, float duration, EasingType easing, bool reverse,
                          std::shared_ptr<TransitionHandle> handle, ITransitionDriver* driver) const;

  // A missing callback is skipped; an exception is logged and the transition goes on.
  static void SafeInvoke(const std::function<void()>& call);
  static void SafePlayCue(const std::shared_ptr<ITransitionAudio>& audio, const std::string& cue);
};

}  // namespace CoreModules::TransitionSystem
