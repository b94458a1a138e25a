/*
 * Copies one preset's values onto physics bodies, surface materials and colliders, in 3D and 2D
 * forms. The ApplyTo overloads do the writing; the Create methods and ApplyToGameObject build on
 * them, so a newly added setting belongs in the overloads. Every write replaces the target's
 * former value, and the preset itself is never changed. The four factories at the end return
 * independent presets that callers may edit.
 */
#include "input/manipulation/physics/PhysicsMaterialPreset.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

void PhysicsMaterialPreset::ApplyTo(engine::RigidBody* body) const {
  if (!body) return;
  body->SetMass(_mass);
  body->SetLinearDamping(_drag);
  body->SetAngularDamping(_angularDrag);
  body->SetUseGravity(_useGravity);
  body->SetConstraints(_constraints);
  body->SetCollisionDetectionMode(_collisionDetection);
}

void PhysicsMaterialPreset::ApplyTo(engine::RigidBody2D* body) const {
  if (!body) return;
  body->SetMass(_mass);
  body->SetLinearDamping(_drag);
  body->SetAngularDamping(_angularDrag);
  // Gravity is a scale in 2D, so the flag becomes exactly 1 or 0 and replaces whatever scale the
  // body had.
  body->SetGravityScale(_useGravity ? 1.0f : 0.0f);
  // The engine's 2D bodies freeze rotation only; position freezes have no 2D counterpart.
  body->SetFreezeRotation(HasFlag(ConvertConstraints2D(_constraints), RigidbodyConstraints2D::FreezeRotation));
}

// Keeps the X and Y position freezes and the Z rotation freeze; the other axes have no bit here
// and are dropped. FreezePositionX with FreezeRotationZ gives 1 | 4 = 5, in which HasFlag finds
// FreezeRotation.
RigidbodyConstraints2D PhysicsMaterialPreset::ConvertConstraints2D(engine::BodyConstraints constraints) {
  RigidbodyConstraints2D out = RigidbodyConstraints2D::None;
  if (engine::HasAny(constraints, engine::BodyConstraints::FreezePositionX)) out = out | RigidbodyConstraints2D::FreezePositionX;
  if (engine::HasAny(constraints, engine::BodyConstraints::FreezePositionY)) out = out | RigidbodyConstraints2D::FreezePositionY;
  if (engine::HasAny(constraints, engine::BodyConstraints::FreezeRotationZ)) out = out | RigidbodyConstraints2D::FreezeRotation;
  return out;
}

void PhysicsMaterialPreset::ApplyTo(engine::PhysicsMaterial* material) const {
  if (!material) return;
  material->dynamicFriction = _dynamicFriction;
  material->staticFriction = _staticFriction;
  material->bounciness = _bounciness;
  material->frictionCombine = _frictionCombine;
  material->bounceCombine = _bounceCombine;
}

void PhysicsMaterialPreset::ApplyTo(PhysicsMaterial2D* material) const {
  if (!material) return;
  // The 2D form has a single friction, filled from the dynamic value; static friction and the
  // combine modes are not carried over.
  material->friction = _dynamicFriction;
  material->bounciness = _bounciness;
}

std::shared_ptr<engine::PhysicsMaterial> PhysicsMaterialPreset::CreatePhysicMaterial3D() const {
  auto material = std::make_shared<engine::PhysicsMaterial>();
  // ApplyTo leaves the name alone, so it is set here.
  material->name = _presetName;
  ApplyTo(material.get());
  return material;
}

PhysicsMaterial2D PhysicsMaterialPreset::CreatePhysicsMaterial2D() const {
  PhysicsMaterial2D material;
  material.name = _presetName;
  ApplyTo(&material);
  return material;
}

// The 3D body is looked for first and ends the work when found, so the 2D branch runs only without
// one. An object with neither body is left untouched, even if it has colliders.
void PhysicsMaterialPreset::ApplyToGameObject(engine::Object* object) const {
  if (!object) return;
  if (engine::RigidBody* body = object->GetComponent<engine::RigidBody>()) {
    ApplyTo(body);
    for (engine::Collider* c : object->GetComponents<engine::Collider>()) {
      if (!c->Material()) {
        c->SetMaterial(CreatePhysicMaterial3D());
      } else {
        // Its own copy, so colliders sharing the old material keep it.
        auto own = std::make_shared<engine::PhysicsMaterial>(*c->Material());
        // Overwrites the surface values only; the copy keeps the old material's name.
        ApplyTo(own.get());
        c->SetMaterial(own);
      }
    }
    return;
  }
  if (engine::RigidBody2D* body = object->GetComponent<engine::RigidBody2D>()) {
    ApplyTo(body);
    // Built once, because every 2D collider receives the same two numbers.
    const PhysicsMaterial2D material = CreatePhysicsMaterial2D();
    for (engine::Collider2D* c : object->GetComponents<engine::Collider2D>()) {
      c->SetFriction(material.friction);
      c->SetBounciness(material.bounciness);
    }
  }
}

namespace {
// Sets only what differs between presets; combine modes, gravity, constraints and collision
// detection keep the class defaults. The six numbers are all floats, so the compiler will not
// notice two swapped arguments: keep the order dynamic friction, static friction, bounciness,
// drag, angular drag, mass.
std::shared_ptr<PhysicsMaterialPreset> Preset(const char* name, const char* description, float dynamicFriction,
                                              float staticFriction, float bounciness, float drag, float angularDrag,
                                              float mass) {
  auto p = std::make_shared<PhysicsMaterialPreset>();
  p->_presetName = name;
  p->_description = description;
  p->_dynamicFriction = dynamicFriction;
  p->_staticFriction = staticFriction;
  p->_bounciness = bounciness;
  p->_drag = drag;
  p->_angularDrag = angularDrag;
  p->_mass = mass;
  return p;
}
}  // namespace

std::shared_ptr<PhysicsMaterialPreset> PhysicsMaterialPreset::CreateIcePreset() {
  return Preset("Ice", "Bề mặt trơn như băng, ít friction.", 0.05f, 0.05f, 0.1f, 0.0f, 0.01f, 1.0f);
}
std::shared_ptr<PhysicsMaterialPreset> PhysicsMaterialPreset::CreateRubberPreset() {
  return Preset("Rubber", "Cao su, nảy cao, friction trung bình.", 0.7f, 0.8f, 0.8f, 0.5f, 0.1f, 1.0f);
}
std::shared_ptr<PhysicsMaterialPreset> PhysicsMaterialPreset::CreateMetalPreset() {
  return Preset("Metal", "Kim loại, nặng, friction thấp.", 0.3f, 0.4f, 0.2f, 0.1f, 0.05f, 5.0f);
}
std::shared_ptr<PhysicsMaterialPreset> PhysicsMaterialPreset::CreateWoodPreset() {
  return Preset("Wood", "Gỗ, properties cân bằng.", 0.5f, 0.6f, 0.3f, 0.5f, 0.1f, 2.0f);
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
