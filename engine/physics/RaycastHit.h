#pragma once
// One result of a ray, line or sphere cast. The pointers stay valid until the collider is
// destroyed (at the end of the frame at the earliest); keep handles to hold on longer.

#include "engine/math/Vector.h"

namespace engine {

class Collider;
class RigidBody;
class Object;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;  // 0 for a collider already overlapping a sphere cast's start
  Collider* collider = nullptr;
  RigidBody* body = nullptr;  // null for a static collider
  Object* object = nullptr;   // the collider's object
  int layer = 0;
};

}  // namespace engine
