/*
 * Links a list of objects into a chain by adding a joint between each neighbouring pair that has
 * the needed bodies. OnStart builds the joints and subscribes to the links' interaction events;
 * AddObject and RemoveObject change the list and rebuild. Each update discards dead or broken
 * joints and compares the rest with the number a full chain needs. The intact flag falls on a
 * mismatch and rises again only through a build.
 */
#include "input/manipulation/physics/PhysicsChain.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "input/manipulation/physics/PhysicsRaycastUtility.h"
#include "input/manipulation/physics/SceneViewLines.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

// Joints and event subscriptions are left out: the copy makes its own in OnStart.
PhysicsChain::PhysicsChain(const PhysicsChain& other)
    : engine::Component(other),
      _chainObjects(other._chainObjects),
      _jointType(other._jointType),
      _physicsType(other._physicsType),
      _spring(other._spring),
      _damper(other._damper),
      _breakForce(other._breakForce),
      _minDistance(other._minDistance),
      _maxDistance(other._maxDistance),
      _allowChainDrag(other._allowChainDrag),
      _propagateForces(other._propagateForces),
      _forcePropagationRatio(other._forcePropagationRatio),
      _showDebugLines(other._showDebugLines),
      _debugLineColor(other._debugLineColor) {}

void PhysicsChain::OnStart() {
  BuildChain();
  const engine::Action<iPhysicsInteractable&> handler(this, &PhysicsChain::OnLinkInteractionStarted);
  for (const auto& h : _chainObjects) {
    engine::Object* o = h.Get();
    iPhysicsInteractable* link = PhysicsRaycastUtility::InteractableOn(o);
    if (!link) continue;
    _interactables.push_back(link);
    auto* c = dynamic_cast<engine::Component*>(link);
    // Kept at the same index as the raw pointer, which cannot tell by itself whether the link
    // still exists. A link that is not a component gets an empty handle.
    _interactableHandles.push_back(c ? c->HandleAs<engine::Component>() : engine::Handle<engine::Component>());
    if (_allowChainDrag) link->OnInteractionStarted() += handler;
  }
}

void PhysicsChain::OnDestroy() {
  // Rebuilt from the same object and method as in OnStart, so that it matches the handler added
  // there.
  const engine::Action<iPhysicsInteractable&> handler(this, &PhysicsChain::OnLinkInteractionStarted);
  for (std::size_t i = 0; i < _interactables.size(); ++i)
    if (_interactableHandles[i].IsAlive()) _interactables[i]->OnInteractionStarted() -= handler;
  _interactables.clear();
  _interactableHandles.clear();
  DestroyJoints(false);
}

// What chain dragging does is the host's to decide; the chain only listens.
void PhysicsChain::OnLinkInteractionStarted(iPhysicsInteractable& /*link*/) {}

// Clears both kinds of joint whatever the current setting, so a change between 3D and 2D leaves
// none of the old kind behind. The flag chooses immediate or deferred destruction.
void PhysicsChain::DestroyJoints(bool now) {
  auto destroy = [now](engine::Component& c) {
    // A joint already queued for destruction must not be destroyed a second time.
    if (c.DestroyRequested()) return;
    if (now) engine::Object::DestroyImmediate(c);
    else engine::Object::Destroy(c);
  };
  for (const auto& h : _joints3D)
    if (engine::Joint* j = h.Get()) destroy(*j);
  for (const auto& h : _joints2D)
    if (engine::Joint2D* j = h.Get()) destroy(*j);
  _joints3D.clear();
  _joints2D.clear();
}

// Starts from nothing each time, so repeated calls do not stack joints. Four live objects with
// bodies give three joints. With fewer than two objects the old joints still go, but the intact
// flag is left as it was.
void PhysicsChain::BuildChain() {
  DestroyJoints();
  if (_chainObjects.size() < 2) return;
  for (std::size_t i = 0; i + 1 < _chainObjects.size(); ++i) {
    engine::Object* a = _chainObjects[i].Get();
    engine::Object* b = _chainObjects[i + 1].Get();
    // A missing object is not bridged: in A, missing, C, neither pair gets a joint.
    if (!a || !b) continue;
    if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D) CreateJoint2D(*a, *b);
    else CreateJoint3D(*a, *b);
  }
  // Set even if pairs were skipped; the next CheckIntegrity counts the joints and lowers it again.
  _isIntact = true;
}

// The joint lives on the first object and points to the body of the second.
void PhysicsChain::CreateJoint3D(engine::Object& a, engine::Object& b) {
  engine::RigidBody* other = b.GetComponent<engine::RigidBody>();
  // Both bodies are checked before a component is added, so a failed pair leaves no unconnected
  // joint behind.
  if (!a.GetComponent<engine::RigidBody>() || !other) return;
  engine::Joint* joint = nullptr;
  switch (_jointType) {
    case ChainJointType::Fixed:
      joint = &a.AddComponent<engine::FixedJoint>();
      break;
    case ChainJointType::Spring: {
      auto& s = a.AddComponent<engine::SpringJoint>();
      s.SetSpring(_spring);
      s.SetDamper(_damper);
      s.SetMinDistance(_minDistance);
      s.SetMaxDistance(_maxDistance);
      joint = &s;
      break;
    }
    case ChainJointType::Hinge:
      joint = &a.AddComponent<engine::HingeJoint>();
      break;
    case ChainJointType::Character:
      joint = &a.AddComponent<engine::CharacterJoint>();
      break;
  }
  joint->SetConnectedBody(engine::HandleOf(*other));
  // Zero or less leaves the joint's own break limits untouched. In 3D the one setting serves as
  // both force and torque limit.
  if (_breakForce > 0.0f) {
    joint->SetBreakForce(_breakForce);
    joint->SetBreakTorque(_breakForce);
  }
  _joints3D.push_back(engine::HandleOf(*joint));
}

void PhysicsChain::CreateJoint2D(engine::Object& a, engine::Object& b) {
  engine::RigidBody2D* other = b.GetComponent<engine::RigidBody2D>();
  if (!a.GetComponent<engine::RigidBody2D>() || !other) return;
  engine::Joint2D* joint = nullptr;
  switch (_jointType) {
    case ChainJointType::Fixed:
      joint = &a.AddComponent<engine::FixedJoint2D>();
      break;
    case ChainJointType::Spring: {
      auto& s = a.AddComponent<engine::SpringJoint2D>();
      // The 2D spring takes a frequency and a damping ratio, so the 3D settings are scaled down: a
      // spring of 50 gives frequency 5, a damper of 5 gives ratio 0.5.
      s.SetFrequency(_spring * 0.1f);
      s.SetDampingRatio(_damper * 0.1f);
      joint = &s;
      break;
    }
    case ChainJointType::Hinge:
      joint = &a.AddComponent<engine::HingeJoint2D>();
      break;
    // The pair stays without a joint, so the next integrity check reports such a chain as not
    // intact.
    case ChainJointType::Character:
      return;  // no 2D counterpart
  }
  joint->SetConnectedBody(engine::HandleOf(*other));
  if (_breakForce > 0.0f) joint->SetBreakForce(_breakForce);
  _joints2D.push_back(engine::HandleOf(*joint));
}

void PhysicsChain::AddObject(engine::Object* object) {
  if (!object) return;
  const bool present = std::any_of(_chainObjects.begin(), _chainObjects.end(),
                                   [object](const engine::Handle<engine::Object>& h) { return h.Get() == object; });
  // An object appears once at most; a repeated add returns without a rebuild.
  if (present) return;
  _chainObjects.push_back(engine::HandleOf(*object));
  if (_chainObjects.size() >= 2) BuildChain();
}

void PhysicsChain::RemoveObject(engine::Object* object) {
  if (!object) return;
  const auto it = std::find_if(_chainObjects.begin(), _chainObjects.end(),
                               [object](const engine::Handle<engine::Object>& h) { return h.Get() == object; });
  if (it == _chainObjects.end()) return;
  _chainObjects.erase(it);
  // The rebuild joins the former neighbours: removing B from A, B, C leaves one joint between A
  // and C.
  BuildChain();
}

void PhysicsChain::RebuildChain() { BuildChain(); }

// The index counts joints, not objects, and shifts as CheckIntegrity removes dead ones: once joint
// 0 is gone, the former joint 1 answers to 0. An index out of range changes nothing.
void PhysicsChain::BreakChainAt(int index) {
  if (index < 0 || index >= JointCount()) return;
  const auto i = static_cast<std::size_t>(index);
  if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D) {
    if (i < _joints2D.size())
      if (engine::Joint2D* j = _joints2D[i].Get(); j && !j->DestroyRequested()) engine::Object::DestroyImmediate(*j);
  } else if (i < _joints3D.size()) {
    if (engine::Joint* j = _joints3D[i].Get(); j && !j->DestroyRequested()) engine::Object::DestroyImmediate(*j);
  }
  // Lowered at once, without waiting for the next update to count the joints.
  _isIntact = false;
}

// Each body receives the whole force, not a share: a force of 10 on four links adds up to 40. A 2D
// body takes x and y.
void PhysicsChain::ApplyForceToChain(const engine::Vector3& force, engine::ForceMode mode) {
  for (const auto& h : _chainObjects) {
    engine::Object* o = h.Get();
    if (!o) continue;
    if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D) {
      if (auto* b = o->GetComponent<engine::RigidBody2D>()) b->AddForce(engine::Vector2(force.x, force.y));
    } else if (auto* b = o->GetComponent<engine::RigidBody>()) {
      b->AddForce(force, mode);
    }
  }
}

void PhysicsChain::OnUpdate() { CheckIntegrity(); }

// Four objects need three joints; if one breaks, 4 != 2 + 1 lowers the flag. An empty list lowers
// it too, since 0 != 1, while a single object without joints passes.
void PhysicsChain::CheckIntegrity() {
  std::size_t size = 0;
  if (_physicsType == PhysicsInteraction::PhysicsType::Physics2D) {
    std::erase_if(_joints2D, [](const engine::Handle<engine::Joint2D>& h) {
      const engine::Joint2D* j = h.Get();
      // Joints awaiting destruction count as gone, although their handles may still resolve.
      return !j || j->IsBroken() || j->DestroyRequested();
    });
    size = _joints2D.size();
  } else {
    std::erase_if(_joints3D, [](const engine::Handle<engine::Joint>& h) {
      const engine::Joint* j = h.Get();
      return !j || j->IsBroken() || j->DestroyRequested();
    });
    size = _joints3D.size();
  }
  if (_chainObjects.size() != size + 1) _isIntact = false;
}

// Lines follow the object list, not the joints, so a pair whose joint broke is still drawn.
void PhysicsChain::OnLateUpdate() {
  if (!_showDebugLines || _chainObjects.size() < 2) return;
  SceneViewLines& lines = SceneViewLines::Current();
  for (std::size_t i = 0; i + 1 < _chainObjects.size(); ++i) {
    const engine::Object* a = _chainObjects[i].Get();
    const engine::Object* b = _chainObjects[i + 1].Get();
    if (a && b) lines.DrawLine(a->Transform().position(), b->Transform().position(), _debugLineColor);
  }
}

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
