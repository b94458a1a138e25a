#pragma once
// A slingshot game: birds pulled back and launched at destructible targets (each kind with
// one ability a tap triggers in flight), and the slingshot's aiming aid (bands, a predicted
// path, a landing crosshair, a stretch sound). Both listen to the throw component's events.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "input/manipulation/physics/PhysicsThrowable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples {

class IDestructible {
 public:
  virtual ~IDestructible() = default;
  virtual void TakeDamage(int damage, engine::Vector3 impactVelocity) = 0;
};

class SlingshotBird : public engine::Component, public engine::ICollisionHandler {
 public:
  enum class BirdType { Normal = 0, Speed = 1, Split = 2, Bomb = 3, Boomerang = 4 };

  BirdType _birdType = BirdType::Normal;
  int _baseDamage = 10;
  float _velocityDamageMultiplier = 0.5f;
  engine::Handle<engine::Object> _slingshotAnchor;
  engine::Handle<engine::LineRenderer> _slingshotBand;
  engine::Vector3 _bandLeftOffset{-0.3f, 0.0f, 0.0f};
  engine::Vector3 _bandRightOffset{0.3f, 0.0f, 0.0f};
  engine::Handle<engine::TrailRenderer> _trail;
  engine::Handle<engine::ParticleSystem> _flyingParticle;
  engine::Handle<engine::Object> _hitEffectPrefab;
  std::shared_ptr<engine::AudioClip> _launchSound, _hitSound;
  float _speedBoostMultiplier = 2.0f;
  int _splitCount = 3;
  float _bombRadius = 3.0f;
  float _bombForce = 500.0f;

  engine::Event<> OnBirdLaunched;
  engine::Event<const engine::Collision&> OnBirdHit;
  engine::Event<> OnBirdStopped;
  engine::Event<> OnAbilityActivated;

  bool HasLaunched() const { return _hasLaunched; }
  bool AbilityUsed() const { return _abilityUsed; }
  bool HasStopped() const { return _hasStopped; }
  BirdType Type() const { return _birdType; }

  void ResetBird(engine::Vector3 position);
  void ActivateAbility();
  // Damage of an impact at relative speed s (a half goes to the even integer).
  int ImpactDamage(float speed) const;
  // Blast damage at distance d from the bird.
  int BlastDamage(float distance) const;
  // The turn of split copy i about world up, in degrees.
  static float SplitAngle(int index, int splitCount);

  void HandleDragging(engine::Vector3 position);
  void HandleThrown();
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Bind(bool bind);
  void Explode();

  engine::Handle<PhysicsThrowable> _throwable;
  engine::Handle<engine::RigidBody> _rigidbody;
  bool _hasLaunched = false;
  bool _abilityUsed = false;
  bool _hasStopped = false;
};

class SlingshotIndicator : public engine::Component {
 public:
  engine::Handle<PhysicsThrowable> _throwable;
  engine::Handle<engine::Object> _leftAnchor, _rightAnchor;
  engine::Handle<engine::LineRenderer> _leftBand, _rightBand;
  float _bandWidthNormal = 0.1f;
  float _bandWidthStretched = 0.05f;
  engine::Color _bandColorNormal{0.6f, 0.3f, 0.1f, 1.0f};
  engine::Color _bandColorStretched{0.8f, 0.2f, 0.1f, 1.0f};
  engine::Handle<engine::LineRenderer> _trajectoryLine;
  int _trajectoryPoints = 30;
  float _trajectoryDuration = 2.0f;
  bool _showTrajectory = true;
  bool _useDottedLine = true;
  float _maxPullDistance = 3.0f;
  float _maxThrowForce = 20.0f;
  engine::Handle<engine::ParticleSystem> _releaseParticle;
  bool _showCrosshair = true;
  engine::Handle<engine::SpriteRenderer> _crosshairSprite;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _stretchSound, _releaseSound;

  engine::Event<> OnPullStart;
  engine::Event<> OnRelease;
  engine::Event<float> OnPowerChanged;

  float GetCurrentPower() const { return _currentPower; }
  float GetPullDistance() const { return _currentPullDistance; }
  bool IsPulling() const { return _isPulling; }
  engine::Vector3 SlingshotCenter() const { return _slingshotCenter; }
  const std::vector<engine::Vector3>& TrajectoryPositions() const { return _trajectoryPositions; }
  void SetSlingshotCenter(engine::Vector3 center) { _slingshotCenter = center; }
  void SetTrajectoryVisible(bool visible);
  void SetCrosshairVisible(bool visible);

  // Where a flight from p with velocity v meets the plane y = 0 (in 0.05 s steps, 5 s at most).
  static engine::Vector3 PredictLanding(engine::Vector3 p, engine::Vector3 v, engine::Vector3 gravity);

  void HandlePullStart();
  void HandleRelease();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Bind(bool bind);
  void ShowPullDisplay(bool show);
  void PlayLoop(const std::shared_ptr<engine::AudioClip>& clip, bool loop);

  engine::Vector3 _slingshotCenter;
  std::vector<engine::Vector3> _trajectoryPositions;
  float _currentPullDistance = 0.0f;
  float _currentPower = 0.0f;
  bool _isPulling = false;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples
