#pragma once
// A named screen rectangle, given as fractions of the screen (origin bottom left), with a
// priority and five events that receive the finger's screen position in pixels. Zones are
// shared by reference between the scene and their manager.

#include <string>

#include "engine/delegates/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem::Zones {

class TouchZone {
 public:
  std::string name = "Zone";
  std::string tag;
  engine::Rect screenRect{0.0f, 0.0f, 0.5f, 1.0f};
  bool isActive = true;
  int priority = 0;  // higher is tested first
  bool blockLowerPriority = false;  // stored; routing already stops at the first hit
  engine::Color debugColor{0.0f, 1.0f, 0.0f, 0.3f};
  bool showLabel = true;
  engine::Event<engine::Vector2> OnTouchBegan;
  engine::Event<engine::Vector2> OnTouchMoved;
  engine::Event<engine::Vector2> OnTouchEnded;
  engine::Event<engine::Vector2> OnTouchEnter;
  engine::Event<engine::Vector2> OnTouchExit;

  // Left and bottom edges inside, right and top edges outside; never for an inactive zone.
  bool ContainsPosition(engine::Vector2 screenPosition) const;
  engine::Rect GetScreenRectPixels() const;
  engine::Vector2 GetCenterNormalized() const;
  engine::Vector2 GetCenterPixels() const;
};

}  // namespace CoreModules::InputManagerSystem::Zones
