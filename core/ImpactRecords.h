#pragma once
// The records of a blow: what the ball knew when it hit (ImpactContext), what the solver
// made of it (ImpactOutcome), how an object type answers a ball (ObjectImpactResponse),
// and the solver interface that turns the first and third into the second.

#include "engine/math/Vector.h"

namespace Quorvel::Impact {

struct ImpactContext {
  engine::Vector3 Point;
  engine::Vector3 Normal;     // the contact normal (-Direction for overlaps)
  engine::Vector3 Direction;  // the ball's last-step direction of travel
  float Speed = 0.0f;         // the ball's last-step speed
  float TargetMass = 0.0f;    // the ball sets 1 without a body
  engine::Vector3 TargetCenterOfMass;
  bool IsFirstHit = false;
  float BallImpulseScale = 0.0f;
  float BallPushCeilingScale = 0.0f;  // the constructor raises it to at least 0.01
  float BallPenetration = 0.0f;       // the constructor clamps it to 0 .. 1

  ImpactContext() = default;
  ImpactContext(const engine::Vector3& point, const engine::Vector3& normal, const engine::Vector3& direction,
                float speed, float targetMass, const engine::Vector3& targetCenterOfMass, bool isFirstHit,
                float ballImpulseScale, float ballPushCeilingScale, float ballPenetration);
};

struct ImpactOutcome {
  engine::Vector3 Damage;                 // impulse offered to the object's damage rules
  engine::Vector3 Push;                   // impulse added to the body when it is not broken
  engine::Vector3 Torque;                 // angular impulse added with the push
  engine::Vector3 BallVelocityOnBreak;    // the ball's velocity when the object breaks
  engine::Vector3 BallVelocityOnSurvive;  // the ball's velocity when the object survives
  bool AffectsBallOnSurvive = false;      // whether BallVelocityOnSurvive is to be applied
  float PushStrength = 0.0f;              // push length after the ceiling, before mass compensation
};

// Every value 0 in a new response; Neutral stands in for a missing one.
struct ObjectImpactResponse {
  float pushBonus = 0.0f;         // push x (1 + pushBonus) when above 0
  float massCompensation = 0.0f;  // share (0..1) by which the push follows the object's mass
  float spin = 0.0f;              // torque factor; 0 or less: no torque
  float spinLeverLimit = 0.0f;    // longest lever for torque
  float maxAngularSpeed = 0.0f;   // the body's angular speed limit
  float deformStrength = 0.0f;    // strength of the visual deform punch
  float deformSeconds = 0.0f;     // duration of that punch
  float survivedSpeedLoss = 0.0f;    // share of the ball's speed lost when the object survives
  float deflectDegrees = 0.0f;       // ball deflection towards the mirror direction on survival
  float breakDeflectDegrees = 0.0f;  // ball deflection when the object breaks
  float bounciness = 0.0f;           // rebound of the ball off a surviving object
  float surfaceFriction = 0.0f;      // loss of tangential speed in a rebound
  float brakeScale = 0.0f;           // predictive braking target factor
  float feelWeight = 0.0f;           // the object's weight for game feel

  static const ObjectImpactResponse Neutral;

  bool AffectsBallOnSurvive() const { return survivedSpeedLoss > 0.0f || deflectDegrees > 0.0f || bounciness > 0.0f; }
  // 0.75 when the limit is 0 or less.
  float ResolvedSpinLeverLimit() const { return spinLeverLimit <= 0.0f ? 0.75f : spinLeverLimit; }
  // 0.18 s when the duration is 0 or less.
  float ResolvedDeformSeconds() const { return deformSeconds <= 0.0f ? 0.18f : deformSeconds; }

  bool operator==(const ObjectImpactResponse&) const = default;
};

inline constexpr ObjectImpactResponse ObjectImpactResponse::Neutral{};

class IImpactSolver {
 public:
  virtual ~IImpactSolver() = default;
  virtual ImpactOutcome Solve(const ImpactContext& context, const ObjectImpactResponse& response,
                              float ballSpeedRetained) = 0;
};

}  // namespace Quorvel::Impact
