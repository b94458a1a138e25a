#pragma once
// Moving a pooled rigid body without visual glitches: a teleport switches interpolation off
// so the drawn pose does not slide from the old place, and it can be restored afterwards.

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"

namespace Quorvel::Core::Pooling {

class PooledBody {
 public:
  // To the world pose of `pose`, or of the body's own transform when it is null.
  static void AdoptTransformPose(engine::RigidBody* body, const engine::Transform* pose);
  static void Teleport(engine::RigidBody* body, const engine::Vector3& position, const engine::Quaternion& rotation);
  static void RestoreInterpolation(engine::RigidBody* body, engine::BodyInterpolation mode);
};

}  // namespace Quorvel::Core::Pooling
