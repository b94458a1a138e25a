#pragma once
// The per-break debris profile handed from the effect service through the pooled effect
// and the debris scheduler to every shard group, with the presets that build it from the
// break's cause, the object's family or shape, and the debris settings.

#include <algorithm>

#include "core/BreakCause.h"
#include "core/GroundFinish.h"
#include "core/ObjectType.h"
#include "feel/contracts/DebrisSettings.h"

namespace Quorvel::Fx {

struct DebrisSpawn {
  float ScatterScale = 0.0f;
  float SpinScale = 0.0f;
  float InheritScale = 0.0f;
  float LifetimeScale = 0.05f;
  float TailFadeStart = 0.0f;
  float HoldSeconds = 0.0f;
  float HopSpeed = 0.0f;
  // 0: lids are not driven separately.
  float LidLingerSeconds = 0.0f;
  float LidFadeSeconds = 0.0f;
  float LidSpinSpeed = 0.0f;
  float LidKickSpeed = 0.0f;
  float FadeStagger = 0.0f;
  bool ShardsSuppressed = false;
  // 0 keeps the shards' authored damping.
  float RollDamping = 0.0f;
  float SlideDamping = 0.0f;
  // Crumple: the debris replaces the body, so shards come even without mesh debris.
  bool ReplacesBody = false;

  DebrisSpawn() = default;
  DebrisSpawn(float scatterScale, float spinScale, float inheritScale, float lifetimeScale, float tailFadeStart,
              float holdSeconds, float hopSpeed, float lidLingerSeconds, float lidFadeSeconds, float lidSpinSpeed,
              float lidKickSpeed, float fadeStagger);
  DebrisSpawn(const DebrisSpawn& source, bool shardsSuppressed);
  DebrisSpawn(const DebrisSpawn& source, bool shardsSuppressed, float rollDamping, float slideDamping,
              bool replacesBody);
  DebrisSpawn(const DebrisSpawn&) = default;
  DebrisSpawn& operator=(const DebrisSpawn&) = default;

  DebrisSpawn WithoutShards() const { return DebrisSpawn(*this, true); }
  bool WantsShards(bool meshDebrisEnabled) const { return ReplacesBody || (meshDebrisEnabled && !ShardsSuppressed); }
  // Extra shrink after TailFadeStart of the normalised life: 1 down to 0.
  // Inline: the debris tick asks it for every shard each frame.
  float TailScale(float normalized) const {
    if (normalized <= TailFadeStart || TailFadeStart >= 1.0f) return 1.0f;
    return 1.0f - std::clamp((normalized - TailFadeStart) / (1.0f - TailFadeStart), 0.0f, 1.0f);
  }

  // A burst without settings: no hold, hop or lids.
  static DebrisSpawn Burst();
  static DebrisSpawn Bursting(const DebrisSettings& settings);
  static DebrisSpawn ShatterLanding(const DebrisSettings& settings);
  static DebrisSpawn Settling(const DebrisSettings& settings);
  static DebrisSpawn Crumpling(const DebrisSettings& settings, bool rolls);

  // A ground break finished by crumpling crumples (damped when the shape rolls); anything
  // else goes by family.
  static DebrisSpawn For(Objects::BreakCause cause, Objects::ObjectType type, Objects::GroundFinish played,
                         const DebrisSettings& settings);
  // Ground: glass and ice shatter, the rest settles; ball, explosion and chain burst.
  static DebrisSpawn For(Objects::BreakCause cause, Objects::ObjectFamily family, const DebrisSettings& settings);
  static DebrisSpawn For(Objects::BreakCause cause, const DebrisSettings& settings);

  bool operator==(const DebrisSpawn&) const = default;
};

}  // namespace Quorvel::Fx
