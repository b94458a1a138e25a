#pragma once
// A fed flick recogniser following one finger: a short, quick stroke judged at its release
// on a velocity the caller supplies. Fed through a TouchRouter, the release velocity is the
// finger's last move over the time since the move before (kept when that time is zero).
// Main thread only.

#include "engine/core/Component.h"
#include "input/core/InputManagerInterfaces.h"
#include "input/core/PayloadRecycler.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

class FlickInput : public engine::Component, public iFlickInput, public iGestureControl, public iTouchFeed {
 public:
  float _flickVelocityThreshold = 800.0f;
  float _flickMinDistance = 30.0f;  // 0 switches the distance test off
  float _flickMaxDuration = 0.5f;
  bool _isEnabled = true;

  FlickInput() = default;
  FlickInput(const FlickInput& other);

  PayloadEvent<FlickData>& OnFlick() override { return _onFlick; }
  // Declared by the flick interface; this component raises OnFlick only.
  PayloadEvent<FlickData>& OnFlickUp() override { return _onFlickUp; }
  PayloadEvent<FlickData>& OnFlickDown() override { return _onFlickDown; }
  PayloadEvent<FlickData>& OnFlickLeft() override { return _onFlickLeft; }
  PayloadEvent<FlickData>& OnFlickRight() override { return _onFlickRight; }
  void SetFlickVelocityThreshold(float velocity) override;
  void SetMinFlickDistance(float distance) override;
  void SetMaxFlickDuration(float duration) override;

  bool IsGestureEnabled() const override { return _isEnabled; }
  void EnableGesture() override { _isEnabled = true; }
  void DisableGesture() override;
  void SetGestureEnabled(GestureType type, bool enabled) override;
  bool IsGestureEnabled(GestureType type) const override { return type == GestureType::Flick && _isEnabled; }
  void CancelFlick();
  bool IsTracking() const { return _isTracking; }

  void StartFlick(int fingerID, engine::Vector2 position);
  void EndFlick(int fingerID, engine::Vector2 endPosition, engine::Vector2 velocity);

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override;
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override;
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override;
  void FeedTouchCanceled(int fingerID, engine::Vector2) override {
    if (fingerID == _trackingFingerID) CancelFlick();
  }

 private:
  void ProcessFlick(engine::Vector2 endPosition, engine::Vector2 velocity);

  bool _isTracking = false;
  int _trackingFingerID = -1;
  engine::Vector2 _startPosition;
  float _startTime = 0.0f;
  // The router's release-velocity estimate.
  engine::Vector2 _feedLastPosition;
  float _feedLastTime = 0.0f;
  engine::Vector2 _feedVelocity;
  engine::Fresh<PayloadRecords> _records;
  PayloadEvent<FlickData> _onFlick, _onFlickUp, _onFlickDown, _onFlickLeft, _onFlickRight;
};

}  // namespace CoreModules::InputManagerSystem
