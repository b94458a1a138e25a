/*
 * Defines the protection choices as bits that can be combined, with the operators a scoped enum
 * lacks.
 */
#pragma once

#include <cstdint>

namespace CoreModules::SaveLoadSystem {

enum class SaveProtection : std::int32_t { None = 0, Checksum = 1, Encryption = 2 };

constexpr SaveProtection operator|(SaveProtection a, SaveProtection b) {
  return static_cast<SaveProtection>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr SaveProtection operator&(SaveProtection a, SaveProtection b) {
  return static_cast<SaveProtection>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr SaveProtection& operator|=(SaveProtection& a, SaveProtection b) { return a = a | b; }
// Every bit of `flag` must be set: Checksum alone (1) does not have Checksum|Encryption (3).
// Asking for None is true for any value.
constexpr bool HasFlag(SaveProtection value, SaveProtection flag) { return (value & flag) == flag; }

}  // namespace CoreModules::SaveLoadSystem
