#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own node when unset) on
// the axes switched on. Out of bounds, Elastic stretches like rubber while dragged and
// springs back (smoothed over `elasticity` seconds); Clamped stops at the edges; Unrestricted
// lets it go. With inertia a released drag glides on, its velocity multiplied by
// decelerationRate each second, and stops below 1 pixel per second. Motion runs on
// unscaled time in the late calls, before layout. Clip the content by a UiRectMask on the
// viewport.
//
// Normalized positions run 0..1: horizontally 0 shows the content's left edge, vertically 0
// its bottom edge.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class UiRect;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class UiScrollRect : public Component, public IUiBeginDrag, public IUiDrag, public IUiEndDrag {
 public:
  Handle<UiRect> content;
  Handle<UiRect> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  Vector2 velocity() const { return *velocity_; }
  void SetVelocity(Vector2 v) { *velocity_ = v; }
  void StopMovement() { *velocity_ = Vector2(); }
  bool Dragging() const { return *dragging_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  // Raised with the normalized position whenever the content moved.
  Event<Vector2>& OnValueChanged() { return *onValueChanged_; }

  // The content's bounds and the viewport's, in the viewport's local space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // One step of the motion over dt seconds (the late call runs it with the frame's time).
  void Step(float dt);

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  UiRect* View() const;
  Vector2 Offset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void SetNormalized(int axis, float v);

  Fresh<Vector2> velocity_;
  Fresh<bool> dragging_;
  Fresh<Vector2> pointerStart_;
  Fresh<Vector2> contentStart_;
  Fresh<Vector2> previousPosition_;
  Fresh<Event<Vector2>> onValueChanged_;
};

}  // namespace engine
