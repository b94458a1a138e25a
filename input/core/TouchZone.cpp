/*
 * Converts between a zone's screen fractions and pixels. The screen size is read on each
 * conversion, so zones follow a change of resolution without being updated.
 */
#include "input/core/TouchZone.h"

#include "engine/devices/Screen.h"

namespace CoreModules::InputManagerSystem::Zones {

bool TouchZone::ContainsPosition(engine::Vector2 p) const {
  if (!isActive) return false;
  const float nx = p.x / static_cast<float>(engine::Screen::Width());
  const float ny = p.y / static_cast<float>(engine::Screen::Height());
  // Half-open edges keep side-by-side zones from both claiming a point. On a screen 1000 pixels
  // wide, a zone from 0 to 0.5 contains x = 499 but not 500, which falls to its right neighbour.
  return nx >= screenRect.x && nx < screenRect.x + screenRect.width && ny >= screenRect.y &&
         ny < screenRect.y + screenRect.height;
}

engine::Rect TouchZone::GetScreenRectPixels() const {
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());
  return {screenRect.x * w, screenRect.y * h, screenRect.width * w, screenRect.height * h};
}

engine::Vector2 TouchZone::GetCenterNormalized() const {
  return {screenRect.x + screenRect.width / 2.0f, screenRect.y + screenRect.height / 2.0f};
}

engine::Vector2 TouchZone::GetCenterPixels() const {
  const engine::Vector2 c = GetCenterNormalized();
  return {c.x * static_cast<float>(engine::Screen::Width()), c.y * static_cast<float>(engine::Screen::Height())};
}

}  // namespace CoreModules::InputManagerSystem::Zones
