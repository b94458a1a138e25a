#pragma once
// Solves a shot's barrel rotation at the ball's launch speed: the low ballistic arc (or a
// straight line when out of reach), clamped to the elevation and yaw limits, with the
// launch point where the muzzle then lies. The muzzle moves as the barrel turns, so it
// solves twice. Built once when the cannon binds; it describes the rig as it stood then,
// and follows later rig scaling through the pivot's scale.

#include "engine/core/Handle.h"
#include "gameplay/cannon/ICannonAim.h"
#include "gameplay/cannon/ICannonBarrel.h"

namespace Quorvel::Gameplay {

class CannonAim final : public ICannonAim {
 public:
  static constexpr int ConvergencePasses = 2;
  static constexpr float MinSqrDistance = 1e-4f;

  // Pivot, rest aim and muzzle come from the barrel (none, identity and none without one).
  CannonAim(const ICannonBarrel* barrel, float minElevation, float maxElevation, float maxYaw, float muzzleClearance);

  bool TrySolve(const engine::Vector3& worldTarget, float launchSpeed, AimSolution& solution) const override;
  AimSolution AimAlong(const engine::Vector3& direction) const override;
  // The launch point for a barrel rotation; zero without a pivot.
  engine::Vector3 MuzzleAt(const engine::Quaternion& rotation) const;

  float MinElevation() const { return _minElevation; }
  float MaxElevation() const { return _maxElevation; }
  float MaxYaw() const { return _maxYaw; }

 private:
  // Clamps a non-zero direction to the limits.
  AimSolution Clamp(const engine::Vector3& direction) const;
  bool FindLaunchDirection(const engine::Vector3& origin, const engine::Vector3& target, float speed,
                           engine::Vector3& direction) const;
  static float RigScaleOf(const engine::Transform& pivot);

  engine::Handle<engine::Transform> _pivot;
  engine::Vector3 _muzzleOffset;
  engine::Vector3 _restHeading = engine::Vector3::forward();
  engine::Quaternion _restAim;
  float _minElevation;
  float _maxElevation;
  float _maxYaw;
};

}  // namespace Quorvel::Gameplay
