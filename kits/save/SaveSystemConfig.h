#pragma once
// The declarative set-up of a save manager: storage back-end, backups, JSON and
// compression switches, checksum and encipherment, auto-save timing. Each Build call makes
// new objects. The asset "config/<name>.json" overrides the defaults field by field.

#include <cstdint>
#include <memory>
#include <string>

#include "kits/save/ConfigBase.h"
#include "kits/save/SaveConstants.h"
#include "kits/save/SaveProtection.h"
#include "kits/save/iEncryptionProvider.h"
#include "kits/save/iSaveSerializer.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class SaveSystemConfig : public ConfigBase {
 public:
  enum class StorageBackend : std::int32_t { Auto = 0, PlayerPrefs = 1, File = 2, InMemory = 3 };
  enum class EncryptionMode : std::int32_t { None = 0, Xor = 1 };
  enum class KeySource : std::int32_t { ConfigKey = 0, Device = 1 };

  StorageBackend storage = StorageBackend::Auto;
  std::string fileSubFolder = "saves";
  std::int32_t backupCount = 1;
  bool prettyPrintJson = false;
  bool enableCompression = false;
  bool useChecksum = true;
  EncryptionMode encryption = EncryptionMode::None;
  std::string hashSalt = SaveConstants::DefaultHashSalt();
  KeySource keySource = KeySource::ConfigKey;
  std::string xorKey = SaveConstants::DefaultXorKey();
  std::string devicePepper = SaveConstants::DefaultXorKey();
  bool enableAutoSave = false;
  float autoSaveInterval = SaveConstants::DefaultAutoSaveInterval;

  std::shared_ptr<iSaveStorage> BuildStorage() const;
  std::shared_ptr<iSaveSerializer> BuildSerializer() const;
  std::shared_ptr<iKeyProvider> BuildKeyProvider() const;
  std::shared_ptr<iEncryptionProvider> BuildEncryption() const;
  SaveProtection BuildProtection() const;

  // An interval below 1 s becomes 1; an empty salt or XOR key becomes the default.
  void OnValidate() override;

  // The named configuration asset (JSON under assets/config) over the defaults, validated;
  // a missing or unreadable asset keeps the defaults with a warning.
  static SaveSystemConfig LoadAsset(const std::string& name = "SaveSystemConfig");
};

}  // namespace CoreModules::SaveLoadSystem
