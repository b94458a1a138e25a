/*
 * Keeps a 2D collider's settings on the component, while its place in the simulation sits in a
 * record reached through rec_. Enabling hands the collider to the current world; disabling and
 * destruction take it out through the world named in the record. Setters store their value first
 * and then report it with ShapeChanged, which does nothing while there is no record.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Physics2DInternal.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

// Copies the settings only: rec_ is left out, so the copy never shares the source's record.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), trigger_(other.trigger_), friction_(other.friction_), bounciness_(other.bounciness_) {}

Collider2D::~Collider2D() {
  // Only reached with a record when the object went away without a disable call.
  if (physics_detail::Collider2DRec* rec = *rec_) rec->world->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() { PhysicsWorld2D::Current().AddCollider(*this); }

void Collider2D::OnDisable() {
  if (physics_detail::Collider2DRec* rec = *rec_) rec->world->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  if (physics_detail::Collider2DRec* rec = *rec_) rec->world->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  if (physics_detail::Collider2DRec* rec = *rec_) rec->world->ColliderChanged(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  friction_ = std::max(0.0f, friction);
  ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
  ShapeChanged();
}

RigidBody2D* Collider2D::AttachedBody() const {
  const physics_detail::Collider2DRec* rec = *rec_;
  // Null covers two cases: no record at all, or a record without a body, which is a static
  // collider.
  return rec && rec->body ? rec->body->comp : nullptr;
}

bool Collider2D::InWorld() const {
  const physics_detail::Collider2DRec* rec = *rec_;
  return rec && rec->fixture;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  const physics_detail::Collider2DRec* rec = *rec_;
  if (!rec || !rec->fixture) return false;
  // Box2D works in metres: at 100 units per metre, the point (250, 50) is tested as (2.5, 0.5).
  const float s = 1.0f / rec->world->UnitsPerMeter();
  const b2Vec2 p(point.x * s, point.y * s);
  b2Body* host = rec->fixture->GetBody();
  for (b2Fixture* f = host->GetFixtureList(); f; f = f->GetNext()) {
    // The host body can carry fixtures of other colliders too, so only those whose user data is
    // this record count. One hit among them is enough.
    if (reinterpret_cast<const physics_detail::Collider2DRec*>(f->GetUserData().pointer) == rec && f->TestPoint(p))
      return true;
  }
  return false;
}

}  // namespace engine
