#pragma once
// A frame the game wrote as a PNG, read back for the window checks.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Png.h"

namespace app_window_test {

using engine::Color;
using engine::Color32;

struct Image {
  int width = 0, height = 0;
  std::vector<Color32> pixels;  // bottom row first, as the screen counts

  bool Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::Png::Decode(data, width, height, pixels);
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // The mean of the 3 × 3 block around a point, as 0..1.
  Color Around(float fx, float fy) const {
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    Color sum(0, 0, 0, 0);
    int n = 0;
    for (int y = y0 - 1; y <= y0 + 1; ++y) {
      for (int x = x0 - 1; x <= x0 + 1; ++x) {
        if (!Inside(x, y)) continue;
        const Color32 c = At(x, y);
        sum.r += c.r / 255.0f;
        sum.g += c.g / 255.0f;
        sum.b += c.b / 255.0f;
        ++n;
      }
    }
    return n ? Color(sum.r / n, sum.g / n, sum.b / n) : Color(0, 0, 0, 0);
  }
};

}  // namespace app_window_test
