#pragma once
// Four samples on the fed flick recogniser: a stroke line with an effect at its end, an
// attack classified by speed with a cooldown, a 2D body thrown and spun by the flick, and
// a UI scroll view given the flick's velocity.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiScrollRect.h"
#include "input/gestures/FlickInput.h"

namespace Samples::Interaction {

using CoreModules::InputManagerSystem::FlickData;
using CoreModules::InputManagerSystem::FlickInput;
using FlickRecord = std::shared_ptr<FlickData>;

// What each flick sample shares: the recogniser set in the scene or else its own object's,
// taken at creation, and OnFlick subscribed at start and removed at destruction.
class FlickSampleBase : public engine::Component {
 public:
  engine::Handle<FlickInput> _flickInput;
  bool _showDebug = true;

  virtual void HandleFlick(const FlickRecord& data) = 0;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // Settings made on the recogniser at start, before the handler is added.
  virtual void Configure(FlickInput&) {}

 private:
  void OnFlick(const FlickRecord& data) { HandleFlick(data); }
};

class BasicFlickExample : public FlickSampleBase {
 public:
  engine::Handle<engine::LineRenderer> _flickLine;
  engine::Handle<engine::ParticleSystem> _flickEffect;

  void HandleFlick(const FlickRecord& data) override;

 protected:
  void Configure(FlickInput&) override;

 private:
  engine::Routine HideLineAfter(float seconds);
};

class FlickCombatSystem : public FlickSampleBase {
 public:
  enum class AttackType { Light = 0, Normal = 1, Heavy = 2 };

  engine::Handle<engine::Animator> _animator;
  float _lightAttackThreshold = 600.0f;
  float _normalAttackThreshold = 1000.0f;
  float _heavyAttackThreshold = 1500.0f;
  int _lightDamage = 25, _normalDamage = 50, _heavyDamage = 100;  // descriptive only
  bool _enableKnockback = true;
  float _knockbackMultiplier = 0.5f;  // descriptive only
  float _attackCooldown = 0.3f;

  AttackType ClassifyAttack(float speed) const;
  void ExecuteAttack(AttackType type, const FlickRecord& data);
  void DealDamage(int) {}
  void ApplyKnockback(engine::Vector2, float) {}
  static const char* TriggerName(AttackType type);

  void HandleFlick(const FlickRecord& data) override;

 protected:
  void Configure(FlickInput& flick) override;

 private:
  float _lastAttackTime = 0.0f;
};

class FlickPhysicsObject : public FlickSampleBase {
 public:
  engine::Handle<engine::RigidBody2D> _rigidbody;  // this object's when empty
  float _forceMultiplier = 0.01f;
  float _maxForce = 50.0f;
  float _upwardBoost = 5.0f;
  bool _enableSpin = true;
  float _spinMultiplier = 0.1f;

  // The impulse for a flick, divided by the screen density over 160 dpi (an unknown density
  // of 0, or one that is not finite, counts as 160).
  engine::Vector2 CalculateForce(const FlickData& data) const;
  void SetForceMultiplier(float multiplier) { _forceMultiplier = multiplier < 0.0f ? 0.0f : multiplier; }
  void SetMaxForce(float maxForce) { _maxForce = maxForce < 0.0f ? 0.0f : maxForce; }
  void ResetVelocity();

  void HandleFlick(const FlickRecord& data) override;

 protected:
  void OnCreate() override;
};

class FlickScrollView : public FlickSampleBase {
 public:
  engine::Handle<engine::UiScrollRect> _scrollRect;  // this object's when empty
  float _velocityMultiplier = 0.001f;
  float _maxScrollVelocity = 5000.0f;
  float _decelerationRate = 0.135f;
  float _minFlickVelocity = 400.0f;

  engine::Vector2 CalculateScrollVelocity(const FlickData& data) const;
  void SetVelocityMultiplier(float multiplier) { _velocityMultiplier = multiplier < 0.0f ? 0.0f : multiplier; }
  void SetMaxScrollVelocity(float maxVelocity) { _maxScrollVelocity = maxVelocity < 0.0f ? 0.0f : maxVelocity; }
  void StopScroll();

  void HandleFlick(const FlickRecord& data) override;

 protected:
  void OnCreate() override;
  void Configure(FlickInput& flick) override;
};

}  // namespace Samples::Interaction
