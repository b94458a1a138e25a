/*
 * Runs the salvo as a state machine driven by Tick. Activate picks the targets, creates the
 * rockets with their own delays and starts the scripted aim; Tick then goes through Aiming, Firing
 * and Returning, steps the rockets and advances the effects. A rocket homes until its target is
 * lost, then falls under gravity, and unless Deactivate cuts it short it ends in Explode, which
 * reports back through ReportImpact. The rockets share the booster's configuration, braid clock
 * and query buffer.
 */
#include "meta/boosters/RocketStrikeBooster.h"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "core/GameServices.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "meta/boosters/BoosterBeats.h"
#include "meta/boosters/BoosterFeel.h"
#include "meta/boosters/ClusterTargeting.h"

namespace Quorvel::Boosters {

using Core::GameLayers;
using Core::GameServices;
using engine::Quaternion;
using engine::Vector3;
using Objects::BaseObject;

namespace {

// Used both for the swing up and for the swing back to rest.
constexpr float AimToleranceDegrees = 1.5f;
constexpr float SearchRadius = 1000.0f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// A sweep reports only objects, the table and the ground; rockets fly through everything on other
// layers.
const int RocketStrikeBooster::Rocket::ImpactMask = GameLayers::ObjectMask | GameLayers::TableMask | GameLayers::GroundMask;

// ---- the booster ------------------------------------------------------------------------

RocketStrikeBooster::RocketStrikeBooster(std::shared_ptr<const RocketStrikeConfig> config)
    : _config(std::move(config)),
      _impactFx(BoosterImpactFxFactory::Create(_config ? _config->impactFx : nullptr)),
      _impactFeel(_config ? _config->impactFx : nullptr) {
  // C() hands out _defaults when there is no configuration, so these two scales are set here to
  // act as neutral factors.
  _defaults.explosionScale = 1.0f;
  _defaults.driftGravityScale = 1.0f;
  _rockets.reserve(6);
  _queryBuffer.reserve(64);
}

int RocketStrikeBooster::Count() const { return std::max(1, C().count); }

// Stays true after the last rocket is gone until the cannon is released and both kinds of effect
// have played out, so the booster still gets the ticks they need if its caller goes by this.
bool RocketStrikeBooster::IsActive() const {
  return _phase != Phase::Idle || !_rockets.empty() || _explosionFx.HasLiveFx() || _impactFx->HasLiveFx();
}

float RocketStrikeBooster::RemainingNormalized() const {
  // Before the first salvo and after Deactivate the count is 0, and this avoids dividing by it.
  // With 6 launched and 3 left the result is 0.5.
  if (_launched < 1) return 0.0f;
  return Clamp01(static_cast<float>(_rockets.size()) / static_cast<float>(_launched));
}

std::string RocketStrikeBooster::RemainingLabel() const {
  return _rockets.empty() ? std::string() : std::to_string(_rockets.size());
}

void RocketStrikeBooster::DeclarePoolDemand(Core::Pooling::IPoolService& pools) {
  if (!_config) return;
  const int n = Count();
  // The core explosion is needed only when the impact effect does not replace it. Activate makes
  // the same choice when it prewarms.
  if (!_impactFx->ReplacesCoreExplosion()) ExplosionFxPool::Declare(&pools, _config->explosionPrefab.Get(), n);
  if (_config->projectilePrefab) pools.Reserve(_config->projectilePrefab.Get(), n, n + 1);
  _impactFx->DeclarePoolDemand(&pools, n);
}

void RocketStrikeBooster::Activate() {
  Objects::IObjectRegistry* registry = nullptr;
  Flow::IGameplayFlow* flow = nullptr;
  // Both services are needed before any state changes, so a failure here leaves the phase and the
  // rockets as they were.
  if (!GameServices::TryGet(registry) || !GameServices::TryGet(flow)) {
    engine::Log::Warning("[RocketStrike] Services missing; charge fizzles.");
    return;
  }
  Gameplay::Cannon* cannon = flow->Cannon();
  _cannon = cannon ? engine::HandleOf(*cannon) : engine::Handle<Gameplay::Cannon>();
  // A missing cannon does not stop the salvo: the search is centred on the origin, aiming counts
  // as settled and Launch starts the rockets from the origin.
  registry->QueryRadius(cannon ? cannon->MuzzlePosition() : Vector3::zero(), SearchRadius, _queryBuffer);
  if (_queryBuffer.empty()) return;
  const int n = Count();
  const float stagger = std::max(0.0f, C().launchStagger);
  if (_config) {
    if (!_impactFx->ReplacesCoreExplosion()) _explosionFx.Prewarm(_config->explosionPrefab.Get(), n);
    Core::Pooling::IPoolService* pools = nullptr;
    if (_config->projectilePrefab && GameServices::TryGet(pools)) {
      pools->GetOrCreate(_config->projectilePrefab.Get(), n, n + 1);
    }
    _impactFx->Prewarm(n);
  }
  const int k = ClusterTargeting::SortByClusterAnchor(&_queryBuffer, C().targetClusterRadius);
  _braidClock = 0.0f;
  _rockets.clear();
  for (int i = 0; i < n; ++i) {
    // With more rockets than the k targets, the targets are dealt out again from the front: for n
    // = 6 and k = 4 the indices are 0, 1, 2, 3, 0, 1.
    BaseObject* target = _queryBuffer[static_cast<std::size_t>(i < k ? i : i % k)];
    // Delays grow by one stagger per rocket, and spiral phases divide the circle evenly: six
    // rockets get 0, 60, 120, 180, 240 and 300 degrees.
    _rockets.emplace_back(this, i, target, stagger * static_cast<float>(i), 360.0f / static_cast<float>(n) * i);
  }
  // The full salvo size, fixed here, since ReportImpact compares against it to find the last
  // detonation.
  _launched = n;
  _detonations = 0;
  BeginAiming();
}

void RocketStrikeBooster::BeginAiming() {
  _phaseTimer = 0.0f;
  _aimSettleTimer = 0.0f;
  // Arms ReleaseAim, which does nothing while this flag is true.
  _aimReleased = false;
  _phase = Phase::Aiming;
  if (Gameplay::Cannon* cannon = _cannon.Get()) {
    cannon->BeginScriptedAim();
    cannon->ScriptedAimAtElevation(C().launchElevation, std::max(1.0f, C().aimTurnSpeed));
    BoosterFeel::Haptic(Feel::HapticStrength::Light);
  }
}

void RocketStrikeBooster::Tick(float dt) {
  if (_phase == Phase::Aiming) {
    _phaseTimer += dt;
    Gameplay::Cannon* cannon = _cannon.Get();
    // A cannon that has gone counts as settled, so the salvo goes on without it.
    if (!cannon || cannon->IsAimSettled(AimToleranceDegrees)) {
      _aimSettleTimer += dt;
    } else {
      // The settled time must be unbroken: with 0.1 seconds required and ticks of 0.05, two
      // settled ticks in a row will do, and one unsettled tick starts the count again.
      _aimSettleTimer = 0.0f;
    }
    // The second test is a time limit, so a cannon that never settles cannot hold the salvo back
    // for good.
    if (_aimSettleTimer >= std::max(0.0f, C().aimSettleSeconds) || _phaseTimer >= std::max(0.05f, C().aimMaxSeconds)) {
      _phase = Phase::Firing;
      _phaseTimer = 0.0f;
    }
    // Rockets, braid clock and effects stand still while aiming; the first launch comes on the
    // next tick at the earliest.
    return;
  }
  _braidClock += dt;
  Objects::IObjectRegistry* registry = nullptr;
  GameServices::TryGet(registry);
  // Runs from the back because erasing shifts the later elements down; a forward loop would skip
  // the rocket after each erased one.
  for (std::size_t i = _rockets.size(); i-- > 0;) {
    if (_rockets[i].Tick(dt, registry, _queryBuffer)) _rockets.erase(_rockets.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Also true for an empty list, so the phase moves on even when all the rockets have already
  // exploded. Rockets may still be in flight while the cannon returns.
  if (_phase == Phase::Firing &&
      std::all_of(_rockets.begin(), _rockets.end(), [](const Rocket& r) { return r.Launched(); })) {
    _phase = Phase::Returning;
    _phaseTimer = 0.0f;
  }
  if (_phase == Phase::Returning) ReturningStep(dt);
  _explosionFx.Tick(dt);
  _impactFx->Tick(dt);
}

void RocketStrikeBooster::ReturningStep(float dt) {
  if (_aimReleased) return;
  _phaseTimer += dt;
  if (_phaseTimer < std::max(0.0f, C().returnDelaySeconds)) return;
  if (Gameplay::Cannon* cannon = _cannon.Get()) {
    // Repeated on each tick until the cannon has settled at rest; only then is the scripted aim
    // given up.
    cannon->ScriptedAimToRest(std::max(1.0f, C().returnTurnSpeed));
    if (!cannon->IsAimSettled(AimToleranceDegrees)) return;
  }
  ReleaseAim();
}

void RocketStrikeBooster::ReleaseAim() {
  if (_aimReleased) return;
  // Set before the cannon is told, so EndScriptedAim is called once per aim, whether ReturningStep
  // or Deactivate gets here first.
  _aimReleased = true;
  if (Gameplay::Cannon* cannon = _cannon.Get()) cannon->EndScriptedAim();
  if (_phase == Phase::Returning) _phase = Phase::Idle;
}

void RocketStrikeBooster::Deactivate() {
  for (Rocket& r : _rockets) r.DestroyVisual();
  _rockets.clear();
  _explosionFx.Clear();
  _impactFx->Clear();
  _launched = 0;
  _detonations = 0;
  // Must come before _cannon.Reset(), since ReleaseAim reaches the cannon through that handle.
  ReleaseAim();
  _cannon.Reset();
  _phase = Phase::Idle;
  _phaseTimer = 0.0f;
}

void RocketStrikeBooster::ReportImpact(const Vector3& position, const Vector3& normal, ImpactSurface surface,
                                       BaseObject* struck, int broken) {
  // The order counts from 0 while the finale test uses the raised count: in a salvo of six the
  // last impact has order 5 and finale true, because 6 >= 6.
  const int order = _detonations++;
  const bool finale = _detonations >= _launched;
  Objects::ObjectType type{};
  if (struck) type = struck->Type();
  const BoosterImpact impact(position, normal, surface, struck ? &type : nullptr, broken, C().forceRadius, order, finale);
  // The shared explosion is spawned only when the impact effect reports that it did not play. The
  // feel runs in both cases.
  if (!_impactFx->Play(impact)) {
    _explosionFx.Spawn(C().explosionPrefab.Get(), position, C().explosionScale, C().explosionLifetime,
                       ExplosionFxPool::FallbackParticleId);
  }
  _impactFeel.Play(impact);
}

// ---- one rocket -------------------------------------------------------------------------

RocketStrikeBooster::Rocket::Rocket(RocketStrikeBooster* owner, int index, BaseObject* target, float launchDelay,
                                    float spiralPhase)
    : _owner(owner),
      _spiralPhase(spiralPhase),
      _index(index),
      _visual(std::make_unique<ProjectileVisual>()),
      _launchDelay(launchDelay) {
  if (target) {
    _target = engine::HandleOf(*target);
    _hadTarget = true;
    _lastTargetPoint = TargetPoint(target);
  }
}

BaseObject* RocketStrikeBooster::Rocket::Target() const { return _drifting ? nullptr : _target.Get(); }

Vector3 RocketStrikeBooster::Rocket::TargetPoint(const BaseObject* target) {
  if (!target) return Vector3::zero();
  // Aims at the centre of mass where there is a body, since an object's position need not lie in
  // its middle.
  engine::RigidBody* body = target->Body();
  return body ? body->WorldCenterOfMass() : target->Position();
}

bool RocketStrikeBooster::Rocket::TrySweep(const Vector3& from, const Vector3& to, engine::RaycastHit& hit) const {
  const Vector3 travel = to - from;
  const float distance = travel.magnitude();
  // Too short a step gives no usable direction, and dividing by its length would blow up.
  if (distance < 0.0001f) return false;
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  if (!world) return false;
  const Vector3 direction = travel / distance;
  if (!world->SphereCast(from, std::max(0.01f, _owner->C().bodyRadius), direction, hit, distance,
                         static_cast<std::uint32_t>(ImpactMask), engine::QueryTriggers::Ignore)) {
    return false;
  }
  // Callers push the position out along the normal, so a missing one is replaced by the direction
  // back along the flight.
  if (hit.normal.sqrMagnitude() < 0.0001f) hit.normal = -direction;
  return true;
}

void RocketStrikeBooster::Rocket::Launch() {
  _launched = true;
  const RocketStrikeConfig& c = _owner->C();
  if (Gameplay::Cannon* cannon = _owner->_cannon.Get()) {
    Vector3 origin;
    Vector3 direction;
    // If no aim at the launch elevation can be found, the muzzle's current position and direction
    // are used instead.
    if (!cannon->TryAimAtElevation(c.launchElevation, origin, direction)) {
      origin = cannon->MuzzlePosition();
      direction = cannon->MuzzleDirection();
    }
    _position = origin;
    // A zero direction cannot be normalised, so the rocket then starts straight up.
    _heading = direction.sqrMagnitude() > 0.0f ? direction.normalized() : Vector3::up();
    cannon->PlayFireFeedback();
  } else {
    _position = Vector3::zero();
    _heading = Vector3::up();
  }
  // Only the first rocket stops, shakes and buzzes, so a salvo of six gives one jolt, not six.
  if (_index == 0 && _owner->_config) {
    if (c.launchHitStop > 0.0f) BoosterFeel::HitStop(c.launchHitStop);
    if (c.launchShake > 0.0f) BoosterFeel::Shake(Feel::ShakeMoment::BoosterActivated, c.launchShake);
    BoosterFeel::Haptic(Feel::HapticStrength::Medium);
  }
  _visual->Build(c.projectilePrefab.Get(), c.projectileScale, _position, engine::LookRotation(_heading, Vector3::up()),
                 ProjectileVisual::RocketLook());
  BoosterBeats::Launched(BoosterId::RocketStrike, _position, _index);
}

void RocketStrikeBooster::Rocket::Orient(const Vector3& forward) {
  if (!_visual->Get()) return;
  // Multiplied on the right of the look rotation, so the roll turns about the rocket's own long
  // axis: half a second on the clock gives 270 degrees.
  const Quaternion roll = Quaternion::AngleAxis(_owner->_braidClock * BodyRollSpeed, Vector3::forward());
  _visual->Place(_position, engine::LookRotation(forward, Vector3::up()) * roll);
}

bool RocketStrikeBooster::Rocket::Tick(float dt, Objects::IObjectRegistry* registry, Buffer& buffer) {
  if (!_launched) {
    _launchDelay -= dt;
    // The first rocket has delay 0 and launches on its first tick. After Launch the same tick goes
    // on to move the rocket.
    if (_launchDelay > 0.0f) return false;
    Launch();
  }
  _age += dt;
  BaseObject* target = _target.Get();
  // Losing the target, or having it broken by another rocket, ends the homing for good; DriftStep
  // does not look for a new one.
  if (_drifting || !target || target->IsBroken()) return DriftStep(dt, registry, buffer);
  const RocketStrikeConfig& c = _owner->C();
  _lastTargetPoint = TargetPoint(target);
  const Vector3 d = _lastTargetPoint - _position;
  const float dist = d.magnitude();
  // Besides the proximity hit, this keeps dist above zero for the division below, as long as
  // hitDistance is not negative.
  if (dist <= c.hitDistance) {
    Explode(registry, buffer, ImpactSurface::Object, -_heading, target);
    return true;
  }
  const Vector3 dir = d / dist;
  // Goes from 0 to 1 over swirlSeconds. As it rises the spiral shrinks away and the turn limit
  // grows.
  const float swirl = Clamp01(_age / std::max(0.05f, c.swirlSeconds));
  const float wave = std::sin(2.0f * engine::Pi * c.waveFrequency * _owner->_braidClock);
  const float ramp = Clamp01(_age / SpiralRampSeconds);
  const float falloff = std::min(1.0f, dist / SpiralFalloffDistance);
  // The spiral opens with age, closes near the target and pulses with the wave. At age 0.1 ramp is
  // 0.5; at distance 1.25 falloff is 0.5; a wave of 1 leaves 1 - waveAmplitude, a wave of -1
  // leaves the full radius.
  const float radius =
      falloff * (1.0f - swirl) * ramp * c.spiralRadius * (1.0f - c.waveAmplitude * (0.5f * wave + 0.5f));
  Vector3 desired = dir;
  if (radius > 0.01f) {
    Vector3 side = Vector3::Cross(Vector3::up(), dir);
    // For a vertical dir the cross product with up vanishes, so the right axis serves as the
    // perpendicular instead.
    side = side.sqrMagnitude() < 0.001f ? Vector3::right() : side.normalized();
    const Vector3 other = Vector3::Cross(dir, side);
    const float theta = (_spiralPhase + _owner->_braidClock * c.spiralSpeed) * engine::Deg2Rad;
    // The aim point circles the target in the plane across the flight path. The shared clock with
    // separate phases keeps the rockets spread around that circle.
    const Vector3 aim = _lastTargetPoint + (side * std::cos(theta) + other * std::sin(theta)) * radius;
    const Vector3 toAim = aim - _position;
    if (toAim.sqrMagnitude() > 0.0f) desired = toAim.normalized();
  }
  // The turn limit runs from 0.35 times turnRate when young to 1.6 times once the swirl is over,
  // which lets the rocket curve widely first and home tightly later.
  const float maxDegrees = (0.35f + 1.25f * swirl) * c.turnRate * dt;
  _heading = engine::RotateTowards(_heading, desired, maxDegrees * engine::Deg2Rad, 0.0f).normalized();
  const Vector3 next = _position + _heading * c.speed * dt;
  engine::RaycastHit hit;
  // Until armSeconds have passed no sweep is made, so surfaces near the muzzle do not set the
  // rocket off. The hitDistance test above is not held back.
  if (_age >= std::max(0.0f, c.armSeconds) && TrySweep(_position, next, hit)) {
    // Backs off a little along the normal, so the blast centre lies just outside the surface.
    _position = hit.point + hit.normal * 0.05f;
    ExplodeAt(hit, registry, buffer);
    return true;
  }
  _position = next;
  Orient(_heading);
  return false;
}

bool RocketStrikeBooster::Rocket::DriftStep(float dt, Objects::IObjectRegistry* registry, Buffer& buffer) {
  const RocketStrikeConfig& c = _owner->C();
  if (!_drifting) {
    _drifting = true;
    _target.Reset();
    // Carries over the flight speed, so the rocket falls in an arc from its last heading without a
    // jump.
    _driftVelocity = _heading * c.speed;
  }
  _driftSeconds += dt;
  // Ends a rocket that hits nothing with a blast in the air, after 0.3 seconds at the least.
  if (_driftSeconds >= std::max(0.3f, c.driftMaxSeconds)) {
    Explode(registry, buffer, ImpactSurface::Air, Vector3::up(), nullptr);
    return true;
  }
  engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
  const float gravityY = world ? world->Gravity().y : engine::PhysicsWorld::DefaultGravityY;
  // Only downward gravity counts. With -9.81, scale 1 and a tick of 0.02, the downward speed grows
  // by about 0.196.
  const float g = std::max(0.0f, -gravityY) * std::max(0.0f, c.driftGravityScale);
  _driftVelocity += Vector3::down() * g * dt;
  const Vector3 next = _position + _driftVelocity * dt;
  engine::RaycastHit hit;
  if (TrySweep(_position, next, hit)) {
    _position = hit.point + hit.normal * 0.05f;
    ExplodeAt(hit, registry, buffer);
    return true;
  }
  _position = next;
  if (_driftVelocity.sqrMagnitude() > 0.0001f) Orient(_driftVelocity.normalized());
  return false;
}

void RocketStrikeBooster::Rocket::ExplodeAt(const engine::RaycastHit& hit, Objects::IObjectRegistry* registry,
                                            Buffer& buffer) {
  BaseObject* owner = nullptr;
  const ImpactSurface surface = ImpactSurfaces::Classify(hit, owner);
  Explode(registry, buffer, surface, hit.normal, owner);
}

void RocketStrikeBooster::Rocket::Explode(Objects::IObjectRegistry* registry, Buffer& buffer, ImpactSurface surface,
                                          const Vector3& normal, BaseObject* struck) {
  const RocketStrikeConfig& c = _owner->C();
  // Force is applied before anything is broken. The break calls then add up into the one count
  // that goes to ReportImpact.
  ClusterTargeting::ApplyExplosionForce(registry, &buffer, _position, c.forceRadius, c.explosionForce,
                                        c.explosionUpward);
  int broken = ClusterTargeting::BreakInRadius(registry, &buffer, _position, c.splashRadius);
  if (c.alwaysBreakStruck) broken += ClusterTargeting::BreakStruck(struck);
  broken += ClusterTargeting::BreakFragileInRadius(registry, &buffer, _position, c.fragileBreakRadius);
  _owner->ReportImpact(_position, normal, surface, struck, broken);
  _visual->Destroy();
  BoosterBeats::Detonated(BoosterId::RocketStrike, _position);
}

}  // namespace Quorvel::Boosters
