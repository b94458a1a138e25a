#pragma once
// An image on the UI, as data: the sprite by its registered name (empty: a plain tinted
// rectangle), how much of it is filled, and its colour (from Graphic).

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class UiImage : public Graphic {
 public:
  std::string sprite;
  float fillAmount = 1.0f;  // 0..1
  bool preserveAspect = false;
};

}  // namespace engine
