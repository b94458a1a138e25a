#pragma once
// A fed tap recogniser following one finger at a time: single, double and triple taps. A
// single tap is reported a multi-tap interval after its release, only when no second tap
// came; a double tap never reports its first tap as a single one. Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/PayloadRecycler.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

class TapInput : public engine::Component, public iTapInput, public iGestureControl, public iTouchFeed {
 public:
  float _tapThreshold = 0.2f;     // longest press that still taps
  float _tapMaxDistance = 15.0f;  // pixels from the press
  float _multiTapInterval = 0.3f;
  bool _isEnabled = true;

  TapInput() = default;
  TapInput(const TapInput& other);

  PayloadEvent<TapData>& OnTap() override { return _onTap; }
  PayloadEvent<TapData>& OnDoubleTap() override { return _onDoubleTap; }
  PayloadEvent<TapData>& OnTripleTap() override { return _onTripleTap; }
  void SetTapThreshold(float duration) override;
  void SetTapMaxDistance(float distance) override;
  void SetMultiTapInterval(float interval) override;

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override { return type == GestureType::Tap && _isEnabled; }
  void CancelTap();

  bool IsTracking() const { return _isTracking; }
  int TapCount() const { return _tapCount; }

  void StartTap(int fingerID, engine::Vector2 position);
  void UpdateTap(int fingerID, engine::Vector2 position);
  void EndTap(int fingerID, engine::Vector2 position);

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override { StartTap(fingerID, position); }
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override { UpdateTap(fingerID, position); }
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override { EndTap(fingerID, position); }
  void FeedTouchCanceled(int fingerID, engine::Vector2) override {
    if (fingerID == _trackingFingerID) CancelTap();
  }

 protected:
  void OnDisable() override;

 private:
  void ProcessTap(engine::Vector2 position, float duration);
  engine::Routine DelayedSingleTapCheck(std::shared_ptr<TapData> data);

  bool _isTracking = false;
  int _trackingFingerID = -1;
  engine::Vector2 _startPosition;
  float _startTime = 0.0f;
  int _tapCount = 0;
  float _lastTapTime = 0.0f;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<TapData> _onTap, _onDoubleTap, _onTripleTap;
};

}  // namespace CoreModules::InputManagerSystem
