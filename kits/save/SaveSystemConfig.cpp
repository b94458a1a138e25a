/*
 * Turns the configuration fields into the parts a save manager needs. LoadAsset reads a named
 * asset over the code defaults and validates the outcome; the Build methods then choose concrete
 * classes from the enum and switch values. They change no field, so they can be called in any
 * order, and BuildEncryption gets its key through BuildKeyProvider.
 */
#include "kits/save/SaveSystemConfig.h"

#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"
#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/CompressedSerializer.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/FileStorage.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/KeyProviders.h"
#include "kits/save/NullEncryptionProvider.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/XorEncryptionProvider.h"

namespace CoreModules::SaveLoadSystem {

QV_CONFIG_FIELDS(SaveSystemConfig, storage, fileSubFolder, backupCount, prettyPrintJson, enableCompression,
                 useChecksum, encryption, hashSalt, keySource, xorKey, devicePepper, enableAutoSave, autoSaveInterval);

std::shared_ptr<iSaveStorage> SaveSystemConfig::BuildStorage() const {
  std::shared_ptr<iSaveStorage> built;
  switch (storage) {
    case StorageBackend::PlayerPrefs: built = std::make_shared<PlayerPrefsStorage>(); break;
    case StorageBackend::InMemory: built = std::make_shared<InMemoryStorage>(); break;
    case StorageBackend::Auto:
    case StorageBackend::File:
    // Auto and numbers that name no member also end up with file storage, so a storage object is
    // made for any value.
    default: built = std::make_shared<FileStorage>(fileSubFolder); break;
  }
  // Wraps whichever back-end was chosen; a count of 0 or less leaves it bare.
  if (backupCount > 0) built = std::make_shared<BackupStorageDecorator>(std::move(built), backupCount);
  return built;
}

std::shared_ptr<iSaveSerializer> SaveSystemConfig::BuildSerializer() const {
  std::shared_ptr<iSaveSerializer> json = std::make_shared<JsonSaveSerializer>(prettyPrintJson);
  // Compression is a wrapper around the JSON serializer, so prettyPrintJson applies in both cases.
  if (!enableCompression) return json;
  return std::make_shared<CompressedSerializer>(std::move(json), 0);
}

std::shared_ptr<iKeyProvider> SaveSystemConfig::BuildKeyProvider() const {
  // Device mode uses devicePepper and ignores xorKey; any other value uses xorKey and ignores
  // devicePepper.
  if (keySource == KeySource::Device) return std::make_shared<DeviceKeyProvider>(devicePepper);
  return std::make_shared<StaticKeyProvider>(xorKey);
}

std::shared_ptr<iEncryptionProvider> SaveSystemConfig::BuildEncryption() const {
  // The key settings matter only in Xor mode, as no key provider is built otherwise.
  if (encryption == EncryptionMode::Xor) return std::make_shared<XorEncryptionProvider>(BuildKeyProvider());
  return NullEncryptionProvider::Instance();
}

SaveProtection SaveSystemConfig::BuildProtection() const {
  // The two switches set separate bits: checksum with Xor gives 1 | 2 = 3, and both off gives 0.
  SaveProtection p = useChecksum ? SaveProtection::Checksum : SaveProtection::None;
  if (encryption != EncryptionMode::None) p |= SaveProtection::Encryption;
  return p;
}

void SaveSystemConfig::OnValidate() {
  // An interval of 0.25 becomes 1, while 1 and above stay unchanged.
  if (autoSaveInterval < 1.0f) autoSaveInterval = 1.0f;
  if (hashSalt.empty()) hashSalt = SaveConstants::DefaultHashSalt();
  if (xorKey.empty()) xorKey = SaveConstants::DefaultXorKey();
}

SaveSystemConfig SaveSystemConfig::LoadAsset(const std::string& name) {
  SaveSystemConfig config;
  // A failed load is not an error for the caller, who gets a usable configuration and a warning in
  // the log.
  if (!engine::Resources::TryLoadConfig(name, config)) {
    DebugLogger::Warn("SaveSystemConfig '" + name + "' is missing or unreadable; using the code defaults.");
  }
  // Runs after the load because an asset can replace a good default with an empty salt or a too
  // short interval.
  config.OnValidate();
  return config;
}

}  // namespace CoreModules::SaveLoadSystem
