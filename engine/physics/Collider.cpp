/*
 * Ties a collider component to its record in a `PhysicsWorld`. Enabling adds it to the current
 * world; later calls go through the record to the world that holds it, even if another has become
 * current. Setters store the value in the component first and notify the world only while a record
 * exists. The bounds queries read the pose and shape Bullet holds, not the transform, unless the
 * collider is out of the world.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

// `rec_` is left out on purpose of the settings copied: a record belongs to one collider, and the
// copy gets its own when enabled.
Collider::Collider(const Collider& other)
    : Component(other),
      trigger_(other.trigger_),
      contactOffset_(other.contactOffset_),
      material_(other.material_),
      excludeLayers_(other.excludeLayers_) {}

// The derived part is already gone here, so nothing reached from this call may use `Describe`,
// which is pure virtual at this level.
Collider::~Collider() {
  // Only reached with a record when the object went away without a disable call.
  if (physics_detail::ColliderRec* rec = *rec_) rec->world->RemoveCollider(*this, false);
}

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable() {
  if (physics_detail::ColliderRec* rec = *rec_) rec->world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (physics_detail::ColliderRec* rec = *rec_) rec->world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  // True marks a change of geometry; the trigger, contact offset and material setters pass false.
  if (physics_detail::ColliderRec* rec = *rec_) rec->world->ColliderChanged(*this, true);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  if (physics_detail::ColliderRec* rec = *rec_) rec->world->ColliderChanged(*this, false);
}

float Collider::ContactOffset() const {
  if (contactOffset_) return *contactOffset_;
  if (physics_detail::ColliderRec* rec = *rec_) return rec->world->DefaultContactOffset();
  if (auto* w = PhysicsWorld::CurrentOrNull()) return w->DefaultContactOffset();
  return PhysicsWorld::DefaultContactOffsetValue;
}

void Collider::SetContactOffset(float offset) {
  // A negative offset becomes 0, and even 0 counts as set, so the collider no longer follows the
  // world's default.
  contactOffset_ = std::max(0.0f, offset);
  if (physics_detail::ColliderRec* rec = *rec_) rec->world->ColliderChanged(*this, false);
}

void Collider::SetMaterial(std::shared_ptr<PhysicsMaterial> material) {
  material_ = std::move(material);
  if (physics_detail::ColliderRec* rec = *rec_) rec->world->ColliderChanged(*this, false);
}

void Collider::SetExcludeLayers(std::uint32_t mask) {
  if (mask == excludeLayers_) return;
  excludeLayers_ = mask;
  if (physics_detail::ColliderRec* rec = *rec_) rec->world->ColliderFilterChanged(*this);
}

RigidBody* Collider::AttachedBody() const {
  const physics_detail::ColliderRec* rec = *rec_;
  // Null means either out of the world or static.
  return rec && rec->body ? rec->body->comp : nullptr;
}

bool Collider::InWorld() const {
  const physics_detail::ColliderRec* rec = *rec_;
  return rec && rec->shape && (rec->object || rec->body);
}

Bounds Collider::WorldBounds() const {
  const physics_detail::ColliderRec* rec = *rec_;
  if (!rec || !rec->shape) return Bounds(Owner().Transform().position(), Vector3());
  btTransform pose;
  if (rec->object) {
    pose = rec->object->getWorldTransform();
  } else if (rec->body && rec->body->body) {
    pose = rec->body->body->getWorldTransform();
    // A child's transform is relative to its body, hence body pose times child pose, in that
    // order. Without a compound the body's pose is used as it is.
    if (rec->body->compound && rec->childIndex >= 0 && rec->childIndex < rec->body->compound->getNumChildShapes())
      pose = pose * rec->body->compound->getChildTransform(rec->childIndex);
  } else {
    return Bounds(Owner().Transform().position(), Vector3());
  }
  btVector3 mn, mx;
  rec->shape->getAabb(pose, mn, mx);
  const Vector3 lo(mn.x(), mn.y(), mn.z());
  const Vector3 hi(mx.x(), mx.y(), mx.z());
  // Corners (0, 0, 0) and (2, 4, 2) give centre (1, 2, 1) and size (2, 4, 2).
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& point) const {
  const Bounds b = WorldBounds();
  const Vector3 lo = b.center - b.extents;
  const Vector3 hi = b.center + b.extents;
  // A point inside comes back unchanged; out of the world the bounds have no size, so the answer
  // is the transform's position.
  return Vector3(std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y), std::clamp(point.z, lo.z, hi.z));
}

}  // namespace engine
