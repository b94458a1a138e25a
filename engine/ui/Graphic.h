#pragma once
// Something drawn on the UI: its colour and whether pointer raycasts can hit it. Data only
// for now; the UI toolkit gives graphics their drawing. A graphic is hit where its object's
// ScreenRect lies.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

}  // namespace engine
