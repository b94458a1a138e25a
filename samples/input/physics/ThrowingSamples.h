/*
 * Declares three components that meet through events rather than by calling one another. The meter
 * and the ball each hold a handle to a throwable, bind to it when enabled and unbind when
 * disabled. The ball reports its points through OnScore, and the hoop has matching entry points
 * but no link of its own, so whoever sets up the scene must connect them. Public fields are
 * settings to fill in before the component is created, since some are read just once at that time.
 */
#pragma once
// A power meter that shows how far a held throwable is pulled, a ball that counts bounces
// and scores in a score zone, and a hoop that keeps the shooting score. The meter and the
// ball listen to the throw component's events; the scene binds the hoop.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/physics/PhysicsThrowable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

class PowerMeterUI : public engine::Component {
 public:
  // The two bars both drive _fillImage, Radial drives _radialFill and Numeric writes
  // _percentageText; an empty handle for the chosen style simply shows nothing.
  enum class MeterStyle { HorizontalBar = 0, VerticalBar = 1, Radial = 2, Numeric = 3 };
  enum class AnimationStyle { None = 0, PulseWhenFull = 1, ShakeWhenHigh = 2, Glow = 3 };

  engine::Handle<PhysicsThrowable> _throwable;
  MeterStyle _meterStyle = MeterStyle::HorizontalBar;
  AnimationStyle _animationStyle = AnimationStyle::PulseWhenFull;
  // The pull that counts as full power. It is a divisor, so a value written here directly must be
  // above zero.
  float _maxDistance = 5.0f;
  engine::Handle<engine::UiImage> _fillImage;
  engine::Handle<engine::UiImage> _radialFill;
  engine::Handle<engine::UiText> _percentageText;
  std::string _textFormat = "{0}%";
  engine::Gradient _colorGradient;
  // Share of the full meter per second, as _fadeSpeed is for the alpha.
  float _fillSpeed = 10.0f;
  float _pulseSpeed = 3.0f;
  float _pulseAmplitude = 0.1f;
  // The largest shake, in the fill image's local units, reached at full power.
  float _shakeIntensity = 5.0f;
  engine::Handle<engine::CanvasGroup> _canvasGroup;
  float _fadeSpeed = 5.0f;
  bool _alwaysVisible = false;
  // Both thresholds are shares of full power. Events compare them with the measured power, the
  // animations with the displayed one.
  float _warningThreshold = 0.7f;
  float _dangerThreshold = 0.9f;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _maxPowerSound;

  // Carries the new power from 0 to 1, and is raised from measuring, not from SetPowerManual or
  // Reset.
  engine::Event<float> OnPowerChanged;
  engine::Event<> OnMaxPowerReached;
  engine::Event<> OnWarningReached;

  float GetCurrentPower() const { return _currentPower; }
  float GetDisplayedPower() const { return _displayedPower; }
  bool IsActive() const { return _isActive; }
  void SetMeterStyle(MeterStyle style) { _meterStyle = style; }
  void SetAnimationStyle(AnimationStyle style) { _animationStyle = style; }
  // Keeps the divisor at 0.1 or more: 0 and negative distances become 0.1.
  void SetMaxDistance(float d) { _maxDistance = d > 0.1f ? d : 0.1f; }
  // Sets the fade target, which the next pick-up, throw or drop overwrites.
  void SetVisible(bool visible) { _targetAlpha = visible ? 1.0f : 0.0f; }
  void SetPowerManual(float power);
  void Reset();

  // The displayed power as the numeric style writes it (a half goes to the even percent).
  std::string PercentText(float displayedPower) const;
  // The shake offset of the fill image at a displayed power and time.
  engine::Vector3 ShakeOffset(float displayedPower, float time) const;

  void HandleActivate();
  void HandleDeactivate();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Bind(bool bind);
  void MeasurePower();
  void UpdateDisplay();
  void UpdateAnimation();

  float _currentPower = 0.0f;
  float _displayedPower = 0.0f;
  float _targetAlpha = 0.0f;
  bool _isActive = false;
  bool _hasReachedMax = false;
  bool _hasReachedWarning = false;
  engine::Vector3 _originalPosition;
  engine::Vector3 _originalScale = engine::Vector3::one();
};

class ThrowableBall : public engine::Component, public engine::ICollisionHandler, public engine::ITriggerHandler {
 public:
  enum class BallType { Basketball = 0, Football = 1, Baseball = 2, Bowling = 3, Golf = 4 };

  BallType _ballType = BallType::Basketball;
  // Copied into the collider's material on creation; a later change has no effect on the bounce.
  float _bounciness = 0.7f;
  engine::Handle<engine::TrailRenderer> _trail;
  std::shared_ptr<engine::AudioClip> _bounceSound, _swooshSound, _rimSound;

  engine::Event<> OnBallThrown;
  // Carries the relative speed of the contact, and is raised for quiet contacts too.
  engine::Event<float> OnBallBounce;
  engine::Event<int> OnScore;

  engine::Vector3 ThrowStartPosition() const { return _throwStartPosition; }
  bool HasScored() const { return _hasScored; }
  bool IsFlying() const { return _isFlying; }
  int BounceCount() const { return _bounceCount; }

  int CalculatePoints(float distance) const;
  // Straight line from the pick-up point to the ball's present position, height included, so the
  // result changes as the ball moves.
  float GetThrowDistance() const;
  void ResetBall(engine::Vector3 position);

  void HandlePickedUp();
  void HandleThrown();
  // A contact begins at relative speed `speed` with an object of `otherTag`.
  void HandleContact(float speed, const std::string& otherTag);
  // The ball enters a trigger of `tag`.
  void HandleTrigger(const std::string& tag);

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind(bool bind);
  void ShowTrail(bool show, bool clear);

  // Both handles are looked up on the ball's own object at creation. Without a throwable, no
  // pick-up or throw reaches the ball through events.
  engine::Handle<PhysicsThrowable> _throwable;
  engine::Handle<engine::RigidBody> _rigidbody;
  engine::Vector3 _throwStartPosition;
  bool _hasScored = false;
  bool _isFlying = false;
  int _bounceCount = 0;
};

// Keeps score from two separate reports, one for attempts and one for hits. An attempt is not
// inferred from a hit, so a caller that reports a hit alone would distort the percentage.
class BasketballHoop : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> _scoreEffect;
  engine::Handle<engine::ParticleSystem> _threePointEffect;

  // Adds the points as given, without looking at the ball.
  void OnBallScored(ThrowableBall& ball, int points);
  void OnShotAttempted() { ++_shotsAttempted; }
  void ResetStats() { _totalScore = _shotsAttempted = _shotsMade = 0; }
  int TotalScore() const { return _totalScore; }
  float ShootingPercentage() const;

 private:
  int _totalScore = 0;
  int _shotsAttempted = 0;
  int _shotsMade = 0;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
