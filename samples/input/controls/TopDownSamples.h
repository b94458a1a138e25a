/*
 * Links on-screen pads and levers to a character and to read-outs through handles and settings
 * that the scene fills in. The references have to be set early: the shooter checks its own in
 * OnCreate, the lever components theirs in OnStart. Settings are public fields, and where a setter
 * exists it also enforces a lower limit that a direct write to the field skips. The handlers are
 * public as well, so they can be called without a control, and the state they leave is read back
 * through the getters.
 */
#pragma once
// A top-down shooter character on a direction pad (velocity, aim, a turning weapon pivot
// and automatic fire while moving, optional auto-aim), a gear selector over the five snap
// points of a lever, and a throttle read-out over a lever's position.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/controls/VirtualDPad.h"
#include "input/controls/VirtualLever.h"

namespace CoreModules::InputManagerSystem::Examples {

// A scene has to supply the pad and the projectile template. The body, animator and character
// sprite are taken from the object when unset, and the pivot and fire point are created; the
// weapon sprite is optional and is not searched for.
class TopDownControllerExample : public engine::Component {
 public:
  engine::Handle<UI::VirtualDPad> _movementDPad;
  engine::Handle<engine::RigidBody2D> _rigidbody;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::SpriteRenderer> _spriteRenderer;
  engine::Handle<engine::Object> _weaponPivot;
  engine::Handle<engine::Object> _firePoint;
  engine::Handle<engine::SpriteRenderer> _weaponSprite;
  float _moveSpeed = 5.0f;
  // Read once, in OnCreate; a later change does not reach the body.
  float _movementDrag = 10.0f;
  // Shots per second.
  float _fireRate = 2.0f;
  bool _autoFire = true;
  engine::Handle<engine::Object> _projectilePrefab;
  float _projectileSpeed = 15.0f;
  float _projectileLifetime = 3.0f;
  bool _useAutoAim = false;
  float _autoAimRadius = 10.0f;
  // Layer mask for the auto-aim search; unused while _useAutoAim is off.
  std::uint32_t _enemyLayer = 0;
  bool _autoFlipCharacter = true;
  bool _autoFlipWeapon = true;
  std::shared_ptr<engine::AudioClip> _fireSound;
  engine::Handle<engine::AudioSource> _audioSource;

  void ManualFire();
  // A negative speed would drive the character against the pad, so it becomes 0.
  void SetMoveSpeed(float speed) { _moveSpeed = std::max(speed, 0.0f); }
  // The floor of 0.1 keeps the division 1 / _fireRate finite and limits the wait between shots to
  // 10 s.
  void SetFireRate(float rate) { _fireRate = std::max(rate, 0.1f); }
  void SetAutoFire(bool enabled) { _autoFire = enabled; }
  void SetAutoAim(bool enabled) { _useAutoAim = enabled; }
  engine::Vector2 GetAimDirection() const { return _aimDirection; }
  engine::Vector2 GetMoveDirection() const { return _moveDirection; }
  void OnMovementInput(engine::Vector2 direction);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  void Fire();

  engine::Vector2 _moveDirection;
  // Points right at first, so a shot has a direction before the pad is touched.
  engine::Vector2 _aimDirection{1.0f, 0.0f};
  float _nextFireTime = 0.0f;
  // Set at the first shot without a template and not cleared again, so the error is logged once
  // per component.
  bool _warnedTemplate = false;
  engine::Fresh<engine::Subscription> _subscription;
};

// Expects a lever with five snap points, since GearForSnap maps the indices 0 to 4 onto the gears.
class GearShiftController : public engine::Component {
 public:
  // The values serve as table indices and as the result of 4 - snapIndex, so reordering them
  // changes both.
  enum class GearState { Park = 0, Reverse = 1, Neutral = 2, Drive = 3, Low = 4 };

  engine::Handle<UI::VirtualLever> _gearLever;
  engine::Handle<engine::UiText> _gearDisplay;
  engine::Handle<engine::UiText> _statusText;
  engine::Color _parkColor{1, 0, 0, 1};
  engine::Color _reverseColor{1, 0.92156863f, 0.015686275f, 1};
  engine::Color _neutralColor{1, 1, 1, 1};
  engine::Color _driveColor{0, 1, 0, 1};
  engine::Color _lowColor{0, 1, 1, 1};

  GearState CurrentGear() const { return _currentGear; }
  void OnGearChanged(int snapIndex);
  void UpdateGearDisplay(GearState gear);
  void SimulateGearBoxEffect(GearState gear);
  void SetupLever() {}
  static GearState GearForSnap(int snapIndex);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  GearState _currentGear = GearState::Park;
  engine::Fresh<engine::Subscription> _subscription;
};

// Takes the lever position as signed power, where 1 is 100%. The bar, text and effect may be left
// unset separately.
class ThrottleController : public engine::Component {
 public:
  engine::Handle<UI::VirtualLever> _throttleLever;
  engine::Handle<engine::UiImage> _fillBar;
  engine::Handle<engine::UiText> _percentageText;
  engine::Handle<engine::ParticleSystem> _afterburnerEffect;
  // Both thresholds are exclusive: exactly 0.9 is still normal power and exactly -0.2 is not yet
  // reverse.
  float _afterburnerThreshold = 0.9f;
  float _reverseThreshold = -0.2f;

  float CurrentPower() const { return _currentPower; }
  bool IsAfterburnerActive() const { return _isAfterburnerActive; }
  bool IsReversing() const { return _isReversing; }
  void OnThrottleMoved(float value);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  float _currentPower = 0.0f;
  // Remembers the last state so that the handler can tell when the threshold is crossed.
  bool _isAfterburnerActive = false;
  bool _isReversing = false;
  engine::Fresh<engine::Subscription> _subscription;
};

}  // namespace CoreModules::InputManagerSystem::Examples
