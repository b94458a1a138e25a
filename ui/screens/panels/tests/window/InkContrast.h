#pragma once
// What a label adds to the frame: the pixels that change when only the label is switched
// off, and how many of them stand out dark from the face beneath.

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/UiText.h"
#include "engine/window/testing/WindowTestRig.h"

namespace paneltest {

struct InkContrast {
  int pixels = 0;     // pixels the label changes
  float darkShare = 0;  // share of them darker than a quarter of full luminance
};

inline float Luminance(engine::Color32 c) { return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255.0f; }

inline InkContrast MeasureInk(engine::testing::WindowTestRig& rig, engine::UiText& label) {
  rig.Frames(2);
  const std::vector<engine::Color32> with = rig.Screen();
  label.SetEnabled(false);
  rig.Frames(2);
  const std::vector<engine::Color32> without = rig.Screen();
  label.SetEnabled(true);
  rig.Frames(2);
  InkContrast ink;
  if (with.size() != without.size()) return ink;
  int dark = 0;
  for (std::size_t i = 0; i < with.size(); ++i) {
    const engine::Color32 a = with[i], b = without[i];
    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24) continue;
    ++ink.pixels;
    dark += Luminance(a) < 0.25f ? 1 : 0;
  }
  ink.darkShare = ink.pixels ? static_cast<float>(dark) / static_cast<float>(ink.pixels) : 0.0f;
  return ink;
}

}  // namespace paneltest
