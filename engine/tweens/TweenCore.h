#pragma once
// The shared state behind tween handles, and the kinds of tween. Game code uses the
// handles in Tween.h and the factories in Tweens.h; this header is for those and for the
// tween system.
//
// Every tween lives on its own timeline: `position` runs from 0 through the delay and then
// through its loops. GoTo moves it to a position, writing values and firing callbacks on
// the way; top-level tweens are moved by the tween system each frame, children by their
// sequence.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Delegate.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/Tween.h"

namespace engine::detail {

class SequenceCore;

class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // --- settings ---
  double delay = 0.0;
  double duration = 0.0;  // one loop
  int loops = 1;          // Tween::Forever for endless
  LoopMode loopMode = LoopMode::Restart;
  Ease ease = DefaultEase;
  float overshoot = DefaultOvershoot;
  EaseCurve curve;
  bool relative = false;
  bool unscaled = false;
  float timeScale = 1.0f;
  const void* target = nullptr;

  bool bound = false;
  BindMode bindMode = BindMode::KillOnDestroy;
  Handle<Object> boundObject;
  Handle<Component> boundComponent;
  // Shortcut tweens write through raw pointers into this object; it must be alive.
  bool guarded = false;
  Handle<Object> guard;

  Action<> onStarted, onUpdated, onCompleted, onKilled;

  // --- state ---
  double position = 0.0;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool pendingComplete = false;  // Complete asked for while a GoTo of this tween ran
  int busy = 0;
  SequenceCore* parent = nullptr;  // the sequence that drives this tween
  bool released = false;

  bool Endless() const { return loops < 0 && duration > 0.0; }
  // Delay plus every loop; infinite for an endless tween.
  double Total() const;
  // The top-level tween this one belongs to (itself when not in a sequence).
  const TweenCore& Root() const;

  // Moves to a position of the own timeline (negative: before the start).
  void GoTo(double to);
  // Top-level update: dt of the tween's own clock, already scaled by its time scale.
  void Advance(double dt);
  void Kill();
  void Complete();
  // False once a bound or guarded object is gone (or, when asked, disabled).
  bool BindingHolds() const;
  // Drops the getters, setters and callbacks, so closures that hold handles let go.
  virtual void ReleaseResources();

  float EaseAt(double t) const;
  // The loop-local fraction as played: yoyo loops of odd index run backwards.
  double Directed(int loop, double frac) const {
    return loopMode == LoopMode::Yoyo && (loop % 2) != 0 ? 1.0 - frac : frac;
  }
  const ILogContext* Context() const;
  // Runs a callback inside the loop's guard.
  void Fire(const Action<>& callback) const;

 protected:
  // Takes the start values (first start only).
  virtual void Capture() {}
  // Writes the values for a loop and a fraction of it.
  virtual void Evaluate(int loop, double frac) = 0;
  // Back before the start after having started: show the start values.
  virtual void Rewind() = 0;
  virtual void KillChildren() {}
  // Top-level Complete of an endless tween stops after the current loop.
  void FinishCurrentLoop();

  friend class SequenceCore;
};

// --- value tweens -------------------------------------------------------------------------

// How a value type is blended; specialise for types without + - * float.
template <class T>
struct TweenBlend {
  static T Apply(const T& a, const T& b, float t) { return T(a + (b - a) * t); }
  static T Offset(const T& start, const T& by) { return T(start + by); }
};

template <>
struct TweenBlend<int> {
  // Nearest integer, halves away from zero.
  static int Apply(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + static_cast<double>(b - a) * t));
  }
  static int Offset(int start, int by) { return start + by; }
};

template <class T>
class ValueCore final : public TweenCore {
 public:
  ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), endParam_(end) {}

  void ReleaseResources() override {
    getter_ = nullptr;
    setter_ = nullptr;
    TweenCore::ReleaseResources();
  }

 protected:
  void Capture() override {
    from_ = getter_();
    to_ = relative ? TweenBlend<T>::Offset(from_, endParam_) : endParam_;
  }
  void Evaluate(int loop, double frac) override { setter_(TweenBlend<T>::Apply(from_, to_, EaseAt(Directed(loop, frac)))); }
  void Rewind() override { setter_(from_); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T endParam_;
  T from_{};
  T to_{};
};

class RotateCore final : public TweenCore {
 public:
  RotateCore(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
             RotateMode mode)
      : getter_(std::move(getter)), setter_(std::move(setter)), endParam_(endEuler), mode_(mode) {}
  void ReleaseResources() override;

 protected:
  void Capture() override;
  void Evaluate(int loop, double frac) override;
  void Rewind() override { setter_(fromQ_); }

 private:
  std::function<Quaternion()> getter_;
  std::function<void(Quaternion)> setter_;
  Vector3 endParam_;
  RotateMode mode_;
  Quaternion fromQ_, toQ_;
  Vector3 fromEuler_, toEuler_;
};

// A displacement that swings back to the start within the duration.
class PunchCore final : public TweenCore {
 public:
  PunchCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength, int vibrato,
            float elasticity)
      : getter_(std::move(getter)), setter_(std::move(setter)), strength_(strength), vibrato_(vibrato),
        elasticity_(elasticity) {}
  void ReleaseResources() override;
  // The displacement factor at normalised time t: 0 at both ends.
  static float Wave(float t, int vibrato, float elasticity);

 protected:
  void Capture() override { from_ = getter_(); }
  void Evaluate(int loop, double frac) override;
  void Rewind() override { setter_(from_); }

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  Vector3 strength_;
  int vibrato_;
  float elasticity_;
  Vector3 from_;
};

// Random displacements around the start, back at the start at the end.
class ShakeCore final : public TweenCore {
 public:
  struct Settings {
    Vector3 strength;
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
    bool planar = false;  // directions stay in the x-y plane
    std::uint32_t seed = 1;
  };
  ShakeCore(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Settings settings)
      : getter_(std::move(getter)), setter_(std::move(setter)), settings_(settings) {}
  void ReleaseResources() override;

 protected:
  void Capture() override;
  void Evaluate(int loop, double frac) override;
  void Rewind() override { setter_(from_); }

 private:
  std::function<Vector3()> getter_;
  std::function<void(Vector3)> setter_;
  Settings settings_;
  Vector3 from_;
  std::vector<Vector3> keys_;  // offsets at evenly spaced times, zero at both ends
};

// A tween that only waits: delayed calls.
class WaitCore final : public TweenCore {
 protected:
  void Evaluate(int, double) override {}
  void Rewind() override {}
};

// --- sequences ----------------------------------------------------------------------------

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  bool Place(double at, const std::shared_ptr<TweenCore>& child);  // false when refused
  void PlaceCallback(double at, Action<> callback);
  double End() const { return duration; }
  double LastStart() const { return lastStart_; }
  bool Locked() const { return started || killed; }
  void ExtendTo(double end) {
    if (end > duration) duration = end;
  }
  void ReleaseResources() override;

 protected:
  void Evaluate(int loop, double frac) override;
  void Rewind() override;
  void KillChildren() override;

 private:
  struct Item {
    std::shared_ptr<TweenCore> tween;  // or a callback
    Action<> callback;
    double at = 0.0;
    double length = 0.0;
  };
  void BuildEvents();
  void StartLoop(int loop);
  void PlayLoop(int loop, double frac);
  void MoveInner(double q);
  void RewindInner();  // children back to their start values; inserted callbacks stay quiet
  void StepForward(double from, double to);

  std::vector<Item> items_;
  std::vector<double> events_;  // sorted times where something starts, ends or fires
  bool eventsBuilt_ = false;
  double lastStart_ = 0.0;
  int loop_ = 0;
  double playhead_ = -1.0;  // inner time reached in the current loop; -1 before it
};

}  // namespace engine::detail
