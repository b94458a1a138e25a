#pragma once
// A text label in the scene, as data: the string and colour the game writes. The window's
// text renderer lays it out and draws it.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class WorldText : public Component {
 public:
  std::string text;
  Color color = Color::white();
  float fontSize = 36.0f;
  float characterSize = 1.0f;  // world units per em at font size 1
};

}  // namespace engine
