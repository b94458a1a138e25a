/*
 * Builds overlay shapes as plain records, converts screen coordinates to GUI coordinates and
 * replays the records through the engine's GUI. Each factory sets the kind and the fields that
 * kind uses, leaving the rest at their defaults. The draw loop picks the GUI call by kind and does
 * no conversion, so positions must already be in GUI space.
 */
#include "input/core/OverlayShapes.h"

#include "engine/gui/Gui.h"

namespace CoreModules::InputManagerSystem {

OverlayShape OverlayShape::Fill(const engine::Rect& rect, const engine::Color& color) {
  OverlayShape s;
  s.kind = Kind::Fill;
  s.rect = rect;
  s.color = color;
  return s;
}

OverlayShape OverlayShape::Line(engine::Vector2 from, engine::Vector2 to, const engine::Color& color, float thickness) {
  OverlayShape s;
  s.kind = Kind::Line;
  s.from = from;
  s.to = to;
  s.color = color;
  s.thickness = thickness;
  return s;
}

OverlayShape OverlayShape::Label(const engine::Rect& rect, std::string text, const engine::Color& color, float fontSize) {
  OverlayShape s;
  s.kind = Kind::Label;
  s.rect = rect;
  s.text = std::move(text);
  s.color = color;
  s.fontSize = fontSize;
  return s;
}

OverlayShape OverlayShape::Box(const engine::Rect& rect, const engine::Color& color) {
  OverlayShape s;
  s.kind = Kind::Box;
  s.rect = rect;
  s.color = color;
  return s;
}

engine::Rect ScreenRectToGui(const engine::Rect& r, float screenHeight) {
  // The height is subtracted as well because y moves from the bottom edge to the top edge. On a
  // screen 1080 high, y 100 with height 50 becomes 930.
  return engine::Rect(r.x, screenHeight - r.y - r.height, r.width, r.height);
}

engine::Vector2 ScreenPointToGui(engine::Vector2 p, float screenHeight) { return {p.x, screenHeight - p.y}; }

// Shapes are issued in span order, so put backgrounds before the labels that belong on top of
// them.
void DrawOverlayShapes(std::span<const OverlayShape> shapes) {
  for (const OverlayShape& s : shapes) {
    switch (s.kind) {
      case OverlayShape::Kind::Fill:
        engine::Gui::RectFilled(s.rect, s.color);
        break;
      case OverlayShape::Kind::Line:
        engine::Gui::Line(s.from, s.to, s.color, s.thickness);
        break;
      case OverlayShape::Kind::Label:
        engine::Gui::Label(s.rect, s.text, s.color, s.fontSize);
        break;
      case OverlayShape::Kind::Box:
        engine::Gui::Box(s.rect, {}, s.color);
        break;
    }
  }
}

}  // namespace CoreModules::InputManagerSystem
