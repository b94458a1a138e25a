#pragma once
// A fed swipe recogniser following one finger: at the release a stroke long and fast
// enough within the time limit is classified into one of eight directions and raised, with
// the four cardinal directions' own events. Main thread only.

#include "engine/core/Component.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/PayloadRecycler.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

class SwipeInput : public engine::Component, public iSwipeInput, public iGestureControl, public iTouchFeed {
 public:
  float _swipeDistanceThreshold = 50.0f;
  float _swipeMinVelocity = 300.0f;
  float _swipeMaxDuration = 1.0f;
  float _diagonalAngleThreshold = 35.0f;  // half-width of each direction's range, degrees
  bool _isEnabled = true;

  SwipeInput() = default;
  SwipeInput(const SwipeInput& other);

  PayloadEvent<SwipeData>& OnSwipe() override { return _onSwipe; }
  PayloadEvent<SwipeData>& OnSwipeUp() override { return _onSwipeUp; }
  PayloadEvent<SwipeData>& OnSwipeDown() override { return _onSwipeDown; }
  PayloadEvent<SwipeData>& OnSwipeLeft() override { return _onSwipeLeft; }
  PayloadEvent<SwipeData>& OnSwipeRight() override { return _onSwipeRight; }
  void SetSwipeThreshold(float threshold) override;
  void SetSwipeMinVelocity(float velocity) override;

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override { return type == GestureType::Swipe && _isEnabled; }
  void CancelSwipe();
  bool IsTracking() const { return _isTracking; }

  // The direction of a stroke by the angle rules, with this component's threshold.
  SwipeDirection GetSwipeDirection(engine::Vector2 delta) const;

  void StartSwipe(int fingerID, engine::Vector2 position);
  void UpdateSwipe(int fingerID, engine::Vector2 position);
  void EndSwipe(int fingerID, engine::Vector2 endPosition);

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override { StartSwipe(fingerID, position); }
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override { UpdateSwipe(fingerID, position); }
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override { EndSwipe(fingerID, position); }
  void FeedTouchCanceled(int fingerID, engine::Vector2) override {
    if (fingerID == _trackingFingerID) CancelSwipe();
  }

 private:
  void ProcessSwipe(engine::Vector2 endPosition);

  bool _isTracking = false;
  int _trackingFingerID = -1;
  engine::Vector2 _startPosition;
  float _startTime = 0.0f;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<SwipeData> _onSwipe, _onSwipeUp, _onSwipeDown, _onSwipeLeft, _onSwipeRight;
};

}  // namespace CoreModules::InputManagerSystem
