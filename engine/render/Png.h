#pragma once
// PNG encoding and decoding of 8-bit images. Pixels are rows from the bottom up (pixel 0
// is the bottom-left one), as textures keep them; the file stores rows top-down.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class PngChannels { Gray = 1, Rgb = 3, Rgba = 4 };

class Png {
 public:
  // Empty on failure (logged).
  static std::vector<std::uint8_t> Encode(int width, int height, std::span<const Color32> pixels,
                                          PngChannels channels = PngChannels::Rgba);
  // False (logged, outputs untouched) for anything that is not a readable PNG.
  static bool Decode(std::span<const std::uint8_t> data, int& width, int& height, std::vector<Color32>& pixels);
};

}  // namespace engine
