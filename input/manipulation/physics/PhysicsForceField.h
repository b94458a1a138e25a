#pragma once
// A trigger volume that collects the bodies entering it and, at a fixed rate during the
// physics steps, pushes each with a radial, directional, vortex or turbulence force scaled by
// a falloff curve over distance / radius from its centre.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "input/manipulation/physics/InteractionTypes.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class PhysicsForceField : public engine::Component, public engine::ITriggerHandler, public engine::ITriggerHandler2D {
 public:
  enum class ForceFieldType : std::int32_t { Radial = 0, Directional = 1, Vortex = 2, Turbulence = 3, Custom = 4 };

  ForceFieldType _fieldType = ForceFieldType::Radial;
  float _strength = 10.0f;
  float _radius = 10.0f;
  bool _attractMode = false;
  engine::Curve _falloffCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  engine::Vector3 _forceDirection{0.0f, 1.0f, 0.0f};
  engine::Vector3 _vortexAxis{0.0f, 1.0f, 0.0f};
  float _inwardForce = 5.0f;
  float _turbulenceFrequency = 1.0f;
  float _turbulenceAmplitude = 2.0f;
  PhysicsInteraction::PhysicsType _physicsType = PhysicsInteraction::PhysicsType::Physics3D;
  std::uint32_t _affectedLayers = kAllLayers;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
  int _updateRate = 30;  // applications per second; below 1 reads 1
  bool _showGizmos = true;
  engine::Color _gizmoColor{0.0f, 1.0f, 0.0f, 0.3f};

  PhysicsForceField() = default;
  PhysicsForceField(const PhysicsForceField& other);

  int AffectedObjectCount() const;
  engine::Vector3 CenterPosition() const;
  float UpdateInterval() const { return _updateInterval; }

  void SetStrength(float strength) { _strength = strength; }
  void SetRadius(float radius) { _radius = radius < 0.1f ? 0.1f : radius; }
  void ClearField();
  std::vector<engine::RigidBody*> GetObjectsInField3D() const;
  std::vector<engine::RigidBody2D*> GetObjectsInField2D() const;
  // The force a body at p receives now.
  engine::Vector3 CalculateForce(const engine::Vector3& p) const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnLateUpdate() override;

 private:
  bool LayerAffected(const engine::Object& o) const { return ((_affectedLayers >> o.Layer()) & 1u) != 0; }

  std::vector<engine::Handle<engine::RigidBody>> _objectsInField3D;  // in the order they entered
  std::vector<engine::Handle<engine::RigidBody2D>> _objectsInField2D;
  float _lastUpdateTime = 0.0f;
  float _updateInterval = 1.0f / 30.0f;
  engine::Vector3 _turbulenceSeed;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
