/*
 * Turns 16-byte identifiers and date-times with an offset into text and back. Guid::TryParse picks
 * a form by length and outer characters, and the small readers behind it share one cursor, pos,
 * which each moves past what it accepted, so a whole form is a chain of && that stops at the first
 * mismatch. Both TryParse methods fill a local value first and assign out only on success, so
 * failed input leaves the caller's object unchanged.
 */
#include "kits/save/SaveValueTypes.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace CoreModules::SaveLoadSystem {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads exactly `digits` hexadecimal digits into bytes[at...].
bool ReadHex(std::string_view s, std::size_t& pos, int digits, std::uint8_t* bytes) {
  // The length test comes first so that the loop can index s without further checks. digits must
  // be even, as each pass takes two, and bytes may be partly written when a bad digit ends the
  // loop.
  if (pos + static_cast<std::size_t>(digits) > s.size()) return false;
  for (int i = 0; i < digits; i += 2) {
    const int hi = HexValue(s[pos + static_cast<std::size_t>(i)]);
    const int lo = HexValue(s[pos + static_cast<std::size_t>(i) + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  pos += static_cast<std::size_t>(digits);
  return true;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// "0x" and 1..max hexadecimal digits, right-aligned into `count` bytes.
bool ReadHexNumber(std::string_view s, std::size_t& pos, int count, std::uint8_t* bytes) {
  // A failed Expect leaves pos where it was, so 'X' is tried on the same character as 'x'.
  if (!Expect(s, pos, '0') || !(Expect(s, pos, 'x') || Expect(s, pos, 'X'))) return false;
  std::uint64_t v = 0;
  int n = 0;
  while (pos < s.size() && HexValue(s[pos]) >= 0) {
    // Leading zeros count too: with count 2, "0x1F" gives the bytes 00 1F, while the five digits
    // of "0x00001" are refused. Callers pass a count of at most 4, so v never needs more than 32
    // bits.
    if (++n > count * 2) return false;
    v = v * 16 + static_cast<std::uint64_t>(HexValue(s[pos]));
    ++pos;
  }
  if (n == 0) return false;
  for (int i = count - 1; i >= 0; --i) {
    bytes[i] = static_cast<std::uint8_t>(v & 0xFF);
    v >>= 8;
  }
  return true;
}

bool ParseHyphenated(std::string_view s, Guid& g) {
  std::size_t pos = 0;
  std::uint8_t* b = g.bytes.data();
  return ReadHex(s, pos, 8, b) && Expect(s, pos, '-') && ReadHex(s, pos, 4, b + 4) && Expect(s, pos, '-') &&
         ReadHex(s, pos, 4, b + 6) && Expect(s, pos, '-') && ReadHex(s, pos, 4, b + 8) && Expect(s, pos, '-') &&
         ReadHex(s, pos, 12, b + 10) && pos == s.size();
}

bool ParseHexForm(std::string_view s, Guid& g) {
  std::size_t pos = 0;
  std::uint8_t* b = g.bytes.data();
  if (!Expect(s, pos, '{') || !ReadHexNumber(s, pos, 4, b) || !Expect(s, pos, ',') ||
      !ReadHexNumber(s, pos, 2, b + 4) || !Expect(s, pos, ',') || !ReadHexNumber(s, pos, 2, b + 6) ||
      !Expect(s, pos, ',') || !Expect(s, pos, '{')) {
    return false;
  }
  for (int i = 0; i < 8; ++i) {
    if (i > 0 && !Expect(s, pos, ',')) return false;
    if (!ReadHexNumber(s, pos, 1, b + 8 + i)) return false;
  }
  return Expect(s, pos, '}') && Expect(s, pos, '}') && pos == s.size();
}

}  // namespace

Guid Guid::NewGuid() {
  Guid g;
  if (RAND_bytes(g.bytes.data(), static_cast<int>(g.bytes.size())) != 1) {
    throw std::runtime_error("random generator failed");
  }
  // Byte 6 keeps its low four bits and gets 4 as its high digit (AB becomes 4B); byte 8 keeps its
  // low six bits below the top bits 10 (FF becomes BF).
  g.bytes[6] = static_cast<std::uint8_t>((g.bytes[6] & 0x0F) | 0x40);
  g.bytes[8] = static_cast<std::uint8_t>((g.bytes[8] & 0x3F) | 0x80);
  return g;
}

std::string Guid::ToString(std::string_view format) const {
  static constexpr char kDigits[] = "0123456789abcdef";
  // A format other than N, B or P, an empty one included, ends up as the plain hyphenated text.
  const bool hyphens = format != "N" && format != "n";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
  if (format == "B" || format == "b") return "{" + out + "}";
  if (format == "P" || format == "p") return "(" + out + ")";
  return out;
}

bool Guid::TryParse(std::string_view text, Guid& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  Guid g;
  bool ok = false;
  if (text.size() == 32) {
    std::size_t pos = 0;
    ok = ReadHex(text, pos, 32, g.bytes.data());
  } else if (text.size() == 36) {
    ok = ParseHyphenated(text, g);
  } else if (text.size() == 38 && ((text.front() == '{' && text.back() == '}') ||
                                   (text.front() == '(' && text.back() == ')'))) {
    ok = ParseHyphenated(text.substr(1, 36), g);
  } else if (!text.empty() && text.front() == '{') {
    // The shortest text of this form, with one digit per number, has 47 characters, so the length
    // tests above cannot claim it.
    ok = ParseHexForm(text, g);
  }
  if (ok) out = g;
  return ok;
}

std::string DateTimeOffset::ToRoundTripString() const { return DateTime().ToString("o"); }

bool DateTimeOffset::TryParse(std::string_view text, std::int64_t localOffsetTicks, DateTimeOffset& out) {
  engine::DateTime parsed;
  if (!engine::DateTime::TryParse(text, parsed)) return false;
  DateTimeOffset v;
  v.ticks = parsed.Ticks();
  // The ticks are copied unshifted and the kind decides only the offset. Text without one that
  // reads 10:30, with a localOffsetTicks of two hours, makes UtcTicks 08:30.
  switch (parsed.Kind()) {
    case engine::DateTimeKind::Utc: v.offsetTicks = 0; break;
    case engine::DateTimeKind::Local: v.offsetTicks = parsed.UtcOffsetTicks(); break;
    case engine::DateTimeKind::Unspecified: v.offsetTicks = localOffsetTicks; break;
  }
  out = v;
  return true;
}

}  // namespace CoreModules::SaveLoadSystem
