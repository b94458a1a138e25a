#pragma once
// Follows one pointer fed by its owner: a bounded queue of timed positions gives an
// exponentially smoothed velocity and acceleration, raised whenever recomputed. Fed through
// a TouchRouter it follows the first finger down. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "input/gestures/TouchFeed.h"

namespace CoreModules::InputManagerSystem {

class VelocityTrackerInput : public engine::Component, public iTouchFeed {
 public:
  int _sampleCount = 10;
  float _smoothingFactor = 0.3f;  // share of the old velocity kept
  bool _trackAcceleration = true;
  float _predictionTime = 0.2f;

  VelocityTrackerInput() = default;
  VelocityTrackerInput(const VelocityTrackerInput& other);

  engine::Event<engine::Vector2, float>& OnVelocityChanged() { return _onVelocityChanged; }
  engine::Event<engine::Vector2>& OnAccelerationChanged() { return _onAccelerationChanged; }

  void StartTracking(engine::Vector2 position);
  void UpdatePosition(engine::Vector2 position);
  void StopTracking() { _isTracking = false; }
  bool IsTracking() const { return _isTracking; }
  engine::Vector2 CurrentVelocity() const { return _currentVelocity; }
  float Speed() const { return _currentVelocity.magnitude(); }
  engine::Vector2 CurrentAcceleration() const { return _currentAcceleration; }
  engine::Vector2 PredictedPosition() const { return engine::Vector2(_lastPosition + _currentVelocity * _predictionTime); }

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override;
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override;
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override;
  void FeedTouchCanceled(int fingerID, engine::Vector2 position) override { FeedTouchEnded(fingerID, position); }

 private:
  void CalculateVelocity();
  void CalculateAcceleration();

  // Oldest first; bounded by the sample count and reused, so a move allocates nothing.
  std::vector<engine::Vector2> _positionHistory;
  std::vector<float> _timeHistory;
  engine::Vector2 _currentVelocity, _currentAcceleration, _lastPosition;
  bool _isTracking = false;
  int _feedFinger = 0;
  bool _feedFollowing = false;
  engine::Event<engine::Vector2, float> _onVelocityChanged;
  engine::Event<engine::Vector2> _onAccelerationChanged;
};

}  // namespace CoreModules::InputManagerSystem
