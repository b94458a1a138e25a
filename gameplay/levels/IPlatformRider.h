#pragma once
// What rides a moving platform: kinematic with zero velocities while attached, dynamic
// with the given velocities when released.

#include "engine/math/Vector.h"
#include "gameplay/levels/ContactTypes.h"

namespace engine {
class Transform;
class RigidBody;
class Collider;
}  // namespace engine

namespace Quorvel::Contacts {

class IRiderCarrier;

class IPlatformRider {
 public:
  virtual ~IPlatformRider() = default;
  virtual engine::Transform* RiderTransform() const = 0;
  virtual engine::RigidBody* RiderBody() const = 0;
  virtual engine::Collider* RiderCollider() const = 0;
  virtual bool IsRidingPlatform() const = 0;
  virtual bool CanRidePlatform() const = 0;
  virtual void OnAttachedToPlatform(IRiderCarrier* carrier) = 0;
  virtual void OnReleasedFromPlatform(const engine::Vector3& velocity, const engine::Vector3& angularVelocity,
                                      PlatformReleaseCause cause) = 0;
};

}  // namespace Quorvel::Contacts
