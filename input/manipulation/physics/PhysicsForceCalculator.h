#pragma once
// The touch physics' formulas: spring drag, throw velocities, spin, trajectory prediction,
// snapping, bounce and friction. Stateless. Shortening a vector to a length m gives its
// unit vector times m; a vector of length at most 0.00001 has no unit vector (zero).

#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class PhysicsForceCalculator {
 public:
  using Vector3 = engine::Vector3;

  static Vector3 CalculateDragForce(const Vector3& current, const Vector3& target, const Vector3& velocity,
                                    float dragForce, float damping);
  static Vector3 CalculateDragForceWithLimit(const Vector3& current, const Vector3& target, const Vector3& velocity,
                                             float dragForce, float damping, float maxDistance);
  static Vector3 CalculateThrowVelocity(const Vector3& dragStart, const Vector3& release, float throwStrength,
                                        float maxVelocity);
  static Vector3 CalculateSmoothedThrowVelocity(std::span<const Vector3> velocities, int count, float throwStrength,
                                                float maxVelocity);
  static Vector3 CalculateSpinTorque(const Vector3& throwVelocity, float spinStrength);
  static std::vector<Vector3> PredictTrajectory(const Vector3& start, const Vector3& velocity, float timeStep,
                                                int stepCount, const Vector3& gravity);
  static std::vector<Vector3> PredictTrajectoryWithDrag(const Vector3& start, const Vector3& velocity, float timeStep,
                                                        int stepCount, const Vector3& gravity, float drag);
  // Into the caller's buffer (no allocation): the first min(stepCount, out.size()) points.
  static int PredictTrajectoryInto(std::span<Vector3> out, const Vector3& start, const Vector3& velocity,
                                   float timeStep, int stepCount, const Vector3& gravity, float drag, bool withDrag);
  static Vector3 CalculateSnapPosition(const Vector3& current, const Vector3& target, float snapSpeed, float deltaTime);
  static Vector3 CalculateSnapPositionSmooth(const Vector3& current, const Vector3& target, Vector3& velocity,
                                             float smoothTime);
  static Vector3 CalculateBounceVelocity(const Vector3& incoming, const Vector3& normal, float bounciness);
  static Vector3 CalculateFrictionForce(const Vector3& velocity, float frictionCoefficient);
  static Vector3 ValidateForce(const Vector3& force, float maxMagnitude);
  static bool IsVelocitySignificant(const Vector3& velocity, float threshold);

  // The unit vector, or zero for a vector of length at most 0.00001.
  static Vector3 Unit(const Vector3& v);
  // v shortened to length when longer.
  static Vector3 ClampLength(const Vector3& v, float length);
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
