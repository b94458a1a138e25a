#pragma once
// What the TouchRouter drives: a gesture component that is fed finger starts, moves and
// ends (and cancels) implements this by calling its own feed operations. Positions are
// screen pixels; finger ids are the input manager's (-1 for the mouse).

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
};

}  // namespace CoreModules::InputManagerSystem
