#pragma once
// What a contact node stands for: the platform it touches (the stage tracker measures its
// rest relative to it), its transform, its body and how it scales a blast.

#include "engine/math/Vector.h"
#include "gameplay/levels/IMovingPlatform.h"

namespace engine {
class Transform;
class RigidBody;
}  // namespace engine

namespace Quorvel::Contacts {

class IPlatformRider;

class IContactNodeOwner {
 public:
  virtual ~IContactNodeOwner() = default;
  virtual IMovingPlatform* TouchingPlatform() const = 0;
  virtual void SetTouchingPlatform(IMovingPlatform* platform) = 0;
  virtual engine::Transform* OwnerTransform() const = 0;
  virtual engine::RigidBody* Body() const = 0;
  virtual engine::Vector3 ApplyBlastMultiplier(const engine::Vector3& impulse) const = 0;
  // The same object as a platform rider, when it is one (what a cast would find, without
  // the cast a table's every step would pay for each of its riders).
  virtual IPlatformRider* AsPlatformRider() { return nullptr; }
};

}  // namespace Quorvel::Contacts
