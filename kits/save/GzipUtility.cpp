#include "kits/save/GzipUtility.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/text/Utf16.h"
#include "kits/save/Base64.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveJsonWriter.h"

namespace CoreModules::SaveLoadSystem {

namespace {
// Window bits 15 plus 16: a gzip header and trailer instead of zlib's.
constexpr int kGzipWindow = 15 + 16;
}  // namespace

std::size_t InflateLimits::CapFor(std::size_t compressedBytes) const {
  std::size_t cap = maxBytes;
  if (maxRatio > 0 && compressedBytes <= cap / maxRatio) cap = std::max(ratioFloor, compressedBytes * maxRatio);
  return std::min(cap, maxBytes);
}

std::string GzipUtility::Compress(std::string_view text) { return Compress(text, {}); }

std::string GzipUtility::Compress(std::string_view text, std::string_view prefix) {
  if (text.empty()) return {};
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip: deflateInit2 failed");
  }
  // Left uninitialised: deflate writes only its output, far less than the bound.
  const std::size_t bound = deflateBound(&zs, static_cast<uLong>(text.size())) + 32;
  const auto out = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = out.get();
  zs.avail_out = static_cast<uInt>(bound);
  const int rc = deflate(&zs, Z_FINISH);
  const std::size_t produced = zs.total_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
  std::string packed;
  packed.reserve(prefix.size() + (produced + 2) / 3 * 4);
  packed.append(prefix);
  Base64::Append(packed, std::span<const std::uint8_t>(out.get(), produced));
  return packed;
}

std::optional<std::string> GzipUtility::TryDecompress(std::string_view base64, std::string& error,
                                                       const InflateLimits& limits) {
  if (base64.empty()) return std::string();
  const auto bytes = Base64::Decode(base64, &error);
  if (!bytes) return std::nullopt;
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindow) != Z_OK) {
    error = "inflateInit2 failed";
    return std::nullopt;
  }
  // A payload that inflates beyond its cap is refused rather than exhausting memory.
  const std::size_t cap = limits.CapFor(bytes->size());
  // One byte past the cap tells an over-long text from one that fills it exactly.
  const std::size_t limit = cap == std::numeric_limits<std::size_t>::max() ? cap : cap + 1;
  zs.next_in = const_cast<Bytef*>(bytes->data());
  zs.avail_in = static_cast<uInt>(bytes->size());
  // Inflated straight into the text, first sized by the trailer's length (only a hint: it is
  // the length modulo 2^32 and a hostile stream may lie), then grown by doubling.
  std::size_t size = 16 * 1024;
  if (bytes->size() >= 18) {
    const std::uint8_t* t = bytes->data() + bytes->size() - 4;
    const std::size_t stated = static_cast<std::size_t>(t[0]) | static_cast<std::size_t>(t[1]) << 8 |
                               static_cast<std::size_t>(t[2]) << 16 | static_cast<std::size_t>(t[3]) << 24;
    size = std::max(size, stated + 1);  // room to see the stream end without another round
  }
  std::string text;
  text.resize(std::min(size, limit));
  std::size_t produced = 0;
  auto overCap = [&] {
    error = "the inflated text is over its cap of " + std::to_string(cap) + " bytes";
    inflateEnd(&zs);
    return std::nullopt;
  };
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (produced == text.size()) {
      if (text.size() >= limit) return overCap();
      text.resize(std::min(limit, std::max(text.size() * 2, text.size() + 16 * 1024)));
    }
    const std::size_t room = std::min<std::size_t>(text.size() - produced, std::numeric_limits<uInt>::max());
    zs.next_out = reinterpret_cast<Bytef*>(text.data() + produced);
    zs.avail_out = static_cast<uInt>(room);
    rc = inflate(&zs, Z_NO_FLUSH);
    produced += room - zs.avail_out;
    if (rc != Z_OK && rc != Z_STREAM_END) {
      error = rc == Z_BUF_ERROR ? "unexpected end of the gzip stream"
                                : (zs.msg ? zs.msg : "the data is not a gzip stream");
      inflateEnd(&zs);
      return std::nullopt;
    }
  }
  if (produced > cap) return overCap();
  text.resize(produced);
  inflateEnd(&zs);
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  // Read as UTF-8 text: bytes that are not UTF-8 become U+FFFD.
  if (!jsonwriter::IsValidUtf8(text)) text = engine::ToValidUtf8(text);
  return text;
}

std::optional<std::string> GzipUtility::Decompress(std::string_view base64) {
  std::string error;
  auto text = TryDecompress(base64, error);
  if (!text) DebugLogger::Error("Gzip decompress failed: " + error);
  return text;
}

}  // namespace CoreModules::SaveLoadSystem
