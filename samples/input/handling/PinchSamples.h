#pragma once
// Four samples on the fed pinch component: a UI image zoom with a readout and a reset, a
// photo zoomed about the pinch centre that hands panning to a scroll view, a strategy map
// whose orthographic camera zooms within the map, and a panel of the pinch's numbers.

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiText.h"
#include "input/gestures/PinchInput.h"

namespace CoreModules::InputManagerSystem::Examples {

// The approximate float equality of the samples.
bool Approximately(float a, float b);

// The pinch component set in the scene, else the first in the scene; subscribed at start,
// removed when destroyed while the component still exists.
class PinchSampleBase : public engine::Component {
 public:
  engine::Handle<PinchInput> _pinchInput;

  virtual void OnPinchStart(const std::shared_ptr<PinchData>& data) = 0;
  virtual void OnPinchUpdate(const std::shared_ptr<PinchData>& data) = 0;
  virtual void OnPinchEnd(const std::shared_ptr<PinchData>& /*data*/) {}

 protected:
  void OnStart() override;
  void OnDestroy() override;
  virtual bool UsesPinchEnd() const { return true; }

 private:
  void Subscribe(bool on);
  engine::Handle<PinchInput> _subscribed;
};

class BasicPinchZoom : public PinchSampleBase {
 public:
  engine::Handle<engine::UiRect> _imageRect;
  float _minScale = 0.5f;
  float _maxScale = 5.0f;
  float _smoothSpeed = 0.0f;
  engine::Handle<engine::UiText> _scaleText;
  engine::Handle<engine::UiButton> _resetButton;

  bool IsSmoothing() const { return _isSmoothing; }
  engine::Vector3 TargetScale() const { return _targetScale; }
  void ResetZoom();
  void UpdateUI();
  void OnPinchStart(const std::shared_ptr<PinchData>& data) override;
  void OnPinchUpdate(const std::shared_ptr<PinchData>& data) override;
  void OnPinchEnd(const std::shared_ptr<PinchData>& /*data*/) override {}

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Vector3 _initialScale{1.0f, 1.0f, 1.0f};
  engine::Vector3 _targetScale{1.0f, 1.0f, 1.0f};
  bool _isSmoothing = false;
};

class PhotoGalleryZoom : public PinchSampleBase {
 public:
  engine::Handle<engine::UiRect> _imageRect;
  engine::Handle<engine::UiScrollRect> _scrollRect;
  float _minScale = 0.8f;
  float _maxScale = 3.0f;
  bool _enablePanWhenZoomed = true;

  void ResetToCenter();
  void OnDoubleTap() { ResetToCenter(); }
  void OnPinchStart(const std::shared_ptr<PinchData>& data) override;
  void OnPinchUpdate(const std::shared_ptr<PinchData>& data) override;
  void OnPinchEnd(const std::shared_ptr<PinchData>& data) override;

 protected:
  void OnStart() override;

 private:
  engine::Vector3 _initialScale{1.0f, 1.0f, 1.0f};
  engine::Vector2 _initialPivot{0.5f, 0.5f};
  engine::Handle<engine::UiCanvas> _canvas;
};

class StrategyMapZoom : public PinchSampleBase {
 public:
  engine::Handle<engine::Camera> _strategyCamera;
  float _minOrthoSize = 5.0f;
  float _maxOrthoSize = 30.0f;
  float _smoothSpeed = 10.0f;
  bool _useBoundaries = true;
  engine::Bounds _mapBounds{engine::Vector3(), engine::Vector3(100.0f, 100.0f, 100.0f)};

  float TargetOrthoSize() const { return _targetOrthoSize; }
  void ClampCameraPosition();
  void OnPinchStart(const std::shared_ptr<PinchData>& data) override;
  void OnPinchUpdate(const std::shared_ptr<PinchData>& data) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  bool UsesPinchEnd() const override { return false; }

 private:
  float _initialOrthoSize = 5.0f;
  float _targetOrthoSize = 5.0f;
};

class PinchDebugVisualizer : public PinchSampleBase {
 public:
  engine::Handle<engine::UiText> _statusText, _scaleText, _distanceText, _velocityText;
  bool _drawGizmos = true;
  engine::Color _lineColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _centerColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  bool IsPinching() const { return _isPinching; }
  void UpdateUI(const std::string& status);
  void OnPinchStart(const std::shared_ptr<PinchData>& data) override;
  void OnPinchUpdate(const std::shared_ptr<PinchData>& data) override;
  void OnPinchEnd(const std::shared_ptr<PinchData>& data) override;

 protected:
  void OnStart() override;

 private:
  std::shared_ptr<PinchData> _currentPinchData;
  bool _isPinching = false;
};

}  // namespace CoreModules::InputManagerSystem::Examples
