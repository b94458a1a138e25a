/*
 * Declares three components that react to the pinch events of a ScaleInput: a status panel, an
 * image zoom and a map camera zoom. Each inherits ScaleListener privately and overrides just the
 * handlers it needs, since the base versions do nothing. The image and map samples also override
 * OnUpdate for work that no pinch event triggers, such as panning. Public fields hold the settings
 * a scene assigns after adding the component, while the running state of a drag or animation stays
 * private and is read through small accessors.
 */
#pragma once
// Samples beside the pinch-scaling component on the same object: a status panel of its
// state, a zoomable image (double tap, panning with a glide, a read-out) and a map camera
// (panning, a view kept inside the map, zoom buttons and levels).

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "input/manipulation/pointer/ScaleInput.h"

namespace CoreModules::InputManager::Examples::Gestures {

using CoreModules::InputManagerSystem::Pointer::ScaleInput;

// Subscriptions of a sample to the scale component's three events, made when enabled and
// dropped when disabled.
class ScaleListener {
 protected:
  void Listen(ScaleInput* input);
  void Unlisten();
  virtual void HandleScaleStart(float) {}
  virtual void HandleScaling(float, float) {}
  virtual void HandleScaleComplete(float, float) {}
  // Protected, so outside code cannot delete a sample through a ScaleListener pointer.
  virtual ~ScaleListener() = default;

 private:
  engine::Fresh<engine::Subscription> _start, _scaling, _complete;  // a clone subscribes afresh
};

// Overrides none of the three handlers; what it shows is answered by StatusLines as plain strings,
// so a check can read the panel without looking at the screen. The BasicScale scene gets seven,
// with "Mode: Instant" at index 4 and "Range: 0.50 - 3.00" at index 6.
class BasicScaleExample : public engine::Component, private ScaleListener {
 public:
  engine::Handle<ScaleInput> _scaleInput;
  engine::Handle<engine::Transform> _targetTransform;
  ScaleInput::ScaleMode _scaleMode = ScaleInput::ScaleMode::Smooth;
  ScaleInput::ScaleTarget _scaleTarget = ScaleInput::ScaleTarget::LocalScale;
  ScaleInput::PivotMode _pivotMode = ScaleInput::PivotMode::Center;
  float _minScale = 0.5f, _maxScale = 3.0f;
  bool _relativeScaling = true, _uniformScaling = true;
  float _scaleSensitivity = 1.0f;
  float _smoothness = 0.1f;
  bool _showDebugLogs = true;
  bool _showVisualFeedback = false;

  void ResetScale();
  // Changes this sample's own copy of the mode; the call itself does not reach the ScaleInput.
  void SetScaleMode(ScaleInput::ScaleMode mode) { _scaleMode = mode; }
  void SetScaleRange(float minScale, float maxScale);
  void ToggleVisualFeedback();
  // The panel's title and lines as drawn; empty while the panel is off.
  std::vector<std::string> StatusLines() const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGui() override;
};

// Overrides all three handlers. With the default range a double tap takes the image from 1 to 5,
// and the next one takes it back to 1 and to its original position.
class ImageZoomController : public engine::Component, private ScaleListener {
 public:
  static constexpr float DOUBLE_TAP_THRESHOLD = 0.3f;

  engine::Handle<engine::Transform> _imageTransform;
  engine::Handle<engine::UiRect> _imageRectTransform;
  float _minZoom = 1.0f, _maxZoom = 5.0f;
  float _zoomSensitivity = 1.0f, _zoomSmoothness = 0.1f;
  bool _enablePanWhenZoomed = true;
  float _panSpeed = 1.0f;
  float _panDamping = 0.9f;
  bool _clampPanToBounds = true;
  float _doubleTapZoomDuration = 0.3f;
  engine::Handle<engine::UiText> _zoomLevelText;
  bool _showDebugInfo = true;

  void SetZoomLevel(float zoomLevel);
  void ResetToOriginal();
  bool IsAnimatingZoom() const { return _isAnimatingZoom; }
  bool IsPanning() const { return _isPanning; }
  engine::Vector2 PanVelocity() const { return _panVelocity; }
  engine::Vector3 OriginalPosition() const { return _originalPosition; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  // The overrides are private yet still run, because the events reach them through the base
  // class's virtual functions.
  void HandleScaleStart(float) override;
  void HandleScaling(float, float) override;
  void HandleScaleComplete(float finalScale, float) override;
  void HandleDoubleTap();
  void HandlePan();
  void StepZoomAnimation();
  void StartZoomAnimation(float target);
  void ClampPositionToBounds();
  void BackToOriginalPosition();
  engine::Vector3 ScreenToWorld(engine::Vector2 p) const;

  engine::Handle<ScaleInput> _scaleInput;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f}, _originalPosition;
  engine::Vector2 _panVelocity, _lastTouchPosition;
  bool _isPanning = false;
  float _lastTapTime = 0.0f;
  bool _tappedBefore = false;
  bool _isAnimatingZoom = false;
  float _animationStartTime = 0.0f, _animationStartScale = 0.0f, _animationTargetScale = 0.0f;
};

// Needs just the end of a pinch from the listener. Camera size runs against the pinch: spreading
// the fingers makes the size smaller, so the map looks larger.
class MapZoomController : public engine::Component, private ScaleListener {
 public:
  engine::Handle<engine::Camera> _targetCamera;
  float _minCameraSize = 5.0f, _maxCameraSize = 50.0f;
  float _zoomSensitivity = 1.5f, _zoomSmoothness = 0.15f;
  bool _invertZoom = true;
  bool _useZoomLevels = false;
  // CurrentZoomLevelIndex answers an index into this list: 0 stands for size 10 and 4 for size 50.
  // All five defaults lie within the size range of 5 to 50 above.
  std::vector<float> _zoomLevels{10.0f, 20.0f, 30.0f, 40.0f, 50.0f};
  bool _enableCameraMovement = true;
  float _cameraPanSpeed = 1.0f;
  bool _useBoundaries = true;
  // Given as centre and full size, so the default map reaches 50 units each way from the origin.
  engine::Bounds _mapBounds{engine::Vector3(), engine::Vector3(100.0f, 100.0f, 100.0f)};
  bool _zoomToTouchPoint = true;
  bool _showDebugInfo = true;
  bool _showBoundsGizmos = true;

  void SetZoomLevel(int levelIndex);
  void ZoomIn();
  void ZoomOut();
  void ResetZoom();
  void SetMapBounds(const engine::Bounds& bounds) { _mapBounds = bounds; }
  int CurrentZoomLevelIndex() const { return _currentZoomLevelIndex; }
  bool IsPanning() const { return _isPanning; }
  // Keeps the camera's view inside the map (done each frame while boundaries are on).
  void ClampCamera();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void HandleScaleComplete(float, float) override;
  void HandlePan();
  // Refuses a size that is not above 0 (warning).
  bool SetSize(float size);

  engine::Handle<ScaleInput> _scaleInput;
  float _initialCameraSize = 0.0f;
  engine::Vector2 _lastTouchPosition;
  bool _isPanning = false;
  int _currentZoomLevelIndex = 0;
};

}  // namespace CoreModules::InputManager::Examples::Gestures
