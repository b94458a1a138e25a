/*
 * Plans one extra ball at a time and keeps no state between calls. Plan builds a side and a
 * forward axis from the main direction, shifts the target along them and asks the aim solver for a
 * direction to the shifted point. If that fails it yaws the main direction instead; either way the
 * spec's power and the origin are then derived for this ball.
 */
#include "gameplay/cannon/CannonSpread.h"

#include <cmath>
#include <cstdlib>

#include "gameplay/cannon/CannonMath.h"

namespace Quorvel::Gameplay {

using engine::Vector3;

namespace {
constexpr float TwoPi = 6.2831855f;
}

void CannonSpread::Axes(const Vector3& d, Vector3& side, Vector3& flatForward) {
  // For a unit d the length of the cross product is the sine of its angle from vertical, so the
  // fallback starts within about 0.57 degrees of straight up or down.
  const Vector3 cross = Vector3::Cross(Vector3::up(), d);
  side = cross.sqrMagnitude() < 1e-4f ? Vector3::right() : cross.normalized();
  const Vector3 flat(d.x, 0.0f, d.z);
  flatForward = flat.sqrMagnitude() < 1e-4f ? Vector3::Cross(side, Vector3::up()) : flat.normalized();
}

int CannonSpread::SignedStep(int i) {
  // For i = 3, k is (3 + 1) / 2 = 2 and the step +2; for i = 4, k is 2 again and the step −2.
  const int k = (i + (i % 2)) / 2;
  return i % 2 == 1 ? k : -k;
}

SpreadBall CannonSpread::Plan(int i, const Vector3& worldTarget, const AimSolution& main, const ShotSpec& shotSpec,
                              const ICannonAim& aim, float launchSpeed, float ballRadius) {
  Vector3 side;
  Vector3 flatForward;
  Axes(main.Direction, side, flatForward);
  const int step = SignedStep(i);
  const float spacing = shotSpec.SpreadTargetSpacing();
  Vector3 offset;
  float power = 1.0f;
  if (shotSpec.Formation() == SpreadFormation::Ring) {
    // A SpreadCount of 5 leaves four extra balls, at 0, 90, 180 and 270 degrees.
    const float theta = static_cast<float>(i - 1) * TwoPi / static_cast<float>(shotSpec.SpreadCount() - 1);
    offset = Vector3((side * std::cos(theta) + flatForward * std::sin(theta)) * spacing);
  } else {
    offset = Vector3(side * (spacing * static_cast<float>(step)));
    power = static_cast<float>(std::abs(step));
  }
  SpreadBall ball;
  ball.AimPoint = Vector3(worldTarget + offset);
  AimSolution solved;
  if (spacing > 0.0f && aim.TrySolve(ball.AimPoint, launchSpeed, solved)) {
    ball.Direction = solved.Direction;
    ball.Aimed = true;
  } else {
    // Ring balls also fan out by their signed step here, and AimPoint keeps the point that was not
    // solved.
    ball.Direction = CannonMath::TurnAboutUp(main.Direction, shotSpec.SpreadDegrees() * static_cast<float>(step));
  }
  ball.Spec = shotSpec.Scaled(1.0f, std::pow(shotSpec.SpreadPowerFalloff(), power), 1.0f);
  ball.Origin = Vector3(main.Origin + ball.Direction * (0.6f * ballRadius * shotSpec.SizeScale()));
  return ball;
}

}  // namespace Quorvel::Gameplay
