/*
 * Tests the pointer against the graphics under the owner in hierarchy order and appends a hit for
 * each one that passes, leaving the sorting to the caller.
 */
#include "engine/ui/ScreenRectRaycaster.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

void ScreenRectRaycaster::Raycast(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) {
  int depth = 0;
  for (Graphic* g : Owner().GetComponentsInChildren<Graphic>()) {
    // The number is taken before any check, so skipped graphics still count and depth stays the
    // position in the hierarchy.
    const int order = depth++;
    if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
    const Object& o = g->Owner();
    const ScreenRect* rect = o.GetComponent<ScreenRect>();
    if (!rect || !rect->rect.Contains(pointer.position)) continue;
    if (!CanvasGroup::RaycastsReach(o)) continue;
    UiRaycastHit r;
    r.object = o.GetHandle();
    r.tag = o.Tag();
    r.layer = o.Layer();
    r.kind = RaycasterKind::Graphic;
    r.sortOrder = sortOrder;
    r.depth = order;
    r.screenPosition = pointer.position;
    results.push_back(std::move(r));
  }
}

}  // namespace engine
