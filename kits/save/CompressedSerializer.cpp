/*
 * Puts a one-character marker before the inner serializer's text, gzips that text when it is long
 * enough, and undoes both on reading. The two reading methods share Unwrap, which gives back the
 * inner text or a reason, and then let the inner serializer parse it. Empty text passes unmarked
 * in both directions.
 */
#include "kits/save/CompressedSerializer.h"

#include <stdexcept>

#include "kits/save/DebugLogger.h"
#include "kits/save/GzipUtility.h"

namespace CoreModules::SaveLoadSystem {

CompressedSerializer::CompressedSerializer(std::shared_ptr<iSaveSerializer> inner, int minBytesToCompress,
                                           InflateLimits inflateLimits)
    : _inner(std::move(inner)), _minBytesToCompress(minBytesToCompress), _inflateLimits(inflateLimits) {
  if (!_inner) throw std::invalid_argument("inner");
}

std::string CompressedSerializer::SerializeValue(const SaveValueRef& value) {
  std::string text = _inner->SerializeValue(value);
  // Both readers handle empty data before they call Unwrap, so no marker is needed here.
  if (text.empty()) return text;
  // With a threshold of 100, a text of 99 bytes is stored behind 'P' and one of 100 bytes is
  // compressed.
  if (_minBytesToCompress >= 1 && text.size() < static_cast<std::size_t>(_minBytesToCompress)) {
    return Plain + text;
  }
  return GzipUtility::Compress(text, std::string_view(&Compressed, 1));
}

std::optional<std::string> CompressedSerializer::Unwrap(std::string_view data, std::string& error,
                                                        const InflateLimits& limits) {
  std::optional<std::string> text;
  // front() needs non-empty data, which both readers check first. Unmarked Base64 gzip begins with
  // 'H', from gzip's first byte 0x1F, so it cannot be mistaken for either marker.
  if (data.front() == Plain) {
    text = std::string(data.substr(1));
  } else {
    text = GzipUtility::TryDecompress(data.front() == Compressed ? data.substr(1) : data, error, limits);
    if (!text) DebugLogger::Error("Gzip decompress failed: " + error);
  }
  return text;
}

bool CompressedSerializer::TryDeserializeValue(std::string_view data, const SaveValueSlot& out, std::string& error) {
  if (data.empty()) {
    out.Reset();
    return true;
  }
  const std::optional<std::string> text = Unwrap(data, error, _inflateLimits);
  if (!text) {
    out.Reset();
    error = "Gzip decompress failed: " + error;
    return false;
  }
  return _inner->TryDeserializeValue(*text, out, error);
}

bool CompressedSerializer::TryDeserializeIntoValue(std::string_view data, const SaveValueSlot& target,
                                                   std::string& error) {
  // Unlike TryDeserializeValue, empty data or a failed decompression leaves the target's current
  // value alone instead of resetting it.
  if (data.empty()) return true;
  const std::optional<std::string> text = Unwrap(data, error, _inflateLimits);
  if (!text) {
    error = "Gzip decompress failed: " + error;
    return false;
  }
  if (auto* overwrite = dynamic_cast<iOverwriteSerializer*>(_inner.get())) {
    return overwrite->TryDeserializeIntoValue(*text, target, error);
  }
  return true;
}

}  // namespace CoreModules::SaveLoadSystem
