#pragma once
// Something drawn on the UI: its colour and whether pointer raycasts can hit it. A graphic
// is hit where its object's UiRect lies (a canvas raycaster) or its ScreenRect (the plain
// screen-rect raycaster).
//
// Two values beside the colour change how it is drawn without touching `color`: `tint`,
// which selectables set for their states (drawn colour = color × tint), and `renderAlpha`,
// the node's own opacity (a toggle's check mark fades through it). Canvas groups multiply
// their alpha on top (EffectiveAlpha).

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  Color tint = Color::white();
  float renderAlpha = 1.0f;

  // color × tint, its alpha also times renderAlpha and the canvas groups above.
  Color DrawnColor() const;
  // The alpha it is drawn with: colour alpha × tint alpha × render alpha × group alpha.
  float EffectiveAlpha() const { return DrawnColor().a; }
};

}  // namespace engine
