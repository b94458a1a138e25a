/*
 * Turns a tap or a world target into fired balls and keeps the barrel, the rig's size and the live
 * balls up to date each frame. Bind must come first: it chooses the barrel and builds the rest
 * pose, the idle pose, the recoil and the aim solver. A shot checks readiness, frees a ball slot,
 * solves the aim, snaps the barrel and spawns from the pool. Between shots, OnUpdate eases
 * _smoothedAim towards _desiredRotation, which the scripted, idle and look commands set, and lays
 * the recoil on top.
 */
#include "gameplay/cannon/Cannon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Signals.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "gameplay/cannon/ArcLaunch.h"
#include "gameplay/cannon/CannonAim.h"
#include "gameplay/cannon/CannonMath.h"
#include "gameplay/cannon/CannonSpread.h"
#include "gameplay/cannon/TransformBarrel.h"

namespace Quorvel::Gameplay {

using engine::Quaternion;
using engine::Vector3;

namespace {
// The dot of two unit quaternions is the cosine of half the angle between them, so this value
// treats rotations closer than about 0.16 degrees as equal.
constexpr float SettledDot = 0.999999f;
}  // namespace

// The idle pose points at the shared hold pose from the start, so it is not null before Bind
// either.
Cannon::Cannon() : _idlePose(&HoldLastAimIdlePose::Instance()) { _liveBalls.reserve(4); }

// Only the authored fields are copied. Pools, barrel, recoil, aim solver and live balls start
// empty, so a clone needs its own Bind before it can shoot and does not take over the balls of its
// source.
Cannon::Cannon(const Cannon& other)
    : engine::Component(other),
      ICannonPlacement(),
      CannonTuning(other),
      mainCamera(other.mainCamera),
      ballPrefab(other.ballPrefab),
      rootTransform(other.rootTransform),
      spawnTransform(other.spawnTransform),
      animator(other.animator),
      shootParticle(other.shootParticle),
      barrelRig(other.barrelRig),
      ballConfig(other.ballConfig),
      cannonConfig(other.cannonConfig),
      shootStateName(other.shootStateName),
      _idlePose(&HoldLastAimIdlePose::Instance()) {
  _liveBalls.reserve(4);
}

Cannon::~Cannon() = default;

// References to objects that were cloned along with the cannon must lead to the copies, or the
// clone would turn the source's barrel. The two configs are not remapped.
void Cannon::RemapReferences(const engine::CloneMap& map) {
  mainCamera = map.Remap(mainCamera);
  ballPrefab = map.Remap(ballPrefab);
  rootTransform = map.Remap(rootTransform);
  spawnTransform = map.Remap(spawnTransform);
  animator = map.Remap(animator);
  shootParticle = map.Remap(shootParticle);
  barrelRig = map.Remap(barrelRig);
}

// --- effective tuning ------------------------------------------------------------------------

const CannonTuning& Cannon::Tuning() const {
  // A config replaces the component's own values as a whole; the two are not mixed field by field.
  if (cannonConfig) return *cannonConfig;
  return *this;
}

float Cannon::AimSpeed() const { return Tuning().aimSpeed; }
float Cannon::ShotCooldown() const { return Tuning().shotCooldown; }
int Cannon::MaxLiveBalls() const { return Tuning().maxLiveBalls; }
// Only a config can make the cap block. Without one, a full list gives up its oldest ball instead.
bool Cannon::LiveBallCapBlocksShots() const { return cannonConfig && cannonConfig->liveBallCapBlocksShots; }
// The tuned minimum can only lower this limit; a value above the safe one is replaced by the safe
// one.
float Cannon::MinElevation() const { return std::min(Tuning().minElevation, CannonConfig::SafeMinElevation); }
float Cannon::MaxElevation() const { return Tuning().maxElevation; }
float Cannon::MaxYaw() const { return Tuning().maxYaw; }
float Cannon::MuzzleClearance() const { return Tuning().muzzleClearance; }
CannonIdleBehaviour Cannon::IdleBehaviour() const { return Tuning().idleBehaviour; }
float Cannon::RestElevation() const { return Tuning().restElevation; }
float Cannon::RestReturnDelay() const { return Tuning().restReturnDelay; }
float Cannon::RestReturnSpeed() const { return Tuning().restReturnSpeed; }
float Cannon::RestReturnEaseSeconds() const { return Tuning().restReturnEaseSeconds; }
CannonRecoilBehaviour Cannon::RecoilBehaviour() const { return Tuning().recoilBehaviour; }
float Cannon::RecoilKickDegrees() const { return Tuning().recoilKickDegrees; }
float Cannon::RecoilSettleSeconds() const { return Tuning().recoilSettleSeconds; }
float Cannon::RecoilOvershoot() const { return Tuning().recoilOvershoot; }
// The entrance getters do not go through Tuning, so each brings its own fallback. Without a config
// the entrance plays and blocks shots while it runs.
bool Cannon::EntranceEnabled() const { return !cannonConfig || cannonConfig->entranceEnabled; }
float Cannon::EntranceDelay() const { return cannonConfig ? cannonConfig->entranceDelay : 0.12f; }
float Cannon::EntranceSeconds() const { return cannonConfig ? cannonConfig->ResolvedEntranceSeconds() : 0.45f; }
float Cannon::EntranceFromScale() const { return cannonConfig ? cannonConfig->entranceFromScale : 0.72f; }
float Cannon::EntranceOvershoot() const { return cannonConfig ? cannonConfig->entranceOvershoot : 1.5f; }
float Cannon::EntranceRiseDistance() const { return cannonConfig ? cannonConfig->entranceRiseDistance : 1.8f; }
bool Cannon::EntranceBlocksShots() const { return !cannonConfig || cannonConfig->entranceBlocksShots; }

void Cannon::OnValidate() {
  CannonTuning::OnValidate();
  if (cannonConfig) cannonConfig->OnValidate();
  if (!animator.IsAlive()) {
    if (engine::Animator* found = Owner().GetComponentInChildren<engine::Animator>(true)) {
      animator = engine::HandleOf(*found);
    }
  }
}

// --- binding ---------------------------------------------------------------------------------

ICannonBarrel* Cannon::Barrel() const {
  // The bone barrel is held by handle and may die. The transform barrel is null in that setup, so
  // callers have to cope with no barrel at all.
  if (BoneAimBarrel* bone = _boneBarrel.Get()) return bone;
  return _transformBarrel.get();
}

void Cannon::Bind(Core::Pooling::IPoolService* pools, Core::IEventBus* bus, std::shared_ptr<IAimResolver> aimResolver) {
  _pools.Reset(pools);
  _bus.Reset(bus);
  _aimResolver = std::move(aimResolver);
  if (!mainCamera.IsAlive()) {
    if (engine::Camera* main = engine::Camera::Main()) mainCamera = engine::HandleOf(*main);
  }

  engine::Transform& self = Transform();
  // Later scales and offsets are worked out from these two values, so Bind has to run while the
  // rig stands at its authored size and place.
  _authoredRigScale = self.localScale();
  _authoredLocalPosition = self.localPosition();

  // Both kinds are cleared first, so a repeated Bind cannot go on using the barrel of the one
  // before.
  _boneBarrel = nullptr;
  _transformBarrel.reset();
  BoneAimBarrel* bone = barrelRig.Get();
  if (bone && bone->IsUsable()) {
    _boneBarrel = barrelRig;
  } else {
    // The root is settled before the muzzle because a missing muzzle falls back to the root.
    if (!rootTransform.IsAlive()) {
      rootTransform = CannonMath::TransformHandle(&self);
      engine::Log::Error(
          "[Cannon] rootTransform is unassigned; falling back to the rig root. Aiming will rotate the whole mount. "
          "Wire it to the barrel pivot, or run Quorvel/Setup/Wire Cannon Barrel Rig.",
          this);
    }
    if (!spawnTransform.IsAlive()) {
      spawnTransform = rootTransform;
      engine::Log::Error(
          "[Cannon] spawnTransform is unassigned; balls will launch from the aim pivot instead of the muzzle.", this);
    }
    _transformBarrel = std::make_unique<TransformBarrel>(rootTransform.Get(), spawnTransform.Get());
  }
  ICannonBarrel* barrel = Barrel();

  const Vector3 restForward = barrel->RestAimRotation() * Vector3::forward();
  // The rest pose keeps the barrel's horizontal heading but takes its elevation from the tuning,
  // whatever pitch the model was authored with.
  _restPose = CannonMath::Look(CannonMath::Elevate(CannonMath::Flatten(restForward, Vector3::forward()), RestElevation()));

  // Starting at the full delay lets the idle pose act at once instead of waiting as it does after
  // a shot.
  _quietSeconds = RestReturnDelay();
  BuildIdlePose();
  _smoothedAim = _lastAppliedAim = _desiredRotation = _restPose;

  // Recoil, idle pose and aim limits take their tuning here and keep it, so a later change to
  // those values needs another Bind. Aim speed and shot cooldown are read when they are used.
  if (RecoilBehaviour() == CannonRecoilBehaviour::SettleBack) {
    _recoil = std::make_unique<SpringCannonRecoil>(RecoilKickDegrees(), RecoilSettleSeconds());
  } else {
    _recoil = std::make_unique<HeldKickRecoil>(RecoilKickDegrees(), RecoilSettleSeconds(), RecoilOvershoot());
  }
  _aim = std::make_unique<CannonAim>(barrel, MinElevation(), MaxElevation(), MaxYaw(), MuzzleClearance());
  ResolveShootState();
}

void Cannon::BuildIdlePose() {
  // _idlePose may still point at the object destroyed here. It is set again on the last line, so
  // nothing in between may use it.
  _ownedIdlePose.reset();
  switch (IdleBehaviour()) {
    case CannonIdleBehaviour::ReturnToRest:
      _ownedIdlePose = std::make_unique<ReturnToRestIdlePose>(_restPose, RestReturnDelay(), RestReturnSpeed());
      break;
    case CannonIdleBehaviour::HoldLastAim:
      break;
    case CannonIdleBehaviour::HoldElevationFloor:
      _ownedIdlePose = std::make_unique<AxisIdlePose>(_restPose, &ReturnToRestIdleAxis::Instance(),
                                                      &LiftToRestIdleAxis::Instance(), RestReturnDelay(),
                                                      RestReturnSpeed(), RestReturnEaseSeconds());
      break;
    // Any other value gets this pose too: the first axis returns to rest and the second holds
    // where it is.
    default:
      _ownedIdlePose = std::make_unique<AxisIdlePose>(_restPose, &ReturnToRestIdleAxis::Instance(),
                                                      &HoldIdleAxis::Instance(), RestReturnDelay(), RestReturnSpeed(),
                                                      RestReturnEaseSeconds());
      break;
  }
  _idlePose = _ownedIdlePose ? _ownedIdlePose.get() : &HoldLastAimIdlePose::Instance();
}

// Each early return leaves the flag false, so a faulty animator costs only the animation and the
// cannon still fires. The active check comes before HasState because an inactive animator cannot
// answer it.
void Cannon::ResolveShootState() {
  _canPlayShootState = false;
  engine::Animator* rig = animator.Get();
  if (!rig) return;
  if (!rig->HasController()) {
    engine::Log::Error("[Cannon] The animator has no controller; the shoot animation cannot play.", this);
    return;
  }
  if (shootStateName.empty()) {
    engine::Log::Warning("[Cannon] No shoot state name set; firing will not animate.", this);
    return;
  }
  _shootStateHash = engine::Animator::Hash(shootStateName);
  if (!rig->IsActiveAndEnabled()) {
    engine::Log::Error("[Cannon] The assigned animator lives on '" + rig->Owner().Name() + "' (root '" +
                           rig->Owner().Transform().root().Owner().Name() +
                           "'), which is inactive or disabled, so no shoot state can be looked up on it. Point the "
                           "Animator field at the rig this cannon actually drives.",
                       this);
    return;
  }
  if (rig->HasState(ShootLayer, _shootStateHash)) {
    _canPlayShootState = true;
    return;
  }
  engine::Log::Error("[Cannon] The animator controller has no state called " +
                         engine::Format("'{0}' on layer {1}, so firing cannot ", shootStateName, ShootLayer) +
                         "animate. Check the name, or run Quorvel/Setup/Repair Cannon Animator.",
                     this);
}

void Cannon::PrewarmBalls(int ballPoolSize) {
  Core::Pooling::IPoolService* pools = _pools.Get();
  engine::Object* prefab = ballPrefab.Get();
  if (!pools || !prefab) return;
  // At least two balls are reserved, even for a requested size of 0.
  pools->Reserve(prefab, std::max(2, ballPoolSize), 0);
}

// --- readiness and ball slots ----------------------------------------------------------------

bool Cannon::HasReusableSlot() const {
  if (static_cast<int>(_liveBalls.size()) < MaxLiveBalls() || !LiveBallCapBlocksShots()) return true;
  for (const engine::Handle<Ball>& entry : _liveBalls) {
    const Ball* b = entry.Get();
    // These conditions must match the ones in ReclaimSlot. Otherwise CanShoot could promise a slot
    // that the shot then fails to get.
    if (!b || b->IsResolved() || b->HasHitAnything()) return true;
  }
  return false;
}

bool Cannon::CanShoot() const {
  if (_cooldown > 0.0f) return false;
  if (!_pools.Get() || !ballPrefab.IsAlive() || !ballConfig || !_aim) return false;
  if (!HasReusableSlot()) return false;
  return !(EntranceBlocksShots() && _entrance.IsAnimating());
}

// Frees at most one slot. SpawnBall appends, so the list runs from oldest to newest and the search
// gives up the oldest finished ball first.
bool Cannon::ReclaimSlot() {
  if (static_cast<int>(_liveBalls.size()) < MaxLiveBalls()) return true;
  for (auto it = _liveBalls.begin(); it != _liveBalls.end(); ++it) {
    Ball* b = it->Get();
    if (!b) {
      _liveBalls.erase(it);
      return true;
    }
    if (b->IsResolved() || b->HasHitAnything()) {
      // The pointer was read before the erase, which invalidates the iterator. The entry goes
      // first, so the list no longer holds the ball while it is being recycled.
      _liveBalls.erase(it);
      b->Recycle();
      return true;
    }
  }
  // No ball is finished. Under a blocking cap the shot is refused; otherwise the oldest ball is
  // taken out of the air. An empty list only gets here with a cap of 0 or less, and then there is
  // nothing to give up.
  if (LiveBallCapBlocksShots() || _liveBalls.empty()) return false;
  const engine::Handle<Ball> oldest = _liveBalls.front();
  _liveBalls.erase(_liveBalls.begin());
  if (Ball* b = oldest.Get()) b->Recycle();
  return true;
}

bool Cannon::HasBallsInFlight() const {
  for (const engine::Handle<Ball>& entry : _liveBalls) {
    const Ball* b = entry.Get();
    if (b && !b->IsResolved()) return true;
  }
  return false;
}

// --- shooting --------------------------------------------------------------------------------

bool Cannon::TryShootAt(const engine::Vector2& screenPosition, int ballsRemainingAfterShot, engine::Handle<Ball>& ball) {
  return TryShootAt(screenPosition, ballsRemainingAfterShot, ShotSpec::Normal, ball);
}

bool Cannon::TryShootAt(const engine::Vector2& screenPosition, int ballsRemainingAfterShot, const ShotSpec& shotSpec,
                        engine::Handle<Ball>& ball) {
  ball = nullptr;
  if (!CanShoot() || !_aimResolver) return false;
  Vector3 target;
  // The clearance follows the size of the ball actually fired: a radius of 0.25 at a size scale of
  // 2 asks for 0.5.
  const float clearance = ballConfig ? ballConfig->radius * shotSpec.SizeScale() : 0.0f;
  if (!_aimResolver->TryResolve(screenPosition, clearance, target)) return false;
  return TryShootAtWorldPoint(target, ballsRemainingAfterShot, shotSpec, ball);
}

bool Cannon::TryShootAtWorldPoint(const Vector3& worldTarget, int ballsRemainingAfterShot, engine::Handle<Ball>& ball) {
  return TryShootAtWorldPoint(worldTarget, ballsRemainingAfterShot, ShotSpec::Normal, ball);
}

bool Cannon::TryShootAtWorldPoint(const Vector3& worldTarget, int ballsRemainingAfterShot, const ShotSpec& shotSpec,
                                  engine::Handle<Ball>& ball) {
  ball = nullptr;
  // The order matters: ReclaimSlot may recycle a ball, so it must not run for a shot that CanShoot
  // already refuses.
  if (!CanShoot() || !ReclaimSlot()) return false;
  // A running resize is finished before the aim is solved, because the launch point sits on the
  // rig and moves with its size.
  if (_scale.IsAnimating()) _scale.Complete();
  ApplyRigScale(_scale.Current());

  AimSolution main;
  if (!_aim->TrySolve(worldTarget, LaunchSpeed(), main)) return false;
  SnapAim(main.Rotation);

  Ball* mainBall = SpawnBall(main.Origin, main.Direction, shotSpec);
  if (!mainBall) return false;
  // The spread count includes the main ball, so a count of 2 adds one extra. The extras come after
  // the main ball, whose failure ends the shot.
  if (shotSpec.SpreadCount() >= 2) SpawnSpread(worldTarget, main, shotSpec);

  // Cooldown, feedback and signal come only after a successful spawn, so a failed shot costs no
  // waiting time. A spread still publishes one signal.
  _cooldown = ShotCooldown();
  _quietSeconds = 0.0f;
  RememberShot(main.Origin, main.Direction);
  PlayFireFeedback();
  if (Core::IEventBus* bus = _bus.Get()) {
    bus->Publish(Signals::ShotFiredSignal(main.Origin, main.Direction, ballsRemainingAfterShot, shotSpec.Kind()));
  }
  ball = engine::HandleOf(*mainBall);
  return true;
}

void Cannon::SnapAim(const Quaternion& rotation) {
  // All three rotations are set together, so the next TurnBarrel finds nothing left to ease and
  // only plays the recoil.
  _smoothedAim = _lastAppliedAim = _desiredRotation = rotation;
  if (ICannonBarrel* barrel = Barrel()) barrel->SetAim(rotation);
}

void Cannon::RememberShot(const Vector3& origin, const Vector3& direction) {
  _lastShotOrigin = origin;
  _lastShotDirection = direction;
  _hasLastShot = true;
}

void Cannon::SpawnSpread(const Vector3& worldTarget, const AimSolution& main, const ShotSpec& shotSpec) {
  // Index 0 stands for the main ball, which is already in flight.
  for (int i = 1; i < shotSpec.SpreadCount(); ++i) {
    const SpreadBall extra = CannonSpread::Plan(i, worldTarget, main, shotSpec, *_aim, LaunchSpeed(), BallRadius());
    SpawnBall(extra.Origin, extra.Direction, extra.Spec);  // a failed extra is skipped
  }
}

Ball* Cannon::SpawnBall(const Vector3& origin, const Vector3& direction, const ShotSpec& shotSpec) {
  engine::Object* prefab = shotSpec.BallPrefab().Get();
  if (!prefab) prefab = ballPrefab.Get();
  Core::Pooling::IPoolService* pools = _pools.Get();
  if (!prefab || !pools) return nullptr;
  Ball* b = pools->Spawn<Ball>(prefab, origin, CannonMath::Look(direction), nullptr);
  if (!b) {
    engine::Log::Error("[Cannon] '" + prefab->Name() +
                           "' has no Ball component; the shot fired nothing. A projectile override must be a Ball "
                           "prefab.",
                       this);
    return nullptr;
  }
  // The ball gets its config and bus first, then the changes of this shot, and is launched last so
  // that it flies with both in place.
  b->Initialize(ballConfig, _bus.Get());
  b->ApplySpec(shotSpec);
  b->Shoot(origin, direction, LaunchSpeed());
  // Spread extras are added without a ReclaimSlot of their own, so the list can pass the cap: two
  // live balls and a spread of three make five under a cap of three.
  _liveBalls.push_back(engine::HandleOf(*b));
  return b;
}

void Cannon::PlayFireFeedback() {
  if (_recoil) _recoil->Fire();
  if (_canPlayShootState) {
    if (engine::Animator* rig = animator.Get()) rig->Play(_shootStateHash, ShootLayer, 0.0f);
  }
  if (engine::ParticleSystem* effect = shootParticle.Get()) effect->Play(true);
}

// Brings a bound cannon back to its rest state: recoil cleared, entrance finished, scripted aim
// off, all live balls returned. The cooldown is left running.
void Cannon::RecycleAll() {
  if (_recoil) _recoil->Reset();
  if (IsBound()) {
    _entrance.Complete();
    ApplyRigScale(_scale.Current());
    ApplyEntranceOffset();
  }
  _scripted = false;
  _smoothedAim = _lastAppliedAim = _desiredRotation = _restPose;
  _quietSeconds = RestReturnDelay();
  // The barrel is set directly, so it shows the rest pose at once instead of easing there.
  if (ICannonBarrel* barrel = Barrel()) barrel->SetAim(_restPose);
  for (const engine::Handle<Ball>& entry : _liveBalls) {
    if (Ball* b = entry.Get()) b->Recycle();
  }
  _liveBalls.clear();
}

// --- per frame -------------------------------------------------------------------------------

void Cannon::OnUpdate() {
  // Cooldown and turning follow game time. The resize and the entrance use unscaled time, so they
  // go on when game time is slowed or stopped.
  const float dt = engine::Time::DeltaTime();
  const float unscaled = engine::Time::UnscaledDeltaTime();
  if (_cooldown > 0.0f) _cooldown -= dt;
  if (_scale.IsAnimating()) {
    _scale.Tick(unscaled);
    ApplyRigScale(_scale.Current());
  }
  if (_entrance.IsAnimating()) {
    _entrance.Tick(unscaled);
    ApplyRigScale(_scale.Current());
    ApplyEntranceOffset();
  }
  if (Barrel() && _recoil) TurnBarrel(dt);
  ReturnSpentBalls();
}

// Moves the aim one step and applies the recoil. _smoothedAim is the aim without the kick and
// _lastAppliedAim is what the barrel was given, so the kick never builds up in the aim.
void Cannon::TurnBarrel(float dt) {
  ICannonBarrel* barrel = Barrel();
  float speed = _scripted ? _scriptedTurnSpeed : AimSpeed();
  if (!_scripted && _idlePose->DrivesBarrel()) {
    // Quiet time counts only while no script holds the aim. Shots and aim commands set it back to
    // 0, which restarts the idle pose's delay.
    _quietSeconds += dt;
    Quaternion pose;
    float poseSpeed = 0.0f;
    if (_idlePose->TryGetIdleAim(_quietSeconds, _smoothedAim, pose, poseSpeed)) {
      _desiredRotation = pose;
      speed = poseSpeed;
    }
  }
  // The last condition compares the barrel with what it was last given, so a barrel turned by
  // something else is set again even though the aim itself has settled.
  if (engine::Dot(_smoothedAim, _desiredRotation) > SettledDot && _recoil->IsIdle() &&
      engine::Dot(barrel->AimRotation(), _lastAppliedAim) > SettledDot) {
    return;
  }
  const float a = CannonMath::AngleBetween(_smoothedAim, _desiredRotation);
  // An angle of 0 has to be caught before the division below.
  if (a == 0.0f) {
    _smoothedAim = _desiredRotation;
  } else {
    // The fraction turns a speed in degrees into a constant rate: 90 a second for 0.02 s is 1.8
    // degrees, or 0.2 of a remaining 9. The limit of 1 stops it from overshooting.
    _smoothedAim = engine::SlerpUnclamped(_smoothedAim, _desiredRotation, std::min(1.0f, speed * dt / a));
  }
  _lastAppliedAim = _smoothedAim * _recoil->Evaluate(dt);
  barrel->SetAim(_lastAppliedAim);
}

void Cannon::ReturnSpentBalls() {
  // Going backwards keeps the entries not yet visited in place when one is erased.
  for (std::size_t i = _liveBalls.size(); i-- > 0;) {
    Ball* b = _liveBalls[i].Get();
    if (!b) {
      _liveBalls.erase(_liveBalls.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (b->IsSpent()) {
      _liveBalls.erase(_liveBalls.begin() + static_cast<std::ptrdiff_t>(i));
      b->Recycle();
    }
  }
}

// --- rig size and entrance -------------------------------------------------------------------

void Cannon::ApplyRigScale(float sizeScale) {
  engine::Transform& self = Transform();
  // The scale is always worked out from the authored one, so repeated calls do not compound:
  // authored 1, entrance 0.72 and size 1.5 give 1.08.
  const Vector3 target = Vector3::Scale(_authoredRigScale, Vector3::one() * (_entrance.Scale() * sizeScale));
  if (!CannonMath::SameVector(self.localScale(), target)) self.SetLocalScale(target);
}

void Cannon::ApplyEntranceOffset() {
  engine::Transform& self = Transform();
  const Vector3 target(_authoredLocalPosition + Vector3::up() * _entrance.Rise());
  if (!CannonMath::SameVector(self.localPosition(), target)) self.SetLocalPosition(target);
}

void Cannon::PlayEntrance() {
  if (!IsBound() || !EntranceEnabled()) return;
  _entrance.Play(EntranceDelay(), EntranceSeconds(), EntranceFromScale(), EntranceOvershoot(), EntranceRiseDistance());
  // The first pose is applied now, so the rig does not stand at its old size and place until the
  // next update.
  ApplyRigScale(_scale.Current());
  ApplyEntranceOffset();
}

void Cannon::SetRigScale(float sizeScale) {
  _scale.SnapTo(sizeScale);
  ApplyRigScale(_scale.Current());
}

void Cannon::SetRigScale(float sizeScale, float seconds, float overshoot, float hold) {
  _scale.SetTarget(sizeScale, seconds, overshoot, hold);
  // If the change is already complete, OnUpdate will not tick it, so it has to be applied here.
  if (!_scale.IsAnimating()) ApplyRigScale(_scale.Current());
}

// --- aim commands ----------------------------------------------------------------------------

Vector3 Cannon::MuzzleDirection() const { return _smoothedAim * Vector3::forward(); }

Vector3 Cannon::MuzzlePosition() const {
  const ICannonBarrel* barrel = Barrel();
  // Before Bind there is no barrel; the authored muzzle is used then, and the cannon's own
  // position if that is missing too.
  const engine::Transform* muzzle = barrel ? barrel->Muzzle() : spawnTransform.Get();
  return muzzle ? muzzle->position() : Transform().position();
}

Vector3 Cannon::ElevationDirection(float elevationDegrees) const {
  // Keeps the current heading and replaces only the elevation.
  return CannonMath::Elevate(CannonMath::Flatten(MuzzleDirection(), Vector3::forward()), elevationDegrees);
}

void Cannon::EndScriptedAim() {
  _scripted = false;
  // The idle pose has to wait out its whole delay again after a script lets go.
  _quietSeconds = 0.0f;
}

void Cannon::ScriptedAimAtElevation(float elevationDegrees, float turnSpeedDegPerSec) {
  if (!_aim) return;
  _desiredRotation = _aim->AimAlong(ElevationDirection(elevationDegrees)).Rotation;
  _quietSeconds = 0.0f;
  // At least one degree a second, so the turn still finishes with a speed of 0 or less. TurnBarrel
  // uses this speed only while the aim is scripted.
  _scriptedTurnSpeed = std::max(1.0f, turnSpeedDegPerSec);
}

void Cannon::ScriptedAimToRest(float turnSpeedDegPerSec) {
  _quietSeconds = 0.0f;
  _desiredRotation = _restPose;
  _scriptedTurnSpeed = std::max(1.0f, turnSpeedDegPerSec);
}

bool Cannon::IsAimSettled(float toleranceDegrees) const {
  // The recoil is not part of this comparison. The floor of 0.01 lets a tolerance of 0 or less
  // still be met.
  return CannonMath::AngleBetween(_smoothedAim, _desiredRotation) <= std::max(0.01f, toleranceDegrees);
}

// Only the wanted rotation changes, so the barrel eases there over the next frames, while a shot
// snaps. A target without a solution leaves the aim as it was.
void Cannon::LookAtTarget(const Vector3& worldTarget) {
  if (!_aim || !ballConfig) return;
  AimSolution solution;
  if (!_aim->TrySolve(worldTarget, LaunchSpeed(), solution)) return;
  _desiredRotation = solution.Rotation;
  _quietSeconds = 0.0f;
}

bool Cannon::TryAimAtElevation(float elevationDegrees, Vector3& origin, Vector3& direction) {
  // The outputs hold the current muzzle pose even when the call returns false.
  origin = MuzzlePosition();
  direction = MuzzleDirection();
  if (!_aim || !Barrel()) return false;
  const AimSolution solution = _aim->AimAlong(ElevationDirection(elevationDegrees));
  SnapAim(solution.Rotation);
  _quietSeconds = 0.0f;
  origin = solution.Origin;
  direction = solution.Direction;
  RememberShot(origin, direction);
  return true;
}

bool Cannon::TryAimArc(const Vector3& worldTarget, float apexHeight, float gravity, Vector3& origin, Vector3& velocity,
                       float& flightTime) {
  origin = MuzzlePosition();
  velocity = MuzzleDirection();
  flightTime = 0.0f;
  if (!_aim || !Barrel()) return false;
  AimSolution along = _aim->AimAlong(MuzzleDirection());
  Vector3 launch;
  float time = 0.0f;
  // The launch point depends on how the barrel is turned, and the turn depends on the launch
  // velocity. Each pass solves from the latest point and aims again, which brings the two
  // together.
  for (int i = 0; i < ArcConvergencePasses; ++i) {
    if (!ArcLaunch::TrySolve(along.Origin, worldTarget, apexHeight, gravity, launch, time)) return false;
    along = _aim->AimAlong(launch.normalized());
  }
  // One more solve from the final launch point, so the returned velocity and time belong to the
  // returned origin. The aim is snapped only after it, so a failed arc leaves the stored aim
  // unchanged.
  if (!ArcLaunch::TrySolve(along.Origin, worldTarget, apexHeight, gravity, launch, time)) return false;
  SnapAim(along.Rotation);
  _quietSeconds = 0.0f;
  RememberShot(along.Origin, launch.normalized());
  origin = along.Origin;
  velocity = launch;
  flightTime = time;
  return true;
}

// --- placement -------------------------------------------------------------------------------

Vector3 Cannon::RestPosition() const {
  const engine::Transform& self = Transform();
  // Once bound, the authored position is used, so the rise of a running entrance does not count as
  // part of the resting place.
  const Vector3 local = IsBound() ? _authoredLocalPosition : self.localPosition();
  const engine::Transform* parent = self.parent();
  return parent ? parent->TransformPoint(local) : local;
}

void Cannon::PlaceRestAt(const Vector3& worldPosition) {
  engine::Transform& self = Transform();
  const engine::Transform* parent = self.parent();
  const Vector3 local = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  if (IsBound()) {
    if (CannonMath::SameVector(local, _authoredLocalPosition)) return;
    // Moving the authored position and adding the rise again lets a running entrance carry on at
    // the new place.
    _authoredLocalPosition = local;
    ApplyEntranceOffset();
  } else if (!CannonMath::SameVector(self.localPosition(), local)) {
    self.SetLocalPosition(local);
  }
}

}  // namespace Quorvel::Gameplay
