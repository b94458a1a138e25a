#pragma once
// The extra balls of a spread shot. Around the main ball's direction d: the side axis r
// (up × d, or +x for a shot straight up or down) and the flat forward f. A line alternates
// right and left (+1, −1, +2, −2, ... side steps of the target spacing), each step further
// out losing another factor of the power falloff; a ring puts the aim points on a circle of
// the target spacing around the target, from r toward f, each at one factor of falloff.
// An aim point the solver cannot reach, or a spacing of 0, falls back to turning d about up
// by the spread degrees per step.

#include "core/ShotSpec.h"
#include "engine/math/Vector.h"
#include "gameplay/cannon/AimSolution.h"
#include "gameplay/cannon/ICannonAim.h"

namespace Quorvel::Gameplay {

struct SpreadBall {
  engine::Vector3 Origin;      // the main origin moved along Direction by 0.6 ball radii
  engine::Vector3 Direction;
  engine::Vector3 AimPoint;    // the world target plus this ball's offset
  bool Aimed = false;          // Direction was solved for AimPoint (else the yaw fallback)
  ShotSpec Spec = ShotSpec::Normal;
};

class CannonSpread {
 public:
  static void Axes(const engine::Vector3& direction, engine::Vector3& side, engine::Vector3& flatForward);
  // +k for odd i, −k for even i, with k = (i + i mod 2) / 2.
  static int SignedStep(int i);
  // Extra ball i (1 .. SpreadCount − 1) of a shot whose main ball was solved as `main`.
  static SpreadBall Plan(int i, const engine::Vector3& worldTarget, const AimSolution& main, const ShotSpec& shotSpec,
                         const ICannonAim& aim, float launchSpeed, float ballRadius);
};

}  // namespace Quorvel::Gameplay
