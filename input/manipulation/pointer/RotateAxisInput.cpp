/*
 * Turns pointer and touch movement into rotation of a target transform about one axis. Events from
 * the input manager drive HandleBegan, HandleMoved and HandleEnded, which convert movement into
 * degrees and add them to _targetAngle. _currentAngle is the angle last applied: it copies the
 * target at once, or OnUpdate eases it there when smoothing is on. OnUpdate also carries the
 * rotation on by inertia after release. Handlers react to the finger that began last, identified
 * by _currentFingerID.
 */
#include "input/manipulation/pointer/RotateAxisInput.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Pointer {

namespace {
constexpr float kRadToDeg = 57.29577951f;

// std::fmod keeps the sign of its input, so both corrections are needed: 270 becomes -90 and -190
// becomes 170. Infinity and NaN give 0, and both 180 and -180 stay as they are.
float Normalize180(float a) {
  if (!std::isfinite(a)) return 0.0f;
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

// The signed angle from w to u in degrees, counter-clockwise positive.
float TurnAngle(engine::Vector2 w, engine::Vector2 u) {
  // Near zero when either vector has almost no length; there is no angle to measure then, and the
  // division below would fail.
  const float product = w.sqrMagnitude() * u.sqrMagnitude();
  if (product < 1e-15f) return 0.0f;
  // Rounding can push the quotient slightly past 1, for which std::acos would return NaN.
  const float cosine = std::clamp(engine::Vector2::Dot(w, u) / std::sqrt(product), -1.0f, 1.0f);
  const float a = std::acos(cosine) * kRadToDeg;
  // The sign of the cross product gives the sense of the turn: from (1, 0) to (0, 1) it is 1, so
  // the result is +90. Opposite vectors have a cross product of 0 and count as +180.
  return w.x * u.y - w.y * u.x >= 0.0f ? a : -a;
}

// Returns zero for a tiny vector, which TurnAngle then reports as no turn; this covers a pointer
// resting on the screen centre.
engine::Vector2 Unit(engine::Vector2 v) {
  const float m = v.magnitude();
  return m > 0.00001f ? v / m : engine::Vector2(0.0f, 0.0f);
}
}  // namespace

void RotateAxisInput::OnCreate() {
  if (!_inputManager) {
    if (InputManager* found = engine::Runtime::Current().FindFirst<InputManager>()) _inputManager = engine::HandleOf(*found);
  }
  if (!_inputManager) InputManagerSystemLog::Error("[RotateAxisInput] Không tìm thấy InputManager trong scene!", this);
  // The target has to be settled before the angles are read below, because GetCurrentAxisAngle
  // returns 0 without one.
  if (!_targetTransform) _targetTransform = engine::Handle<engine::Transform>(&Transform(), Owner().GetHandle().Ref());
  _currentAngle = _targetAngle = GetCurrentAxisAngle();
}

// _subscribedTo guards against subscribing twice. It also remembers which manager was used, so
// OnDisable detaches from that one even if _inputManager has changed since. Each handler added
// here needs a matching removal there.
void RotateAxisInput::OnEnable() {
  InputManager* m = _inputManager.Get();
  if (!m || _subscribedTo) return;
  m->OnInputBegan() += PayloadHandler<InputData>(this, &RotateAxisInput::HandleBegan);
  m->OnInputMoved() += PayloadHandler<InputData>(this, &RotateAxisInput::HandleMoved);
  m->OnInputEnded() += PayloadHandler<InputData>(this, &RotateAxisInput::HandleEnded);
  m->OnInputCanceled() += PayloadHandler<InputData>(this, &RotateAxisInput::HandleEnded);
  _subscribedTo = _inputManager;
}

void RotateAxisInput::OnDisable() {
  if (InputManager* m = _subscribedTo.Get()) {
    m->OnInputBegan() -= PayloadHandler<InputData>(this, &RotateAxisInput::HandleBegan);
    m->OnInputMoved() -= PayloadHandler<InputData>(this, &RotateAxisInput::HandleMoved);
    m->OnInputEnded() -= PayloadHandler<InputData>(this, &RotateAxisInput::HandleEnded);
    m->OnInputCanceled() -= PayloadHandler<InputData>(this, &RotateAxisInput::HandleEnded);
  }
  _subscribedTo = {};
}

float RotateAxisInput::GetCurrentAxisAngle() const {
  const engine::Transform* t = _targetTransform.Get();
  if (!t) return 0.0f;
  const engine::Vector3 e = _rotateLocal ? t->localEulerAngles() : t->eulerAngles();
  return Normalize180(e[static_cast<int>(_rotationAxis)]);
}

void RotateAxisInput::ApplyRotation(float angle) {
  engine::Transform* t = _targetTransform.Get();
  if (!t) return;
  engine::Vector3 e;
  // Sets just the chosen axis and leaves the others at the vector's default, so the resulting
  // rotation replaces the transform's previous one instead of adding to it.
  e[static_cast<int>(_rotationAxis)] = angle;
  const engine::Quaternion q = engine::Quaternion::Euler(e);
  if (_rotateLocal) {
    t->SetLocalRotation(q);
  } else {
    t->SetRotation(q);
  }
}

// Sets both angles so that smoothing finds no gap to close and does not pull the object back. The
// angle is used as given; limits and snapping belong to HandleMoved.
void RotateAxisInput::SetAngle(float angle) {
  _currentAngle = _targetAngle = angle;
  ApplyRotation(angle);
}

// A further press during a rotation takes over the finger id and restarts the reference positions.
// Zeroing the inertia stops any coasting as soon as a finger goes down.
void RotateAxisInput::HandleBegan(const std::shared_ptr<InputData>& data) {
  if (!data) return;
  _isRotating = true;
  _currentFingerID = data->FingerID;
  _inertiaVelocity = 0.0f;
  _previousScreenPosition = data->ScreenPosition;
  const auto& touches = engine::Input::Touches();
  if (_inputMode == InputMode::TwistAngle && touches.size() >= 2) {
    _touch0Previous = touches[0].position;
    _touch1Previous = touches[1].position;
  }
  _onStarted.Invoke();
}

float RotateAxisInput::RawAngle(const InputData& data) {
  switch (_inputMode) {
    case InputMode::ScreenDelta:
      // One screen unit counts as one degree before _rotationSpeed is applied. Vertical movement
      // turns the X axis, horizontal movement the other axes.
      return _rotationAxis == RotationAxis::X ? data.ScreenPosition.y - _previousScreenPosition.y
                                              : data.ScreenPosition.x - _previousScreenPosition.x;
    case InputMode::TwistAngle: {
      const auto& touches = engine::Input::Touches();
      if (touches.size() < 2) return 0.0f;
      const engine::Vector2 u = touches[1].position - touches[0].position;
      // Read the old finger line before the two assignments below overwrite it; those assignments
      // are also why this method is not const.
      const engine::Vector2 w = _touch1Previous - _touch0Previous;
      _touch0Previous = touches[0].position;
      _touch1Previous = touches[1].position;
      return TurnAngle(w, u);
    }
    case InputMode::TouchPosition: {
      const engine::Vector2 centre(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
      return TurnAngle(Unit(_previousScreenPosition - centre), Unit(data.ScreenPosition - centre));
    }
  }
  return 0.0f;
}

// The order matters: inversion and speed shape the step, the limits apply to the summed target,
// and snapping works on the limited value.
void RotateAxisInput::HandleMoved(const std::shared_ptr<InputData>& data) {
  if (!data || !_isRotating || data->FingerID != _currentFingerID) return;
  float delta = RawAngle(*data);
  if (_invertRotation) delta = -delta;
  delta *= _rotationSpeed;
  _targetAngle += delta;
  if (_constrainAngle) {
    if (_targetAngle > _maxAngle) {
      _targetAngle = _maxAngle;
    } else if (_targetAngle < _minAngle) {
      _targetAngle = _minAngle;
    }
  }
  if (_snapToAngles && _snapAngleStep > 0.0f) {
    const float n = std::nearbyint(_targetAngle / _snapAngleStep);
    // With a step of 45 and a threshold of 5, a target of 43 is 2 away and becomes 45, while 38 is
    // 7 away and stays.
    if (std::fabs(_targetAngle - n * _snapAngleStep) < _snapThreshold) _targetAngle = n * _snapAngleStep;
  }
  // A frame of no length gives no velocity to carry on with.
  const float dt = engine::Time::DeltaTime();
  // Degrees per second from the latest move, so a step of 3 in 0.02 s gives 150.
  if (_useInertia) _inertiaVelocity = dt > 0.0f ? delta / dt : 0.0f;
  if (!_smoothRotation) {
    _currentAngle = _targetAngle;
    ApplyRotation(_currentAngle);
  }
  // With smoothing on, this reports the eased angle from OnUpdate, which can lag behind the
  // target.
  _onRotating.Invoke(_currentAngle);
  // Must follow RawAngle, which measures from the previous position.
  _previousScreenPosition = data->ScreenPosition;
}

// Also handles cancelled input. _inertiaVelocity is left alone so that OnUpdate can coast, which
// means OnEnded reports the angle before any coasting.
void RotateAxisInput::HandleEnded(const std::shared_ptr<InputData>& data) {
  if (!data || data->FingerID != _currentFingerID) return;
  _isRotating = false;
  _currentFingerID = -1;
  _onEnded.Invoke(_currentAngle);
}

void RotateAxisInput::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (_useInertia && !_isRotating && std::fabs(_inertiaVelocity) > _minInertiaVelocity) {
    _targetAngle += _inertiaVelocity * dt;
    if (_constrainAngle) {
      // std::clamp requires _minAngle not to exceed _maxAngle. It returns the limit itself when it
      // cuts, so the exact comparison below detects a hit reliably and ends the coasting.
      _targetAngle = std::clamp(_targetAngle, _minAngle, _maxAngle);
      if (_targetAngle == _minAngle || _targetAngle == _maxAngle) _inertiaVelocity = 0.0f;
    }
    // Decays once per update: with a factor of 0.9, a velocity of 100 goes to 90, then 81, until
    // it falls below the minimum and is set to zero.
    _inertiaVelocity *= _inertiaDecay;
    if (std::fabs(_inertiaVelocity) < _minInertiaVelocity) _inertiaVelocity = 0.0f;
    if (!_smoothRotation) {
      _currentAngle = _targetAngle;
      ApplyRotation(_currentAngle);
    }
  }
  if (_smoothRotation) {
    // Finds the shorter way round: from 350 to 10 the difference -340 becomes 20, and from 10 to
    // 350 it becomes -20. The eased angle may therefore settle a whole number of turns away from
    // _targetAngle, which is the same orientation.
    float d = std::fmod(_targetAngle - _currentAngle, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    _currentAngle = engine::SmoothDamp(_currentAngle, _currentAngle + d, _smoothVelocity, _smoothTime, dt);
    // Runs at each update while smoothing is on, even without input, so a rotation set on the
    // target by other code is overwritten.
    ApplyRotation(_currentAngle);
  }
}

}  // namespace CoreModules::InputManagerSystem::Pointer
