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
class Transform;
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
// A collider's shape keeps its record in its user pointer and, in its user index, whether the
// collider has no material (its contacts then combine the default one with no record read).
inline constexpr int kPlainMaterialShape = 1;

// The fields every step's walks read come first, in one cache line.
struct alignas(64) ColliderRec {
  Collider* comp = nullptr;             // valid while the record is not leaving
  const Transform* transform = nullptr;  // of the collider's object, for as long as comp is set
  BodyRec* body = nullptr;              // the body it is attached to, or null (static)
  std::uint64_t stamp = 0;              // transform change stamp at the last sync (see BodyRec::collidersQuiet)
  std::uint64_t layerEpoch = 0;         // Object::LayerEpoch() when `layer` was last compared
  std::uint32_t excludeMask = 0;
  std::uint32_t serial = 0;
  float contactOffset = 0.01f;
  std::uint8_t layer = 0;
  bool leaving = false;                 // removal waits for the end of a dispatch
  bool trigger = false;
  // Its stand-alone object's proxy holds the bounds its pose and shape give (Impl::UpdateBounds).
  bool boundsKnown = false;
  btCollisionShape* shape = nullptr;    // owned, centred on the collider's frame
  PhysicsWorld* world = nullptr;
  Handle<Collider> handle;    // what notices resolve, so a destroyed collider reads as gone
  btCollisionObject* object = nullptr;    // owned stand-alone object: static or trigger
  int childIndex = -1;                    // slot in the body's compound shape
  int pairCount = 0;                      // contact pairs that name this collider
  std::shared_ptr<PhysicsMaterial> material;
  Vector3 localPosition;  // collider frame relative to the body's object frame
  Quaternion localRotation;
  Vector3 scale{1.0f, 1.0f, 1.0f};  // the lossy scale the shape was built for
  HandlerCache handlers;             // of the collider's object
};

// BodyRec::move. The move's target is the transform's pose (kinematic only): an edit of the
// transform before it is not a teleport, and the step leaves the transform as written. The
// bit outlives the work before the step; the work after it clears it.
inline constexpr std::uint8_t kMovePosition = 1;
inline constexpr std::uint8_t kMoveRotation = 2;
inline constexpr std::uint8_t kMoveToTransform = 4;

// The fields every step's walks over all bodies read come first: a resting body costs the
// first cache line, the work before the step the second, the pose history the third. The
// work after the step and a teleport read the first line and the history only.
struct alignas(64) BodyRec {
  btRigidBody* body = nullptr;      // owned
  Transform* transform = nullptr;   // of the body's object, for as long as comp is set
  std::uint64_t stamp = 0;
  std::vector<ColliderRec*> solids;  // compound children, in order
  // The component's limit, kept in step with it by its setters.
  float ownMaxAngularSpeed = 0.0f;
  bool hasOwnMaxAngularSpeed = false;
  bool principalIdentity = true;
  bool principalExactIdentity = true;  // principalFrame holds the identity's very bits
  bool hasTriggers = false;            // !triggers.empty(), set wherever the list changes
  bool leaving = false;
  bool kinematic = false;
  std::uint8_t move = 0;  // kMove* bits: what the next step's move sets
  bool detectCollisions = true;
  // Every collider rides on the body's own transform with the body's stamp, its layer
  // compared at the last sync: while the transform keeps that stamp and no layer changed,
  // a sync has nothing to look at. While set, the colliders' own stamps are not kept: the
  // body's stands for them. Cleared (the stamps written out) by Impl::Unquiet.
  bool collidersQuiet = false;
  // The pose history holds one pose twice (previous == current): a resting step has nothing
  // to move along.
  bool historySettled = false;
  bool interpolates = false;  // the component's interpolation is on, kept in step with it
  bool compoundShape = false;  // compound is set: read where contacts name their collider
  // What the work before a step reads, in the second line, so it never reads the component.
  // Velocities and centre of mass taken before the step (contact relative velocity).
  alignas(64) Vector3 preVelocity;
  Vector3 preAngularVelocity;
  Vector3 preCenterOfMass;
  // The component's damping, kept in step with it by its setters.
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  bool hasAngularAcceleration = false;  // angularAcceleration may be non-zero
  // No axis is frozen: Bullet's linear and angular factors are exactly one, so multiplying
  // the velocities by them changes no bit and need not read them.
  bool unitFactors = true;
  // The component's own solver iterations capped at the most a step takes (0: none set).
  std::uint8_t ownSolverIterations = 0;
  // Static or kinematic: the proxy holds the bounds the pose and shape give (Impl::UpdateBounds).
  bool boundsKnown = false;
  // Set before the record is listed and kept while it is: the walks need not look at it.
  RigidBody* comp = nullptr;
  // Dynamic: the proxy holds the bounds of the pose alone, for the step whose mark this is
  // (Impl::poseBoundsMark; 0 for none).
  std::uint64_t poseBoundsMark = 0;
  // Interpolation history of the object pose.
  alignas(64) Vector3 previousPosition;
  Vector3 currentPosition;
  Quaternion previousRotation, currentRotation;
  btCompoundShape* compound = nullptr;  // owned when the shape needs one
  std::vector<ColliderRec*> triggers;  // trigger colliders riding along
  PhysicsWorld* world = nullptr;
  Handle<RigidBody> handle;
  std::uint32_t serial = 0;
  std::uint32_t version = 0;  // grows whenever the shape, mass frame or kind is rebuilt (joints follow)
  // The world's least depenetration limit, which the component's own limit lowers.
  float* leastDepenetration = nullptr;
  bool buildPending = false;  // out of the world, listed to be built (DeferredBuilds)
  bool principalPlain = false;  // the principal fields are SetPrincipal's for the identity
  std::unique_ptr<btCollisionShape> emptyShape;    // a body without colliders
  Vector3 principalPosition;                       // centre-of-mass frame in the object frame
  Quaternion principalRotation;
  // The same frame as Bullet takes it and its inverse, made when it is set (SetPrincipal) so
  // the poses of every step do not convert it again.
  alignas(64) btTransform principalFrame = btTransform::getIdentity();
  btTransform principalInverse = btTransform::getIdentity();
  HandlerCache handlers;  // of the body's object
  float inertiaMax = 0.0f;                         // largest principal moment (sleep mapping)
  Vector3 movePosition;
  Quaternion moveRotation;
  // With kMoveToTransform: the transform's stamp when its pose became the move's target.
  std::uint64_t moveStamp = 0;
  Vector3 angularAcceleration;  // pending Acceleration-mode torque, applied over the next step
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
