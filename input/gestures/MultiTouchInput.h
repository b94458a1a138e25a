#pragma once
// One pinch and one rotate component behind a single facade: feed calls go to the pinch
// component first, then the rotate one; event subscriptions go to theirs. The components are
// fixed at creation (the set ones, else ones on this object, else new ones added to it).
// Fed through a TouchRouter, the two components on the object are reached directly. Main
// thread only.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/gestures/PinchInput.h"
#include "input/gestures/RotateInput.h"

namespace CoreModules::InputManagerSystem {

class MultiTouchInput : public engine::Component, public iMultiTouchInput, public iPinchInput, public iGestureControl, public iRotateInput {
 public:
  engine::Handle<PinchInput> _pinchComponent;
  engine::Handle<RotateInput> _rotateComponent;
  bool _multiTouchEnabled = true;

  MultiTouchInput() = default;
  MultiTouchInput(const MultiTouchInput& other);

  // Forwarded to the components in use; before creation has run a subscription is dropped.
  PayloadEvent<PinchData>& OnPinchBegan() override;
  PayloadEvent<PinchData>& OnPinching() override;
  PayloadEvent<PinchData>& OnPinchEnded() override;
  PayloadEvent<RotateData>& OnRotateBegan() override;
  PayloadEvent<RotateData>& OnRotating() override;
  PayloadEvent<RotateData>& OnRotateEnded() override;
  // Declared by the multi-touch interface; never raised.
  PayloadEvent<MultiTouchGestureData>& OnMultiTouchBegan() override { return _onMultiTouchBegan; }
  PayloadEvent<MultiTouchGestureData>& OnMultiTouching() override { return _onMultiTouching; }
  PayloadEvent<MultiTouchGestureData>& OnMultiTouchEnded() override { return _onMultiTouchEnded; }
  void SetMultiTouchEnabled(bool enabled) override;

  bool IsGestureEnabled() const override { return _multiTouchEnabled; }
  void EnableGesture() override;
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override {
    return (type == GestureType::Pinch || type == GestureType::Rotate || type == GestureType::MultiTouch) && _multiTouchEnabled;
  }

  void StartMultiTouch(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos);
  void UpdateMultiTouch(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos);
  void EndMultiTouch();
  void CancelMultiTouch();
  bool IsMultiTouching() const;
  PinchInput* GetPinchInput() const { return _pinchInput.Get(); }
  RotateInput* GetRotateInput() const { return _rotateInput.Get(); }

 protected:
  void OnCreate() override;

 private:
  void SetupComponents();

  engine::Handle<PinchInput> _pinchInput;
  engine::Handle<RotateInput> _rotateInput;
  PayloadEvent<PinchData> _droppedPinch;
  PayloadEvent<RotateData> _droppedRotate;
  PayloadEvent<MultiTouchGestureData> _onMultiTouchBegan, _onMultiTouching, _onMultiTouchEnded;
};

}  // namespace CoreModules::InputManagerSystem
