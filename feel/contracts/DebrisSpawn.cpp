/*
 * Turns a break's cause, object and settings into one debris profile. The For() overloads choose a
 * preset, from the most specific knowledge of the object to none, and the presets combine fixed
 * scales with the configured values. Each profile is built through the twelve-value constructor,
 * which clamps its input; the copying constructors then add suppression, damping and body
 * replacement.
 */
#include "feel/contracts/DebrisSpawn.h"

#include <algorithm>

#include "core/ObjectTaxonomy.h"

namespace Quorvel::Fx {

namespace {
// NaN reads as 0 as well.
float AtLeastZero(float v) { return v > 0.0f ? v : 0.0f; }

// Without grounded, hold and hop are 0 whatever the settings say; the lid values and the stagger
// always pass through.
DebrisSpawn Preset(const DebrisSettings& s, float scatter, float spin, float inherit, float lifetime, float tail,
                   bool grounded) {
  return DebrisSpawn(scatter, spin, inherit, lifetime, tail, grounded ? s.GroundHold : 0.0f,
                     grounded ? s.GroundHop : 0.0f, s.LidLinger, s.LidFade, s.LidSpin, s.LidKick, s.FadeStagger);
}
}  // namespace

// Lifetime has a floor of 0.05 instead of 0, and NaN lands there too because the comparison fails.
// A tail start capped at 1 means no tail: TailScale() returns 1 early and so never divides by
// zero.
DebrisSpawn::DebrisSpawn(float scatterScale, float spinScale, float inheritScale, float lifetimeScale,
                         float tailFadeStart, float holdSeconds, float hopSpeed, float lidLingerSeconds,
                         float lidFadeSeconds, float lidSpinSpeed, float lidKickSpeed, float fadeStagger)
    : ScatterScale(AtLeastZero(scatterScale)),
      SpinScale(AtLeastZero(spinScale)),
      InheritScale(AtLeastZero(inheritScale)),
      LifetimeScale(lifetimeScale > 0.05f ? lifetimeScale : 0.05f),
      TailFadeStart(std::min(AtLeastZero(tailFadeStart), 1.0f)),
      HoldSeconds(AtLeastZero(holdSeconds)),
      HopSpeed(AtLeastZero(hopSpeed)),
      LidLingerSeconds(AtLeastZero(lidLingerSeconds)),
      LidFadeSeconds(AtLeastZero(lidFadeSeconds)),
      LidSpinSpeed(AtLeastZero(lidSpinSpeed)),
      LidKickSpeed(AtLeastZero(lidKickSpeed)),
      FadeStagger(std::min(AtLeastZero(fadeStagger), 0.5f)) {}

DebrisSpawn::DebrisSpawn(const DebrisSpawn& source, bool shardsSuppressed)
    : DebrisSpawn(source, shardsSuppressed, source.RollDamping, source.SlideDamping, source.ReplacesBody) {}

// A constructor that delegates cannot initialise members as well, so these four are assigned after
// the copy. Only the dampings need clamping here.
DebrisSpawn::DebrisSpawn(const DebrisSpawn& source, bool shardsSuppressed, float rollDamping, float slideDamping,
                         bool replacesBody)
    : DebrisSpawn(source) {
  ShardsSuppressed = shardsSuppressed;
  RollDamping = AtLeastZero(rollDamping);
  SlideDamping = AtLeastZero(slideDamping);
  ReplacesBody = replacesBody;
}

DebrisSpawn DebrisSpawn::Burst() { return DebrisSpawn(1, 1, 0.6f, 1, 0.75f, 0, 0, 0, 0, 0, 0, 0); }
DebrisSpawn DebrisSpawn::Bursting(const DebrisSettings& s) { return Preset(s, 1, 1, 0.6f, 1, 0.75f, false); }
// The tail starts at 0.6 of the life, so at 0.8 TailScale() gives 1 - 0.2 / 0.4 = 0.5.
DebrisSpawn DebrisSpawn::ShatterLanding(const DebrisSettings& s) { return Preset(s, 0.65f, 1, 0.55f, 1.35f, 0.6f, true); }
DebrisSpawn DebrisSpawn::Settling(const DebrisSettings& s) { return Preset(s, 0.18f, 0.5f, 0.55f, 1.6f, 0.55f, true); }

// Settling with the body replaced; a shape that does not roll gets damping 0 and so keeps the
// authored one.
DebrisSpawn DebrisSpawn::Crumpling(const DebrisSettings& s, bool rolls) {
  return DebrisSpawn(Settling(s), false, rolls ? s.CrumpleRollDamping : 0.0f, rolls ? s.CrumpleSlideDamping : 0.0f,
                     true);
}

DebrisSpawn DebrisSpawn::For(Objects::BreakCause cause, Objects::ObjectType type, Objects::GroundFinish played,
                             const DebrisSettings& settings) {
  using Objects::ObjectTaxonomy;
  // Both conditions matter: a Crumple finish with any other cause falls through to the family
  // overload and bursts.
  if (cause == Objects::BreakCause::Ground && played == Objects::GroundFinish::Crumple) {
    return Crumpling(settings, ObjectTaxonomy::RollsOnLanding(ObjectTaxonomy::GetShape(type)));
  }
  return For(cause, ObjectTaxonomy::GetFamily(type), settings);
}

DebrisSpawn DebrisSpawn::For(Objects::BreakCause cause, Objects::ObjectFamily family, const DebrisSettings& settings) {
  using Objects::ObjectTaxonomy;
  // The family is looked at only for ground breaks.
  if (cause != Objects::BreakCause::Ground) return Bursting(settings);
  return ObjectTaxonomy::ShattersOnLanding(ObjectTaxonomy::GetMaterial(family)) ? ShatterLanding(settings)
                                                                                : Settling(settings);
}

// With no object to ask for its material, a ground break settles and never shatters.
DebrisSpawn DebrisSpawn::For(Objects::BreakCause cause, const DebrisSettings& settings) {
  return cause == Objects::BreakCause::Ground ? Settling(settings) : Bursting(settings);
}

}  // namespace Quorvel::Fx
