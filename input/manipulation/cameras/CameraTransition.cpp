/*
 * Captures camera poses and blends between them in a routine that writes an interpolated state
 * each frame. The public calls build a start and an end state and pass them to StartTransition,
 * which settles interruption and the default duration before it starts Blend. Blend owns the rest
 * of the run: it sets the running flag, raises the events, and writes the exact end state when
 * time is up. StopTransition can end it sooner and raises the interrupted event instead of the
 * completed one.
 */
#include "input/manipulation/cameras/CameraTransition.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::CameraControllers {

CameraTransition::CameraState CameraTransition::CameraState::Capture(const engine::Camera& camera, const engine::Transform& transform) {
  CameraState s;
  s.Position = transform.position();
  s.Rotation = transform.rotation();
  s.FieldOfView = camera.fieldOfView;
  s.IsOrthographic = camera.orthographic;
  s.OrthographicSize = camera.orthographicSize;
  return s;
}

void CameraTransition::CameraState::Apply(engine::Camera& camera, engine::Transform& transform) const {
  transform.SetPositionAndRotation(Position, Rotation);
  // The projection itself is not changed; IsOrthographic only travels with the state.
  if (camera.orthographic) {
    camera.orthographicSize = OrthographicSize;
  } else {
    camera.fieldOfView = FieldOfView;
  }
}

void CameraTransition::OnCreate() {
  if (engine::Camera* camera = GetComponent<engine::Camera>()) _camera = engine::HandleOf(*camera);
}

// The floor keeps a default set here above zero, so a blend using it takes time instead of
// completing at once.
void CameraTransition::SetDefaultDuration(float value) { _defaultDuration = std::max(0.001f, value); }

CameraTransition::CameraState CameraTransition::CurrentState() const {
  if (const engine::Camera* camera = _camera.Get()) return CameraState::Capture(*camera, Transform());
  // Without a camera the pose still comes from the transform; the lens keeps the defaults.
  CameraState s;
  s.Position = Transform().position();
  s.Rotation = Transform().rotation();
  return s;
}

void CameraTransition::Apply(const CameraState& state) {
  if (engine::Camera* camera = _camera.Get()) {
    state.Apply(*camera, Transform());
  } else {
    Transform().SetPositionAndRotation(state.Position, state.Rotation);
  }
}

// The start is sampled at the call, so a blend that interrupts another sets out from wherever the
// camera has got to.
void CameraTransition::TransitionTo(const CameraState& targetState, float duration, std::optional<BlendMode> blendMode) {
  StartTransition(CurrentState(), targetState, duration, blendMode.value_or(_defaultBlendMode));
}

void CameraTransition::TransitionFromTo(const CameraState& fromState, const CameraState& toState, float duration,
                                        std::optional<BlendMode> blendMode) {
  Apply(fromState);
  StartTransition(fromState, toState, duration, blendMode.value_or(_defaultBlendMode));
}

// Only the position differs from the present state, so rotation and lens hold still. If this
// interrupts another blend, they stay at the values reached so far instead of going on to the old
// target. TransitionToRotation and TransitionFOV work the same way.
void CameraTransition::TransitionToPosition(const engine::Vector3& targetPosition, float duration, std::optional<BlendMode> blendMode) {
  CameraState target = CurrentState();
  target.Position = targetPosition;
  TransitionTo(target, duration, blendMode);
}

void CameraTransition::TransitionToRotation(const engine::Quaternion& targetRotation, float duration,
                                            std::optional<BlendMode> blendMode) {
  CameraState target = CurrentState();
  target.Rotation = targetRotation;
  TransitionTo(target, duration, blendMode);
}

void CameraTransition::TransitionFOV(float targetFOV, float duration, std::optional<BlendMode> blendMode) {
  CameraState target = CurrentState();
  target.FieldOfView = targetFOV;
  TransitionTo(target, duration, blendMode);
}

void CameraTransition::TransitionBetweenCameras(const engine::Camera* fromCamera, const engine::Camera* toCamera, float duration,
                                                std::optional<BlendMode> blendMode) {
  if (!fromCamera || !toCamera) {
    InputManagerSystemLog::Error("[CameraTransition] Cannot transition between null cameras!", this);
    return;
  }
  // Both cameras are sampled once, so their later movement is not followed. The object that moves
  // is this component's own.
  TransitionFromTo(CameraState::Capture(*fromCamera, fromCamera->Transform()), CameraState::Capture(*toCamera, toCamera->Transform()),
                   duration, blendMode);
}

void CameraTransition::StopTransition(bool /*snapToEnd*/) {
  if (!_isTransitioning) return;
  StopRoutine(_activeTransition);
  _activeTransition = {};
  // The flag falls before the event, so a handler already sees IsTransitioning as false.
  _isTransitioning = false;
  _onInterrupted.Invoke();
}

// A null argument keeps the present curve. The curves count only in Custom mode, where they are
// read each frame, so a change also reaches a blend under way.
void CameraTransition::SetCustomCurves(const engine::Curve* position, const engine::Curve* rotation, const engine::Curve* fov) {
  if (position) _positionCurve = *position;
  if (rotation) _rotationCurve = *rotation;
  if (fov) _fovCurve = *fov;
}

engine::Curve CameraTransition::GetPresetCurve(BlendMode mode) {
  if (mode == BlendMode::Linear) return engine::Curve::Linear(0, 0, 1, 1);
  return engine::Curve::EaseInOut(0, 0, 1, 1);
}

// At t = 0.25 EaseIn gives 0.0625, EaseOut 0.4375 and EaseInOut 0.125. The two halves of EaseInOut
// meet at 0.5, so there is no jump at the middle.
float CameraTransition::ApplyBlendCurve(float t, BlendMode blendMode, const engine::Curve& customCurve) {
  switch (blendMode) {
    case BlendMode::Linear: return t;
    case BlendMode::EaseIn: return t * t;
    case BlendMode::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case BlendMode::EaseInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
    case BlendMode::Custom: return customCurve.Evaluate(t);
  }
  return t;
}

// Position, rotation and lens take separate progress values because custom curves may differ. Both
// lens values share fovT.
CameraTransition::CameraState CameraTransition::InterpolateStates(const CameraState& from, const CameraState& to, float positionT,
                                                                  float rotationT, float fovT) {
  CameraState s;
  s.Position = engine::Lerp(from.Position, to.Position, positionT);
  s.Rotation = engine::Slerp(from.Rotation, to.Rotation, rotationT);
  s.FieldOfView = engine::Lerp(from.FieldOfView, to.FieldOfView, fovT);
  s.OrthographicSize = engine::Lerp(from.OrthographicSize, to.OrthographicSize, fovT);
  s.IsOrthographic = to.IsOrthographic;
  return s;
}

void CameraTransition::StartTransition(const CameraState& fromState, const CameraState& toState, float duration, BlendMode blendMode) {
  if (_isTransitioning) {
    if (!_allowInterrupt) return;
    StopTransition(false);
  }
  // A negative duration, as in the declared default of -1, asks for the configured one. Zero is
  // kept and means an immediate change.
  if (duration < 0.0f) duration = _defaultDuration;
  const engine::RoutineHandle handle = StartRoutine(Blend(fromState, toState, duration, blendMode));
  // A zero duration has already finished inside StartRoutine; keep no stale handle then.
  if (_isTransitioning) _activeTransition = handle;
}

// The states are taken by value because the coroutine outlives the call, while its caller's states
// may be temporaries.
engine::Routine CameraTransition::Blend(CameraState from, CameraState to, float duration, BlendMode mode) {
  _isTransitioning = true;
  _onStarted.Invoke();
  float elapsed = 0.0f;
  bool first = true;
  for (;;) {
    // The first pass adds no time, so the blend begins exactly at t = 0. With duration 1 and
    // frames of 0.25 it writes 0, 0.25, 0.5 and 0.75, then finishes on the next frame.
    if (!first) elapsed += _useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    first = false;
    // Leaving here before the division covers a zero duration, and the negated test also ends the
    // loop if the duration is not a number.
    if (!(elapsed < duration)) break;
    const float t = elapsed / duration;
    Apply(InterpolateStates(from, to, ApplyBlendCurve(t, mode, _positionCurve), ApplyBlendCurve(t, mode, _rotationCurve),
                            ApplyBlendCurve(t, mode, _fovCurve)));
    // Listeners get the plain share of time passed, not the curved value.
    _onUpdate.Invoke(t);
    co_await engine::NextFrame{};
  }
  // The last pass above falls short of t = 1, so the end state is written outright. The flag is
  // cleared before the final events, whose handlers find the camera at its target and no blend
  // marked as running.
  Apply(to);
  _activeTransition = {};
  _isTransitioning = false;
  _onUpdate.Invoke(1.0f);
  _onCompleted.Invoke();
}

}  // namespace CoreModules::InputManagerSystem::CameraControllers
