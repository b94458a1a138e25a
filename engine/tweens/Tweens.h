#pragma once
// Creating tweens on the current runtime (throws std::logic_error without one). A new
// tween first moves in the next Tweens phase of the loop, taking its start value when its
// delay has passed. The default ease is DefaultEase (OutQuad); punches and shakes run their
// own curve on linear time unless given an ease.
//
//   Tweens::To([this] { return alpha_; }, [this](float a) { alpha_ = a; }, 1.0f, 0.5f);
//   Tweens::MakeSequence().Then(Tweens::Move(t, {0, 2, 0}, 0.4f)).CallAt(0.2f, [] { ... });
//
// Tweens that write into scene objects through plain getters and setters should be bound
// to that object (BindTo), so they end with it; the transform shortcuts below end with
// their transform's object on their own.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/tweens/TweenCore.h"

namespace engine {

class Tweens {
 public:
  // A value of any type the blend knows (float, int, vectors, ...): from the getter's
  // value at the start to `end` (or by `end`, when Relative). Ints round to the nearest.
  template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
    requires std::invocable<S&, T>
  static Tween To(G getter, S setter, std::type_identity_t<T> end, float duration) {
    auto core = std::make_shared<detail::ValueCore<T>>(std::function<T()>(std::move(getter)),
                                                      std::function<void(T)>(std::move(setter)), end);
    return Start(core, duration);
  }

  // A rotation to Euler angles in degrees (applied z, then x, then y).
  static Tween Rotate(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                      const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Shortest);

  // Displaces by `strength` and swings back to the start within the duration: vibrato is
  // the number of swings, elasticity (0..1) how far each swing passes the start.
  static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& strength,
                     float duration, int vibrato = 10, float elasticity = 1.0f);
  static Tween Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& strength,
                     float duration, int vibrato = 10, float elasticity = 1.0f);

  // Random displacements of up to `strength` per axis, vibrato of them per second, each
  // turning from the reverse of the last by up to `randomness` degrees (0: straight back
  // and forth along the strength); fadeOut shrinks them towards the end, snapping rounds
  // the written values. Ends on the start value.
  static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                     const Vector3& strength, int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                     bool fadeOut = true);
  static Tween Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float duration,
                     const Vector2& strength, int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                     bool fadeOut = true);

  // A call after a delay (scaled time unless Unscaled); its completion is the call.
  static Tween After(float seconds, Action<> call);

  static Sequence MakeSequence();

  // Transform shortcuts: the transform is their target (for Kill(target)).
  static Tween Move(Transform& transform, const Vector3& to, float duration);
  static Tween MoveLocal(Transform& transform, const Vector3& to, float duration);
  static Tween ScaleTo(Transform& transform, const Vector3& to, float duration);
  static Tween ScaleTo(Transform& transform, float uniform, float duration);
  static Tween Rotate(Transform& transform, const Vector3& endEuler, float duration,
                      RotateMode mode = RotateMode::Shortest);
  static Tween RotateLocal(Transform& transform, const Vector3& endEuler, float duration,
                           RotateMode mode = RotateMode::Shortest);
  static Tween PunchPosition(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                             float elasticity = 1.0f);  // local position
  static Tween PunchScale(Transform& transform, const Vector3& strength, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
  static Tween PunchRotation(Transform& transform, const Vector3& strengthEuler, float duration, int vibrato = 10,
                             float elasticity = 1.0f);  // local angles
  static Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                             float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  static Tween ShakeRotation(Transform& transform, float duration, const Vector3& strengthEuler, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);
  static Tween ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);

  // Kill every top-level tween with this target / every one; the count killed. Without
  // a runtime: 0.
  static int Kill(const void* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int ActiveCount();

 private:
  static Tween Start(const std::shared_ptr<detail::TweenCore>& core, float duration);
  static Tween Guarded(Tween tween, Transform& transform);
};

}  // namespace engine
