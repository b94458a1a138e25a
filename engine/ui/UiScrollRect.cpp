/*
 * Scrolls a content rectangle within a view by moving the content's anchored position. Dragging
 * sets that position from the pointer, the late update carries it on by velocity or pulls it back,
 * and the normalized setters place it directly. All three go through SetContentPosition, which
 * holds switched-off axes still and raises the change event. Bounds are compared in the view's
 * local space, and Offset turns them into the correction that dragging, spring and clamping share.
 * While a drag lasts, Step moves nothing and just measures the velocity that inertia uses
 * afterwards.
 */
#include "engine/ui/UiScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"

namespace engine {

namespace {

// Damps a pull past the edge so that it nears viewSize but never reaches it, keeping the sign: 100
// over in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// The smoothing spring the elastic return uses (critically damped).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates e^-x without calling exp: x = 1 gives 1/2.715, about 0.368.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // A step that reaches or passes the target lands on it, and the speed becomes 0, so the spring
  // doesn't swing to the other side.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    speed = dt > 0 ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

UiRect* UiScrollRect::View() const {
  if (UiRect* v = viewport.Get()) return v;
  return GetComponent<UiRect>();
}

Rect UiScrollRect::ViewBounds() const {
  const UiRect* v = View();
  return v ? v->rect() : Rect();
}

// Takes the box around all four corners in the view's space, so content rotated or scaled against
// the view is still measured along the view's axes.
Rect UiScrollRect::ContentBounds() const {
  const UiRect* v = View();
  const UiRect* c = content.Get();
  if (!v || !c) return Rect();
  const Matrix4x4 toView = glm::inverse(v->Transform().localToWorldMatrix());
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& w : c->WorldCorners()) {
    const glm::vec4 p = toView * glm::vec4(w.x, w.y, w.z, 1.0f);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// How far the content would have to move back to fill the view after moving by delta.
Vector2 UiScrollRect::Offset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  const UiRect& c = *content;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float mn = axis == 0 ? bounds.xMin() : bounds.yMin();
    float mx = axis == 0 ? bounds.xMax() : bounds.yMax();
    const float vmn = axis == 0 ? view.xMin() : view.yMin();
    const float vmx = axis == 0 ? view.xMax() : view.yMax();
    // Content smaller than the view counts as the view's size about its pivot.
    const float excess = (vmx - vmn) - (mx - mn);
    // With a view of 0 to 100, content 60 high and pivot 1, the 40 spare goes below: content at 40
    // to 100 counts as 0 to 100 and needs no correction.
    if (excess > 0) {
      const float pivot = axis == 0 ? c.pivot().x : c.pivot().y;
      mn -= excess * pivot;
      mx += excess * (1 - pivot);
    }
    mn += delta[axis];
    mx += delta[axis];
    // View 0 to 100 and content 0 to 300 moved by +20 leave a gap of 20 at the low edge, so the
    // offset is -20. The 0.001 slack keeps rounding from counting as a gap.
    const float minOffset = vmn - mn, maxOffset = vmx - mx;
    if (minOffset < -0.001f) offset[axis] = minOffset;
    else if (maxOffset > 0.001f) offset[axis] = maxOffset;
  }
  return offset;
}

void UiScrollRect::SetContentPosition(Vector2 p) {
  UiRect* c = content.Get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  // An unchanged position ends here, so listeners hear of real moves only.
  if (p == now) return;
  c->SetAnchoredPosition(p);
  // The world corners follow the transform at once; layout settles the rest.
  UiRect::ForceUpdate();
  onValueChanged_->Invoke(normalizedPosition());
}

Vector2 UiScrollRect::normalizedPosition() {
  const Rect view = ViewBounds(), bounds = ContentBounds();
  Vector2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float size = axis == 0 ? bounds.width : bounds.height;
    const float viewSize = axis == 0 ? view.width : view.height;
    const float mn = axis == 0 ? bounds.xMin() : bounds.yMin();
    const float vmn = axis == 0 ? view.xMin() : view.yMin();
    if (size <= viewSize + 0.001f) {
      n[axis] = mn > vmn ? 1.0f : 0.0f;
      if (std::fabs(mn - vmn) < 0.001f) n[axis] = 0.0f;
    } else {
      // Content from -50 to 250 in a view of 0 to 100 gives 50 / 200 = 0.25. The branch above
      // keeps the divisor from being zero or negative.
      n[axis] = (vmn - mn) / (size - viewSize);
    }
  }
  return n;
}

void UiScrollRect::SetNormalizedPosition(Vector2 v) {
  SetHorizontalNormalizedPosition(v.x);
  SetVerticalNormalizedPosition(v.y);
}

void UiScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }

void UiScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

void UiScrollRect::SetNormalized(int axis, float v) {
  UiRect* c = content.Get();
  if (!c || !std::isfinite(v)) return;
  const Rect view = ViewBounds(), bounds = ContentBounds();
  const float viewMin = axis == 0 ? view.xMin() : view.yMin();
  const float excess = axis == 0 ? bounds.width - view.width : bounds.height - view.height;
  // Inverts normalizedPosition: 0.25 with 200 of excess puts the content's low edge 50 before the
  // view's. Values outside 0 to 1 are not clamped here.
  const float target = viewMin - v * excess;
  Vector2 p = c->anchoredPosition();
  p[axis] += target - (axis == 0 ? bounds.xMin() : bounds.yMin());
  // Moves along the asked axis even when dragging on it is switched off.
  bool& enabled = axis == 0 ? horizontal : vertical;
  const bool was = enabled;
  enabled = true;
  SetContentPosition(p);
  enabled = was;
}

void UiScrollRect::OnBeginDrag(const PointerEvent& e) {
  const UiRect* v = View();
  if (!v || !content || e.button != 0) return;
  Vector2 local;
  if (!UiRectUtility::ScreenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera.Get(), local)) return;
  *pointerStart_ = local;
  *contentStart_ = content->anchoredPosition();
  *dragging_ = true;
  StopMovement();
}

void UiScrollRect::OnDrag(const PointerEvent& e) {
  const UiRect* v = View();
  if (!*dragging_ || !v || !content) return;
  Vector2 local;
  if (!UiRectUtility::ScreenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera.Get(), local)) return;
  // Measured from the drag's start, not from the last event, so the rubber damping below doesn't
  // build up from one event to the next.
  Vector2 position = *contentStart_ + (local - *pointerStart_);
  const Vector2 offset = Offset(position - content->anchoredPosition());
  position = Vector2(position.x + offset.x, position.y + offset.y);
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    // The offset has already brought the content back to the edge; subtracting the damped part
    // lets it hang over by that much.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void UiScrollRect::OnEndDrag(const PointerEvent& e) {
  if (e.button == 0) *dragging_ = false;
}

void UiScrollRect::OnDisable() {
  *dragging_ = false;
  StopMovement();
}

void UiScrollRect::OnLateUpdate() { Step(Time::UnscaledDeltaTime()); }

void UiScrollRect::Step(float dt) {
  UiRect* c = content.Get();
  if (!c || dt <= 0) return;
  const Vector2 offset = Offset(Vector2());
  Vector2& v = *velocity_;
  if (!*dragging_ && (offset != Vector2() || v != Vector2())) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = v[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        v[axis] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: two steps of 0.01 slow
        // it as much as one of 0.02.
        v[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(v[axis]) < 1) v[axis] = 0;
        position[axis] += v[axis] * dt;
      } else {
        v[axis] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Offset measures from where the content lies now, so it takes the planned move, not the new
      // position.
      const Vector2 back = Offset(Vector2(position - c->anchoredPosition()));
      position = Vector2(position.x + back.x, position.y + back.y);
    }
    SetContentPosition(position);
  }
  if (*dragging_ && inertia) {
    const Vector2 now = c->anchoredPosition();
    const Vector2 fresh = (now - *previousPosition_) / dt;
    // Blends towards the latest speed to even out jerky pointer input: at dt 0.02 a fifth of the
    // difference is taken, and from dt 0.1 up all of it.
    v = v + (fresh - v) * std::min(1.0f, dt * 10);
  }
  *previousPosition_ = c->anchoredPosition();
}

}  // namespace engine
