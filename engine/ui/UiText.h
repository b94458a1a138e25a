#pragma once
// A text on the UI, as data: the string, its size and colour (from Graphic). The UI toolkit
// lays it out and draws it.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class UiText : public Graphic {
 public:
  std::string text;
  float fontSize = 36.0f;
  bool richText = true;
};

}  // namespace engine
