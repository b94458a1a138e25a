/*
 * Turns code points into glyphs packed in three atlases and lays out text from them. Load opens a
 * face and fixes its pixel size; after that Layout and Advance draw coverage glyphs, SdfGlyph
 * draws distance fields and ColorGlyph draws colour bitmaps. Each route looks in its own cache
 * first and touches FreeType only on a miss. New pixels go to a CPU-side buffer with a dirty flag;
 * the coverage buffer is uploaded at the end of Layout, the other two when their atlas accessor is
 * called. Glyph measures are divided by the face's pixels per em, so callers work in em units.
 */
#include "engine/font/Font.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/log/Log.h"
#include "engine/text/Utf16.h"

namespace engine {

namespace {

// Empty pixels kept between glyphs and along the atlas border, so filtered sampling at a quad's
// edge does not pick up a neighbour.
constexpr int GlyphPadding = 1;

struct Glyph {
  bool present = false;  // the face has it and the atlas took it
  float advance = 0.0f;  // em
  Rect rect;             // em, relative to the pen on the baseline
  Rect uv;
};

// Joins surrogate pairs into single code points: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600. A surrogate without its partner is passed on as it is. The result is never longer than
// the UTF-16 input, so one reserve is enough.
std::u32string CodePoints(std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  std::u32string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(u);
    }
  }
  return out;
}

// Glyph rectangles packed on shelves, bottom up, into one square atlas.
struct Shelves {
  int x = GlyphPadding, y = GlyphPadding, height = 0;

  // Writes outX and outY only on success. A 30x40 glyph in an empty atlas lands at (1, 1) and
  // moves x to 32; when the row is full the next shelf starts at y = 1 + 40 + 1 = 42.
  bool Place(int w, int h, int& outX, int& outY) {
    constexpr int size = Font::AtlasSize;
    // Refuses a glyph that could fit no shelf before the current shelf is closed for it.
    if (w + 2 * GlyphPadding > size || h + 2 * GlyphPadding > size) return false;
    if (x + w + GlyphPadding > size) {
      y += height + GlyphPadding;
      x = GlyphPadding;
      height = 0;
    }
    // Failing here does not end the packing: a lower glyph may still fit on this shelf later.
    if (y + h + GlyphPadding > size) return false;
    outX = x;
    outY = y;
    x += w + GlyphPadding;
    // The tallest glyph so far sets where the next shelf starts, so shelves never overlap.
    height = std::max(height, h);
    return true;
  }
};

// A lazily written atlas: pixels collect here and reach the texture when it is read.
struct PendingAtlas {
  std::vector<Color32> pixels;
  Shelves shelves;
  bool dirty = false;
  bool warnedFull = false;

  explicit PendingAtlas(Color32 clear)
      : pixels(static_cast<std::size_t>(Font::AtlasSize) * Font::AtlasSize, clear) {}
  Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * Font::AtlasSize + x]; }
  // The flag lasts as long as the atlas, so a full atlas logs once rather than for each glyph
  // refused.
  void WarnFull(const char* which) {
    if (warnedFull) return;
    warnedFull = true;
    Log::Warning(std::string("[Font] The ") + which + " atlas is full; further glyphs are not drawn");
  }
  // Uploads the whole buffer, and only if a glyph was added since the last call. The same texture
  // object is returned each time; only its contents change.
  const std::shared_ptr<Texture2D>& Flush(const std::shared_ptr<Texture2D>& texture) {
    if (dirty) {
      dirty = false;
      texture->SetPixels32(pixels);
    }
    return texture;
  }
  static Rect Uv(int x, int y, int w, int h) {
    const float a = static_cast<float>(Font::AtlasSize);
    return Rect(x / a, y / a, w / a, h / a);
  }
};

}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // Glyphs the face lacks are cached too, so a missing character is looked up once. Map nodes stay
  // put on insertion, which keeps returned references valid.
  std::map<char32_t, Glyph> glyphs;
  std::vector<Color32> pixels = std::vector<Color32>(static_cast<std::size_t>(AtlasSize) * AtlasSize, Color32{0, 0, 0, 255});
  Shelves shelves;
  bool dirty = false;
  bool warnedFull = false;
  float emPixels = 48.0f;  // the face's pixels per em (a bitmap face's strike)
  std::map<char32_t, GlyphMetrics> sdfGlyphs;
  std::map<char32_t, GlyphMetrics> colorGlyphs;
  PendingAtlas sdf{Color32{0, 0, 0, 255}};
  PendingAtlas color{Color32{0, 0, 0, 0}};

  // The face belongs to the library and goes first. Either may be null when Load gives up early.
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // The cache key is the code point alone, so pixelSize must be the same on every call; the
  // callers pass pixelSize_.
  const Glyph& Get(char32_t c, int pixelSize) {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const float px = static_cast<float>(pixelSize);
      // FreeType advances are in 1/64 pixel: 1792 is 28 pixels, or about 0.583 em at 48 pixels per
      // em.
      g.advance = static_cast<float>(slot->advance.x) / 64.0f / px;
      const int w = static_cast<int>(slot->bitmap.width);
      const int h = static_cast<int>(slot->bitmap.rows);
      g.present = true;
      if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (shelves.Place(w, h, x, y)) {
          // Bitmap rows run top-down; the atlas keeps rows bottom-up.
          for (int row = 0; row < h; ++row) {
            const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
            // With y = 10 and h = 3, bitmap row 0 goes to atlas row 12 and row 2 to atlas row 10.
            const int ay = y + (h - 1 - row);
            for (int col = 0; col < w; ++col) {
              pixels[static_cast<std::size_t>(ay) * AtlasSize + x + col] = Color32{src[col], 0, 0, 255};
            }
          }
          dirty = true;
          const float a = static_cast<float>(AtlasSize);
          g.uv = Rect(x / a, y / a, w / a, h / a);
          // bitmap_top is the distance from the baseline up to the top row, so subtracting h gives
          // the bottom edge, negative for a descender.
          g.rect = Rect(slot->bitmap_left / px, (slot->bitmap_top - h) / px, w / px, h / px);
        } else {
          // The advance is kept, so text around an undrawn glyph keeps its spacing.
          g.present = false;
          if (!warnedFull) {
            warnedFull = true;
            Log::Warning("[Font] The glyph atlas is full; further glyphs are not drawn");
          }
        }
      }
    }
    return glyphs.emplace(c, g).first->second;
  }

  // Loads without rendering first, so that the outline can be checked before a field is made from
  // it. The bitmap already includes the spread, so rect is larger than the visible shape.
  GlyphMetrics& Sdf(char32_t c) {
    auto it = sdfGlyphs.find(c);
    if (it != sdfGlyphs.end()) return it->second;
    GlyphMetrics g;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      g.advance = static_cast<float>(slot->advance.x) / 64.0f / emPixels;
      g.present = true;
      // An outline with no area (a space) renders nothing and needs no room.
      if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0 &&
          FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) == 0) {
        const int w = static_cast<int>(slot->bitmap.width);
        const int h = static_cast<int>(slot->bitmap.rows);
        int x = 0, y = 0;
        if (w > 0 && h > 0 && sdf.shelves.Place(w, h, x, y)) {
          for (int row = 0; row < h; ++row) {
            const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
            for (int col = 0; col < w; ++col) sdf.At(x + col, y + (h - 1 - row)) = Color32{src[col], 0, 0, 255};
          }
          sdf.dirty = true;
          g.uv = PendingAtlas::Uv(x, y, w, h);
          g.rect = Rect(slot->bitmap_left / emPixels, (slot->bitmap_top - h) / emPixels, w / emPixels, h / emPixels);
        } else if (w > 0 && h > 0) {
          g.present = false;
          sdf.WarnFull("distance-field");
        }
      }
    }
    return sdfGlyphs.emplace(c, g).first->second;
  }

  GlyphMetrics& Colour(char32_t c) {
    auto it = colorGlyphs.find(c);
    if (it != colorGlyphs.end()) return it->second;
    GlyphMetrics g;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_COLOR | FT_LOAD_RENDER) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& b = slot->bitmap;
      g.advance = static_cast<float>(slot->advance.x) / 64.0f / emPixels;
      g.present = true;
      const int sw = static_cast<int>(b.width), sh = static_cast<int>(b.rows);
      // Scaled to ColorGlyphPixels per em with a box filter, so many fit the atlas.
      const float scale = std::min(1.0f, static_cast<float>(ColorGlyphPixels) / emPixels);
      // At 128 pixels per em the scale is 0.5 and a 136x128 bitmap is stored as 68x64. Smaller
      // strikes are not enlarged, and a thin bitmap keeps at least one pixel.
      const int w = std::max(1, static_cast<int>(std::lround(sw * scale)));
      const int h = std::max(1, static_cast<int>(std::lround(sh * scale)));
      int x = 0, y = 0;
      // The source size is tested first because w and h are at least 1 even for an empty bitmap,
      // which must not take atlas room.
      if (sw > 0 && sh > 0 && color.shelves.Place(w, h, x, y)) {
        for (int row = 0; row < h; ++row) {
          for (int col = 0; col < w; ++col) {
            // The source box of this atlas pixel: with sw = 136 and w = 68, column 3 averages
            // source columns 6 and 7. A box holds at least one pixel, so n is not zero when
            // dividing.
            const int sx0 = col * sw / w, sx1 = std::max(sx0 + 1, (col + 1) * sw / w);
            const int sy0 = row * sh / h, sy1 = std::max(sy0 + 1, (row + 1) * sh / h);
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy) {
              const unsigned char* line = b.buffer + sy * b.pitch;
              for (int sx = sx0; sx < sx1; ++sx, ++n) {
                if (b.pixel_mode == FT_PIXEL_MODE_BGRA) {
                  const unsigned char* p = line + sx * 4;  // premultiplied
                  // Bytes are stored blue, green, red, alpha; the sums are kept in red, green,
                  // blue, alpha order.
                  acc[0] += p[2], acc[1] += p[1], acc[2] += p[0], acc[3] += p[3];
                } else {
                  // Grey coverage fills all four channels, so dividing by alpha below leaves white
                  // with the coverage as alpha.
                  const float v = b.pixel_mode == FT_PIXEL_MODE_GRAY ? line[sx] : 255.0f;
                  acc[0] += v, acc[1] += v, acc[2] += v, acc[3] += v;
                }
              }
            }
            const float a = acc[3] / static_cast<float>(n);
            // Undoes premultiplication after averaging, so transparent pixels do not darken the
            // edges: mean red 64 at mean alpha 128 becomes 127. Zero alpha gives zero instead of a
            // division by zero.
            auto straight = [&](float v) {
              return static_cast<std::uint8_t>(a > 0 ? std::clamp(v / static_cast<float>(n) * 255.0f / a, 0.0f, 255.0f) : 0);
            };
            color.At(x + col, y + (h - 1 - row)) =
                Color32{straight(acc[0]), straight(acc[1]), straight(acc[2]), static_cast<std::uint8_t>(a)};
          }
        }
        color.dirty = true;
        g.uv = PendingAtlas::Uv(x, y, w, h);
        // Uses the source size, not the scaled one, so shrinking the stored pixels leaves the size
        // in em unchanged.
        g.rect = Rect(slot->bitmap_left / emPixels, (slot->bitmap_top - sh) / emPixels, sw / emPixels, sh / emPixels);
      } else if (sw > 0 && sh > 0) {
        g.present = false;
        color.WarnFull("colour glyph");
      }
    }
    return colorGlyphs.emplace(c, g).first->second;
  }
};

Font::Font(std::unique_ptr<Impl> impl, std::string path, int pixelSize)
    : impl_(std::move(impl)),
      path_(std::move(path)),
      pixelSize_(pixelSize),
      atlas_(std::make_shared<Texture2D>(AtlasSize, AtlasSize, TextureFormat::R8)),
      sdfAtlas_(std::make_shared<Texture2D>(AtlasSize, AtlasSize, TextureFormat::R8)),
      colorAtlas_(std::make_shared<Texture2D>(AtlasSize, AtlasSize, TextureFormat::RGBA32)) {
  atlas_->name = "Font Atlas";
  sdfAtlas_->name = "Font Distance Atlas";
  colorAtlas_->name = "Font Colour Atlas";
}

Font::~Font() = default;

const char* Font::DefaultPath() { return QV_DEFAULT_FONT_FILE; }
const char* Font::DefaultBoldPath() { return QV_DEFAULT_BOLD_FONT_FILE; }
const char* Font::EmojiPath() { return QV_EMOJI_FONT_FILE; }

// Impl owns the FreeType handles from the start, so each early return releases whatever was
// opened.
std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    Log::Error("[Font] The font library could not start");
    return nullptr;
  }
  if (FT_New_Face(impl->library, path.c_str(), 0, &impl->face) != 0) {
    Log::Error("[Font] Cannot read the font '" + path + "'");
    return nullptr;
  }
  FT_Face face = impl->face;
  if (FT_IS_SCALABLE(face)) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      Log::Error("[Font] The font '" + path + "' has no usable size");
      return nullptr;
    }
    // Distance fields reach this far out of the outline on each side.
    FT_Int spread = SdfSpreadPixels;
    // Must be set before the first field is rendered, since glyphs are cached, and must match the
    // value SdfSpread() reports.
    FT_Property_Set(impl->library, "sdf", "spread", &spread);
    impl->emPixels = static_cast<float>(pixelSize);
  } else if (face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0) {
    // A bitmap face (colour emoji) comes in fixed strikes: the first one serves.
    impl->emPixels = static_cast<float>(face->size->metrics.y_ppem);
    // Replaces the requested size, so that em values are divided by the size the strike really
    // has.
    pixelSize = std::max(1, static_cast<int>(face->size->metrics.y_ppem));
  } else {
    Log::Error("[Font] The font '" + path + "' has no usable size");
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(std::move(impl), path, pixelSize));
}

std::shared_ptr<Font> Font::Default() {
  // Runs once per process and keeps a null result as well, so a failed load is not tried again.
  static std::shared_ptr<Font> font = Load(DefaultPath());
  return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
  static std::shared_ptr<Font> font = Load(DefaultBoldPath());
  return font;
}

std::shared_ptr<Font> Font::Emoji() {
  static std::shared_ptr<Font> font = Load(EmojiPath());
  return font;
}

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(impl_->face, codePoint) != 0; }

GlyphMetrics Font::SdfGlyph(char32_t codePoint) {
  // A bitmap-only face has no outlines to build a field from, so its glyphs are reported absent.
  if (!FT_IS_SCALABLE(impl_->face)) return {};
  return impl_->Sdf(codePoint);
}

const std::shared_ptr<Texture2D>& Font::SdfAtlas() { return impl_->sdf.Flush(sdfAtlas_); }

// At 48 pixels per em this is 6 / 48 = 0.125 em.
float Font::SdfSpread() const { return static_cast<float>(SdfSpreadPixels) / impl_->emPixels; }

GlyphMetrics Font::ColorGlyph(char32_t codePoint) { return impl_->Colour(codePoint); }

const std::shared_ptr<Texture2D>& Font::ColorAtlas() { return impl_->color.Flush(colorAtlas_); }

bool Font::HasColorGlyphs() const { return FT_HAS_COLOR(impl_->face); }

float Font::LineHeight() const {
  return static_cast<float>(impl_->face->size->metrics.height) / 64.0f / static_cast<float>(pixelSize_);
}

float Font::Ascender() const {
  return static_cast<float>(impl_->face->size->metrics.ascender) / 64.0f / static_cast<float>(pixelSize_);
}

// May rasterise a new glyph; its pixels reach the texture at the next Layout call.
float Font::Advance(char32_t codePoint) { return impl_->Get(codePoint, pixelSize_).advance; }

// Empty text still counts as one line, giving size (0, LineHeight()), and a trailing newline adds
// an empty line.
TextLayout Font::Layout(std::string_view utf8) {
  TextLayout out;
  const float lineHeight = LineHeight();
  float penX = 0.0f, penY = 0.0f, widest = 0.0f;
  out.lineCount = 1;
  for (char32_t c : CodePoints(utf8)) {
    if (c == U'\n') {
      widest = std::max(widest, penX);
      penX = 0.0f;
      penY -= lineHeight;
      ++out.lineCount;
      continue;
    }
    const Glyph& g = impl_->Get(c, pixelSize_);
    // Spaces and missing glyphs give no quad, but the pen still moves by their advance.
    if (g.present && g.rect.width > 0.0f) {
      out.glyphs.push_back({Rect(penX + g.rect.x, penY + g.rect.y, g.rect.width, g.rect.height), g.uv});
    }
    penX += g.advance;
  }
  // The last line has no newline to record its width.
  widest = std::max(widest, penX);
  out.size = Vector2(widest, lineHeight * static_cast<float>(out.lineCount));
  // One upload covers all glyphs this text added.
  if (impl_->dirty) {
    impl_->dirty = false;
    atlas_->SetPixels32(impl_->pixels);
  }
  return out;
}

}  // namespace engine
