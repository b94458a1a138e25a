#include "engine/ui/UiCanvasRaycaster.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"

namespace engine {

namespace {

bool FiltersAccept(const Object& o, Vector2 point, const Camera* camera) {
  for (const Transform* t = &o.Transform(); t; t = t->parent()) {
    for (const auto& c : t->Owner().Components()) {
      const auto* filter = dynamic_cast<const IUiRaycastFilter*>(c.get());
      if (!filter || c->DestroyRequested() || !c->Enabled()) continue;
      if (!filter->AcceptsRaycast(point, camera)) return false;
    }
  }
  return true;
}

bool HasOwnRaycaster(const Object& o) {
  for (const auto& c : o.Components()) {
    if (dynamic_cast<const UiCanvasRaycaster*>(c.get()) && c->Enabled() && !c->DestroyRequested()) return true;
  }
  return false;
}

}  // namespace

int UiCanvasRaycaster::SortOrder() const {
  const UiCanvas* canvas = GetComponent<UiCanvas>();
  return canvas ? canvas->SortingCanvas().sortingOrder : 0;
}

void UiCanvasRaycaster::Raycast(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) {
  const UiCanvas* canvas = GetComponent<UiCanvas>();
  if (!canvas || !Owner().ActiveInHierarchy()) return;
  const Camera* camera = canvas->EventCamera();
  if (camera && !camera->PixelRect().Contains(pointer.position)) return;
  int depth = 0;
  Walk(Owner(), pointer, camera, depth, results);
}

void UiCanvasRaycaster::Walk(const Object& o, const PointerEvent& pointer, const Camera* camera, int& depth,
                             std::vector<UiRaycastHit>& results) const {
  if (!o.ActiveSelf() || o.DestroyRequested()) return;
  if (&o != &Owner() && HasOwnRaycaster(o)) return;
  for (const auto& c : o.Components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g) continue;
    const int order = depth++;
    if (!g->raycastTarget || !g->Enabled() || g->DestroyRequested()) continue;
    const UiRect* rect = o.GetComponent<UiRect>();
    if (!rect) continue;
    const Matrix4x4 toWorld = o.Transform().localToWorldMatrix();
    Vector3 world;
    Vector2 local;
    if (!UiRectUtility::ScreenPointToPlane(toWorld, pointer.position, camera, world, local)) continue;
    if (!rect->rect().Contains(local)) continue;
    if (!CanvasGroup::RaycastsReach(o) || !FiltersAccept(o, pointer.position, camera)) continue;
    const UiCanvas* sorting = UiCanvas::Nearest(o);
    const UiCanvas& by = sorting ? sorting->SortingCanvas() : *GetComponent<UiCanvas>();
    UiRaycastHit& r = results.emplace_back();
    r.object = o.GetHandle();
    r.tag = o.Tag();
    r.layer = o.Layer();
    r.kind = RaycasterKind::Graphic;
    r.sortingLayer = UiCanvas::SortingLayerRank(by.sortingLayerName);
    r.sortOrder = by.sortingOrder;
    r.depth = order;
    r.screenPosition = pointer.position;
    r.worldPosition = world;
    r.worldNormal = Vector3(-glm::normalize(glm::cross(glm::vec3(toWorld[0]), glm::vec3(toWorld[1]))));
    if (camera) {
      r.camera = HandleOf(const_cast<Camera&>(*camera));
      r.distance = Vector3::Distance(camera->Transform().position(), world);
    }
  }
  for (const Object* child : o.Transform().Children()) Walk(*child, pointer, camera, depth, results);
}

}  // namespace engine
