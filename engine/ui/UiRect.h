#pragma once
// A UI node's rectangle. Its place is given relative to the parent node's rectangle: the
// anchors (fractions of the parent rectangle; apart, the node stretches with the parent),
// the pivot (the node's own fixed point, as a fraction of its size), the anchored position
// (the pivot's offset from the anchor reference point) and the size delta (the size beyond
// the anchors' span). The layout pass turns these into the rectangle and the transform's
// local x and y; the transform keeps the local scale, the z rotation and the depth.
//
// Setters compare first: an equal value changes nothing and schedules no layout. A
// non-finite value is refused with a warning. Layout runs once a frame after the late
// calls; ForceUpdate lays out at once, before reading sizes.
//
// A node whose parent has no UiRect is placed as if the parent's rectangle were a point at
// the parent's origin. A root canvas drives its own node from the screen (UiCanvas).
// Reparent nodes through SetParent so the new place is laid out.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiNodeParts.h"

namespace engine {

class UiLayout;

class UiRect : public Component {
 public:
  UiRect() = default;
  UiRect(const UiRect& other);

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // The lower-left and upper-right corners' offsets from their anchors.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);

  // On the object's transform (no layout needed: the world corners follow at once).
  Vector3 localScale() const;
  void SetLocalScale(Vector3 v);
  // Degrees about the view axis, in (-180, 180].
  float zRotation() const;
  void SetZRotation(float degrees);

  // The laid-out rectangle in local space, relative to the pivot.
  Rect rect() const { return rect_; }
  // Corners in local and world space: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;

  // Raised after a layout pass changed the rectangle's width or height.
  Event<>& DimensionsChanged() { return dimensionsChanged_; }

  // Drawing and raycast order is hierarchy order: later siblings are on top.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Reparents the object and schedules the new place (local values kept, as the layout
  // derives the position from the new parent).
  void SetParent(engine::Transform* parent);

  // Whether a layout of this node is still to come.
  bool LayoutPending() const { return dirty_; }
  // Schedules a layout of this node (setters do it themselves).
  void MarkDirty();
  // Lays out everything pending now.
  static void ForceUpdate();

 protected:
  void OnCreate() override;

 private:
  friend class UiLayout;
  friend struct UiNodeParts;
  void Refuse(const char* field) const;
  bool Accept(Vector2 v, const char* field) const;
  void Assign(Vector2& field, Vector2 v, const char* name);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  Rect rect_;
  // Layout bookkeeping; a clone starts dirty and unqueued.
  bool dirty_ = true;
  bool queued_ = false;
  bool cycle_ = false;  // its own size notice resized it: the next pass raises none
  Event<> dimensionsChanged_;
  // The node's components sorted by kind (a clone sorts its own).
  mutable Fresh<UiNodeParts> parts_;
};

}  // namespace engine
