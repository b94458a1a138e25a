#pragma once
// Clips its node's children to the node's rectangle: a point outside it reaches none of
// the graphics below (the drawing side of the clip comes with the UI's drawing).

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class UiRectMask : public Component, public IUiRaycastFilter {
 public:
  bool AcceptsRaycast(Vector2 screenPoint, const Camera* camera) const override;
};

}  // namespace engine
