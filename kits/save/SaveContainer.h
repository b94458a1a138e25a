#pragma once
// The record inside a stored envelope: the serializer's payload and its bookkeeping.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/format/DateTime.h"
#include "kits/save/SaveConstants.h"

namespace CoreModules::SaveLoadSystem {

struct SaveContainer {
  std::string magic{SaveConstants::Magic};
  std::int32_t version = SaveConstants::CurrentSchemaVersion;
  std::string format = "json";
  std::int64_t savedAtUtcTicks = 0;  // 100 ns units since 0001-01-01 UTC
  std::int32_t writeCount = 0;
  std::string label;
  std::string payload;

  // Exactly "SLS1" (case-sensitive).
  bool IsValidMagic() const { return magic == SaveConstants::Magic; }
  // The minimum date when no time was stored (ticks below 1, or beyond the calendar).
  engine::DateTime SavedAtUtc() const;

  // Compact JSON, members in declaration order.
  std::string ToJson() const;
  enum class ParseOutcome { Parsed, Malformed, NotAnObject };
  // Members in any order, unknown ones ignored, a missing one keeps its default except
  // `magic`, which then reads as empty. Malformed JSON or a member of the wrong type
  // gives Malformed with the reason in `error`; `out` changes only when Parsed.
  static ParseOutcome Parse(std::string_view json, SaveContainer& out, std::string& error);

  bool operator==(const SaveContainer&) const = default;
};

}  // namespace CoreModules::SaveLoadSystem
