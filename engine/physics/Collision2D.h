#pragma once
// Results and notices of the 2D physics world. Pointers live for the call, or until the
// collider is destroyed; keep handles to hold on longer.

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class Object;

struct RaycastHit2D {
  Vector2 point;
  Vector2 normal;
  float distance = 0.0f;
  float fraction = 0.0f;  // of the cast's length
  Collider2D* collider = nullptr;
  RigidBody2D* body = nullptr;  // null for a static collider
  Object* object = nullptr;
  int layer = 0;
};

// Trigger notices for a 2D collider's object and, when its body sits elsewhere, the body's
// object. `other` is the collider on the other side; its object carries name, layer and tag.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
