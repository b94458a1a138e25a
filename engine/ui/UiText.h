#pragma once
// A text on the UI: distance-field glyphs of the font service (DejaVu Sans, its bold for
// <b>; colour emoji from the emoji face; inline sprites), rich text (see RichText.h),
// alignment, word wrapping, auto-sizing between fontSizeMin and fontSizeMax, and how many
// characters show (UTF-16 units; -1 shows them all) for typewriter reveals.
//
// The layout is kept with the mesh: TextInfo() gives per character (one entry per UTF-16
// unit of the tag-free text; the second unit of a pair is an invisible placeholder) its
// visibility, first vertex (four: bottom left, top left, top right, bottom right), line,
// baseline and sub-mesh, per line its extents, and the bounds of the whole text. Each
// rebuild raises TextChanged(text) after the mesh modifiers; effects may then move the
// vertices (MeshVertices) and call UpdateVertexData. ForceMeshUpdate lays out now.
//
// A character no font has logs one warning per character and draws the fallback glyph;
// a sprite index outside the atlas draws nothing and warns once per text and index.

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/delegates/Event.h"
#include "engine/font/Font.h"
#include "engine/math/Bounds.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment {
  TopLeft = 0, Top = 1, TopRight = 2,
  Left = 3, Center = 4, Right = 5,
  BottomLeft = 6, Bottom = 7, BottomRight = 8,
};

struct UiCharacterInfo {
  char32_t character = 0;
  int index = 0;              // UTF-16 index in the tag-free text
  bool isVisible = false;     // drawn (has a quad and is within the visible count)
  int vertexIndex = -1;       // its first vertex when visible
  int lineNumber = 0;
  float baseLine = 0;         // local y of its line's baseline
  float pointSize = 0;
  int materialReferenceIndex = 0;  // its sub-mesh
  Vector2 bottomLeft;
  Vector2 topRight;
};

struct UiLineInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = -1;
  int characterCount = 0;
  float width = 0;
  float ascender = 0;   // local y of the line's top
  float baseline = 0;
  float descender = 0;  // local y of the line's bottom
  Vector2 extentsMin;   // its drawn quads' corners
  Vector2 extentsMax;
};

struct UiTextInfo {
  int characterCount = 0;  // UTF-16 units of the tag-free text
  int lineCount = 0;
  std::vector<UiCharacterInfo> characterInfo;
  std::vector<UiLineInfo> lineInfo;
  Bounds bounds;           // local space; zero for an empty text
};

class UiText : public Graphic {
 public:
  std::string text;
  float fontSize = 36.0f;
  bool richText = true;
  int maxVisibleCharacters = -1;
  std::shared_ptr<Font> font;  // null: the default face (and its bold)
  bool bold = false;
  TextAlignment alignment = TextAlignment::TopLeft;
  bool wordWrapping = true;
  bool enableAutoSizing = false;
  float fontSizeMin = 18.0f;
  float fontSizeMax = 72.0f;
  float characterSpacing = 0.0f;  // pixels between characters
  float lineSpacing = 0.0f;       // pixels between lines
  std::string spriteAtlas;        // the atlas of <sprite=N>

  // Lays out and rebuilds now, then raises TextChanged.
  void ForceMeshUpdate() { UpdateMesh(true); }
  const UiTextInfo& TextInfo() const { return *info_; }
  // The size drawn with (fontSize, or the auto-size result).
  float FontSizeUsed() const { return *sizeUsed_; }
  // The size of the text at fontSize wrapped within `width` (unbounded: one line per
  // paragraph).
  Vector2 GetPreferredValues(float width = std::numeric_limits<float>::infinity());
  float PreferredWidth() { return GetPreferredValues().x; }
  float PreferredHeight();
  Bounds TextBounds() const { return info_->bounds; }
  // The drawn vertices, for effects after the notice.
  std::vector<UiVertex>& MeshVertices() {
    MeshVerticesEdited();
    return MutableMesh().vertices;
  }
  // Effects call this after moving vertices (they show as they are).
  void UpdateVertexData() { MeshVerticesEdited(); }

  static Event<UiText*>& TextChanged();

 protected:
  void OnPopulateMesh(UiVertexHelper& vh) override;
  bool InputsChanged() override;
  void OnMeshBuilt() override;

 private:
  struct Built {
    std::string text, spriteAtlas;
    float fontSize = -1, sizeMin = 0, sizeMax = 0, characterSpacing = 0, lineSpacing = 0;
    bool richText = true, bold = false, wordWrapping = true, autoSize = false;
    int maxVisible = -1, alignment = 0;
    const Font* font = nullptr;
    std::uint64_t atlasGeneration = 0;
  };
  Fresh<Built> built_;
  Fresh<UiTextInfo> info_;
  Fresh<std::vector<RichChar>> chars_;
  Fresh<float> sizeUsed_;
  Fresh<std::set<int>> warnedSprites_;
};

}  // namespace engine
