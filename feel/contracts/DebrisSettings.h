#pragma once
// Nine debris tuning values from the gameplay configuration, given once to the effect
// service. Every value is at least 0; the fade stagger at most 0.5.

namespace Quorvel::Fx {

struct DebrisSettings {
  float GroundHold = 0.0f;
  float GroundHop = 0.0f;
  float LidLinger = 0.0f;
  float LidFade = 0.0f;
  float LidSpin = 0.0f;
  float LidKick = 0.0f;
  float FadeStagger = 0.0f;
  float CrumpleRollDamping = 0.0f;
  float CrumpleSlideDamping = 0.0f;

  DebrisSettings() = default;
  DebrisSettings(float groundHold, float groundHop);
  DebrisSettings(float groundHold, float groundHop, float lidLinger, float lidFade, float lidSpin, float lidKick,
                 float fadeStagger, float crumpleRollDamping, float crumpleSlideDamping);

  // Linger plus fade when the linger is positive, else 0.
  float LidTotal() const { return LidLinger > 0.0f ? LidLinger + LidFade : 0.0f; }
  static DebrisSettings None() { return DebrisSettings(); }

  bool operator==(const DebrisSettings&) const = default;
};

}  // namespace Quorvel::Fx
