#pragma once
// The engine's font service: one face read through FreeType, its glyphs rasterised on
// demand at one pixel size into a shared red-only atlas texture (coverage in red), and
// text laid out in em units. The default face is DejaVu Sans from the system's font
// folder. Works headless; the renderer uploads the atlas like any other texture.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

// One placed glyph of a laid-out text, in em units: x to the right, y up, the first
// line's baseline at y = 0. `uv` is the glyph's rectangle in the atlas (0..1, bottom-left
// origin).
struct GlyphQuad {
  Rect rect;
  Rect uv;
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  Vector2 size;      // width of the widest line and height of all lines, em units
  int lineCount = 0;
};

class Font {
 public:
  static constexpr int DefaultPixelSize = 48;
  static constexpr int AtlasSize = 1024;

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null (logged) when the file cannot be read as a font.
  static std::shared_ptr<Font> Load(const std::string& path, int pixelSize = DefaultPixelSize);
  // The shared default face; null (logged once) when it is not installed.
  static std::shared_ptr<Font> Default();
  static const char* DefaultPath();

  const std::string& Path() const { return path_; }
  int PixelSize() const { return pixelSize_; }
  float LineHeight() const;  // em units
  float Ascender() const;    // em units above the baseline

  // Lays out UTF-8 text ('\n' starts a line; invalid bytes show U+FFFD). Glyphs the atlas
  // has no room for are skipped with one warning.
  TextLayout Layout(std::string_view utf8);
  float Advance(char32_t codePoint);  // em units, 0 for a glyph the face lacks

  // Red-only coverage, uploaded by the renderer; it changes when new glyphs come in.
  const std::shared_ptr<Texture2D>& Atlas() const { return atlas_; }

 private:
  struct Impl;
  Font(std::unique_ptr<Impl> impl, std::string path, int pixelSize);
  std::unique_ptr<Impl> impl_;
  std::string path_;
  int pixelSize_;
  std::shared_ptr<Texture2D> atlas_;
};

}  // namespace engine
