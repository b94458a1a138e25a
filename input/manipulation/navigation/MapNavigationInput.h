#pragma once
// Moves, scales and turns its own object like a map under the fingers: one finger (or the
// left mouse button) pans, two fingers pinch to zoom and twist to turn, the wheel zooms.
// Position is the transform's x and y, rotation the angle about z, zoom a uniform local
// scale; the current values ease toward targets each frame. Reads touches and mouse itself.

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::Navigation {

class MapNavigationInput : public engine::Component {
 public:
  bool _enablePan = true;
  float _panSensitivity = 1.0f;
  bool _invertPan = false;
  bool _enableZoom = true;
  float _zoomSensitivity = 1.0f;
  float _minZoom = 1.0f;
  float _maxZoom = 20.0f;
  bool _enableRotation = true;
  float _rotationSensitivity = 1.0f;
  bool _constrainPosition = false;
  engine::Rect _allowedArea{-100.0f, -100.0f, 200.0f, 200.0f};
  bool _constrainRotation = false;
  float _minRotation = -180.0f;
  float _maxRotation = 180.0f;
  bool _enableSmoothing = true;
  float _smoothing = 0.3f;

  engine::Vector2 Position() const { return _currentPosition; }
  float Zoom() const { return _currentZoom; }
  float Rotation() const { return _currentRotation; }
  engine::Vector2 TargetPosition() const { return _targetPosition; }
  float TargetZoom() const { return _targetZoom; }
  float TargetRotation() const { return _targetRotation; }

  engine::Event<engine::Vector2>& OnPan() { return _onPan; }
  engine::Event<float>& OnZoom() { return _onZoom; }
  engine::Event<float>& OnRotate() { return _onRotate; }

  void SetPosition(engine::Vector2 position);
  void SetZoom(float zoom);
  void SetRotation(float rotation);
  void ResetToDefaults();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void PanStep(engine::Vector2 delta);
  void ZoomStep(float delta);
  void RotationStep(float delta);

  engine::Vector2 _currentPosition;
  float _currentZoom = 1.0f;
  float _currentRotation = 0.0f;
  engine::Vector2 _targetPosition;
  float _targetZoom = 0.0f;
  float _targetRotation = 0.0f;
  engine::Vector2 _lastTouchPosition;
  engine::Event<engine::Vector2> _onPan;
  engine::Event<float> _onZoom, _onRotate;
};

}  // namespace CoreModules::InputManagerSystem::Navigation
