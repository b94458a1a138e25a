/*
 * Turns recognised flicks into a drawn stroke, an attack, a push on a 2D body or a scroll
 * velocity. The base class finds the recogniser at creation, lets the sample configure it at
 * start, then subscribes, and unsubscribes at destruction. Each flick reaches the sample's
 * HandleFlick, which derives a value from the record, applies it to a target component and notes
 * the result for the probes. Handles are looked up again at each use, so a target that is absent
 * or destroyed is skipped.
 */
#include "samples/input/interaction/FlickSamples.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/Screen.h"
#include "engine/math/Maths.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/interaction/InteractionSupport.h"

namespace Samples::Interaction {

using engine::Vector2;

// ---- shared lifecycle ------------------------------------------------------------------------

void FlickSampleBase::OnCreate() {
  // A recogniser set in the scene wins over one on this object. If neither exists the handle stays
  // empty, and start and destruction skip their work.
  if (!_flickInput.Get()) {
    if (auto* own = Owner().GetComponent<FlickInput>()) _flickInput = engine::HandleOf(*own);
  }
}

void FlickSampleBase::OnStart() {
  if (FlickInput* flick = _flickInput.Get()) {
    // Configured before the handler is added, so no flick is handled under the old limits.
    // Creation has already run, so overrides of Configure can use handles resolved in OnCreate.
    Configure(*flick);
    Bind(flick->OnFlick(), this, &FlickSampleBase::OnFlick, true);
  }
}

void FlickSampleBase::OnDestroy() {
  // The recogniser may be destroyed before this sample, and then there is nothing to unsubscribe
  // from.
  if (FlickInput* flick = _flickInput.Get()) Bind(flick->OnFlick(), this, &FlickSampleBase::OnFlick, false);
}

// ---- BasicFlickExample ------------------------------------------------------------------------

void BasicFlickExample::Configure(FlickInput&) {
  // Leaves the recogniser's settings alone and only hides the line until the first flick.
  if (engine::LineRenderer* line = _flickLine.Get()) line->SetEnabled(false);
}

void BasicFlickExample::HandleFlick(const FlickRecord& data) {
  if (!data) return;
  if (engine::LineRenderer* line = _flickLine.Get()) {
    line->SetPositionCount(2);
    line->SetPosition(0, ScreenToWorld(data->StartPosition, 10.0f));
    line->SetPosition(1, ScreenToWorld(data->EndPosition, 10.0f));
    line->SetEnabled(true);
    // Each line shown has its own hide, which also hides a line redrawn meanwhile.
    StartRoutine(HideLineAfter(0.5f));
  }
  if (engine::ParticleSystem* effect = _flickEffect.Get()) {
    effect->Transform().SetPosition(ScreenToWorld(data->EndPosition, 10.0f));
    PlayParticles(_flickEffect);
  }
  // Noted even when neither a line nor an effect is set.
  Note("FlickDrawn", data->Speed);
}

engine::Routine BasicFlickExample::HideLineAfter(float seconds) {
  // With flicks at 0 and 0.3 seconds, the first routine hides the second line at 0.5, after only
  // 0.2 seconds. The line is looked up after the wait because it may be destroyed meanwhile.
  co_await engine::WaitSeconds(seconds);
  if (engine::LineRenderer* line = _flickLine.Get()) line->SetEnabled(false);
}

// ---- FlickCombatSystem ------------------------------------------------------------------------

void FlickCombatSystem::Configure(FlickInput& flick) {
  // The recogniser gets the light threshold as its speed limit, which is why ClassifyAttack never
  // compares against it.
  flick.SetFlickVelocityThreshold(_lightAttackThreshold);
  flick.SetMinFlickDistance(30.0f);
  flick.SetMaxFlickDuration(0.5f);
}

FlickCombatSystem::AttackType FlickCombatSystem::ClassifyAttack(float speed) const {
  // Tested from the heaviest down, so the heavy threshold must not be below the normal one. By
  // default 1500 is Heavy, 1499 is Normal and 999 is Light.
  if (speed >= _heavyAttackThreshold) return AttackType::Heavy;
  if (speed >= _normalAttackThreshold) return AttackType::Normal;
  return AttackType::Light;
}

const char* FlickCombatSystem::TriggerName(AttackType type) {
  switch (type) {
    case AttackType::Heavy: return "HeavyAttack";
    case AttackType::Normal: return "NormalAttack";
    default: return "LightAttack";
  }
}

void FlickCombatSystem::ExecuteAttack(AttackType type, const FlickRecord&) {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(TriggerName(type));
  Note("Attack", static_cast<double>(type), TriggerName(type));
}

void FlickCombatSystem::HandleFlick(const FlickRecord& data) {
  if (!data) return;
  const float now = engine::Time::Now();
  // A flick within the cooldown is dropped, not queued, and does not extend it. After an attack at
  // 2.0 seconds, one at 2.2 is ignored and one at 2.4 lands.
  if (now - _lastAttackTime < _attackCooldown) return;
  ExecuteAttack(ClassifyAttack(data->Speed), data);
  _lastAttackTime = now;
}

// ---- FlickPhysicsObject -----------------------------------------------------------------------

void FlickPhysicsObject::OnCreate() {
  // This override replaces the base version, so without this call the recogniser on the same
  // object would not be found.
  FlickSampleBase::OnCreate();
  if (!_rigidbody.Get()) {
    if (auto* own = Owner().GetComponent<engine::RigidBody2D>()) _rigidbody = engine::HandleOf(*own);
  }
}

Vector2 FlickPhysicsObject::CalculateForce(const FlickData& data) const {
  // The boost is added after the multiplier, so it is not scaled by it, but it does count towards
  // the cap. By default a velocity of (3000, 1000) gives (30, 15), whose length of about 33.5 is
  // under 50.
  Vector2 f(data.Velocity.x * _forceMultiplier, data.Velocity.y * _forceMultiplier + _upwardBoost);
  if (f.magnitude() > _maxForce) f = engine::ClampMagnitude(f, _maxForce);
  float dpi = engine::Screen::Dpi();
  // A device that does not know its density reports 0; an impulse divided by it would not be finite.
  if (!(dpi > 0.0f) || !std::isfinite(dpi)) dpi = 160.0f;
  // Divided after the cap, so at 320 dpi (30, 15) becomes (15, 7.5) and the largest possible
  // impulse is 25, not 50.
  return f / (dpi / 160.0f);
}

void FlickPhysicsObject::ResetVelocity() {
  if (engine::RigidBody2D* body = _rigidbody.Get()) {
    body->SetVelocity(Vector2());
    body->SetAngularVelocity(0.0f);
  }
}

void FlickPhysicsObject::HandleFlick(const FlickRecord& data) {
  engine::RigidBody2D* body = _rigidbody.Get();
  if (!body || !data) return;
  const Vector2 f = CalculateForce(*data);
  body->AddForce(f, engine::ForceMode::Impulse);
  // The spin follows the flick's angle, not its speed: an angle of 90 gives a torque of 9 by
  // default, and 0 gives none.
  if (_enableSpin) body->AddTorque(data->Angle * _spinMultiplier, engine::ForceMode::Impulse);
  Note("FlickThrown", f.magnitude());
}

// ---- FlickScrollView --------------------------------------------------------------------------

void FlickScrollView::OnCreate() {
  FlickSampleBase::OnCreate();
  if (!_scrollRect.Get()) {
    if (auto* own = Owner().GetComponent<engine::UiScrollRect>()) _scrollRect = engine::HandleOf(*own);
  }
}

void FlickScrollView::Configure(FlickInput& flick) {
  if (engine::UiScrollRect* scroll = _scrollRect.Get()) {
    scroll->inertia = true;
    scroll->decelerationRate = _decelerationRate;
  }
  flick.SetFlickVelocityThreshold(_minFlickVelocity);
  flick.SetMinFlickDistance(20.0f);
  flick.SetMaxFlickDuration(0.8f);
}

Vector2 FlickScrollView::CalculateScrollVelocity(const FlickData& data) const {
  // Limits the length and keeps the direction. By default (3000, 4000) becomes (3, 4); with a
  // multiplier of 2 it would be (6000, 8000), cut to (3000, 4000).
  return engine::ClampMagnitude(Vector2(data.Velocity * _velocityMultiplier), _maxScrollVelocity);
}

void FlickScrollView::StopScroll() {
  if (engine::UiScrollRect* scroll = _scrollRect.Get()) scroll->SetVelocity(Vector2());
}

void FlickScrollView::HandleFlick(const FlickRecord& data) {
  engine::UiScrollRect* scroll = _scrollRect.Get();
  if (!scroll || !data) return;
  const Vector2 v = CalculateScrollVelocity(*data);
  // Replaces the current velocity, so repeated flicks do not add up beyond the maximum.
  scroll->SetVelocity(v);
  Note("ScrollFlick", v.magnitude());
}

}  // namespace Samples::Interaction
