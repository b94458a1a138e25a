/*
 * Writes a pose to both the rigid body and its transform, does nothing for a null body, and leaves
 * interpolation off until RestoreInterpolation is called.
 */
#include "core/pooling/PooledBody.h"

namespace Quorvel::Core::Pooling {

void PooledBody::Teleport(engine::RigidBody* body, const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!body) return;
  if (body->Interpolation() != engine::BodyInterpolation::None) body->SetInterpolation(engine::BodyInterpolation::None);
  body->Transform().SetPositionAndRotation(position, rotation);
  // The body holds a pose besides the transform's; setting both makes them agree as soon as this
  // returns.
  body->SetPosition(position);
  body->SetRotation(rotation);
  if (!body->IsKinematic()) body->WakeUp();
}

void PooledBody::AdoptTransformPose(engine::RigidBody* body, const engine::Transform* pose) {
  if (!body) return;
  const engine::Transform& from = pose ? *pose : body->Transform();
  Teleport(body, from.position(), from.rotation());
}

void PooledBody::RestoreInterpolation(engine::RigidBody* body, engine::BodyInterpolation mode) {
  // None means nothing to restore, so this never switches interpolation off.
  if (mode == engine::BodyInterpolation::None || !body) return;
  if (body->Interpolation() != mode) body->SetInterpolation(mode);
}

}  // namespace Quorvel::Core::Pooling
