#pragma once
// The player's answer to the ads-consent question, stored under "OV_CONSENT": unknown until
// the player answered. The SDK passes it to the ad networks as it is and never answers on
// the player's behalf. A stored value out of range reads as unknown.

#include "engine/format/EnumNames.h"

namespace Olvane::Sdk {

enum class ConsentStatus { Unknown = 0, Granted = 1, Denied = 2 };
QV_ENUM_NAMES(ConsentStatus, Unknown, Granted, Denied)

class ConsentSettings {
 public:
  static constexpr const char* Key = "OV_CONSENT";
  static ConsentStatus Get();
  static void Set(ConsentStatus status);
};

}  // namespace Olvane::Sdk
