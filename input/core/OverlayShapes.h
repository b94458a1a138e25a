#pragma once
// The debug overlays' drawing as data: each overlay builds its shapes in GUI coordinates
// (pixels from the top left, y down) and draws them through the engine's GUI pass. Keeping
// the shapes lets a caller see exactly what is drawn where.

#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace CoreModules::InputManagerSystem {

struct OverlayShape {
  enum class Kind { Fill, Line, Label, Box };

  Kind kind = Kind::Fill;
  engine::Rect rect;  // Fill, Label, Box
  engine::Vector2 from, to;  // Line
  engine::Color color;
  float thickness = 1.0f;  // Line
  std::string text;        // Label
  float fontSize = 0.0f;   // Label; 0 is the GUI's default size

  static OverlayShape Fill(const engine::Rect& rect, const engine::Color& color);
  static OverlayShape Line(engine::Vector2 from, engine::Vector2 to, const engine::Color& color, float thickness);
  static OverlayShape Label(const engine::Rect& rect, std::string text, const engine::Color& color, float fontSize = 0.0f);
  static OverlayShape Box(const engine::Rect& rect, const engine::Color& color);
};

// A screen rectangle (origin bottom left, y up) as a GUI rectangle: the same pixels.
engine::Rect ScreenRectToGui(const engine::Rect& screenRect, float screenHeight);
// A screen point as a GUI point.
engine::Vector2 ScreenPointToGui(engine::Vector2 screenPoint, float screenHeight);

// Draws the shapes in order through engine::Gui (nothing outside a GUI frame).
void DrawOverlayShapes(std::span<const OverlayShape> shapes);

}  // namespace CoreModules::InputManagerSystem
