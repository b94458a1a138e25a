#pragma once
// A self-polling drag of touch 0 (or the mouse): a press becomes a drag once it moved a
// threshold from where it began, reports per-frame steps and positions and its end through
// scene events. Its drag-interface events are never raised. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/delegates/Event.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/LightweightGestureSwitch.h"
#include "input/core/LightweightGestureInputs.h"
#include "input/core/OverlayShapes.h"

namespace CoreModules::InputManagerSystem::Lightweight {

class SimpleDragInput : public engine::Component,
                        public iDragCore,
                        public iDragConfiguration,
                        public ComponentGestureSwitch<SimpleDragInput, GestureType::Drag>,
                        public Configuration::iSimpleDragInput {
 public:
  struct SceneEvents {
    engine::Event<engine::Vector2> OnDragBegan;           // the press start
    engine::Event<engine::Vector2> OnDragging;            // the movement since the previous step
    engine::Event<engine::Vector2> OnDraggingAtPosition;  // the current position
    engine::Event<engine::Vector2> OnDragEnded;           // the last position
  };

  float _dragThreshold = 10.0f;
  bool _requireStartOnObject = false;
  std::uint32_t _raycastLayers = engine::Layers::Everything;
  engine::Handle<engine::Camera> _camera;
  bool _enableMouseInput = true;
  bool _debugMode = false;
  bool _showDragTrail = false;
  // Kept with the settings; no event uses them.
  bool _useWorldSpace = false;
  float _worldSpaceDistance = 10.0f;
  SceneEvents Events;

  PayloadEvent<DragData>& OnDragBegan() override { return _onDragBeganEvent; }
  PayloadEvent<DragData>& OnDragging() override { return _onDraggingEvent; }
  PayloadEvent<DragData>& OnDragEnded() override { return _onDragEndedEvent; }
  void SetDragThreshold(float threshold) override { _dragThreshold = std::max(threshold, 0.0f); }

  void SetDragSensitivity(float) override {}
  void SetDragSmoothing(float, float) override {}
  void SetDragMode(DragMode) override {}
  void SetDragConstraints(const DragConstraints&) override {}
  void SetMultiFingerMode(MultiFingerMode) override {}
  void SetDragScreenBounds(const engine::Rect&) override {}
  void SetIgnoreStartedOverUI(bool) override {}
  void SetDragRaycastLayers(std::uint32_t layers) override { _raycastLayers = layers; }
  void SetWorldPositionCalculation(engine::Camera* camera, CameraConversionMode mode, float distance) override;

  void DisableGesture() override;
  using ComponentGestureSwitch<SimpleDragInput, GestureType::Drag>::SetEnabled;

  bool IsDragging() const { return _isDragging; }
  engine::Vector2 DragStartPosition() const { return _dragStartPos; }
  engine::Vector2 CurrentPosition() const { return _currentDragPos; }
  engine::Vector2 TotalDelta() const { return engine::Vector2(_currentDragPos - _dragStartPos); }
  // A screen delta as a world delta at the world-space distance (x and y only); the delta
  // itself without a camera.
  engine::Vector2 ScreenDeltaToWorld(engine::Vector2 delta) const;

  void BuildOverlay(std::vector<OverlayShape>& out) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  void PressStart(engine::Vector2 position);
  void PressMove(engine::Vector2 position);
  void DragEnd();

  bool _isDragging = false;
  bool _pressAccepted = false;
  engine::Vector2 _dragStartPos, _lastDragPos, _currentDragPos;
  engine::Handle<engine::Camera> _cachedCamera;
  std::vector<engine::Vector2> _dragTrail;
  std::vector<OverlayShape> _overlay;
  PayloadEvent<DragData> _onDragBeganEvent, _onDraggingEvent, _onDragEndedEvent;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
