/*
 * Holds a node's layout inputs and passes each accepted change to the layout queue. The anchor,
 * pivot, position and size setters go through Assign, which ends in MarkDirty; the offset setters
 * are built from the size and position setters. Scale and rotation bypass this path and go
 * straight to the transform. rect_ is only read here, so sizes and corners show the last layout
 * until the queue is run.
 */
#include "engine/ui/UiRect.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// The bookkeeping flags are left at their defaults on purpose: a copied queued_ of true would make
// MarkDirty skip the clone, which is in no queue yet.
UiRect::UiRect(const UiRect& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      rect_(other.rect_),
      dimensionsChanged_(other.dimensionsChanged_) {}

void UiRect::OnCreate() {
  dirty_ = false;  // MarkDirty queues it
  MarkDirty();
}

void UiRect::MarkDirty() {
  UiLayout& layout = UiLayout::Current();
  // True when the node is marked during its own size notice. cycle_ also keeps the warning from
  // repeating while it is set.
  if (layout.NoticeOwner() == this && !cycle_) {
    cycle_ = true;
    Log::Warning(Format("[UI] The size of '{0}' depends on itself; its layout stops after one more pass.",
                        Owner().Name()),
                 this);
  }
  dirty_ = true;
  // However many setters run before the layout, the node enters the queue once.
  if (!queued_) {
    queued_ = true;
    layout.Queue(*this);
  }
}

void UiRect::Refuse(const char* field) const {
  Log::Warning(Format("[UI] Refused a non-finite {0} on '{1}'.", field, Owner().Name()), this);
}

bool UiRect::Accept(Vector2 v, const char* field) const {
  if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
  Refuse(field);
  return false;
}

void UiRect::Assign(Vector2& field, Vector2 v, const char* name) {
  // The field is written only after both tests, so a refused value keeps the old one and queues
  // nothing.
  if (v == field || !Accept(v, name)) return;
  field = v;
  MarkDirty();
}

void UiRect::SetAnchorMin(Vector2 v) { Assign(anchorMin_, v, "anchorMin"); }

void UiRect::SetAnchorMax(Vector2 v) { Assign(anchorMax_, v, "anchorMax"); }

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

void UiRect::SetPivot(Vector2 v) { Assign(pivot_, v, "pivot"); }

void UiRect::SetAnchoredPosition(Vector2 v) { Assign(anchoredPosition_, v, "anchoredPosition"); }

void UiRect::SetSizeDelta(Vector2 v) { Assign(sizeDelta_, v, "sizeDelta"); }

// With position 10, size 100 and pivot 0.5 on one axis, this gives 10 - 50 = -40 and offsetMax
// gives 60.
Vector2 UiRect::offsetMin() const {
  return Vector2(anchoredPosition_ - Vector2(sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y));
}

Vector2 UiRect::offsetMax() const {
  return Vector2(anchoredPosition_ + Vector2(sizeDelta_.x * (1.0f - pivot_.x), sizeDelta_.y * (1.0f - pivot_.y)));
}

void UiRect::SetOffsetMin(Vector2 v) {
  if (!Accept(v, "offsetMin")) return;
  // Taken before the size changes, since offsetMin() reads sizeDelta_. Moving -40 to -60 gives
  // move -20: the size grows from 100 to 120 and the position goes from 10 to 0, so the upper
  // corner stays at 60.
  const Vector2 move = v - offsetMin();
  SetSizeDelta(Vector2(sizeDelta_ - move));
  SetAnchoredPosition(Vector2(anchoredPosition_ + Vector2(move.x * (1.0f - pivot_.x), move.y * (1.0f - pivot_.y))));
}

void UiRect::SetOffsetMax(Vector2 v) {
  if (!Accept(v, "offsetMax")) return;
  // The mirror case: moving 60 to 80 gives size 120 and position 20, and the lower corner stays at
  // -40.
  const Vector2 move = v - offsetMax();
  SetSizeDelta(Vector2(sizeDelta_ + move));
  SetAnchoredPosition(Vector2(anchoredPosition_ + Vector2(move.x * pivot_.x, move.y * pivot_.y)));
}

Vector3 UiRect::localScale() const { return Transform().localScale(); }

void UiRect::SetLocalScale(Vector3 v) {
  if (v == Transform().localScale()) return;
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
    Refuse("localScale");
    return;
  }
  Transform().SetLocalScale(v);
}

float UiRect::zRotation() const {
  float z = Transform().localEulerAngles().z;
  // 270 becomes -90, while 180 stays 180.
  return z > 180.0f ? z - 360.0f : z;
}

void UiRect::SetZRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Refuse("zRotation");
    return;
  }
  const Vector3 e = Transform().localEulerAngles();
  // The x and y angles are carried over, so a tilted node keeps its tilt.
  const Quaternion q = Quaternion::Euler(e.x, e.y, degrees);
  if (q == Transform().localRotation()) return;
  Transform().SetLocalRotation(q);
}

std::array<Vector3, 4> UiRect::LocalCorners() const {
  const Rect r = rect_;
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> UiRect::WorldCorners() const {
  std::array<Vector3, 4> corners = LocalCorners();
  // The matrix is current but the corners come from the last layout; with a layout pending, call
  // ForceUpdate first.
  const Matrix4x4 m = Transform().localToWorldMatrix();
  for (Vector3& c : corners) {
    const glm::vec4 w = m * glm::vec4(c.x, c.y, c.z, 1.0f);
    c = Vector3(w.x, w.y, w.z);
  }
  return corners;
}

int UiRect::SiblingIndex() const { return Transform().GetSiblingIndex(); }

void UiRect::SetSiblingIndex(int index) { Transform().SetSiblingIndex(index); }

void UiRect::SetParent(engine::Transform* parent) {
  if (parent == Transform().parent()) return;
  Transform().SetParent(parent, false);
  // The anchors keep their numbers but now refer to another parent rectangle, so the place must be
  // worked out again.
  MarkDirty();
}

void UiRect::ForceUpdate() {
  // Does nothing when there is no current layout.
  if (UiLayout* layout = UiLayout::CurrentOrNull()) layout->Run();
}

}  // namespace engine
