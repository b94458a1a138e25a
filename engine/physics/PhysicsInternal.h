#pragma once
// Records the 3D physics sources share. Not part of the module's interface: game code
// never includes this. Bullet types are forward-declared here, but for the transform kept by value.

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/PhysicsMaterial.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class btTypedConstraint;
struct btJointFeedback;

namespace engine {

class Collider;
class Joint;
class RigidBody;
class PhysicsWorld;

namespace physics_detail {

struct BodyRec;

// An object's contact and trigger handlers, kept until its components change; pairs whose
// receivers have none build no notices.
struct HandlerCache {
  HandlerList<ICollisionHandler> collision;
  HandlerList<ITriggerHandler> trigger;
};

// What a Bullet collision object's user index says its user pointer is.
inline constexpr int kBodyObject = 1;
inline constexpr int kColliderObject = 2;

struct ColliderRec {
  PhysicsWorld* world = nullptr;
  Collider* comp = nullptr;   // valid while the record is not leaving
  Handle<Collider> handle;    // what notices resolve, so a destroyed collider reads as gone
  std::uint32_t serial = 0;
  BodyRec* body = nullptr;                // the body it is attached to, or null (static)
  btCollisionShape* shape = nullptr;      // owned, centred on the collider's frame
  btCollisionObject* object = nullptr;    // owned stand-alone object: static or trigger
  int childIndex = -1;                    // slot in the body's compound shape
  int layer = 0;
  std::uint32_t excludeMask = 0;
  bool trigger = false;
  float contactOffset = 0.01f;
  std::shared_ptr<PhysicsMaterial> material;
  Vector3 localPosition;  // collider frame relative to the body's object frame
  Quaternion localRotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};  // the lossy scale the shape was built for
  std::uint64_t stamp = 0;           // transform change stamp at the last sync
  bool leaving = false;              // removal waits for the end of a dispatch
  int pairCount = 0;                 // contact pairs that name this collider
  HandlerCache handlers;             // of the collider's object
};

struct BodyRec {
  PhysicsWorld* world = nullptr;
  RigidBody* comp = nullptr;
  Handle<RigidBody> handle;
  std::uint32_t serial = 0;
  btRigidBody* body = nullptr;                     // owned
  btCompoundShape* compound = nullptr;             // owned when the shape needs one
  std::unique_ptr<btCollisionShape> emptyShape;    // a body without colliders
  std::vector<ColliderRec*> solids;                // compound children, in order
  std::vector<ColliderRec*> triggers;              // trigger colliders riding along
  Vector3 principalPosition;                       // centre-of-mass frame in the object frame
  Quaternion principalRotation;
  bool principalIdentity = true;
  // The same frame as Bullet takes it and its inverse, made when it is set (SetPrincipal) so
  // the poses of every step do not convert it again.
  btTransform principalFrame = btTransform::getIdentity();
  btTransform principalInverse = btTransform::getIdentity();
  HandlerCache handlers;  // of the body's object
  float inertiaMax = 0.0f;                         // largest principal moment (sleep mapping)
  std::uint64_t stamp = 0;
  bool kinematic = false;
  bool detectCollisions = true;
  bool leaving = false;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vector3 movePosition;
  Quaternion moveRotation;
  std::uint32_t version = 0;  // grows whenever the shape, mass frame or kind is rebuilt (joints follow)
  Vector3 angularAcceleration;  // pending Acceleration-mode torque, applied over the next step
  // Velocities and centre of mass taken before the step (contact relative velocity).
  Vector3 preVelocity;
  Vector3 preAngularVelocity;
  Vector3 preCenterOfMass;
  // Interpolation history of the object pose.
  Vector3 previousPosition, currentPosition;
  Quaternion previousRotation, currentRotation;
};

// A joint's constraint in the Bullet world. Frames are kept in the objects' unscaled local
// frames (B: world frame without a connected body) so a body rebuilt with a new centre of
// mass gets a constraint that holds the same points.
struct JointRec {
  PhysicsWorld* world = nullptr;
  Joint* comp = nullptr;
  Handle<Joint> handle;
  Handle<RigidBody> own;                 // the body on the joint's object, looked up again when gone
  btTypedConstraint* constraint = nullptr;  // owned
  btJointFeedback* feedback = nullptr;      // owned
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;  // null: tied to the world
  std::uint32_t versionA = 0;
  std::uint32_t versionB = 0;
  bool framed = false;  // frames below are set
  Vector3 frameAPosition, frameBPosition;
  Quaternion frameARotation, frameBRotation;
  Vector3 pointA, pointB;  // the anchors in the bodies' centre-of-mass frames (B: world without a body)
  bool dirty = true;
  bool leaving = false;
};

}  // namespace physics_detail
}  // namespace engine
