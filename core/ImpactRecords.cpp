/*
 * Copies what the ball knew at contact into a context, limiting two of the values on the way in.
 */
#include "core/ImpactRecords.h"

namespace Quorvel::Impact {

// The comparisons are written so that NaN fails them: a NaN ceiling scale becomes 0.01 and a NaN
// penetration 0. Later writes to the fields are not limited.
ImpactContext::ImpactContext(const engine::Vector3& point, const engine::Vector3& normal,
                             const engine::Vector3& direction, float speed, float targetMass,
                             const engine::Vector3& targetCenterOfMass, bool isFirstHit, float ballImpulseScale,
                             float ballPushCeilingScale, float ballPenetration)
    : Point(point),
      Normal(normal),
      Direction(direction),
      Speed(speed),
      TargetMass(targetMass),
      TargetCenterOfMass(targetCenterOfMass),
      IsFirstHit(isFirstHit),
      BallImpulseScale(ballImpulseScale),
      BallPushCeilingScale(ballPushCeilingScale >= 0.01f ? ballPushCeilingScale : 0.01f),
      BallPenetration(ballPenetration >= 0.0f ? (ballPenetration <= 1.0f ? ballPenetration : 1.0f) : 0.0f) {}

}  // namespace Quorvel::Impact
