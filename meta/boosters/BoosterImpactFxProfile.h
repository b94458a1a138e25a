/*
 * Holds the tuning data that the players and the feel rules read, with defaults that work as a
 * starting point. The mode picks which half applies: the signature block, or the layers with texts
 * and victim hits. The break scaling serves both modes, and the shake, hit-stop and haptic values
 * apply in either. The enums tie surfaces to mask bits, and the field lists name the members
 * exposed to configuration.
 */
#pragma once
// The one asset that drives what a rocket detonation shows and how it feels: a signature
// explosion chosen and scaled by rules, or a stack of layers with floating texts and small
// delayed hits on nearby victims; plus shake, hit-stop and vibration growing with the salvo.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/resources/ConfigFields.h"
#include "feel/contracts/FxTypes.h"
#include "feel/effects/FxPalette.h"

namespace Quorvel::Boosters {

// The values are bit positions for ImpactSurfaceMask, so a new surface needs the matching power of
// two there.
enum class ImpactSurface : int { Air = 0, Object = 1, Table = 2, Ground = 3 };

// Each single flag is 1 shifted by its surface's value. Solid is 2 + 4 + 8 = 14, everything but
// Air, and Any adds Air for 15.
enum class ImpactSurfaceMask : int { None = 0, Air = 1, Object = 2, Table = 4, Ground = 8, Solid = 14, Any = 15 };
constexpr ImpactSurfaceMask operator|(ImpactSurfaceMask a, ImpactSurfaceMask b) {
  return static_cast<ImpactSurfaceMask>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ImpactSurfaceMask operator&(ImpactSurfaceMask a, ImpactSurfaceMask b) {
  return static_cast<ImpactSurfaceMask>(static_cast<int>(a) & static_cast<int>(b));
}

enum class ImpactOrientation : int { Upright = 0, AlongNormal = 1 };
enum class ImpactFxMode : int { Layered = 0, Signature = 1 };

// Which particle channel a palette tints: the effect layer's.
using FxTintChannel = Fx::FxTintChannel;

// Emission factors per detail level. Since 0 reads as 1, an effect cannot be silenced here; a
// small positive value thins it out.
struct ParticleLodScale {
  float minimal = 0.45f;
  float standard = 0.7f;
  float full = 1.0f;
  // A value of 0 or less, or above 1, reads as 1.
  float For(Fx::FxDetail detail) const;
};
QV_CONFIG_FIELDS(ParticleLodScale, minimal, standard, full);

struct ImpactSignature {
  engine::Handle<engine::Object> prefab;
  engine::Handle<engine::Object> bigPrefab;
  float scale = 0.85f;
  float bigScale = 1.3f;
  // Held between 0.1 and 1 when used, so an air burst is never enlarged by it.
  float airScale = 0.75f;
  // Counts objects broken by one impact; below 1 the rule is off.
  int bigMinBreaks = 3;
  bool bigOnFinale = true;
  float lifetime = 1.7f;
  float surfaceOffset = 0.1f;
  float towardCamera = 0.35f;
  // Degrees to either side, so 180 covers the full turn.
  float yawJitter = 180.0f;
  float scaleJitter = 0.08f;
  float mergeRadius = 0.6f;
  // Seconds of unscaled time; both this and the radius must be above 0 for merging to happen.
  float mergeWindow = 0.15f;
  // Caps the pool demand for the normal prefab; Play itself does not check it.
  int maxLive = 3;
  FxTintChannel tint = FxTintChannel::Dust;
  float tintStrength = 0.6f;
  std::string tintChildFilter = "Smoke";
  ParticleLodScale emission;
  std::vector<std::string> minimalMutedChildren;
};
QV_CONFIG_FIELDS(ImpactSignature, scale, bigScale, airScale, bigMinBreaks, bigOnFinale, lifetime, surfaceOffset,
                 towardCamera, yawJitter, scaleJitter, mergeRadius, mergeWindow, maxLive, tint, tintStrength,
                 tintChildFilter, emission, minimalMutedChildren);

// One effect in the stack. Layers are judged separately, so several can show for the same impact.
struct ImpactFxLayer {
  std::string label = "Layer";
  engine::Handle<engine::Object> prefab;
  ImpactSurfaceMask surfaces = ImpactSurfaceMask::Any;
  Fx::FxDetail minDetail = Fx::FxDetail::Minimal;
  float scale = 1.0f;
  float lifetime = 1.5f;
  ImpactOrientation orientation = ImpactOrientation::Upright;
  float surfaceOffset = 0.05f;
  bool scaleWithBreaks = true;
  FxTintChannel tint = FxTintChannel::Keep;
  float tintStrength = 0.8f;
  // Probability from 0 to 1, rolled anew for each impact.
  float chance = 1.0f;
  bool keepLights = false;

  bool Applies(ImpactSurface surface, Fx::FxDetail detail) const;
};
QV_CONFIG_FIELDS(ImpactFxLayer, label, surfaces, minDetail, scale, lifetime, orientation, surfaceOffset,
                 scaleWithBreaks, tint, tintStrength, chance, keepLights);

struct BoosterImpactFxProfile {
  bool enabled = true;
  ImpactFxMode mode = ImpactFxMode::Signature;
  ImpactSignature signature;
  std::vector<ImpactFxLayer> layers;
  // Added per broken object: 0.08 turns 3 breaks into a factor of 1.24, up to maxBreakScale.
  float scalePerBreak = 0.08f;
  float maxBreakScale = 1.5f;
  std::vector<engine::Handle<engine::Object>> textPrefabs;
  bool textOnFinale = true;
  int textMinBreaks = 3;
  Fx::FxDetail textMinDetail = Fx::FxDetail::Standard;
  float textScale = 0.7f;
  float textLifetime = 1.5f;
  float textHeight = 0.8f;
  // Seconds of unscaled time after a shown text before another may appear.
  float textCooldown = 0.6f;
  engine::Handle<engine::Object> victimHitPrefab;
  // Multiplies the pool demand: 4 impacts at 3 hits each ask for 12 instances.
  int maxVictimHits = 3;
  Fx::FxDetail victimMinDetail = Fx::FxDetail::Standard;
  float victimScale = 0.5f;
  float victimLifetime = 1.0f;
  float victimSurfaceOffset = 0.25f;
  // Seconds per unit of distance, which makes the hits spread outwards; 3 units give 0.09 s.
  float victimDelayPerUnit = 0.03f;
  float impactShake = 0.45f;
  // Raised to the salvo order: 0.8 leaves 1, 0.8, then 0.64 of impactShake.
  float salvoShakeFalloff = 0.8f;
  float finaleShakeBonus = 0.3f;
  float shakePerBreak = 0.05f;
  float firstImpactHitStop = 0.035f;
  // Used only when the finale broke something.
  float finaleHitStop = 0.05f;
  bool haptics = true;
};
QV_CONFIG_FIELDS(BoosterImpactFxProfile, enabled, mode, signature, layers, scalePerBreak, maxBreakScale, textOnFinale,
                 textMinBreaks, textMinDetail, textScale, textLifetime, textHeight, textCooldown, maxVictimHits,
                 victimMinDetail, victimScale, victimLifetime, victimSurfaceOffset, victimDelayPerUnit, impactShake,
                 salvoShakeFalloff, finaleShakeBonus, shakePerBreak, firstImpactHitStop, finaleHitStop, haptics);

}  // namespace Quorvel::Boosters
