#pragma once
// Samples on the two-finger pinch-and-twist component: a status line, a strategy camera
// (height by pinch, heading by twist), a flat map and a 3D object (scaled and turned), and
// a view of the fingers' centre with the ratio or angle.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/delegates/Subscription.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "input/core/GesturePayloads.h"
#include "input/core/InputEventDispatcher.h"
#include "input/gestures/MultiTouchInput.h"

namespace CoreModules::InputManager::Examples::MultiTouch {

using CoreModules::InputManagerSystem::MultiTouchInput;
using CoreModules::InputManagerSystem::PinchData;
using CoreModules::InputManagerSystem::RotateData;

// What the five share: the component reference and the subscriptions made when enabled
// and dropped when disabled (only with the component set).
class MultiTouchSample : public engine::Component {
 public:
  engine::Handle<MultiTouchInput> _multiTouchInput;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void Subscribe(MultiTouchInput& input) = 0;
  template <class D, class F>
  void On(CoreModules::InputManagerSystem::PayloadEvent<D>& event, F handler) {
    _subscriptions->push_back(event.Listen([handler](const std::shared_ptr<D>& d) {
      if (d) handler(*d);
    }));
  }

 private:
  engine::Fresh<std::vector<engine::Subscription>> _subscriptions;
};

// A pinch's ratio since the previous event: the component reports the ratio since the
// pinch began, which applied whole on every event would compound.
class PinchSteps {
 public:
  // The change since the last event of this pinch; 0 for a ratio that is not above 0.
  float Step(float pinchScale);
  void End() { _last = 1.0f; }

 private:
  float _last = 1.0f;
};

// A twist's turn since the previous event, from the running totals: the twist part's own
// step leaves out turns too small to report, which it still counts as done.
class TwistSteps {
 public:
  float Step(float totalRotation);
  void End() { _last = 0.0f; }

 private:
  float _last = 0.0f;
};

class BasicMultiTouchExample : public MultiTouchSample {
 public:
  engine::Handle<engine::UiText> _statusText;

  void HandlePinch(const PinchData& d);
  void HandleRotate(const RotateData&) {}
  void HandleEnd();

 protected:
  void OnStart() override { HandleEnd(); }
  void Subscribe(MultiTouchInput& input) override;
};

// The three that move something: pinching and twisting events go to the sample's two
// handlers; the ends close the pinch's and the twist's steps.
class PinchTwistSample : public MultiTouchSample {
 public:
  void HandlePinchEnd() {
    _steps.End();
    OnPinchEnd();
  }
  void HandleRotateEnd() { _turns.End(); }

 protected:
  void Subscribe(MultiTouchInput& input) final;
  virtual void Pinching(const PinchData& d) = 0;
  virtual void Rotating(const RotateData& d) = 0;
  virtual void OnPinchEnd() {}
  // The pinch's step since its previous event, or 0 to skip it.
  float PinchStep(const PinchData& d) { return _steps.Step(d.PinchScale); }
  float TwistStep(const RotateData& d) { return _turns.Step(d.TotalRotation); }

 private:
  PinchSteps _steps;
  TwistSteps _turns;
};

class RTSCameraController : public PinchTwistSample {
 public:
  float _minHeight = 10.0f, _maxHeight = 50.0f;
  float _zoomSpeed = 10.0f;
  float _rotateSpeed = 1.0f;

  void HandleZoom(const PinchData& d);
  void HandleRotate(const RotateData& d);

 protected:
  void Pinching(const PinchData& d) override { HandleZoom(d); }
  void Rotating(const RotateData& d) override { HandleRotate(d); }
  void OnPinchEnd() override { _pinching = false; }

 private:
  bool _pinching = false;
  float _startHeight = 0.0f;
};

class MapNavigator : public PinchTwistSample {
 public:
  engine::Handle<engine::Transform> _mapContent;
  float _minScale = 0.5f, _maxScale = 3.0f;

  void HandlePinch(const PinchData& d);
  void HandleRotate(const RotateData& d);

 protected:
  void Pinching(const PinchData& d) override { HandlePinch(d); }
  void Rotating(const RotateData& d) override { HandleRotate(d); }
};

class ObjectManipulator : public PinchTwistSample {
 public:
  engine::Handle<engine::Transform> _targetObject;
  float _minScale = 0.1f, _maxScale = 5.0f;
  bool _invertRotation = true;

  void HandleScaling(const PinchData& d);
  void HandleRotation(const RotateData& d);

 protected:
  void Pinching(const PinchData& d) override { HandleScaling(d); }
  void Rotating(const RotateData& d) override { HandleRotation(d); }
};

class MultiTouchVisualizer : public MultiTouchSample {
 public:
  engine::Handle<engine::UiText> _debugText;
  engine::Handle<engine::UiImage> _centerPointImage;

  void UpdateVisuals(const PinchData& d);
  void UpdateVisuals(const RotateData& d);
  void ClearVisuals() { HideVisuals(); }
  void HideVisuals();

 protected:
  void Subscribe(MultiTouchInput& input) override;

 private:
  void PlaceMarker(engine::Vector2 centre);
};

}  // namespace CoreModules::InputManager::Examples::MultiTouch
