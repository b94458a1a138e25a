#pragma once
// Constants of the save kit. The salt, key and separators are not constants of the code:
// they come from the "SaveKitSettings" configuration asset (see SaveKitSettings.h).

#include <memory>
#include <string>
#include <string_view>

#include "kits/save/SaveKitSettings.h"

namespace CoreModules::SaveLoadSystem {

class SaveConstants {
 public:
  static constexpr std::string_view LogTag = "[SaveLoad]";
  static constexpr std::string_view KeyPrefix = "sls.";
  static constexpr std::string_view DefaultSlot = "default";
  static constexpr std::string_view FileExtension = ".sav";
  static constexpr int CurrentSchemaVersion = 1;
  static constexpr std::string_view Magic = "SLS1";
  static constexpr float DefaultAutoSaveInterval = 30.0f;

  static std::string DefaultHashSalt() { return Settings()->defaultHashSalt; }
  static std::string DefaultXorKey() { return Settings()->defaultXorKey; }

  // The settings in force: those installed by UseSettings, else the configuration asset,
  // read and checked once. A missing asset or a text of the wrong length is logged (never
  // its value); missing texts stay empty. Safe to call from any thread.
  static std::shared_ptr<const SaveKitSettings> Settings();
  static void UseSettings(SaveKitSettings settings);
  // Forgets installed settings; the next use reads the asset again.
  static void ResetSettings();
  // Logs what is wrong with the settings; true when every text has its length.
  static bool Validate(const SaveKitSettings& settings);
};

}  // namespace CoreModules::SaveLoadSystem
