/*
 * Turns a world target or a bare direction into a barrel rotation, muzzle origin and launch
 * direction within the elevation and yaw limits. The constructor captures the barrel's rest aim
 * and muzzle offset; later queries read the pivot's live position and scale but keep those
 * captured values. Both public routes end in Clamp, which rebuilds the origin from the limited
 * rotation, so origin and direction belong to the same pose.
 */
#include "gameplay/cannon/CannonAim.h"

#include <algorithm>
#include <cmath>

#include "gameplay/cannon/BallisticSolver.h"
#include "gameplay/cannon/CannonMath.h"

namespace Quorvel::Gameplay {

using engine::Quaternion;
using engine::Vector3;

CannonAim::CannonAim(const ICannonBarrel* barrel, float minElevation, float maxElevation, float maxYaw,
                     float muzzleClearance)
    : _minElevation(std::min(minElevation, maxElevation)),
      _maxElevation(std::max(minElevation, maxElevation)),
      _maxYaw(std::clamp(maxYaw, 0.0f, 180.0f)) {
  engine::Transform* pivot = barrel ? barrel->Pivot() : nullptr;
  if (barrel) _restAim = barrel->RestAimRotation();
  _pivot = CannonMath::TransformHandle(pivot);
  if (!pivot) return;
  engine::Transform* muzzle = barrel->Muzzle();
  const Vector3 localMuzzle = muzzle ? Vector3(_restAim.inverse() * Vector3(muzzle->position() - pivot->position()))
                                     : Vector3::zero();
  // Dividing by the rig scale lets MuzzleAt multiply by the current one. With scale 2, a muzzle 3
  // ahead and clearance 0.5, 1.75 is stored, giving 3.5 now and 1.75 at scale 1.
  _muzzleOffset = Vector3((localMuzzle + Vector3::forward() * std::max(0.0f, muzzleClearance)) / RigScaleOf(*pivot));
  _restHeading = CannonMath::Flatten(_restAim * Vector3::forward(), Vector3::forward());
}

float CannonAim::RigScaleOf(const engine::Transform& pivot) {
  const Vector3 s = pivot.lossyScale();
  const float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  // A rig shrunk to almost nothing counts as scale 1, which keeps the constructor's division
  // finite.
  return largest <= 1e-4f ? 1.0f : largest;
}

Vector3 CannonAim::MuzzleAt(const Quaternion& rotation) const {
  const engine::Transform* pivot = _pivot.Get();
  if (!pivot) return Vector3::zero();
  return Vector3(pivot->position() + rotation * Vector3(_muzzleOffset * RigScaleOf(*pivot)));
}

AimSolution CannonAim::Clamp(const Vector3& direction) const {
  const Vector3 unit = direction.normalized();
  const Vector3 heading = CannonMath::Flatten(unit, _restHeading);
  const float elevation = CannonMath::ElevationOf(unit);
  const float yaw = CannonMath::SignedYaw(_restHeading, heading);
  const float clampedElevation = std::clamp(elevation, _minElevation, _maxElevation);
  const float clampedYaw = std::clamp(yaw, -_maxYaw, _maxYaw);
  AimSolution s;
  // With a highest elevation of 60 and yaw limit of 45, a request for 70 and -50 becomes 60 and
  // -45 and is flagged.
  s.Clamped = !(engine::Approximately(clampedElevation, elevation) && engine::Approximately(clampedYaw, yaw));
  const Vector3 h = CannonMath::TurnAboutUp(_restHeading, clampedYaw);
  s.Rotation = CannonMath::Look(CannonMath::Elevate(h, clampedElevation));
  s.Origin = MuzzleAt(s.Rotation);
  s.Direction = s.Rotation * Vector3::forward();
  return s;
}

AimSolution CannonAim::AimAlong(const Vector3& direction) const {
  // Directions shorter than 0.01 have no usable heading, so the rest aim is returned without
  // applying the limits.
  if (!_pivot.Get() || direction.sqrMagnitude() < 1e-4f) {
    AimSolution rest;
    rest.Rotation = _restAim;
    rest.Origin = MuzzleAt(_restAim);
    rest.Direction = _restAim * Vector3::forward();
    return rest;
  }
  return Clamp(direction);
}

bool CannonAim::FindLaunchDirection(const Vector3& origin, const Vector3& target, float speed,
                                    Vector3& direction) const {
  if (BallisticSolver::TrySolve(origin, target, speed, direction, false)) return true;
  // When no ballistic solution exists, aim straight at the target; only a target practically at
  // the origin fails.
  const Vector3 straight = target - origin;
  if (straight.sqrMagnitude() < MinSqrDistance) return false;
  direction = straight.normalized();
  return true;
}

bool CannonAim::TrySolve(const Vector3& worldTarget, float launchSpeed, AimSolution& solution) const {
  solution = AimSolution{};
  if (!_pivot.Get()) return false;
  Vector3 origin = MuzzleAt(_restAim);
  AimSolution pass;
  // The muzzle moves as the barrel turns, so each pass solves from the muzzle position the
  // previous pass produced.
  for (int i = 0; i < ConvergencePasses; ++i) {
    Vector3 direction;
    if (!FindLaunchDirection(origin, worldTarget, launchSpeed, direction)) return false;
    pass = Clamp(direction);
    origin = pass.Origin;
  }
  solution = pass;
  return true;
}

}  // namespace Quorvel::Gameplay
