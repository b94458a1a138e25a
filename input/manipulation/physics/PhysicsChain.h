#pragma once
// Links an ordered list of objects with joints, each to the next, in 3D or 2D; reports
// whether the chain is still whole, breaks it at a link on request, and pushes every link
// with one force.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "input/manipulation/physics/iPhysicsInteractable.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class PhysicsChain : public engine::Component {
 public:
  enum class ChainJointType : std::int32_t { Fixed = 0, Spring = 1, Hinge = 2, Character = 3 };

  std::vector<engine::Handle<engine::Object>> _chainObjects;
  ChainJointType _jointType = ChainJointType::Spring;
  PhysicsInteraction::PhysicsType _physicsType = PhysicsInteraction::PhysicsType::Physics3D;
  float _spring = 100.0f;
  float _damper = 10.0f;
  float _breakForce = 0.0f;  // above 0: the force (3D: also the torque) at which a joint breaks
  float _minDistance = 0.0f;
  float _maxDistance = 2.0f;
  bool _allowChainDrag = true;
  bool _propagateForces = true;        // held for hosts
  float _forcePropagationRatio = 0.5f;  // held for hosts
  bool _showDebugLines = true;
  engine::Color _debugLineColor{0.0f, 1.0f, 1.0f, 1.0f};

  PhysicsChain() = default;
  PhysicsChain(const PhysicsChain& other);

  int ObjectCount() const { return static_cast<int>(_chainObjects.size()); }
  bool IsIntact() const { return _isIntact; }
  int JointCount() const { return static_cast<int>(_joints3D.size() + _joints2D.size()); }
  const std::vector<engine::Handle<engine::Joint>>& Joints3D() const { return _joints3D; }
  const std::vector<engine::Handle<engine::Joint2D>>& Joints2D() const { return _joints2D; }

  void AddObject(engine::Object* object);
  void RemoveObject(engine::Object* object);
  void RebuildChain();
  void BreakChainAt(int index);
  void ApplyForceToChain(const engine::Vector3& force, engine::ForceMode mode = engine::ForceMode::Force);

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildChain();
  // At once while rebuilding; deferred when the chain itself goes (its links may be going too).
  void DestroyJoints(bool now = true);
  void CreateJoint3D(engine::Object& a, engine::Object& b);
  void CreateJoint2D(engine::Object& a, engine::Object& b);
  void CheckIntegrity();
  void OnLinkInteractionStarted(iPhysicsInteractable& link);

  std::vector<engine::Handle<engine::Joint>> _joints3D;
  std::vector<engine::Handle<engine::Joint2D>> _joints2D;
  std::vector<iPhysicsInteractable*> _interactables;
  std::vector<engine::Handle<engine::Component>> _interactableHandles;
  bool _isIntact = true;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
