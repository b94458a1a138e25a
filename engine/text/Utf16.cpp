/*
 * Converts, measures, cuts and repairs text by walking UTF-8 one character at a time. The UTF-8
 * readers share one decoder, which reports the code point, the bytes consumed and whether they
 * were valid, so conversion, length and substring agree on where characters and replacements lie.
 * Each loop advances by the consumed size, which is at least 1, so malformed input cannot stall
 * it. Writing goes through AppendUtf8, which also turns surrogates and too large values into
 * U+FFFD.
 */
#include "engine/text/Utf16.h"

namespace engine {
namespace {

// Valid sequences follow the well-formed byte table of the Unicode standard, so
// overlong forms, surrogates and values past U+10FFFF all count as invalid.
struct Decoded {
  char32_t codePoint;
  std::size_t size;  // bytes consumed (at least 1)
  bool valid;
};

// Needs i < s.size(). Each continuation byte shifts in six more bits: E2 82 AC starts as 0x2,
// becomes 0x82 and ends as 0x20AC.
Decoded DecodeAt(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80u) return {b0, 1, true};
  std::size_t need;
  // Only the first continuation byte has a narrowed range: after E0 or F0 a low value would be an
  // overlong form, after ED a high one a surrogate, and after F4 a high one would pass U+10FFFF.
  unsigned char lo = 0x80u, hi = 0xBFu;
  char32_t cp;
  if (b0 >= 0xC2u && b0 <= 0xDFu) {
    need = 1;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0u && b0 <= 0xEFu) {
    need = 2;
    cp = b0 & 0x0Fu;
    if (b0 == 0xE0u) lo = 0xA0u;
    if (b0 == 0xEDu) hi = 0x9Fu;
  } else if (b0 >= 0xF0u && b0 <= 0xF4u) {
    need = 3;
    cp = b0 & 0x07u;
    if (b0 == 0xF0u) lo = 0x90u;
    if (b0 == 0xF4u) hi = 0x8Fu;
  } else {
    // Stray continuation bytes land here, as do C0, C1 and F5 to FF, which start no valid
    // sequence.
    return {ReplacementCharacter, 1, false};
  }
  std::size_t j = i + 1;
  for (std::size_t k = 0; k < need; ++k, ++j) {
    if (j >= s.size()) return {ReplacementCharacter, j - i, false};
    const auto b = static_cast<unsigned char>(s[j]);
    const unsigned char l = k == 0 ? lo : 0x80u;
    const unsigned char h = k == 0 ? hi : 0xBFu;
    // The maximal valid prefix is replaced as one unit; the offending byte starts afresh.
    if (b < l || b > h) return {ReplacementCharacter, j - i, false};
    cp = (cp << 6) | (b & 0x3Fu);
  }
  return {cp, need + 1, true};
}

constexpr std::size_t Units(char32_t cp) { return cp >= 0x10000u ? 2 : 1; }

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  // At the end pos stays put, so a caller's loop must test pos against the size and not wait for a
  // special return value.
  if (pos >= text.size()) return ReplacementCharacter;
  const Decoded d = DecodeAt(text, pos);
  pos += d.size;
  return d.codePoint;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFFu || (cp >= 0xD800u && cp <= 0xDFFFu)) cp = ReplacementCharacter;
  if (cp < 0x80u) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800u) {
    out.push_back(static_cast<char>(0xC0u | (cp >> 6)));
    out.push_back(static_cast<char>(0x80u | (cp & 0x3Fu)));
  } else if (cp < 0x10000u) {
    out.push_back(static_cast<char>(0xE0u | (cp >> 12)));
    out.push_back(static_cast<char>(0x80u | ((cp >> 6) & 0x3Fu)));
    out.push_back(static_cast<char>(0x80u | (cp & 0x3Fu)));
  } else {
    out.push_back(static_cast<char>(0xF0u | (cp >> 18)));
    out.push_back(static_cast<char>(0x80u | ((cp >> 12) & 0x3Fu)));
    out.push_back(static_cast<char>(0x80u | ((cp >> 6) & 0x3Fu)));
    out.push_back(static_cast<char>(0x80u | (cp & 0x3Fu)));
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no UTF-8 byte yields more than one unit, and a four-byte character
  // yields two.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded d = DecodeAt(utf8, i);
    i += d.size;
    if (d.codePoint >= 0x10000u) {
      // U+1F600 leaves v = 0xF600: the top ten bits give D83D and the low ten DE00.
      const char32_t v = d.codePoint - 0x10000u;
      out.push_back(static_cast<char16_t>(0xD800u + (v >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00u + (v & 0x3FFu)));
    } else {
      out.push_back(static_cast<char16_t>(d.codePoint));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t u = utf16[i];
    // The bound on i + 1 is tested before the next unit is read, so a high surrogate at the very
    // end counts as unpaired.
    if (u >= 0xD800u && u <= 0xDBFFu && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00u &&
        utf16[i + 1] <= 0xDFFFu) {
      AppendUtf8(out, 0x10000u + ((u - 0xD800u) << 10) + (utf16[i + 1] - 0xDC00u));
      ++i;
    } else {
      AppendUtf8(out, u);  // a lone surrogate turns into U+FFFD here
    }
  }
  return out;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80u) {  // fast path for ASCII
      ++n;
      ++i;
      continue;
    }
    const Decoded d = DecodeAt(utf8, i);
    i += d.size;
    n += Units(d.codePoint);
  }
  return n;
}

std::string Utf16Substring(std::string_view utf8, std::size_t start, std::size_t length) {
  std::string out;
  // Saturates instead of wrapping: start 2 with length npos would otherwise overflow to a small
  // end and return nothing.
  const std::size_t end = length > std::u16string::npos - start ? std::u16string::npos : start + length;
  std::size_t unit = 0;
  for (std::size_t i = 0; i < utf8.size() && unit < end;) {
    const Decoded d = DecodeAt(utf8, i);
    const std::size_t w = Units(d.codePoint);
    // A character must lie wholly inside the range. A pair at units 3 and 4 is dropped for [4, 5)
    // by the first test and for [3, 4) by the second.
    if (unit >= start && unit + w <= end) {
      if (d.valid)
        out.append(utf8.substr(i, d.size));
      else
        AppendUtf8(out, ReplacementCharacter);
    }
    unit += w;
    i += d.size;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    if (!d.valid) return false;
    i += d.size;
  }
  return true;
}

std::string ToValidUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  // Output can outgrow the input, since a single bad byte turns into the three bytes of U+FFFD;
  // the extra room covers a few of those.
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    if (d.valid)
      out.append(text.substr(i, d.size));
    else
      AppendUtf8(out, ReplacementCharacter);
    i += d.size;
  }
  return out;
}

}  // namespace engine
