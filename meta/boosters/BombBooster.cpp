/*
 * Runs a bomb through three states: armed by Activate, flying after FireAt, and finished once
 * Explode has run. FireAt settles the whole arc and the fuse at launch, and Tick then only
 * evaluates that arc until a surface or the fuse ends it. Explosion effects outlive the bomb, so
 * the booster can stay active when nothing is flying. Deactivate drops everything from any state.
 */
#include "meta/boosters/BombBooster.h"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "core/GameServices.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/cannon/ArcLaunch.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "meta/boosters/BoosterBeats.h"
#include "meta/boosters/ClusterTargeting.h"

namespace Quorvel::Boosters {

using Core::GameLayers;
using Core::GameServices;
using engine::Quaternion;
using engine::Vector3;

const int BombBooster::SurfaceMask = GameLayers::ObjectMask | GameLayers::TableMask | GameLayers::GroundMask;

namespace {

float WorldGravityY() {
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  return world ? world->Gravity().y : engine::PhysicsWorld::DefaultGravityY;
}

}  // namespace

BombBooster::BombBooster(std::shared_ptr<const BombConfig> config) : _config(std::move(config)) {
  _queryBuffer.reserve(64);
}

// A positive pull for the arc solver: world gravity of -9.81 without a config gives 9.81 * 3 =
// 29.43. The 0.01 floor keeps it above zero when world gravity is zero or points up.
float BombBooster::Gravity() const {
  return std::max(0.01f, -WorldGravityY()) * (_config ? std::max(1.0f, _config->gravityScale) : 3.0f);
}

// Full while waiting for a target, then the share of the fuse that is left; 1.5 of 3 seconds gives
// 0.5.
float BombBooster::RemainingNormalized() const {
  if (_armed) return 1.0f;
  if (!_flying) return 0.0f;
  return _fuseTotal > 0.0f ? std::clamp(_fuseLeft / _fuseTotal, 0.0f, 1.0f) : 0.0f;
}

void BombBooster::DeclarePoolDemand(Core::Pooling::IPoolService& pools) {
  if (!_config) return;
  ExplosionFxPool::Declare(&pools, _config->explosionPrefab.Get(), 1);
  if (_config->projectilePrefab) pools.Reserve(_config->projectilePrefab.Get(), 1, 2);
}

void BombBooster::Activate() {
  // Returns before arming, so a later FireAt does nothing.
  if (!GameServices::IsRegistered<Flow::IGameplayFlow>()) {
    engine::Log::Warning("[Bomb] Services missing; charge fizzles.");
    return;
  }
  if (_config) {
    _explosionFx.Prewarm(_config->explosionPrefab.Get(), 1);
    Core::Pooling::IPoolService* pools = nullptr;
    if (_config->projectilePrefab && GameServices::TryGet(pools)) pools->GetOrCreate(_config->projectilePrefab.Get(), 1, 2);
  }
  _armed = true;
}

void BombBooster::FireAt(const Vector3& worldTarget) {
  if (!_armed) return;
  // Disarmed before anything else, so one activation fires one bomb.
  _armed = false;
  Flow::IGameplayFlow* flow = nullptr;
  Gameplay::Cannon* cannon = GameServices::TryGet(flow) ? flow->Cannon() : nullptr;
  Vector3 origin = cannon ? cannon->MuzzlePosition() : Vector3::zero();
  const float g = Gravity();
  const float arc = _config ? std::max(0.5f, _config->arcHeight) : 2.2f;
  Vector3 velocity;
  float flight = 0.0f;
  bool solved = cannon && cannon->TryAimArc(worldTarget, arc, g, origin, velocity, flight);
  if (!solved) {
    // The origin is set anew because the failed TryAimArc was handed the same variable.
    origin = cannon ? cannon->MuzzlePosition() : Vector3::zero();
    solved = Gameplay::ArcLaunch::TrySolve(origin, worldTarget, arc, g, velocity, flight);
  }
  if (!solved) {
    // Last resort, straight up: sqrt(2 * g * arc) peaks at the arc height. With 29.43 and 2.2 that
    // is about 11.4 units per second.
    velocity = Vector3::up() * std::sqrt(2.0f * g * arc);
    flight = FallbackFlightSeconds;
  }
  _launchOrigin = origin;
  _launchVelocity = velocity;
  _launchGravity = Vector3::down() * g;
  _position = origin;
  _velocity = velocity;
  _flightTime = 0.0f;
  _spin = 0.0f;
  _flying = true;
  // At least half a second longer than the computed flight, so the bomb has time to reach its
  // target before the fuse ends it.
  _fuseTotal = flight + (_config ? std::max(0.5f, _config->fuseGraceSeconds) : 1.5f);
  _fuseLeft = _fuseTotal;
  if (cannon) cannon->PlayFireFeedback();
  _visual.Build(_config ? _config->projectilePrefab.Get() : nullptr, _config ? _config->projectileScale : 1.0f, origin,
                Quaternion::identity(), ProjectileVisual::BombLook());
  BoosterBeats::Launched(BoosterId::Bomb, origin, 0);
}

void BombBooster::Tick(float deltaTime) {
  // The effects are ticked whether or not a bomb is flying, since they start when the flight is
  // over.
  if (_flying) FlightStep(deltaTime);
  _explosionFx.Tick(deltaTime);
}

void BombBooster::FlightStep(float dt) {
  // The fuse comes first: on the step where it runs out the bomb explodes at its last position
  // without moving on.
  _fuseLeft -= dt;
  if (_fuseLeft <= 0.0f) {
    Explode();
    return;
  }
  const float t = _flightTime + dt;
  _velocity = _launchVelocity + _launchGravity * t;
  // Computed from the launch values and not added up step by step, so the path does not drift with
  // the frame rate. Launched up at 10 with gravity 20, after 0.5 s it is 5 - 2.5 = 2.5 units
  // higher.
  const Vector3 next = _launchOrigin + _launchVelocity * t + _launchGravity * (t * t * 0.5f);
  _flightTime = t;
  engine::RaycastHit hit;
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  // Tests the whole stretch since the last step, so a fast bomb cannot skip over a thin surface.
  if (world && world->Linecast(_position, next, hit, static_cast<std::uint32_t>(SurfaceMask), engine::QueryTriggers::Ignore)) {
    // Lifts the centre of the blast slightly off the surface that was hit.
    _position = hit.point + hit.normal * 0.05f;
    Explode();
    return;
  }
  _position = next;
  if (_visual.Get()) {
    _spin += (_config ? _config->spinSpeed : 300.0f) * dt;
    const Vector3 direction = _velocity.sqrMagnitude() <= 0.001f ? Vector3::forward() : _velocity.normalized();
    Vector3 axis = Vector3::Cross(Vector3::up(), direction);
    // The cross product vanishes when the bomb flies straight up or down, as after the last-resort
    // launch, so a fixed axis takes over.
    axis = axis.sqrMagnitude() <= 0.001f ? Vector3::right() : axis.normalized();
    _visual.Place(_position, Quaternion::AngleAxis(_spin, axis));
  }
}

void BombBooster::Explode() {
  _flying = false;
  Objects::IObjectRegistry* registry = nullptr;
  GameServices::TryGet(registry);
  const BombConfig defaults;
  const BombConfig& c = _config ? *_config : defaults;
  // The push comes before the breaking, while the objects in the splash radius are still whole.
  // Both calls use the same buffer, so they must not overlap.
  ClusterTargeting::ApplyExplosionForce(registry, &_queryBuffer, _position, c.forceRadius, c.explosionForce,
                                        c.explosionUpward);
  ClusterTargeting::BreakInRadius(registry, &_queryBuffer, _position, c.splashRadius);
  _explosionFx.Spawn(c.explosionPrefab.Get(), _position, c.explosionScale, c.explosionLifetime,
                     ExplosionFxPool::FallbackParticleId);
  _visual.Destroy();
  BoosterBeats::Detonated(BoosterId::Bomb, _position);
}

// Ends a flight without a blast: nothing is pushed or broken, and no detonation is announced.
void BombBooster::Deactivate() {
  _visual.Destroy();
  _armed = false;
  _flying = false;
  _explosionFx.Clear();
}

}  // namespace Quorvel::Boosters
