/*
 * Turns pad and lever events into movement, shots, gear texts and a throttle gauge. The three
 * components listen to their control from OnStart to OnDestroy, where an empty subscription
 * replaces the live one. The shooter's handler stores a direction, which OnPhysicsStep turns into
 * velocity and OnUpdate into animation and automatic fire. Its aim is shared state: the pad writes
 * it, or the auto-aim search does when that is on, and both the weapon pivot and the shots read
 * it. The two lever components have no frame update and do their work inside the handler.
 */
#include "samples/input/controls/TopDownSamples.h"

#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "input/controls/ControlSupport.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/controls/SampleRefs.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

namespace {
// Degrees in a radian: atan2 returns radians, while the Euler rotation is given in degrees.
constexpr float kRadToDeg = 57.29577951308232f;
const engine::Color kYellow(1, 0.92156863f, 0.015686275f, 1);
}  // namespace

// ---- TopDownControllerExample ----

void TopDownControllerExample::OnCreate() {
  // References set beforehand are kept and only unset ones are looked up. The sprite may also sit
  // on a child object.
  TakeOwn(_rigidbody, Owner());
  TakeOwn(_animator, Owner());
  TakeInChildren(_spriteRenderer, Owner());
  // A missing body or pad is reported but does not stop the set-up; later uses test the handle
  // first.
  if (!_rigidbody) InputManagerSystemLog::Error("[TopDownController] Rigidbody2D is required on this object!");
  if (!_movementDPad) InputManagerSystemLog::Error("[TopDownController] VirtualDPad not assigned!");
  // The pivot has to exist before the fire point, which is created as its child.
  if (!_weaponPivot) _weaponPivot = engine::HandleOf(engine::Object::Create("WeaponPivot", Owner().Transform()));
  if (!_firePoint) {
    engine::Object& point = engine::Object::Create("FirePoint", _weaponPivot->Transform());
    // One unit along the pivot's own x axis, so turning the pivot swings the point around the
    // character: an aim of (0, 1) turns it by 90 degrees and puts the point one unit above.
    point.Transform().SetLocalPosition(engine::Vector3(1, 0, 0));
    _firePoint = engine::HandleOf(point);
  }
  if (engine::RigidBody2D* body = _rigidbody.Get()) {
    // The plane is seen from above, so gravity would pull the character along the screen's y axis.
    body->SetGravityScale(0.0f);
    body->SetLinearDamping(_movementDrag);
  }
}

void TopDownControllerExample::OnStart() {
  if (UI::VirtualDPad* pad = _movementDPad.Get()) {
    // These calls replace the pad's own settings, also for anything else that reads the same pad.
    pad->SetDPadDirectionMode(UI::DPadTypes::DirectionMode::EightWay);
    pad->SetDeadzone(0.2f);
    pad->SetSensitivity(1.0f);
    pad->_normalizeDiagonal = true;
    *_subscription = pad->Events.OnDirectionChanged.Listen([this](engine::Vector2 d) { OnMovementInput(d); });
  }
  // A source is looked for or added only when there is a clip to play.
  if (!_audioSource && _fireSound) _audioSource = UI::FindOrAddAudioSource(*this, true);
}

// The listener captures this, so it must be disconnected before the component goes away.
void TopDownControllerExample::OnDestroy() { *_subscription = engine::Subscription(); }

void TopDownControllerExample::OnMovementInput(engine::Vector2 direction) {
  _moveDirection = direction;
  if (direction.sqrMagnitude() > 0.01f && !_useAutoAim) _aimDirection = direction.normalized();
  // Nearly vertical input, with x within 0.01 of zero, keeps the current facing.
  if (engine::SpriteRenderer* s = _spriteRenderer.Get(); s && _autoFlipCharacter && std::fabs(direction.x) > 0.01f) {
    s->flipX = direction.x < -0.01f;
  }
}

void TopDownControllerExample::OnUpdate() {
  if (_useAutoAim) {
    // Room for 32 colliders; the search below looks at no more than those.
    std::array<engine::Collider2D*, 32> found{};
    const engine::Vector3 me = Transform().position();
    const int n = engine::PhysicsWorld2D::Current().OverlapCircle(engine::Vector2(me.x, me.y), _autoAimRadius, found,
                                                                  _enemyLayer);
    const engine::Collider2D* nearest = nullptr;
    float best = 0.0f;
    for (int i = 0; i < n; ++i) {
      const engine::Collider2D* c = found[static_cast<std::size_t>(i)];
      if (!c) continue;
      const engine::Vector3 p = c->Owner().Transform().position();
      // Squared distances order the same way as distances and need no root. Enemies offset by (3,
      // 4) and (0, 6) give 25 and 36, so the first wins; on a tie the earlier one stays.
      const float d = engine::Vector2(p.x - me.x, p.y - me.y).sqrMagnitude();
      if (!nearest || d < best) nearest = c, best = d;
    }
    // With nobody in range the previous aim is kept.
    if (nearest) {
      const engine::Vector3 d = nearest->Owner().Transform().position() - me;
      const float len = d.magnitude();
      // The length test avoids dividing by almost zero when the target shares the character's
      // position.
      _aimDirection = len > 0.00001f ? engine::Vector2(d.x / len, d.y / len) : engine::Vector2();
    }
  }
  if (engine::Object* pivot = _weaponPivot.Get()) {
    // An aim of (-1, 0) gives 180 degrees, which would leave the weapon sprite upside down;
    // flipping it on y for a leftward aim turns it upright again.
    pivot->Transform().SetRotation(engine::Quaternion::Euler(engine::Vector3(0, 0, std::atan2(_aimDirection.y, _aimDirection.x) * kRadToDeg)));
    if (engine::SpriteRenderer* w = _weaponSprite.Get(); w && _autoFlipWeapon) w->flipY = _aimDirection.x < 0.0f;
  }
  if (engine::Animator* a = _animator.Get()) {
    // This is the length of the pad direction, without _moveSpeed, so animator thresholds must be
    // set on that scale.
    a->SetFloat("Speed", _moveDirection.magnitude());
    a->SetBool("IsMoving", _moveDirection.magnitude() > 0.01f);
  }
  // Comes after the aim and the pivot are updated, so that the shot leaves along this frame's
  // direction.
  if (_autoFire && _moveDirection.sqrMagnitude() > 0.01f && engine::Time::Now() >= _nextFireTime) Fire();
}

void TopDownControllerExample::OnPhysicsStep() {
  // Written at every physics step, so a zero direction halts the body at the next one.
  if (engine::RigidBody2D* body = _rigidbody.Get()) body->SetVelocity(engine::Vector2(_moveDirection * _moveSpeed));
}

void TopDownControllerExample::ManualFire() {
  // Shares the waiting time with automatic fire but does not require the character to be moving.
  if (engine::Time::Now() >= _nextFireTime) Fire();
}

// Does not test the waiting time; both callers do so first. An early return leaves _nextFireTime
// alone, so the next attempt need not wait.
void TopDownControllerExample::Fire() {
  const engine::Object* templ = _projectilePrefab.Get();
  engine::Object* point = _firePoint.Get();
  if (!templ || !point) {
    // Checked when it is needed, said once: no template is never dereferenced.
    if (!templ && !_warnedTemplate) {
      _warnedTemplate = true;
      InputManagerSystemLog::Error("[TopDownController] Projectile prefab not assigned!");
    }
    return;
  }
  const engine::Quaternion rot = _weaponPivot ? _weaponPivot->Transform().rotation() : engine::Quaternion::identity();
  engine::Object& shot = engine::Object::Instantiate(*templ, point->Transform().position(), rot);
  if (auto* body = shot.GetComponent<engine::RigidBody2D>()) body->SetVelocity(engine::Vector2(_aimDirection * _projectileSpeed));
  // The delayed destruction bounds the shots alive: at two a second and 3 s each, about six.
  engine::Object::Destroy(shot, _projectileLifetime);
  Samples::PlaySound(_audioSource, _fireSound);
  // A rate of 2 gives 0.5 s until the next shot.
  _nextFireTime = engine::Time::Now() + 1.0f / _fireRate;
  Samples::Note("Fire", engine::Time::Now());
}

// ---- GearShiftController ----

GearShiftController::GearState GearShiftController::GearForSnap(int snapIndex) {
  // The snap points run opposite to the enum: index 0 is Low (4 - 0 = 4) and index 4 is Park. Any
  // other index falls back to Park, which keeps the cast within the five enum values.
  if (snapIndex < 0 || snapIndex > 4) return GearState::Park;
  return static_cast<GearState>(4 - snapIndex);
}

void GearShiftController::OnStart() {
  UI::VirtualLever* lever = _gearLever.Get();
  if (!lever) {
    InputManagerSystemLog::Error("GearShiftController: Chưa gán VirtualLever!");
    return;
  }
  *_subscription = lever->Events.OnSnapped.Listen([this](int i) { OnGearChanged(i); });
  // Called directly because OnGearChanged would return early: Park is already the current gear.
  UpdateGearDisplay(GearState::Park);
}

void GearShiftController::OnDestroy() { *_subscription = engine::Subscription(); }

void GearShiftController::OnGearChanged(int snapIndex) {
  const GearState gear = GearForSnap(snapIndex);
  // A snap onto the gear already engaged changes no text and gives no vibration.
  if (gear == _currentGear) return;
  _currentGear = gear;
  UpdateGearDisplay(gear);
  SimulateGearBoxEffect(gear);
}

void GearShiftController::UpdateGearDisplay(GearState gear) {
  // Both tables and the colour list are indexed by the enum value, so their order must follow
  // GearState.
  static const char* const names[] = {"PARK", "REVERSE", "NEUTRAL", "DRIVE", "LOW"};
  static const char* const status[] = {"Engine Locked", "Moving Backwards", "Engine Idle", "Automatic Shifting",
                                       "High Torque Mode"};
  const engine::Color colors[] = {_parkColor, _reverseColor, _neutralColor, _driveColor, _lowColor};
  const int i = static_cast<int>(gear);
  if (engine::UiText* t = _gearDisplay.Get()) {
    t->text = names[i];
    t->color = colors[i];
  }
  if (engine::UiText* t = _statusText.Get()) t->text = status[i];
  Samples::Note("Gear", i, names[i]);
}

void GearShiftController::SimulateGearBoxEffect(GearState) { UI::DeviceVibration::Vibrate(); }

// ---- ThrottleController ----

void ThrottleController::OnStart() {
  UI::VirtualLever* lever = _throttleLever.Get();
  if (!lever) {
    InputManagerSystemLog::Error("ThrottleController: Chưa gán VirtualLever!");
    return;
  }
  *_subscription = lever->Events.OnPositionChanged.Listen([this](float v) { OnThrottleMoved(v); });
  // Brings the effect in line with _isAfterburnerActive, which starts false.
  Samples::StopParticles(_afterburnerEffect);
}

void ThrottleController::OnDestroy() { *_subscription = engine::Subscription(); }

void ThrottleController::OnThrottleMoved(float value) {
  _currentPower = value;
  const bool afterburner = value > _afterburnerThreshold;
  // Particles are started or stopped only when the threshold is crossed, so moving from 0.92 to
  // 0.95 does not restart them.
  if (afterburner != _isAfterburnerActive) {
    _isAfterburnerActive = afterburner;
    if (afterburner) Samples::PlayParticles(_afterburnerEffect);
    else Samples::StopParticles(_afterburnerEffect);
  }
  _isReversing = value < _reverseThreshold;
  if (engine::UiImage* bar = _fillBar.Get()) {
    // The bar cannot show negative power: in reverse it is empty, and the text carries the
    // reading.
    bar->fillAmount = std::clamp(value, 0.0f, 1.0f);
    bar->color = _isAfterburnerActive ? engine::Color(1, 0, 0, 1) : _isReversing ? kYellow : engine::Color(0, 1, 1, 1);
  }
  if (engine::UiText* t = _percentageText.Get()) {
    if (_isReversing) {
      // The prefix stands for the sign, so -0.5 reads "REV: 50%".
      t->text = engine::Format("REV: {0:F0}%", std::fabs(value) * 100.0f);
      t->color = kYellow;
    } else {
      t->text = engine::Format("PWR: {0:F0}%", value * 100.0f);
      t->color = _isAfterburnerActive ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1);
    }
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples
