/*
 * Models recoil as a damped spring on one angle, in degrees, which Evaluate advances and returns
 * as a nose lift. The constructors turn a kick angle and settle time into stiffness and damping.
 * Fire then disturbs the spring: the settle-back model adds velocity toward a fixed target of 0,
 * while the held model restarts from 0 toward the kick angle.
 */
#include "gameplay/cannon/CannonRecoil.h"

#include <algorithm>
#include <cmath>

#include "gameplay/cannon/CannonMath.h"

namespace Quorvel::Gameplay {

namespace {

constexpr float E = 2.7182817f;
constexpr float PiSquared = 9.869605f;
constexpr int CalibrationSteps = 512;
constexpr float CalibrationStep = 1.0f / 240.0f;

// Integrates the spring toward the target over the frame in equal substeps.
void Integrate(float deltaTime, float stiffness, float damping, float target, float& angle, float& velocity) {
  const int n = RecoilSubsteps(deltaTime);
  // A 0.01 s frame takes 3 steps; a 0.1 s frame is capped at 8 steps of 0.0125 s.
  const float h = deltaTime / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float acceleration = -stiffness * (angle - target) - damping * velocity;
    // Velocity goes first and the angle uses the new value; this order keeps the stepped spring
    // steadier than using the old velocity.
    velocity += h * acceleration;
    angle += h * velocity;
  }
}

}  // namespace

int RecoilSubsteps(float deltaTime) {
  const float q = std::ceil(deltaTime * 240.0f);
  // Converting NaN or infinity to int is undefined, so this comes before the cast.
  if (!std::isfinite(q)) return 1;
  return static_cast<int>(std::clamp(q, 1.0f, 8.0f));
}

SpringCannonRecoil::SpringCannonRecoil(float kickDegrees, float settleSeconds) {
  const float omega = 4.0f / std::max(settleSeconds, 0.05f);
  _stiffness = omega * omega;
  // Critical damping for unit mass: 0.3 s gives omega 13.3 and damping 26.7.
  _damping = 2.0f * omega;
  const float kick = std::max(0.0f, kickDegrees);
  // An ideal critically damped spring launched at v peaks at v / (omega · e).
  const float guess = kick * omega * E;
  // Calibrate the impulse so the stepped spring peaks at the kick exactly.
  float angle = 0.0f;
  float velocity = guess;
  float peak = 0.0f;
  for (int i = 0; i < CalibrationSteps; ++i) {
    const float before = angle;
    // Must match the update in Integrate, or the calibrated peak no longer fits.
    velocity += (-_stiffness * angle - _damping * velocity) * CalibrationStep;
    angle += velocity * CalibrationStep;
    peak = std::max(peak, angle);
    if (angle <= before && velocity < 0.0f) break;
  }
  // The spring is linear, so the peak scales with the impulse. A zero kick skips the division.
  _kickImpulse = peak > 1e-4f ? guess * kick / peak : guess;
}

bool SpringCannonRecoil::IsIdle() const { return std::fabs(_angle) < RestEpsilon && std::fabs(_velocity) < RestEpsilon; }

engine::Quaternion SpringCannonRecoil::Evaluate(float deltaTime) {
  if (IsIdle()) {
    _angle = 0.0f;
    _velocity = 0.0f;
    return engine::Quaternion::identity();
  }
  Integrate(deltaTime, _stiffness, _damping, 0.0f, _angle, _velocity);
  return CannonMath::NoseLift(_angle);
}

void SpringCannonRecoil::Reset() {
  _angle = 0.0f;
  _velocity = 0.0f;
}

HeldKickRecoil::HeldKickRecoil(float kickDegrees, float settleSeconds, float overshoot)
    : _kickDegrees(std::max(0.0f, kickDegrees)) {
  const float o = std::clamp(overshoot, 0.0f, 0.9f);
  float zeta = 1.0f;
  if (o > 1e-4f) {
    const float lnO = std::log(o);
    // Damping ratio for a given overshoot: 0.35 gives about 0.32. At 0.9 the formula gives 0.03,
    // raised to 0.15.
    zeta = std::max(MinDampingRatio, -lnO / std::sqrt(lnO * lnO + PiSquared));
  }
  // Chosen so the swing's envelope shrinks from the kick to RestEpsilon in the settle time. The
  // floor of 2 keeps the logarithm positive for a tiny or zero kick.
  const float omega = std::log(std::max(_kickDegrees / RestEpsilon, 2.0f)) / std::max(settleSeconds, 0.05f) / zeta;
  _stiffness = omega * omega;
  _damping = 2.0f * zeta * omega;
}

bool HeldKickRecoil::IsIdle() const {
  return std::fabs(_angle - _target) < RestEpsilon && std::fabs(_velocity) < RestVelocityEpsilon;
}

void HeldKickRecoil::Fire() {
  // Starting over from 0 means rapid shots do not add up.
  _angle = 0.0f;
  _velocity = 0.0f;
  _target = _kickDegrees;
}

engine::Quaternion HeldKickRecoil::Evaluate(float deltaTime) {
  if (IsIdle()) {
    // Idle here means resting at the target, so the lift is still returned.
    _angle = _target;
    _velocity = 0.0f;
  } else {
    Integrate(deltaTime, _stiffness, _damping, _target, _angle, _velocity);
  }
  return CannonMath::NoseLift(_angle);
}

void HeldKickRecoil::Reset() {
  _angle = 0.0f;
  _velocity = 0.0f;
  // Clearing the target too matters: otherwise the spring would climb back to the kick.
  _target = 0.0f;
}

}  // namespace Quorvel::Gameplay
