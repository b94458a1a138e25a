#pragma once
// The rich-text markup of UI texts, parsed into characters that carry their style:
// <color=#RRGGBB[AA]> (also #RGB, #RGBA, a few names, quoted or not), <size=N> (pixels),
// <size=N%>, <size=+N> / <size=-N>, <b>, and the inline <sprite=N> (index N of the text's
// sprite atlas). Closing tags (</color>, </size>, </b>) end the innermost one of their kind;
// a tag left open closes at the end of the text. Other well-formed tags are ignored (left
// out); a '<' that does not start a tag is text. Without rich text every byte is text.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichChar {
  char32_t code = 0;         // U+FFFC for a sprite
  int utf16Index = 0;        // index of its first UTF-16 unit in the parsed (tag-free) text
  int utf16Length = 1;       // 2 beyond the basic plane
  bool hasColor = false;     // a <color> applies
  Color color;
  float sizeScale = 1.0f;    // size relative to the text's font size
  bool bold = false;
  int sprite = -1;           // sprite index, -1 for a glyph
};

// Replaces `out`'s contents (its capacity is reused).
// Sizes are kept relative to `fontSize` (so auto-sizing scales them all).
void ParseRichText(std::string_view utf8, bool richText, bool bold, float fontSize, std::vector<RichChar>& out);

}  // namespace engine
