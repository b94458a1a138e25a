#pragma once
// The breakable object on every object template. It owns the object's body (on its own
// scene object or a child), counts hit points and decides when a blow, a blast, a chain
// contact or the ground breaks it; in ground-only mode blows only weaken it and the
// ground finishes it, with a backstop that keeps a level from stalling. It notices when
// it has left play, rides moving tables, takes part in the build-time pre-settle and
// returns itself to its pool. Contacts are handled on contact begin only.

#include <array>
#include <memory>

#include "core/FloatTriplet.h"
#include "core/IEventBus.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/levels/GroundOnlyBackstop.h"
#include "gameplay/levels/IBreakable.h"
#include "gameplay/levels/IContactNodeOwner.h"
#include "gameplay/levels/IDamageStateVisual.h"
#include "gameplay/levels/IObjectCollisionHandler.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/levels/IPlatformRider.h"
#include "gameplay/levels/IPreSettleBody.h"
#include "gameplay/levels/IRiderCarrier.h"
#include "gameplay/levels/LiveRef.h"
#include "gameplay/levels/ObjectProfile.h"
#include "gameplay/levels/StageBounds.h"
#include "gameplay/levels/VisualDeform.h"
#include "core/pooling/IPoolable.h"

namespace Quorvel::Objects {

class BaseObject : public engine::Component,
                   public IBreakable,
                   public Contacts::IContactNodeOwner,
                   public Contacts::IPlatformRider,
                   public Core::Pooling::IPoolable,
                   public IObjectCollisionHandler,
                   public IPreSettleBody,
                   public engine::ICollisionHandler {
 public:
  static constexpr float PlatformKnockSpeed = 1.5f;
  static constexpr float BackstopStandingSpeed = 1.5f;
  static constexpr float ImpactShakeRadius = 1.75f;
  static constexpr float CoverProbeHeight = 0.35f;
  static constexpr int ClearedSolverIterations = 4;

  // Authored on the template.
  ObjectType objectType = ObjectType::CanCylinder;
  Util::FloatTriplet size{1.0f, 1.0f, 1.0f};
  engine::Handle<engine::RigidBody> rb;             // found on the object or below when not set

 private:
  // Read by every physics step and by the table's rider pass: kept beside the body handle so
  // that those reads share one or two cache lines.
  engine::Fresh<bool> _isBroken{false};
  engine::Fresh<bool> _leftPlay{false};
  engine::Fresh<bool> _riding{false};
  engine::Fresh<bool> _bodyIsRoot{true};
  engine::Fresh<int> _solverStamp{0};
  engine::Fresh<StageBounds> _bounds{StageBounds::Unbounded()};
  engine::Fresh<engine::Handle<engine::Object>> _bodyObject;
  engine::Fresh<VisualDeform> _deform;

 public:
  engine::Handle<engine::MeshRenderer> meshRenderer;  // likewise

  BaseObject() = default;
  BaseObject(const BaseObject& other);

  // IBreakable
  ObjectType Type() const override { return objectType; }
  bool IsBroken() const override { return *_isBroken; }
  float BallSpeedRetained() const override;
  bool ApplyImpact(const engine::Vector3& point, const engine::Vector3& impulse, BreakCause cause) override;
  void Break(BreakCause cause) override;

  // IContactNodeOwner
  Contacts::IMovingPlatform* TouchingPlatform() const override { return _touchingPlatform->Get(); }
  void SetTouchingPlatform(Contacts::IMovingPlatform* platform) override { _touchingPlatform->Reset(platform); }
  Contacts::IPlatformRider* AsPlatformRider() override { return this; }
  engine::Transform* OwnerTransform() const override { return &Transform(); }
  engine::RigidBody* Body() const override { return rb.Get(); }
  engine::Vector3 ApplyBlastMultiplier(const engine::Vector3& impulse) const override;

  // IPlatformRider
  engine::Transform* RiderTransform() const override { return BodyTransform(); }
  engine::RigidBody* RiderBody() const override { return rb.Get(); }
  engine::Collider* RiderCollider() const override { return BodyCollider(); }
  bool IsRidingPlatform() const override { return *_riding; }
  bool CanRidePlatform() const override;
  void OnAttachedToPlatform(Contacts::IRiderCarrier* carrier) override;
  void OnReleasedFromPlatform(const engine::Vector3& velocity, const engine::Vector3& angularVelocity,
                              Contacts::PlatformReleaseCause cause) override;

  // IPoolable
  void OnRented() override;
  void OnReturned() override;

  // IObjectCollisionHandler
  void HandleBodyCollision(const engine::Collision& collision) override;

  // IPreSettleBody
  bool BeginPreSettle() override;
  float VerticalSpeed() const override;
  float Height() const override { return Position().y; }
  void EndPreSettle() override;

  // A profile is required (null throws std::invalid_argument("profile")).
  virtual void Configure(std::shared_ptr<ObjectProfile> profile, IObjectRegistry* registry, Core::IEventBus* bus,
                         const StageBounds& bounds);

  const Impact::ObjectImpactResponse& ImpactResponse() const;
  float FeelWeight() const;
  engine::Vector3 Position() const;
  engine::Quaternion Rotation() const;
  const Util::FloatTriplet& Size() const { return size; }
  int SizeSteps() const { return size.GetLongestAxisSteps(); }
  engine::Collider* BodyCollider() const { return _bodyCollider->Get(); }
  engine::MeshRenderer* Visual() const { return meshRenderer.Get(); }
  void ApplyReaction(const Impact::ImpactOutcome& outcome, const engine::Vector3& direction);
  void ReleaseFromPlatform(Contacts::PlatformReleaseCause cause);
  void RebindProfile(std::shared_ptr<ObjectProfile> profile);
  void SettleImmediately();

  const std::shared_ptr<ObjectProfile>& Profile() const { return *_profile; }
  IObjectRegistry* Registry() const { return *_registry; }
  Core::IEventBus* Bus() const { return *_bus; }
  const StageBounds& Bounds() const { return *_bounds; }
  int HitPointsLeft() const { return *_hitPointsLeft; }
  bool HasLeftPlay() const { return *_leftPlay; }
  bool IsWeakened() const { return *_weakened; }
  int BallHitsTaken() const { return *_ballHitsTaken; }
  int BlowsSurvived() const { return *_blowsSurvived; }
  const GroundOnlyBackstop& Backstop() const { return *_backstop; }
  const VisualDeform& Deform() const { return *_deform; }

  // The contacts of a body on the object's own scene object (begin only).
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void RemapReferences(const engine::CloneMap& map) override;

  virtual void OnBeforeBreak(BreakCause /*cause*/) {}
  virtual void OnDamaged(float /*impulseMagnitude*/) {}
  virtual void Despawn();

  engine::Transform* BodyTransform() const;
  bool BodyIsRoot() const { return *_bodyIsRoot; }

 private:
  void ApplyBodyProfile();
  void ApplyPhysicsQuality();
  void RegisterSurvivedBlow();
  bool TryBackstopEscape(const engine::Vector3& blowImpulse);
  bool IsCoveredFromAbove() const;
  void GroundContact(float speed);
  void ChainContact(const engine::Vector3& impulse);
  void EnterOutOfPlay(const engine::Vector3& position);
  void OutOfPlayCleanup(float dt);
  void DespawnQuietly();
  // The carrier polls no rider's riding answers until one tells it they moved.
  void TellCarrierRiderChanged();

  engine::Fresh<std::shared_ptr<ObjectProfile>> _profile;
  engine::Fresh<IObjectRegistry*> _registry{nullptr};
  engine::Fresh<Core::IEventBus*> _bus{nullptr};
  engine::Fresh<int> _hitPointsLeft{1};
  engine::Fresh<float> _outOfPlayTime{0.0f};
  engine::Fresh<bool> _weakened{false};
  engine::Fresh<int> _ballHitsTaken{0};
  engine::Fresh<Contacts::LiveRef<IDamageStateVisual>> _damageVisual;
  engine::Fresh<int> _blowsSurvived{0};
  engine::Fresh<GroundOnlyBackstop> _backstop;
  engine::Fresh<engine::Handle<engine::Collider>> _bodyCollider;
  engine::Fresh<std::vector<engine::Handle<engine::Collider>>> _bodyColliders;
  engine::Fresh<Contacts::LiveRef<Contacts::IRiderCarrier>> _carrier;
  engine::Fresh<engine::Vector3> _authoredBodyLocalPosition;
  engine::Fresh<engine::Quaternion> _authoredBodyLocalRotation;
  engine::Fresh<Contacts::LiveRef<Contacts::IMovingPlatform>> _touchingPlatform;
  engine::Fresh<engine::BodyConstraints> _preSettleConstraints{engine::BodyConstraints::None};
  engine::Fresh<bool> _preSettling{false};
  engine::Fresh<int> _authoredSolverIterations{1};
  engine::Fresh<engine::Handle<engine::Component>> _pooled;  // the pool's stamp, once found

  // The cover probe's buffer, shared by every object (main thread only).
  static std::array<engine::Collider*, 8>& CoverProbeHits();
};

}  // namespace Quorvel::Objects
