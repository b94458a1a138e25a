#pragma once
// Four samples on the fed drag component: an object moved by the drag (growing and
// changing material while held), a camera panned by the drag's world delta with a glide,
// a release push and bounds, a card dropped on a play area or drop zone (else it eases
// home), and an object placed on a grid where nothing blocks it.

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "input/gestures/DragInput.h"

namespace Samples::Interaction {

using CoreModules::InputManagerSystem::DragData;
using CoreModules::InputManagerSystem::DragInput;
using DragRecord = std::shared_ptr<DragData>;

// What the drag samples share: the drag component set in the scene (required), whose events
// a sample adds when it is enabled and removes when it is disabled.
class DragSampleBase : public engine::Component {
 public:
  engine::Handle<DragInput> _dragInput;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void Bind(DragInput& drag, bool bind) = 0;
  // The drag component; without one logs "[<tag>] DragInput chưa được gán!" and disables the sample.
  DragInput* RequireDragInput(std::string_view tag);
  // The object set in the scene, else this sample's own.
  engine::Transform* ObjectOrOwn(const engine::Handle<engine::Object>& object) const;
};

class BasicDragExample : public DragSampleBase {
 public:
  engine::Handle<engine::Object> _objectToDrag;  // this object when empty
  bool _useWorldPosition = false;
  float _sensitivity = 1.0f;
  engine::Handle<engine::Camera> _camera;  // the main camera when empty
  std::shared_ptr<engine::Material> _draggingMaterial;
  float _dragScale = 1.2f;

  void HandleDragBegan(const DragRecord& data);
  void HandleDragging(const DragRecord& data);
  void HandleDraggingWorld(const DragRecord& data);
  void HandleDragEnded(const DragRecord& data);

 protected:
  void OnCreate() override;
  void Bind(DragInput& drag, bool bind) override;

 private:
  engine::Transform* Target() const;
  std::shared_ptr<engine::Material> _originalMaterial;
  engine::Vector3 _originalScale = engine::Vector3::one();
  engine::Handle<engine::Renderer> _renderer;
};

class CameraPanController : public DragSampleBase {
 public:
  engine::Handle<engine::Camera> _camera;  // the main camera when empty
  float _panSensitivity = 1.0f;
  bool _enableDamping = true;
  float _dampingSpeed = 0.1f;
  bool _enableInertia = true;
  float _inertia = 0.5f;
  float _inertiaDamping = 2.5f;  // descriptive only
  bool _enableBounds = true;
  engine::Vector2 _boundsMin{-50.0f, -50.0f};
  engine::Vector2 _boundsMax{50.0f, 50.0f};
  bool _showDebug = false;

  void MoveTo(engine::Vector3 targetPosition);
  void MoveToImmediate(engine::Vector3 targetPosition);
  engine::Vector3 ClampToBounds(engine::Vector3 position) const;
  engine::Vector3 TargetPosition() const { return _targetPosition; }
  bool IsDragging() const { return _isDragging; }

  void HandlePanBegan(const DragRecord& data);
  void HandlePanning(const DragRecord& data);
  void HandlePanEnded(const DragRecord& data);
  void HandleMomentum(const DragRecord& data);

 protected:
  void OnCreate() override;
  void Bind(DragInput& drag, bool bind) override;
  void OnLateUpdate() override;

 private:
  engine::Vector3 Bounded(engine::Vector3 p) const { return _enableBounds ? ClampToBounds(p) : p; }
  engine::Vector3 _targetPosition;
  engine::Vector3 _currentVelocity;
  bool _isDragging = false;
};

class CardDragDropController : public DragSampleBase {
 public:
  engine::Handle<engine::Object> _card;  // this object when empty
  engine::Handle<engine::SpriteRenderer> _cardRenderer;
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::Object> _playArea;
  std::uint32_t _dropZoneLayer = 0;
  float _dragScale = 1.3f;
  int _dragSortingOrder = 100;
  float _snapBackDuration = 0.3f;
  engine::Color _validDropColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _invalidDropColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Handle<engine::Object> _dropEffect;  // a template with a particle system
  std::shared_ptr<engine::AudioClip> _pickupSound, _dropSound;

  void SetOriginalPosition(engine::Vector3 newPosition) { _originalPosition = newPosition; }
  void SetDraggable(bool draggable);
  bool IsOverValidDropZone() const { return _isOverValidDropZone; }
  engine::Handle<engine::Object> CurrentDropZone() const { return _currentDropZone; }

  void HandleCardDragStart(const DragRecord& data);
  void HandleCardDragging(const DragRecord& data);
  void HandleCardDragEnd(const DragRecord& data);

 protected:
  void OnCreate() override;
  void Bind(DragInput& drag, bool bind) override;

 private:
  engine::Transform* Card() const;
  void CheckDropZone(engine::Vector3 point);
  void PlayCard(engine::Vector3 point);
  engine::Routine SnapBack();
  engine::Vector3 _originalPosition;
  engine::Vector3 _originalScale = engine::Vector3::one();
  int _originalSortingOrder = 0;
  bool _isDragging = false;
  bool _isOverValidDropZone = false;
  engine::Handle<engine::Object> _currentDropZone;
  engine::Handle<engine::AudioSource> _audioSource;
};

class ObjectDragController : public DragSampleBase {
 public:
  engine::Handle<engine::Object> _draggableObject;  // this object when empty
  engine::Handle<engine::Renderer> _objectRenderer;
  bool _enableGridSnap = true;
  float _gridSize = 1.0f;
  bool _snapWhileDragging = false;
  bool _checkCollision = true;
  std::uint32_t _collisionLayer = 0;
  float _collisionRadius = 0.5f;
  std::shared_ptr<engine::Material> _validMaterial, _invalidMaterial;
  bool _enablePhysics = false;
  engine::Handle<engine::RigidBody> _rigidbody;

  void SetDraggable(bool draggable);
  void ResetToOriginalPosition();
  engine::Vector3 SnapToGrid(engine::Vector3 position) const;
  bool IsValidPlacement(engine::Vector3 position) const;
  bool IsPlacementValid() const { return _isValidPlacement; }
  engine::Vector3 OriginalPosition() const { return _originalPosition; }

  void HandleDragBegan(const DragRecord& data);
  void HandleDragging(const DragRecord& data);
  void HandleDragEnded(const DragRecord& data);

 protected:
  void OnCreate() override;
  void Bind(DragInput& drag, bool bind) override;

 private:
  engine::Transform* Target() const;
  engine::Vector3 _originalPosition;
  std::shared_ptr<engine::Material> _originalMaterial;
  bool _isDragging = false;
  bool _isValidPlacement = false;
};

}  // namespace Samples::Interaction
