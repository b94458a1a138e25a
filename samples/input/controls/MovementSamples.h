#pragma once
// The side-view platformer samples: a jump on a virtual button that charges while held,
// and a character moved left and right by a direction pad that jumps when the pad is
// pushed up (coyote time, optional double jump), tests the ground with a circle overlap,
// flips its sprite and feeds an animator.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "input/controls/VirtualButton.h"
#include "input/controls/VirtualDPad.h"

namespace CoreModules::InputManagerSystem::Examples {

// The ground contacts come from the trigger notices of the sample's own object (a sensor
// collider at the player's feet): the engine's 2D world reports triggers, not contacts.
class JumpButtonExample : public engine::Component, public engine::ITriggerHandler2D {
 public:
  engine::Handle<UI::VirtualButton> _jumpButton;
  engine::Handle<engine::RigidBody2D> _playerRigidbody;
  float _normalJumpForce = 10.0f;
  float _chargedJumpForce = 15.0f;
  float _maxChargeTime = 1.0f;
  engine::Handle<engine::UiImage> _chargeBar;
  engine::Handle<engine::ParticleSystem> _chargeParticles;
  std::shared_ptr<engine::AudioClip> _normalJumpSound, _chargedJumpSound;
  engine::Handle<engine::AudioSource> _audioSource;

  void SetGrounded(bool grounded) { _isGrounded = grounded; }
  void ResetButton();
  float ChargeAmount() const { return _chargeAmount; }
  bool IsCharging() const { return _isCharging; }
  bool IsGrounded() const { return _isGrounded; }

  void OnJumpPressed();
  void OnJumpHold();
  void OnJumpReleased();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void NormalJump();
  void ChargedJump();
  void Jump(float impulse);
  void ShowBar(bool shown);

  float _chargeAmount = 0.0f;
  bool _isCharging = false;
  bool _isGrounded = true;
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;
};

class PlayerMovementExample : public engine::Component {
 public:
  engine::Handle<UI::VirtualDPad> _movementDPad;
  engine::Handle<engine::RigidBody2D> _rigidbody;
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::SpriteRenderer> _spriteRenderer;
  float _moveSpeed = 5.0f;
  float _jumpForce = 12.0f;
  float _airControlMultiplier = 0.7f;
  engine::Handle<engine::Object> _groundCheck;
  float _groundCheckRadius = 0.2f;
  std::uint32_t _groundLayer = 0;
  bool _allowDoubleJump = false;
  int _maxJumpCount = 2;
  float _coyoteTime = 0.1f;
  bool _autoFlipSprite = true;
  engine::Handle<engine::ParticleSystem> _jumpParticles, _landParticles;
  std::shared_ptr<engine::AudioClip> _jumpSound, _landSound;
  engine::Handle<engine::AudioSource> _audioSource;

  void SetMoveSpeed(float speed) { _moveSpeed = std::max(speed, 0.0f); }
  void SetJumpForce(float force) { _jumpForce = std::max(force, 0.0f); }
  void ForceJump();
  bool IsGrounded() const { return _isGrounded; }
  engine::Vector2 GetMoveInput() const { return _moveInput; }
  int JumpCount() const { return _currentJumpCount; }
  void OnLanded();
  void OnDirectionChanged(engine::Vector2 direction);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  bool CanJump() const;
  void Jump();

  engine::Vector2 _moveInput;
  bool _isGrounded = false;
  bool _wasGrounded = false;
  int _currentJumpCount = 0;
  float _lastGroundedTime = -1000.0f;
  engine::Fresh<engine::Subscription> _subscription;
};

}  // namespace CoreModules::InputManagerSystem::Examples
