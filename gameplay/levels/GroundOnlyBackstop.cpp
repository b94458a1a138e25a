/*
 * Chooses between doing nothing, dislodging and conceding from the ball hits taken and the
 * attempts used; Decide only reads the attempt count, and ConsumeAttempt advances it.
 */
#include "gameplay/levels/GroundOnlyBackstop.h"

namespace Quorvel::Objects {

BackstopAction GroundOnlyBackstop::Decide(int ballHitsTaken, int allowance) const {
  if (ballHitsTaken < allowance) return BackstopAction::None;
  return _attempts < MaxAttempts ? BackstopAction::Dislodge : BackstopAction::Concede;
}

engine::Vector3 GroundOnlyBackstop::ConsumeAttempt(const engine::Vector3& blowDirection) {
  const engine::Vector3 blow = blowDirection.normalized();
  const engine::Vector3 horizontal(blow.x, 0.0f, blow.z);
  // The blow has unit length here, so this refuses one whose horizontal part is under a tenth of
  // it.
  if (horizontal.sqrMagnitude() < MinHorizontalSqr) return engine::Vector3::zero();
  const int before = _attempts++;
  const engine::Vector3 direction =
      engine::Vector3(horizontal.normalized() + engine::Vector3(0.0f, DislodgeLift, 0.0f)).normalized();
  // The first attempt gives 5.5, the second 5.5 * 1.6 = 8.8.
  const float speed = DislodgeSpeed * (1.0f + AttemptEscalation * static_cast<float>(before));
  return engine::Vector3(direction * speed);
}

}  // namespace Quorvel::Objects
