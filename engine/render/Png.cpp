/*
 * Converts bottom-up Color32 arrays to PNG bytes and back through libpng's simplified API. Both
 * directions pass through an interleaved byte buffer described with a negative stride, so libpng
 * does the row flip. The sides are checked against 1..MaxSide before that buffer is allocated, and
 * each return after the png_image is set up is preceded by png_image_free.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>
#include <limits>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Keeps the arithmetic in range: the widest RGBA row is 16384 * 4 = 65536 bytes, so a stride fits
// png_int_32 even when negated.
constexpr int MaxSide = 16384;

png_uint_32 FormatOf(PngChannels c) {
  switch (c) {
    case PngChannels::Gray: return PNG_FORMAT_GRAY;
    case PngChannels::Rgb: return PNG_FORMAT_RGB;
    case PngChannels::Rgba: return PNG_FORMAT_RGBA;
  }
  return PNG_FORMAT_RGBA;
}

}  // namespace

std::vector<std::uint8_t> Png::Encode(int width, int height, std::span<const Color32> pixels, PngChannels channels) {
  // The sides are tested first, so the size_t casts never see a negative number. An empty span
  // fails too, as the product is at least 1.
  if (width < 1 || height < 1 || width > MaxSide || height > MaxSide ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    Log::Error("[Png] Cannot encode " + std::to_string(width) + "x" + std::to_string(height) + " from " +
               std::to_string(pixels.size()) + " pixels.");
    return {};
  }
  // The enumerator values double as bytes per pixel, so changing them would break the buffer size
  // and the stride.
  const int n = static_cast<int>(channels);
  // A 3x2 Rgb image takes 18 bytes with stride -9; the file's top row comes from bytes 9..17.
  std::vector<std::uint8_t> rows(pixels.size() * static_cast<std::size_t>(n));
  std::size_t o = 0;
  for (const Color32& p : pixels) {
    // Gray stores red alone, with no luminance mix: (200, 10, 10) is written as 200.
    if (channels == PngChannels::Gray) {
      rows[o++] = p.r;
      continue;
    }
    rows[o++] = p.r;
    rows[o++] = p.g;
    rows[o++] = p.b;
    if (channels == PngChannels::Rgba) rows[o++] = p.a;
  }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = FormatOf(channels);
  // A negative stride hands libpng the rows bottom-up.
  const png_int_32 stride = -static_cast<png_int_32>(width * n);
  png_alloc_size_t size = 0;
  // With a null buffer libpng only works out the size; the second call does the writing.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), stride, nullptr) || size == 0) {
    Log::Error(std::string("[Png] Encoding failed: ") + image.message);
    png_image_free(&image);
    return {};
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rows.data(), stride, nullptr)) {
    Log::Error(std::string("[Png] Encoding failed: ") + image.message);
    png_image_free(&image);
    return {};
  }
  // The second call sets size to the bytes really written, so trim to that.
  out.resize(size);
  png_image_free(&image);
  return out;
}

bool Png::Decode(std::span<const std::uint8_t> data, int& width, int& height, std::vector<Color32>& pixels) {
  if (data.empty()) {
    Log::Warning("[Png] No data to decode.");
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // Reads just the header, which lets the size be checked before any pixel memory is allocated.
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
    Log::Warning(std::string("[Png] Not a readable image: ") + image.message);
    png_image_free(&image);
    return false;
  }
  if (image.width < 1 || image.height < 1 || image.width > MaxSide || image.height > MaxSide) {
    Log::Warning("[Png] Image size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " is out of range.");
    png_image_free(&image);
    return false;
  }
  // Set after the header read, this makes libpng convert whatever the file holds to four bytes per
  // pixel, matching the w * h * 4 buffer.
  image.format = PNG_FORMAT_RGBA;
  const std::size_t w = image.width;
  const std::size_t h = image.height;
  std::vector<std::uint8_t> rows(w * h * 4);
  if (!png_image_finish_read(&image, nullptr, rows.data(), -static_cast<png_int_32>(w * 4), nullptr)) {
    Log::Warning(std::string("[Png] Decoding failed: ") + image.message);
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  std::vector<Color32> out(w * h);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = Color32(rows[i * 4], rows[i * 4 + 1], rows[i * 4 + 2], rows[i * 4 + 3]);
  }
  // Outputs are assigned last, so a failed decode leaves the caller's values alone.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  pixels = std::move(out);
  return true;
}

}  // namespace engine
