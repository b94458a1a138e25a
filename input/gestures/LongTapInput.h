/*
 * Turns the touch stream of one tracked finger into a long tap. The Feed methods are thin
 * adapters: began goes to StartLongTap, moved and stationary both go to UpdateLongTap, and ended
 * goes to EndLongTap. Tracking state is a single finger id with its start and current positions,
 * so one instance follows one finger at a time.
 */
#pragma once
// A fed long-tap recogniser: a finger that stays within a distance of its start for a
// duration raises OnLongTap once, tested when a move is reported. Main thread only.

#include "engine/core/Component.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/PayloadRecycler.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

class LongTapInput : public engine::Component, public iLongTapInput, public iGestureControl, public iTouchFeed {
 public:
  float _longTapDuration = 0.6f;
  float _maxMovementDistance = 15.0f;
  bool _isEnabled = true;

  LongTapInput() = default;
  LongTapInput(const LongTapInput& other);

  PayloadEvent<LongTapData>& OnLongTap() override { return _onLongTap; }
  void SetLongTapDuration(float duration) override;
  void SetMaxMovementDistance(float distance) override;

  bool IsGestureEnabled() const override { return _isEnabled; }
  // Sets the flag alone; the component's own enabled state is left as it is.
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  // The typed query answers true for LongTap only, so any other gesture type reads as disabled
  // here.
  bool IsGestureEnabled(GestureType type) const override { return type == GestureType::LongTap && _isEnabled; }
  void CancelLongTap() { Reset(); }
  bool IsTracking() const { return _isTracking; }
  bool HasTriggered() const { return _hasTriggered; }

  void StartLongTap(int fingerID, engine::Vector2 position);
  void UpdateLongTap(int fingerID, engine::Vector2 position);
  void EndLongTap(int fingerID);

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override { StartLongTap(fingerID, position); }
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override { UpdateLongTap(fingerID, position); }
  void FeedTouchStationary(int fingerID, engine::Vector2 position) override { UpdateLongTap(fingerID, position); }
  void FeedTouchEnded(int fingerID, engine::Vector2) override { EndLongTap(fingerID); }
  // A cancel counts only for the tracked finger; CancelLongTap itself takes no id and would drop
  // the tracking whichever finger was lost.
  void FeedTouchCanceled(int fingerID, engine::Vector2) override {
    if (fingerID == _trackingFingerID) CancelLongTap();
  }

 private:
  void Reset();

  bool _isTracking = false;
  bool _hasTriggered = false;
  // Starts at -1, which matches no finger id counted from 0.
  int _trackingFingerID = -1;
  engine::Vector2 _startPosition, _currentPosition;
  float _startTime = 0.0f;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<LongTapData> _onLongTap;
};

}  // namespace CoreModules::InputManagerSystem
