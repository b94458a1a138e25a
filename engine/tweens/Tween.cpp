/*
 * Implements the handles through which callers configure, end and compose tweens. A handle only
 * forwards to a shared core, and each setter first asks a small predicate whether the core still
 * accepts the change, so calls on empty or ended tweens do nothing. Timing changes and direct
 * ending are also refused once a tween has a parent sequence. Sequence methods check the sequence
 * and the newcomer, then have the sequence core place the item on its timeline.
 */
#include "engine/tweens/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/tweens/TweenCore.h"

namespace engine {

namespace {

bool Editable(const std::shared_ptr<detail::TweenCore>& core) { return core && !core->killed; }

// Timing is fixed once a tween sits in a sequence: the sequence placed it by its length.
bool TimingEditable(const std::shared_ptr<detail::TweenCore>& core) {
  // Tested first, so that an empty or ended handle is ignored silently and only a live child draws
  // the warning.
  if (!Editable(core)) return false;
  if (core->parent) {
    Log::Warning("[Tweens] A tween inside a sequence keeps the timing it had when it was added");
    return false;
  }
  return true;
}

// The restriction lives in the handle alone: the core's Kill and Complete do not test the parent
// this way, which lets a sequence end its own children.
bool Controllable(const std::shared_ptr<detail::TweenCore>& core) {
  if (!Editable(core)) return false;
  if (core->parent) {
    Log::Warning("[Tweens] A tween inside a sequence is stopped or completed through its sequence");
    return false;
  }
  return true;
}

float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }  // NaN too

}  // namespace

bool Tween::IsActive() const { return core_ && !core_->killed; }
// Also true while the delay is still running, since only the end and the kill count.
bool Tween::IsPlaying() const { return IsActive() && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration() const { return core_ ? static_cast<float>(core_->duration) : 0.0f; }

Tween& Tween::WithEase(Ease ease) { return WithEase(ease, DefaultOvershoot); }

Tween& Tween::WithEase(Ease ease, float overshoot) {
  if (Editable(core_)) {
    core_->ease = ease;
    core_->overshoot = overshoot;
    // EaseAt prefers a custom curve over the enumerator, so one set earlier would hide the new
    // ease if it stayed.
    core_->curve = nullptr;
  }
  return *this;
}

Tween& Tween::WithEase(EaseCurve curve) {
  // An empty curve is ignored and leaves the current easing in place.
  if (Editable(core_) && curve) core_->curve = std::move(curve);
  return *this;
}

Tween& Tween::WithEase(const Curve& curve) {
  return WithEase(EaseCurve([curve](float t) { return curve.Evaluate(t); }));
}

Tween& Tween::WithDelay(float seconds) {
  if (TimingEditable(core_)) core_->delay = NonNegative(seconds);
  return *this;
}

Tween& Tween::Repeat(int loops, LoopMode mode) {
  if (TimingEditable(core_)) {
    // -5 becomes Forever, 0 becomes 1 and 3 stays 3, so the core never holds a count of 0 from
    // here.
    core_->loops = loops < 0 ? Forever : std::max(loops, 1);
    core_->loopMode = mode;
  }
  return *this;
}

Tween& Tween::Relative(bool relative) {
  if (Editable(core_)) core_->relative = relative;
  return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
  if (Editable(core_)) core_->unscaled = unscaled;
  return *this;
}

Tween& Tween::WithTimeScale(float scale) {
  if (Editable(core_)) core_->timeScale = NonNegative(scale);
  return *this;
}

Tween& Tween::WithTarget(const void* target) {
  if (Editable(core_)) core_->target = target;
  return *this;
}

Tween& Tween::BindTo(const Object& object, BindMode mode) {
  if (Editable(core_)) {
    core_->bound = true;
    core_->bindMode = mode;
    core_->boundObject = object.GetHandle();
    // A tween has one binding at a time. The core looks at the component handle first, so a
    // leftover one would override the object bound here.
    core_->boundComponent.Reset();
  }
  return *this;
}

Tween& Tween::BindTo(const Component& component, BindMode mode) {
  if (Editable(core_)) {
    core_->bound = true;
    core_->bindMode = mode;
    core_->boundComponent = Handle<Component>(const_cast<Component*>(&component), component.Slot());
    core_->boundObject.Reset();
  }
  return *this;
}

Tween& Tween::WhenStarted(Action<> callback) {
  if (Editable(core_)) core_->onStarted = std::move(callback);
  return *this;
}

Tween& Tween::WhenUpdated(Action<> callback) {
  if (Editable(core_)) core_->onUpdated = std::move(callback);
  return *this;
}

Tween& Tween::WhenCompleted(Action<> callback) {
  if (Editable(core_)) core_->onCompleted = std::move(callback);
  return *this;
}

Tween& Tween::WhenKilled(Action<> callback) {
  if (Editable(core_)) core_->onKilled = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!Controllable(core_)) return;
  if (complete) {
    // Controllable has ruled out a parent, so completing also kills. If this is called from one of
    // the tween's own callbacks, the core postpones it until the running move is done.
    core_->Complete();
  } else {
    core_->Kill();
  }
}

void Tween::Complete() {
  if (Controllable(core_)) core_->Complete();
}

// --- sequences -------------------------------------------------------------------------------

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The downcast relies on core_ holding a SequenceCore, the type the constructor demands; a null
// core stays null and is turned away by Open.
detail::SequenceCore* Sequence::Seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }

namespace {

bool Open(detail::SequenceCore* seq) {
  if (!seq || seq->killed) return false;
  if (seq->Locked()) {
    Log::Warning("[Tweens] A sequence cannot change once it has started");
    return false;
  }
  return true;
}

bool Admissible(detail::SequenceCore* seq, const Tween& tween) {
  if (!Open(seq)) return false;
  const auto& child = tween.Core();
  if (!child) {
    Log::Warning("[Tweens] An empty tween handle cannot join a sequence");
    return false;
  }
  // Walks from the sequence up through its parents. If B sits in A, adding A to B is refused here;
  // such a cycle would leave the core's search for its root without an end.
  for (const detail::TweenCore* p = seq; p; p = p->parent) {
    if (p == child.get()) {
      Log::Warning("[Tweens] A sequence cannot contain itself");
      return false;
    }
  }
  if (child->parent) {
    Log::Warning("[Tweens] A tween can be in one sequence only");
    return false;
  }
  // Placement records the child's length once and plays it from its own start, so a tween already
  // under way cannot be taken in.
  if (child->started || child->killed) {
    Log::Warning("[Tweens] A tween that has started or ended cannot join a sequence");
    return false;
  }
  return true;
}

}  // namespace

Sequence& Sequence::Then(const Tween& tween) {
  // On a timeline ending at 0.5, a tween of 0.3 seconds occupies 0.5 to 0.8, and the next Then
  // starts at 0.8.
  if (Admissible(Seq(), tween)) Seq()->Place(Seq()->End(), tween.Core());
  return *this;
}

Sequence& Sequence::With(const Tween& tween) {
  // Callbacks and waits do not move the last start, so With still lines up with the latest tween
  // after a ThenCall or Wait.
  if (Admissible(Seq(), tween)) Seq()->Place(Seq()->LastStart(), tween.Core());
  return *this;
}

Sequence& Sequence::At(float time, const Tween& tween) {
  if (Admissible(Seq(), tween)) Seq()->Place(NonNegative(time), tween.Core());
  return *this;
}

Sequence& Sequence::Wait(float seconds) {
  // Only the end moves; no item is stored, so a wait is nothing but a later start for what
  // follows.
  if (Open(Seq())) Seq()->ExtendTo(Seq()->End() + NonNegative(seconds));
  return *this;
}

Sequence& Sequence::ThenCall(Action<> callback) {
  if (Open(Seq()) && callback) Seq()->PlaceCallback(Seq()->End(), std::move(callback));
  return *this;
}

Sequence& Sequence::CallAt(float time, Action<> callback) {
  if (Open(Seq()) && callback) Seq()->PlaceCallback(NonNegative(time), std::move(callback));
  return *this;
}

}  // namespace engine
