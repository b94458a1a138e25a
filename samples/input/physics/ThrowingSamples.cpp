/*
 * Turns a pull on a throwable into a meter reading, and a thrown ball's contacts into bounces and
 * points. The meter wakes on pick-up, measures the pull in each update until the throw or drop,
 * and eases a displayed value towards it that drives fill, colour and animation. The ball uses the
 * same events to bracket a flight: pick-up clears its state, the throw sets the flying flag, and
 * contacts or score triggers count just while that flag is set. The hoop keeps running totals from
 * the points it is handed.
 */
#include "samples/input/physics/ThrowingSamples.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/ui/UiRect.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/physics/PhysicsSampleSupport.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

using engine::Vector3;

// ---- PowerMeterUI --------------------------------------------------------------------

void PowerMeterUI::OnCreate() {
  // A handle set beforehand wins. Otherwise the meter takes the first throwable found, so a scene
  // with several should set the handle itself.
  if (!_throwable)
    if (auto* t = engine::Runtime::Current().FindFirst<PhysicsThrowable>()) _throwable = engine::HandleOf(*t);
  if (!_canvasGroup)
    if (auto* g = Owner().GetComponent<engine::CanvasGroup>()) _canvasGroup = engine::HandleOf(*g);
  if (!_audioSource)
    if (auto* s = Owner().GetComponent<engine::AudioSource>()) _audioSource = engine::HandleOf(*s);
  // Without colour keys the meter runs from green at 0 through yellow at 0.5 to red at 1, fully
  // opaque throughout.
  if (_colorGradient.colorKeys().empty())
    _colorGradient.SetKeys({{engine::Color(0, 1, 0, 1), 0.0f},
                            {engine::Color(1.0f, 0.92156863f, 0.01568627f, 1.0f), 0.5f},
                            {engine::Color(1, 0, 0, 1), 1.0f}},
                           {{1.0f, 0.0f}, {1.0f, 1.0f}});
  // The rest pose is stored once, and the animations work from it rather than from the last frame,
  // so their offsets don't add up.
  if (engine::UiImage* fill = _fillImage.Get()) {
    _originalPosition = fill->Transform().localPosition();
    _originalScale = fill->Transform().localScale();
  }
}

// Adds or removes the same three handlers, so enable and disable must stay paired. A throw and a
// drop both end the measuring. The Examples:: prefix is needed because this member hides the free
// function of the same name.
void PowerMeterUI::Bind(bool bind) {
  PhysicsThrowable* t = _throwable.Get();
  if (!t) return;
  Examples::Bind(t->OnPickedUp, engine::Action<>(this, &PowerMeterUI::HandleActivate), bind);
  Examples::Bind(t->OnThrown, engine::Action<>(this, &PowerMeterUI::HandleDeactivate), bind);
  Examples::Bind(t->OnDropped, engine::Action<>(this, &PowerMeterUI::HandleDeactivate), bind);
}

void PowerMeterUI::OnEnable() { Bind(true); }
void PowerMeterUI::OnDisable() { Bind(false); }

void PowerMeterUI::HandleActivate() {
  // Clearing both flags lets the warning and maximum events fire again in the new hold.
  _hasReachedMax = _hasReachedWarning = false;
  _isActive = true;
  _targetAlpha = 1.0f;
}

// Only the targets drop to zero here; the shown power and the alpha follow over the next updates.
void PowerMeterUI::HandleDeactivate() {
  _isActive = false;
  _targetAlpha = 0.0f;
  _currentPower = 0.0f;
}

// The value lasts while the meter is idle. During a hold the next MeasurePower replaces it. No
// event is raised, and 1.4 is stored as 1.
void PowerMeterUI::SetPowerManual(float power) { _currentPower = engine::Clamp01(power); }

// Empties the meter at once instead of easing down. It does not end a hold, so a held throwable is
// measured again on the next update and can raise the threshold events anew.
void PowerMeterUI::Reset() {
  _currentPower = _displayedPower = 0.0f;
  _hasReachedMax = _hasReachedWarning = false;
}

void PowerMeterUI::OnUpdate() {
  // Measuring comes first so that the display moves towards this frame's power.
  if (_isActive && _throwable) MeasurePower();
  UpdateDisplay();
  // At the default speed of 5 a full fade takes 0.2 s. An always visible meter leaves the group's
  // alpha alone.
  if (!_alwaysVisible)
    if (engine::CanvasGroup* g = _canvasGroup.Get())
      g->alpha = engine::MoveTowards(g->alpha, _targetAlpha, _fadeSpeed * engine::Time::DeltaTime());
  UpdateAnimation();
}

// Power is the distance from the drag start as a share of _maxDistance, which must not be zero.
// With the defaults, a pull of 4 gives 0.8 and raises the warning, and one of 4.6 gives 0.92 and
// raises the maximum. The flags hold each event to once per hold unless Reset clears them, and one
// update raises at most one of the two.
void PowerMeterUI::MeasurePower() {
  const PhysicsThrowable& t = *_throwable;
  const float p = engine::Clamp01(Vector3::Distance(t.Transform().position(), t.GetDragStartPosition()) / _maxDistance);
  if (p >= _dangerThreshold && !_hasReachedMax) {
    _hasReachedMax = true;
    OnMaxPowerReached.Invoke();
    Samples::PlaySound(_audioSource, _maxPowerSound);
  } else if (p >= _warningThreshold && !_hasReachedWarning) {
    _hasReachedWarning = true;
    OnWarningReached.Invoke();
  }
  // Listeners hear of steps above 0.01 from the previous update, while the stored power follows
  // every change.
  if (std::fabs(p - _currentPower) > 0.01f) OnPowerChanged.Invoke(p);
  _currentPower = p;
}

std::string PowerMeterUI::PercentText(float displayedPower) const {
  const int percent = engine::RoundToInt(displayedPower * 100.0f);
  return engine::Format(_textFormat, percent);
}

void PowerMeterUI::UpdateDisplay() {
  // The default speed of 10 fills an empty meter in 0.1 s. The colour below uses this eased value,
  // so it stays in step with the fill.
  _displayedPower = engine::MoveTowards(_displayedPower, _currentPower, _fillSpeed * engine::Time::DeltaTime());
  const engine::Color color = _colorGradient.Evaluate(_displayedPower);
  switch (_meterStyle) {
    case MeterStyle::HorizontalBar:
    case MeterStyle::VerticalBar:
      if (engine::UiImage* fill = _fillImage.Get()) {
        fill->fillAmount = _displayedPower;
        fill->color = color;
      }
      break;
    case MeterStyle::Radial:
      if (engine::UiImage* fill = _radialFill.Get()) {
        fill->fillAmount = _displayedPower;
        fill->color = color;
      }
      break;
    case MeterStyle::Numeric:
      if (engine::UiText* text = _percentageText.Get()) {
        text->text = PercentText(_displayedPower);
        text->color = color;
      }
      break;
  }
}

Vector3 PowerMeterUI::ShakeOffset(float displayedPower, float time) const {
  // The second test also guards the division below, which would be by zero at a threshold of 1.
  if (displayedPower < _warningThreshold || !(_warningThreshold < 1.0f)) return {};
  // k grows from 0 at the threshold to 1 at full power: with 0.7, a power of 0.85 gives 0.5, and
  // an intensity of 5 then moves the image round a circle of radius 2.5.
  const float k = (displayedPower - _warningThreshold) / (1.0f - _warningThreshold);
  return {k * _shakeIntensity * std::sin(50.0f * time), k * _shakeIntensity * std::cos(50.0f * time), 0.0f};
}

void PowerMeterUI::UpdateAnimation() {
  engine::UiImage* fill = _fillImage.Get();
  if (!fill) return;
  const float t = engine::Time::Now();
  // With an amplitude of 0.1 the scale swings between 0.9 and 1.1 of the original, and it returns
  // to the original once the displayed power falls below the danger threshold.
  if (_animationStyle == AnimationStyle::PulseWhenFull) {
    fill->Transform().SetLocalScale(_displayedPower >= _dangerThreshold
                                        ? _originalScale * (1.0f + _pulseAmplitude * std::sin(t * _pulseSpeed))
                                        : _originalScale);
  } else if (_animationStyle == AnimationStyle::ShakeWhenHigh) {
    fill->Transform().SetLocalPosition(_originalPosition + ShakeOffset(_displayedPower, t));
  }
}

// ---- ThrowableBall -------------------------------------------------------------------

void ThrowableBall::OnCreate() {
  if (auto* t = Owner().GetComponent<PhysicsThrowable>()) _throwable = engine::HandleOf(*t);
  if (auto* b = Owner().GetComponent<engine::RigidBody>()) _rigidbody = engine::HandleOf(*b);
  // Each ball gets its own material, so its bounciness stays its own. Maximum takes the livelier
  // of the two surfaces: 0.7 against a floor of 0 still gives 0.7.
  if (auto* c = Owner().GetComponent<engine::Collider>()) {
    auto material = std::make_shared<engine::PhysicsMaterial>();
    material->bounciness = _bounciness;
    material->bounceCombine = engine::CombineMode::Maximum;
    c->SetMaterial(material);
  }
  ShowTrail(false, false);
}

// Drops are not listened to, so a ball that is merely let go does not count as flying.
void ThrowableBall::Bind(bool bind) {
  PhysicsThrowable* t = _throwable.Get();
  if (!t) return;
  Examples::Bind(t->OnPickedUp, engine::Action<>(this, &ThrowableBall::HandlePickedUp), bind);
  Examples::Bind(t->OnThrown, engine::Action<>(this, &ThrowableBall::HandleThrown), bind);
}

void ThrowableBall::OnEnable() { Bind(true); }
void ThrowableBall::OnDisable() { Bind(false); }

void ThrowableBall::ShowTrail(bool show, bool clear) {
  engine::TrailRenderer* trail = _trail.Get();
  if (!trail) return;
  if (clear) trail->Clear();
  trail->SetEnabled(show);
}

// The basketball line belongs to the higher score: 7.0 gives 3 points, 6.9 gives 2. The other
// types ignore the distance.
int ThrowableBall::CalculatePoints(float distance) const {
  switch (_ballType) {
    case BallType::Basketball: return distance >= 7.0f ? 3 : 2;
    case BallType::Football: return 6;
    default: return 1;
  }
}

float ThrowableBall::GetThrowDistance() const { return Vector3::Distance(_throwStartPosition, Transform().position()); }

// The distance for scoring is measured from where the ball is picked up, not from where it leaves
// the hand.
void ThrowableBall::HandlePickedUp() {
  _throwStartPosition = Transform().position();
  _hasScored = _isFlying = false;
  _bounceCount = 0;
  ShowTrail(false, true);
}

void ThrowableBall::HandleThrown() {
  _isFlying = true;
  ShowTrail(true, false);
  OnBallThrown.Invoke();
}

// The flying flag stays set until the next pick-up or reset, so later rolls and bounces count too.
// A contact at speed 1 or less is counted without the bounce sound; 7.5 plays at half volume and
// 15 or more at full.
void ThrowableBall::HandleContact(float speed, const std::string& otherTag) {
  if (!_isFlying) return;
  ++_bounceCount;
  if (speed > 1.0f && _bounceSound) PlayClipAtPoint(_bounceSound, Transform().position(), std::min(speed / 15.0f, 1.0f));
  if (otherTag == "Rim" && _rimSound) PlayClipAtPoint(_rimSound, Transform().position());
  OnBallBounce.Invoke(speed);
}

void ThrowableBall::HandleTrigger(const std::string& tag) {
  // One pick-up can score once, even if the ball passes through the zone again.
  if (tag != "ScoreZone" || _hasScored || !_isFlying) return;
  _hasScored = true;
  const int points = CalculatePoints(GetThrowDistance());
  PlayClipAtPoint(_swooshSound, Transform().position());
  OnScore.Invoke(points);
}

void ThrowableBall::OnCollisionEnter(const engine::Collision& collision) {
  HandleContact(collision.relativeVelocity.magnitude(), collision.tag);
}

void ThrowableBall::OnTriggerEnter(engine::Collider& other) { HandleTrigger(other.Owner().Tag()); }

// Clearing both velocities keeps the old motion from carrying the ball away from its new place.
// The start position keeps its old value until the next pick-up.
void ThrowableBall::ResetBall(Vector3 position) {
  Transform().SetPosition(position);
  if (_rigidbody) {
    _rigidbody->SetVelocity(Vector3());
    _rigidbody->SetAngularVelocity(Vector3());
  }
  _hasScored = _isFlying = false;
  _bounceCount = 0;
  ShowTrail(false, true);
  if (_throwable) _throwable->ResetInteraction();
}

// ---- BasketballHoop ------------------------------------------------------------------

void BasketballHoop::OnBallScored(ThrowableBall& /*ball*/, int points) {
  ++_shotsMade;
  _totalScore += points;
  // Without a three-point effect, a long shot falls back to the ordinary one.
  if (points > 2 && _threePointEffect) Samples::PlayParticles(_threePointEffect);
  else Samples::PlayParticles(_scoreEffect);
}

float BasketballHoop::ShootingPercentage() const {
  // Three made of four attempted gives 75. No attempts gives 0 instead of a division by zero.
  return _shotsAttempted < 1 ? 0.0f : 100.0f * static_cast<float>(_shotsMade) / static_cast<float>(_shotsAttempted);
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
