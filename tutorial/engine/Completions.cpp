/*
 * Implements three ways for a tutorial step to finish, each started by Begin with a callback and
 * stopped by End. When one finishes, it moves the callback into a local and clears the member
 * before calling it, so the callback runs once per Begin and may itself begin the completion
 * again. AnyCompletion passes its own handler to its children and forwards the first result.
 */
#include "tutorial/engine/Completions.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"

namespace BaseUI::Tutorial {

// ---- OverlayTapCompletion ----------------------------------------------------------------

OverlayTapCompletion::OverlayTapCompletion(float minSeconds) : _minSeconds(minSeconds > 0.0f ? minSeconds : 0.0f) {}

OverlayTapCompletion::~OverlayTapCompletion() { End(); }

void OverlayTapCompletion::Begin(StepRuntime& runtime, engine::Action<> onComplete) {
  _onComplete = std::move(onComplete);
  _openedAt = engine::Time::UnscaledNowPrecise();
  // Drops a subscription left from an earlier Begin. End does not touch _onComplete, so the
  // callback stored above survives.
  End();
  _source = dynamic_cast<ITutorialTapSource*>(runtime.Presenter);
  if (_source) {
    if (const auto* live = dynamic_cast<const engine::LivenessSource*>(_source)) {
      _sourceLiveness = live->Liveness();
      _sourceTracked = true;
    }
    _source->OverlayTapped().Add(engine::Action<engine::Vector2>(this, &OverlayTapCompletion::OnTapped));
    return;
  }
  engine::Log::Warning("[Tutorial] Presenter không có ITutorialTapSource — step 'chạm để tiếp tục' tự xong.");
  // This calls the callback before Begin returns, so the caller must be ready for that.
  Complete();
}

void OverlayTapCompletion::OnTapped(engine::Vector2) {
  if (!_onComplete) return;
  // An early tap is dropped, not remembered: with a minimum of 0.5 s, a tap at 0.3 s does nothing
  // and one at 0.6 s completes.
  if (engine::Time::UnscaledNowPrecise() - _openedAt < static_cast<double>(_minSeconds)) return;
  Complete();
}

void OverlayTapCompletion::Complete() {
  const engine::Action<> done = std::move(_onComplete);
  _onComplete = nullptr;
  End();
  if (done) done();
}

void OverlayTapCompletion::End() {
  ITutorialTapSource* source = _source;
  _source = nullptr;
  // A tracked source that has expired leaves a dangling pointer, so it must not be called. An
  // untracked source has to outlive the subscription.
  const bool gone = _sourceTracked && _sourceLiveness.expired();
  _sourceTracked = false;
  _sourceLiveness.reset();
  if (source && !gone) source->OverlayTapped().Remove(engine::Action<engine::Vector2>(this, &OverlayTapCompletion::OnTapped));
}

// ---- TimeoutCompletion -------------------------------------------------------------------

TimeoutCompletion::~TimeoutCompletion() { _timer.Kill(); }

void TimeoutCompletion::Begin(StepRuntime&, engine::Action<> onComplete) {
  _timer.Kill();
  _timer.Reset();
  _onComplete = std::move(onComplete);
  // Written as a negated comparison so that NaN also starts no timer.
  if (!(_seconds > 0.0f)) return;
  _timer = engine::Tweens::After(_seconds, engine::Action<>([this] {
             _timer.Reset();
             const engine::Action<> done = std::move(_onComplete);
             _onComplete = nullptr;
             if (done) done();
           })).Unscaled();
}

void TimeoutCompletion::End() {
  _timer.Kill();
  _timer.Reset();
}

// ---- AnyCompletion -----------------------------------------------------------------------

AnyCompletion::AnyCompletion(std::vector<std::shared_ptr<IStepCompletion>> children) : _children(std::move(children)) {}

void AnyCompletion::Begin(StepRuntime& runtime, engine::Action<> onComplete) {
  _onComplete = std::move(onComplete);
  _done = false;
  for (const std::shared_ptr<IStepCompletion>& child : _children) {
    if (!child) continue;
    child->Begin(runtime, engine::Action<>(this, &AnyCompletion::OnChildComplete));
    // A child can complete inside its own Begin; starting the rest after that would leave them
    // running, since End has already gone through the list.
    if (_done) break;
  }
}

void AnyCompletion::OnChildComplete() {
  if (_done) return;
  _done = true;
  const engine::Action<> done = std::move(_onComplete);
  _onComplete = nullptr;
  // Ends all children, including the winner and those not yet begun, so their End must tolerate
  // that.
  End();
  if (done) done();
}

void AnyCompletion::End() {
  for (const std::shared_ptr<IStepCompletion>& child : _children) {
    if (child) child->End();
  }
}

}  // namespace BaseUI::Tutorial
