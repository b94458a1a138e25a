/*
 * Does no touch tracking of its own: the pinch and rotate components recognise their gestures, and
 * this one combines their states into a single one. OnUpdate compares that state with the previous
 * frame's to find where multi-touch begins and ends. One flag, _enableMultiTouch, answers for the
 * pair.
 */
#pragma once
// One self-polling pinch and one rotate component switched together, reporting when either
// gesture starts or both have stopped. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "input/gestures/SimplePinchInput.h"
#include "input/gestures/SimpleRotateInput.h"

namespace CoreModules::InputManagerSystem::Lightweight {

// Implements iGestureControl directly: ComponentGestureSwitch takes a single gesture type, while
// this class answers for three.
class SimpleMultiTouchInput : public engine::Component, public iMultiTouchInput, public iPinchInput, public iRotateInput, public iGestureControl {
 public:
  struct SceneEvents {
    engine::Event<> OnMultiTouchBegan;
    engine::Event<> OnMultiTouchEnded;
  };

  engine::Handle<SimplePinchInput> _pinchComponent;  // found or added at creation
  engine::Handle<SimpleRotateInput> _rotateComponent;
  // Switch through SetMultiTouchEnabled: a plain write changes what IsGestureEnabled answers but
  // skips the setter's work.
  bool _enableMultiTouch = true;
  SceneEvents Events;

  // After the two components' own steps, so each frame sees their state of that frame.
  int ExecutionOrder() const override { return 1; }

  PayloadEvent<PinchData>& OnPinchBegan() override;
  PayloadEvent<PinchData>& OnPinching() override;
  PayloadEvent<PinchData>& OnPinchEnded() override;
  PayloadEvent<RotateData>& OnRotateBegan() override;
  PayloadEvent<RotateData>& OnRotating() override;
  PayloadEvent<RotateData>& OnRotateEnded() override;
  PayloadEvent<MultiTouchGestureData>& OnMultiTouchBegan() override { return _onMultiTouchBegan; }
  PayloadEvent<MultiTouchGestureData>& OnMultiTouching() override { return _onMultiTouching; }
  PayloadEvent<MultiTouchGestureData>& OnMultiTouchEnded() override { return _onMultiTouchEnded; }
  void SetMultiTouchEnabled(bool enabled) override;

  bool IsGestureEnabled() const override { return _enableMultiTouch; }
  void EnableGesture() override;
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  // Pinch, Rotate and MultiTouch share one answer, and other types, such as Tap, give false even
  // while this is enabled. A component switched off on its own does not show here.
  bool IsGestureEnabled(GestureType type) const override {
    return (type == GestureType::Pinch || type == GestureType::Rotate || type == GestureType::MultiTouch) && _enableMultiTouch;
  }

  SimplePinchInput* GetPinchComponent() const { return _pinchComponent.Get(); }
  SimpleRotateInput* GetRotateComponent() const { return _rotateComponent.Get(); }
  bool IsPinching() const;
  bool IsRotating() const;
  bool IsMultiTouching() const { return IsPinching() || IsRotating(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  // The previous frame's IsMultiTouching. If a pinch stops while a rotation goes on, the value
  // stays true, so no end is reported until the rotation stops as well.
  bool _wasMultiTouching = false;
  PayloadEvent<PinchData> _droppedPinch;
  PayloadEvent<RotateData> _droppedRotate;
  PayloadEvent<MultiTouchGestureData> _onMultiTouchBegan, _onMultiTouching, _onMultiTouchEnded;
};

}  // namespace CoreModules::InputManagerSystem::Lightweight
