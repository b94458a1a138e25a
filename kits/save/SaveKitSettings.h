#pragma once
// The save kit's integrity and key-derivation texts. They are chosen once per product and
// shipped in the configuration asset "SaveKitSettings" (assets/config/SaveKitSettings.json);
// the code carries no values of its own. Tests install their own with
// SaveConstants::UseSettings. None of these texts is ever written to the log.

#include <string>

namespace CoreModules::SaveLoadSystem {

struct SaveKitSettings {
  std::string defaultHashSalt;     // 20 ASCII characters: the checksum salt when none is given
  std::string defaultXorKey;       // 12 ASCII characters: XOR key and device-key pepper by default
  std::string checksumSeparator;   // 1 character between salt and payload in the checksum
  std::string deviceKeySeparator;  // 1 character between pepper and identifier in the device key
  std::string substituteDeviceId;  // 9 characters used when the device has no identifier
  std::string deviceKeySuffix;     // 5 characters folded into the device key's second half
};

}  // namespace CoreModules::SaveLoadSystem
