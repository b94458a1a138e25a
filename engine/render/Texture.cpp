/*
 * Keeps the pixels of render textures and 2D textures in memory, one row after another. Colours
 * pass through Store on the way in, which reduces them to what the format keeps, so reads need no
 * conversion for the format. Single-pixel writes outside the texture are dropped, while
 * single-pixel reads clamp to the edge. Methods that change pixels call Touch() afterwards.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Png.h"

namespace engine {

namespace {

// A side of at least 1 keeps the pixel arrays non-empty and gives the clamps in the pixel getters
// a valid range.
int AtLeastOne(int v) { return v < 1 ? 1 : v; }

// Widened before multiplying, so large textures don't overflow int. At width 4, (2, 3) is index
// 14. Callers must have range-checked or clamped x and y.
std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

}  // namespace

Texture::Texture(int width, int height) : width_(AtLeastOne(width)), height_(AtLeastOne(height)) {}

// --- render texture -----------------------------------------------------------------------

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height),
      format_(format),
      depthBits_(depthBits < 0 ? 0 : depthBits),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Store(Color::clear())) {}

// The constructor calls this while filling pixels_, so format_ must be declared before pixels_.
// The 8-bit formats round through Color32, so a read may differ slightly from the value written;
// RFloat and RGBAHalf keep the float as given.
Color RenderTexture::Store(const Color& c) const {
  switch (format_) {
    case RenderTextureFormat::ARGB32: return Color32(c).ToColor();
    case RenderTextureFormat::R8: return Color(Color32(c).ToColor().r, 0.0f, 0.0f, 1.0f);
    case RenderTextureFormat::RFloat: return Color(c.r, 0.0f, 0.0f, 1.0f);
    case RenderTextureFormat::RGBAHalf: return c;
  }
  return c;
}

void RenderTexture::Clear(const Color& color) {
  std::fill(pixels_.begin(), pixels_.end(), Store(color));
  Touch();
}

void RenderTexture::SetPixel(int x, int y, const Color& color) {
  // Without this test x == width_ would land on the first pixel of the next row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Index(x, y, width_)] = Store(color);
  Touch();
}

Color RenderTexture::GetPixel(int x, int y) const {
  return pixels_[Index(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1), width_)];
}

// --- 2D texture -------------------------------------------------------------------------------

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(width, height),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Store(Color32(0, 0, 0, 0))) {}

// Formats without alpha force it to 255, so a new RGBA32 texture starts transparent black and the
// others opaque black.
Color32 Texture2D::Store(Color32 c) const {
  switch (format_) {
    case TextureFormat::RGBA32: return c;
    case TextureFormat::RGB24: return Color32(c.r, c.g, c.b, 255);
    case TextureFormat::R8: return Color32(c.r, 0, 0, 255);
  }
  return c;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  return pixels_[Index(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1), width_)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Index(x, y, width_)] = Store(Color32(color));
  Touch();
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (const Color32& p : pixels_) out.push_back(p.ToColor());
  return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  // Checked before the first write, so a wrong count leaves the texture unchanged.
  if (pixels.size() != pixels_.size()) {
    Log::Error("[Texture] SetPixels32 got " + std::to_string(pixels.size()) + " pixels for a " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture; ignored.");
    return;
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Store(pixels[i]);
  Touch();
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Error("[Texture] SetPixels got " + std::to_string(pixels.size()) + " pixels for a " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture; ignored.");
    return;
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Store(Color32(pixels[i]));
  Touch();
}

void Texture2D::ReadPixels(const RenderTexture& source, const Rect& sourceRect, int destX, int destY) {
  // lround has no defined result for NaN or infinity, so these are refused before rounding.
  if (!std::isfinite(sourceRect.x) || !std::isfinite(sourceRect.y) || !std::isfinite(sourceRect.width) ||
      !std::isfinite(sourceRect.height)) {
    Log::Error("[Texture] ReadPixels got a non-finite rectangle; nothing read.");
    return;
  }
  // Halves round away from zero: 2.5 becomes 3. A width or height that rounds to 0 or less copies
  // nothing.
  const int sx = static_cast<int>(std::lround(sourceRect.x));
  const int sy = static_cast<int>(std::lround(sourceRect.y));
  const int w = static_cast<int>(std::lround(sourceRect.width));
  const int h = static_cast<int>(std::lround(sourceRect.height));
  for (int y = 0; y < h; ++y) {
    const int fromY = sy + y, toY = destY + y;
    // Pixels outside either side are skipped, not shifted. With sx = -2 and destX = 0, columns 0
    // and 1 keep their content and column 2 receives source column 0.
    if (fromY < 0 || fromY >= source.Height() || toY < 0 || toY >= height_) continue;
    for (int x = 0; x < w; ++x) {
      const int fromX = sx + x, toX = destX + x;
      if (fromX < 0 || fromX >= source.Width() || toX < 0 || toX >= width_) continue;
      pixels_[Index(toX, toY, width_)] = Store(Color32(source.GetPixel(fromX, fromY)));
    }
  }
  Touch();
}

std::vector<std::uint8_t> Texture2D::EncodeToPng() const {
  // R8 goes out as gray, which carries its red channel. On loading, gray 77 decodes to (77, 77,
  // 77, 255) and Store brings it back to (77, 0, 0, 255).
  const PngChannels channels = format_ == TextureFormat::RGBA32  ? PngChannels::Rgba
                               : format_ == TextureFormat::RGB24 ? PngChannels::Rgb
                                                                 : PngChannels::Gray;
  return Png::Encode(width_, height_, pixels_, channels);
}

// Decodes into locals, so a failure leaves the texture as it was. On success the texture takes the
// image's size but keeps its own format.
bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
  int w = 0, h = 0;
  std::vector<Color32> pixels;
  if (!Png::Decode(png, w, h, pixels)) return false;
  // Size and pixels must change together, because Index relies on width_ matching the array.
  width_ = w;
  height_ = h;
  for (Color32& p : pixels) p = Store(p);
  pixels_ = std::move(pixels);
  Touch();
  return true;
}

}  // namespace engine
