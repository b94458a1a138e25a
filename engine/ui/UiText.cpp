/*
 * Turns a string with rich text tags into positioned quads and a record of where each character
 * and line went. ParseRichText yields characters, Shape picks a glyph or sprite for each, Layouter
 * breaks them into lines, and OnPopulateMesh places them and writes vertices, indices and the text
 * info. GetPreferredValues runs the same steps up to the line breaks to answer size questions
 * without a mesh. The character and shape lists share one index throughout, so an entry must not
 * be added to or removed from just one of them. InputsChanged tells whether anything the layout
 * depends on differs from the last recorded inputs.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSpriteAtlas.h"

namespace engine {

namespace {

constexpr float EmojiScale = 0.9f;  // colour glyphs stand a little under an em
// Each step halves the range, so a span of 64 ends within 64 / 4096, about 0.016.
constexpr int AutoSizeSteps = 12;

enum class Source { None, Regular, Bold, Color, Sprite };

// The sprite pointer is borrowed: whoever shapes a text must hold the atlas for as long as the
// shaped list is read.
struct Shaped {
  Source source = Source::None;
  GlyphMetrics glyph;          // em of its own face
  const UiSprite* sprite = nullptr;
  float advance = 0;           // em of the text's size
  bool space = false;
  bool newline = false;
};

bool ZeroWidth(char32_t c) { return c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFE0E || c == 0xFE0F; }
bool EmojiRange(char32_t c) { return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF); }

// Warns once per code point for the whole process, whichever font or text lacked it.
void WarnMissing(char32_t c) {
  static std::set<char32_t> warned;
  if (!warned.insert(c).second) return;
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  Log::Warning(std::string("[Font] No font has a glyph for ") + code + "; the fallback glyph is drawn");
}

struct Faces {
  Font* regular = nullptr;
  Font* bold = nullptr;
  Font* emoji = nullptr;
};

// The space or newline that caused a break lies between one line's end and the next line's start,
// and belongs to neither range.
struct Line {
  int start = 0, end = 0;  // chars [start, end)
  float width = 0, asc = 0, desc = 0;
};

// The layout of one text at one size: lines of shaped characters.
class Layouter {
 public:
  // Keeps references to both lists, so they must outlive the layouter and keep their size while it
  // is in use. The descender is a positive depth: line height minus ascender.
  Layouter(const std::vector<RichChar>& chars, const std::vector<Shaped>& shaped, const Font& metrics,
           float characterSpacing, float lineSpacing)
      : chars_(chars), shaped_(shaped), ascender_(metrics.Ascender()),
        descender_(metrics.LineHeight() - metrics.Ascender()), spacing_(characterSpacing), lineSpacing_(lineSpacing) {}

  // The spacing is added after scaling and does not grow with the font: 0.5 em at size 20 with
  // spacing 2 advances 12.
  float Advance(int i, float size) const {
    return shaped_[static_cast<std::size_t>(i)].advance * size * chars_[static_cast<std::size_t>(i)].sizeScale + spacing_;
  }

  // Fills each line greedily and breaks at its last space, or inside a word that has no space
  // before it. With an infinite width only newlines break.
  void Break(float size, float maxWidth, std::vector<Line>& lines) const {
    lines.clear();
    const int n = static_cast<int>(chars_.size());
    Line line;
    float pen = 0;
    int lastSpace = -1;
    auto close = [&](int end, int next) {
      line.end = end;
      Measure(line, size);
      lines.push_back(line);
      line = Line{};
      line.start = next;
      lastSpace = -1;
    };
    for (int i = 0; i < n; ++i) {
      const Shaped& s = shaped_[static_cast<std::size_t>(i)];
      if (s.newline) {
        close(i, i + 1);
        pen = 0;
        continue;
      }
      const float adv = Advance(i, size);
      // A space never starts a new line by itself; it may hang over the edge, and Measure leaves
      // trailing ones out of the width.
      if (s.space) {
        lastSpace = i;
        pen += adv;
        continue;
      }
      // A line's first character stays even if it is too wide, as otherwise a line could be closed
      // with nothing on it. The small tolerance keeps rounding from wrapping a text laid out at
      // exactly its own measured width.
      if (pen + adv > maxWidth + 0.01f && i > line.start) {
        if (lastSpace >= line.start) {
          // With characters 10 wide and a limit of 35, "ab cd" overflows at c (40): the first line
          // takes 0..2 and the next starts at 3.
          const int next = lastSpace + 1;
          close(lastSpace, next);
        } else {
          close(i, i);
        }
        pen = 0;
        // After a break at a space, the characters between it and i have already been passed, so
        // their widths are counted again for the new line.
        for (int k = line.start; k < i; ++k) pen += Advance(k, size);
      }
      pen += adv;
    }
    // Runs for empty text too, so there is at least one line, and a text ending in a newline gets
    // an empty last line.
    close(n, n);
  }

  // Width without trailing spaces; the tallest character sets the line's height.
  void Measure(Line& line, float size) const {
    float pen = 0, inked = 0;
    float scale = 0;
    for (int k = line.start; k < line.end; ++k) {
      pen += Advance(k, size);
      // Drops the spacing after the last inked character: two characters of 10 with spacing 2 move
      // the pen to 24 but measure 22.
      if (!shaped_[static_cast<std::size_t>(k)].space) inked = pen - spacing_;
      scale = std::max(scale, chars_[static_cast<std::size_t>(k)].sizeScale);
    }
    // A blank line takes the scale of the character at its start, usually its newline, so it keeps
    // a height. At the end of the text the scale is 1.
    if (scale == 0) scale = line.start < static_cast<int>(chars_.size()) ? chars_[static_cast<std::size_t>(line.start)].sizeScale : 1.0f;
    line.width = std::max(0.0f, inked);
    line.asc = ascender_ * size * scale;
    line.desc = descender_ * size * scale;
  }

  float Height(const std::vector<Line>& lines) const {
    float h = 0;
    for (const Line& l : lines) h += l.asc + l.desc;
    // Spacing goes between lines only: three lines of 12 with spacing 2 make 40. The max keeps the
    // unsigned subtraction from wrapping on an empty list.
    return h + lineSpacing_ * static_cast<float>(std::max<std::size_t>(lines.size(), 1) - 1);
  }
  static float Widest(const std::vector<Line>& lines) {
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    return w;
  }
  float LineSpacing() const { return lineSpacing_; }

 private:
  const std::vector<RichChar>& chars_;
  const std::vector<Shaped>& shaped_;
  float ascender_, descender_, spacing_, lineSpacing_;
};

// A font set on the text serves as both regular and bold, so bold characters then share the
// regular face and its sub-mesh. The separate bold face is used only with the defaults.
Faces FacesOf(const std::shared_ptr<Font>& font) {
  Faces f;
  f.regular = font ? font.get() : Font::Default().get();
  f.bold = font ? font.get() : Font::DefaultBold().get();
  if (!f.bold) f.bold = f.regular;
  f.emoji = Font::Emoji().get();
  return f;
}

// Writes exactly one entry per character, including those that draw nothing, because the layout
// reads both lists by the same index.
template <class BadSprite>
void Shape(const std::vector<RichChar>& chars, const Faces& faces, const UiSpriteAtlas* atlas, BadSprite&& badSprite,
           std::vector<Shaped>& out) {
  out.clear();
  out.reserve(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const RichChar& rc = chars[i];
    Shaped s;
    const char32_t c = rc.code;
    if (c == U'\n') {
      s.newline = true;
    } else if (rc.sprite >= 0) {
      if (atlas && rc.sprite < static_cast<int>(atlas->sprites.size())) {
        s.source = Source::Sprite;
        s.sprite = atlas->sprites[static_cast<std::size_t>(rc.sprite)].get();
        // A sprite stands as high as the ascender and keeps its proportions: 32 by 16 pixels with
        // an ascender of 0.8 becomes 1.6 by 0.8 em.
        const float h = faces.regular ? faces.regular->Ascender() : 1.0f;
        const float aspect = s.sprite->rect.height > 0 ? s.sprite->rect.width / s.sprite->rect.height : 1.0f;
        s.glyph.rect = Rect(0, 0, h * aspect, h);
        s.glyph.uv = s.sprite->Uv();
        s.advance = h * aspect;
      } else {
        // The entry stays empty, with no advance of its own and no quad; the caller decides
        // whether to report it.
        badSprite(rc.sprite);
      }
    } else if (ZeroWidth(c) || c == U'\r') {
    } else if (c == U' ' || c == U'\t' || c == 0xA0) {
      s.space = true;
      s.advance = faces.regular ? faces.regular->SdfGlyph(U' ').advance * (c == U'\t' ? 4.0f : 1.0f) : 0.25f;
    } else {
      Font* face = rc.bold ? faces.bold : faces.regular;
      // From 0x1F000 up the emoji face wins. Lower symbols use it first only when U+FE0F,
      // Unicode's emoji variation selector, follows: U+2764 alone takes the text face if that has
      // the glyph.
      const bool preferColour = faces.emoji && EmojiRange(c) &&
                                (c >= 0x1F000 || (i + 1 < chars.size() && chars[i + 1].code == 0xFE0F)) &&
                                faces.emoji->HasGlyph(c);
      if (!preferColour && face && face->HasGlyph(c)) {
        s.glyph = face->SdfGlyph(c);
        s.source = s.glyph.present ? (rc.bold && faces.bold != faces.regular ? Source::Bold : Source::Regular) : Source::None;
      } else if (faces.emoji && faces.emoji->HasGlyph(c)) {
        s.glyph = faces.emoji->ColorGlyph(c);
        if (s.glyph.present) {
          s.source = Source::Color;
          s.glyph.rect = Rect(s.glyph.rect.x * EmojiScale, s.glyph.rect.y * EmojiScale, s.glyph.rect.width * EmojiScale,
                              s.glyph.rect.height * EmojiScale);
          // The advance shrinks with the rectangle, or gaps would open between emoji.
          s.glyph.advance *= EmojiScale;
        }
      } else if (face) {
        WarnMissing(c);
        // The replacement character is preferred, and a question mark stands in where the face
        // lacks that too.
        s.glyph = face->HasGlyph(U'\uFFFD') ? face->SdfGlyph(U'\uFFFD') : face->SdfGlyph(U'?');
        s.source = s.glyph.present ? Source::Regular : Source::None;
      }
      s.advance = s.glyph.advance;
    }
    out.push_back(s);
  }
}

// Searches by halving for a large size whose lines fit both ways. The minimum is returned without
// being tested when no trial fits, so the text may still overflow. The lines are left from the
// last trial, not from the size returned.
float FitSize(const Layouter& layout, float minSize, float maxSize, const Rect& r, bool wrap, std::vector<Line>& lines) {
  auto fits = [&](float size) {
    layout.Break(size, wrap ? r.width : std::numeric_limits<float>::infinity(), lines);
    return layout.Height(lines) <= r.height + 0.01f && Layouter::Widest(lines) <= r.width + 0.01f;
  };
  // A minimum below 1 is raised to 1, and a maximum below the minimum is raised to meet it.
  minSize = std::max(1.0f, minSize);
  maxSize = std::max(minSize, maxSize);
  if (fits(maxSize)) return maxSize;
  float lo = minSize, hi = maxSize;
  for (int k = 0; k < AutoSizeSteps; ++k) {
    const float mid = (lo + hi) * 0.5f;
    if (fits(mid)) lo = mid;
    else hi = mid;
  }
  return lo;
}

// Lists a layout works in, kept from one rebuild to the next (cleared, their room kept) so
// that rebuilding a text allocates nothing once texts as long have been laid out.
struct LayoutScratch {
  std::vector<RichChar> chars;
  std::vector<Shaped> shaped;
  std::vector<Line> lines;
  std::vector<std::uint32_t> runs[4];  // index runs per sub-mesh
};

// One for the rebuilds and one for the size queries, which a rebuild's handlers may make.
enum class ScratchUse { Mesh, Query };
// Each thread has its own pair. A reference stays meaningful only until the same use runs again on
// that thread, since the lists are overwritten.
LayoutScratch& Scratch(ScratchUse use) {
  thread_local LayoutScratch scratch[2];
  return scratch[static_cast<int>(use)];
}

}  // namespace

// One event serves all texts; the argument tells which one was rebuilt.
Event<UiText*>& UiText::TextChanged() {
  static Event<UiText*> event;
  return event;
}

// Also records the new inputs when they differ, so a second call straight after returns false and
// the caller must act on the first answer.
bool UiText::InputsChanged() {
  Built& b = *built_;
  // A text that names no atlas compares with 0, so registering atlases does not make it rebuild.
  const std::uint64_t generation = spriteAtlas.empty() ? 0 : UiAtlases::Generation();
  const bool same = b.text == text && b.spriteAtlas == spriteAtlas && b.fontSize == fontSize &&
                    b.sizeMin == fontSizeMin && b.sizeMax == fontSizeMax && b.characterSpacing == characterSpacing &&
                    b.lineSpacing == lineSpacing && b.richText == richText && b.bold == bold &&
                    b.wordWrapping == wordWrapping && b.autoSize == enableAutoSizing &&
                    b.maxVisible == maxVisibleCharacters && b.alignment == static_cast<int>(alignment) &&
                    b.font == font.get() && b.atlasGeneration == generation;
  if (same) return false;
  if (b.text != text) b.text = text;
  if (b.spriteAtlas != spriteAtlas) b.spriteAtlas = spriteAtlas;
  b.fontSize = fontSize;
  b.sizeMin = fontSizeMin;
  b.sizeMax = fontSizeMax;
  b.characterSpacing = characterSpacing;
  b.lineSpacing = lineSpacing;
  b.richText = richText;
  b.bold = bold;
  b.wordWrapping = wordWrapping;
  b.autoSize = enableAutoSizing;
  b.maxVisible = maxVisibleCharacters;
  b.alignment = static_cast<int>(alignment);
  b.font = font.get();
  b.atlasGeneration = generation;
  return true;
}

// Measures at fontSize even when auto sizing is on, and the width matters only with word wrapping.
// Without a regular font the result is zero.
Vector2 UiText::GetPreferredValues(float width) {
  const Faces faces = FacesOf(font);
  if (!faces.regular) return {};
  LayoutScratch& scratch = Scratch(ScratchUse::Query);
  std::vector<RichChar>& chars = scratch.chars;
  ParseRichText(text, richText, bold, fontSize, chars);
  std::vector<Shaped>& shaped = scratch.shaped;
  const auto atlas = spriteAtlas.empty() ? nullptr : UiAtlases::GetOrLoad(spriteAtlas);
  // Bad sprite indices are passed over silently here; building the mesh reports them.
  Shape(chars, faces, atlas.get(), [](int) {}, shaped);
  const Layouter layout(chars, shaped, *faces.regular, characterSpacing, lineSpacing);
  std::vector<Line>& lines = scratch.lines;
  layout.Break(fontSize, wordWrapping ? width : std::numeric_limits<float>::infinity(), lines);
  return Vector2(Layouter::Widest(lines), layout.Height(lines));
}

float UiText::PreferredHeight() {
  const UiRect* node = GetComponent<UiRect>();
  // Without a rectangle there is no width to wrap at, so only newlines break the text.
  return GetPreferredValues(node ? node->rect().width : std::numeric_limits<float>::infinity()).y;
}

void UiText::OnPopulateMesh(UiVertexHelper& vh) {
  UiTextInfo& info = *info_;
  // Cleared before the font check, so a text that cannot be drawn reports no characters instead of
  // its previous ones.
  info.characterInfo.clear();
  info.lineInfo.clear();
  info.characterCount = 0;
  info.lineCount = 0;
  info.bounds = Bounds();
  *sizeUsed_ = fontSize;
  const Faces faces = FacesOf(font);
  if (!faces.regular) return;

  std::vector<RichChar>& chars = *chars_;
  ParseRichText(text, richText, bold, fontSize, chars);
  // Held until the end of the method, because the shaped entries point at sprites the atlas owns.
  const auto atlas = spriteAtlas.empty() ? nullptr : UiAtlases::GetOrLoad(spriteAtlas);
  LayoutScratch& scratch = Scratch(ScratchUse::Mesh);
  std::vector<Shaped>& shaped = scratch.shaped;
  Shape(chars, faces, atlas.get(),
        [&](int index) {
          // Each bad index is reported once per text, not at every rebuild.
          if (!warnedSprites_->insert(index).second) return;
          const std::string count = atlas ? std::to_string(atlas->sprites.size()) : "0";
          Log::Warning("[UI] The text on '" + Owner().Name() + "' asks for sprite " +
                           (index >= (1 << 30) ? std::string("(malformed)") : std::to_string(index)) +
                           ", outside its atlas '" + spriteAtlas + "' (" + count + " sprites); it draws nothing",
                       this);
        },
        shaped);

  const UiRect* node = GetComponent<UiRect>();
  const Rect r = node ? node->rect() : Rect();
  const Layouter layout(chars, shaped, *faces.regular, characterSpacing, lineSpacing);
  std::vector<Line>& lines = scratch.lines;
  float size = fontSize;
  if (enableAutoSizing) {
    size = FitSize(layout, fontSizeMin, fontSizeMax, r, wordWrapping, lines);
    *sizeUsed_ = size;
  }
  // Needed after FitSize too, whose last trial may have used another size than the one it
  // returned.
  layout.Break(size, wordWrapping ? r.width : std::numeric_limits<float>::infinity(), lines);

  // The alignment counts along rows of three: 5 gives column 2 (right) and row 1 (middle).
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float height = layout.Height(lines);
  // Y grows upwards and top is the upper edge of the first line. In a rectangle from 0 to 100, a
  // text 40 high starts at 100, 70 or 40 for rows 0, 1 and 2.
  float top = r.yMax();
  if (row == 1) top = r.y + r.height * 0.5f + height * 0.5f;
  if (row == 2) top = r.yMin() + height;

  // The info is indexed by UTF-16 unit, not by character: a last character at index 4 with length
  // 2 makes the count 6.
  info.characterCount = chars.empty() ? 0 : chars.back().utf16Index + chars.back().utf16Length;
  info.characterInfo.resize(static_cast<std::size_t>(info.characterCount));
  info.lineCount = static_cast<int>(lines.size());
  // Sub-meshes: regular, bold, colour glyphs, then one per sprite texture.
  std::vector<std::uint32_t>(&runs)[4] = scratch.runs;
  for (std::vector<std::uint32_t>& run : runs) run.clear();
  const Color32 baked = BakedColor();
  const float bakedAlpha = color.a * tint.a;
  bool anyBounds = false;
  Vector3 bmin, bmax;
  float y = top;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    const float baseline = y - line.asc;
    float x = r.xMin();
    if (column == 1) x = r.x + (r.width - line.width) * 0.5f;
    if (column == 2) x = r.xMax() - line.width;
    UiLineInfo li2;
    // An empty last line starts past the final character, so it takes the total count, and its
    // last index is one less than its first.
    li2.firstCharacterIndex = line.start < static_cast<int>(chars.size()) ? chars[static_cast<std::size_t>(line.start)].utf16Index : info.characterCount;
    li2.lastCharacterIndex = line.end > line.start ? chars[static_cast<std::size_t>(line.end - 1)].utf16Index : li2.firstCharacterIndex - 1;
    li2.characterCount = line.end - line.start;
    li2.width = line.width;
    li2.ascender = y;
    li2.baseline = baseline;
    li2.descender = baseline - line.desc;
    li2.extentsMin = Vector2(x, baseline);
    li2.extentsMax = Vector2(x, baseline);
    bool lineInk = false;
    // The characters of the break (a space or newline before the next line) belong here too.
    const int last = li + 1 < lines.size() ? lines[li + 1].start : static_cast<int>(chars.size());
    // Runs past line.end up to the next line's start, so the character of the break gets an info
    // entry as well.
    for (int k = line.start; k < last; ++k) {
      const RichChar& rc = chars[static_cast<std::size_t>(k)];
      const Shaped& s = shaped[static_cast<std::size_t>(k)];
      UiCharacterInfo& ci = info.characterInfo[static_cast<std::size_t>(rc.utf16Index)];
      const float px = size * rc.sizeScale;
      ci.character = rc.code;
      ci.index = rc.utf16Index;
      ci.lineNumber = static_cast<int>(li);
      ci.baseLine = baseline;
      ci.pointSize = px;
      ci.bottomLeft = Vector2(x, baseline - line.desc);
      ci.topRight = Vector2(x + s.advance * px, baseline + line.asc);
      if (rc.utf16Length == 2) {
        // The second unit of a pair repeats the box but stays invisible, so the quad is attributed
        // to one entry only.
        UiCharacterInfo& low = info.characterInfo[static_cast<std::size_t>(rc.utf16Index + 1)];
        low = ci;
        low.index = rc.utf16Index + 1;
        low.isVisible = false;
      }
      // A pair shows only when both units are within the limit: index 4 with length 2 needs at
      // least 6. Hidden characters still take their space, so revealing more does not shift the
      // text.
      const bool shown = maxVisibleCharacters < 0 || rc.utf16Index + rc.utf16Length <= maxVisibleCharacters;
      if (k < line.end && s.source != Source::None && s.glyph.rect.width > 0 && shown) {
        const Rect g(x + s.glyph.rect.x * px, baseline + s.glyph.rect.y * px, s.glyph.rect.width * px,
                     s.glyph.rect.height * px);
        Color32 c = baked;
        if (s.source == Source::Color || s.source == Source::Sprite) {
          // Colour glyphs and sprites keep their own colours and take only the text's alpha.
          c = Color32(255, 255, 255, baked.a);
        } else if (rc.hasColor) {
          Color tagged = rc.color;
          // A colour tag replaces the text's colour, but its alpha is multiplied, so fading the
          // text fades tagged parts too.
          tagged.a *= bakedAlpha;
          c = Color32(tagged);
        }
        // The slot must match the order of the textures and kinds arrays further down.
        int slot = s.source == Source::Bold ? 1 : s.source == Source::Color ? 2 : s.source == Source::Sprite ? 3 : 0;
        const int base = vh.currentVertCount();
        const Rect& uv = s.glyph.uv;
        vh.AddVert(Vector3(g.xMin(), g.yMin(), 0), c, Vector4(uv.xMin(), uv.yMin(), 0, 0));
        vh.AddVert(Vector3(g.xMin(), g.yMax(), 0), c, Vector4(uv.xMin(), uv.yMax(), 0, 0));
        vh.AddVert(Vector3(g.xMax(), g.yMax(), 0), c, Vector4(uv.xMax(), uv.yMax(), 0, 0));
        vh.AddVert(Vector3(g.xMax(), g.yMin(), 0), c, Vector4(uv.xMax(), uv.yMin(), 0, 0));
        const auto b = static_cast<std::uint32_t>(base);
        // Two triangles share the corners b and b + 2. Vertices stay in text order while indices
        // are gathered per slot, so each texture is drawn as one run.
        runs[slot].insert(runs[slot].end(), {b, b + 1, b + 2, b + 2, b + 3, b});
        ci.isVisible = true;
        ci.vertexIndex = base;
        ci.materialReferenceIndex = slot;
        if (!lineInk) {
          li2.extentsMin = Vector2(g.xMin(), g.yMin());
          li2.extentsMax = Vector2(g.xMax(), g.yMax());
          lineInk = true;
        } else {
          li2.extentsMin = Vector2(std::min(li2.extentsMin.x, g.xMin()), std::min(li2.extentsMin.y, g.yMin()));
          li2.extentsMax = Vector2(std::max(li2.extentsMax.x, g.xMax()), std::max(li2.extentsMax.y, g.yMax()));
        }
        // The text's bounds use the character boxes of advance and line height, whereas the line
        // extents above use the drawn quads.
        const Vector3 lo(ci.bottomLeft.x, ci.bottomLeft.y, 0), hi(ci.topRight.x, ci.topRight.y, 0);
        if (!anyBounds) {
          bmin = lo, bmax = hi, anyBounds = true;
        } else {
          bmin = Vector3(glm::min(glm::vec3(bmin), glm::vec3(lo))), bmax = Vector3(glm::max(glm::vec3(bmax), glm::vec3(hi)));
        }
      }
      // The break character does not move the pen.
      x += k < line.end ? layout.Advance(k, size) : 0.0f;
    }
    info.lineInfo.push_back(li2);
    y = baseline - line.desc - layout.LineSpacing();
  }
  if (anyBounds) info.bounds.SetMinMax(bmin, bmax);

  // One index run per texture, in a fixed order.
  UiMesh& mesh = vh.Mesh();
  std::shared_ptr<Texture> textures[4] = {
      faces.regular->SdfAtlas(), faces.bold->SdfAtlas(),
      faces.emoji ? std::shared_ptr<Texture>(faces.emoji->ColorAtlas()) : nullptr,
      atlas ? std::shared_ptr<Texture>(atlas->texture) : nullptr};
  const UiTextureKind kinds[4] = {UiTextureKind::DistanceField, UiTextureKind::DistanceField, UiTextureKind::Color,
                                  UiTextureKind::Color};
  for (int slot = 0; slot < 4; ++slot) {
    // An unused slot adds no sub-mesh, which is why slot numbers and sub-mesh numbers can differ.
    if (runs[slot].empty()) continue;
    UiSubMesh sub;
    sub.texture = textures[slot];
    sub.kind = kinds[slot];
    sub.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    sub.indexCount = static_cast<std::uint32_t>(runs[slot].size());
    mesh.indices.insert(mesh.indices.end(), runs[slot].begin(), runs[slot].end());
    mesh.subMeshes.push_back(sub);
  }
  // Sub-mesh references follow the runs actually present.
  int remap[4] = {0, 0, 0, 0};
  // With only regular glyphs and sprites present, slots 0 and 3 become sub-meshes 0 and 1.
  for (int slot = 0, next = 0; slot < 4; ++slot) {
    if (!runs[slot].empty()) remap[slot] = next++;
  }
  for (UiCharacterInfo& ci : info.characterInfo) ci.materialReferenceIndex = remap[std::clamp(ci.materialReferenceIndex, 0, 3)];
}

void UiText::OnMeshBuilt() {
  // A handler may ask this text for its preferred size, as those queries work in their own scratch
  // lists.
  TextChanged().InvokeCatching([this](std::exception_ptr e) { Log::Exception(e, this); }, this);
}

}  // namespace engine
