/*
 * Finds the bytes a JSON string must escape, writes escaped literals and checks UTF-8, testing
 * eight bytes at a time where it can. AppendString passes the first escaped index to StringSize
 * for the exact length, grows the output once, then lets PutString fill it. StringSize and
 * PutString must agree on the length of each escape, because PutString checks no bounds. Escaping
 * does not validate: bytes from 0x80 up are copied as they are.
 */
#include "kits/save/SaveJsonWriter.h"

#include <cstring>

namespace CoreModules::SaveLoadSystem::jsonwriter {

namespace {

// Multiplying by kOnes repeats a byte through the word: 0x20 becomes 0x2020202020202020. kHighs
// keeps the top bit of each byte.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// memcpy allows a read at any alignment. Byte order does not matter, as the tests only ask whether
// some byte matches.
std::uint64_t Word(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Whether any byte of the word is below n (n at most 128): exact as a yes or no.
constexpr std::uint64_t HasLess(std::uint64_t w, std::uint8_t n) { return (w - kOnes * n) & ~w & kHighs; }
// XOR turns a byte equal to b into zero, the one value below 1.
constexpr std::uint64_t HasByte(std::uint64_t w, std::uint8_t b) { return HasLess(w ^ (kOnes * b), 1); }

// Eight bytes at once that a JSON string holds as they are (no quote, backslash or control).
bool PlainWord(std::uint64_t w) { return (HasLess(w, 0x20) | HasByte(w, '"') | HasByte(w, '\\')) == 0; }

}  // namespace

std::size_t FirstEscaped(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i + 8 <= text.size() && PlainWord(Word(text.data() + i))) i += 8;
  // Finds the exact position inside a word that failed the test, and covers a tail shorter than
  // eight bytes.
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == '"' || c == '\\') return i;
  }
  return i;
}

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    // Long texts are nearly all ASCII: eight bytes at a time while they are.
    while (i + 8 <= n && (Word(s.data() + i) & kHighs) == 0) i += 8;
    if (i == n) break;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    // These bounds apply to the second byte alone. The cases below narrow them to refuse overlong
    // forms (E0 80 80), surrogates (ED A0 80) and values above U+10FFFF (F4 90 80 80).
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // Must precede the reads below, which would otherwise run past a sequence cut off at the end.
    if (i + len > n) return false;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return false;
    for (std::size_t k = 2; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (b < 0x80 || b > 0xBF) return false;
    }
    i += len;
  }
  return true;
}

std::size_t StringSize(std::string_view text, std::size_t firstEscaped) {
  std::size_t extra = 0;
  for (std::size_t i = firstEscaped; i < text.size(); i = FirstEscaped(text, i + 1)) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool shortForm = c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t';
    // A quote, 'a' and byte 0x01 take 3 + 1 + 5 + 2 = 11 bytes, counting the enclosing quotes.
    extra += shortForm ? 1 : 5;
  }
  return text.size() + extra + 2;
}

char* PutString(char* p, std::string_view text, std::size_t next) {
  static constexpr char Hex[] = "0123456789abcdef";
  *p++ = '"';
  std::size_t done = 0;
  // done marks the start of the run not yet copied. For a"b, the loop copies a, writes the escaped
  // quote and sets done to 2; the copy after the loop adds b.
  for (; next < text.size(); done = ++next, next = FirstEscaped(text, next)) {
    std::memcpy(p, text.data() + done, next - done);
    p += next - done;
    const auto c = static_cast<unsigned char>(text[next]);
    *p++ = '\\';
    switch (c) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      default:
        *p++ = 'u';
        *p++ = '0';
        *p++ = '0';
        *p++ = Hex[c >> 4];
        *p++ = Hex[c & 15];
    }
  }
  std::memcpy(p, text.data() + done, text.size() - done);
  p += text.size() - done;
  *p++ = '"';
  return p;
}

void AppendString(std::string& out, std::string_view text) {
  // One pass to size the literal (escaped texts hold many quotes), one to fill it.
  const std::size_t first = FirstEscaped(text, 0);
  // Kept as an index because resize may move the buffer; for the same reason text must not point
  // into out.
  const std::size_t start = out.size();
  out.resize(start + StringSize(text, first));
  PutString(out.data() + start, text, first);
}

}  // namespace CoreModules::SaveLoadSystem::jsonwriter
