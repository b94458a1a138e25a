/*
 * Vector arithmetic for dragging, throwing, snapping and contact response. The functions keep no
 * state between calls, and all but the smooth snap, which reads the frame time, depend on their
 * arguments alone. Unit and ClampLength underlie most of the limits here, and both trajectory
 * functions that return a vector run on PredictTrajectoryInto.
 */
#include "input/manipulation/physics/PhysicsForceCalculator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Maths.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

using engine::Vector3;

// Vectors no longer than 0.00001 give zero instead of a division by almost nothing, so callers can
// pass a zero vector.
Vector3 PhysicsForceCalculator::Unit(const Vector3& v) {
  const float m = v.magnitude();
  return m > 0.00001f ? Vector3(v / m) : Vector3();
}

// Shortens without turning: (3, 4, 0) has length 5, so a limit of 2.5 gives (1.5, 2, 0). Shorter
// vectors come back unchanged.
Vector3 PhysicsForceCalculator::ClampLength(const Vector3& v, float length) {
  return v.magnitude() > length ? Vector3(Unit(v) * length) : v;
}

// Spring minus damper: 2 units from the target, with dragForce 10, damping 5 and a speed of 1
// toward it, the pull is 20 - 5 = 15. It grows with distance without a cap.
Vector3 PhysicsForceCalculator::CalculateDragForce(const Vector3& current, const Vector3& target,
                                                   const Vector3& velocity, float dragForce, float damping) {
  return Vector3((target - current) * dragForce - velocity * damping);
}

Vector3 PhysicsForceCalculator::CalculateDragForceWithLimit(const Vector3& current, const Vector3& target,
                                                            const Vector3& velocity, float dragForce, float damping,
                                                            float maxDistance) {
  // The limit applies to the stretch, not to the final force: 20 units away with a maximum of 10
  // pulls as if 10 away, and damping is still subtracted in full.
  return Vector3(ClampLength(Vector3(target - current), maxDistance) * dragForce - velocity * damping);
}

Vector3 PhysicsForceCalculator::CalculateThrowVelocity(const Vector3& dragStart, const Vector3& release,
                                                       float throwStrength, float maxVelocity) {
  // Works like a slingshot, from the release point back toward the start: released at (-2, 0, 0)
  // from a start at the origin with strength 5, the result is (10, 0, 0), cut to (8, 0, 0) by a
  // maximum of 8.
  return ClampLength(Vector3((dragStart - release) * throwStrength), maxVelocity);
}

Vector3 PhysicsForceCalculator::CalculateSmoothedThrowVelocity(std::span<const Vector3> velocities, int count,
                                                               float throwStrength, float maxVelocity) {
  // Uses samples from the front of the span. A count beyond its size is reduced to it, and a
  // negative one becomes 0, which returns early before the average would divide by zero.
  const int n = std::clamp(count, 0, static_cast<int>(velocities.size()));
  if (n == 0) return Vector3();
  Vector3 sum;
  for (int i = 0; i < n; ++i) sum = Vector3(sum + velocities[static_cast<std::size_t>(i)]);
  return ClampLength(Vector3(sum / static_cast<float>(n) * throwStrength), maxVelocity);
}

Vector3 PhysicsForceCalculator::CalculateSpinTorque(const Vector3& throwVelocity, float spinStrength) {
  // The axis is horizontal and at right angles to the throw, and the torque grows with speed: (4,
  // 0, 0) with strength 0.5 gives (0, 0, 2). A throw straight up or down gives zero.
  return Vector3(Vector3::Cross(Unit(throwVelocity), Vector3::up()) * spinStrength * throwVelocity.magnitude());
}

int PhysicsForceCalculator::PredictTrajectoryInto(std::span<Vector3> out, const Vector3& start,
                                                  const Vector3& velocity, float timeStep, int stepCount,
                                                  const Vector3& gravity, float drag, bool withDrag) {
  const int n = std::clamp(stepCount, 0, static_cast<int>(out.size()));
  Vector3 p = start;
  Vector3 v = velocity;
  for (int i = 0; i < n; ++i) {
    // The point is stored before the step, so the first one is the start itself.
    out[static_cast<std::size_t>(i)] = p;
    // Velocity is updated before position. From height 0 with upward speed 10, gravity -10 and a
    // step of 0.1, the speeds 9 and 8 give heights 0, 0.9 and 1.7.
    v = Vector3(v + gravity * timeStep);
    // A step of 0.1 with drag 2 keeps 0.8 of the speed. The factor stays positive only while
    // timeStep times drag is below 1.
    if (withDrag) v = Vector3(v * (1.0f - timeStep * drag));
    p = Vector3(p + v * timeStep);
  }
  return n;
}

std::vector<Vector3> PhysicsForceCalculator::PredictTrajectory(const Vector3& start, const Vector3& velocity,
                                                               float timeStep, int stepCount, const Vector3& gravity) {
  // A negative count becomes 0 and gives an empty result; cast directly to size_t it would turn
  // into a huge size.
  std::vector<Vector3> out(static_cast<std::size_t>(std::max(0, stepCount)));
  PredictTrajectoryInto(out, start, velocity, timeStep, stepCount, gravity, 0.0f, false);
  return out;
}

std::vector<Vector3> PhysicsForceCalculator::PredictTrajectoryWithDrag(const Vector3& start, const Vector3& velocity,
                                                                       float timeStep, int stepCount,
                                                                       const Vector3& gravity, float drag) {
  std::vector<Vector3> out(static_cast<std::size_t>(std::max(0, stepCount)));
  PredictTrajectoryInto(out, start, velocity, timeStep, stepCount, gravity, drag, true);
  return out;
}

Vector3 PhysicsForceCalculator::CalculateSnapPosition(const Vector3& current, const Vector3& target, float snapSpeed,
                                                      float deltaTime) {
  // The cap at 1 prevents overshoot: speed 5 over 0.1 seconds covers half the remaining way, while
  // over 0.5 seconds it lands on the target.
  const float t = std::clamp(snapSpeed * deltaTime, 0.0f, 1.0f);
  return Vector3(current + (target - current) * t);
}

// The caller must keep velocity between calls and call once per frame, since each call advances by
// a whole frame's time.
Vector3 PhysicsForceCalculator::CalculateSnapPositionSmooth(const Vector3& current, const Vector3& target,
                                                            Vector3& velocity, float smoothTime) {
  return engine::SmoothDamp(current, target, velocity, smoothTime, engine::Time::DeltaTime());
}

Vector3 PhysicsForceCalculator::CalculateBounceVelocity(const Vector3& incoming, const Vector3& normal,
                                                        float bounciness) {
  // Mirrors the velocity about the surface, so normal must have unit length. (1, -1, 0) on a floor
  // with bounciness 0.5 becomes (0.5, 0.5, 0): the sliding part is scaled too.
  return Vector3((incoming - normal * (2.0f * Vector3::Dot(incoming, normal))) * bounciness);
}

Vector3 PhysicsForceCalculator::CalculateFrictionForce(const Vector3& velocity, float frictionCoefficient) {
  // Below a speed of 0.01 there is no friction. Above it the force has the coefficient's size at
  // any speed and points against the motion.
  if (velocity.sqrMagnitude() < 0.0001f) return Vector3();
  return Vector3(Unit(velocity) * -frictionCoefficient);
}

// With a maximum of 50, a force of 80 becomes 50, one of 20 passes unchanged and one of 0.005 is
// dropped to zero.
Vector3 PhysicsForceCalculator::ValidateForce(const Vector3& force, float maxMagnitude) {
  const float m = force.magnitude();
  if (m > maxMagnitude) return Vector3(Unit(force) * maxMagnitude);
  if (m < 0.01f) return Vector3();
  return force;
}

bool PhysicsForceCalculator::IsVelocitySignificant(const Vector3& velocity, float threshold) {
  return velocity.magnitude() > threshold;
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
