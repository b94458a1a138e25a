/*
 * Builds tweens and hands them to the current runtime's TweenSystem, which moves them from then
 * on. The general factories wrap a getter and a setter in a core, and Start gives that core its
 * duration and registers it. The transform shortcuts build on them with closures over a raw
 * Transform pointer, then pass the result through Guarded, which ties the tween to the owning
 * object and makes the transform its kill target. The kill and count functions at the end only
 * look up an existing system.
 */
#include "engine/tweens/Tweens.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tweens/TweenSystem.h"

namespace engine {

namespace {

// Written as a test for greater than zero so that NaN also becomes 0: -0.5 and NaN both give 0,
// 0.25 stays 0.25.
float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }

// Lets Vector2 properties run on the Vector3 cores. The z added here is 0, and Narrow drops z
// again on the way back.
std::function<Vector3()> Widen(std::function<Vector2()> getter) {
  return [g = std::move(getter)] { return Vector3(g(), 0.0f); };
}

std::function<void(Vector3)> Narrow(std::function<void(Vector2)> setter) {
  return [s = std::move(setter)](Vector3 v) { s(Vector2(v.x, v.y)); };
}

}  // namespace

// The core must be fully set up apart from its duration, because it is registered here. Current()
// creates the system if the runtime has none yet.
Tween Tweens::Start(const std::shared_ptr<detail::TweenCore>& core, float duration) {
  TweenSystem& system = TweenSystem::Current();
  core->duration = NonNegative(duration);
  // The system keeps its own shared_ptr, so the tween plays on when the caller drops the returned
  // handle. If this runs from a callback during an update pass, the tween first advances in the
  // next frame.
  system.Add(core);
  return Tween(core);
}

// The tween must hold a core, which is dereferenced unchecked. The guard is a handle to the owner,
// so BindingHolds can notice that the object is gone before the closures use their raw pointer.
// Setting the target is what lets Kill(&transform) find the tween.
Tween Tweens::Guarded(Tween tween, Transform& transform) {
  detail::TweenCore& core = *tween.Core();
  core.guarded = true;
  core.guard = transform.Owner().GetHandle();
  core.target = &transform;
  return tween;
}

Tween Tweens::Rotate(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                     const Vector3& endEuler, float duration, RotateMode mode) {
  return Start(std::make_shared<detail::RotateCore>(std::move(getter), std::move(setter), endEuler, mode), duration);
}

// The getter is not called here but in Capture, at the first start, so a delayed punch swings
// around the value found at that moment.
Tween Tweens::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& strength,
                    float duration, int vibrato, float elasticity) {
  auto core = std::make_shared<detail::PunchCore>(std::move(getter), std::move(setter), strength, vibrato, elasticity);
  // PunchCore::Wave already shapes the swing over normalised time, so Linear replaces the default
  // ease.
  core->ease = Ease::Linear;
  return Start(core, duration);
}

Tween Tweens::Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& strength,
                    float duration, int vibrato, float elasticity) {
  return Punch(Widen(std::move(getter)), Narrow(std::move(setter)), Vector3(strength, 0.0f), duration, vibrato,
               elasticity);
}

namespace {

std::shared_ptr<detail::ShakeCore> MakeShake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                             const Vector3& strength, int vibrato, float randomness, bool snapping,
                                             bool fadeOut, bool planar) {
  detail::ShakeCore::Settings s;
  s.strength = strength;
  s.vibrato = vibrato;
  s.randomness = randomness;
  s.snapping = snapping;
  s.fadeOut = fadeOut;
  s.planar = planar;
  // Each shake takes the next seed, so the order in which shakes are created decides their
  // patterns; creating one more shifts those after it.
  s.seed = TweenSystem::Current().NextSeed();
  auto core = std::make_shared<detail::ShakeCore>(std::move(getter), std::move(setter), s);
  core->ease = Ease::Linear;
  return core;
}

}  // namespace

Tween Tweens::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                    const Vector3& strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  return Start(MakeShake(std::move(getter), std::move(setter), strength, vibrato, randomness, snapping, fadeOut, false),
               duration);
}

Tween Tweens::Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, float duration,
                    const Vector2& strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
  // Planar is true here: a random direction with a z part would lose that part in Narrow and look
  // weaker on screen.
  return Start(MakeShake(Widen(std::move(getter)), Narrow(std::move(setter)), Vector3(strength, 0.0f), vibrato,
                         randomness, snapping, fadeOut, true),
               duration);
}

// The wait sits in the delay and the duration is 0, so After(2, call) has a timeline of 2 seconds
// with the call at its end. Zero or negative seconds leave no delay.
Tween Tweens::After(float seconds, Action<> call) {
  auto core = std::make_shared<detail::WaitCore>();
  core->delay = NonNegative(seconds);
  core->onCompleted = std::move(call);
  return Start(core, 0.0f);
}

// Skips Start because a sequence has no duration yet: it begins at 0 and ExtendTo only ever raises
// it. Once started, the sequence counts as locked.
Sequence Tweens::MakeSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenSystem::Current().Add(core);
  return Sequence(core);
}

// --- transform shortcuts ---------------------------------------------------------------------

Tween Tweens::Move(Transform& transform, const Vector3& to, float duration) {
  Transform* t = &transform;
  // The closures copy the pointer, not the reference parameter, and outlive this call; Guarded is
  // therefore essential for them.
  return Guarded(To([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, to, duration), transform);
}

Tween Tweens::MoveLocal(Transform& transform, const Vector3& to, float duration) {
  Transform* t = &transform;
  return Guarded(To([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, to, duration),
                 transform);
}

Tween Tweens::ScaleTo(Transform& transform, const Vector3& to, float duration) {
  Transform* t = &transform;
  return Guarded(To([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, to, duration),
                 transform);
}

Tween Tweens::ScaleTo(Transform& transform, float uniform, float duration) {
  return ScaleTo(transform, Vector3(uniform, uniform, uniform), duration);
}

Tween Tweens::Rotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
  Transform* t = &transform;
  return Guarded(Rotate([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, endEuler, duration,
                        mode),
                 transform);
}

Tween Tweens::RotateLocal(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
  Transform* t = &transform;
  return Guarded(Rotate([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, endEuler,
                        duration, mode),
                 transform);
}

Tween Tweens::PunchPosition(Transform& transform, const Vector3& strength, float duration, int vibrato,
                            float elasticity) {
  Transform* t = &transform;
  return Guarded(Punch([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, strength,
                       duration, vibrato, elasticity),
                 transform);
}

Tween Tweens::PunchScale(Transform& transform, const Vector3& strength, float duration, int vibrato,
                         float elasticity) {
  Transform* t = &transform;
  return Guarded(Punch([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, strength, duration,
                       vibrato, elasticity),
                 transform);
}

Tween Tweens::PunchRotation(Transform& transform, const Vector3& strengthEuler, float duration, int vibrato,
                            float elasticity) {
  Transform* t = &transform;
  // Works on Euler angles because Punch adds Vector3 displacements; a quaternion property would
  // not fit its getter and setter.
  return Guarded(Punch([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); },
                       strengthEuler, duration, vibrato, elasticity),
                 transform);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
  Transform* t = &transform;
  return Guarded(Shake([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, duration,
                       strength, vibrato, randomness, snapping, fadeOut),
                 transform);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, const Vector3& strengthEuler, int vibrato,
                            float randomness, bool fadeOut) {
  Transform* t = &transform;
  // The false is snapping, which this shortcut does not offer.
  return Guarded(Shake([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); },
                       duration, strengthEuler, vibrato, randomness, false, fadeOut),
                 transform);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato,
                         float randomness, bool fadeOut) {
  Transform* t = &transform;
  return Guarded(Shake([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, duration, strength,
                       vibrato, randomness, false, fadeOut),
                 transform);
}

// --- killing ---------------------------------------------------------------------------------

int Tweens::Kill(const void* target, bool complete) {
  // CurrentOrNull avoids creating a system merely to find nothing in it, and gives 0 when no
  // runtime is current. A null target also kills nothing.
  TweenSystem* system = TweenSystem::CurrentOrNull();
  return system ? system->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenSystem* system = TweenSystem::CurrentOrNull();
  return system ? system->KillAll(complete) : 0;
}

// A sequence holding three tweens counts as 1, since children with a parent are skipped.
int Tweens::ActiveCount() {
  TweenSystem* system = TweenSystem::CurrentOrNull();
  return system ? system->ActiveCount() : 0;
}

}  // namespace engine
