/*
 * Turns queued UiRects into placed rectangles once a frame through the LateUpdate hook that the
 * constructor adds. Run first marks root canvases whose state differs from the one applied, lets
 * the fitters refit, then takes the dirty list and calls LayOut, which recurses into children only
 * where a rectangle changed. Size notices gathered on the way are raised last, while running_ is
 * still set. Nodes are held by handle, so one destroyed while queued is skipped; canvases and
 * fitters are raw pointers, so they must be removed before they die.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
// After the components' late calls.
constexpr int LayoutHookOrder = 1000;

bool SameSize(const Rect& a, const Rect& b) { return a.width == b.width && a.height == b.height; }
}  // namespace

UiLayout::UiLayout(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.AddHook(FramePhase::LateUpdate, LayoutHookOrder, [this] { Run(); });
}

UiLayout::~UiLayout() { runtime_.RemoveHook(hook_); }

UiLayout* UiLayout::CurrentOrNull() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindExtension<UiLayout>() : nullptr;
}

UiLayout& UiLayout::Current() { return Runtime::Current().Extension<UiLayout>(); }

// Duplicates are not filtered here: a second entry for the same node finds dirty_ already cleared
// and costs no layout.
void UiLayout::Queue(UiRect& rect) { dirty_.push_back(HandleOf(rect)); }

void UiLayout::AddCanvas(UiCanvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiLayout::RemoveCanvas(UiCanvas& canvas) { std::erase(canvases_, &canvas); }

void UiLayout::AddFitter(SafeAreaFitter& fitter) {
  if (std::find(fitters_.begin(), fitters_.end(), &fitter) == fitters_.end()) fitters_.push_back(&fitter);
}

void UiLayout::RemoveFitter(SafeAreaFitter& fitter) { std::erase(fitters_, &fitter); }

void UiLayout::Run() {
  // A ForceUpdate from a notice handler leaves its changes to the next pass.
  if (running_) return;
  running_ = true;
  // Root canvases follow the screen, the scaler and the camera.
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    UiCanvas* c = canvases_[i];
    if (!c->IsRootCanvas()) continue;
    // LayOut writes applied_ when it places the canvas, so an unchanged root costs one comparison
    // here.
    if (c->CurrentRootState() == c->applied_) continue;
    if (UiRect* node = c->Node()) node->MarkDirty();
  }
  // Must come before the dirty list is taken, so that a node queued by a refit is laid out in this
  // pass.
  for (std::size_t i = 0; i < fitters_.size(); ++i) fitters_[i]->Refit();

  if (!dirty_.empty()) {
    ++passes_;
    // Anything queued from here on lands in the other list and waits for the next pass, so the
    // loop below never walks a vector that is growing. Swapping also keeps both buffers' capacity.
    working_.swap(dirty_);
    for (const Handle<UiRect>& h : working_) {
      UiRect* r = h.Get();
      if (!r) continue;
      r->queued_ = false;
      if (r->DestroyRequested()) continue;
      // Parents first: lay out the topmost pending ancestor until this node is done.
      while (r->dirty_) LayOut(*TopDirty(*r));
    }
    working_.clear();

    for (std::size_t i = 0; i < notices_.size(); ++i) {
      UiRect* r = notices_[i].Get();
      if (!r || r->DestroyRequested()) continue;
      // Readable through NoticeOwner() while the handler runs, so a change to this same node can
      // be told apart from changes to others.
      noticeOwner_ = r;
      r->DimensionsChanged().InvokeCatching([r](std::exception_ptr e) { Log::Exception(e, r); });
      noticeOwner_ = nullptr;
    }
    notices_.clear();
  }
  running_ = false;
}

// Climbs to the root without stopping at clean ancestors. With A dirty, B clean and C dirty below,
// C yields A; if A's rectangle then stays the same, C is not reached, and Run's loop asks again
// and gets C.
UiRect* UiLayout::TopDirty(UiRect& node) {
  UiRect* top = &node;
  for (const Transform* t = node.Transform().parent(); t; t = t->parent()) {
    UiRect* p = t->Owner().GetComponent<UiRect>();
    if (p && p->dirty_) top = p;
  }
  return top;
}

void UiLayout::LayOut(UiRect& node) {
  node.dirty_ = false;
  // The mark silences one layout only: it is read and cleared here, so the following size change
  // raises a notice again.
  const bool quiet = node.cycle_;
  node.cycle_ = false;
  ++nodesLaidOut_;
  Transform& t = node.Transform();
  const Rect before = node.rect_;

  UiCanvas* canvas = node.GetComponent<UiCanvas>();
  if (canvas && canvas->Enabled() && canvas->IsRootCanvas()) {
    Rect r;
    Vector3 position, scale;
    Quaternion rotation;
    canvas->RootPlacement(r, position, rotation, scale);
    canvas->applied_ = canvas->CurrentRootState();
    node.rect_ = r;
    if (t.position() != position) t.SetPosition(position);
    if (t.rotation() != rotation) t.SetRotation(rotation);
    if (t.lossyScale() != scale) {
      const Transform* p = t.parent();
      const Vector3 ps = p ? p->lossyScale() : Vector3::one();
      // The wanted scale is in world terms, so the parent's is divided out: 0.01 under a parent
      // scaled 2 gives a local 0.005. A zero parent scale gives 0 instead of infinity.
      auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
      t.SetLocalScale(Vector3(div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)));
    }
  } else {
    Rect parent;
    if (const Transform* pt = t.parent()) {
      if (const UiRect* p = pt->Owner().GetComponent<UiRect>()) parent = p->rect_;
    }
    // Example on one axis: parent xMin -100 and width 200, anchors 0 and 1, sizeDelta -20, pivot
    // 0.5, anchoredPosition 0. The span is 200, the size 180, the position 0, and the rectangle
    // runs from -90 to 90 around the pivot.
    const Vector2 aMin(parent.xMin() + node.anchorMin_.x * parent.width,
                       parent.yMin() + node.anchorMin_.y * parent.height);
    const Vector2 aMax(parent.xMin() + node.anchorMax_.x * parent.width,
                       parent.yMin() + node.anchorMax_.y * parent.height);
    const Vector2 span = aMax - aMin;
    const Vector2 size = span + node.sizeDelta_;
    const Vector2 reference(aMin.x + span.x * node.pivot_.x, aMin.y + span.y * node.pivot_.y);
    const Vector2 at = reference + node.anchoredPosition_;
    node.rect_ = Rect(-node.pivot_.x * size.x, -node.pivot_.y * size.y, size.x, size.y);
    const Vector3 local = t.localPosition();
    if (local.x != at.x || local.y != at.y) t.SetLocalPosition(Vector3(at.x, at.y, local.z));
  }

  // A node that only moved stops here, since its children's anchors depend on the rectangle and
  // not on the position. Dirty descendants still have their own queue entries.
  if (node.rect_ == before) return;
  t.NoteChange();  // the raycasts read the rectangle
  if (!SameSize(node.rect_, before)) {
    if (!quiet && !node.dimensionsChanged_.Empty()) notices_.push_back(HandleOf(node));
  }
  // The children's anchors refer to this rectangle.
  for (Object* child : t.Children()) {
    if (UiRect* c = child->GetComponent<UiRect>()) LayOut(*c);
  }
}

}  // namespace engine
