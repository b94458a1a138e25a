#pragma once
// A physical material with body settings, applied to 3D or 2D bodies and their colliders,
// with four ready-made presets. The multipliers, sounds and particle template are data for
// hosts; nothing here reads them.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Object;
class RigidBody;
class RigidBody2D;
}  // namespace engine

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

// The 2D body freezes a 3D constraint set maps to.
enum class RigidbodyConstraints2D : std::uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D bit) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bit)) != 0;
}

// The surface values a 2D collider takes (the engine keeps them on each 2D collider).
struct PhysicsMaterial2D {
  std::string name;
  float friction = 0.4f;
  float bounciness = 0.0f;
};

class PhysicsMaterialPreset {
 public:
  const std::string& PresetName() const { return _presetName; }
  const std::string& Description() const { return _description; }
  float DynamicFriction() const { return _dynamicFriction; }
  float StaticFriction() const { return _staticFriction; }
  engine::CombineMode FrictionCombine() const { return _frictionCombine; }
  float Bounciness() const { return _bounciness; }
  engine::CombineMode BounceCombine() const { return _bounceCombine; }
  float Drag() const { return _drag; }
  float AngularDrag() const { return _angularDrag; }
  float Mass() const { return _mass; }
  bool UseGravity() const { return _useGravity; }
  engine::BodyConstraints Constraints() const { return _constraints; }
  engine::CollisionDetection CollisionDetection() const { return _collisionDetection; }
  float ThrowStrengthMultiplier() const { return _throwStrengthMultiplier; }
  float DragForceMultiplier() const { return _dragForceMultiplier; }
  const std::string& ImpactSound() const { return _impactSound; }
  const std::string& SlideSound() const { return _slideSound; }
  const engine::Handle<engine::Object>& ImpactParticlePrefab() const { return _impactParticlePrefab; }

  void ApplyTo(engine::RigidBody* body) const;
  void ApplyTo(engine::RigidBody2D* body) const;
  void ApplyTo(engine::PhysicsMaterial* material) const;
  void ApplyTo(PhysicsMaterial2D* material) const;
  static RigidbodyConstraints2D ConvertConstraints2D(engine::BodyConstraints constraints);
  std::shared_ptr<engine::PhysicsMaterial> CreatePhysicMaterial3D() const;
  PhysicsMaterial2D CreatePhysicsMaterial2D() const;
  // A body and its colliders: 3D when the object has a rigid body, else 2D.
  void ApplyToGameObject(engine::Object* object) const;

  static std::shared_ptr<PhysicsMaterialPreset> CreateIcePreset();
  static std::shared_ptr<PhysicsMaterialPreset> CreateRubberPreset();
  static std::shared_ptr<PhysicsMaterialPreset> CreateMetalPreset();
  static std::shared_ptr<PhysicsMaterialPreset> CreateWoodPreset();

  std::string _presetName = "New Material";
  std::string _description;
  float _dynamicFriction = 0.6f;
  float _staticFriction = 0.6f;
  engine::CombineMode _frictionCombine = engine::CombineMode::Average;
  float _bounciness = 0.0f;
  engine::CombineMode _bounceCombine = engine::CombineMode::Average;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  float _mass = 1.0f;
  bool _useGravity = true;
  engine::BodyConstraints _constraints = engine::BodyConstraints::None;
  engine::CollisionDetection _collisionDetection = engine::CollisionDetection::Discrete;
  float _throwStrengthMultiplier = 1.0f;
  float _dragForceMultiplier = 1.0f;
  std::string _impactSound;  // clip names
  std::string _slideSound;
  engine::Handle<engine::Object> _impactParticlePrefab;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
