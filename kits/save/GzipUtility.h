#pragma once
// Text as one gzip stream (RFC 1952, default level) written as Base64, and back.

#include <optional>
#include <string>
#include <string_view>

namespace CoreModules::SaveLoadSystem {

class GzipUtility {
 public:
  // Empty stays empty. Throws std::runtime_error when the compressor fails.
  static std::string Compress(std::string_view text);
  // Empty stays empty; std::nullopt (logged "Gzip decompress failed: ...") for text that
  // is not Base64 of a complete gzip stream. A leading UTF-8 byte-order mark is dropped.
  static std::optional<std::string> Decompress(std::string_view base64);
  // As Decompress, with the reason instead of a log line.
  static std::optional<std::string> TryDecompress(std::string_view base64, std::string& error);
};

}  // namespace CoreModules::SaveLoadSystem
