#pragma once
// Text as one gzip stream (RFC 1952, default level) written as Base64, and back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace CoreModules::SaveLoadSystem {

// How far a stored payload may inflate before it is refused: at most `maxBytes`, and at
// most `maxRatio` times the compressed bytes once that exceeds `ratioFloor` (small
// payloads of repetitive text legitimately inflate by several hundred times).
struct InflateLimits {
  std::size_t maxBytes = std::size_t{16} * 1024 * 1024;
  std::size_t maxRatio = 100;
  std::size_t ratioFloor = std::size_t{1024} * 1024;

  // The cap for `compressedBytes` of stored data.
  std::size_t CapFor(std::size_t compressedBytes) const;
};

class GzipUtility {
 public:
  // Empty stays empty. Throws std::runtime_error when the compressor fails.
  static std::string Compress(std::string_view text);
  // `prefix` followed by the compressed text (empty when the text is), built in one piece.
  static std::string Compress(std::string_view text, std::string_view prefix);
  // Empty stays empty; std::nullopt (logged "Gzip decompress failed: ...") for text that
  // is not Base64 of a complete gzip stream. A leading UTF-8 byte-order mark is dropped.
  static std::optional<std::string> Decompress(std::string_view base64);
  // As Decompress, with the reason instead of a log line. Refuses output past
  // `limits.CapFor(compressed size)` ("the inflated text is over its cap of N bytes").
  static std::optional<std::string> TryDecompress(std::string_view base64, std::string& error,
                                                  const InflateLimits& limits = {});
};

}  // namespace CoreModules::SaveLoadSystem
