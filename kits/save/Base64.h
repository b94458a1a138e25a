#pragma once
// Standard Base64 with "=" padding and no line breaks. Decoding is strict: characters
// outside the alphabet, missing padding or bits after the last byte are refused.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CoreModules::SaveLoadSystem {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::string Encode(std::string_view bytes);
  // The encoding appended to `out`.
  static void Append(std::string& out, std::span<const std::uint8_t> bytes);
  // std::nullopt with the reason in `error` when the text is not Base64.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text, std::string* error = nullptr);
};

}  // namespace CoreModules::SaveLoadSystem
