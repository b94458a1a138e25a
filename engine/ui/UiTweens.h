#pragma once
// Tweens of UI values. Each one writes through the node's own setters (so equal values
// change nothing and layout follows), has the component as its target (Tweens::Kill(&c)),
// and is bound to it: destroying the node, or the component, kills the tween. Chain the
// usual settings on the result (ease, delay, Unscaled, loops).

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"

namespace engine {

class UiRect;
class Graphic;
class CanvasGroup;
class UiImage;
class UiText;

class UiTweens {
 public:
  static Tween AnchorPos(UiRect& rect, Vector2 to, float duration);
  static Tween SizeDelta(UiRect& rect, Vector2 to, float duration);
  static Tween Scale(UiRect& rect, Vector3 to, float duration);
  static Tween Scale(UiRect& rect, float uniform, float duration);
  // Degrees about the view axis, from the current angle in (-180, 180].
  static Tween ZRotation(UiRect& rect, float toDegrees, float duration);
  static Tween ColorTo(Graphic& graphic, Color to, float duration);
  // The colour's alpha only.
  static Tween Fade(Graphic& graphic, float to, float duration);
  static Tween Fade(CanvasGroup& group, float to, float duration);
  static Tween Fill(UiImage& image, float to, float duration);
  // From the current count (all of the text when -1) to `to`.
  static Tween VisibleCharacters(UiText& text, int to, float duration);
};

}  // namespace engine
