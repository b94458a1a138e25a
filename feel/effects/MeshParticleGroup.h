#pragma once
// The root of a shard-group template: rigid-body shards that scatter with the break's
// velocity, hold, shrink over their lifetime and return to the pool. Shards that come to
// rest or shrink below physical relevance are parked (kinematic, collider off); jar lids
// are launched and faded on their own timeline; HurryUp and FxCancel speed the whole
// timeline up. Ticked by the debris scheduler on scaled time.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Curve.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "feel/contracts/DebrisSpawn.h"
#include "feel/effects/IFxTickable.h"
#include "feel/effects/PooledSelf.h"
#include "kits/pooler/PoolInterfaces.h"

namespace Quorvel::Fx {

class DebrisLidShard final : public engine::Component {
 public:
  static constexpr const char* LidMeshPrefix = "jar_lid";
  static constexpr float Bounciness = 0.35f;
  static constexpr float Friction = 0.22f;
  // "JarLidShard": bounce combined by maximum, friction by minimum.
  static const std::shared_ptr<engine::PhysicsMaterial>& SharedMaterial();
  static bool IsLid(const engine::RigidBody* body);
};

class MeshParticleGroup final : public engine::Component,
                                public IFxTickable,
                                public IDebrisGroup,
                                public CoreModules::ObjectPoolerSystem::Runtime::Interfaces::IPooledListener {
  // What the per-frame scale reads, densely by shard (48 bytes, four shards to three lines);
  // the rest of a shard's record, which only a play, a park or a rent reads, apart at the
  // same index.
  struct Shard {
    engine::Handle<engine::Transform> transform;
    engine::Vector3 restScale{1.0f, 1.0f, 1.0f};
    float fadeSpeed = 1.0f;
    float minScaleFactor = 0.05f;
    bool isLid = false;
    bool parked = false;
    bool muted = false;
    bool seenAwake = false;
  };
  static_assert(sizeof(Shard) <= 48, "a shard's per-frame record grew past 48 bytes");
  struct ShardRest {
    engine::Handle<engine::Renderer> renderer;
    engine::Handle<engine::Collider> collider;
    engine::Vector3 restPosition;
    engine::Quaternion restRotation;
    float authoredLinearDamping = 0.0f;
    float authoredAngularDamping = 0.0f;
    bool authoredKinematic = false;
  };

  // The tick's state first, on the line of the interfaces' tables, with the lifetime and
  // the bodies' list: a frame's tick of a group reads three lines of it.
  std::vector<Shard> _shards;
  float _elapsed = 0.0f;
  float _playbackRate = 1.0f;
  float _lifetimeScale = 1.0f;
  int _sleepCursor = 0;
  int _activeShards = 0;
  int _fxSlot = -1;
  bool _playing = false;
  bool _lidDriven = false;
  bool _lidFinished = true;
  bool _shardsFinished = false;
  bool _hurrying = false;
  bool _cached = false;
  bool _hasLid = false;
  DebrisSpawn _spawn = DebrisSpawn::Burst();

 public:
  float lifetime = 0.8f;
  std::vector<engine::Handle<engine::RigidBody>> rbs;           // filled from the children when empty
  std::vector<engine::Handle<engine::Renderer>> meshRenderers;  // filled from the children when empty
  static constexpr int CurveSamples = 33;
  static constexpr float SleepParkGraceSeconds = 0.35f;
  static constexpr float HurryRate = 6.0f;
  static constexpr float CancelRate = 12.0f;
  static constexpr float MinPhysicalScale = 0.05f;
  static constexpr float MinPhysicalWorldScale = 0.1f;

  engine::Vector3 minMovement{10.0f, 0.0f, 10.0f};
  engine::Vector3 maxMovement{-10.0f, 2.0f, -10.0f};
  engine::Curve sizeOverLifetimeX = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  engine::Curve sizeOverLifetimeY = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  float maxAngularSpeed = 12.0f;

  MeshParticleGroup() = default;
  MeshParticleGroup(const MeshParticleGroup& other);
  void RemapReferences(const engine::CloneMap& map) override;

  void Play(const engine::Vector3& inheritedVelocity);
  void Play(const engine::Vector3& inheritedVelocity, const DebrisSpawn& spawn);
  void Play(const engine::Vector3& inheritedVelocity, const DebrisSpawn& spawn, int shardAllowance);
  void Release();

  // IPooledListener: rented and returned.
  void OnSpawn() override { OnRented(); }
  void OnDespawn() override { OnReturned(); }
  void OnRented();
  void OnReturned();

  int FxSlot() const override { return _fxSlot; }
  void SetFxSlot(int slot) override { _fxSlot = slot; }
  bool FxTick(float deltaTime) override;
  void FxCancel() override;
  IDebrisGroup* AsDebrisGroup() override { return this; }
  int ActiveShards() const override { return _activeShards; }
  float Age() const override { return _elapsed; }
  void HurryUp() override;
  bool IsHurrying() const override { return _hurrying; }

  float ActiveLifetime() const;
  int ShardCount() const { return _cached ? static_cast<int>(_shards.size()) : 0; }
  bool Playing() const { return _playing; }
  bool IsParked(int i) const { return i >= 0 && i < ShardCount() && _shards[static_cast<std::size_t>(i)].parked; }
  bool IsMuted(int i) const { return i >= 0 && i < ShardCount() && _shards[static_cast<std::size_t>(i)].muted; }
  bool IsLidShard(int i) const { return i >= 0 && i < ShardCount() && _shards[static_cast<std::size_t>(i)].isLid; }
  float MinFactor(int i) const;
  static float SampleCurve(const std::array<float, CurveSamples>* table, float t);

 protected:
  void OnCreate() override { CacheRestPose(); }

 private:

  void CacheRestPose();
  void SelectShards(int allowance);
  void LaunchLid(engine::RigidBody& body, const engine::Vector3& groupVelocity);
  void ApplyDamping(engine::RigidBody& body, const ShardRest& shard) const;
  void ApplyScale(float normalized, float lookahead);
  // Both size curves at one point, as SampleCurve gives each.
  void SampleCurves(float t, float& x, float& y) const;
  void StepLid(float dt);
  void ScanOneForSleep();
  void SkipHold();
  void Park(int i);
  void Unpark(int i);
  void Mute(int i);
  void Unmute(int i);
  engine::Vector3 RandomBetween(const engine::Vector3& a, const engine::Vector3& b);
  static std::uint64_t PoseSeed(const engine::Vector3& position, const engine::Quaternion& rotation);

  // The curve tables and the rest after the tick's state.
  std::vector<ShardRest> _shardRest;  // by shard
  // Both size tables side by side: a shard's sample of the two reads one line.
  struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
  };
  std::array<CurvePoint, CurveSamples> _curve{};
  PooledSelf _pooled;
  engine::Random _random;
};

}  // namespace Quorvel::Fx
