#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Visits the enabled groups from the object up, level by level, stopping after a level whose
// group ignores parent groups or when visit answers false. Walks the component lists
// directly: raycasts run every frame and must not allocate.
template <class Visit>
void EachGroupUp(const Object& object, Visit&& visit) {
  for (const Transform* t = &object.Transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->Owner().Components()) {
      const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || g->DestroyRequested() || !g->Enabled()) continue;
      if (!visit(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

bool CanvasGroup::RaycastsReach(const Object& object) {
  bool reach = true;
  EachGroupUp(object, [&](const CanvasGroup& g) { return reach = g.blocksRaycasts; });
  return reach;
}

bool CanvasGroup::InteractableReach(const Object& object) {
  bool reach = true;
  EachGroupUp(object, [&](const CanvasGroup& g) { return reach = g.interactable; });
  return reach;
}

float CanvasGroup::GroupAlpha(const Object& object) {
  float a = 1.0f;
  EachGroupUp(object, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

Color Graphic::DrawnColor() const {
  Color c = color * tint;
  c.a *= renderAlpha * CanvasGroup::GroupAlpha(Owner());
  return c;
}

}  // namespace engine
