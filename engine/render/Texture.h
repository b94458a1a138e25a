#pragma once
// Textures as the game sees them headless: a size, a format and pixels kept in memory.
// Pixel (0, 0) is the bottom-left one. The window uploads them; `Revision()` grows with
// every change so it knows when.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture {
 public:
  virtual ~Texture() = default;
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint64_t Revision() const { return revision_; }
  std::string name;

 protected:
  Texture(int width, int height);
  void Touch() { ++revision_; }
  int width_;
  int height_;

 private:
  std::uint64_t revision_ = 1;
};

// RGB24 keeps alpha opaque; R8 keeps the red channel only (green and blue read 0).
enum class TextureFormat { RGBA32 = 0, RGB24 = 1, R8 = 2 };

// Channel layouts of render targets. 8-bit formats keep bytes; RFloat and RGBAHalf keep
// floats. R8 and RFloat keep red only.
enum class RenderTextureFormat { ARGB32 = 0, R8 = 1, RFloat = 2, RGBAHalf = 3 };

class RenderTexture : public Texture {
 public:
  // Sizes below 1 are raised to 1. Starts cleared to transparent black.
  RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);

  RenderTextureFormat Format() const { return format_; }
  int DepthBits() const { return depthBits_; }

  // The headless drawing surface; the window draws into its own copy.
  void Clear(const Color& color);
  void SetPixel(int x, int y, const Color& color);  // outside: ignored
  Color GetPixel(int x, int y) const;               // clamped to the edges
  const std::vector<Color>& Pixels() const { return pixels_; }

 private:
  Color Store(const Color& c) const;
  RenderTextureFormat format_;
  int depthBits_;
  std::vector<Color> pixels_;
};

class Texture2D : public Texture {
 public:
  // Sizes below 1 are raised to 1. Starts transparent black (opaque for RGB24).
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

  TextureFormat Format() const { return format_; }

  Color32 GetPixel32(int x, int y) const;  // clamped to the edges
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  void SetPixel(int x, int y, const Color& color);  // outside: ignored
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  std::vector<Color> GetPixels() const;
  // The count must be width × height; otherwise logged and ignored.
  void SetPixels32(std::span<const Color32> pixels);
  void SetPixels(std::span<const Color> pixels);

  // Copies `sourceRect` (pixels of the source) so that its bottom-left lands at
  // (destX, destY); whatever falls outside either texture is skipped.
  void ReadPixels(const RenderTexture& source, const Rect& sourceRect, int destX, int destY);

  // Empty (logged) when encoding fails.
  std::vector<std::uint8_t> EncodeToPng() const;
  // Replaces size and pixels from PNG data; false (logged, texture unchanged) otherwise.
  bool LoadImage(std::span<const std::uint8_t> png);

 private:
  Color32 Store(Color32 c) const;
  TextureFormat format_;
  std::vector<Color32> pixels_;
};

}  // namespace engine
