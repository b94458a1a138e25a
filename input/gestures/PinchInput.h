#pragma once
// A fed pinch recogniser over a finger pair: began at a distance threshold, pinching on
// each update that changes the distance enough, ended at the end or on cancel. Main thread
// only.

#include "engine/core/Component.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/PayloadRecycler.h"
#include "input/gestures/TwoFingerGesture.h"

namespace CoreModules::InputManagerSystem {

class PinchInput : public engine::Component, public iPinchInput, public iGestureControl, public detail::TwoFingerGesture {
 public:
  float _pinchThreshold = 20.0f;
  float _minDistanceChange = 5.0f;
  bool _isEnabled = true;

  PinchInput() = default;
  PinchInput(const PinchInput& other);

  PayloadEvent<PinchData>& OnPinchBegan() override { return _onPinchBegan; }
  PayloadEvent<PinchData>& OnPinching() override { return _onPinching; }
  PayloadEvent<PinchData>& OnPinchEnded() override { return _onPinchEnded; }

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override { return type == GestureType::Pinch && _isEnabled; }
  // A pinch under way raises OnPinchEnded; then the reset (works while disabled too).
  void CancelPinch() { CancelPair(); }
  bool IsPinching() const { return _isActive; }

  void StartPinch(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos) {
    StartPair(finger1ID, finger1Pos, finger2ID, finger2Pos);
  }
  void UpdatePinch(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos) {
    UpdatePair(finger1ID, finger1Pos, finger2ID, finger2Pos);
  }
  void EndPinch() { EndPair(); }

 protected:
  bool PairEnabled() const override { return _isEnabled; }
  void OnPairStarted() override;
  void OnPairMoved() override;
  void RaisePairEnded() override;

 private:
  std::shared_ptr<PinchData> CreatePinchData();

  float _initialDistance = 0.0f, _previousDistance = 0.0f, _currentDistance = 0.0f;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<PinchData> _onPinchBegan, _onPinching, _onPinchEnded;
};

}  // namespace CoreModules::InputManagerSystem
