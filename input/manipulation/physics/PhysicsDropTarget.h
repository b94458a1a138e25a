#pragma once
// A trigger zone that accepts dropped objects: an object of an accepted tag that enters,
// stays long enough and (optionally) has come to rest is accepted once; the zone can glide
// it to its centre, freeze its body, raise an event and destroy it later. It highlights
// itself while objects are inside, and turning the highlight off gives back the material
// and colour it showed before. Works on the 3D trigger notices of its own collider.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "input/manipulation/physics/PhysicsInteractionConfig.h"

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

enum class DetectionType : std::int32_t { OnTriggerEnter = 0, OnTriggerStay = 1, OnTriggerExit = 2 };

struct ObjectInZone {
  engine::Handle<engine::Object> GameObject;
  std::int64_t id = 0;
  float EntryTime = 0.0f;
  bool IsAccepted = false;
};

struct SnapData {
  engine::Handle<engine::Object> GameObject;
  engine::Vector3 TargetPosition;
  engine::Vector3 Velocity;
  float Progress = 0.0f;
};

class PhysicsDropTarget : public engine::Component, public engine::ITriggerHandler {
 public:
  std::shared_ptr<PhysicsInteractionConfig> _config;
  std::string _targetId = "DropTarget";
  std::vector<std::string> _acceptedTags{"Draggable"};
  bool _acceptAllObjects = false;
  DetectionType _detectionType = DetectionType::OnTriggerEnter;
  bool _requireStoppedObject = false;
  float _stoppedVelocityThreshold = 0.5f;
  float _minimumStayDuration = 0.5f;
  bool _snapToCenter = false;
  float _snapSpeed = 5.0f;
  float _snapSmoothness = 0.3f;
  bool _lockObjectInZone = false;
  bool _destroyOnDrop = false;
  float _destroyDelay = 0.5f;
  bool _highlightOnEnter = true;
  std::shared_ptr<engine::Material> _highlightMaterial;
  engine::Color _highlightColor{0.0f, 1.0f, 0.0f, 1.0f};

  engine::Event<engine::Object&> OnObjectEntered;
  engine::Event<engine::Object&> OnObjectExited;
  engine::Event<engine::Object&> OnDropAccepted;
  engine::Event<engine::Object&> OnDropRejected;

  PhysicsDropTarget() = default;
  PhysicsDropTarget(const PhysicsDropTarget& other);

  const std::string& TargetId() const { return _targetId; }
  int ObjectCount() const { return static_cast<int>(_objectsInZone.size()); }
  engine::Vector3 CenterPosition() const;
  bool IsHighlighted() const { return _highlighted; }

  void SetConfiguration(std::shared_ptr<PhysicsInteractionConfig> config);
  void ApplyConfiguration(const PhysicsInteractionConfig& config);
  bool ContainsObject(const engine::Object* object) const;
  std::vector<engine::Object*> GetObjectsInZone() const;
  void ForceAcceptObject(engine::Object* object);
  void ForceRejectObject(engine::Object* object);
  void ClearZone();
  void AddAcceptedTag(const std::string& tag);
  void RemoveAcceptedTag(const std::string& tag);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void BuildAcceptedTagsSet();
  void HandleObjectEnter(engine::Object* object);
  void HandleObjectExit(engine::Object* object);
  void CheckObjectsInZone();
  bool IsObjectStopped(const engine::Object& object) const;
  void AcceptDrop(ObjectInZone& entry);
  void StartSnapping(engine::Object& object);
  void UpdateSnapping();
  void RemoveFromSnapping(const engine::Object& object);
  void LockObjectInZone(engine::Object& object);
  void DestroyObject(engine::Object& object);
  void ApplyHighlight(bool on);
  ObjectInZone* FindEntry(std::int64_t id);
  bool TagAccepted(const std::string& tag) const;

  engine::Handle<engine::Collider> _cachedCollider;
  engine::Handle<engine::Renderer> _cachedRenderer;
  std::shared_ptr<engine::Material> _originalMaterial;
  std::vector<ObjectInZone> _objectsInZone;  // in the order they entered
  std::vector<std::string> _acceptedTagsSet;
  std::vector<SnapData> _snappingObjects;
  std::vector<std::int64_t> _scratchIds;
  bool _highlighted = false;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
