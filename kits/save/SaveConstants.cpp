/*
 * Loads, checks and hands out the kit's settings. One mutex guards a shared pointer to an
 * immutable object; UseSettings swaps the pointer and ResetSettings empties it. A caller that
 * already holds settings keeps its own snapshot through either.
 */
#include "kits/save/SaveConstants.h"

#include <mutex>
#include <utility>

#include "engine/resources/Resources.h"
#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem {

QV_CONFIG_FIELDS(SaveKitSettings, defaultHashSalt, defaultXorKey, checksumSeparator, deviceKeySeparator,
                 substituteDeviceId, deviceKeySuffix);

namespace {

// Being local to the function, the mutex exists by the first call, even one from another static's
// initialiser.
std::mutex& SettingsMutex() {
  static std::mutex m;
  return m;
}

// Touch the pointer only with SettingsMutex held.
std::shared_ptr<const SaveKitSettings>& Current() {
  static std::shared_ptr<const SaveKitSettings> current;
  return current;
}

bool IsAscii(std::string_view s) {
  for (const char c : s) {
    // Where char is signed, byte 0xC3 would compare as -61 and pass without the cast.
    if (static_cast<unsigned char>(c) > 0x7F) return false;
  }
  return true;
}

bool CheckField(std::string_view field, const std::string& value, std::size_t length, bool ascii) {
  // Length is counted in bytes, so a UTF-8 "é" counts as two.
  if (value.size() == length && (!ascii || IsAscii(value))) return true;
  // The value itself is never logged: these texts are secrets.
  DebugLogger::Error("SaveKitSettings: '" + std::string(field) + "' must be " + std::to_string(length) +
                     (ascii ? " ASCII" : "") + " character" + (length == 1 ? "" : "s") +
                     (value.empty() ? " (it is missing)." : " (it has " + std::to_string(value.size()) + ")."));
  return false;
}

}  // namespace

bool SaveConstants::Validate(const SaveKitSettings& s) {
  bool ok = true;
  // `&=` does not short-circuit, so one call logs each bad field.
  ok &= CheckField("defaultHashSalt", s.defaultHashSalt, 20, true);
  ok &= CheckField("defaultXorKey", s.defaultXorKey, 12, true);
  ok &= CheckField("checksumSeparator", s.checksumSeparator, 1, true);
  ok &= CheckField("deviceKeySeparator", s.deviceKeySeparator, 1, true);
  ok &= CheckField("substituteDeviceId", s.substituteDeviceId, 9, true);
  ok &= CheckField("deviceKeySuffix", s.deviceKeySuffix, 5, true);
  return ok;
}

std::shared_ptr<const SaveKitSettings> SaveConstants::Settings() {
  std::lock_guard lock(SettingsMutex());
  auto& current = Current();
  // Loading under the lock makes other first callers wait instead of reading the asset again. The
  // mutex is not recursive, so nothing called in here may come back to Settings().
  if (!current) {
    SaveKitSettings loaded;
    if (!engine::Resources::TryLoadConfig("SaveKitSettings", loaded)) {
      DebugLogger::Error(
          "SaveKitSettings: configuration asset 'config/SaveKitSettings' is missing or unreadable; "
          "default salt and keys are empty.");
    }
    Validate(loaded);
    // Stored even after a failed load or check, so the errors are logged once and not on every
    // use.
    current = std::make_shared<const SaveKitSettings>(std::move(loaded));
  }
  return current;
}

void SaveConstants::UseSettings(SaveKitSettings settings) {
  Validate(settings);
  std::lock_guard lock(SettingsMutex());
  Current() = std::make_shared<const SaveKitSettings>(std::move(settings));
}

void SaveConstants::ResetSettings() {
  std::lock_guard lock(SettingsMutex());
  Current().reset();
}

}  // namespace CoreModules::SaveLoadSystem
