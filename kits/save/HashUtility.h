#pragma once
// The salted 64-bit FNV-1a checksum of the stored format. Text is folded one UTF-16 code
// unit at a time (the whole unit, not its bytes), so the sum of a text outside ASCII is
// not the byte-wise FNV-1a of its UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CoreModules::SaveLoadSystem {

class HashUtility {
 public:
  static constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
  static constexpr std::uint64_t FnvPrime = 1099511628211ull;

  static std::uint64_t Fnv1a(std::string_view input) { return Fold(FnvOffset, input); }
  // Folds the UTF-16 code units of UTF-8 text (invalid bytes count as U+FFFD).
  static std::uint64_t Fold(std::uint64_t hash, std::string_view s);
  // 16 lowercase hexadecimal digits.
  static std::string ToHex(std::uint64_t value);

  // Salt, separator, payload, separator, salt; no salt means the default salt.
  static std::string Checksum(std::string_view payload, std::optional<std::string_view> salt);
  // False for an empty expected sum; otherwise an exact (case-sensitive) comparison.
  static bool Verify(std::string_view payload, std::string_view expectedChecksum,
                     std::optional<std::string_view> salt);
};

}  // namespace CoreModules::SaveLoadSystem
