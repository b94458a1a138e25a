#pragma once
// What the fed pinch and rotate components share: the followed pair (ids, positions, start
// time), its life (started, followed in either order, ended or cancelled with the gesture's
// ended event when it had begun) and the TouchRouter's feed, whose first two fingers down form
// the pair. The component says when it is enabled, what starting and moving compute, and how
// its ended event is raised. Main thread only.

#include "engine/math/Vector.h"
#include "input/gestures/TouchFeed.h"
#include "input/gestures/TouchPair.h"

namespace CoreModules::InputManagerSystem::detail {

class TwoFingerGesture : public iTouchFeed {
 public:
  bool IsTracking() const { return _isTracking; }

  void StartPair(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos);
  // The pair in either order; other fingers are ignored.
  void UpdatePair(int finger1ID, engine::Vector2 finger1Pos, int finger2ID, engine::Vector2 finger2Pos);
  void EndPair();
  // Works while disabled too.
  void CancelPair();

  void FeedTouchBegan(int fingerID, engine::Vector2 position) override;
  void FeedTouchMoved(int fingerID, engine::Vector2 position) override;
  void FeedTouchEnded(int fingerID, engine::Vector2 position) override;
  void FeedTouchCanceled(int fingerID, engine::Vector2 position) override;

 protected:
  TwoFingerGesture() = default;
  TwoFingerGesture(const TwoFingerGesture&) : iTouchFeed() {}

  virtual bool PairEnabled() const = 0;
  virtual void OnPairStarted() = 0;
  virtual void OnPairMoved() = 0;
  virtual void RaisePairEnded() = 0;

  bool _isTracking = false;
  bool _isActive = false;  // the gesture began (its began event was raised)
  int _finger1ID = -1, _finger2ID = -1;
  engine::Vector2 _finger1Position, _finger2Position;
  float _startTime = 0.0f;

 private:
  TouchPair _feedPair;
};

}  // namespace CoreModules::InputManagerSystem::detail
