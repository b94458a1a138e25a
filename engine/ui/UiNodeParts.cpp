/*
 * Sorts an object's components by kind for the tree walks and composes the world matrices kept
 * beside them. Kept re-sorts the parts stored on a node's UiRect only when the components stamp
 * differs, and Of falls back to the caller's scratch when there is no UiRect. Record is the slower
 * path behind UiNodeTrail::Next, filling the entry that later walks match. The lists hold plain
 * pointers without ownership, so they may be read only while the stamp still matches.
 */
#include "engine/ui/UiNodeParts.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasRaycaster.h"
#include "engine/ui/UiMeshModifier.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectMask.h"
#include "engine/ui/UiRectUtility.h"

#include <typeinfo>

namespace engine {

namespace {
bool Live(const Component& c) { return c.Enabled() && !c.DestroyRequested(); }
}  // namespace

void UiNodeParts::Sort(const Object& object) {
  rect = nullptr;
  canvas = nullptr;
  graphics.clear();
  groups.clear();
  masks.clear();
  raycasters.clear();
  filters.clear();
  modifiers.clear();
  // Lists keep component order. Disabled parts and those pending destruction are listed too,
  // because toggling them need not change the stamp; only rect and canvas skip components pending
  // destruction.
  for (const auto& owned : object.Components()) {
    Component* c = owned.get();
    if (auto* r = dynamic_cast<const UiRect*>(c)) {
      if (!rect && !c->DestroyRequested()) rect = r;
      continue;
    }
    if (auto* g = dynamic_cast<Graphic*>(c)) graphics.push_back(g);
    if (auto* g = dynamic_cast<const CanvasGroup*>(c)) groups.push_back(g);
    if (auto* v = dynamic_cast<const UiCanvas*>(c); v && !canvas && !c->DestroyRequested()) canvas = v;
    if (dynamic_cast<const UiRectMask*>(c)) masks.push_back(c);
    if (dynamic_cast<const UiCanvasRaycaster*>(c)) raycasters.push_back(c);
    if (auto* f = dynamic_cast<const IUiRaycastFilter*>(c)) filters.push_back({f, c});
    // The interface is not itself a Component, so both views of the object are stored: one to
    // call, one to read its enabled flag.
    if (auto* m = dynamic_cast<IUiMeshModifier*>(c)) modifiers.push_back({m, c});
  }
  anyGroups = !groups.empty();
  anyMasks = !masks.empty();
  anyRaycasters = !raycasters.empty();
  anyFilters = !filters.empty();
  anyModifiers = !modifiers.empty();
  stamp = object.ComponentsStamp();
}

bool UiNodeParts::AnyLive(const std::vector<const Component*>& list) {
  for (const Component* c : list) {
    if (Live(*c)) return true;
  }
  return false;
}

const UiNodeParts* UiNodeParts::Kept(const Object& object) {
  // The first UiRect as GetComponent finds it. A node's UiRect is nearly always its first
  // component, or its second after a canvas: exact types are told apart without a cast.
  const UiRect* rect = nullptr;
  for (const auto& owned : object.Components()) {
    const Component* c = owned.get();
    if (c->DestroyRequested()) continue;
    if (IsExactly<UiRect>(*c)) {
      rect = static_cast<const UiRect*>(c);
      break;
    }
    if (IsExactly<UiCanvas>(*c)) continue;
    if ((rect = dynamic_cast<const UiRect*>(c))) break;
  }
  if (!rect) return nullptr;
  // The parts are reached through a pointer, so they can be refreshed even though the rect is
  // const.
  UiNodeParts& parts = *rect->parts_;
  if (parts.stamp != object.ComponentsStamp()) {
    parts.Sort(object);
    parts.kept = true;
  }
  return &parts;
}

const UiNodeParts& UiNodeParts::Of(const Object& object, UiNodeParts& scratch) {
  if (const UiNodeParts* kept = Kept(object)) return *kept;
  scratch.Sort(object);
  return scratch;
}

UiNodeTrail::Node UiNodeTrail::Record(std::size_t at, const Object& object, std::deque<UiNodeParts>& scratch,
                                      std::size_t depth) {
  const UiNodeParts* kept = UiNodeParts::Kept(object);
  // The empty world has a null top, which matches no walk, so WorldOf composes the matrix before
  // its first use.
  Entry fresh{&object, object.InstanceId(), object.ComponentsStamp(), kept, {}};
  if (at >= size_) {
    // With 16 entries to a chunk, index 16 opens chunk 1 at slot 0. Existing chunks are not moved,
    // so matrix pointers handed out earlier in the walk hold.
    if ((at >> ChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<Entry[]>(ChunkSize));
    size_ = at + 1;
  }
  Entry& e = At(at);
  e = fresh;
  if (kept) return Node{*kept, &e.world};
  if (scratch.size() <= depth) scratch.resize(depth + 1);
  // One slot per depth: the next node without a UiRect at this depth overwrites it, so the
  // returned parts must not be held past that.
  UiNodeParts& parts = scratch[depth];
  parts.Sort(object);
  return Node{parts, nullptr};
}

Matrix4x4 UiNodeParts::Compose(const Transform& t, const Transform& top, const Matrix4x4* parentWorld, World* kept) {
  // As the transform composes it (parent's matrix times the local one), so the product is
  // the same as its own world matrix.
  const Matrix4x4 world = parentWorld ? *parentWorld * UiRectUtility::LocalMatrix(t) : t.localToWorldMatrix();
  if (kept) {
    // Shared by all walks and incremented before use, so the first serial is 1 and 0 remains the
    // value of a matrix never composed. Replacing the whole World also drops the pointer crossing
    // found under the old matrix.
    static std::uint64_t serials = 0;
    *kept = World{t.ChangeStamp(), &top, ++serials, false, false, {}, {}, {}, world};
  }
  return world;
}

}  // namespace engine
