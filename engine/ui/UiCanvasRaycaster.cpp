#include "engine/ui/UiCanvasRaycaster.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectMask.h"
#include "engine/ui/UiRectUtility.h"

namespace engine {

const UiCanvas* UiCanvasRaycaster::Canvas() const {
  // The owner's component list is stamped on every change (a destroy request included).
  KeptCanvas& kept = *canvas_;
  if (kept.stamp != Owner().ComponentsStamp()) {
    kept.canvas = GetComponent<UiCanvas>();
    kept.stamp = Owner().ComponentsStamp();
  }
  return kept.canvas;
}

int UiCanvasRaycaster::SortOrder() const {
  const UiCanvas* canvas = Canvas();
  return canvas ? canvas->SortingCanvas().sortingOrder : 0;
}

namespace {

// Bit for bit: a kept answer stands only for the very point it was found for.
bool SamePoint(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

[[maybe_unused]] bool SameHits(const std::vector<UiRaycastHit>& a, std::size_t from, const std::vector<UiRaycastHit>& b) {
  if (a.size() - from != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const UiRaycastHit& x = a[from + i];
    const UiRaycastHit& y = b[i];
    if (x.object != y.object || x.tag != y.tag || x.layer != y.layer || x.sortingLayer != y.sortingLayer ||
        x.sortOrder != y.sortOrder || x.depth != y.depth || x.camera != y.camera ||
        std::memcmp(&x.screenPosition, &y.screenPosition, sizeof x.screenPosition) != 0 ||
        std::memcmp(&x.worldPosition, &y.worldPosition, sizeof x.worldPosition) != 0 ||
        std::memcmp(&x.worldNormal, &y.worldNormal, sizeof x.worldNormal) != 0 ||
        std::memcmp(&x.distance, &y.distance, sizeof x.distance) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

void UiCanvasRaycaster::Raycast(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) {
  KeptHits& kept = *kept_;
  if (kept.epoch == Transform::WatchedEpoch() && SamePoint(kept.position, pointer.position)) {
    // The canvas's fields are plain: a camera given to it since is seen here.
    const UiCanvas* canvas = Canvas();
    if (!canvas || !canvas->EventCamera()) {
      const std::size_t first = results.size();
      for (std::size_t i = 0; i < kept.hits.size(); ++i) {
        UiRaycastHit& r = results.emplace_back(kept.hits[i]);
        const UiCanvas& by = kept.nearest[i] ? kept.nearest[i]->SortingCanvas() : *canvas;
        r.sortingLayer = UiCanvas::SortingLayerRank(by.sortingLayerName);
        r.sortOrder = by.sortingOrder;
      }
#ifndef NDEBUG
      check_.clear();
      RaycastAnew(pointer, check_);
      assert(SameHits(results, first, check_) && "a kept raycast answer differs from a fresh one: a change went unseen");
#else
      (void)first;
#endif
      return;
    }
  }
  const std::size_t first = results.size();
  Owner().Transform().Watch();
  const std::uint64_t epoch = Transform::WatchedEpoch();
  kept.epoch = 0;
  if (!RaycastAnew(pointer, results) || epoch != Transform::WatchedEpoch()) return;
  kept.epoch = epoch;
  kept.position = pointer.position;
  kept.hits.assign(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
  kept.nearest.assign(nearest_.begin(), nearest_.end());
}

bool UiCanvasRaycaster::RaycastAnew(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) {
  outsideAsked_ = false;
  nearest_.clear();
  if (!Owner().ActiveInHierarchy() || Owner().DestroyRequested()) return true;
  const UiCanvas* canvas = Canvas();
  if (!canvas) return true;
  const Camera* camera = canvas->EventCamera();
  if (camera && !camera->PixelRect().Contains(pointer.position)) return false;
  // The paths to groups that ignore their parents are only needed under a blocking group; they
  // are taken then, or before outside code (a filter) runs, as they stand at the start.
  ignoringTaken_ = false;
  // What the objects above the canvas give it: their groups and their filters.
  CanvasGroup::Inherited above;
  bool live = true;
  if (const engine::Transform* parent = Transform().parent()) {
    above.raycasts = CanvasGroup::RaycastsReach(parent->Owner());
    for (const engine::Transform* t = parent; t; t = t->parent()) {
      for (const auto& c : t->Owner().Components()) {
        if (IsExactly<UiRect>(*c)) continue;  // most components above a canvas: no filter
        const auto* filter = dynamic_cast<const IUiRaycastFilter*>(c.get());
        if (!filter || c->DestroyRequested() || !c->Enabled()) continue;
        if (!IsExactly<UiRectMask>(*c)) BeforeOutsideFilter(nullptr);  // a mask only reads
        live = live && filter->AcceptsRaycast(pointer.position, camera);
      }
    }
  }
  // Nothing under the canvas can be hit: the depth it would count is never read.
  if (live) {
    uncounted_.clear();
    Pass pass{pointer, camera, 0, results, uncounted_};
    trail_->Restart();
    Walk(Owner(), pass, above, nullptr, 0);
  }
  return !camera && !outsideAsked_;
}

void UiCanvasRaycaster::TakeIgnoring() {
  if (ignoringTaken_) return;
  CanvasGroup::CollectIgnoringPaths(ignoring_);
  ignoringTaken_ = true;
}

void UiCanvasRaycaster::BeforeOutsideFilter(Pass* pass) {
  outsideAsked_ = true;
  if (pass) Settle(*pass);
  TakeIgnoring();
}

int UiCanvasRaycaster::Settle(Pass& pass) {
  int added = 0;
  for (const Object* o : pass.uncounted) {
    for (const Object* child : o->Transform().Children()) added += Count(*child);
  }
  pass.uncounted.clear();
  pass.depth += added;
  return added;
}

int UiCanvasRaycaster::Count(const Object& o) {
  if (!o.ActiveSelf() || o.DestroyRequested()) return 0;
  const UiNodeParts& parts = UiNodeParts::Of(o, counting_);
  if (parts.HasRaycaster()) return 0;  // never the canvas's own object: only children are counted
  int n = static_cast<int>(parts.graphics.size());
  for (const Object* child : o.Transform().Children()) n += Count(*child);
  return n;
}

void UiCanvasRaycaster::Walk(const Object& o, Pass& pass, const CanvasGroup::Inherited& above,
                             const Matrix4x4* parentWorld, std::size_t depth) {
  const UiNodeTrail::Node node = trail_->Next(o, scratch_, depth);
  const UiNodeParts& parts = node.parts;
  if (&o != &Owner() && parts.HasRaycaster()) return;
  const CanvasGroup::Inherited groups = parts.anyGroups ? CanvasGroup::Fold(parts.groups, above) : above;
  bool live = true;  // hits can still come from this node and below
  // A filter refuses the point for the whole subtree; a blocking group stops it but where a
  // group below ignores it.
  for (std::size_t i = 0, n = parts.anyFilters ? parts.filters.size() : 0; i < n; ++i) {
    const auto& f = parts.filters[i];
    if (f.component->DestroyRequested() || !f.component->Enabled()) continue;
    if (!IsExactly<UiRectMask>(*f.component)) BeforeOutsideFilter(&pass);  // a mask only reads
    if (!f.part->AcceptsRaycast(pass.pointer.position, pass.camera)) {
      live = false;
      break;
    }
  }
  if (live && !groups.raycasts) {
    TakeIgnoring();
    if (std::find(ignoring_.begin(), ignoring_.end(), &o) == ignoring_.end()) live = false;
  }
  std::optional<Matrix4x4> composed;
  UiNodeParts::World* kept = node.world;
  const Matrix4x4* world =
      live ? &UiNodeParts::WorldOf(o.Transform(), Owner().Transform(), parentWorld, kept, composed) : nullptr;
  for (const Graphic* g : parts.graphics) {
    const int order = pass.depth++;
    if (!live || !groups.raycasts || !g->raycastTarget || !g->Enabled() || g->DestroyRequested()) continue;
    const UiRect* rect = parts.rect;
    if (!rect) continue;
    Vector3 point;
    Vector2 local;
    if (kept && !pass.camera) {
      // A resting overlay pointer over a node that did not move meets its plane where it did.
      if (!kept->probed || kept->probe != pass.pointer.position) {
        kept->crossed = UiRectUtility::ScreenPointToPlane(*world, pass.pointer.position, nullptr, kept->worldPoint,
                                                          kept->localPoint);
        kept->probe = pass.pointer.position;
        kept->probed = true;
      }
      if (!kept->crossed) continue;
      point = kept->worldPoint;
      local = kept->localPoint;
    } else if (!UiRectUtility::ScreenPointToPlane(*world, pass.pointer.position, pass.camera, point, local)) {
      continue;
    }
    if (!rect->rect().Contains(local)) continue;
    const UiCanvas* sorting = UiCanvas::Nearest(o);
    const UiCanvas& by = sorting ? sorting->SortingCanvas() : *Canvas();
    nearest_.push_back(sorting);
    UiRaycastHit& r = pass.results.emplace_back();
    r.object = o.GetHandle();
    r.tag = o.Tag();
    r.layer = o.Layer();
    r.kind = RaycasterKind::Graphic;
    r.sortingLayer = UiCanvas::SortingLayerRank(by.sortingLayerName);
    r.sortOrder = by.sortingOrder;
    r.depth = order + Settle(pass);
    r.screenPosition = pass.pointer.position;
    r.worldPosition = point;
    r.worldNormal = Vector3(-glm::normalize(glm::cross(glm::vec3((*world)[0]), glm::vec3((*world)[1]))));
    if (pass.camera) {
      r.camera = HandleOf(const_cast<Camera&>(*pass.camera));
      r.distance = Vector3::Distance(pass.camera->Transform().position(), point);
    }
  }
  if (!live) {
    if (!o.Transform().Children().empty()) pass.uncounted.push_back(&o);
    return;
  }
  for (const Object* child : o.Transform().Children()) {
    // Most children of a HUD are switched off: not worth a call.
    if (child->ActiveSelf() && !child->DestroyRequested()) Walk(*child, pass, groups, world, depth + 1);
  }
}

}  // namespace engine
