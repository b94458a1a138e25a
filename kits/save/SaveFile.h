#pragma once
// A key-value document kept in one slot. Values are stored as texts (ValueBox over the
// file's serializer); a secure key's text is also enciphered with a field provider. The
// whole document is written as one container; with AutoSave every change writes it.
//
// A slot that does not read (tampered, enciphered with another key, not a container) loads
// as an empty file, but is never lost: the reason is logged and the unreadable blob is kept
// as backup copy 1 ("<slot>.bak1", or the rotation of a backup decorator anywhere below)
// before the first write replaces it. When the storage keeps copies and one of them reads,
// that copy is put back in place of the damaged one and read instead. SetSecure without a field provider refuses: nothing is stored in clear.
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveCodec.h"
#include "kits/save/SaveOptions.h"
#include "kits/save/ValueBox.h"
#include "kits/save/iEncryptionProvider.h"
#include "kits/save/iSaveSerializer.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class SaveFile {
 public:
  struct FileEntry {
    std::string key;
    std::string json;
  };
  struct FileMap {
    std::vector<FileEntry> entries;
    std::vector<std::string> secureKeys;
  };

  explicit SaveFile(const SaveOptions& options);
  // Throws std::invalid_argument("storage") without a storage. No serializer: compact
  // JSON; no codec: checksum with the default salt, no encipherment. Loads the slot.
  SaveFile(std::string_view slot, std::shared_ptr<iSaveStorage> storage,
           std::shared_ptr<iSaveSerializer> serializer = nullptr, std::optional<SaveCodec> codec = std::nullopt,
           bool autoSave = false);

  template <class T>
  void Set(const std::string& key, const T& value) {
    _entries[key] = ValueBox::Serialize<T>(*_serializer, value);
    _secure.erase(key);
    Changed();
  }
  // False (logged) without a field provider: the value is not stored.
  template <class T>
  bool SetSecure(const std::string& key, const T& value) {
    if (!_fieldEnc) {
      RefuseSecure(key);
      return false;
    }
    _entries[key] = _fieldEnc->Encrypt(ValueBox::Serialize<T>(*_serializer, value));
    _secure.insert(key);
    Changed();
    return true;
  }
  template <class T>
  T Get(const std::string& key, T defaultValue = T{}) const {
    std::optional<std::string> text = Plain(key);
    if (!text) return defaultValue;
    // An edited or damaged value answers the default: a save never ends the game.
    T value{};
    std::string error;
    if (ValueBox::TryDeserialize<T>(*_serializer, *text, value, error)) return value;
    WarnUnreadableValue(key, error);
    return defaultValue;
  }
  template <class T>
  bool LoadInto(const std::string& key, T& target) const {
    std::optional<std::string> text = Plain(key);
    if (!text) return false;
    auto* overwrite = dynamic_cast<iOverwriteSerializer*>(_serializer.get());
    if (!overwrite) return false;
    try {
      overwrite->DeserializeInto(*text, target);
    } catch (const std::exception& e) {
      WarnUnreadableValue(key, e.what());
      return false;
    }
    return true;
  }

  SaveFile& UseFieldEncryption(std::shared_ptr<iEncryptionProvider> provider);

  bool KeyExists(const std::string& key) const { return _entries.contains(key); }
  // The stored text unchanged (enciphered for a secure key), or std::nullopt.
  std::optional<std::string> GetRaw(const std::string& key) const;
  void SetRaw(const std::string& key, std::optional<std::string> rawJson);
  void DeleteKey(const std::string& key);
  std::vector<std::string> GetKeys() const;
  void Clear();

  // False when the storage did not store the document (Dirty then stays set).
  bool Save();
  bool Sync() { return Save(); }
  void Reload();
  void DeleteFile();

  bool AutoSave() const { return _autoSave; }
  void SetAutoSave(bool on) { _autoSave = on; }
  bool Dirty() const { return _dirty; }
  int Count() const { return static_cast<int>(_entries.size()); }
  const std::string& Slot() const { return _slot; }
  bool IsSecure(const std::string& key) const { return _secure.contains(key); }

 private:
  void Changed();
  std::optional<std::string> Plain(const std::string& key) const;
  // Adds the document of a blob to the entries; false (with the reason) when it does not read.
  bool TryRead(const std::string& blob, std::string& why);
  static void RefuseSecure(const std::string& key);
  void WarnUnreadableValue(const std::string& key, const std::string& error) const;

  std::shared_ptr<iSaveStorage> _storage;
  std::shared_ptr<iSaveSerializer> _serializer;
  SaveCodec _codec;
  std::string _slot;
  std::map<std::string, std::string> _entries;
  std::set<std::string> _secure;
  std::shared_ptr<iEncryptionProvider> _fieldEnc;
  bool _autoSave = false;
  bool _dirty = false;
  // The slot's blob that did not read, kept until it is safe as a backup copy.
  std::optional<std::string> _unreadable;
};

QV_REFLECT(SaveFile::FileEntry, key, json)
QV_REFLECT(SaveFile::FileMap, entries, secureKeys)

}  // namespace CoreModules::SaveLoadSystem
