/*
 * Computes the checksum by folding text into a running 64-bit state and printing the result as
 * hex. Because Fold takes and returns that state, Checksum can chain its five pieces without
 * joining them into one string. Verify recomputes the sum and compares the text.
 */
#include "kits/save/HashUtility.h"

#include <bit>
#include <cstring>

#include "engine/text/Utf16.h"
#include "kits/save/SaveConstants.h"

namespace CoreModules::SaveLoadSystem {

namespace {
std::uint64_t Step(std::uint64_t hash, std::uint32_t unit) { return (hash ^ unit) * HashUtility::FnvPrime; }
}  // namespace

std::uint64_t HashUtility::Fold(std::uint64_t hash, std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    // The word loop takes the lowest byte first, which is the first character only on a
    // little-endian machine.
    if constexpr (std::endian::native == std::endian::little) {
      // Stored texts are nearly all ASCII: eight units a word while they are, without a
      // test per byte.
      for (std::uint64_t w; pos + 8 <= s.size(); pos += 8) {
        std::memcpy(&w, s.data() + pos, sizeof w);
        // A set high bit marks a non-ASCII byte. pos stays at the start of this word, so the code
        // below takes it one character at a time.
        if (w & 0x8080808080808080ull) break;
        for (int k = 0; k < 8; ++k, w >>= 8) hash = Step(hash, static_cast<std::uint32_t>(w & 0xFF));
      }
      if (pos == s.size()) break;
    }
    if (const auto b = static_cast<unsigned char>(s[pos]); b < 0x80) {  // ASCII: one unit, no decoding
      hash = Step(hash, b);
      ++pos;
      continue;
    }
    const char32_t c = engine::DecodeUtf8(s, pos);
    if (c > 0xFFFF) {
      // Splits into a surrogate pair: U+1F600 gives v = 0xF600, then units 0xD83D and 0xDE00.
      const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000u;
      hash = Step(hash, 0xD800u + (v >> 10));
      hash = Step(hash, 0xDC00u + (v & 0x3FFu));
    } else {
      hash = Step(hash, static_cast<std::uint32_t>(c));
    }
  }
  return hash;
}

std::string HashUtility::ToHex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Filled from the last digit, so small values keep leading zeros: 0x2A ends in "2a" after
  // fourteen zeros.
  for (int i = 15; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return out;
}

std::string HashUtility::Checksum(std::string_view payload, std::optional<std::string_view> salt) {
  const auto settings = SaveConstants::Settings();
  // A salt that is present but empty is used as it is.
  const std::string_view s = salt ? *salt : std::string_view(settings->defaultHashSalt);
  const std::string_view separator = settings->checksumSeparator;
  std::uint64_t h = FnvOffset;
  h = Fold(h, s);
  h = Fold(h, separator);
  h = Fold(h, payload);
  h = Fold(h, separator);
  h = Fold(h, s);
  return ToHex(h);
}

bool HashUtility::Verify(std::string_view payload, std::string_view expectedChecksum,
                         std::optional<std::string_view> salt) {
  if (expectedChecksum.empty()) return false;
  return Checksum(payload, salt) == expectedChecksum;
}

}  // namespace CoreModules::SaveLoadSystem
