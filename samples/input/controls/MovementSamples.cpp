/*
 * Moves 2D bodies from on-screen controls in two ways. The first component turns a button's press,
 * hold and release into a plain or charged jump: the hold starts a charge that grows each frame,
 * and the release picks the impulse. The second stores a pad's direction, jumps when it points up,
 * probes for ground each frame and sets horizontal speed each physics step. Each keeps its own
 * grounded flag, the first from trigger callbacks and the second from an overlap query, and its
 * jumps depend on that flag.
 */
#include "samples/input/controls/MovementSamples.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "input/controls/ControlSupport.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/controls/SampleRefs.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples {

// ---- JumpButtonExample ----

void JumpButtonExample::OnStart() {
  if (UI::VirtualButton* button = _jumpButton.Get()) {
    _subscriptions->push_back(button->Events.OnPressed.Listen([this] { OnJumpPressed(); }));
    _subscriptions->push_back(button->Events.OnHold.Listen([this] { OnJumpHold(); }));
    _subscriptions->push_back(button->Events.OnReleased.Listen([this] { OnJumpReleased(); }));
  } else {
    InputManagerSystemLog::Error("[JumpButton] VirtualButton reference missing!");
  }
  // With no body assigned, the first one found in the running scene is used, so a scene with
  // several bodies should assign the player's.
  if (!_playerRigidbody) {
    if (auto* body = engine::Runtime::Current().FindFirst<engine::RigidBody2D>()) _playerRigidbody = engine::HandleOf(*body);
  }
  // A source is looked up only when there is a sound to play, and one that was assigned is kept.
  if (!_audioSource && (_normalJumpSound || _chargedJumpSound)) {
    if (auto* source = Owner().GetComponent<engine::AudioSource>()) _audioSource = engine::HandleOf(*source);
  }
  if (engine::UiImage* bar = _chargeBar.Get()) bar->fillAmount = 0.0f;
  ShowBar(false);
}

void JumpButtonExample::ShowBar(bool shown) {
  if (engine::UiImage* bar = _chargeBar.Get()) bar->Owner().SetActive(shown);
}

// Clears what an earlier press left behind. Charging doesn't begin here but on the hold event, so
// a quick tap stays a plain jump.
void JumpButtonExample::OnJumpPressed() {
  if (!_isGrounded) return;
  _chargeAmount = 0.0f;
  _isCharging = false;
}

void JumpButtonExample::OnJumpHold() {
  if (!_isGrounded) return;
  _isCharging = true;
  ShowBar(true);
}

void JumpButtonExample::OnUpdate() {
  if (!_isCharging) return;
  // A zero charge time fills at once instead of dividing by zero.
  const float step = _maxChargeTime > 0.0f ? engine::Time::DeltaTime() / _maxChargeTime : 1.0f;
  // The charge is a share from 0 to 1: with a charge time of 2 seconds, half a second of holding
  // gives 0.25. It stays at 1 however long the button is held.
  _chargeAmount = std::clamp(_chargeAmount + step, 0.0f, 1.0f);
  if (engine::UiImage* bar = _chargeBar.Get()) {
    const float c = _chargeAmount;
    bar->fillAmount = c;
    // Blends from yellow at 0 to pure green at 1, where the green part reaches 0.92156863 +
    // 0.07843137 = 1. Halfway it is about (0.5, 0.96, 0.008).
    bar->color = engine::Color(1.0f - c, 0.92156863f + 0.07843137f * c, 0.015686275f * (1.0f - c), 1.0f);
  }
}

void JumpButtonExample::OnJumpReleased() {
  if (!_isGrounded) return;
  // A hold that reached a tenth of the charge or less still counts as a tap. The jump must come
  // before ResetButton, which zeroes the charge that ChargedJump reads.
  if (_isCharging && _chargeAmount > 0.1f) ChargedJump();
  else NormalJump();
  ResetButton();
}

void JumpButtonExample::ResetButton() {
  _isCharging = false;
  _chargeAmount = 0.0f;
  ShowBar(false);
}

void JumpButtonExample::Jump(float impulse) {
  engine::RigidBody2D* body = _playerRigidbody.Get();
  if (!body) return;
  // Vertical speed is zeroed first so that the impulse gives the same take-off whatever the body
  // was doing; sideways speed is kept.
  body->SetVelocity(engine::Vector2(body->Velocity().x, 0.0f));
  body->AddForce(engine::Vector2(0.0f, impulse), engine::ForceMode::Impulse);
  // Cleared at once instead of waiting for the trigger exit, so a second press in between can't
  // jump again.
  _isGrounded = false;
  Samples::Note("Jump", impulse);
}

void JumpButtonExample::NormalJump() {
  // Jump() makes the same test, but without this one the sound would play even though nothing
  // jumped.
  if (!_playerRigidbody) return;
  Jump(_normalJumpForce);
  Samples::PlaySound(_audioSource, _normalJumpSound);
}

void JumpButtonExample::ChargedJump() {
  if (!_playerRigidbody) return;
  // Interpolates between the two forces: with 5 and 10, a charge of 0.5 gives an impulse of 7.5.
  Jump(_normalJumpForce + (_chargedJumpForce - _normalJumpForce) * std::clamp(_chargeAmount, 0.0f, 1.0f));
  Samples::PlaySound(_audioSource, _chargedJumpSound);
  Samples::PlayParticles(_chargeParticles);
}

void JumpButtonExample::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.Owner().CompareTag("Ground")) _isGrounded = true;
}

void JumpButtonExample::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.Owner().CompareTag("Ground")) _isGrounded = false;
}

// ---- PlayerMovementExample ----

void PlayerMovementExample::OnCreate() {
  TakeOwn(_rigidbody, Owner());
  TakeOwn(_animator, Owner());
  TakeInChildren(_spriteRenderer, Owner());
  // Missing references are only logged; the methods below test the handles again and skip their
  // work.
  if (!_rigidbody) InputManagerSystemLog::Error("[PlayerMovementExample] Rigidbody2D is required on this object!");
  if (!_movementDPad) InputManagerSystemLog::Error("[PlayerMovementExample] VirtualDPad not assigned!");
  if (!_groundCheck) {
    engine::Object& check = engine::Object::Create("GroundCheck", Owner().Transform());
    // Half a unit below the player's origin and parented to it, so the probe travels along.
    check.Transform().SetLocalPosition(engine::Vector3(0, -0.5f, 0));
    _groundCheck = engine::HandleOf(check);
  }
}

void PlayerMovementExample::OnStart() {
  if (UI::VirtualDPad* pad = _movementDPad.Get()) {
    *_subscription = pad->Events.OnDirectionChanged.Listen([this](engine::Vector2 d) { OnDirectionChanged(d); });
  }
  if (!_audioSource && (_jumpSound || _landSound)) _audioSource = UI::FindOrAddAudioSource(*this, true);
}

// The listener captures this, so replacing the subscription with an empty one must happen before
// the component goes away.
void PlayerMovementExample::OnDestroy() { *_subscription = engine::Subscription(); }

void PlayerMovementExample::OnDirectionChanged(engine::Vector2 direction) {
  _moveInput = direction;
  // A jump is tried when the pad reports a direction, not every frame, so holding up doesn't
  // repeat it.
  if (direction.y > 0.5f && CanJump()) Jump();
  if (engine::SpriteRenderer* sprite = _spriteRenderer.Get(); sprite && _autoFlipSprite && std::fabs(direction.x) > 0.01f) {
    // A direction with almost no sideways part doesn't reach this line, so the sprite keeps facing
    // the way it last moved.
    sprite->flipX = direction.x < -0.01f;
  }
}

bool PlayerMovementExample::CanJump() const {
  return _isGrounded || engine::Time::Now() - _lastGroundedTime <= _coyoteTime ||
         (_allowDoubleJump && _currentJumpCount < _maxJumpCount);
}

void PlayerMovementExample::ForceJump() {
  if (CanJump()) Jump();
}

void PlayerMovementExample::Jump() {
  engine::RigidBody2D* body = _rigidbody.Get();
  if (!body) return;
  // Sets the upward speed outright instead of adding to it, so a jump made while falling rises as
  // fast as one from the ground.
  body->SetVelocity(engine::Vector2(body->Velocity().x, _jumpForce));
  ++_currentJumpCount;
  Samples::PlayParticles(_jumpParticles);
  Samples::PlaySound(_audioSource, _jumpSound);
  if (engine::Animator* a = _animator.Get()) a->SetTrigger("Jump");
  Samples::Note("Jump", _jumpForce);
}

void PlayerMovementExample::OnLanded() {
  Samples::PlayParticles(_landParticles);
  Samples::PlaySound(_audioSource, _landSound);
  Samples::Note("Landed");
}

void PlayerMovementExample::OnUpdate() {
  if (engine::Object* check = _groundCheck.Get()) {
    // The old state must be saved before the query overwrites it; OnLanded fires only on the
    // change from air to ground.
    _wasGrounded = _isGrounded;
    // Room for eight hits. The player's own colliders take up places too, before they are filtered
    // out below.
    std::array<engine::Collider2D*, 8> hits{};
    const engine::Vector3 p = check->Transform().position();
    int n = engine::PhysicsWorld2D::Current().OverlapCircle(engine::Vector2(p.x, p.y), _groundCheckRadius, hits,
                                                             _groundLayer, engine::QueryTriggers::Ignore);
    // The character's own colliders are not ground.
    int ground = 0;
    for (int i = 0; i < n; ++i) {
      if (hits[static_cast<std::size_t>(i)] && hits[static_cast<std::size_t>(i)]->AttachedBody() != _rigidbody.Get()) ++ground;
    }
    _isGrounded = ground > 0;
    if (_isGrounded) {
      _currentJumpCount = 0;
      // Refreshed on every grounded frame, so the coyote time counts from the last frame that
      // found ground.
      _lastGroundedTime = engine::Time::Now();
      if (!_wasGrounded) OnLanded();
    }
  }
  if (engine::Animator* a = _animator.Get()) {
    a->SetFloat("Speed", std::fabs(_moveInput.x));
    a->SetBool("IsGrounded", _isGrounded);
    if (engine::RigidBody2D* body = _rigidbody.Get()) a->SetFloat("VelocityY", body->Velocity().y);
  }
}

void PlayerMovementExample::OnPhysicsStep() {
  engine::RigidBody2D* body = _rigidbody.Get();
  if (!body) return;
  // Speed follows the stick directly, with no build-up: 5 units a second with an air multiplier of
  // 0.5 gives 2.5 in the air, and a released pad gives 0. Vertical speed is passed through so that
  // gravity and jumps keep working.
  float vx = _moveInput.x * _moveSpeed;
  if (!_isGrounded) vx *= _airControlMultiplier;
  body->SetVelocity(engine::Vector2(vx, body->Velocity().y));
}

}  // namespace CoreModules::InputManagerSystem::Examples
