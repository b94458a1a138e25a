#include "engine/font/Font.h"

#include <algorithm>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/log/Log.h"
#include "engine/text/Utf16.h"

namespace engine {

namespace {

constexpr int GlyphPadding = 1;

struct Glyph {
  bool present = false;  // the face has it and the atlas took it
  float advance = 0.0f;  // em
  Rect rect;             // em, relative to the pen on the baseline
  Rect uv;
};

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

}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::map<char32_t, Glyph> glyphs;
  std::vector<Color32> pixels = std::vector<Color32>(static_cast<std::size_t>(AtlasSize) * AtlasSize, Color32{0, 0, 0, 255});
  int shelfX = GlyphPadding, shelfY = GlyphPadding, shelfHeight = 0;
  bool dirty = false;
  bool warnedFull = false;

  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  const Glyph& Get(char32_t c, int pixelSize) {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const float px = static_cast<float>(pixelSize);
      g.advance = static_cast<float>(slot->advance.x) / 64.0f / px;
      const int w = static_cast<int>(slot->bitmap.width);
      const int h = static_cast<int>(slot->bitmap.rows);
      g.present = true;
      if (w > 0 && h > 0) {
        int x = 0, y = 0;
        if (Place(w, h, x, y)) {
          // Bitmap rows run top-down; the atlas keeps rows bottom-up.
          for (int row = 0; row < h; ++row) {
            const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
            const int ay = y + (h - 1 - row);
            for (int col = 0; col < w; ++col) {
              pixels[static_cast<std::size_t>(ay) * AtlasSize + x + col] = Color32{src[col], 0, 0, 255};
            }
          }
          dirty = true;
          const float a = static_cast<float>(AtlasSize);
          g.uv = Rect(x / a, y / a, w / a, h / a);
          g.rect = Rect(slot->bitmap_left / px, (slot->bitmap_top - h) / px, w / px, h / px);
        } else {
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

  bool Place(int w, int h, int& x, int& y) {
    if (w + 2 * GlyphPadding > AtlasSize || h + 2 * GlyphPadding > AtlasSize) return false;
    if (shelfX + w + GlyphPadding > AtlasSize) {
      shelfY += shelfHeight + GlyphPadding;
      shelfX = GlyphPadding;
      shelfHeight = 0;
    }
    if (shelfY + h + GlyphPadding > AtlasSize) return false;
    x = shelfX;
    y = shelfY;
    shelfX += w + GlyphPadding;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }
};

Font::Font(std::unique_ptr<Impl> impl, std::string path, int pixelSize)
    : impl_(std::move(impl)),
      path_(std::move(path)),
      pixelSize_(pixelSize),
      atlas_(std::make_shared<Texture2D>(AtlasSize, AtlasSize, TextureFormat::R8)) {
  atlas_->name = "Font Atlas";
}

Font::~Font() = default;

const char* Font::DefaultPath() { return QV_DEFAULT_FONT_FILE; }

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
  if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    Log::Error("[Font] The font '" + path + "' has no usable size");
    return nullptr;
  }
  return std::shared_ptr<Font>(new Font(std::move(impl), path, pixelSize));
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = Load(DefaultPath());
  return font;
}

float Font::LineHeight() const {
  return static_cast<float>(impl_->face->size->metrics.height) / 64.0f / static_cast<float>(pixelSize_);
}

float Font::Ascender() const {
  return static_cast<float>(impl_->face->size->metrics.ascender) / 64.0f / static_cast<float>(pixelSize_);
}

float Font::Advance(char32_t codePoint) { return impl_->Get(codePoint, pixelSize_).advance; }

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
    if (g.present && g.rect.width > 0.0f) {
      out.glyphs.push_back({Rect(penX + g.rect.x, penY + g.rect.y, g.rect.width, g.rect.height), g.uv});
    }
    penX += g.advance;
  }
  widest = std::max(widest, penX);
  out.size = Vector2(widest, lineHeight * static_cast<float>(out.lineCount));
  if (impl_->dirty) {
    impl_->dirty = false;
    atlas_->SetPixels32(impl_->pixels);
  }
  return out;
}

}  // namespace engine
