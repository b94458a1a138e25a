#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine {

bool CanvasGroup::RaycastsReach(const Object& object) {
  for (const engine::Transform* t = &object.Transform(); t; t = t->parent()) {
    bool stop = false;
    for (const CanvasGroup* g : t->Owner().GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!g->blocksRaycasts) return false;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return true;
  }
  return true;
}

}  // namespace engine
