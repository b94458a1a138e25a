#pragma once
// How a ball hit pushes the unbroken objects around the one it hit. Off in a new
// configuration (radius 0); `Off` is the shared stand-in for missing settings.

namespace Quorvel::Gameplay {

struct ShockwaveSettings {
  float radius = 0.0f;         // reach around the contact point; 0 or less disables
  int maxTargets = 8;          // most bodies pushed by one shockwave
  int burstsPerShot = 1;       // most shockwaves one ball emits per shot
  float strength = 0.55f;      // share of the hit's push strength given at the centre
  float falloff = 1.6f;        // exponent of the distance falloff
  float minSpeedScale = 0.5f;  // a hit slower than impactSpeed x this emits nothing
  bool requireBreak = false;   // only a hit that broke its object emits
  float forwardBias = 0.35f;   // share (0..1) by which the push leans to the shot direction
  float verticalBias = 0.15f;  // upward part added to the push direction
  float spinScale = 0.6f;      // factor on the target response's spin

  bool Enabled() const { return radius > 0.0f && strength > 0.0f; }

  static const ShockwaveSettings& Off();
};

}  // namespace Quorvel::Gameplay
