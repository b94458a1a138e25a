#pragma once
// Stores the inner serializer's text gzip-compressed behind the marker 'C', or plain
// behind 'P' when it is shorter than the threshold (in UTF-8 bytes; 0 or less means always
// compress). Format: the inner format followed by "+gz". A payload that cannot be
// decompressed is reported as a failed read, never as a successful default; so is one that
// inflates past its cap (16 MiB, and 100 times the stored bytes past 1 MiB, by default).

#include <memory>

#include "kits/save/GzipUtility.h"
#include "kits/save/iSaveSerializer.h"

namespace CoreModules::SaveLoadSystem {

class CompressedSerializer final : public iSaveSerializer, public iOverwriteSerializer {
 public:
  static constexpr char Compressed = 'C';
  static constexpr char Plain = 'P';

  // Throws std::invalid_argument("inner") without an inner serializer.
  explicit CompressedSerializer(std::shared_ptr<iSaveSerializer> inner, int minBytesToCompress = 0,
                                InflateLimits inflateLimits = {});

  std::string Format() const override { return _inner->Format() + "+gz"; }
  std::string SerializeValue(const SaveValueRef& value) override;
  bool TryDeserializeValue(std::string_view text, const SaveValueSlot& out, std::string& error) override;
  bool TryDeserializeIntoValue(std::string_view text, const SaveValueSlot& target, std::string& error) override;

  // The stored text back to the inner text: 'P' strips the marker, 'C' decompresses the
  // rest, anything else is taken as Base64 gzip as a whole. std::nullopt when it does not
  // decompress (logged).
  static std::optional<std::string> Unwrap(std::string_view data, std::string& error,
                                           const InflateLimits& limits = {});

  const InflateLimits& Limits() const { return _inflateLimits; }

 private:
  std::shared_ptr<iSaveSerializer> _inner;
  int _minBytesToCompress;
  InflateLimits _inflateLimits;
};

}  // namespace CoreModules::SaveLoadSystem
