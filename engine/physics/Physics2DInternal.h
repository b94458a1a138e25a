#pragma once
// Records the 2D physics sources share. Not part of the module's interface. Box2D types
// are only forward-declared here.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactHandlers.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class Collider2D;
class Joint2D;
class RigidBody2D;
class PhysicsWorld2D;

namespace physics_detail {

struct Body2DRec;

struct Collider2DRec {
  PhysicsWorld2D* world = nullptr;
  Collider2D* comp = nullptr;
  Handle<Collider2D> handle;
  std::uint32_t serial = 0;
  Body2DRec* body = nullptr;   // attached body, or null
  b2Body* ownBody = nullptr;   // the static body of a collider without one
  b2Fixture* fixture = nullptr;
  int layer = 0;
  bool trigger = false;
  std::uint64_t stamp = 0;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  Vector2 localPosition;  // the collider's object origin in the body's frame
  float localAngle = 0.0f;  // radians
  bool leaving = false;
  HandlerList<ITriggerHandler2D> handlers;  // of the collider's object
};

struct Body2DRec {
  PhysicsWorld2D* world = nullptr;
  RigidBody2D* comp = nullptr;
  Handle<RigidBody2D> handle;
  std::uint32_t serial = 0;
  b2Body* body = nullptr;
  std::vector<Collider2DRec*> colliders;
  std::uint64_t stamp = 0;
  bool leaving = false;
  HandlerList<ITriggerHandler2D> handlers;  // of the body's object
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vector2 movePosition;
  float moveRotation = 0.0f;  // radians
};

// A 2D joint's Box2D joint. The anchors (meters, in the bodies' frames) are kept from the
// first connection so a rebuilt joint holds the same points.
struct Joint2DRec {
  PhysicsWorld2D* world = nullptr;
  Joint2D* comp = nullptr;
  Handle<Joint2D> handle;
  Handle<RigidBody2D> own;
  b2Joint* joint = nullptr;  // owned by the Box2D world
  Body2DRec* a = nullptr;
  Body2DRec* b = nullptr;  // null: tied to the world
  bool framed = false;
  Vector2 localA, localB;  // meters
  float referenceAngle = 0.0f;
  float length = 0.0f;  // meters
  bool dirty = true;
};

}  // namespace physics_detail
}  // namespace engine
