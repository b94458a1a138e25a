#pragma once
// The kinds of contact-graph node and the causes for which a rider leaves its table.

#include <cstdint>

#include "engine/format/EnumNames.h"

namespace Quorvel::Contacts {

// Bit values: the cluster search tests the Object bit.
enum class ContactNodeType : std::uint32_t { None = 0, Table = 1, Object = 2, Ball = 4 };
QV_ENUM_NAMES(ContactNodeType, None, Table, Object, Ball)

constexpr ContactNodeType operator|(ContactNodeType a, ContactNodeType b) {
  return static_cast<ContactNodeType>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ContactNodeType operator&(ContactNodeType a, ContactNodeType b) {
  return static_cast<ContactNodeType>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(ContactNodeType set, ContactNodeType flag) { return (set & flag) != ContactNodeType::None; }

enum class PlatformReleaseCause : int { Impact = 0, Blast = 1, Chain = 2, Collapse = 3, Cleanup = 4 };
QV_ENUM_NAMES(PlatformReleaseCause, Impact, Blast, Chain, Collapse, Cleanup)

}  // namespace Quorvel::Contacts
