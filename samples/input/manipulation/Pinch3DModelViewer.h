#pragma once
// A 3D model preview: the pinch scale of a UI element sets how far a preview camera stands
// from the model, and with it the camera's field of view and a light's intensity; the model
// turns slowly about the world up axis while no pinch runs.

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/render/Light.h"
#include "input/controls/UIPinchHandler.h"

namespace CoreModules::InputManagerSystem::Examples {

class Pinch3DModelViewer : public engine::Component {
 public:
  engine::Handle<UI::UIPinchHandler> _pinchHandler;  // none: the one on this object
  engine::Handle<engine::Camera> _previewCamera;
  engine::Handle<engine::Object> _modelPivot;
  engine::Handle<engine::Object> _model;
  float _minDistance = 2.0f;
  float _maxDistance = 10.0f;
  float _defaultDistance = 5.0f;
  bool _adjustFOV = true;
  float _minFOV = 30.0f;
  float _maxFOV = 60.0f;
  float _defaultFOV = 45.0f;
  bool _autoRotate = true;
  float _rotateSpeed = 30.0f;  // degrees per second
  bool _dynamicLighting = true;
  engine::Handle<engine::Light> _mainLight;
  float _minLightIntensity = 0.8f;
  float _maxLightIntensity = 1.2f;

  void ResetCamera();
  // A negative distance keeps the current one.
  void FocusOnPoint(engine::Vector3 worldPoint, float distance = -1.0f);
  void SetModel(engine::Handle<engine::Object> model);
  void ToggleAutoRotate(bool enabled) { _autoRotate = enabled; }

  float CurrentDistance() const { return _currentDistance; }
  bool IsPinching() const { return _isPinching; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnZoomChanged(float scale);
  void UpdateCameraPosition(float distance);
  void ApplyDistanceLooks(float distance);

  float _currentDistance = 5.0f;
  bool _isPinching = false;
  engine::Fresh<std::vector<engine::Subscription>> _bindings;
};

}  // namespace CoreModules::InputManagerSystem::Examples
