#pragma once
// A fed rotation recogniser over a finger pair: began once the pair's line turned a
// threshold from its start angle, rotating on each update that turns it enough, ended at
// the end or on cancel. Main thread only.

#include "engine/core/Component.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/PayloadRecycler.h"
#include "input/gestures/TwoFingerGesture.h"

namespace CoreModules::InputManagerSystem {

class RotateInput : public engine::Component, public iRotateInput, public iGestureControl, public detail::TwoFingerGesture {
 public:
  float _rotateThreshold = 5.0f;
  float _minDeltaAngle = 1.0f;
  bool _isEnabled = true;

  RotateInput() = default;
  RotateInput(const RotateInput& other);

  PayloadEvent<RotateData>& OnRotateBegan() override { return _onRotateBegan; }
  PayloadEvent<RotateData>& OnRotating() override { return _onRotating; }
  PayloadEvent<RotateData>& OnRotateEnded() override { return _onRotateEnded; }

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override { return type == GestureType::Rotate && _isEnabled; }
  void CancelRotate() { CancelPair(); }
  bool IsRotating() const { return _isActive; }

  // The pair's angle, degrees in -180..180.
  static float CalculateAngle(engine::Vector2 finger1, engine::Vector2 finger2);
  // The shortest signed turn from one angle to another, above -180 and at most 180.
  static float SignedDelta(float from, float to);

  void StartRotate(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos) {
    StartPair(finger1ID, finger1Pos, finger2ID, finger2Pos);
  }
  void UpdateRotate(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos) {
    UpdatePair(finger1ID, finger1Pos, finger2ID, finger2Pos);
  }
  void EndRotate() { EndPair(); }

 protected:
  bool PairEnabled() const override { return _isEnabled; }
  void OnPairStarted() override;
  void OnPairMoved() override;
  void RaisePairEnded() override;

 private:
  std::shared_ptr<RotateData> CreateRotateData();

  float _initialAngle = 0.0f, _previousAngle = 0.0f, _currentAngle = 0.0f;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<RotateData> _onRotateBegan, _onRotating, _onRotateEnded;
};

}  // namespace CoreModules::InputManagerSystem
