/*
 * Drives one pooled group of rigid-body shards from launch to its return to the pool.
 * CacheRestPose records the authored state once, Play chooses and launches shards and registers
 * the group, and FxTick then advances _elapsed, the one clock that the hold, the shrink, the lid
 * fade and the sleep scan read. The lists rbs, _shards and _shardRest share an index, so entry i
 * in each belongs to the same shard and rbs must keep its size once cached. Park and Mute take
 * shards out of physics and out of sight, and the next Play or OnRented undoes both.
 */
#include "feel/effects/MeshParticleGroup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/GameLayers.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/DebrisRuntime.h"

namespace Quorvel::Fx {

using engine::Vector3;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Entry i stands for time i/32, so entry 16 holds the curve at 0.5. A curve without keys yields 1,
// which leaves the shards at full size on that axis.
float CurveTableValue(const engine::Curve& curve, int i) {
  return curve.length() > 0 ? curve.Evaluate(static_cast<float>(i) / (MeshParticleGroup::CurveSamples - 1)) : 1.0f;
}

}  // namespace

// ---- lids ------------------------------------------------------------------------------

const std::shared_ptr<engine::PhysicsMaterial>& DebrisLidShard::SharedMaterial() {
  // Built on the first call and kept for the life of the program. LaunchLid compares pointers with
  // it, so it has to stay a single shared object.
  static const std::shared_ptr<engine::PhysicsMaterial> shared =
      engine::PhysicsMaterial::Make("JarLidShard", Friction, Friction, Bounciness, engine::CombineMode::Minimum,
                                    engine::CombineMode::Maximum);
  return shared;
}

// The component marks a lid outright; otherwise the mesh name decides. rfind with position 0 tests
// the start of the name alone, so "jar_lid_a" matches and "old_jar_lid" does not.
bool DebrisLidShard::IsLid(const engine::RigidBody* body) {
  if (!body) return false;
  if (body->GetComponent<DebrisLidShard>()) return true;
  const auto* filter = body->GetComponent<engine::MeshFilter>();
  return filter && filter->sharedMesh && filter->sharedMesh->name.rfind(LidMeshPrefix, 0) == 0;
}

// ---- the group ---------------------------------------------------------------------------

MeshParticleGroup::MeshParticleGroup(const MeshParticleGroup& other)
    : engine::Component(other),
      lifetime(other.lifetime),
      rbs(other.rbs),
      meshRenderers(other.meshRenderers),
      minMovement(other.minMovement),
      maxMovement(other.maxMovement),
      sizeOverLifetimeX(other.sizeOverLifetimeX),
      sizeOverLifetimeY(other.sizeOverLifetimeY),
      maxAngularSpeed(other.maxAngularSpeed) {}

// The copy constructor takes the handles as they stand, so a clone's lists still name the source's
// objects until this maps them. It must run before CacheRestPose, which would otherwise record the
// source's transforms. The cached records are not copied, so a clone builds its own.
void MeshParticleGroup::RemapReferences(const engine::CloneMap& map) {
  for (auto& r : meshRenderers) r = map.Remap(r);
  for (auto& b : rbs) b = map.Remap(b);
}

// The 0.05 s floor keeps FxTick from dividing by zero. A lifetime of 0.8 with a scale of 0.5 gives
// 0.4 s.
float MeshParticleGroup::ActiveLifetime() const { return std::max(0.05f, lifetime * _lifetimeScale); }

void MeshParticleGroup::CacheRestPose() {
  // The cache is built once, so edits to the body list or the size curves after this point do not
  // reach the shard records or the tables.
  if (_cached) return;
  if (rbs.empty()) {
    for (engine::RigidBody* body : Owner().GetComponentsInChildren<engine::RigidBody>(true)) rbs.push_back(engine::HandleOf(*body));
  }
  if (meshRenderers.empty()) {
    for (engine::MeshRenderer* r : Owner().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      meshRenderers.push_back(engine::HandleOf(static_cast<engine::Renderer&>(*r)));
    }
  }
  _cached = true;
  _shards.assign(rbs.size(), Shard());
  _shardRest.assign(rbs.size(), ShardRest());
  _hasLid = false;
  for (std::size_t i = 0; i < rbs.size(); ++i) {
    engine::RigidBody* body = rbs[i].Get();
    // A missing body keeps a default record with an empty transform handle. SelectShards leaves
    // such a shard muted and uncounted, and Play passes over it.
    if (!body) continue;
    Shard& s = _shards[i];
    ShardRest& rest = _shardRest[i];
    engine::Transform& t = body->Owner().Transform();
    s.transform = engine::Handle<engine::Transform>(&t, body->Owner().GetHandle().Ref());
    rest.restPosition = t.localPosition();
    rest.restRotation = t.localRotation();
    s.restScale = t.localScale();
    const Vector3 world = t.lossyScale();
    const float m = std::min({std::fabs(world.x), std::fabs(world.y), std::fabs(world.z)});
    // The scale factor at which this shard gets parked, from its thinnest world axis. An axis of
    // 0.5 gives 0.1 / 0.5 = 0.2; an axis of 4 gives 0.025, raised to 0.05; an axis of 0.1 gives 1,
    // cut to 0.5. An axis near zero takes 0.5 without dividing.
    s.minScaleFactor = m > 0.0001f ? std::clamp(MinPhysicalWorldScale / m, MinPhysicalScale, 0.5f) : 0.5f;
    if (auto* collider = body->GetComponent<engine::Collider>()) rest.collider = engine::HandleOf(*collider);
    if (auto* renderer = body->Owner().GetComponentInChildren<engine::MeshRenderer>(true)) {
      rest.renderer = engine::HandleOf(static_cast<engine::Renderer&>(*renderer));
    }
    // Saved because Park makes the body kinematic and ApplyDamping may override both dampings;
    // Unpark and later plays go back to these values.
    rest.authoredKinematic = body->IsKinematic();
    rest.authoredLinearDamping = body->LinearDamping();
    rest.authoredAngularDamping = body->AngularDamping();
    if (DebrisLidShard::IsLid(body)) s.isLid = _hasLid = true;
  }
  // Both curves are tabulated here so that the per-tick scaling interpolates between stored
  // numbers instead of evaluating curves.
  for (int i = 0; i < CurveSamples; ++i) {
    _curve[static_cast<std::size_t>(i)].x = CurveTableValue(sizeOverLifetimeX, i);
    _curve[static_cast<std::size_t>(i)].y = CurveTableValue(sizeOverLifetimeY, i);
  }
  for (const auto& handle : meshRenderers) {
    if (engine::Renderer* r = handle.Get()) {
      r->shadowCasting = engine::ShadowCasting::Off;
      r->receiveShadows = false;
    }
  }
}

// An index out of range, or a factor that is not positive, falls back to MinPhysicalScale, so
// StepLid gets a usable threshold either way.
float MeshParticleGroup::MinFactor(int i) const {
  if (i < 0 || i >= static_cast<int>(_shards.size())) return MinPhysicalScale;
  const float f = _shards[static_cast<std::size_t>(i)].minScaleFactor;
  return f > 0.0f ? f : MinPhysicalScale;
}

float MeshParticleGroup::SampleCurve(const std::array<float, CurveSamples>* table, float t) {
  if (!table) return 1.0f;
  if (t <= 0.0f) return (*table)[0];
  if (t >= 1.0f) return (*table)[CurveSamples - 1];
  const float x = t * (CurveSamples - 1);
  // The cap at 31 keeps i + 1 inside the table when t just below 1 rounds up to position 32. For t
  // = 0.51 the position is 16.32, so the result lies 32% of the way from entry 16 to entry 17.
  const int i = std::min(static_cast<int>(x), CurveSamples - 2);
  const float a = (*table)[static_cast<std::size_t>(i)], b = (*table)[static_cast<std::size_t>(i + 1)];
  return a + (b - a) * (x - static_cast<float>(i));
}

// Brings a reused group back to its state before a play: clocks and flags reset, shards at rest
// pose, visible and unparked. _playing stays false, so FxTick ends at once until Play is called.
void MeshParticleGroup::OnRented() {
  CacheRestPose();
  _pooled.Resolve(*this);
  _lifetimeScale = 1.0f;
  _spawn = DebrisSpawn::Burst();
  _elapsed = 0.0f;
  _lidDriven = false;
  _lidFinished = true;
  _playbackRate = 1.0f;
  _playing = false;
  _shardsFinished = false;
  _hurrying = false;
  _sleepCursor = 0;
  _activeShards = 0;
  for (std::size_t i = 0; i < _shards.size(); ++i) {
    Shard& s = _shards[i];
    if (engine::Transform* t = s.transform.Get()) {
      // The rest pose is written before Unpark enables the body again, so the shard does not
      // re-enter physics at the place and size where its last play ended.
      t->SetLocalPosition(_shardRest[i].restPosition);
      t->SetLocalRotation(_shardRest[i].restRotation);
      t->SetLocalScale(s.restScale);
    }
    s.seenAwake = false;
    Unmute(static_cast<int>(i));
    Unpark(static_cast<int>(i));
  }
}

void MeshParticleGroup::OnReturned() {
  _playing = false;
  PooledSelf::Unregister(*this);
  for (const auto& handle : rbs) {
    engine::RigidBody* body = handle.Get();
    // Bodies that Park turned kinematic were stopped there, so this clears the ones still moving
    // under physics.
    if (body && !body->IsKinematic()) {
      body->SetVelocity(Vector3());
      body->SetAngularVelocity(Vector3());
    }
  }
}

void MeshParticleGroup::Play(const Vector3& inheritedVelocity) { Play(inheritedVelocity, DebrisSpawn::Burst()); }

void MeshParticleGroup::Play(const Vector3& inheritedVelocity, const DebrisSpawn& spawn) {
  // The largest int as allowance means that no shard is muted for budget reasons.
  Play(inheritedVelocity, spawn, std::numeric_limits<int>::max());
}

// Mixes the bits of the seven pose values in a fixed order, so an identical pose gives an
// identical seed, while swapping two differing values normally gives another.
std::uint64_t MeshParticleGroup::PoseSeed(const Vector3& position, const engine::Quaternion& rotation) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const float f : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w}) {
    h ^= std::bit_cast<std::uint32_t>(f == 0.0f ? 0.0f : f);  // -0 and 0 alike
    h *= 0x100000001b3ull;
  }
  return h;
}

Vector3 MeshParticleGroup::RandomBetween(const Vector3& a, const Vector3& b) {
  // Separate statements: the order a call's arguments are evaluated in differs between
  // compilers. z first, the order the shipped levels were proven with.
  const float z = _random.Range(std::min(a.z, b.z), std::max(a.z, b.z));
  // The bounds are sorted per axis, so they may come reversed: the default x pair of 10 and -10
  // draws between -10 and 10. Each axis takes its own draw, so reordering these lines changes
  // every launch that follows from a seed.
  const float y = _random.Range(std::min(a.y, b.y), std::max(a.y, b.y));
  const float x = _random.Range(std::min(a.x, b.x), std::max(a.x, b.x));
  return Vector3(x, y, z);
}

void MeshParticleGroup::Play(const Vector3& inheritedVelocity, const DebrisSpawn& spawn, int shardAllowance) {
  CacheRestPose();
  // Seeded from where the break happened, so a run repeats exactly whatever else the scene
  // holds (an instance's number moves with every object made before it).
  _random.SetSeed(PoseSeed(Owner().Transform().position(), Owner().Transform().rotation()));
  _pooled.Resolve(*this);
  // Leaves the scheduler first, because a group may be played again while still running and
  // Register at the end would otherwise meet an old entry.
  PooledSelf::Unregister(*this);
  _elapsed = 0.0f;
  _playing = true;
  _lifetimeScale = spawn.LifetimeScale;
  _spawn = spawn;
  _shardsFinished = false;
  _hurrying = false;
  _playbackRate = 1.0f;
  _sleepCursor = 0;
  // A lid gets its own timeline only when the spawn asks for a linger time. Without one, it
  // launches and shrinks like the other shards, and _lidFinished is true from the start so it
  // cannot hold up the release.
  _lidDriven = _hasLid && spawn.LidLingerSeconds > 0.0f;
  _lidFinished = !_lidDriven;
  Vector3 v = inheritedVelocity * spawn.InheritScale;
  // A NaN or infinite velocity is dropped as a whole here, before it can reach every body in the
  // group.
  if (!Finite(v)) v = Vector3();
  SelectShards(shardAllowance);
  // With a hop, the inherited vertical speed is discarded and the hop supplies the lift: a
  // HopSpeed of 4 adds between 3 and 5 to the scatter's own y.
  if (spawn.HopSpeed > 0.0f) v.y = 0.0f;
  for (std::size_t i = 0; i < _shards.size(); ++i) {
    Shard& s = _shards[i];
    engine::Transform* t = s.transform.Get();
    engine::RigidBody* body = rbs[i].Get();
    if (!t || !body) continue;
    t->SetLocalScale(s.restScale);
    if (s.muted) {
      // SelectShards only sets the flag; this call hides the renderer and parks the body. The
      // shard then skips the random draws below.
      Mute(static_cast<int>(i));
      continue;
    }
    if (!Finite(body->Position())) t->SetLocalPosition(_shardRest[i].restPosition);
    Unmute(static_cast<int>(i));
    Unpark(static_cast<int>(i));
    // Staggers the shrink. A FadeStagger of 0.5 with a draw of 0.5 gives 1.25, so that shard
    // reaches the end of its curves at 80% of the lifetime.
    s.fadeSpeed = 1.0f + spawn.FadeStagger * _random.Value();
    s.seenAwake = false;
    body->Owner().SetLayer(Core::GameLayers::ParticleObject);
    ApplyDamping(*body, _shardRest[i]);
    Vector3 velocity = v + RandomBetween(minMovement, maxMovement) * spawn.ScatterScale;
    if (spawn.HopSpeed > 0.0f) velocity.y += spawn.HopSpeed * _random.Range(0.75f, 1.25f);
    if (_lidDriven && s.isLid) {
      LaunchLid(*body, velocity);
    } else {
      body->SetVelocity(velocity);
      const float spin = maxAngularSpeed * spawn.SpinScale;
      body->SetAngularVelocity(spin > 0.0f ? _random.InsideUnitSphere() * spin : Vector3());
    }
    body->WakeUp();
  }
  // Writes the starting size from the curves. A normalized time of 0 also rules out parking, so a
  // curve that begins at zero does not take its shards out of physics at launch.
  ApplyScale(0.0f, 0.0f);
  DebrisRuntime::Current().Register(this, engine::HandleOf(static_cast<engine::Component&>(*this)));
}

// Lids are taken first and may exceed the allowance; other shards then fill what is left in list
// order. With an allowance of 3, one lid and six others, the lid and the first two others stay. An
// allowance of 0 or less counts as 1.
void MeshParticleGroup::SelectShards(int allowance) {
  _activeShards = 0;
  if (_shards.empty()) return;
  int budget = std::max(1, allowance);
  for (Shard& s : _shards) {
    if (_hasLid && s.isLid && s.transform) {
      s.muted = false;
      ++_activeShards;
      --budget;
    } else {
      s.muted = true;
    }
  }
  for (Shard& s : _shards) {
    if (!s.muted || !s.transform || budget <= 0) continue;
    s.muted = false;
    ++_activeShards;
    --budget;
  }
}

void MeshParticleGroup::ApplyDamping(engine::RigidBody& body, const ShardRest& s) const {
  // A spawn value of 0 or less means the authored damping, which also undoes an override left by
  // an earlier play. The setters are called only on a difference.
  const float linear = _spawn.SlideDamping > 0.0f ? _spawn.SlideDamping : s.authoredLinearDamping;
  const float angular = _spawn.RollDamping > 0.0f ? _spawn.RollDamping : s.authoredAngularDamping;
  if (body.LinearDamping() != linear) body.SetLinearDamping(linear);
  if (body.AngularDamping() != angular) body.SetAngularDamping(angular);
}

void MeshParticleGroup::LaunchLid(engine::RigidBody& body, const Vector3& groupVelocity) {
  if (auto* collider = body.GetComponent<engine::Collider>();
      collider && collider->Material() != DebrisLidShard::SharedMaterial()) {
    collider->SetMaterial(DebrisLidShard::SharedMaterial());
  }
  engine::Vector2 d = _random.InsideUnitCircle();
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // A draw too close to the centre has no usable direction and becomes zero, so the lid then gets
  // no kick. Otherwise the length is normalised, leaving the strength to LidKickSpeed alone,
  // varied by 20% either way.
  d = length > 1e-5f ? engine::Vector2(d.x / length, d.y / length) : engine::Vector2(0.0f, 0.0f);
  const Vector3 flat(d.x, 0.0f, d.y);
  const float kick = _spawn.LidKickSpeed * _random.Range(0.8f, 1.2f);
  body.SetVelocity(groupVelocity + flat * kick);
  if (_spawn.LidSpinSpeed > 0.0f) {
    // The body's speed limit is raised before the spin is set, and is never lowered here, so the
    // requested spin fits under it.
    if (body.MaxAngularSpeed() < _spawn.LidSpinSpeed) body.SetMaxAngularSpeed(_spawn.LidSpinSpeed);
    // Up crossed with the direction of travel gives the axis of a forward roll: travel along x
    // gives (0, 0, -1). The random part tilts it so that lids do not all tumble alike.
    const Vector3 axis = Vector3::Cross(Vector3::up(), flat) + _random.InsideUnitSphere() * 0.5f;
    const float axisLength = axis.magnitude();
    body.SetAngularVelocity(axisLength > 1e-5f
                                ? axis * (1.0f / axisLength) * (_spawn.LidSpinSpeed * _random.Range(0.7f, 1.0f))
                                : Vector3());
  } else {
    body.SetAngularVelocity(Vector3());
  }
}

// Returns true while the shards or the lid still have time to run; the group is released once both
// are finished. With a hold of 0.2 s, a lifetime of 0.8 s and _elapsed at 0.6, n is 0.4 / 0.8 =
// 0.5. The playback rate scales the whole step, so hurrying speeds up the lid as well.
bool MeshParticleGroup::FxTick(float deltaTime) {
  if (!_playing) return false;
  const float dt = _playbackRate * deltaTime;
  _elapsed += dt;
  ScanOneForSleep();
  if (!_lidFinished) StepLid(dt);
  if (!_shardsFinished) {
    const float d = _elapsed - _spawn.HoldSeconds;
    if (d <= 0.0f) return true;
    const float life = ActiveLifetime();
    const float n = d / life;
    if (n >= 1.0f) {
      // A long step can jump past the end, so the final size is written once more before the
      // shards count as finished.
      ApplyScale(1.0f, 1.0f);
      _shardsFinished = true;
    } else {
      // The second argument is where the next tick lands if it is as long as this one.
      ApplyScale(n, n + dt / life);
      return true;
    }
  }
  if (!_lidFinished) return true;
  Release();
  return false;
}

void MeshParticleGroup::SampleCurves(float t, float& x, float& y) const {
  if (t <= 0.0f) {
    x = _curve[0].x;
    y = _curve[0].y;
    return;
  }
  if (t >= 1.0f) {
    x = _curve[CurveSamples - 1].x;
    y = _curve[CurveSamples - 1].y;
    return;
  }
  // The same operations as SampleCurve, the position found once for both tables.
  const float p = t * (CurveSamples - 1);
  const int i = std::min(static_cast<int>(p), CurveSamples - 2);
  const float f = p - static_cast<float>(i);
  const std::size_t k = static_cast<std::size_t>(i);
  const float ax = _curve[k].x, bx = _curve[k + 1].x, ay = _curve[k].y, by = _curve[k + 1].y;
  x = ax + (bx - ax) * f;
  y = ay + (by - ay) * f;
}

void MeshParticleGroup::ApplyScale(float normalized, float lookahead) {
  const bool decide = normalized > 0.0f;  // the look ahead only decides a park
  for (std::size_t i = 0; i < _shards.size(); ++i) {
    Shard& s = _shards[i];
    // A lid on its own timeline is left to StepLid; scaling it here too would have the two
    // overwrite each other.
    if (s.muted || (_lidDriven && s.isLid)) continue;
    engine::Transform* t = s.transform.Get();
    if (!t) continue;
    const float u = std::min(s.fadeSpeed * normalized, 1.0f);
    const float tail = _spawn.TailScale(u);
    float cx, cy;
    SampleCurves(u, cx, cy);
    const float sx = tail * cx, sy = tail * cy;
    if (decide && !s.parked) {
      const float u2 = std::min(s.fadeSpeed * lookahead, 1.0f);
      const float tail2 = _spawn.TailScale(u2);
      float cx2, cy2;
      SampleCurves(u2, cx2, cy2);
      // Parks a tick early: with a floor of 0.2, a shard at 0.22 now and 0.18 next tick is parked
      // now, so its collider is not left to shrink below the floor. Both axes count, since either
      // can get thin first.
      const float smallest = std::min({sx, sy, tail2 * cx2, tail2 * cy2});
      const float floor = s.minScaleFactor > 0.0f ? s.minScaleFactor : MinPhysicalScale;
      if (smallest <= floor) Park(static_cast<int>(i));
    }
    // A scale already held is not written again: the write would move the change stamp,
    // and physics would teleport the body (a parked shard at its end scale, every frame).
    const Vector3 scale(sx * s.restScale.x, sy * s.restScale.y, sx * s.restScale.z);
    if (!engine::SameBits(t->localScale(), scale)) t->SetLocalScale(scale);
  }
}

void MeshParticleGroup::StepLid(float dt) {
  // Counted from the launch, not from the end of the shards' hold. With a linger of 2 s, a fade of
  // 0.5 s and _elapsed at 2.25, the lid is at half size.
  const float d = _elapsed - _spawn.LidLingerSeconds;
  if (d <= 0.0f) return;
  const float f = std::max(0.05f, _spawn.LidFadeSeconds);
  float a = 1.0f - d / f;
  if (a <= 0.0f) {
    _lidFinished = true;
    a = 0.0f;
  }
  for (std::size_t i = 0; i < _shards.size(); ++i) {
    Shard& s = _shards[i];
    if (!s.isLid || s.muted) continue;
    engine::Transform* t = s.transform.Get();
    if (!t) continue;
    // Tests the size expected next tick, as ApplyScale does, and parks before the smaller scale is
    // written.
    if (a - dt / f <= MinFactor(static_cast<int>(i))) Park(static_cast<int>(i));
    t->SetLocalScale(s.restScale * a);
  }
}

// Looks at one shard per tick to spread the cost, so in a group of ten each shard is checked every
// tenth tick. The cursor moves before it is used, so a play starts with index 1 when there is more
// than one shard.
void MeshParticleGroup::ScanOneForSleep() {
  if (!FxBudget::DebrisSleepPark || _elapsed < SleepParkGraceSeconds || _shards.empty()) return;
  _sleepCursor = (_sleepCursor + 1) % static_cast<int>(_shards.size());
  Shard& s = _shards[static_cast<std::size_t>(_sleepCursor)];
  // A parked or muted shard is passed over before its body is looked up (most are parked late on).
  if (s.parked || s.muted) return;
  engine::RigidBody* body = rbs[static_cast<std::size_t>(_sleepCursor)].Get();
  if (!body || body->IsKinematic()) return;
  if (!body->IsSleeping()) {
    // A sleeping body is parked only if an earlier check saw it awake, so one that has not started
    // moving is not mistaken for one that has settled.
    s.seenAwake = true;
  } else if (s.seenAwake) {
    Park(_sleepCursor);
  }
}

// Moves the clock forward only, so a shrink already under way does not jump back. At 0.1 s into a
// 0.5 s hold, the clock goes to 0.5.
void MeshParticleGroup::SkipHold() { _elapsed = std::max(_elapsed, _spawn.HoldSeconds); }

void MeshParticleGroup::HurryUp() {
  if (_hurrying || !_playing) return;
  _hurrying = true;
  _playbackRate = HurryRate;
  SkipHold();
}

// Ends the group quickly rather than at once: at rate 12 a lifetime of 0.8 s runs out in about
// 0.07 s. It also takes over from HurryUp's lower rate, and setting _hurrying keeps a later
// HurryUp from slowing it to 6.
void MeshParticleGroup::FxCancel() {
  if (!_playing) return;
  _hurrying = true;
  _playbackRate = std::max(_playbackRate, CancelRate);
  SkipHold();
}

void MeshParticleGroup::Release() {
  // Cleared before the hand back, so a tick that still reaches the group returns false instead of
  // releasing it twice.
  _playing = false;
  _pooled.Release(*this, *this);
}

void MeshParticleGroup::Park(int i) {
  Shard& s = _shards[static_cast<std::size_t>(i)];
  if (s.parked) return;
  s.parked = true;
  // Collider off, kinematic, and the body out of the world: nothing moves a parked shard, so
  // its shrinking scale costs physics nothing. The body leaves once.
  engine::PhysicsWorld::DeferredBuilds builds(engine::PhysicsWorld::CurrentOrNull());
  if (engine::Collider* c = _shardRest[static_cast<std::size_t>(i)].collider.Get()) c->SetEnabled(false);
  engine::RigidBody* body = rbs[static_cast<std::size_t>(i)].Get();
  if (!body) return;
  if (!body->IsKinematic()) {
    // Motion is cleared while the body is still dynamic, so no old velocity waits for it when
    // Unpark makes it dynamic again.
    body->SetVelocity(Vector3());
    body->SetAngularVelocity(Vector3());
    body->SetKinematic(true);
  }
  body->SetEnabled(false);
}

void MeshParticleGroup::Unpark(int i) {
  Shard& s = _shards[static_cast<std::size_t>(i)];
  if (!s.parked) return;
  s.parked = false;
  engine::PhysicsWorld::DeferredBuilds builds(engine::PhysicsWorld::CurrentOrNull());  // body and collider back: one build
  if (engine::RigidBody* body = rbs[static_cast<std::size_t>(i)].Get()) {
    // Goes back to the authored mode rather than plain dynamic, and does so before the body is
    // enabled.
    body->SetKinematic(_shardRest[static_cast<std::size_t>(i)].authoredKinematic);
    body->SetEnabled(true);
  }
  if (engine::Collider* c = _shardRest[static_cast<std::size_t>(i)].collider.Get()) c->SetEnabled(true);
}

// Muting includes parking, but Unmute restores only the flag and the renderer, so callers pair it
// with Unpark.
void MeshParticleGroup::Mute(int i) {
  Shard& s = _shards[static_cast<std::size_t>(i)];
  s.muted = true;
  if (engine::Renderer* r = _shardRest[static_cast<std::size_t>(i)].renderer.Get()) r->SetEnabled(false);
  Park(i);
}

void MeshParticleGroup::Unmute(int i) {
  Shard& s = _shards[static_cast<std::size_t>(i)];
  s.muted = false;
  if (engine::Renderer* r = _shardRest[static_cast<std::size_t>(i)].renderer.Get(); r && !r->Enabled()) {
    r->SetEnabled(true);
  }
}

}  // namespace Quorvel::Fx
