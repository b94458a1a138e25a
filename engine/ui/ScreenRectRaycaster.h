#pragma once
// Hits the graphics under its object (a canvas): each active, enabled graphic that is a
// raycast target, has a ScreenRect containing the pointer and is not shut off by a canvas
// group. Graphics later in the hierarchy (depth first, in sibling order) draw on top.

#include "engine/ui/Raycaster.h"

namespace engine {

class ScreenRectRaycaster : public UiRaycasterComponent {
 public:
  int sortOrder = 0;

  RaycasterKind Kind() const override { return RaycasterKind::Graphic; }
  int SortOrder() const override { return sortOrder; }
  void Raycast(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) override;
};

}  // namespace engine
