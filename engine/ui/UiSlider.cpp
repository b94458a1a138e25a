/*
 * Keeps a number within two bounds and mirrors it in the anchors of a fill and a handle. Every
 * change of the number by a setter or the pointer goes through Set, which refuses non-finite
 * input, clamps, redraws and then notifies. Pointer presses and drags are turned into a fraction
 * of the track and enter through SetNormalizedValue. Enabling clamps the stored value directly and
 * raises no event.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/format/Format.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectUtility.h"

namespace engine {

namespace {
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

UiSlider::UiSlider(const UiSlider& other)
    : UiSelectable(other),
      IUiDrag(),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      min_(other.min_),
      max_(other.max_),
      whole_(other.whole_),
      direction_(other.direction_),
      value_(other.value_),
      onValueChanged_(other.onValueChanged_) {}

void UiSlider::SetMinValue(float v) {
  if (v == min_ || !std::isfinite(v)) return;
  min_ = v;
  // Set returns early when the value still fits, yet its place on the track has changed, so the
  // visuals are updated separately: 5 in 0..10 sits at 0.5, and at 0.25 once the maximum is 20.
  Set(value_, true);
  UpdateVisuals();
}

void UiSlider::SetMaxValue(float v) {
  if (v == max_ || !std::isfinite(v)) return;
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void UiSlider::SetWholeNumbers(bool on) {
  if (on == whole_) return;
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void UiSlider::SetDirection(SliderDirection d) {
  if (d == direction_) return;
  direction_ = d;
  UpdateVisuals();
}

void UiSlider::SetValue(float v) { Set(v, true); }

void UiSlider::SetValueWithoutNotify(float v) { Set(v, false); }

float UiSlider::Clamped(float v) const {
  // The bounds may be given in reverse, while std::clamp needs the lower one first.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  float c = std::clamp(v, lo, hi);
  if (whole_) c = std::nearbyint(c);  // halves to even
  return c;
}

void UiSlider::Set(float v, bool notify) {
  if (!std::isfinite(v)) {
    Log::Warning(Format("[UI] Refused a non-finite value on slider '{0}'.", Owner().Name()), this);
    return;
  }
  const float c = Clamped(v);
  if (c == value_) return;
  // The value and the visuals are settled before the handlers run, so a handler reads the new
  // value, and setting that same value again from it ends at the test above.
  value_ = c;
  UpdateVisuals();
  if (notify) onValueChanged_.InvokeCatching([this](std::exception_ptr e) { Log::Exception(e, this); }, value_);
}

float UiSlider::normalizedValue() const {
  // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, the value 2.5 gives
  // -7.5 / -10 = 0.75.
  if (min_ == max_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void UiSlider::SetNormalizedValue(float v) {
  // Passed on raw so that Set refuses it with its warning; clamping first would turn infinity into
  // a valid 1.
  if (!std::isfinite(v)) return Set(v, true);
  Set(min_ + (max_ - min_) * std::clamp(v, 0.0f, 1.0f), true);
}

void UiSlider::UpdateVisuals() {
  const int axis = Horizontal(direction_) ? 0 : 1;
  const float n = normalizedValue();
  const bool reversed = Reversed(direction_);
  if (UiRect* fill = fillRect.Get()) {
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    // At 0.25 a reversed fill spans 0.75..1 along the axis, a normal one 0..0.25.
    if (reversed) {
      SetAxis(lo, axis, 1.0f - n);
    } else {
      SetAxis(hi, axis, n);
    }
    fill->SetAnchors(lo, hi);
  }
  if (UiRect* handle = handleRect.Get()) {
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    const float at = reversed ? 1.0f - n : n;
    // Both anchors meet at one point along the axis, while across it they still span 0..1.
    SetAxis(lo, axis, at);
    SetAxis(hi, axis, at);
    handle->SetAnchors(lo, hi);
  }
}

void UiSlider::OnEnable() {
  UiSelectable::OnEnable();
  value_ = Clamped(value_);
  UpdateVisuals();
}

void UiSlider::FollowPointer(const PointerEvent& e) {
  // The area the handle or fill moves in, else the slider itself.
  const UiRect* area = nullptr;
  // The handle comes before the fill, and the pointer is measured in the parent's rectangle
  // because the part's own anchors move with the value.
  for (const Handle<UiRect>& part : {handleRect, fillRect}) {
    const UiRect* r = part.Get();
    const engine::Transform* parent = r ? r->Transform().parent() : nullptr;
    if (parent && (area = parent->Owner().GetComponent<UiRect>())) break;
  }
  if (!area) area = GetComponent<UiRect>();
  if (!area) return;
  Vector2 local;
  if (!UiRectUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera.Get(), local)) return;
  const Rect r = area->rect();
  const int axis = Horizontal(direction_) ? 0 : 1;
  const float size = axis == 0 ? r.width : r.height;
  if (size == 0.0f) return;
  float t = std::clamp(((axis == 0 ? local.x - r.xMin() : local.y - r.yMin())) / size, 0.0f, 1.0f);
  // Undoes the mirroring in UpdateVisuals: a pointer at 0.2 gives 0.8, which is drawn back at 0.2.
  if (Reversed(direction_)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void UiSlider::OnPointerDown(const PointerEvent& e) {
  UiSelectable::OnPointerDown(e);
  if (e.button == 0 && IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

void UiSlider::OnDrag(const PointerEvent& e) {
  if (e.button == 0 && IsActiveAndEnabled() && IsInteractable()) FollowPointer(e);
}

}  // namespace engine
