/*
 * Trigger callbacks keep a list of body handles for the chosen physics type, and the physics step
 * walks that list, asks CalculateForce for the push at a body's position and applies it. The enter
 * and exit callbacks must run for the list to follow what is inside, since nothing here searches
 * the volume. OnCreate has to come before the first step, because it derives the interval and the
 * noise offsets. Handles let a body be destroyed while listed; the step drops such entries before
 * using the rest.
 */
#include "input/manipulation/physics/PhysicsForceField.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "input/manipulation/physics/PhysicsForceCalculator.h"
#include "input/manipulation/physics/SceneViewLines.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

using engine::Vector3;

// Copies the settings only. The body lists, the last update time, the interval and the noise seed
// start fresh, so a copy does not push bodies that are inside the original, and OnCreate works out
// its own interval and seed.
PhysicsForceField::PhysicsForceField(const PhysicsForceField& other)
    : engine::Component(other),
      engine::ITriggerHandler(),
      engine::ITriggerHandler2D(),
      _fieldType(other._fieldType),
      _strength(other._strength),
      _radius(other._radius),
      _attractMode(other._attractMode),
      _falloffCurve(other._falloffCurve),
      _forceDirection(other._forceDirection),
      _vortexAxis(other._vortexAxis),
      _inwardForce(other._inwardForce),
      _turbulenceFrequency(other._turbulenceFrequency),
      _turbulenceAmplitude(other._turbulenceAmplitude),
      _physicsType(other._physicsType),
      _affectedLayers(other._affectedLayers),
      _forceMode(other._forceMode),
      _updateRate(other._updateRate),
      _showGizmos(other._showGizmos),
      _gizmoColor(other._gizmoColor) {}

// Makes the colliders on the object triggers, so bodies pass into the volume and are reported to
// the callbacks below. A rate of 30 gives an interval of about 0.033 s; a rate of 0 is raised to 1
// and gives 1 s. Later changes to _updateRate have no effect on the interval, which is computed
// only here.
void PhysicsForceField::OnCreate() {
  if (auto* c = Owner().GetComponent<engine::Collider>()) c->SetTrigger(true);
  if (auto* c2 = Owner().GetComponent<engine::Collider2D>()) c2->SetTrigger(true);  // a 2D field's volume
  // A rate of 0 or less would divide by zero or run backwards.
  _updateInterval = 1.0f / static_cast<float>(std::max(1, _updateRate));
  engine::Random& random = engine::Random::Default();
  const float x = random.Range(0.0f, 100.0f);
  const float y = random.Range(0.0f, 100.0f);
  const float z = random.Range(0.0f, 100.0f);
  // A separate random offset for x, y and z keeps the three noise samples apart even where the
  // coordinates are equal, and makes two fields differ from each other.
  _turbulenceSeed = Vector3(x, y, z);
  _objectsInField3D.reserve(16);
  _objectsInField2D.reserve(16);
}

// Counts list entries, so a body destroyed since the last applied step is still included. The
// GetObjectsInField lists leave such bodies out and may be shorter.
int PhysicsForceField::AffectedObjectCount() const {
  return static_cast<int>(_physicsType == PhysicsInteraction::PhysicsType::Physics2D ? _objectsInField2D.size()
                                                                                     : _objectsInField3D.size());
}

Vector3 PhysicsForceField::CenterPosition() const { return Owner().Transform().position(); }

// Bodies still inside are not pushed again until a new enter callback adds them.
void PhysicsForceField::ClearField() {
  _objectsInField3D.clear();
  _objectsInField2D.clear();
}

std::vector<engine::RigidBody*> PhysicsForceField::GetObjectsInField3D() const {
  std::vector<engine::RigidBody*> out;
  for (const auto& h : _objectsInField3D)
    if (auto* b = h.Get()) out.push_back(b);
  return out;
}

std::vector<engine::RigidBody2D*> PhysicsForceField::GetObjectsInField2D() const {
  std::vector<engine::RigidBody2D*> out;
  for (const auto& h : _objectsInField2D)
    if (auto* b = h.Get()) out.push_back(b);
  return out;
}

// Adds a body once, even if several colliders on its object report an entry; a second entry in the
// list would double its push. The layer test reads one bit of the mask: with mask 5 (binary 101),
// layers 0 and 2 pass and layer 1 does not.
void PhysicsForceField::OnTriggerEnter(engine::Collider& other) {
  if (_physicsType != PhysicsInteraction::PhysicsType::Physics3D) return;
  engine::Object& o = other.Owner();
  engine::RigidBody* body = o.GetComponent<engine::RigidBody>();
  if (!LayerAffected(o) || !body) return;
  for (const auto& h : _objectsInField3D)
    if (h.Get() == body) return;
  _objectsInField3D.push_back(engine::HandleOf(*body));
}

// The layer is not tested on the way out, so a body whose layer changed while it was inside is
// still removed.
void PhysicsForceField::OnTriggerExit(engine::Collider& other) {
  if (_physicsType != PhysicsInteraction::PhysicsType::Physics3D) return;
  const engine::RigidBody* body = other.Owner().GetComponent<engine::RigidBody>();
  if (body) std::erase_if(_objectsInField3D, [body](const auto& h) { return h.Get() == body; });
}

void PhysicsForceField::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_physicsType != PhysicsInteraction::PhysicsType::Physics2D) return;
  engine::Object& o = other.Owner();
  engine::RigidBody2D* body = o.GetComponent<engine::RigidBody2D>();
  if (!LayerAffected(o) || !body) return;
  for (const auto& h : _objectsInField2D)
    if (h.Get() == body) return;
  _objectsInField2D.push_back(engine::HandleOf(*body));
}

void PhysicsForceField::OnTriggerExit2D(engine::Collider2D& other) {
  if (_physicsType != PhysicsInteraction::PhysicsType::Physics2D) return;
  const engine::RigidBody2D* body = other.Owner().GetComponent<engine::RigidBody2D>();
  if (body) std::erase_if(_objectsInField2D, [body](const auto& h) { return h.Get() == body; });
}

// Beyond the radius the result is zero; inside it, distance / radius is looked up in the falloff
// curve. With strength 10, radius 10 and a body 4 away, the curve is read at 0.4; if it gives 0.6,
// a radial field pushes with 6 outward, or 6 inward in attract mode.
Vector3 PhysicsForceField::CalculateForce(const Vector3& p) const {
  const Vector3 offset = Vector3(p - CenterPosition());
  const float d = offset.magnitude();
  if (d > _radius) return Vector3();
  const float falloff = _falloffCurve.Evaluate(d / _radius);
  const Vector3 outward = PhysicsForceCalculator::Unit(offset);
  switch (_fieldType) {
    case ForceFieldType::Radial: {
      // So close to the centre the outward direction can flip with a tiny movement, so the body
      // gets no push instead of a full-strength one in an arbitrary direction.
      if (d < 0.01f) return Vector3();
      const Vector3 f = Vector3(outward * _strength * falloff);
      return _attractMode ? Vector3(-f) : f;
    }
    // The direction is used as a world direction: turning the object does not turn the push. Its
    // length does not matter, as only the unit vector is used.
    case ForceFieldType::Directional:
      return Vector3(PhysicsForceCalculator::Unit(_forceDirection) * _strength * falloff);
    case ForceFieldType::Vortex: {
      // Unlike the directional force, the axis turns with the object. The cross product is
      // perpendicular to both axis and offset, which makes the body circle; on the axis itself it
      // is zero and only the inward pull is left.
      const Vector3 axis = Vector3(Owner().Transform().rotation() * PhysicsForceCalculator::Unit(_vortexAxis));
      const Vector3 tangent = PhysicsForceCalculator::Unit(Vector3::Cross(axis, offset));
      // The inward pull is not scaled by _strength. With strength 10, inward force 5 and falloff
      // 0.5, the body gets 5 along the tangent and 2.5 towards the centre.
      return Vector3(tangent * _strength * falloff - outward * _inwardForce * falloff);
    }
    case ForceFieldType::Turbulence: {
      const float tau = engine::Time::Now() * _turbulenceFrequency;
      const float scale = _turbulenceAmplitude * _strength * falloff;
      // Taking 0.5 off lets the push go either way. With amplitude 2, strength 10 and falloff 0.5
      // the scale is 10, so a sample of 0.75 gives 2.5 and one of 0.25 gives -2.5.
      return Vector3((engine::PerlinNoise(p.x + _turbulenceSeed.x, tau) - 0.5f) * scale,
                     (engine::PerlinNoise(p.y + _turbulenceSeed.y, tau) - 0.5f) * scale,
                     (engine::PerlinNoise(p.z + _turbulenceSeed.z, tau) - 0.5f) * scale);
    }
    case ForceFieldType::Custom:
      break;
  }
  return Vector3();
}

void PhysicsForceField::OnPhysicsStep() {
  const float now = engine::Time::Now();
  // Steps that come before the interval is over apply nothing. With steps 0.02 s apart and an
  // interval of 0.033 s, the force lands on every second step.
  if (now - _lastUpdateTime < _updateInterval) return;
  _lastUpdateTime = now;
  if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D) {
    // Must come before the loop, which uses the result of Get without a null check.
    std::erase_if(_objectsInField2D, [](const auto& h) { return !h.IsAlive(); });
    // The 2D path uses two modes: VelocityChange joins Impulse, and the remaining modes become
    // Force.
    const engine::ForceMode mode =
        _forceMode == engine::ForceMode::Impulse || _forceMode == engine::ForceMode::VelocityChange
            ? engine::ForceMode::Impulse
            : engine::ForceMode::Force;
    for (const auto& h : _objectsInField2D) {
      engine::RigidBody2D* b = h.Get();
      const engine::Vector2 at = b->Position();
      // The body is placed at z 0 and the distance is measured in 3D, so the field's own z counts:
      // a field at z 3 is at least 3 away from any 2D body.
      const Vector3 f = CalculateForce(Vector3(at.x, at.y, 0.0f));
      b->AddForce(engine::Vector2(f.x, f.y), mode);
    }
    return;
  }
  std::erase_if(_objectsInField3D, [](const auto& h) { return !h.IsAlive(); });
  for (const auto& h : _objectsInField3D) {
    engine::RigidBody* b = h.Get();
    b->AddForce(CalculateForce(b->Position()), _forceMode);
  }
}

// Redraws the shape each frame while gizmos are on. Turbulence and custom fields fall to the
// default case and draw nothing.
void PhysicsForceField::OnLateUpdate() {
  if (!_showGizmos) return;
  SceneViewLines& lines = SceneViewLines::Current();
  const Vector3 c = CenterPosition();
  switch (_fieldType) {
    case ForceFieldType::Radial:
      lines.DrawWireSphere(c, _radius, _gizmoColor);
      break;
    case ForceFieldType::Directional:
      lines.DrawLine(c, Vector3(c + PhysicsForceCalculator::Unit(_forceDirection) * _radius), _gizmoColor);
      lines.DrawWireSphere(c, _radius, _gizmoColor);
      break;
    case ForceFieldType::Vortex:
      lines.DrawWireSphere(c, _radius, _gizmoColor);
      lines.DrawLine(c, Vector3(c + Vector3(Owner().Transform().rotation() * _vortexAxis) * _radius), _gizmoColor);
      break;
    default:
      break;
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
