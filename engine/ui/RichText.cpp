/*
 * Turns marked-up UTF-8 into a flat list of styled characters in one left-to-right pass. At each
 * '<' the parser first tries to read a whole tag: success changes the style stacks or emits a
 * sprite, and failure lets the '<' be decoded as ordinary text. Each emitted character copies the
 * style on top of the stacks at that moment. Both paths advance the byte index, which is what ends
 * the loop.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr int MaxStyleDepth = 64;

// One UTF-8 code point from `s` at `i`; invalid bytes read as U+FFFD.
char32_t Decode(std::string_view s, std::size_t& i) {
  // `i` must be below s.size(). Each call consumes at least one byte, so the caller's loop cannot
  // stall; a NUL byte also reads as U+FFFD.
  const auto b = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  if (b < 0x80) return s[i++] == 0 ? U'\uFFFD' : b;
  int n = 0;
  char32_t c = 0;
  if ((b & 0xE0) == 0xC0) n = 1, c = b & 0x1F;
  else if ((b & 0xF0) == 0xE0) n = 2, c = b & 0x0F;
  else if ((b & 0xF8) == 0xF0) n = 3, c = b & 0x07;
  else {
    ++i;
    return U'\uFFFD';
  }
  for (int k = 1; k <= n; ++k) {
    // Only the bytes accepted so far are consumed: E2 82 41 gives one U+FFFD, and 'A' is then read
    // on its own.
    if (!cont(i + k)) {
      i += k;
      return U'\uFFFD';
    }
    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  i += n + 1;
  const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms, surrogates and values past U+10FFFF are rejected after decoding: C0 80 yields
  // 0, below the two-byte minimum of 0x80.
  if (c < minimum[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return U'\uFFFD';
  return c;
}

bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  static const Named names[] = {
      {"white", {1, 1, 1, 1}},   {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const Named& n : names) {
    if (name == n.name) {
      out = n.color;
      return true;
    }
  }
  return false;
}

struct Tag {
  bool closing = false;
  std::string_view name;
  std::string_view value;
  std::size_t end = 0;  // one past '>'
};

// A well-formed tag at `i` ('<'): "<name>", "</name>" or "<name=value>" with a plain name.
bool ReadTag(std::string_view s, std::size_t i, Tag& tag) {
  std::size_t k = i + 1;
  // `closing` is set but never cleared here, so the caller must pass a fresh Tag.
  if (k < s.size() && s[k] == '/') tag.closing = true, ++k;
  const std::size_t nameStart = k;
  while (k < s.size() && (std::isalpha(static_cast<unsigned char>(s[k])) || s[k] == '-')) ++k;
  if (k == nameStart || k >= s.size()) return false;
  tag.name = s.substr(nameStart, k - nameStart);
  if (s[k] == '=') {
    // Stopping at '<' keeps an unclosed tag from swallowing the next one: in "<size=<b>" the first
    // '<' becomes text and the bold tag still applies.
    const std::size_t valueStart = ++k;
    while (k < s.size() && s[k] != '>' && s[k] != '<') ++k;
    if (k >= s.size() || s[k] != '>') return false;
    tag.value = s.substr(valueStart, k - valueStart);
    if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
        tag.value.back() == tag.value.front()) {
      tag.value = tag.value.substr(1, tag.value.size() - 2);
    }
  } else if (s[k] != '>') {
    return false;
  }
  tag.end = k + 1;
  return true;
}

bool ParseFloat(std::string_view v, float& out) {
  // strtof needs a terminated string, which a view does not promise. The whole text must be
  // consumed, so "12px" fails.
  const std::string text(v);
  char* end = nullptr;
  const float f = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(f)) return false;
  out = f;
  return true;
}

}  // namespace

void ParseRichText(std::string_view utf8, bool richText, bool bold, float fontSize, std::vector<RichChar>& out) {
  out.clear();
  // Pixel sizes are divided by this, so it must not be zero.
  const float unit = fontSize > 0 ? fontSize : 1.0f;
  // Style stacks as fixed arrays: nesting deeper than MaxStyleDepth keeps the innermost style.
  Color colors[MaxStyleDepth];
  float sizes[MaxStyleDepth];
  int colorDepth = 0, sizeDepth = 0, boldDepth = 0;
  int units = 0;
  std::size_t i = 0;
  auto push = [&](char32_t c, int sprite) {
    RichChar rc;
    rc.code = c;
    rc.utf16Index = units;
    // Indices count UTF-16 units: after U+1F600 at index 3 the next character gets index 5.
    rc.utf16Length = c >= 0x10000 ? 2 : 1;
    rc.hasColor = colorDepth > 0;
    if (rc.hasColor) rc.color = colors[colorDepth - 1];
    rc.sizeScale = sizeDepth > 0 ? sizes[sizeDepth - 1] : 1.0f;
    rc.bold = bold || boldDepth > 0;
    rc.sprite = sprite;
    units += rc.utf16Length;
    out.push_back(rc);
  };
  while (i < utf8.size()) {
    Tag tag;
    if (richText && utf8[i] == '<' && ReadTag(utf8, i, tag)) {
      i = tag.end;
      const std::string_view n = tag.name;
      if (n == "color") {
        if (tag.closing) {
          if (colorDepth > 0) --colorDepth;
        } else if (colorDepth < MaxStyleDepth) {
          Color c;
          if (TryParseHtml(tag.value, c) || NamedColor(tag.value, c)) colors[colorDepth++] = c;
        }
      } else if (n == "size") {
        if (tag.closing) {
          if (sizeDepth > 0) --sizeDepth;
        } else if (sizeDepth < MaxStyleDepth) {
          const float current = sizeDepth > 0 ? sizes[sizeDepth - 1] : 1.0f;
          std::string_view v = tag.value;
          float f = 0;
          if (!v.empty() && v.back() == '%' && ParseFloat(v.substr(0, v.size() - 1), f) && f > 0) {
            // A percentage scales the enclosing size, so 50% inside 200% gives 1.0.
            sizes[sizeDepth++] = current * f / 100.0f;
          } else if (!v.empty() && (v.front() == '+' || v.front() == '-') && ParseFloat(v, f)) {
            // An offset is in pixels: with font size 20, +5 inside 150% gives 1.5 + 5 / 20 = 1.75.
            // The floor keeps a large negative offset from reaching zero.
            sizes[sizeDepth++] = std::max(0.01f, current + f / unit);
          } else if (ParseFloat(v, f) && f > 0) {
            sizes[sizeDepth++] = f / unit;
          }
        }
      } else if (n == "b") {
        if (tag.closing) {
          if (boldDepth > 0) --boldDepth;
        } else {
          ++boldDepth;
        }
      } else if (n == "sprite" && !tag.closing) {
        float f = 0;
        if (ParseFloat(tag.value, f) && f >= 0 && f == std::floor(f) && f < 1e6f) push(U'\uFFFC', static_cast<int>(f));
        else push(U'\uFFFC', 1 << 30);  // a malformed index draws nothing, like one past the atlas
      }
      continue;
    }
    push(Decode(utf8, i), -1);
  }
}

}  // namespace engine
