/*
 * Takes one reusable ball from creation to its return to the pool. Components are found and
 * helpers built once; Initialize then supplies the config, which ApplySpec needs to turn the new
 * size into a mass, and Shoot clears the last shot's state and launches the body. Collisions move
 * the state from Shot to HitObject or HitGround and publish signals. A fade runs on frame updates,
 * with the body frozen or still rolling, and ends in Spend, which reports through the callback;
 * Recycle gives the ball back. The _spent and _fading flags gate collisions, updates and fading.
 */
#include "gameplay/ball/Ball.h"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "core/Signals.h"
#include "core/pooling/PooledBody.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "gameplay/ball/BallImpactSolver.h"
#include "kits/pooler/PooledObject.h"

namespace Quorvel::Gameplay {

using Core::GameLayers;
using Core::Pooling::PooledBody;
using engine::Vector3;
using PooledObject = CoreModules::ObjectPoolerSystem::Runtime::Pools::PooledObject;

namespace {

constexpr std::uint32_t ObjectBits = static_cast<std::uint32_t>(GameLayers::ObjectMask);
constexpr std::uint32_t BallBits = static_cast<std::uint32_t>(GameLayers::BallMask);

engine::Handle<engine::Transform> HandleOfTransform(engine::Transform& transform) {
  return engine::Handle<engine::Transform>(&transform, transform.Owner().GetHandle().Ref());
}

}  // namespace

// ---- collider arming --------------------------------------------------------------------

void BallColliderArm::Arm(engine::RigidBody* body, engine::Collider* collider) {
  if (body) body->SetDetectCollisions(true);
  if (collider) {
    collider->SetEnabled(true);
    // Starts from the mask already there, so other layers keep their setting. Clearing the ball
    // bits undoes what a rolling fade added in BeginFade; the object bits go in last and win. With
    // ball bit 0010 and object bit 1000, a mask of 0110 becomes 1100.
    const std::uint32_t excludes = (collider->ExcludeLayers() & ~BallBits) | ObjectBits;
    if (collider->ExcludeLayers() != excludes) collider->SetExcludeLayers(excludes);
  }
}

// Leaves the exclude mask as it is; the next Arm puts it right.
void BallColliderArm::Disarm(engine::RigidBody* body, engine::Collider* collider) {
  if (body) body->SetDetectCollisions(false);
  if (collider) collider->SetEnabled(false);
}

// ---- creation -----------------------------------------------------------------------------

Ball::Ball(const Ball& other)
    : engine::Component(other),
      Contacts::IContactNodeOwner(),
      Core::Pooling::IPoolable(),
      engine::ICollisionHandler(),
      ballRenderer(other.ballRenderer),
      ballCollider(other.ballCollider),
      rb(other.rb) {}

// The copy constructor takes over the source's three handles, so a clone would go on driving the
// source's body, renderer and collider without this step.
void Ball::RemapReferences(const engine::CloneMap& map) {
  rb = map.Remap(rb);
  ballRenderer = map.Remap(ballRenderer);
  ballCollider = map.Remap(ballCollider);
}

// Fills empty handles and leaves wired ones alone, so it can be called again without replacing a
// deliberate choice.
void Ball::Validate() {
  if (!rb) {
    if (auto* body = Owner().GetComponentInChildren<engine::RigidBody>(true)) rb = engine::HandleOf(*body);
  }
  if (!ballRenderer) {
    if (auto* renderer = Owner().GetComponentInChildren<engine::MeshRenderer>(true)) {
      ballRenderer = engine::HandleOf(*renderer);
    }
  }
  if (!ballCollider) {
    if (auto* collider = Owner().GetComponentInChildren<engine::Collider>(true)) ballCollider = engine::HandleOf(*collider);
  }
}

void Ball::OnCreate() {
  // There is no editor pass here: a template wired in code gets its references now.
  Validate();
  _hits->resize(HitBufferSize);
  _overlaps->assign(OverlapBufferSize, nullptr);
  _resolvedThisShot->reserve(ResolvedCapacity);
  _damagedThisShot->reserve(ResolvedCapacity);
  // With a missing or non-sphere collider the handle stays empty, MeasureColliderRadius returns 0
  // and the radius comes from the config.
  if (auto* sphere = dynamic_cast<engine::SphereCollider*>(ballCollider.Get())) *_sphereCollider = engine::HandleOf(*sphere);

  *_authoredRootScale = Transform().localScale();
  *_maxFixedStep = engine::Time::FixedDeltaTime();
  // Keeps the solver from pushing the ball off objects; the step cast below is built on the same
  // bits.
  if (engine::Collider* collider = ballCollider.Get()) collider->SetExcludeLayers(collider->ExcludeLayers() | ObjectBits);

  *_unstick = std::make_shared<BallUnstick>(ballCollider, UnstickOverlaps);
  *_tunnelGuard = std::make_shared<BallTunnelGuard>(GuardHits);
  *_stepCast = std::make_shared<SharedStepCast>(ObjectBits, StepCastHits);

  engine::MeshRenderer* renderer = ballRenderer.Get();
  // The authored scale and rotation are read before any effect touches the renderer, because the
  // shrink and the stretch both take them as their starting shape.
  if (renderer) {
    *_authoredRendererScale = renderer->Transform().localScale();
    *_authoredRendererRotation = renderer->Transform().localRotation();
  }
  const std::vector<engine::Renderer*> renderers = Owner().GetComponentsInChildren<engine::Renderer>(true);
  *_tintFade = std::make_shared<BallFade>(renderers);
  // Without a renderer _shrink stays null, and BallDissolve is handed that null beside the tint
  // fade. It receives raw pointers, so it holds no share in either object.
  if (renderer) *_shrink = std::make_shared<BallShrinkFade>(HandleOfTransform(renderer->Transform()), *_authoredRendererScale);
  *_fade = std::make_shared<BallDissolve>(_tintFade->get(), _shrink->get());

  if (engine::RigidBody* body = rb.Get()) {
    body->SetCollisionDetectionMode(engine::CollisionDetection::Continuous);
    *_authoredInterpolation = engine::BodyInterpolation::Interpolate;
    // Interpolate is recorded as the authored mode whatever the body had, while the body itself
    // starts with none.
    body->SetInterpolation(engine::BodyInterpolation::None);
  }
}

// Re-arms on each enable, which also undoes the Disarm done by Recycle before it deactivates an
// unpooled ball.
void Ball::OnEnable() { PreparePhysicsShape(); }

// ---- configuration ----------------------------------------------------------------------

void Ball::Initialize(std::shared_ptr<BallConfig> config, Core::IEventBus* bus, SpentCallback onSpent) {
  *_config = std::move(config);
  *_bus = bus;
  *_onSpent = std::move(onSpent);
  BallConfig* cfg = _config->get();
  // Initialize may run again on a reused ball: the solver is rebuilt when there is none yet or
  // when the config is a different object, not when values inside the same config change.
  if (cfg && (!*_impact || *_solverConfig != *_config)) {
    *_impact = std::make_shared<BallImpactSolver>(*_config);
    *_solverConfig = *_config;
  }
  if (!*_shockwave) *_shockwave = std::make_shared<PhysicsShockwaveEmitter>(&ShockwaveSolver::Shared());
  // The radius has to be settled before MassFromDensity below, which reads _sweepRadius. A
  // measured collider wins over the configured radius.
  const float measured = MeasureColliderRadius();
  *_sweepRadius = measured > 0.0f ? measured : (cfg ? cfg->radius : 0.0f);
  // Runs on the first call that brings a config, so the stretch keeps the limits of that config
  // through later calls.
  if (!*_initialized && cfg) {
    *_initialized = true;
    if (engine::MeshRenderer* renderer = ballRenderer.Get()) {
      *_stretch = std::make_shared<BallStretch>(HandleOfTransform(renderer->Transform()), *_authoredRendererScale,
                                                *_authoredRendererRotation, cfg->maxStretch, cfg->launchStretchSeconds,
                                                cfg->stretchSlewPerSecond);
    }
  }
  if (engine::RigidBody* body = rb.Get()) body->SetMass(MassFromDensity());
  if (*_shrink && cfg) (*_shrink)->EndScale = cfg->fadeEndScale;
  if (engine::Collider* collider = ballCollider.Get(); collider && cfg) {
    std::shared_ptr<engine::PhysicsMaterial> material = cfg->BodyMaterial();
    // Compares by pointer first, so repeated calls with an unchanged material leave the collider
    // untouched.
    if (collider->Material() != material) collider->SetMaterial(std::move(material));
  }
}

void Ball::ApplySpec(const ShotSpec& shotSpec) {
  *_impulseScale = shotSpec.ImpulseScale();
  *_pushCeilingScale = shotSpec.PushCeilingScale();
  *_penetration = shotSpec.Penetration();
  // Scales from the authored size, not the current one, so specs do not compound: 1.5 followed by
  // 2 gives 2, not 3.
  Transform().SetLocalScale(*_authoredRootScale * shotSpec.SizeScale());
  // Must follow the scaling, since the measured radius includes the world scale. The fallback has
  // no such scale in it and is multiplied by hand.
  const float measured = MeasureColliderRadius();
  const float radius = *_config ? (*_config)->radius : 0.0f;
  *_sweepRadius = measured > 0.0f ? measured : radius * shotSpec.SizeScale();
  // Mass grows with the cube of the radius: a ball twice as wide weighs eight times as much,
  // unless the lower limit applies.
  if (engine::RigidBody* body = rb.Get()) body->SetMass(MassFromDensity());
}

float Ball::MeasureColliderRadius() const {
  engine::SphereCollider* sphere = _sphereCollider->Get();
  if (!sphere) return 0.0f;
  const Vector3 scale = sphere->Transform().lossyScale();
  // The largest axis decides, and fabs keeps mirrored scales positive: radius 0.5 under scale (1,
  // -2, 1) gives 1.0.
  return sphere->Radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

// Volume of a sphere times density: radius 0.5 and density 2 give about 1.05. The result is held
// at 0.01 or more, a radius of 1e-4 or less is replaced by the configured one, and without a
// config the mass is 1.
float Ball::MassFromDensity() const {
  const BallConfig* cfg = _config->get();
  if (!cfg) return 1.0f;
  const float r = *_sweepRadius > 1e-4f ? *_sweepRadius : cfg->radius;
  return std::max(0.01f, 4.1887903f * r * r * r * cfg->density);
}

// ---- physics shape ------------------------------------------------------------------------

void Ball::PreparePhysicsShape() {
  // If the collider handle has gone empty, the sphere handle must be renewed with it, or later
  // measurements would use the old collider.
  if (!ballCollider) {
    if (auto* collider = Owner().GetComponentInChildren<engine::Collider>(true)) ballCollider = engine::HandleOf(*collider);
    auto* sphere = dynamic_cast<engine::SphereCollider*>(ballCollider.Get());
    *_sphereCollider = sphere ? engine::HandleOf(*sphere) : engine::Handle<engine::SphereCollider>();
  }
  engine::RigidBody* body = rb.Get();
  if (body) {
    // Reverses FreezeBody in the opposite order: dynamic first, then Continuous. Between them,
    // these two methods do not leave a kinematic body in Continuous mode.
    if (body->IsKinematic()) body->SetKinematic(false);
    if (body->CollisionDetectionMode() != engine::CollisionDetection::Continuous) {
      body->SetCollisionDetectionMode(engine::CollisionDetection::Continuous);
    }
  }
  BallColliderArm::Arm(body, ballCollider.Get());
}

// The velocities are cleared while the body may still be dynamic. Once it is kinematic, StopBody
// returns early, so Spend and Recycle can call that without harm.
void Ball::FreezeBody() {
  engine::RigidBody* body = rb.Get();
  if (!body) return;
  body->SetVelocity(Vector3::zero());
  body->SetAngularVelocity(Vector3::zero());
  body->SetCollisionDetectionMode(engine::CollisionDetection::Speculative);
  body->SetKinematic(true);
}

void Ball::StopBody() {
  engine::RigidBody* body = rb.Get();
  if (!body || body->IsKinematic()) return;
  body->SetVelocity(Vector3::zero());
  body->SetAngularVelocity(Vector3::zero());
}

// Reads the launch origin, rotation and velocity, so Shoot must have stored them first. Preparing
// comes before the velocity because a body frozen by the last fade is still kinematic.
void Ball::CommitLaunchPose() {
  PreparePhysicsShape();
  engine::RigidBody* body = rb.Get();
  if (!body) return;
  PooledBody::Teleport(body, *_launchOrigin, *_launchRotation);
  body->SetVelocity(*_launchVelocity);
  body->SetAngularVelocity(Vector3::zero());
}

Vector3 Ball::Forward() const { return Transform().forward(); }

// ---- shot -----------------------------------------------------------------------------------

void Ball::Shoot(const Vector3& direction, float speed) { Shoot(Transform().position(), direction, speed); }

void Ball::Shoot(const Vector3& origin, const Vector3& direction, float speed) {
  *_spent = false;
  *_hasHit = false;
  *_slowApplied = false;
  *_fading = false;
  *_rollingFade = false;
  *_lifeTimer = *_restTimer = *_groundTimer = *_fadeTimer = 0.0f;
  *_state = BallState::Shot;
  *_breaksThisShot = 0;
  _touchingPlatform->Reset();
  if (*_fade) (*_fade)->Reset();
  PreparePhysicsShape();
  if (!rb) return;

  // Directions of length 0.01 or less count as none and become world forward. Otherwise the length
  // is dropped: (3, 0, 4) at speed 10 launches with velocity (6, 0, 8).
  const Vector3 dir = direction.sqrMagnitude() > 1e-4f ? direction.normalized() : Vector3::forward();
  *_launchOrigin = origin;
  *_launchRotation = engine::LookRotation(dir);
  *_shotSpeed = speed;
  *_launchVelocity = dir * speed;
  *_awaitingFirstIntegration = true;
  CommitLaunchPose();

  // Replaces the roll or impact damping that the previous shot may have left on the body.
  rb->SetLinearDamping(*_config ? (*_config)->airDamping : 0.0f);
  rb->SetAngularDamping(0.05f);

  *_velocityLastStep = *_launchVelocity;
  *_lastSweepOrigin = *_launchOrigin;
  *_hasSweepOrigin = true;
  // Both lists belong to one shot; entries from the last one must not carry over into this one.
  _resolvedThisShot->clear();
  _damagedThisShot->clear();
  *_shockBursts = 0;
  *_sweepOriginIsMuzzle = true;
  if (*_stretch) (*_stretch)->Launch();
  *_stretchRests = false;
}

// ---- contacts -----------------------------------------------------------------------------

void Ball::OnCollisionEnter(const engine::Collision& collision) {
  // The config test also protects HandleGroundHit, which dereferences the config unchecked.
  if (*_spent || *_fading || !*_config) return;
  // A collision without contact points is placed at the body, or at the transform when there is no
  // body.
  const Vector3 point = collision.contacts.empty() ? (rb ? rb->Position() : Transform().position())
                                                   : collision.contacts.front().point;
  Signals::SurfaceKind kind = Signals::SurfaceKind::Table;
  // Ground returns before MarkHit, so landing does not count as a hit and _hasHit still tells
  // whether something else was struck first.
  if (collision.layer == GameLayers::Ground) {
    HandleGroundHit(point);
    return;
  }
  if (collision.layer == GameLayers::Obstacle) kind = Signals::SurfaceKind::Obstacle;
  // Uses the stored speed from before the contact, since the body's own velocity may already hold
  // the bounce.
  if (*_bus) (*_bus)->Publish(Signals::SurfaceHitSignal(point, _velocityLastStep->magnitude(), kind));
  MarkHit();
}

void Ball::HandleGroundHit(const Vector3& point) {
  // The first landing of a shot counts; later bounces neither publish again nor restart the
  // timers.
  if (*_state == BallState::HitGround) return;
  const BallConfig& cfg = **_config;
  *_restTimer = 0.0f;
  *_state = BallState::HitGround;
  *_groundTimer = 0.0f;
  // A roll damping of zero or less means it is not set, and the impact damping is used instead.
  if (rb) rb->SetLinearDamping(cfg.groundRollDamping > 0.0f ? cfg.groundRollDamping : cfg.postImpactDamping);
  if (*_bus) {
    (*_bus)->Publish(Signals::BallLandedSignal(point, *_hasHit));
    // A ball that struck a table earlier publishes the landing alone; a clean miss also publishes
    // the ground as a surface hit.
    if (!*_hasHit) {
      (*_bus)->Publish(Signals::SurfaceHitSignal(point, _velocityLastStep->magnitude(), Signals::SurfaceKind::Ground));
    }
  }
}

void Ball::MarkHit() {
  if (*_hasHit) return;
  *_hasHit = true;
  // After a landing the state stays HitGround and the roll damping stays in force; only _hasHit
  // changes.
  if (*_state == BallState::Shot) {
    *_state = BallState::HitObject;
    if (rb && *_config) rb->SetLinearDamping((*_config)->postImpactDamping);
  }
}

// ---- frame, fade and spend ----------------------------------------------------------------

void Ball::OnUpdate() {
  if (*_spent) return;
  const float dt = engine::Time::DeltaTime();
  // The stretch is skipped during a fade: BeginFade has reset it, and it works on the same
  // renderer transform as the shrink.
  if (*_fading) {
    TickFade(dt);
    return;
  }
  if (BallStretch* stretch = _stretch->get()) {
    const float diameter = 2.0f * *_sweepRadius;
    // A resting stretch asked for nothing would change nothing: its own fields stay unread.
    if (!*_stretchRests || !BallStretch::AsksNone(*_velocityLastStep, dt, diameter)) {
      stretch->Apply(*_velocityLastStep, dt, diameter);
      *_stretchRests = stretch->Rests();
    }
  }
}

void Ball::TickFade(float dt) {
  *_fadeTimer += dt;
  // The lower limit keeps the division below valid for a zero duration or a missing config.
  const float duration = *_config ? std::max(0.01f, (*_config)->fadeDuration) : 0.01f;
  const float t = engine::Clamp01(*_fadeTimer / duration);
  // Passes what remains, from 1 down to 0: 0.2 s into a 0.5 s fade gives 0.6. The final 0 is
  // applied before Spend runs.
  if (*_fade) (*_fade)->Apply(1.0f - t);
  if (t >= 1.0f) Spend();
}

void Ball::BeginFade() {
  if (*_fading || *_spent) return;
  *_fadeTimer = 0.0f;
  *_fading = true;
  engine::RigidBody* body = rb.Get();
  // Rolling on needs all of these: no freeze in the config, a ball already on the ground, and a
  // body that is still dynamic.
  const bool freeze = *_config && (*_config)->freezeWhileFading;
  *_rollingFade = !freeze && *_state == BallState::HitGround && body && !body->IsKinematic();
  if (*_stretch) (*_stretch)->Reset();
  if (*_rollingFade) {
    // It rolls on over ground and tables, touching neither objects nor other balls.
    if (engine::Collider* collider = ballCollider.Get()) {
      // Added to the current mask so other exclusions survive; the next Arm takes the ball bits
      // out again.
      collider->SetExcludeLayers(collider->ExcludeLayers() | ObjectBits | BallBits);
    }
  } else {
    BallColliderArm::Disarm(body, ballCollider.Get());
    FreezeBody();
    *_velocityLastStep = Vector3::zero();
  }
}

void Ball::Spend() {
  // Guards the callback: the flag is set before _onSpent runs, so a nested or repeated Spend
  // reports nothing twice.
  if (*_spent) return;
  *_spent = true;
  // A rolling fade kept its collider on to stay on the ground; a frozen one was disarmed when the
  // fade began.
  if (*_rollingFade) BallColliderArm::Disarm(rb.Get(), ballCollider.Get());
  StopBody();
  *_velocityLastStep = Vector3::zero();
  if (*_stretch) (*_stretch)->Reset();
  // Comes last because the callback gets the ball itself and may reuse it; nothing here touches
  // the ball afterwards.
  if (*_onSpent) (*_onSpent)(*this);
}

// Marks the ball spent without calling _onSpent, so recycling a live ball does not report it.
void Ball::Recycle() {
  *_spent = true;
  _touchingPlatform->Reset();
  BallColliderArm::Disarm(rb.Get(), ballCollider.Get());
  StopBody();
  // The search happens once even if it finds nothing, and later calls rely on the stored handle.
  if (!*_pooledLookedUp) {
    *_pooledLookedUp = true;
    if (auto* pooled = Owner().GetComponent<PooledObject>()) *_pooled = engine::HandleOf(*pooled);
  }
  auto* pooled = dynamic_cast<PooledObject*>(_pooled->Get());
  if (pooled && pooled->IsPooled()) {
    pooled->ReturnToPool();
  } else {
    Owner().SetActive(false);
  }
}

// A spent or fading ball is resolved at once. Otherwise it must have landed and slowed below
// restSpeed; without a config that second way stays closed.
bool Ball::IsResolved() const {
  if (*_spent || *_fading) return true;
  return *_state == BallState::HitGround && *_config && _velocityLastStep->magnitude() < (*_config)->restSpeed;
}

// ---- pool -----------------------------------------------------------------------------------

void Ball::OnRented() {
  *_hasHit = false;
  *_slowApplied = false;
  *_spent = true;  // an idle rented ball does nothing until Shoot
  *_breaksThisShot = 0;
  *_lifeTimer = *_restTimer = *_groundTimer = *_fadeTimer = 0.0f;
  *_hasSweepOrigin = false;
  *_state = BallState::Shot;
  *_velocityLastStep = Vector3::zero();
  _touchingPlatform->Reset();
  _resolvedThisShot->clear();
  _damagedThisShot->clear();
  *_awaitingFirstIntegration = false;
  *_sweepOriginIsMuzzle = true;
  *_fading = false;
  *_rollingFade = false;
  if (*_fade) (*_fade)->Reset();
  // Turns collisions back on after OnReturned and makes a body frozen by a fade dynamic again.
  PreparePhysicsShape();
  PooledBody::AdoptTransformPose(rb.Get(), nullptr);
  *_penetration = 0.0f;
  *_impulseScale = 1.0f;
  *_pushCeilingScale = 1.0f;
  // Removes the size that ApplySpec gave the previous shot, just as the lines above return its
  // other factors to neutral.
  Transform().SetLocalScale(*_authoredRootScale);
  if (*_stretch) (*_stretch)->Reset();
}

// Restores the looks and silences the physics while the ball waits; the shot flags and timers are
// reset later, in OnRented.
void Ball::OnReturned() {
  _touchingPlatform->Reset();
  if (*_stretch) (*_stretch)->Reset();
  if (*_fade) (*_fade)->Reset();
  BallColliderArm::Disarm(rb.Get(), ballCollider.Get());
  if (engine::RigidBody* body = rb.Get()) {
    body->SetInterpolation(engine::BodyInterpolation::None);
    StopBody();
  }
}

// ---- development diagnostics ----------------------------------------------------------------

void Ball::DiagnoseVisualRadius() const {
  const engine::MeshRenderer* renderer = ballRenderer.Get();
  if (!renderer) return;
  const float visual = renderer->WorldBounds().extents.x;
  // Written as a negated range so that a NaN also warns. With a sweep radius of 0.2, visual radii
  // strictly between 0.1 and 0.4 pass.
  if (!(visual > 0.5f * *_sweepRadius && visual < 2.0f * *_sweepRadius)) {
    engine::Log::Warning(engine::Format("[Ball] Visual radius {0} does not match the sweep radius {1}.", visual,
                                        *_sweepRadius));
  }
}

void Ball::DiagnoseLaunchArming() const {
  const engine::RigidBody* body = rb.Get();
  const engine::Collider* collider = ballCollider.Get();
  if (!body || !collider) {
    // Missing parts are reported separately because the checks below dereference both. A collider
    // with no attached body passes; one attached to another body does not.
    engine::Log::Error("[Ball] Launch physics not armed: body or collider missing.");
  } else if (!collider->Enabled() || !body->DetectCollisions() || body->IsKinematic() ||
             (collider->AttachedBody() && collider->AttachedBody() != body)) {
    engine::Log::Error("[Ball] Launch physics not armed: collider disabled, collisions off, kinematic body or "
                       "collider attached to another body.");
  }
}

void Ball::DiagnoseRentedState() const {
  const engine::RigidBody* body = rb.Get();
  const engine::Collider* collider = ballCollider.Get();
  // Missing parts are passed over here; DiagnoseLaunchArming reports those.
  if ((collider && !collider->Enabled()) || (body && body->IsKinematic()) ||
      (body && body->CollisionDetectionMode() != engine::CollisionDetection::Continuous)) {
    engine::Log::Warning("[Ball] Rented ball is not ready: collider disabled, kinematic body or discrete detection.");
  }
}

void Ball::DiagnoseFadeMaterials() const {
  const engine::MeshRenderer* renderer = ballRenderer.Get();
  // Tracks is asked first, so CanDissolve is queried just for a renderer the tint fade knows.
  if (renderer && *_tintFade && (!(*_tintFade)->Tracks(renderer) || !(*_tintFade)->CanDissolve(renderer))) {
    engine::Log::Warning("[Ball] Ball material has no tint or blend properties; the fade can only shrink it.");
  }
}

}  // namespace Quorvel::Gameplay
