/*
 * Escapes a name byte by byte for a log line, and quotes a path by passing its native text through
 * the same escaping.
 */
#include "engine/files/PathText.h"

#include <algorithm>

namespace engine {

std::string PrintableName(std::string_view name) {
  constexpr std::size_t kMax = 200;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(std::min(name.size(), kMax) + 8);
  // The cap counts input bytes, so the output can be longer: byte 0x0a becomes the four characters
  // \x0a.
  for (std::size_t i = 0; i < name.size() && i < kMax; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (name.size() > kMax) out += "...";
  return out;
}

std::string QuotedPath(const std::filesystem::path& path) {
  std::string out(1, '"');
  out += PrintableName(path.native());
  out += '"';
  return out;
}

}  // namespace engine
