/*
 * Turns blows, contacts and falls into one object's state changes. Configure readies an instance
 * for a level; after that ApplyImpact, HandleBodyCollision and OnPhysicsStep feed it events, and
 * each removal runs through Break, which announces it, or DespawnQuietly, which does not. Both set
 * _isBroken first, and the event handlers test that flag, so an object is removed once per
 * Configure. While the object rides a platform its body is kinematic and the carrier must release
 * it before forces can act. OnReturned drops the profile, registry and bus, so Configure has to
 * run again before the next use.
 */
#include "gameplay/levels/BaseObject.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "core/GameLayers.h"
#include "core/ObjectPhysicsDefaults.h"
#include "core/Signals.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "feel/contracts/PhysicsQuality.h"
#include "gameplay/levels/BodyCollisionRelay.h"
#include "gameplay/levels/ObjectContactOffset.h"
#include "kits/pooler/PooledObject.h"

namespace Quorvel::Objects {

using Contacts::PlatformReleaseCause;
using Core::GameLayers;
using engine::Vector3;
using Performance::PhysicsQuality;

// Leaves the collider untouched when the default offset is zero, negative or NaN, and skips the
// write when the value is already close enough.
void ApplyContactOffset(engine::Collider* collider) {
  if (!collider) return;
  const float offset = ObjectPhysicsDefaults::ContactOffset;
  if (!(offset > 0.0f)) return;
  if (engine::Approximately(collider->ContactOffset(), offset)) return;
  collider->SetContactOffset(offset);
}

std::array<engine::Collider*, 8>& BaseObject::CoverProbeHits() {
  static std::array<engine::Collider*, 8> hits{};
  return hits;
}

// Copies only what the template authors: type, size and the two handles. The members left out
// start from their default initialisers, so a clone of a damaged or riding object begins unbroken,
// unregistered and without a carrier.
BaseObject::BaseObject(const BaseObject& other)
    : engine::Component(other),
      IBreakable(),
      Contacts::IContactNodeOwner(),
      Contacts::IPlatformRider(),
      Core::Pooling::IPoolable(),
      IObjectCollisionHandler(),
      IPreSettleBody(),
      engine::ICollisionHandler(),
      objectType(other.objectType),
      size(other.size),
      rb(other.rb),
      meshRenderer(other.meshRenderer) {}

// The copied handles still name the source's body and renderer. They go through the map before
// OnCreate can rely on them, since OnCreate searches only when a handle is empty.
void BaseObject::RemapReferences(const engine::CloneMap& map) {
  rb = map.Remap(rb);
  meshRenderer = map.Remap(meshRenderer);
}

// The transform that gives the object's place in the world. With a child body that is the body's
// transform, because physics moves the child and not the root; if the child is gone the root
// stands in, so the result is never null.
engine::Transform* BaseObject::BodyTransform() const {
  // A body on the object's own scene object lives as long as this component runs.
  if (*_bodyIsRoot) return &Transform();
  engine::Object* body = _bodyObject->Get();
  return body ? &body->Transform() : &Transform();
}

void BaseObject::OnCreate() {
  if (!rb) {
    if (auto* body = Owner().GetComponentInChildren<engine::RigidBody>(true)) rb = engine::HandleOf(*body);
  }
  if (!meshRenderer) {
    if (auto* visual = Owner().GetComponentInChildren<engine::MeshRenderer>(true)) meshRenderer = engine::HandleOf(*visual);
  }
  // From here on the body's scene object decides the set-up. Without a body the root takes its
  // place, _bodyIsRoot is true and the collider list stays empty.
  engine::RigidBody* body = rb.Get();
  engine::Object& bodyObject = body ? body->Owner() : Owner();
  *_bodyObject = bodyObject.GetHandle();
  *_bodyIsRoot = &bodyObject == &Owner();
  _bodyColliders->clear();
  _bodyCollider->Reset();
  if (body) {
    // Only colliders on the body's own scene object are gathered, not those further down. The
    // first one serves as BodyCollider for the contact offset, the cover probe and platform
    // riding; the whole list receives the material.
    for (engine::Collider* c : bodyObject.GetComponents<engine::Collider>()) _bodyColliders->push_back(engine::HandleOf(*c));
    if (!_bodyColliders->empty()) *_bodyCollider = _bodyColliders->front();
  }
  engine::MeshRenderer* visual = meshRenderer.Get();
  _deform->Bind(visual ? &visual->Transform() : nullptr, BodyTransform());
  _damageVisual->Reset(Owner().GetComponent<IDamageStateVisual>());
  // A child body drifts away from the root during play, so its authored local pose is kept here
  // for OnRented to restore. Its contacts also reach another scene object, hence the relay that
  // passes them to HandleBodyCollision.
  if (body && !*_bodyIsRoot) {
    *_authoredBodyLocalPosition = bodyObject.Transform().localPosition();
    *_authoredBodyLocalRotation = bodyObject.Transform().localRotation();
    auto* relay = bodyObject.GetComponent<BodyCollisionRelay>();
    if (!relay) relay = &bodyObject.AddComponent<BodyCollisionRelay>();
    relay->Bind(this, this);
  }
}

float BaseObject::BallSpeedRetained() const {
  const auto& profile = *_profile;
  return profile ? profile->ballSpeedRetained : 1.0f;
}

// Scales a blast by one plus the profile's deflection: with ballDeflection 0.5 an impulse of 4
// becomes 6. Without a profile the impulse passes unchanged.
Vector3 BaseObject::ApplyBlastMultiplier(const Vector3& impulse) const {
  const auto& profile = *_profile;
  if (!profile) return impulse;
  return Vector3(impulse * (1.0f + profile->ballDeflection));
}

const Impact::ObjectImpactResponse& BaseObject::ImpactResponse() const {
  const auto& profile = *_profile;
  return profile ? profile->Impact() : Impact::ObjectImpactResponse::Neutral;
}

float BaseObject::FeelWeight() const {
  const auto& profile = *_profile;
  return profile ? profile->Impact().feelWeight : 0.0f;
}

Vector3 BaseObject::Position() const { return BodyTransform()->position(); }

engine::Quaternion BaseObject::Rotation() const { return BodyTransform()->rotation(); }

// Resets all per-level state and registers the object. The flags are cleared before the body is
// set up, because ApplyPhysicsQuality skips an object that has left play. Hit points start at one
// or more, so a profile with 0 still takes one breaking blow.
void BaseObject::Configure(std::shared_ptr<ObjectProfile> profile, IObjectRegistry* registry, Core::IEventBus* bus,
                           const StageBounds& bounds) {
  if (!profile) throw std::invalid_argument("profile");
  *_profile = std::move(profile);
  *_registry = registry;
  *_bus = bus;
  *_bounds = bounds;
  *_leftPlay = false;
  *_outOfPlayTime = 0.0f;
  *_isBroken = false;
  *_weakened = false;
  *_ballHitsTaken = 0;
  *_blowsSurvived = 0;
  *_hitPointsLeft = std::max((*_profile)->hitPoints, 1);
  if (IDamageStateVisual* damage = _damageVisual->Get()) damage->ResetVisual();
  _backstop->Reset();
  _touchingPlatform->Reset();
  // The carrier must hear of the change while the reference is still held; after the reset there
  // is nobody left to tell.
  TellCarrierRiderChanged();
  _carrier->Reset();
  *_riding = false;
  _deform->Reset();

  if (engine::RigidBody* body = rb.Get()) {
    // The body becomes dynamic first: ApplyPhysicsQuality ignores kinematic bodies, so a body left
    // kinematic by a platform would miss its solver counts and material.
    body->SetKinematic(false);
    ApplyBodyProfile();
    ApplyContactOffset(BodyCollider());
    body->SetCollisionDetectionMode(engine::CollisionDetection::Discrete);
    body->SetInterpolation(engine::BodyInterpolation::None);
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    // Only a body still on the default layer is moved, so a layer chosen on the template survives.
    if (body->Owner().Layer() == GameLayers::Default) body->Owner().SetLayer(GameLayers::ObjectCollider);
  }
  // Registration comes last, so the registry receives an object whose state and body are already
  // set.
  if (IObjectRegistry* r = *_registry) r->Register(this);
}

void BaseObject::ApplyBodyProfile() {
  engine::RigidBody* body = rb.Get();
  const auto& profile = *_profile;
  if (!body || !profile) return;
  body->SetMass(profile->GetMass(size));
  body->SetLinearDamping(profile->linearDamping);
  body->SetAngularDamping(profile->angularDamping);
  const float maxAngular = profile->Impact().maxAngularSpeed;
  // A limit of zero or less in the profile means no limit of its own, and the world's default is
  // used. Writing it each time also clears a limit left by an earlier profile.
  body->SetMaxAngularSpeed(maxAngular > 0.0f ? maxAngular : engine::PhysicsWorld::Current().DefaultMaxAngularSpeed());
  body->SetMaxDepenetrationSpeed(profile->maxDepenetrationVelocity);
  *_authoredSolverIterations = profile->solverIterations;
  ApplyPhysicsQuality();
}

// Applies the current quality level to solver counts and material. The version is stamped so that
// OnPhysicsStep calls this again only after the level changes. An object out of play is skipped,
// which keeps the lower solver count given by EnterOutOfPlay.
void BaseObject::ApplyPhysicsQuality() {
  *_solverStamp = PhysicsQuality::Version();
  engine::RigidBody* body = rb.Get();
  if (!body || body->IsKinematic() || *_leftPlay) return;
  const int iterations = PhysicsQuality::ClampIterations(*_authoredSolverIterations);
  const int velocityIterations = PhysicsQuality::ClampVelocityIterations(1);
  if (body->SolverIterations() != iterations) body->SetSolverIterations(iterations);
  if (body->SolverVelocityIterations() != velocityIterations) body->SetSolverVelocityIterations(velocityIterations);
  const auto& profile = *_profile;
  if (!profile) return;
  const float restitution = PhysicsQuality::ScaleBounciness(profile->GetBounciness(size));
  const std::shared_ptr<engine::PhysicsMaterial> material = profile->GetBodyMaterial(restitution);
  // Colliders that already hold the material are not written to, so a repeated call costs only the
  // comparisons.
  for (const auto& h : *_bodyColliders) {
    engine::Collider* c = h.Get();
    if (c && c->Material() != material) c->SetMaterial(material);
  }
}

// Swaps the tuning of a live object without touching its hit points, damage count or weakened
// state. A null profile keeps the current one and just applies it to the body again.
void BaseObject::RebindProfile(std::shared_ptr<ObjectProfile> profile) {
  if (*_isBroken) return;
  if (profile) *_profile = std::move(profile);
  ApplyBodyProfile();
}

// Takes one blow and returns true if it broke the object. Below hitImpulse nothing happens at all;
// from hitImpulse the object leaves its platform and the blow counts as survived; from
// breakImpulse it also costs a hit point. With hitImpulse 2, breakImpulse 5 and two hit points, a
// blow of 3 only shakes it, a first blow of 6 leaves one point and a second one breaks it in
// immediate mode.
bool BaseObject::ApplyImpact(const Vector3& point, const Vector3& impulse, BreakCause cause) {
  // The shared pointer is copied, not referenced, so the profile stays alive here even if breaking
  // returns the object to its pool and OnReturned resets the member.
  const auto profile = *_profile;
  if (*_isBroken || !profile) return false;
  const float strength = impulse.magnitude();
  if (strength < profile->hitImpulse) return false;

  ReleaseFromPlatform(PlatformReleaseCause::Impact);
  // The carrier reference outlives the object's own release, so neighbours within
  // ImpactShakeRadius can be shaken loose as well.
  if (Contacts::IRiderCarrier* carrier = _carrier->Get()) {
    carrier->ReleaseNear(Position(), ImpactShakeRadius, PlatformReleaseCause::Impact);
  }

  if (strength >= profile->breakImpulse) {
    --*_hitPointsLeft;
    if (cause == BreakCause::Ball) ++*_ballHitsTaken;
    if (*_hitPointsLeft <= 0) {
      // Ground and explosion blows finish the object in either mode; ball and chain blows do so
      // only in immediate mode.
      if (cause == BreakCause::Ground || cause == BreakCause::Explosion || profile->breakMode == BreakMode::Immediate) {
        Break(cause);
        return true;
      }
      // A ground-only object struck by a ball or a chain: weakened, and the backstop may
      // knock it off or concede; a blow it survives still counts as one.
      *_weakened = true;
      if (TryBackstopEscape(impulse) || *_isBroken) return true;
    }
  }

  // Hit signals are published here for causes other than the ball only.
  if (cause != BreakCause::Ball) {
    if (Core::IEventBus* bus = *_bus) {
      bus->Publish(Signals::ObjectHitSignal(point, strength, objectType, false, FeelWeight()));
    }
  }
  RegisterSurvivedBlow();
  OnDamaged(strength);
  return false;
}

// Counts the blow even when there is no damage visual, since BlowsSurvived is readable from
// outside. The visual gets the running total, not a step, and a profile may hold it back for this
// size.
void BaseObject::RegisterSurvivedBlow() {
  ++*_blowsSurvived;
  IDamageStateVisual* damage = _damageVisual->Get();
  if (!damage) return;
  const auto& profile = *_profile;
  if (!profile || profile->ShowsDamageBeforeLanding(size)) damage->ShowDamage(*_blowsSurvived);
}

// Pushes, spins and squashes an object that survived. The platform release comes first because a
// riding body is kinematic and would fail the check below, losing the push.
void BaseObject::ApplyReaction(const Impact::ImpactOutcome& outcome, const Vector3& direction) {
  if (*_isBroken) return;
  ReleaseFromPlatform(PlatformReleaseCause::Impact);
  engine::RigidBody* body = rb.Get();
  if (body && !body->IsKinematic()) {
    body->AddForce(outcome.Push, engine::ForceMode::Impulse);
    if (outcome.Torque != Vector3::zero()) body->AddTorque(outcome.Torque, engine::ForceMode::Impulse);
  }
  const auto& profile = *_profile;
  if (profile && profile->AllowsSurvivedImpactDeform(size) && profile->Impact().deformStrength > 0.0f) {
    _deform->Punch(direction, profile->Impact().deformStrength, profile->Impact().ResolvedDeformSeconds());
  }
}

// Keeps a ground-only object from standing for ever after enough ball hits. It must have used up
// its hit allowance, be nearly still and have nothing on top; then it gets a nudge for each
// attempt left, and once MaxAttempts is reached it breaks where it stands. Returns true only when
// it broke, so a nudge still counts as a survived blow in ApplyImpact.
bool BaseObject::TryBackstopEscape(const Vector3& blowImpulse) {
  const auto& profile = *_profile;
  if (!profile) return false;
  if (*_ballHitsTaken < profile->ResolvedGroundOnlyAllowance()) return false;
  engine::RigidBody* body = rb.Get();
  // A body that is missing or kinematic cannot be knocked off, so the object breaks at once.
  if (!body || body->IsKinematic()) {
    Break(BreakCause::Ball);
    return true;
  }
  // Anything faster than BackstopStandingSpeed is already moving and may fall by itself, so no
  // attempt is spent on it.
  if (body->Velocity().magnitude() > BackstopStandingSpeed) return false;
  if (IsCoveredFromAbove()) return false;
  if (_backstop->Attempts() < GroundOnlyBackstop::MaxAttempts) {
    const Vector3 dislodge = _backstop->ConsumeAttempt(blowImpulse);
    if (dislodge != Vector3::zero()) {
      body->AddForce(dislodge, engine::ForceMode::VelocityChange);
      body->WakeUp();
    }
    return false;
  }
  Break(BreakCause::Ball);
  return true;
}

bool BaseObject::IsCoveredFromAbove() const {
  engine::Collider* collider = BodyCollider();
  if (!collider) return false;
  const engine::Bounds bounds = collider->WorldBounds();
  const Vector3 c = bounds.center;
  const Vector3 e = bounds.extents;
  const float half = CoverProbeHeight / 2.0f;
  auto& hits = CoverProbeHits();
  const int count = engine::PhysicsWorld::Current().OverlapBox(
      Vector3(c.x, c.y + e.y + half, c.z), Vector3(std::max(e.x, 0.01f), half, std::max(e.z, 0.01f)),
      std::span<engine::Collider*>(hits), engine::Quaternion::identity(),
      static_cast<std::uint32_t>(GameLayers::ObjectMask), engine::QueryTriggers::Ignore);
  const engine::RigidBody* own = rb.Get();
  for (int i = 0; i < count; ++i) {
    engine::Collider* hit = hits[static_cast<std::size_t>(i)];
    // The probe touches the object's own top face, so hits on its own body are passed over.
    if (hit && hit->AttachedBody() != own) return true;
  }
  return false;
}

// The announced end of an object. The release runs before _isBroken is set and before the velocity
// is read, since a riding body is kinematic and would report none. Setting the flag ahead of the
// callbacks makes a nested Break return at once.
void BaseObject::Break(BreakCause cause) {
  if (*_isBroken) return;
  ReleaseFromPlatform(PlatformReleaseCause::Collapse);
  *_isBroken = true;
  TellCarrierRiderChanged();
  const Vector3 position = Position();
  const engine::Quaternion rotation = Rotation();
  Vector3 velocity;
  if (engine::RigidBody* body = rb.Get(); body && !body->IsKinematic()) velocity = body->Velocity();

  OnBeforeBreak(cause);

  int combo = 0;
  int remaining = 0;
  // The registry is told first, so the remaining count is read after it has handled this break.
  if (IObjectRegistry* registry = *_registry) {
    combo = registry->NotifyBroken(this, cause);
    remaining = registry->RemainingCount();
  }
  const auto& profile = *_profile;
  const GroundFinish finish = profile ? profile->GetGroundFinish(size) : GroundFinish::Shatter;
  // True when the ground finishes an object that earlier blows had weakened.
  const bool payoff = cause == BreakCause::Ground && *_weakened;
  if (Core::IEventBus* bus = *_bus) {
    bus->Publish(Signals::ObjectBrokenSignal(position, rotation, objectType, size, cause, combo, remaining,
                                             FeelWeight(), payoff, velocity, finish));
  }
  // Despawning comes after the signal because a return to the pool can clear the profile and the
  // bus used above.
  Despawn();
}

void BaseObject::OnCollisionEnter(const engine::Collision& collision) {
  // A child body's contacts arrive through its relay.
  if (*_bodyIsRoot) HandleBodyCollision(collision);
}

void BaseObject::HandleBodyCollision(const engine::Collision& collision) {
  if (*_isBroken || !*_profile) return;
  switch (collision.layer) {
    case GameLayers::ObjectCollider:
      // A gentle touch from a neighbour leaves a rider in place; only a relative speed above
      // PlatformKnockSpeed shakes it off.
      if (*_riding && collision.relativeVelocity.magnitude() > PlatformKnockSpeed) {
        ReleaseFromPlatform(PlatformReleaseCause::Chain);
      }
      ChainContact(collision.impulse);
      return;
    case GameLayers::Ground:
      GroundContact(collision.relativeVelocity.magnitude());
      return;
    default:
      return;
  }
}

// Relies on the caller's profile check. An object that can break on the ground does so if it is
// weakened, has already left play or lands fast enough; otherwise it just leaves play. With
// groundBreakSpeed 3, a landing at 2 puts it out of play and the next ground contact breaks it at
// any speed.
void BaseObject::GroundContact(float speed) {
  const auto& profile = *_profile;
  if (profile->breaksOnGround || *_weakened) {
    if (*_leftPlay || *_weakened || speed >= profile->groundBreakSpeed) {
      Break(BreakCause::Ground);
      return;
    }
  } else if (*_leftPlay) {
    return;
  }
  EnterOutOfPlay(Position());
}

void BaseObject::ChainContact(const Vector3& impulse) {
  const auto& profile = *_profile;
  // A chainBreakImpulse of zero or less switches chain damage off.
  if (!(profile->chainBreakImpulse > 0.0f) || impulse.magnitude() < profile->chainBreakImpulse) return;
  --*_hitPointsLeft;
  // In ground-only mode a chain never breaks the object; it marks it weakened, so the next ground
  // contact will.
  if (*_hitPointsLeft < 1) {
    if (profile->breakMode == BreakMode::Immediate) {
      Break(BreakCause::Chain);
      return;
    }
    *_weakened = true;
  }
  RegisterSurvivedBlow();
}

// Marks the object as cleared, once per Configure, though it stays in the scene until it breaks or
// is cleaned up. The registry hears of it before the count is read for the signal.
void BaseObject::EnterOutOfPlay(const Vector3& position) {
  if (*_leftPlay) return;
  *_leftPlay = true;
  TellCarrierRiderChanged();
  *_outOfPlayTime = 0.0f;
  if (IObjectRegistry* registry = *_registry) registry->NotifyLeftPlay(this);
  // Only ever lowers the solver count: 12 becomes 4, while 3 stays 3.
  if (engine::RigidBody* body = rb.Get(); body && !body->IsKinematic() && body->SolverIterations() > ClearedSolverIterations) {
    body->SetSolverIterations(ClearedSolverIterations);
  }
  if (Core::IEventBus* bus = *_bus) {
    const int remaining = *_registry ? (*_registry)->RemainingCount() : 0;
    bus->Publish(Signals::ObjectClearedSignal(position, objectType, remaining));
  }
}

void BaseObject::OnPhysicsStep() {
  if (*_isBroken) return;
  const float dt = engine::Time::DeltaTime();
  if (PhysicsQuality::Version() != *_solverStamp) ApplyPhysicsQuality();
  if (_deform->IsActive()) _deform->Tick(dt);
  const Vector3 position = Position();
  // An object that drops past both heights in one step is still reported as cleared before it is
  // removed.
  if (!*_leftPlay && position.y < _bounds->ClearedBelowY()) EnterOutOfPlay(position);
  if (position.y < _bounds->KillPlaneY()) {
    DespawnQuietly();
    return;
  }
  if (*_leftPlay) OutOfPlayCleanup(dt);
}

// Removes a cleared object once its linger time is over and it is at rest, or after three times
// that long even if it still moves. With a linger of 2 seconds, a sleeping body goes at 2 and a
// rolling one at 6. A linger of zero or less turns the clean-up off.
void BaseObject::OutOfPlayCleanup(float dt) {
  const float linger = _bounds->OutOfPlayLinger();
  if (!(linger > 0.0f)) return;
  *_outOfPlayTime += dt;
  if (*_outOfPlayTime < linger) return;
  engine::RigidBody* body = rb.Get();
  if (!body || body->IsKinematic() || body->IsSleeping() || *_outOfPlayTime >= 3.0f * linger) DespawnQuietly();
}

// Removes the object without a broken signal or combo. Setting _isBroken stops later contacts and
// blows from breaking it again.
void BaseObject::DespawnQuietly() {
  if (*_isBroken) return;
  *_isBroken = true;
  TellCarrierRiderChanged();
  if (IObjectRegistry* registry = *_registry) registry->Unregister(this);
  Despawn();
}

void BaseObject::Despawn() {
  if (Contacts::IRiderCarrier* carrier = _carrier->Get()) carrier->NotifyStageChanged();
  _touchingPlatform->Reset();
  _deform->Reset();
  using CoreModules::ObjectPoolerSystem::Runtime::Pools::PooledObject;
  // The pool's stamp stays on the object once added; a missing one is looked for again.
  auto* pooled = static_cast<PooledObject*>(_pooled->Get());
  if (!pooled) {
    pooled = Owner().GetComponent<PooledObject>();
    if (pooled) *_pooled = engine::HandleOf(*static_cast<engine::Component*>(pooled));
  }
  if (pooled && pooled->IsPooled()) {
    pooled->ReturnToPool();
  } else {
    // An object that did not come from a pool is switched off, not destroyed.
    Owner().SetActive(false);
  }
}

void BaseObject::TellCarrierRiderChanged() {
  if (Contacts::IRiderCarrier* carrier = _carrier->Get()) carrier->NotifyRiderChanged();
}

bool BaseObject::CanRidePlatform() const { return !*_isBroken && !*_leftPlay && rb.Get() != nullptr; }

// Clears the speeds while the body is still dynamic, then hands its motion to the carrier by
// making it kinematic.
void BaseObject::OnAttachedToPlatform(Contacts::IRiderCarrier* carrier) {
  _carrier->Reset(carrier);
  *_riding = true;
  _touchingPlatform->Reset(carrier);
  if (engine::RigidBody* body = rb.Get()) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    body->SetKinematic(true);
  }
}

// Undoes the attachment in reverse: the body turns dynamic before it is given speeds. _carrier is
// kept on purpose, as ApplyImpact and Despawn still notify it after the release.
void BaseObject::OnReleasedFromPlatform(const Vector3& velocity, const Vector3& angularVelocity,
                                        PlatformReleaseCause /*cause*/) {
  *_riding = false;
  if (engine::RigidBody* body = rb.Get()) {
    body->SetKinematic(false);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(angularVelocity);
    body->WakeUp();
  }
}

void BaseObject::ReleaseFromPlatform(PlatformReleaseCause cause) {
  if (!*_riding) return;
  if (Contacts::IRiderCarrier* carrier = _carrier->Get()) carrier->Release(this, cause);
}

// Restores what must be right before Configure runs: the child body's authored pose, free
// constraints and no pre-settle in progress.
void BaseObject::OnRented() {
  if (IDamageStateVisual* damage = _damageVisual->Get()) damage->ResetVisual();
  _deform->Reset();
  *_blowsSurvived = 0;
  *_preSettling = false;
  engine::RigidBody* body = rb.Get();
  if (!body) return;
  if (!*_bodyIsRoot) {
    body->Transform().SetLocalPosition(*_authoredBodyLocalPosition);
    body->Transform().SetLocalRotation(*_authoredBodyLocalRotation);
  }
  body->SetConstraints(engine::BodyConstraints::None);
}

// Cuts the ties to the level. With the profile gone, ApplyImpact and HandleBodyCollision ignore
// late events until the next Configure.
void BaseObject::OnReturned() {
  if (IObjectRegistry* registry = *_registry) registry->Unregister(this);
  _profile->reset();
  *_registry = nullptr;
  *_bus = nullptr;
  TellCarrierRiderChanged();
  _carrier->Reset();
  *_riding = false;
  _touchingPlatform->Reset();
}

// Lets the body move only up and down, without turning, so a stack can close its gaps without
// sliding. Returns false if it cannot take part. A second call is refused as well, because it
// would save the frozen constraints as the ones to restore.
bool BaseObject::BeginPreSettle() {
  engine::RigidBody* body = rb.Get();
  if (!body || body->IsKinematic() || *_isBroken || *_riding || *_preSettling) return false;
  *_preSettleConstraints = body->Constraints();
  body->SetConstraints(engine::BodyConstraints::FreezePositionX | engine::BodyConstraints::FreezePositionZ |
                       engine::BodyConstraints::FreezeRotation);
  body->SetVelocity(Vector3::zero());
  body->SetAngularVelocity(Vector3::zero());
  body->WakeUp();
  *_preSettling = true;
  return true;
}

// Speed up or down without sign; a missing, kinematic or sleeping body counts as settled with 0.
float BaseObject::VerticalSpeed() const {
  engine::RigidBody* body = rb.Get();
  if (!body || body->IsKinematic() || body->IsSleeping()) return 0.0f;
  return std::fabs(body->Velocity().y);
}

// Does nothing without a successful BeginPreSettle. The speeds are cleared so that no motion from
// settling carries over into play.
void BaseObject::EndPreSettle() {
  if (!*_preSettling) return;
  *_preSettling = false;
  engine::RigidBody* body = rb.Get();
  if (!body) return;
  body->SetConstraints(*_preSettleConstraints);
  if (!body->IsKinematic()) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
}

void BaseObject::SettleImmediately() {
  engine::RigidBody* body = rb.Get();
  if (!body || body->IsKinematic()) return;
  body->SetVelocity(Vector3::zero());
  body->SetAngularVelocity(Vector3::zero());
  body->Sleep();
}

}  // namespace Quorvel::Objects
