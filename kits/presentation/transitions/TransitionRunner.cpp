/*
 * Runs one transition as a coroutine: cover the screen, hold, reveal, clean up. Play goes through
 * the phases in order and awaits Animate twice, first with progress rising from 0 to 1, then
 * falling back to 0. The shared TransitionHandle carries skip, hold and ready signals in from
 * outside, and time comes only from the driver's Delta. The start cue and the request's callbacks
 * go through SafePlayCue and SafeInvoke, so an exception in them does not end the routine.
 */
#include "kits/presentation/transitions/TransitionRunner.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "kits/presentation/transitions/Easing.h"

namespace CoreModules::TransitionSystem {

namespace {

// The handle is resolved on each call because frames pass in between; when it yields no overlay,
// drawing is skipped while timing and callbacks carry on.
void ApplyAndPresent(Effects::ITransitionEffect& effect, const engine::Handle<TransitionOverlay>& overlay, float progress,
                     const TransitionRequest& request) {
  if (TransitionOverlay* o = overlay.Get()) {
    effect.Apply(*o, progress, request);
    o->Present();
  }
}

}  // namespace

void TransitionRunner::SafeInvoke(const std::function<void()>& call) {
  if (!call) return;
  try {
    call();
  } catch (...) {
    engine::Log::Exception(std::current_exception());
  }
}

void TransitionRunner::SafePlayCue(const std::shared_ptr<ITransitionAudio>& audio, const std::string& cue) {
  if (!audio) return;
  try {
    audio->PlayCue(cue);
  } catch (...) {
    engine::Log::Exception(std::current_exception());
  }
}

engine::Routine TransitionRunner::Animate(std::shared_ptr<Effects::ITransitionEffect> effect,
                                          engine::Handle<TransitionOverlay> overlay, TransitionRequest request,
                                          float duration, EasingType easing, bool reverse,
                                          std::shared_ptr<TransitionHandle> handle, ITransitionDriver* driver) const {
  const float end = reverse ? 0.0f : 1.0f;
  if (duration <= 0.0f) {
    ApplyAndPresent(*effect, overlay, end, request);
    co_return;
  }
  float t = 0.0f;
  for (;;) {
    // The end value is applied before returning, so a skip or a long frame still lands exactly on
    // 0 or 1. The skip is only read here; Play consumes it after the phase.
    if (t >= duration || handle->SkipRequested()) {
      ApplyAndPresent(*effect, overlay, end, request);
      co_return;
    }
    t += driver->Delta();
    const float v = Easing::Evaluate(easing, std::clamp(t / duration, 0.0f, 1.0f));
    // Reverse flips the eased value, not the time: InQuad at half time gives 0.25, so the reveal
    // shows 0.75.
    ApplyAndPresent(*effect, overlay, reverse ? 1.0f - v : v, request);
    co_await engine::NextFrame{};
  }
}

engine::Routine TransitionRunner::Play(TransitionRequest request, std::shared_ptr<Effects::ITransitionEffect> effect,
                                       engine::Handle<TransitionOverlay> overlay, std::shared_ptr<TransitionHandle> handle,
                                       ITransitionDriver* driver, std::function<void()> onFinished,
                                       std::shared_ptr<ITransitionAudio> audio) const {
  if (TransitionOverlay* o = overlay.Get()) {
    o->SetRaycastBlocking(true);
    o->Show();
    effect->Prepare(*o, request);
    effect->Apply(*o, 0.0f, request);
    o->Present();
  }
  if (request.StartCue && !request.StartCue->empty()) SafePlayCue(audio, *request.StartCue);
  handle->SetPhase(TransitionPhase::Out);

  co_await Animate(effect, overlay, request, request.DurationOut, request.EasingOut, false, handle, driver);

  handle->ConsumeSkip();
  handle->SetPhase(TransitionPhase::Covered);
  ApplyAndPresent(*effect, overlay, 1.0f, request);
  SafeInvoke(request.OnCovered);
  float held = 0.0f;
  const float limit = std::max(request.MinCoveredHold, request.MaxCoveredHold);
  // IsHeld is read after OnCovered has returned, so the callback itself can ask for the hold. The
  // limit ends the wait even if ready is never reported.
  if (handle->IsHeld()) {
    while (!handle->Ready() && held < limit && !handle->SkipRequested()) {
      held += driver->Delta();
      ApplyAndPresent(*effect, overlay, 1.0f, request);
      co_await engine::NextFrame{};
    }
  }
  handle->ConsumeSkip();
  // The time held so far counts here: with a MinCoveredHold of 0.5, ready after 0.2 leaves 0.3 to
  // wait. A skip does not shorten this part.
  while (held < request.MinCoveredHold) {
    held += driver->Delta();
    ApplyAndPresent(*effect, overlay, 1.0f, request);
    co_await engine::NextFrame{};
  }

  handle->SetPhase(TransitionPhase::In);
  co_await Animate(effect, overlay, request, request.DurationIn, request.EasingIn, true, handle, driver);

  handle->ConsumeSkip();
  if (TransitionOverlay* o = overlay.Get()) {
    effect->Cleanup(*o);
    o->SetRaycastBlocking(false);
    o->Hide();
  }
  handle->SetPhase(TransitionPhase::Done);
  SafeInvoke(request.OnCompleted);
  SafeInvoke([&handle] { handle->RaiseCompleted(); });
  // Comes last, with the overlay already hidden, because the service may start the pending
  // transition on the same overlay from this call.
  if (onFinished) onFinished();
}

}  // namespace CoreModules::TransitionSystem
