/*
 * Each component here pairs public handles and tuning values, filled in from outside, with a
 * private subscription that lives from OnEnable to OnDisable. The handlers are public too, so they
 * can be called without a real shake or tilt. State that lasts between events, such as the charge
 * or the camera's target, stays private behind getters.
 */
#pragma once
// Samples driven by the accelerometer: shakes (an effect and sound, a charge bar, a card
// shuffle) and tilt (a rolling ball, a parallax camera, a flight).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/gestures/ShakeInput.h"
#include "input/gestures/TiltInput.h"

namespace CoreModules::InputManager::Examples::Gestures {

using CoreModules::InputManagerSystem::ShakeInput;

class BasicShakeExample : public engine::Component {
 public:
  engine::Handle<ShakeInput> _shakeInput;
  engine::Handle<engine::ParticleSystem> _shakeEffect;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _shakeClip;  // what the source plays

  void HandleShake();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription _shake;
};

// Shakes fill the charge and time drains it; OnUpdate redraws the bar and text each frame, so
// ChargePower need not.
class ShakeToCharge : public engine::Component {
 public:
  engine::Handle<ShakeInput> _shakeInput;
  engine::Handle<engine::UiImage> _powerBarFill;
  engine::Handle<engine::UiText> _statusText;
  // Charge gained per unit of intensity: at 0.5, one shake of intensity 2 fills the bar.
  float _chargeMultiplier = 0.5f;
  // Charge lost per second: at 0.1, a full bar empties in ten seconds.
  float _decayRate = 0.1f;

  void ChargePower(float intensity);
  void UpdateUI();
  float CurrentCharge() const { return _currentCharge; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  float _currentCharge = 0.0f;
  engine::Subscription _shake;
};

class ShakeToShuffle : public engine::Component {
 public:
  engine::Handle<ShakeInput> _shakeInput;
  engine::Handle<engine::UiText> _cardText;
  engine::Handle<engine::UiImage> _cardImage;
  engine::Handle<engine::Animator> _cardAnimator;
  std::vector<std::string> _cardContents{"Ace", "King", "Queen", "Jack", "10", "Joker"};
  // Matched to _cardContents by index, so "Queen" at index 2 turns the image green; keep both
  // lists in the same order.
  std::vector<engine::Color> _cardColors{{1, 0, 0, 1},
                                         {0, 0, 1, 1},
                                         {0, 1, 0, 1},
                                         {1, 0.92156863f, 0.015686275f, 1},
                                         {1, 0, 1, 1},
                                         {0, 1, 1, 1}};

  void ShuffleCard();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShuffleRoutine();
  engine::Subscription _shake;
};

}  // namespace CoreModules::InputManager::Examples::Gestures

namespace CoreModules::InputManagerSystem::Examples {

class TiltBallController : public engine::Component {
 public:
  engine::Handle<TiltInput> _tiltInput;
  float _moveSpeed = 10.0f;
  // Limit on the length of the whole velocity vector, so falling counts towards it as well as
  // rolling.
  float _maxVelocity = 15.0f;

  void HandleTilt(const engine::Vector3& tilt);
  void CalibratePosition();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::RigidBody> _rb;
  engine::Subscription _tilt;
};

// Tilt only moves the target; OnUpdate glides the transform towards it, so the motion goes on
// between events.
class TiltCameraLook : public engine::Component {
 public:
  engine::Handle<TiltInput> _tiltInput;
  // Offset from the starting position at a tilt of 1 on that axis.
  float _maxOffsetX = 1.0f, _maxOffsetY = 0.5f;
  float _smoothTime = 0.1f;

  void HandleParallax(const engine::Vector3& tilt);
  engine::Vector3 TargetPosition() const { return _targetPosition; }
  engine::Vector3 InitialPosition() const { return _initialPosition; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  // _currentVelocity is what SmoothDamp remembers between frames; clearing it in mid-glide would
  // make the motion jerk.
  engine::Vector3 _initialPosition, _targetPosition, _currentVelocity;
  engine::Subscription _tilt;
};

// Flies forward every frame, with or without an input; tilt only turns it, pitch from its y and
// roll from its x.
class TiltFlightController : public engine::Component {
 public:
  engine::Handle<TiltInput> _tiltInput;
  float _forwardSpeed = 20.0f;
  // Degrees per second at a tilt of 1, as is _rollSpeed.
  float _pitchSpeed = 50.0f;
  float _rollSpeed = 50.0f;
  float _returnSpeed = 2.0f;

  void HandleFlightControl(const engine::Vector3& tilt);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Subscription _tilt;
};

}  // namespace CoreModules::InputManagerSystem::Examples
