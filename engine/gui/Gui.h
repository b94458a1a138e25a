#pragma once
// What components call in OnGui to draw the debug GUI. GUI coordinates are pixels with the
// origin at the top left of the display; FromScreen converts a screen position (origin at
// the bottom left). Outside a GUI frame every call does nothing and answers false.
//
// Labels double as identities: two buttons with one label in one window need a "##" suffix
// ("Reset##left") to tell them apart; the part after "##" is not shown.

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Gui {
 public:
  static bool Available();
  static Vector2 DisplaySize();
  static Vector2 FromScreen(const Vector2& screen);

  // Windows: BeginWindow answers whether the content is visible; EndWindow must follow it
  // either way. `placement` (GUI pixels) applies the first time the window appears.
  static bool BeginWindow(std::string_view title, const Rect* placement = nullptr, bool* open = nullptr);
  static void EndWindow();
  static void Text(std::string_view text);
  static void TextColored(const Color& color, std::string_view text);
  static bool Button(std::string_view label);
  static bool Checkbox(std::string_view label, bool& value);
  static bool SliderFloat(std::string_view label, float& value, float min, float max);
  static void Separator();
  static void SameLine();

  // Overlay drawing at fixed GUI positions, behind every window.
  static void Label(const Rect& rect, std::string_view text, const Color& color = Color::white(),
                    float fontSize = 0.0f);  // 0: the default size
  static void Box(const Rect& rect, std::string_view text = {}, const Color& fill = Color(0.0f, 0.0f, 0.0f, 0.5f));
  static bool Button(const Rect& rect, std::string_view label);
  static void Line(const Vector2& from, const Vector2& to, const Color& color, float thickness = 1.0f);
  static void RectOutline(const Rect& rect, const Color& color, float thickness = 1.0f);
  static void RectFilled(const Rect& rect, const Color& color);
  static void Circle(const Vector2& center, float radius, const Color& color, float thickness = 1.0f);
  static void CircleFilled(const Vector2& center, float radius, const Color& color);
};

}  // namespace engine
