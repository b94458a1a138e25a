#pragma once
// The breakable object behind a physics hit or a collider: the relay on a child body
// answers first, then the nearest object on the collider's scene object or an ancestor.

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace Quorvel::Objects {

class BaseObject;

class ObjectLookup {
 public:
  static BaseObject* From(const engine::RaycastHit& hit);
  static BaseObject* From(const engine::Collider* collider);

 private:
  static BaseObject* FromBody(const engine::RigidBody* body);
  static BaseObject* FromCollider(const engine::Collider* collider);
};

}  // namespace Quorvel::Objects
