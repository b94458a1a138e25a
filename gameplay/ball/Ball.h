#pragma once
// The component on the pooled ball template. The cannon rents it, calls Initialize,
// ApplySpec and Shoot, and recycles it once spent. Between muzzle and pool the ball owns
// everything: its launch pose, the per-physics-step queries (tunnelling guard, the sweep
// that finds breakable objects and solves each blow, predictive braking, unsticking), rest
// detection, contacts with ground, tables, obstacles and other balls, and its fade.
//
// The ball's collider ignores the object layer: balls and objects never touch physically;
// every meeting is found by the ball's own sweep and resolved by script.

#include <memory>
#include <optional>
#include <vector>

#include "core/IEventBus.h"
#include "core/ImpactRecords.h"
#include "core/ShotSpec.h"
#include "core/pooling/IPoolable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Delegate.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/ball/BallAudit.h"
#include "gameplay/ball/BallConfig.h"
#include "gameplay/ball/BallFade.h"
#include "gameplay/ball/BallGuards.h"
#include "gameplay/ball/BallStretch.h"
#include "gameplay/ball/Shockwaves.h"
#include "gameplay/levels/IContactNodeOwner.h"
#include "gameplay/levels/LiveRef.h"

namespace Quorvel::Objects {
class BaseObject;
}

namespace Quorvel::Gameplay {

enum class BallState : int { Shot = 0, HitObject = 1, HitGround = 2 };

// Arming a ball's collider for flight, and disarming it at fade, spend and return.
class BallColliderArm {
 public:
  // Collisions on, collider enabled, collider ignores the object layer.
  static void Arm(engine::RigidBody* body, engine::Collider* collider);
  // Collisions off, collider disabled.
  static void Disarm(engine::RigidBody* body, engine::Collider* collider);
};

class Ball : public engine::Component,
             public Contacts::IContactNodeOwner,
             public Core::Pooling::IPoolable,
             public engine::ICollisionHandler {
 public:
  using SpentCallback = engine::Action<Ball&>;

  struct ResolvedContact {
    engine::Handle<Objects::BaseObject> Target;
    engine::Vector3 Point;  // where it was resolved
  };

  static constexpr int HitBufferSize = 32;
  static constexpr int OverlapBufferSize = 16;
  static constexpr int ResolvedCapacity = 8;
  static constexpr int GuardHits = 4;
  static constexpr int StepCastHits = GuardHits + HitBufferSize + 4;  // the guard's cast shared with the sweep
  static constexpr int UnstickOverlaps = 4;
  static constexpr float ReArmRadii = 4.0f;
  static constexpr float ReArmTargetSpeed = 1.5f;
  static constexpr float BounceAbortDot = 0.5f;
  static constexpr float UnstickSpeedFactor = 2.0f;
  static constexpr float DefaultTunnelStepRadii = 2.0f;
  static constexpr float StepLeadGuard = 1.05f;
  static constexpr float MaxBelievableStepFactor = 2.0f;
  static constexpr float MuzzleClearedSqr = 1e-8f;

  // Authored on the template (found on the ball or below when not set). The body last: every
  // physics step reads it, so it sits in the cache line of the step's own fields.
  engine::Handle<engine::MeshRenderer> ballRenderer;
  engine::Handle<engine::Collider> ballCollider;
  engine::Handle<engine::RigidBody> rb;

  Ball() = default;
  Ball(const Ball& other);

  // Called by the cannon for each ball, in this order, after the rent.
  void Initialize(std::shared_ptr<BallConfig> config, Core::IEventBus* bus, SpentCallback onSpent = {});
  void ApplySpec(const ShotSpec& shotSpec);
  void Shoot(const engine::Vector3& origin, const engine::Vector3& direction, float speed);
  void Shoot(const engine::Vector3& direction, float speed);  // from the ball's own position
  // Stops the ball and sends it back to its pool (or deactivates it outside one).
  void Recycle();

  // Spent or fading, or landed with a last-step speed under restSpeed.
  bool IsResolved() const;
  bool HasHitAnything() const { return *_hasHit; }
  bool IsSpent() const { return *_spent; }
  bool IsFading() const { return *_fading; }
  BallState State() const { return *_state; }
  int BreaksThisShot() const { return *_breaksThisShot; }
  const std::shared_ptr<BallConfig>& Config() const { return *_config; }
  float SweepRadius() const { return *_sweepRadius; }

  // IContactNodeOwner
  Contacts::IMovingPlatform* TouchingPlatform() const override { return _touchingPlatform->Get(); }
  void SetTouchingPlatform(Contacts::IMovingPlatform* platform) override { _touchingPlatform->Reset(platform); }
  engine::Transform* OwnerTransform() const override { return &Transform(); }
  engine::RigidBody* Body() const override { return rb.Get(); }
  engine::Vector3 ApplyBlastMultiplier(const engine::Vector3& impulse) const override { return impulse; }

  // IPoolable
  void OnRented() override;
  void OnReturned() override;

  // Contacts with ground, tables, obstacles and other balls.
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Fills a missing body, mesh renderer or collider from the ball's children (template
  // set-up; the editor's validation pass).
  void Validate();

  // Development diagnostics; nothing calls them during play. Each logs "[Ball]" lines.
  void DiagnoseVisualRadius() const;
  void DiagnoseLaunchArming() const;
  void DiagnoseRentedState() const;
  void DiagnoseFadeMaterials() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // Flight and life.
  float MeasureColliderRadius() const;
  float MassFromDensity() const;
  void PreparePhysicsShape();
  void FreezeBody();
  void CommitLaunchPose();
  void CheckForRest(engine::RigidBody* body, float dt);
  void HandleGroundHit(const engine::Vector3& point);
  void MarkHit();
  void TickFade(float dt);
  void BeginFade();
  void Spend();
  void StopBody();
  engine::Vector3 Forward() const;

  // Step queries. The step looks its body up once and hands it on (again after the sweep,
  // whose hits run other code): each lookup checks the handle anew. Likewise the body's
  // position, read once and again only after a step part may have moved the body.
  bool StepIsTravel(const engine::Vector3& stepEnd) const;
  // What the guard found of the step; `travel` is StepIsTravel(position) when it asked, else -1.
  // `shared`: the guard cast the step's segment into the shared step cast.
  struct GuardResult {
    bool moved = false;
    bool shared = false;
    int travel = -1;
  };
  GuardResult GuardAgainstTunnelling(engine::RigidBody& body, const engine::Vector3& position);
  // `travel`: StepIsTravel(p) when known, else -1; `shared`: this step's guard cast into the
  // shared step cast. True when it ran code beyond its queries.
  bool SweepForBreakables(engine::RigidBody& body, const engine::Vector3& p, int travel, bool shared);
  // The sweep's `count` hits in `_hits`, nearest first, each solved until the ball turns or stops.
  void ResolveSweepHits(engine::RigidBody& body, const engine::Vector3& p, const engine::Vector3& dir, int count);
  void ResolveOverlapsAt(const engine::Vector3& centre);
  bool AlreadyResolved(const Objects::BaseObject* target, const engine::Vector3& ballPosition);
  static bool CanReArm(const ResolvedContact& contact, float reArmSqr, const engine::Vector3& ballPosition);
  void TryPredictiveSlowdown(engine::RigidBody* body, const engine::Vector3& position, float dt);
  float ResolveBrakeSpeed(const engine::RaycastHit& hit) const;
  // True when it moved the body.
  bool TryUnstick(engine::RigidBody* body, const engine::Vector3& position, float dt);
  void AdvanceSweepOrigin(engine::RigidBody* body, const engine::Vector3& position);

  // Impact solving.
  void HandleObjectHit(const engine::Vector3& point, const engine::Vector3& normal, Objects::BaseObject& target,
                       bool contactIsReliable);
  void TryEmitShockwave(const engine::Vector3& point, const engine::Vector3& direction, float speed,
                        float pushStrength, const Objects::BaseObject& target, bool broke);
  bool DamagedThisShot(const Objects::BaseObject& target) const;

  // Read by every physics step: kept together at the front so that a step touches few lines.
  engine::Fresh<std::shared_ptr<BallConfig>> _config;
  engine::Fresh<bool> _hasHit{false};
  engine::Fresh<bool> _slowApplied{false};
  engine::Fresh<bool> _spent{true};
  engine::Fresh<bool> _fading{false};
  engine::Fresh<bool> _rollingFade{false};
  engine::Fresh<bool> _sweepInvalidated{false};
  engine::Fresh<bool> _hasSweepOrigin{false};
  engine::Fresh<bool> _sweepOriginIsMuzzle{true};
  engine::Fresh<bool> _awaitingFirstIntegration{false};
  engine::Fresh<bool> _initialized{false};
  engine::Fresh<bool> _stretchRests{false};  // the stretch's Rests() after its last Apply, until a launch
  engine::Fresh<BallState> _state{BallState::Shot};
  // Timers (seconds).
  engine::Fresh<float> _lifeTimer{0.0f};
  engine::Fresh<float> _restTimer{0.0f};
  engine::Fresh<float> _groundTimer{0.0f};
  engine::Fresh<float> _fadeTimer{0.0f};
  engine::Fresh<float> _maxFixedStep{0.0f};
  engine::Fresh<float> _shotSpeed{0.0f};
  engine::Fresh<float> _sweepRadius{0.0f};
  engine::Fresh<engine::Vector3> _velocityLastStep;
  engine::Fresh<engine::Vector3> _lastSweepOrigin;
  engine::Fresh<engine::Vector3> _launchOrigin;
  engine::Fresh<std::vector<engine::RaycastHit>> _hits;
  engine::Fresh<std::shared_ptr<SharedStepCast>> _stepCast;
  engine::Fresh<std::shared_ptr<BallTunnelGuard>> _tunnelGuard;
  engine::Fresh<std::shared_ptr<BallUnstick>> _unstick;

  // References.
  engine::Fresh<engine::Handle<engine::SphereCollider>> _sphereCollider;
  engine::Fresh<Core::IEventBus*> _bus{nullptr};
  engine::Fresh<SpentCallback> _onSpent;
  engine::Fresh<BallShotAudit> _shotAudit;
  engine::Fresh<engine::Handle<engine::Component>> _pooled;
  engine::Fresh<bool> _pooledLookedUp{false};

  // Launch.
  engine::Fresh<engine::Quaternion> _launchRotation;
  engine::Fresh<engine::Vector3> _launchVelocity;

  // Authored pose.
  engine::Fresh<engine::BodyInterpolation> _authoredInterpolation{engine::BodyInterpolation::Interpolate};
  engine::Fresh<engine::Vector3> _authoredRendererScale{engine::Vector3(1.0f)};
  engine::Fresh<engine::Quaternion> _authoredRendererRotation;
  engine::Fresh<engine::Vector3> _authoredRootScale{engine::Vector3(1.0f)};

  // Shot modifiers.
  engine::Fresh<float> _impulseScale{1.0f};
  engine::Fresh<float> _pushCeilingScale{1.0f};
  engine::Fresh<float> _penetration{0.0f};

  // Preallocated buffers.
  engine::Fresh<std::vector<engine::Collider*>> _overlaps;
  engine::Fresh<std::vector<ResolvedContact>> _resolvedThisShot;
  engine::Fresh<std::vector<engine::Handle<Objects::BaseObject>>> _damagedThisShot;

  // Owned helpers.
  engine::Fresh<std::shared_ptr<BallStretch>> _stretch;
  engine::Fresh<std::shared_ptr<BallFade>> _tintFade;
  engine::Fresh<std::shared_ptr<BallShrinkFade>> _shrink;
  engine::Fresh<std::shared_ptr<BallDissolve>> _fade;
  engine::Fresh<std::shared_ptr<Impact::IImpactSolver>> _impact;
  engine::Fresh<std::shared_ptr<BallConfig>> _solverConfig;
  engine::Fresh<std::shared_ptr<IShockwaveEmitter>> _shockwave;
  engine::Fresh<int> _shockBursts{0};

  // Public state.
  engine::Fresh<int> _breaksThisShot{0};
  engine::Fresh<Contacts::LiveRef<Contacts::IMovingPlatform>> _touchingPlatform;
};

}  // namespace Quorvel::Gameplay
