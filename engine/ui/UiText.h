#pragma once
// A text on the UI, as data: the string, its size and colour (from Graphic), and how many
// of its characters show (UTF-16 units; -1 shows them all), for typewriter reveals. The UI
// toolkit lays it out and draws it.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class UiText : public Graphic {
 public:
  std::string text;
  float fontSize = 36.0f;
  bool richText = true;
  int maxVisibleCharacters = -1;
};

}  // namespace engine
