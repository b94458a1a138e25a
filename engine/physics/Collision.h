#pragma once
// What a contact notice carries, and the interfaces through which components receive
// contact and trigger notices. Everything referenced here lives for the call only: keep
// HandleOf(...) of a collider or object to hold on to it.

#include <span>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class RigidBody;
class Object;

struct ContactPoint {
  Vector3 point;              // midway between the two surfaces
  Vector3 normal;             // from the other collider towards this one
  float separation = 0.0f;    // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* thisCollider = nullptr;  // the receiver's side of the pair
  Collider* collider = nullptr;      // the other collider; null in an exit notice once it is destroyed
  RigidBody* body = nullptr;         // the other collider's body, null for a static collider
  Object* object = nullptr;          // the other collider's object
  int layer = 0;                     // the other object's layer when the notice was made
  std::string tag;                   // the other object's tag when the notice was made
  // This side's velocity minus the other's at the first contact point, taken before the
  // step's solve (the closing velocity of the impact).
  Vector3 relativeVelocity;
  // The total normal impulse the solver applied on this side during the step.
  Vector3 impulse;
  std::span<const ContactPoint> contacts;  // empty in an exit notice
};

// Contact notices for a collider's object and, when its body sits elsewhere, the body's
// object. Stay runs each step while the pair touches and one of its bodies is awake.
class ICollisionHandler {
 public:
  virtual ~ICollisionHandler() = default;
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

// Trigger notices; `other` is the collider on the other side of the pair.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
