/*
 * Stateless helpers for timing, rounding, pointer tests and UI geometry. The delays run as
 * routines on the host component passed in. The layer test feeds raycast hits from the event
 * router into a name comparison, and scroll centring builds on the widget centre point computed
 * here.
 */
#include "ui/framework/views/Utility.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollRect.h"

namespace {
// Takes the action by value so that the routine's own frame keeps it alive across the wait; a
// reference could dangle once the caller has returned.
engine::Routine DelayRoutine(std::function<void()> action, float time) {
  co_await engine::WaitSeconds(time);
  if (action) action();
}
engine::Routine NextFrameRoutine(std::function<void()> action) {
  co_await engine::EndOfFrame{};
  if (action) action();
}
}  // namespace

engine::RoutineHandle Utility::Delay(engine::Component& host, std::function<void()> action, float time) {
  return host.StartRoutine(DelayRoutine(std::move(action), time));
}

engine::RoutineHandle Utility::DelayToNextFrame(engine::Component& host, std::function<void()> action) {
  return host.StartRoutine(NextFrameRoutine(std::move(action)));
}

bool Utility::IsLayerInMask(int mask, int layer) {
  // The second modulo brings negative layers into 0..31, as C++ keeps the sign of the remainder:
  // 33 becomes 1, and -31 becomes 1 as well.
  const int shift = ((layer % 32) + 32) % 32;
  return static_cast<int>(static_cast<unsigned>(mask) & (1u << shift)) > 0;
}

// Scales, rounds to a whole number and scales back. Round(0.125, 2) gives x = 12.5 and stays at
// the even 12, so 0.12; Round(0.375, 2) gives 37.5 and moves from the odd 37 to 38, so 0.38.
// Truncation goes towards zero, so an odd negative steps down: -37.5 becomes -38.
double Utility::Round(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  const double x = value * scale;
  const double whole = std::trunc(x);
  const double f = x - whole;
  double r;
  if (f == 0.5 || f == -0.5) {
    const bool even = std::fmod(whole, 2.0) == 0.0;
    r = even ? whole : whole + (x < 0 ? -1.0 : 1.0);
  } else {
    r = x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
  }
  return r / scale;
}

bool Utility::CheckTouchUI() {
  engine::PointerEvent pointer;
  const engine::Vector3 m = engine::Input::MousePosition();
  pointer.position = {m.x, m.y};
  std::vector<engine::UiRaycastHit> hits;
  engine::UiEventRouter::RaycastCurrent(pointer, hits);
  return !hits.empty();
}

// The touch position is used for exactly one touch; otherwise the pointer keeps its default
// position.
std::vector<engine::UiRaycastHit> Utility::GetEventSystemRaycastResults() {
  engine::PointerEvent pointer;
  if (engine::Input::TouchCount() == 1) pointer.position = engine::Input::GetTouch(0).position;
  std::vector<engine::UiRaycastHit> hits;
  engine::UiEventRouter::RaycastCurrent(pointer, hits);
  return hits;
}

bool Utility::IsPointerOverUIElement(const std::vector<engine::UiRaycastHit>& results, std::string_view layerName) {
  const int layer = engine::Layers::NameToLayer(layerName);
  for (const engine::UiRaycastHit& h : results) {
    if (const engine::Object* o = h.object.Get(); o && o->Layer() == layer) return true;
  }
  return false;
}

bool Utility::IsPointerOverLayerElement(std::string_view layerName) {
  return IsPointerOverUIElement(GetEventSystemRaycastResults(), layerName);
}

// Finds the rect's centre whatever its pivot is. For a 200 by 100 rect with pivot (0, 0), the
// offset is (100, 50). Without a parent, the local point already is the world point.
engine::Vector3 Utility::GetWidgetWorldPoint(const engine::UiRect& rect) {
  const engine::Vector2 pivot = rect.pivot();
  const engine::Rect r = rect.rect();
  const engine::Vector3 local = rect.Transform().localPosition() +
                                engine::Vector3((0.5f - pivot.x) * r.width, (0.5f - pivot.y) * r.height, 0.0f);
  const engine::Transform* parent = rect.Transform().parent();
  return parent ? parent->TransformPoint(local) : local;
}

engine::Vector3 Utility::GetWorldPointInWidget(const engine::UiRect& rect, const engine::Vector3& worldPoint) {
  return rect.Transform().InverseTransformPoint(worldPoint);
}

void Utility::ScrollRectCenterOnItem(engine::UiScrollRect& scrollRect, engine::UiRect& target) {
  engine::UiRect* self = scrollRect.Owner().GetComponent<engine::UiRect>();
  engine::UiRect* content = scrollRect.content.Get();
  engine::UiRect* viewport = scrollRect.viewport.Get() ? scrollRect.viewport.Get() : self;
  if (!self || !content || !viewport) return;
  // Both centres are taken into the scroll rect's own space, so their difference has the same
  // units as span.
  const engine::Vector3 t = self->Transform().InverseTransformPoint(GetWidgetWorldPoint(target));
  const engine::Vector3 c = self->Transform().InverseTransformPoint(GetWidgetWorldPoint(*viewport));
  engine::Vector2 pos = scrollRect.normalizedPosition();
  const engine::Vector2 span(content->rect().width - self->rect().width, content->rect().height - self->rect().height);
  // With content 1000 wide in a 400 wide rect, span is 600; a target 150 right of centre raises
  // pos.x by 0.25. A zero span leaves nothing to scroll and would divide by zero.
  if (scrollRect.horizontal && span.x != 0.0f) pos.x -= (c.x - t.x) / span.x;
  if (scrollRect.vertical && span.y != 0.0f) pos.y -= (c.y - t.y) / span.y;
  if (scrollRect.movementType != engine::MovementType::Unrestricted) {
    pos.x = engine::Clamp01(pos.x);
    pos.y = engine::Clamp01(pos.y);
  }
  scrollRect.SetNormalizedPosition(pos);
}
