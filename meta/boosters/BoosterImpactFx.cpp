/*
 * Turns a rocket's hit into visible effects and feel requests. A raycast hit is classified into a
 * surface, a BoosterImpact carries that with the break count and salvo place, and a player reads
 * it against the shared profile. The signature player asks stateless rules whether to merge and
 * how large to be, and remembers its last spawn between calls. The layered player spawns layers
 * and texts at once but queues victim hits, which wait for Tick. Both size their pools from the
 * same demand figures when declaring and when prewarming, and Clear resets the remembered state
 * along with the pool.
 */
#include "meta/boosters/BoosterImpactFx.h"

#include <algorithm>
#include <cmath>

#include "core/GameLayers.h"
#include "core/GameServices.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/RigidBody.h"
#include "feel/contracts/FxBudget.h"
#include "feel/effects/FxPaletteConfig.h"
#include "feel/effects/ParticleLod.h"
#include "feel/effects/PooledParticleTint.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/levels/ObjectLookup.h"
#include "meta/boosters/BoosterFeel.h"

namespace Quorvel::Boosters {

using Core::GameLayers;
using Core::GameServices;
using engine::Quaternion;
using engine::Vector3;

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Uses the centre of mass when there is a body, so victim distances are measured to the object's
// mass and not to its pivot.
Vector3 CentreOf(const Objects::BaseObject& o) {
  engine::RigidBody* body = o.Body();
  return body ? body->WorldCenterOfMass() : o.Position();
}

// The struck object's impact palette at `strength` on a tinting channel, else none (which
// also takes an earlier tint off a recycled instance). The source is loaded on first need.
Fx::FxPalette ImpactPalette(std::shared_ptr<const Fx::IFxPaletteSource>& source, FxTintChannel channel,
                            float strength, const BoosterImpact& impact) {
  if (channel == FxTintChannel::Keep || impact.Surface != ImpactSurface::Object || !impact.HasSurfaceType) {
    return Fx::FxPalette::None;
  }
  // The source is the player's own member passed by reference, so a successful load is kept for
  // later impacts; a failed one leaves it null and is tried again next time.
  if (!source) source = Fx::FxPaletteConfig::LoadSource();
  Fx::FxPalette palette;
  if (!source || !source->TryGetImpactPalette(impact.SurfaceType, palette)) return Fx::FxPalette::None;
  return palette.Scaled(strength);
}

}  // namespace

// A normal shorter than 0.01 (0.0001 squared) becomes up, because a near-zero length gives no
// usable direction. Negative counts and radius become 0, and so does the salvo order: a negative
// exponent would turn the shake falloff into growth. The surface type is copied, so the caller's
// pointer is needed only during this call; null leaves a default type with HasSurfaceType false.
BoosterImpact::BoosterImpact(const Vector3& position, const Vector3& normal, ImpactSurface surface,
                             const Objects::ObjectType* surfaceType, int brokenCount, float forceRadius, int salvoOrder,
                             bool isFinale)
    : Position(position),
      Normal(normal.sqrMagnitude() <= 0.0001f ? Vector3::up() : normal.normalized()),
      Surface(surface),
      SurfaceType(surfaceType ? *surfaceType : Objects::ObjectType{}),
      HasSurfaceType(surfaceType != nullptr),
      BrokenCount(std::max(0, brokenCount)),
      ForceRadius(std::max(0.0f, forceRadius)),
      SalvoOrder(std::max(0, salvoOrder)),
      IsFinale(isFinale) {}

float ParticleLodScale::For(Fx::FxDetail detail) const {
  const float v = detail == Fx::FxDetail::Minimal ? minimal : detail == Fx::FxDetail::Standard ? standard : full;
  return v <= 0.0f || v > 1.0f ? 1.0f : v;
}

// Detail levels are compared by their integer values, here and in the other detail gates, so the
// order of the FxDetail values matters. An unset prefab makes the layer skip quietly.
bool ImpactFxLayer::Applies(ImpactSurface surface, Fx::FxDetail detail) const {
  return prefab && static_cast<int>(detail) >= static_cast<int>(minDetail) && ImpactSurfaces::Accepts(surfaces, surface);
}

// The surface's value is the bit's position in the mask: Table is 2, so its bit is 1 << 2 = 4,
// which Solid (14) contains and Air (1) does not.
bool ImpactSurfaces::Accepts(ImpactSurfaceMask mask, ImpactSurface surface) {
  return (static_cast<int>(mask) & (1 << static_cast<int>(surface))) != 0;
}

// The owner is reset first, so it is non-null only when the result is Object. A hit on an object
// layer whose collider leads to no object counts as Table, as does a hit on any layer not tested
// here; no collider at all means the rocket went off in the air.
ImpactSurface ImpactSurfaces::Classify(const engine::RaycastHit& hit, Objects::BaseObject*& owner) {
  owner = nullptr;
  if (!hit.collider) return ImpactSurface::Air;
  if (hit.layer == GameLayers::ObjectCollider || hit.layer == GameLayers::BreakableCollider) {
    owner = Objects::ObjectLookup::From(hit);
    return owner ? ImpactSurface::Object : ImpactSurface::Table;
  }
  return hit.layer == GameLayers::Ground ? ImpactSurface::Ground : ImpactSurface::Table;
}

// ---- rules ----------------------------------------------------------------------------

float ImpactSignatureRules::BreakScale(float scalePerBreak, float maxBreakScale, int brokenCount) {
  // Grows linearly up to a ceiling: with 0.08 per break and a ceiling of 1.5, 3 breaks give 1.24,
  // while 7 would give 1.56 and are held at 1.5. A ceiling below 1 counts as 1, so breaking
  // objects cannot shrink the effect.
  return std::min(std::max(1.0f, maxBreakScale), 1.0f + std::max(0.0f, scalePerBreak) * std::max(0, brokenCount));
}

// The finale rule also asks for at least one break, so a last rocket that broke nothing stays
// ordinary. A bigMinBreaks below 1 switches the count rule off instead of making each impact big.
bool ImpactSignatureRules::IsBig(const ImpactSignature* s, const BoosterImpact& impact) {
  if (!s) return false;
  if (s->bigOnFinale && impact.IsFinale && impact.BrokenCount >= 1) return true;
  return s->bigMinBreaks >= 1 && impact.BrokenCount >= s->bigMinBreaks;
}

// Multiplies the factors in turn. With the default signature, 3 breaks and a big hit on an object:
// 1.24 * 0.85 * 1.3 is about 1.37, and the same hit in the air gets 0.75 of that, about 1.03. A
// jitter01 of 0.5 is neutral; 0 and 1 give factors of 0.92 and 1.08 at the default jitter of 0.08.
// The floor of 0.05 keeps the result positive even when the configured scale is 0 or negative.
float ImpactSignatureRules::Scale(const ImpactSignature* s, const BoosterImpact& impact, bool big, float breakScale,
                                  float jitter01) {
  if (!s) return 1.0f;
  float scale = std::max(1.0f, breakScale) * s->scale;
  if (big) scale *= std::max(1.0f, s->bigScale);
  if (impact.Surface == ImpactSurface::Air) scale *= std::clamp(s->airScale, 0.1f, 1.0f);
  scale *= 1.0f + (2.0f * Clamp01(jitter01) - 1.0f) * Clamp01(s->scaleJitter);
  return std::max(0.05f, scale);
}

// A big impact is not merged away, whatever its distance. With the defaults, a hit 0.1 s later and
// 0.5 units away merges, while one 0.2 s later or 0.7 units away does not. A radius or window of 0
// turns merging off, and a clock that reads earlier than the last spawn counts as no match.
bool ImpactSignatureRules::ShouldMerge(const ImpactSignature* s, bool big, bool hasLast, const Vector3& lastPosition,
                                       float lastTime, const Vector3& position, float now) {
  if (!s || big || !hasLast) return false;
  if (s->mergeRadius <= 0.0f || now < lastTime || s->mergeWindow <= 0.0f || now - lastTime > s->mergeWindow) {
    return false;
  }
  return Vector3(position - lastPosition).sqrMagnitude() <= s->mergeRadius * s->mergeRadius;
}

// ---- signature player -------------------------------------------------------------------

SignatureImpactFxPlayer::SignatureImpactFxPlayer(std::shared_ptr<const BoosterImpactFxProfile> profile)
    : _profile(std::move(profile)) {}

bool SignatureImpactFxPlayer::Enabled() const {
  return _profile && _profile->enabled && static_cast<bool>(_profile->signature.prefab);
}

void SignatureImpactFxPlayer::DeclarePoolDemand(Core::Pooling::IPoolService* pools, int impacts) {
  if (!Enabled() || !pools) return;
  const ImpactSignature& s = _profile->signature;
  // Demand is capped by maxLive: 5 impacts with a maxLive of 3 give d = 3, so the pool is asked
  // for 3 with an upper figure of 4. Zero impacts still ask for 1.
  const int d = std::clamp(impacts, 1, std::max(1, s.maxLive));
  pools->Reserve(s.prefab.Get(), d, std::max(2, d + 1));
  // A big prefab identical to the normal one is already covered by the reservation above.
  if (s.bigPrefab && s.bigPrefab.Get() != s.prefab.Get()) pools->Reserve(s.bigPrefab.Get(), 1, 2);
}

// Uses the same upper figures as DeclarePoolDemand but asks for a single instance per prefab, and
// does nothing when no pool service is registered.
void SignatureImpactFxPlayer::Prewarm(int impacts) {
  Core::Pooling::IPoolService* pools = nullptr;
  if (!Enabled() || !GameServices::TryGet(pools)) return;
  const ImpactSignature& s = _profile->signature;
  const int d = std::clamp(impacts, 1, std::max(1, s.maxLive));
  pools->GetOrCreate(s.prefab.Get(), 1, std::max(2, d + 1));
  if (s.bigPrefab && s.bigPrefab.Get() != s.prefab.Get()) pools->GetOrCreate(s.bigPrefab.Get(), 1, 2);
}

// The camera is kept as a handle and looked up again once it is gone or disabled, so a change of
// camera is picked up at the next impact. May return null, in which case the explosion stays where
// it is.
engine::Camera* SignatureImpactFxPlayer::FindCamera() {
  engine::Camera* camera = _camera.Get();
  if (camera && camera->IsActiveAndEnabled()) return camera;
  camera = engine::Camera::Main();
  _camera = camera ? engine::HandleOf(*camera) : engine::Handle<engine::Camera>();
  return camera;
}

// Returns true for a merged impact too, since the explosion already on screen stands for it and
// false would make the owner add a core explosion. False means disabled or no instance from the
// pool.
bool SignatureImpactFxPlayer::Play(const BoosterImpact& impact) {
  if (!Enabled()) return false;
  const ImpactSignature& s = _profile->signature;
  const bool big = ImpactSignatureRules::IsBig(&s, impact);
  Vector3 position = impact.Position + impact.Normal * s.surfaceOffset;
  if (s.towardCamera > 0.0f) {
    if (engine::Camera* camera = FindCamera()) {
      const Vector3 to = camera->Owner().Transform().position() - position;
      const float distance = to.magnitude();
      // The pull stops at half the distance, so the explosion cannot pass the camera: with a
      // camera 0.5 units away it moves 0.25, not the default 0.35.
      if (distance >= 0.0001f) position += to / distance * std::min(s.towardCamera, distance * 0.5f);
    }
  }
  // Unscaled time, so hit-stop and slow motion do not stretch the merge window.
  const float now = engine::Time::UnscaledNow();
  // Compared after the surface offset and camera pull, because _lastPosition is stored that way. A
  // merge leaves the stored time alone, so the window runs from the last spawned explosion: with
  // the default window, hits at 0, 0.1 and 0.2 s on one spot show explosions at 0 and 0.2 s.
  if (ImpactSignatureRules::ShouldMerge(&s, big, _hasLast, _lastPosition, _lastTime, position, now)) return true;
  // Without a big prefab, a big impact uses the normal one and still gets bigScale.
  engine::Object* prefab = big && s.bigPrefab ? s.bigPrefab.Get() : s.prefab.Get();
  const float breakScale =
      ImpactSignatureRules::BreakScale(_profile->scalePerBreak, _profile->maxBreakScale, impact.BrokenCount);
  const float scale = ImpactSignatureRules::Scale(&s, impact, big, breakScale, _random.Value());
  const Quaternion rotation =
      s.yawJitter > 0.0f ? Quaternion::AngleAxis(_random.Range(-s.yawJitter, s.yawJitter), Vector3::up())
                         : Quaternion::identity();
  engine::Object* instance = _pool.TrySpawn(prefab, false, position, rotation, scale, s.lifetime);
  if (!instance) return false;
  const Fx::FxDetail detail = Fx::FxBudget::ImpactDetail;
  // Children are muted only at the minimal detail; the other levels pass null and just scale the
  // emission.
  Fx::ParticleLod::Apply(instance, s.emission.For(detail),
                         detail == Fx::FxDetail::Minimal ? &s.minimalMutedChildren : nullptr);
  Fx::PooledParticleTint::Apply(instance, s.tint, ImpactPalette(_palettes, s.tint, s.tintStrength, impact),
                                s.tintChildFilter);
  // Recorded only after a successful spawn; otherwise later hits would merge into an explosion
  // that was never shown.
  _hasLast = true;
  _lastPosition = position;
  _lastTime = now;
  return true;
}

// Forgetting the last spawn matters as much as clearing the pool: the next impact must not merge
// into an explosion that has been removed.
void SignatureImpactFxPlayer::Clear() {
  _pool.Clear();
  _hasLast = false;
}

// ---- layered player ---------------------------------------------------------------------

BoosterImpactFxPlayer::BoosterImpactFxPlayer(std::shared_ptr<const BoosterImpactFxProfile> profile)
    : _profile(std::move(profile)) {
  _victims.reserve(32);
  _pending.reserve(8);
  _counted.reserve(8);
}

bool BoosterImpactFxPlayer::VictimsAllowed(Fx::FxDetail detail) const {
  return _profile->victimHitPrefab && _profile->maxVictimHits > 0 &&
         static_cast<int>(detail) >= static_cast<int>(_profile->victimMinDetail);
}

bool BoosterImpactFxPlayer::TextsAllowed(Fx::FxDetail detail) const {
  return !_profile->textPrefabs.empty() && static_cast<int>(detail) >= static_cast<int>(_profile->textMinDetail);
}

// Adds up the uses of one prefab across its roles. For 4 impacts, a prefab used by two layers and
// also as the victim hit with a maximum of 3 needs 4 + 4 + 12 = 20.
int BoosterImpactFxPlayer::DemandOf(engine::Object* prefab, int n, Fx::FxDetail detail) const {
  int demand = 0;
  for (const ImpactFxLayer& layer : _profile->layers) {
    if (layer.prefab.Get() == prefab && static_cast<int>(detail) >= static_cast<int>(layer.minDetail)) demand += n;
  }
  if (VictimsAllowed(detail) && _profile->victimHitPrefab.Get() == prefab) demand += n * _profile->maxVictimHits;
  if (TextsAllowed(detail)) {
    for (const auto& text : _profile->textPrefabs) {
      if (text.Get() == prefab) {
        // Texts are held back by a cooldown, so the demand stops at TextOverlap. The break counts
        // a prefab listed several times only once.
        demand += std::min(n, TextOverlap);
        break;
      }
    }
  }
  return demand;
}

template <class Visit>
void BoosterImpactFxPlayer::VisitTemplates(Fx::FxDetail detail, Visit visit) {
  // DemandOf already returns the total for a prefab, so visiting a prefab shared between roles
  // twice would request that total twice.
  _counted.clear();
  auto once = [&](engine::Object* prefab) {
    if (!prefab || std::find(_counted.begin(), _counted.end(), prefab) != _counted.end()) return;
    _counted.push_back(prefab);
    visit(prefab);
  };
  for (const ImpactFxLayer& layer : _profile->layers) {
    if (static_cast<int>(detail) >= static_cast<int>(layer.minDetail)) once(layer.prefab.Get());
  }
  if (VictimsAllowed(detail)) once(_profile->victimHitPrefab.Get());
  if (TextsAllowed(detail)) {
    for (const auto& text : _profile->textPrefabs) once(text.Get());
  }
}

void BoosterImpactFxPlayer::DeclarePoolDemand(Core::Pooling::IPoolService* pools, int n) {
  if (!Enabled() || !pools) return;
  const Fx::FxDetail detail = Fx::FxBudget::ImpactDetail;
  VisitTemplates(detail, [&](engine::Object* prefab) {
    const int d = DemandOf(prefab, n, detail);
    if (d > 0) pools->Reserve(prefab, d, std::max(2, d + 1));
  });
}

void BoosterImpactFxPlayer::Prewarm(int n) {
  Core::Pooling::IPoolService* pools = nullptr;
  if (!Enabled() || !GameServices::TryGet(pools)) return;
  const Fx::FxDetail detail = Fx::FxBudget::ImpactDetail;
  VisitTemplates(detail, [&](engine::Object* prefab) {
    const int d = DemandOf(prefab, n, detail);
    if (d > 0) pools->GetOrCreate(prefab, 1, std::max(2, d + 1));
  });
}

// Returns false on each path, so the owner still spawns its core explosion and everything here is
// added on top of it.
bool BoosterImpactFxPlayer::Play(const BoosterImpact& impact) {
  if (!Enabled()) return false;
  const BoosterImpactFxProfile& p = *_profile;
  // Read once, so the layers, text and victims of one impact are judged by the same detail level.
  const Fx::FxDetail detail = Fx::FxBudget::ImpactDetail;
  const float breakScale = ImpactSignatureRules::BreakScale(p.scalePerBreak, p.maxBreakScale, impact.BrokenCount);
  for (const ImpactFxLayer& layer : p.layers) {
    if (!layer.Applies(impact.Surface, detail)) continue;
    // A chance of 1 or more draws no random number.
    if (layer.chance < 1.0f && _random.Value() > layer.chance) continue;
    const Quaternion rotation = layer.orientation == ImpactOrientation::AlongNormal
                                    ? engine::FromToRotation(Vector3::up(), impact.Normal)
                                    : Quaternion::identity();
    engine::Object* instance =
        _pool.TrySpawn(layer.prefab.Get(), layer.keepLights, impact.Position + impact.Normal * layer.surfaceOffset,
                       rotation, layer.scale * (layer.scaleWithBreaks ? breakScale : 1.0f), layer.lifetime);
    Fx::PooledParticleTint::Apply(instance, layer.tint, ImpactPalette(_palettes, layer.tint, layer.tintStrength, impact));
  }
  const float now = engine::Time::UnscaledNow();
  // A textMinBreaks below 1 leaves the finale as the only trigger. Unlike the signature's big
  // rule, the finale needs no broken object here.
  const bool qualifies = (impact.IsFinale && p.textOnFinale) || (p.textMinBreaks >= 1 && impact.BrokenCount >= p.textMinBreaks);
  if (TextsAllowed(detail) && qualifies && now >= _nextTextTime) {
    const int count = static_cast<int>(p.textPrefabs.size());
    int index = _random.Range(0, count);
    // The same text never shows twice in a row.
    if (count > 1 && index == _lastTextIndex) index = (index + _random.Range(1, count)) % count;
    // Index and cooldown move on only when a text really appeared, so a failed spawn does not
    // silence the next impact.
    if (_pool.TrySpawn(p.textPrefabs[static_cast<std::size_t>(index)].Get(), false,
                       impact.Position + Vector3::up() * p.textHeight, Quaternion::identity(), p.textScale,
                       p.textLifetime)) {
      _lastTextIndex = index;
      _nextTextTime = now + p.textCooldown;
    }
  }
  Objects::IObjectRegistry* registry = nullptr;
  if (VictimsAllowed(detail) && impact.ForceRadius > 0.0f && GameServices::TryGet(registry)) {
    registry->QueryRadius(impact.Position, impact.ForceRadius, _victims);
    // Picks the nearest unbroken object on each pass, so the limit keeps the closest ones.
    // Rescanning the list costs little because maxVictimHits is small by default and no sort is
    // needed.
    for (int hit = 0; hit < p.maxVictimHits; ++hit) {
      std::size_t nearest = _victims.size();
      float best = 0.0f;
      for (std::size_t i = 0; i < _victims.size(); ++i) {
        Objects::BaseObject* o = _victims[i];
        if (!o || o->IsBroken()) continue;
        const float d = Vector3(CentreOf(*o) - impact.Position).sqrMagnitude();
        if (nearest == _victims.size() || d < best) {
          nearest = i;
          best = d;
        }
      }
      if (nearest == _victims.size()) break;
      const Vector3 centre = CentreOf(*_victims[nearest]);
      // Emptying the slot keeps the next pass from choosing the same object again.
      _victims[nearest] = nullptr;
      const Vector3 offset = centre - impact.Position;
      const float dist = offset.magnitude();
      const Vector3 dir = dist < 0.0001f ? Vector3::up() : offset / dist;
      // The hit sits on the side facing the blast and appears later the farther away it is. With
      // the defaults, a centre 2 units away gets its hit 1.75 units from the impact after 0.06 s;
      // at 0.3 units the offset is cut to 0.15, half the distance. Only positions are queued, so
      // the object may vanish before its hit shows.
      _pending.push_back({centre - dir * std::min(p.victimSurfaceOffset, dist * 0.5f),
                          engine::LookRotation(-dir, Vector3::up()), dist * p.victimDelayPerUnit});
    }
    // Drops the raw object pointers at once, so none is kept past this call.
    _victims.clear();
  }
  return false;
}

void BoosterImpactFxPlayer::Tick(float deltaTime) {
  // Walks backwards because a finished entry is overwritten by the last one, which this pass has
  // already handled; going forwards would skip the moved entry for a frame.
  for (std::size_t i = _pending.size(); i-- > 0;) {
    _pending[i].Delay -= deltaTime;
    if (_pending[i].Delay > 0.0f) continue;
    const PendingHit hit = _pending[i];
    _pending[i] = _pending.back();
    _pending.pop_back();
    if (_profile) {
      _pool.TrySpawn(_profile->victimHitPrefab.Get(), false, hit.Position, hit.Rotation, _profile->victimScale,
                     _profile->victimLifetime);
    }
  }
  // Runs after the spawns, so a hit released in this call is already in the pool when it ticks.
  _pool.Tick(deltaTime);
}

void BoosterImpactFxPlayer::Clear() {
  _pending.clear();
  _pool.Clear();
  _lastTextIndex = -1;
  _nextTextTime = 0.0f;
}

// A null profile yields the layered player, which then reports itself as not enabled and does
// nothing, so callers always get an object.
std::unique_ptr<IBoosterImpactFx> BoosterImpactFxFactory::Create(std::shared_ptr<const BoosterImpactFxProfile> profile) {
  if (profile && profile->mode == ImpactFxMode::Signature) return std::make_unique<SignatureImpactFxPlayer>(profile);
  return std::make_unique<BoosterImpactFxPlayer>(std::move(profile));
}

// ---- feel ------------------------------------------------------------------------------

float BoosterImpactFeel::ShakeStrength(const BoosterImpactFxProfile& p, const BoosterImpact& impact) {
  // An impactShake of 0 switches off the whole shake, including the break and finale shares.
  if (p.impactShake <= 0.0f) return 0.0f;
  // Only the base share fades along the salvo. With the defaults, the third rocket (order 2) as
  // finale with 3 breaks gives 0.45 * 0.64 + 0.15 + 0.3, about 0.74; the sum is held within 0 to
  // 1.
  return Clamp01(p.impactShake * std::pow(p.salvoShakeFalloff, static_cast<float>(impact.SalvoOrder)) +
                 p.shakePerBreak * static_cast<float>(impact.BrokenCount) + (impact.IsFinale ? p.finaleShakeBonus : 0.0f));
}

float BoosterImpactFeel::HitStopSeconds(const BoosterImpactFxProfile& p, const BoosterImpact& impact) {
  float stop = impact.SalvoOrder == 0 ? p.firstImpactHitStop : 0.0f;
  // The longer stop wins and they are not added: a single rocket that is both first and a breaking
  // finale stops for 0.05 s by default, not 0.085.
  if (impact.IsFinale && impact.BrokenCount > 0) stop = std::max(stop, p.finaleHitStop);
  return std::max(0.0f, stop);
}

// Does not depend on which player is in use or on whether an explosion was merged, so merged
// impacts can still be felt.
void BoosterImpactFeel::Play(const BoosterImpact& impact) const {
  if (!_profile || !_profile->enabled) return;
  const BoosterImpactFxProfile& p = *_profile;
  if (p.impactShake > 0.0f) BoosterFeel::Shake(Feel::ShakeMoment::BoosterImpact, ShakeStrength(p, impact));
  const float stop = HitStopSeconds(p, impact);
  if (stop > 0.0f) BoosterFeel::HitStop(stop);
  if (p.haptics) BoosterFeel::Haptic(impact.IsFinale ? Feel::HapticStrength::Medium : Feel::HapticStrength::Light);
}

}  // namespace Quorvel::Boosters
