/*
 * Builds tweens for single UI values from an end value and a small getter and setter pair. Bound
 * wraps the pair in handle checks, passes it to Tweens::To and ties the tween to the component.
 * End values go through unclamped.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Object.h"
#include "engine/text/Utf16.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

// Reads and writes through a handle, so a write can never reach a dead component; the
// binding ends the tween with the component anyway.
template <class C, class T, class Get, class Set>
Tween Bound(C& component, T end, float duration, Get get, Set set) {
  const Handle<C> h = HandleOf(component);
  // A dead component reads as T{}, such as 0 for a float, and the write is skipped. Both callables
  // are captured by value because the tween outlives this call.
  return Tweens::To([h, get]() -> T { return h ? get(*h) : T{}; },
                    [h, set](T v) {
                      if (h) set(*h, v);
                    },
                    end, duration)
      .WithTarget(&component)
      .BindTo(component);
}

}  // namespace

Tween UiTweens::AnchorPos(UiRect& rect, Vector2 to, float duration) {
  return Bound(rect, to, duration, [](UiRect& r) { return r.anchoredPosition(); },
               [](UiRect& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

Tween UiTweens::SizeDelta(UiRect& rect, Vector2 to, float duration) {
  return Bound(rect, to, duration, [](UiRect& r) { return r.sizeDelta(); },
               [](UiRect& r, Vector2 v) { r.SetSizeDelta(v); });
}

Tween UiTweens::Scale(UiRect& rect, Vector3 to, float duration) {
  return Bound(rect, to, duration, [](UiRect& r) { return r.localScale(); },
               [](UiRect& r, Vector3 v) { r.SetLocalScale(v); });
}

Tween UiTweens::Scale(UiRect& rect, float uniform, float duration) {
  return Scale(rect, Vector3(uniform, uniform, uniform), duration);
}

Tween UiTweens::ZRotation(UiRect& rect, float toDegrees, float duration) {
  // The end angle is not wrapped to the shorter way: from 170 to -170 the values differ by -340
  // degrees, not 20.
  return Bound(rect, toDegrees, duration, [](UiRect& r) { return r.zRotation(); },
               [](UiRect& r, float z) { r.SetZRotation(z); });
}

Tween UiTweens::ColorTo(Graphic& graphic, Color to, float duration) {
  return Bound(graphic, to, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
}

Tween UiTweens::Fade(Graphic& graphic, float to, float duration) {
  // Red, green and blue stay as they are. ColorTo writes alpha too, so running both on one graphic
  // makes them compete for it.
  return Bound(graphic, to, duration, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
}

Tween UiTweens::Fade(CanvasGroup& group, float to, float duration) {
  return Bound(group, to, duration, [](CanvasGroup& g) { return g.alpha; },
               [](CanvasGroup& g, float a) { g.alpha = a; });
}

Tween UiTweens::Fill(UiImage& image, float to, float duration) {
  return Bound(image, to, duration, [](UiImage& i) { return i.fillAmount; },
               [](UiImage& i, float f) { i.fillAmount = f; });
}

Tween UiTweens::VisibleCharacters(UiText& text, int to, float duration) {
  return Bound(
      text, to, duration,
      [](UiText& t) {
        // A negative count is turned into a real length: "Hello" at -1 starts from 5. For a reveal
        // from nothing, maxVisibleCharacters must be 0 before the start is read.
        return t.maxVisibleCharacters < 0 ? static_cast<int>(Utf16Length(t.text)) : t.maxVisibleCharacters;
      },
      [](UiText& t, int n) { t.maxVisibleCharacters = n; });
}

}  // namespace engine
