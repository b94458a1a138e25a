#pragma once
// Tween handles. A Tween (or Sequence) names one running animation; copies name the same
// one. An empty handle, or one whose tween ended, is inactive and ignores every call, so
// holders can keep a handle and kill it at any time.
//
// Settings are chained on the handle right after creation:
//   Tweens::To(getter, setter, 1.0f, 0.3f).WithEase(Ease::OutBack).Unscaled().BindTo(owner);
// A tween's delay and loops must be set before it joins a sequence.

#include <cstdint>
#include <memory>

#include "engine/delegates/Delegate.h"
#include "engine/math/Curve.h"
#include "engine/tweens/Ease.h"

namespace engine {

class Object;
class Component;

enum class LoopMode { Restart = 0, Yoyo = 1 };
// How a rotation tween reaches its end angles: along the shorter arc, or through the
// literal Euler values from the start angles read in (-180, 180] (so 0 -> 720 turns twice).
enum class RotateMode { Shortest = 0, Beyond360 = 1 };
// What ends a bound tween besides its own end: the object's destruction, or also its
// deactivation (for a component: being disabled).
enum class BindMode { KillOnDestroy = 0, KillOnDisable = 1 };

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

class Tween {
 public:
  static constexpr int Forever = -1;

  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Not killed yet (a completed tween is killed right after its completion callbacks).
  bool IsActive() const;
  // Active and not at its end.
  bool IsPlaying() const;
  // Reached its end, by playing or by Complete; stays true after the kill that follows.
  bool IsComplete() const;
  // One loop, without the delay (for a sequence: its timeline so far).
  float Duration() const;

  Tween& WithEase(Ease ease);
  // The overshoot shapes the Back curves; other curves ignore it.
  Tween& WithEase(Ease ease, float overshoot);
  Tween& WithEase(EaseCurve curve);
  // A curve asset over normalised time (a copy is kept).
  Tween& WithEase(const Curve& curve);
  Tween& WithDelay(float seconds);
  // loops: how many times to play; Forever (any negative count) plays endlessly, 0 once.
  Tween& Repeat(int loops, LoopMode mode = LoopMode::Restart);
  // The end value is an offset from the start value, taken when the tween starts.
  Tween& Relative(bool relative = true);
  // Advance on real time, unaffected by the time scale.
  Tween& Unscaled(bool unscaled = true);
  // This tween's own speed factor (negative counts as 0).
  Tween& WithTimeScale(float scale);
  // An identity for Tweens::Kill(target); shortcut tweens set their transform.
  Tween& WithTarget(const void* target);
  Tween& BindTo(const Object& object, BindMode mode = BindMode::KillOnDestroy);
  Tween& BindTo(const Component& component, BindMode mode = BindMode::KillOnDestroy);

  // Callbacks run inside the loop's guard: a throwing one is logged and the tween goes on.
  Tween& WhenStarted(Action<> callback);    // once, when the delay has passed
  Tween& WhenUpdated(Action<> callback);    // after every update that wrote values
  Tween& WhenCompleted(Action<> callback);  // at the end (played or completed)
  Tween& WhenKilled(Action<> callback);     // once, whenever the tween ends, completed or not

  // Stops the tween where it stands; with complete, first jumps to the end firing every
  // pending callback in time order.
  void Kill(bool complete = false);
  // Jumps to the end (an endless tween: the end of its current loop) and kills it.
  void Complete();

  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& other) const { return core_ == other.core_; }
  void Reset() { core_.reset(); }

  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens and callbacks. Children are placed at times on the sequence's own
// timeline; the sequence's ease (Linear unless set) maps its time before the children see
// it. Items due at one instant run in the order they were added.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  // At the end of the timeline.
  Sequence& Then(const Tween& tween);
  // At the start of the most recently placed tween.
  Sequence& With(const Tween& tween);
  // At a time from the sequence's start.
  Sequence& At(float time, const Tween& tween);
  // Empty time at the end.
  Sequence& Wait(float seconds);
  Sequence& ThenCall(Action<> callback);
  Sequence& CallAt(float time, Action<> callback);

  // The handle settings, returning the sequence for chaining.
  Sequence& WithEase(Ease ease) { return Same(Tween::WithEase(ease)); }
  Sequence& WithEase(Ease ease, float overshoot) { return Same(Tween::WithEase(ease, overshoot)); }
  Sequence& WithEase(EaseCurve curve) { return Same(Tween::WithEase(std::move(curve))); }
  Sequence& WithEase(const Curve& curve) { return Same(Tween::WithEase(curve)); }
  Sequence& WithDelay(float seconds) { return Same(Tween::WithDelay(seconds)); }
  Sequence& Repeat(int loops, LoopMode mode = LoopMode::Restart) { return Same(Tween::Repeat(loops, mode)); }
  Sequence& Unscaled(bool unscaled = true) { return Same(Tween::Unscaled(unscaled)); }
  Sequence& WithTimeScale(float scale) { return Same(Tween::WithTimeScale(scale)); }
  Sequence& WithTarget(const void* target) { return Same(Tween::WithTarget(target)); }
  Sequence& BindTo(const Object& object, BindMode mode = BindMode::KillOnDestroy) {
    return Same(Tween::BindTo(object, mode));
  }
  Sequence& BindTo(const Component& component, BindMode mode = BindMode::KillOnDestroy) {
    return Same(Tween::BindTo(component, mode));
  }
  Sequence& WhenStarted(Action<> callback) { return Same(Tween::WhenStarted(std::move(callback))); }
  Sequence& WhenUpdated(Action<> callback) { return Same(Tween::WhenUpdated(std::move(callback))); }
  Sequence& WhenCompleted(Action<> callback) { return Same(Tween::WhenCompleted(std::move(callback))); }
  Sequence& WhenKilled(Action<> callback) { return Same(Tween::WhenKilled(std::move(callback))); }
  // A sequence has no end value of its own.
  Sequence& Relative(bool relative = true) = delete;

 private:
  Sequence& Same(Tween&) { return *this; }
  detail::SequenceCore* Seq() const;
};

}  // namespace engine
