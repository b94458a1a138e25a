/*
 * Decides where a quiet barrel should drift and how fast. Each pose fills in a target and a speed,
 * and its return value tells the caller whether to follow them. The hold pose always declines, the
 * plain return pose accepts after its delay, and the axis pose also composes a target from two
 * axis rules and shapes the speed. Only the axis pose keeps state between calls, its latched
 * target, so it must also be asked during the delay to release it.
 */
#include "gameplay/cannon/CannonIdlePoses.h"

#include <algorithm>

#include "gameplay/cannon/CannonMath.h"

namespace Quorvel::Gameplay {

using engine::Quaternion;
using engine::Vector3;

const HoldIdleAxis& HoldIdleAxis::Instance() {
  // The axis rules hold no state, so one shared instance serves all poses, which keep plain
  // pointers to it.
  static const HoldIdleAxis instance;
  return instance;
}

const LiftToRestIdleAxis& LiftToRestIdleAxis::Instance() {
  static const LiftToRestIdleAxis instance;
  return instance;
}

const ReturnToRestIdleAxis& ReturnToRestIdleAxis::Instance() {
  static const ReturnToRestIdleAxis instance;
  return instance;
}

HoldLastAimIdlePose& HoldLastAimIdlePose::Instance() {
  static HoldLastAimIdlePose instance;
  return instance;
}

bool HoldLastAimIdlePose::TryGetIdleAim(float, const Quaternion& currentAim, Quaternion& pose, float& degreesPerSecond) {
  pose = currentAim;
  degreesPerSecond = 0.0f;
  return false;
}

ReturnToRestIdlePose::ReturnToRestIdlePose(const Quaternion& restPose, float delaySeconds, float degreesPerSecond)
    : _restPose(restPose), _delaySeconds(std::max(0.0f, delaySeconds)), _degreesPerSecond(std::max(1.0f, degreesPerSecond)) {}

bool ReturnToRestIdlePose::TryGetIdleAim(float quietSeconds, const Quaternion&, Quaternion& pose,
                                         float& degreesPerSecond) {
  pose = _restPose;
  degreesPerSecond = _degreesPerSecond;
  return quietSeconds >= _delaySeconds;
}

AxisIdlePose::AxisIdlePose(const Quaternion& restPose, const IIdleAxis* yaw, const IIdleAxis* pitch, float delaySeconds,
                           float degreesPerSecond, float easeInSeconds)
    : _yaw(yaw ? yaw : &HoldIdleAxis::Instance()),
      _pitch(pitch ? pitch : &HoldIdleAxis::Instance()),
      _delaySeconds(std::max(0.0f, delaySeconds)),
      _degreesPerSecond(std::max(1.0f, degreesPerSecond)),
      _easeInSeconds(std::max(0.0f, easeInSeconds)) {
  const Vector3 restDirection = restPose * Vector3::forward();
  _restElevation = CannonMath::ElevationOf(restDirection);
  _restHeading = CannonMath::Flatten(restDirection, Vector3::forward());
}

// Splits the aim into yaw from the rest heading, whose own yaw is therefore 0, and elevation, then
// rebuilds it. With yaw held, elevation lifted and a rest of 16, an aim at yaw 30, elevation 5
// becomes 30 and 16; elevation 40 would stay 40.
Quaternion AxisIdlePose::ComposeTarget(const Quaternion& currentAim) const {
  const Vector3 c = currentAim * Vector3::forward();
  const Vector3 heading = CannonMath::Flatten(c, _restHeading);
  const float wantedYaw = _yaw->Resolve(CannonMath::SignedYaw(_restHeading, heading), 0.0f);
  const float wantedElevation = _pitch->Resolve(CannonMath::ElevationOf(c), _restElevation);
  return CannonMath::Look(CannonMath::Elevate(CannonMath::TurnAboutUp(_restHeading, wantedYaw), wantedElevation));
}

bool AxisIdlePose::TryGetIdleAim(float quietSeconds, const Quaternion& currentAim, Quaternion& pose,
                                 float& degreesPerSecond) {
  if (quietSeconds < _delaySeconds) {
    // Releasing the latch makes the next quiet spell start from the new aim.
    _latched = false;
    pose = currentAim;
    degreesPerSecond = _degreesPerSecond;
    return false;
  }
  if (!_latched) {
    _target = ComposeTarget(currentAim);
    _latched = true;
  }
  // The zero test avoids dividing by zero.
  const float ease = _easeInSeconds == 0.0f ? 1.0f : CannonMath::Smoothstep((quietSeconds - _delaySeconds) / _easeInSeconds);
  const float near = CannonMath::Smoothstep(CannonMath::AngleBetween(currentAim, _target) / EaseOutDegrees);
  pose = _target;
  // At 70 degrees per second the floor is 8.4; without it the speed would fade to nothing before
  // the target. Six degrees away, fully eased in, it is 35.
  degreesPerSecond = std::max(MinSpeedFraction * _degreesPerSecond, ease * _degreesPerSecond * near);
  return true;
}

}  // namespace Quorvel::Gameplay
