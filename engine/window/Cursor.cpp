/*
 * Keeps one cursor image for the whole process and counts its changes. Setting an image crops a
 * texture to a rectangle, copies the pixels out and raises the revision. Going back to the default
 * empties the image. The window compares that revision with the last one it built from, so the
 * pixels and the count must change together.
 */
#include "engine/window/Cursor.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct CursorState {
  Cursor::Image image;
  bool custom = false;
  std::uint64_t revision = 0;
};
CursorState& State() {
  static CursorState state;
  return state;
}
}  // namespace

void Cursor::SetImage(const Texture2D& texture, const Rect& rect, Vector2 hotspot) {
  // The rectangle is clipped to the texture: x -2 with width 10 gives columns 0 to 7.
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
  const int x1 = std::min(texture.Width(), static_cast<int>(std::floor(rect.x + rect.width)));
  const int y1 = std::min(texture.Height(), static_cast<int>(std::floor(rect.y + rect.height)));
  if (x1 <= x0 || y1 <= y0) {
    SetDefault();
    return;
  }
  CursorState& s = State();
  s.image.width = x1 - x0;
  s.image.height = y1 - y0;
  s.image.pixels.clear();
  s.image.pixels.reserve(static_cast<std::size_t>(s.image.width) * s.image.height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) s.image.pixels.push_back(texture.GetPixel32(x, y));
  // The early return above leaves width and height at least 1, so the clamp's upper bounds cannot
  // drop below zero.
  s.image.hotspot = {std::clamp(hotspot.x, 0.0f, static_cast<float>(s.image.width - 1)),
                     std::clamp(hotspot.y, 0.0f, static_cast<float>(s.image.height - 1))};
  s.custom = true;
  ++s.revision;
}

void Cursor::SetDefault() {
  CursorState& s = State();
  // Repeated calls leave the revision alone, so the window rebuilds nothing.
  if (!s.custom) return;
  s.image = Image{};
  s.custom = false;
  ++s.revision;
}

bool Cursor::IsCustom() { return State().custom; }
const Cursor::Image& Cursor::Current() { return State().image; }
std::uint64_t Cursor::Revision() { return State().revision; }

}  // namespace engine
