#pragma once
// What the TouchRouter drives: a gesture component that is fed finger starts, moves and
// ends (and cancels) implements this by calling its own feed operations. Positions are
// screen pixels; finger ids are the input manager's (-1 for the mouse). A finger held still
// is fed each frame too, for the components that wait on time (a long tap, a hold).

#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem {

class iTouchFeed {
 public:
  virtual ~iTouchFeed() = default;
  virtual void FeedTouchBegan(int fingerID, engine::Vector2 position) = 0;
  virtual void FeedTouchMoved(int fingerID, engine::Vector2 position) = 0;
  virtual void FeedTouchEnded(int fingerID, engine::Vector2 position) = 0;
  // A touch the system cancelled: ends whatever the finger was doing.
  virtual void FeedTouchCanceled(int fingerID, engine::Vector2 position) = 0;
  // A frame in which the finger stayed where it was.
  virtual void FeedTouchStationary(int /*fingerID*/, engine::Vector2 /*position*/) {}
};

}  // namespace CoreModules::InputManagerSystem
