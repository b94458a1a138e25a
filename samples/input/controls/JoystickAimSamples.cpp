/*
 * Turns joystick vectors into character movement, aiming, shots and camera motion. Stick events
 * store the latest vector, and the per-frame methods consume it scaled by the frame time. In the
 * aiming half, input, auto-aim and recoil change the target angles, while OnUpdate eases the
 * current angles toward them and poses the pivot and its owner. In the camera half, OnLateUpdate
 * builds a desired pose for the mode, corrects it for obstacles, adds the shake and eases the
 * transform toward the result.
 */
#include "samples/input/controls/JoystickAimSamples.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/tweens/Tweens.h"
#include "samples/input/controls/SampleRefs.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

// The camera's forward and right on the ground plane.
void FlatAxes(const engine::Transform& camera, engine::Vector3& forward, engine::Vector3& right) {
  forward = camera.forward();
  right = camera.right();
  forward.y = 0.0f;
  right.y = 0.0f;
  // Dropping y shortens the axis: a camera pitched 60 degrees leaves a forward of length 0.5. Back
  // at unit length, forward and sideways input weigh the same whatever the pitch.
  forward = forward.normalized();
  right = right.normalized();
}
}  // namespace

// ---- JoystickAimingController ----

void JoystickAimingController::OnCreate() {
  TakeOwn(_characterController, Owner());
  if (!_mainCamera) {
    if (auto* c = engine::Camera::Main()) _mainCamera = engine::HandleOf(*c);
  }
  // A pivot assigned beforehand is kept. The one made here is a child, so it travels with the
  // character, 1.5 above its origin.
  if (!_aimPivot) {
    engine::Object& pivot = engine::Object::Create("AimPivot", Owner().Transform());
    pivot.Transform().SetLocalPosition(engine::Vector3(0, 1.5f, 0));
    _aimPivot = engine::HandleOf(pivot);
  }
}

// Each control is optional: without a stick its vector stays zero, and without a button Fire can
// still be called directly or by auto-fire.
void JoystickAimingController::OnStart() {
  if (auto* stick = _movementJoystick.Get()) {
    _subscriptions->push_back(stick->Events.OnValueChanged.Listen([this](engine::Vector2 v) { _moveInput = v; }));
  }
  if (auto* stick = _aimingJoystick.Get()) {
    _subscriptions->push_back(stick->Events.OnValueChanged.Listen([this](engine::Vector2 v) {
      _aimInput = v;
      if (_hideCrosshairWhenIdle && _crosshair) _crosshair->Owner().SetActive(v.magnitude() > 0.01f);
    }));
  }
  if (auto* button = _fireButton.Get()) _subscriptions->push_back(button->OnClick().Listen([this] { Fire(); }));
  if (_hideCrosshairWhenIdle && _crosshair) _crosshair->Owner().SetActive(false);
}

// The listeners capture this, so they must not outlive the controller; a stick or button may live
// longer than it does.
void JoystickAimingController::OnDestroy() { _subscriptions->clear(); }

void JoystickAimingController::SetEnabled(bool enabled) {
  engine::Component::SetEnabled(enabled);
  // A stored vector lasts until the next stick event, so without this reset, enabling the
  // controller again would resume the old movement.
  if (!enabled) _moveInput = _aimInput = engine::Vector2();
}

// The order matters: the angles are settled before the pivot is posed, the crosshair is projected
// from the pivot as posed in this frame, and auto-fire shoots along that same direction. Recoil
// from that shot shows from the next update on.
void JoystickAimingController::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  engine::CharacterMover* mover = _characterController.Get();
  engine::Camera* camera = _mainCamera.Get();
  if (mover && camera && _moveInput.magnitude() >= 0.01f) {
    engine::Vector3 forward, right;
    FlatAxes(camera->Transform(), forward, right);
    // Normalising drops the amount of deflection: a half push moves as fast as a full one, 5 *
    // 0.02 = 0.1 units in a 20 ms frame at the default speed.
    const engine::Vector3 dir = engine::Vector3(forward * _moveInput.y + right * _moveInput.x).normalized();
    mover->Move(engine::Vector3(dir * (_moveSpeed * dt)));
  }
  if (engine::Object* pivot = _aimPivot.Get()) {
    if (_aimInput.magnitude() > 0.01f) {
      // The stick sets a turning rate, not an angle: full right at 150 degrees per second adds 3
      // degrees in 20 ms. Pitch is subtracted because positive pitch looks down, so pushing up
      // raises the aim. Only pitch is limited.
      _targetHorizontalAngle += _aimInput.x * _horizontalSensitivity * dt;
      _targetVerticalAngle = std::clamp(_targetVerticalAngle - _aimInput.y * _verticalSensitivity * dt, _minVerticalAngle,
                                        _maxVerticalAngle);
    }
    if (_enableAutoAim) ApplyAutoAim(dt);
    // The share of the remaining gap closed in this frame: 10 * 0.02 = 0.2, so a 10 degree gap
    // shrinks by 2. The clamp stops a long frame from overshooting the target.
    const float k = std::clamp(_aimSmoothSpeed * dt, 0.0f, 1.0f);
    // A plain difference is enough because the yaw is never wrapped: turning on from 350 gives a
    // target such as 370, and the easing goes 20 degrees forward instead of back round.
    _currentHorizontalAngle += (_targetHorizontalAngle - _currentHorizontalAngle) * k;
    _currentVerticalAngle += (_targetVerticalAngle - _currentVerticalAngle) * k;
    pivot->Transform().SetRotation(engine::Quaternion::Euler(engine::Vector3(_currentVerticalAngle, _currentHorizontalAngle, 0)));
    const engine::Vector3 own = Owner().Transform().eulerAngles();
    // The body takes the yaw only and keeps its own tilt, so aiming up or down does not lean the
    // character.
    Owner().Transform().SetRotation(engine::Quaternion::Euler(engine::Vector3(own.x, _currentHorizontalAngle, own.z)));
    // The pivot is a child: turning the owner turned it too, so it is set again in world terms.
    pivot->Transform().SetRotation(engine::Quaternion::Euler(engine::Vector3(_currentVerticalAngle, _currentHorizontalAngle, 0)));
  }
  if (engine::UiRect* crosshair = _crosshair.Get(); crosshair && camera && _aimPivot) {
    const engine::Transform& p = _aimPivot->Transform();
    const engine::Vector3 s = camera->WorldToScreenPoint(p.position() + p.forward() * _crosshairDistance);
    crosshair->Transform().SetPosition(engine::Vector3(s.x, s.y, 0));
  }
  if (_autoFire && _aimInput.magnitude() > _autoFireThreshold) Fire();
}

// Pulls the target angles toward the collider that appears closest to the crosshair, or to the
// screen centre without one. OnUpdate calls it before moving the crosshair, so the reference is
// where the crosshair stood after the previous update.
void JoystickAimingController::ApplyAutoAim(float dt) {
  engine::Camera* camera = _mainCamera.Get();
  engine::Object* pivot = _aimPivot.Get();
  if (!camera || !pivot) return;
  const engine::Vector3 origin = pivot->Transform().position();
  // The buffer limits a search to 32 colliders.
  std::array<engine::Collider*, 32> found{};
  const int n = engine::PhysicsWorld::Current().OverlapSphere(origin, _autoAimRadius, found, _targetLayers);
  engine::Vector2 reference(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f);
  if (engine::UiRect* crosshair = _crosshair.Get()) {
    const engine::Vector3 c = crosshair->Transform().position();
    reference = engine::Vector2(c.x, c.y);
  }
  engine::Collider* best = nullptr;
  float bestScore = 0.0f;
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = found[static_cast<std::size_t>(i)];
    if (!c) continue;
    const engine::Vector3 s = camera->WorldToScreenPoint(c->WorldBounds().center);
    if (s.z < 0.0f) continue;  // behind the camera
    const float score = engine::Vector2(engine::Vector2(s.x, s.y) - reference).magnitude();
    if (score > _maxScreenDistance) continue;
    // The first candidate is taken whatever its score, as bestScore means nothing until then. The
    // strict comparison keeps the earlier one on a tie.
    if (!best || score < bestScore) best = c, bestScore = score;
  }
  if (!best) {
    _currentAutoAimTarget = {};
    return;
  }
  _currentAutoAimTarget = engine::HandleOf(*best);
  const engine::Vector3 d = engine::Vector3(best->Owner().Transform().position() - origin).normalized();
  // Yaw is measured from +z toward +x: a direction of (0.6, 0, 0.8) gives about 36.9 degrees.
  const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
  // A target above has a negative pitch: d.y = 0.5 gives -30. The clamp keeps rounding from
  // pushing the argument outside the range of asin, which would yield NaN.
  const float pitch = std::asin(std::clamp(-d.y, -1.0f, 1.0f)) * kRadToDeg;
  const float k = std::clamp(_autoAimStrength * dt, 0.0f, 1.0f);
  // DeltaAngle takes the short way round: from 350 to a yaw of 10 it is +20, not -340. With a
  // strength of 0.3 and a 20 ms frame, k is 0.006, so the pull is 0.12 degrees.
  _targetHorizontalAngle += engine::DeltaAngle(_targetHorizontalAngle, yaw) * k;
  _targetVerticalAngle += (pitch - _targetVerticalAngle) * k;
}

void JoystickAimingController::Fire() {
  const float now = engine::Time::Now();
  // Limits every caller alike, whether button, auto-fire or direct call: at 5 shots per second,
  // calls within 0.2 s of the last accepted one are dropped.
  if (now - _lastFireTime < 1.0f / _fireRate) return;
  _lastFireTime = now;
  engine::Object* pivot = _aimPivot.Get();
  if (!pivot) return;
  const engine::Vector3 origin = _weaponTransform ? _weaponTransform->Transform().position() : pivot->Transform().position();
  const engine::Vector3 dir = pivot->Transform().forward();
  engine::RaycastHit hit;
  engine::PhysicsWorld::Current().Raycast(origin, dir, hit, _weaponRange, _targetLayers);
  if (const engine::Object* templ = _bulletPrefab.Get()) {
    engine::Object& bullet = engine::Object::Instantiate(*templ, origin, engine::LookRotation(dir));
    // The speed is given through the rigid body; a prefab without one is still spawned but gets no
    // velocity here.
    if (auto* body = bullet.GetComponent<engine::RigidBody>()) body->SetVelocity(engine::Vector3(dir * _bulletSpeed));
    // Bounds the number of live bullets; at a speed of 50, five seconds allow about 250 units of
    // free flight.
    engine::Object::Destroy(bullet, 5.0f);
  }
  engine::Random& random = engine::Random::Default();
  // Recoil moves the targets, so the kick is eased in like any other aim change. With a strength
  // of 2 it is up to 2 degrees to either side and 1 to 2 degrees upward, a lower pitch being
  // higher.
  _targetHorizontalAngle += random.Range(-_recoilStrength, _recoilStrength);
  _targetVerticalAngle = std::clamp(_targetVerticalAngle - random.Range(0.5f * _recoilStrength, _recoilStrength),
                                    _minVerticalAngle, _maxVerticalAngle);
  Samples::Note("Fire", now);
}

// ---- JoystickCameraController ----

void JoystickCameraController::OnStart() {
  const engine::Vector3 e = Transform().eulerAngles();
  // The fields are named after the stick axes, not the rotation axes: _currentX is the yaw, taken
  // from e.y, and _currentY the pitch, taken from e.x.
  _currentX = e.y;
  _currentY = e.x;
  _targetDistance = _distance;
  if (auto* stick = _cameraJoystick.Get()) {
    *_subscription = stick->Events.OnValueChanged.Listen([this](engine::Vector2 v) { _cameraInput = v; });
  }
}

void JoystickCameraController::OnDestroy() {
  *_subscription = engine::Subscription();
  // The tween's callbacks write to this object, so it is stopped before the object goes.
  _shakeTween->Kill();
}

void JoystickCameraController::SetDistance(float distance) { _targetDistance = std::clamp(distance, _minDistance, _maxDistance); }
// Works from the clamped target, so excess zoom is not stored up: at 10, adding 3 stays at 10, and
// a following -1 gives 9 at once.
void JoystickCameraController::Zoom(float delta) { SetDistance(_targetDistance + delta); }

// Sets yaw and pitch to face the target from where the camera stands now; OnLateUpdate then eases
// toward them. Without a target, or when standing on it, there is no direction to face and the
// angles stay.
void JoystickCameraController::ResetRotation() {
  const engine::Object* target = _target.Get();
  if (!target) return;
  const engine::Vector3 d = target->Transform().position() - Transform().position();
  if (d.sqrMagnitude() < 1e-12f) return;
  const engine::Vector3 e = engine::LookRotation(d).eulerAngles();
  _currentX = e.y;
  _currentY = e.x;
}

void JoystickCameraController::Shake(float intensity, float duration) {
  // The new shake replaces a running one, so two never write _shakeOffset in turn.
  _shakeTween->Kill();
  // The counter only serves as a clock running from 0 to duration. It is shared because the
  // tween's lambdas use it after this method has returned.
  auto counter = std::make_shared<float>(0.0f);
  *_shakeTween = engine::Tweens::To([counter] { return *counter; }, [counter](float v) { *counter = v; }, duration, duration)
                     .WithEase(engine::Ease::Linear)
                     .WhenUpdated([this, intensity] {
                       engine::Random& r = engine::Random::Default();
                       _shakeOffset = engine::Vector3(r.Range(-1.0f, 1.0f) * intensity, r.Range(-1.0f, 1.0f) * intensity, 0.0f);
                     })
                     .WhenCompleted([this] {
                       // Without this reset the last random offset would keep the camera
                       // displaced.
                       _shakeOffset = engine::Vector3();
                       *_shakeTween = engine::Tween();
                     })
                     .BindTo(*this);
}

// Sweeps a sphere from the look point toward the desired position and stops short of the first
// hit. Without a target the sweep starts at the camera itself, so a free-look camera asking for
// its own position gets it back unchanged.
engine::Vector3 JoystickCameraController::CorrectForObstacles(const engine::Vector3& desired) const {
  const engine::Object* target = _target.Get();
  const engine::Vector3 origin = target ? engine::Vector3(target->Transform().position() + _targetOffset) : Transform().position();
  const engine::Vector3 toward = desired - origin;
  const float length = toward.magnitude();
  if (length < 1e-6f) return desired;
  const engine::Vector3 dir = toward / length;
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::Current().SphereCast(origin, _cameraRadius, dir, hit, length, _collisionLayers)) return desired;
  // Backs off by one radius from the hit: a hit at 3 with a radius of 0.2 places the camera 2.8
  // from the origin.
  return origin + dir * (hit.distance - _cameraRadius);
}

void JoystickCameraController::OnLateUpdate() {
  const engine::Object* target = _target.Get();
  // Orbit and Follow need a target to place the camera. The Follow case below dereferences it
  // without a test and relies on this return.
  if (!target && _cameraMode != CameraMode::FreeLook) return;
  const float dt = engine::Time::DeltaTime();
  if (_cameraInput.magnitude() >= 0.01f) {
    const float y = _invertVertical ? -_cameraInput.y : _cameraInput.y;
    _currentX += _cameraInput.x * _horizontalSpeed * dt;
    _currentY = std::clamp(_currentY - y * _verticalSpeed * dt, _minVerticalAngle, _maxVerticalAngle);
  }
  const engine::Vector3 look = target ? engine::Vector3(target->Transform().position() + _targetOffset) : engine::Vector3();
  engine::Quaternion rotation = engine::Quaternion::Euler(engine::Vector3(_currentY, _currentX, 0));
  engine::Vector3 position;
  switch (_cameraMode) {
    // Steps back along the view direction: a distance of 5 at 30 degrees of pitch puts the camera
    // about 4.33 behind and 2.5 above the look point.
    case CameraMode::Orbit: position = look + rotation * engine::Vector3(0, 0, -_targetDistance); break;
    case CameraMode::Follow:
      // Follow stays behind the target's own facing and replaces the stick's rotation. The stick
      // angles still accumulate and take effect again in the other modes.
      position = look - target->Transform().forward() * _targetDistance;
      rotation = engine::LookRotation(look - position);
      break;
    case CameraMode::FreeLook: position = Transform().position(); break;
  }
  if (_enableCollision) position = CorrectForObstacles(position);
  // Added after the obstacle correction and before the easing, so at the default speed a 20 ms
  // frame shows only a fifth of the offset.
  position = position + _shakeOffset;
  engine::Transform& t = Transform();
  t.SetPosition(engine::Lerp(t.position(), position, std::clamp(_positionSmoothSpeed * dt, 0.0f, 1.0f)));
  t.SetRotation(engine::Slerp(t.rotation(), rotation, std::clamp(_rotationSmoothSpeed * dt, 0.0f, 1.0f)));
}

}  // namespace CoreModules::InputManagerSystem::Examples
