/*
 * Resolves a raycast hit or a collider to its BaseObject by trying two routes in a fixed order,
 * body first and scene hierarchy second; null means neither route found one.
 */
#include "gameplay/levels/ObjectLookup.h"

#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/BodyCollisionRelay.h"

namespace Quorvel::Objects {

BaseObject* ObjectLookup::From(const engine::RaycastHit& hit) {
  if (BaseObject* found = FromBody(hit.body)) return found;
  return FromCollider(hit.collider);
}

BaseObject* ObjectLookup::From(const engine::Collider* collider) {
  if (!collider) return nullptr;
  if (BaseObject* found = FromBody(collider->AttachedBody())) return found;
  return FromCollider(collider);
}

BaseObject* ObjectLookup::FromBody(const engine::RigidBody* body) {
  if (!body) return nullptr;
  // A body without a relay is not a failure: null here sends both From overloads on to
  // FromCollider.
  const auto* relay = body->Owner().GetComponent<BodyCollisionRelay>();
  return relay ? relay->OwnerObject() : nullptr;
}

BaseObject* ObjectLookup::FromCollider(const engine::Collider* collider) {
  if (!collider) return nullptr;
  return collider->Owner().GetComponentInParent<BaseObject>(true);
}

}  // namespace Quorvel::Objects
