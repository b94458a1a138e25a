/*
 * Connects impact data to the effect players behind one interface. Pool demand and prewarming take
 * the expected impacts per activation and belong before the first Play; Tick must then keep
 * running, because it ages the pool and releases queued hits. HasLiveFx tells whether there is
 * still something to tick. The profile is shared and read-only, while each player owns its pool,
 * random sequence and palette reference.
 */
#pragma once
// What a rocket detonation shows and how it feels. A detonation is described as a
// BoosterImpact; the factory builds the signature player (one explosion chosen, scaled and
// merged by rules) or the layered player (layers, floating texts and delayed victim hits)
// from the profile; BoosterImpactFeel adds shake, hit-stop and vibration.

#include <memory>
#include <vector>

#include "core/ObjectType.h"
#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/camera/Camera.h"
#include "engine/math/Random.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "feel/effects/IFxPaletteSource.h"
#include "meta/boosters/BoosterImpactFxProfile.h"
#include "meta/boosters/ExplosionFxPool.h"

namespace Quorvel::Objects {
class BaseObject;
}

namespace Quorvel::Boosters {

// One detonation as plain data. The default constructor describes a harmless air burst, and
// setting fields directly bypasses the limits applied by the full constructor.
struct BoosterImpact {
  engine::Vector3 Position;
  engine::Vector3 Normal = engine::Vector3::up();
  ImpactSurface Surface = ImpactSurface::Air;
  Objects::ObjectType SurfaceType{};
  // SurfaceType has meaning only while this is true; without it no palette is looked up.
  bool HasSurfaceType = false;
  int BrokenCount = 0;
  float ForceRadius = 0.0f;
  // Counts from 0: the first rocket gets the first-impact hit-stop and the full base shake.
  int SalvoOrder = 0;
  bool IsFinale = false;

  BoosterImpact() = default;
  BoosterImpact(const engine::Vector3& position, const engine::Vector3& normal, ImpactSurface surface,
                const Objects::ObjectType* surfaceType, int brokenCount, float forceRadius, int salvoOrder,
                bool isFinale);
};

class ImpactSurfaces {
 public:
  static bool Accepts(ImpactSurfaceMask mask, ImpactSurface surface);
  static ImpactSurface Classify(const engine::RaycastHit& hit, Objects::BaseObject*& owner);
};

// Stateless decisions that take the clock, last spawn and random value as arguments, so the same
// input gives the same answer.
class ImpactSignatureRules {
 public:
  static float BreakScale(float scalePerBreak, float maxBreakScale, int brokenCount);
  static bool IsBig(const ImpactSignature* signature, const BoosterImpact& impact);
  static float Scale(const ImpactSignature* signature, const BoosterImpact& impact, bool big, float breakScale,
                     float jitter01);
  static bool ShouldMerge(const ImpactSignature* signature, bool big, bool hasLast, const engine::Vector3& lastPosition,
                          float lastTime, const engine::Vector3& position, float now);
};

// Covers both players, which differ in who draws the main explosion: ReplacesCoreExplosion answers
// for the setup as a whole, the result of Play for a single impact.
class IBoosterImpactFx {
 public:
  virtual ~IBoosterImpactFx() = default;
  virtual bool HasLiveFx() const = 0;
  virtual bool ReplacesCoreExplosion() const = 0;
  virtual void DeclarePoolDemand(Core::Pooling::IPoolService* pools, int impactsPerActivation) = 0;
  virtual void Prewarm(int impactsPerActivation) = 0;
  // True: the impact is fully shown and the owner spawns no core explosion.
  virtual bool Play(const BoosterImpact& impact) = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void Clear() = 0;
};

class SignatureImpactFxPlayer final : public IBoosterImpactFx {
 public:
  explicit SignatureImpactFxPlayer(std::shared_ptr<const BoosterImpactFxProfile> profile);

  bool Enabled() const;
  bool HasLiveFx() const override { return _pool.HasLiveFx(); }
  // Can be true while a particular Play still returns false because the pool gave no instance, so
  // the result of Play must be checked as well.
  bool ReplacesCoreExplosion() const override { return Enabled(); }
  void DeclarePoolDemand(Core::Pooling::IPoolService* pools, int impacts) override;
  void Prewarm(int impacts) override;
  bool Play(const BoosterImpact& impact) override;
  void Tick(float deltaTime) override { _pool.Tick(deltaTime); }
  void Clear() override;
  const ExplosionFxPool& Pool() const { return _pool; }
  // The impact palettes; without one the process's source is loaded on first need.
  void UsePalettes(std::shared_ptr<const Fx::IFxPaletteSource> palettes) { _palettes = std::move(palettes); }

 private:
  engine::Camera* FindCamera();

  std::shared_ptr<const BoosterImpactFxProfile> _profile;
  ExplosionFxPool _pool;
  std::shared_ptr<const Fx::IFxPaletteSource> _palettes;
  engine::Handle<engine::Camera> _camera;
  // A fixed seed gives each new player the same sequence of jitter and yaw.
  engine::Random _random{0x51A7u};
  // Guards the two fields below, which mean nothing until an explosion has been spawned.
  bool _hasLast = false;
  engine::Vector3 _lastPosition;
  float _lastTime = 0.0f;
};

class BoosterImpactFxPlayer final : public IBoosterImpactFx {
 public:
  // How many copies of one text prefab the pool is sized for, however many impacts are expected.
  static constexpr int TextOverlap = 2;

  explicit BoosterImpactFxPlayer(std::shared_ptr<const BoosterImpactFxProfile> profile);

  bool Enabled() const { return _profile && _profile->enabled; }
  // Queued hits count as live although nothing is visible yet; otherwise an owner that stops
  // ticking on false would lose them.
  bool HasLiveFx() const override { return _pool.HasLiveFx() || !_pending.empty(); }
  bool ReplacesCoreExplosion() const override { return false; }
  void DeclarePoolDemand(Core::Pooling::IPoolService* pools, int impacts) override;
  void Prewarm(int impacts) override;
  bool Play(const BoosterImpact& impact) override;
  void Tick(float deltaTime) override;
  void Clear() override;
  int PendingVictimHits() const { return static_cast<int>(_pending.size()); }
  const ExplosionFxPool& Pool() const { return _pool; }
  // The impact palettes; without one the process's source is loaded on first need.
  void UsePalettes(std::shared_ptr<const Fx::IFxPaletteSource> palettes) { _palettes = std::move(palettes); }

 private:
  // A victim hit waiting for its moment. It holds no object pointer, only the place and facing
  // computed at the impact; Delay is in seconds and counts down in Tick.
  struct PendingHit {
    engine::Vector3 Position;
    engine::Quaternion Rotation;
    float Delay = 0.0f;
  };
  bool VictimsAllowed(Fx::FxDetail detail) const;
  bool TextsAllowed(Fx::FxDetail detail) const;
  int DemandOf(engine::Object* prefab, int impacts, Fx::FxDetail detail) const;
  template <class Visit>
  void VisitTemplates(Fx::FxDetail detail, Visit visit);

  std::shared_ptr<const BoosterImpactFxProfile> _profile;
  ExplosionFxPool _pool;
  std::shared_ptr<const Fx::IFxPaletteSource> _palettes;
  // Scratch list, filled and emptied within one Play; kept as a member to reuse its memory.
  std::vector<Objects::BaseObject*> _victims;
  std::vector<PendingHit> _pending;
  // Scratch list of the prefabs already visited; VisitTemplates clears it on entry, so visits must
  // not be nested.
  std::vector<engine::Object*> _counted;
  engine::Random _random{0x1A7E5u};
  // -1 means no text shown yet, so the first pick is unrestricted.
  int _lastTextIndex = -1;
  float _nextTextTime = 0.0f;
};

class BoosterImpactFxFactory {
 public:
  static std::unique_ptr<IBoosterImpactFx> Create(std::shared_ptr<const BoosterImpactFxProfile> profile);
};

// Holds only the profile and keeps no memory of earlier impacts; the salvo's rhythm comes entirely
// from SalvoOrder and IsFinale.
class BoosterImpactFeel {
 public:
  explicit BoosterImpactFeel(std::shared_ptr<const BoosterImpactFxProfile> profile) : _profile(std::move(profile)) {}
  void Play(const BoosterImpact& impact) const;
  // What Play asks for: the shake strength (0: none), the hit-stop seconds (0: none).
  static float ShakeStrength(const BoosterImpactFxProfile& profile, const BoosterImpact& impact);
  static float HitStopSeconds(const BoosterImpactFxProfile& profile, const BoosterImpact& impact);

 private:
  std::shared_ptr<const BoosterImpactFxProfile> _profile;
};

}  // namespace Quorvel::Boosters
