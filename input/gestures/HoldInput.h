#pragma once
// A fed hold recogniser with progress: a still press becomes a hold after a threshold
// (tested when the finger is fed, moving or still), reports holding on each later feed, and
// ends at the lift or is cancelled by moving too far, a cancelled touch or CancelHold. Main
// thread only.

#include <memory>

#include "engine/core/Component.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/PayloadRecycler.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

class HoldInput : public engine::Component, public iHoldInput, public iGestureControl, public iTouchFeed {
 public:
  float _holdThreshold = 0.2f;
  float _maxMovementDistance = 20.0f;
  float _targetHoldDuration = 2.0f;  // makes Progress 1
  bool _isEnabled = true;

  HoldInput() = default;
  HoldInput(const HoldInput& other);

  PayloadEvent<HoldData>& OnHoldBegan() override { return _onHoldBegan; }
  PayloadEvent<HoldData>& OnHolding() override { return _onHolding; }
  PayloadEvent<HoldData>& OnHoldEnded() override { return _onHoldEnded; }
  PayloadEvent<HoldData>& OnHoldCanceled() override { return _onHoldCanceled; }
  void SetHoldThreshold(float duration) override;

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override { return type == GestureType::Hold && _isEnabled; }
  // A hold under way raises OnHoldCanceled; then the reset.
  void CancelHold();
  bool IsHolding() const { return _isHolding; }
  bool IsTracking() const { return _isTracking; }

  void StartHold(int fingerID, engine::Vector2 position);
  void UpdateHold(int fingerID, engine::Vector2 position);
  void EndHold(int fingerID);

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override { StartHold(fingerID, position); }
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override { UpdateHold(fingerID, position); }
  void FeedTouchStationary(int fingerID, engine::Vector2 position) override { UpdateHold(fingerID, position); }
  void FeedTouchEnded(int fingerID, engine::Vector2) override { EndHold(fingerID); }
  void FeedTouchCanceled(int fingerID, engine::Vector2) override {
    if (fingerID == _trackingFingerID) CancelHold();
  }

 private:
  std::shared_ptr<HoldData> CreateHoldData();
  void Reset();

  bool _isTracking = false;
  bool _isHolding = false;
  int _trackingFingerID = -1;
  engine::Vector2 _startPosition, _currentPosition;
  float _startTime = 0.0f;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<HoldData> _onHoldBegan, _onHolding, _onHoldEnded, _onHoldCanceled;
};

}  // namespace CoreModules::InputManagerSystem
