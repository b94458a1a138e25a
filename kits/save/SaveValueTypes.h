#pragma once
// Small value types the save kit stores besides the engine's: a GUID and a date-time with
// a fixed offset from UTC. Dates themselves are engine::DateTime, spans engine::TickSpan.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/format/DateTime.h"

namespace CoreModules::SaveLoadSystem {

// 16 bytes in the order their hexadecimal text shows them.
struct Guid {
  std::array<std::uint8_t, 16> bytes{};

  static Guid Empty() { return {}; }
  // Fresh random bytes (version 4).
  static Guid NewGuid();

  // "N": 32 lowercase hexadecimal digits; "D" (default of ToString is "D"): 8-4-4-4-12
  // with hyphens; "B" and "P" the same in braces or parentheses.
  std::string ToString(std::string_view format = "D") const;
  // Any of N, D, B, P and the "{0x...,0x...,0x...,{0x..,...}}" form, blanks around
  // allowed, hexadecimal digits of either case.
  static bool TryParse(std::string_view text, Guid& out);

  bool operator==(const Guid&) const = default;
};

// A wall-clock time and its offset from UTC (local minus UTC).
struct DateTimeOffset {
  std::int64_t ticks = 0;        // the wall-clock ticks
  std::int64_t offsetTicks = 0;  // whole minutes, between -14 h and +14 h

  std::int64_t UtcTicks() const { return ticks - offsetTicks; }
  engine::DateTime DateTime() const { return engine::DateTime::FromLocalTicks(ticks, offsetTicks); }

  // "2026-01-01T10:30:00.0000000+02:00"
  std::string ToRoundTripString() const;
  // The round-trip form and the other ISO 8601 forms of engine::DateTime::TryParse; text
  // without an offset takes `localOffsetTicks`, "Z" is offset 0.
  static bool TryParse(std::string_view text, std::int64_t localOffsetTicks, DateTimeOffset& out);

  bool operator==(const DateTimeOffset&) const = default;
};

}  // namespace CoreModules::SaveLoadSystem
