#pragma once
// The engine's font service: one face read through FreeType, its glyphs rasterised on
// demand at one pixel size into a shared red-only atlas texture (coverage in red), and
// text laid out in em units. The default face is DejaVu Sans from the system's font
// folder. Works headless; the renderer uploads the atlas like any other texture.
//
// Beside the coverage atlas a face keeps two more, filled on demand: distance-field glyphs
// (red: 0.5 on the outline, higher inside, SdfSpread() em each side) for text drawn at any
// size, and colour glyphs (RGBA) for faces that carry colour bitmaps (the emoji face).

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

// One glyph as the distance-field or colour atlas holds it, in em units relative to the pen
// on the baseline. `present` is false when the face lacks it (or its atlas is full).
struct GlyphMetrics {
  bool present = false;
  float advance = 0.0f;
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
  // DejaVu Sans Bold beside the default face; null (logged once) when not installed.
  static std::shared_ptr<Font> DefaultBold();
  static const char* DefaultBoldPath();
  // The colour emoji face (Noto Color Emoji from fonts-noto-color-emoji); null (logged
  // once) when not installed.
  static std::shared_ptr<Font> Emoji();
  static const char* EmojiPath();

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

  bool HasGlyph(char32_t codePoint) const;
  // Distance-field glyphs (R8, see above); the atlas takes new glyphs when read.
  GlyphMetrics SdfGlyph(char32_t codePoint);
  const std::shared_ptr<Texture2D>& SdfAtlas();
  float SdfSpread() const;  // em units
  // Colour glyphs (RGBA, straight alpha), scaled to ColorGlyphPixels per em.
  GlyphMetrics ColorGlyph(char32_t codePoint);
  const std::shared_ptr<Texture2D>& ColorAtlas();
  bool HasColorGlyphs() const;
  static constexpr int SdfSpreadPixels = 6;
  static constexpr int ColorGlyphPixels = 64;

 private:
  struct Impl;
  Font(std::unique_ptr<Impl> impl, std::string path, int pixelSize);
  std::unique_ptr<Impl> impl_;
  std::string path_;
  int pixelSize_;
  std::shared_ptr<Texture2D> atlas_;
  std::shared_ptr<Texture2D> sdfAtlas_;
  std::shared_ptr<Texture2D> colorAtlas_;
};

}  // namespace engine
