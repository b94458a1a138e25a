/*
 * Holds a slot's key-value document in memory as serialized texts, with a separate set naming the
 * keys whose text is enciphered. Construction loads the slot through Reload; edits end in Changed,
 * which marks the document dirty and, with auto-save, writes it at once. Save packs entries and
 * secure names into one JSON map, wraps it in a container and hands the encoded blob to the
 * storage, and TryRead undoes those steps. A blob that does not read is held in memory until Save
 * has dealt with its backup.
 */
#include "kits/save/SaveFile.h"

#include <stdexcept>

#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/SaveClock.h"
#include "kits/save/SaveJsonText.h"

namespace CoreModules::SaveLoadSystem {

SaveFile::SaveFile(const SaveOptions& options)
    : SaveFile(options.Slot, options.BuildStorage(), options.BuildSerializer(), options.BuildCodec(),
               options.AutoSave) {}

SaveFile::SaveFile(std::string_view slot, std::shared_ptr<iSaveStorage> storage,
                   std::shared_ptr<iSaveSerializer> serializer, std::optional<SaveCodec> codec, bool autoSave)
    : _storage(std::move(storage)),
      _serializer(serializer ? std::move(serializer) : std::make_shared<JsonSaveSerializer>(false)),
      _codec(codec ? std::move(*codec) : SaveCodec()),
      _slot(slot.empty() ? std::string(SaveConstants::DefaultSlot) : std::string(slot)),
      _autoSave(autoSave) {
  // Has to come before Reload, which dereferences the storage.
  if (!_storage) throw std::invalid_argument("storage");
  Reload();
}

// Loading needs no provider, because secure texts stay enciphered in the entries and are
// deciphered on each read. One can therefore be attached after construction, but before the first
// secure value is read or set.
SaveFile& SaveFile::UseFieldEncryption(std::shared_ptr<iEncryptionProvider> provider) {
  _fieldEnc = std::move(provider);
  return *this;
}

void SaveFile::RefuseSecure(const std::string& key) {
  DebugLogger::Error("SetSecure '" + key + "' refused: no field encryption (UseFieldEncryption); nothing was stored.");
}

void SaveFile::WarnUnreadableValue(const std::string& key, const std::string& error) const {
  DebugLogger::Warn("SaveFile '" + _slot + "': the stored value of '" + key + "' does not read (" + error +
                    "); the default is used.");
}

// The flag is set before the write because Save clears it only on success. After a failed
// auto-save Dirty still answers true, which is how a caller can tell, since the result is dropped
// here.
void SaveFile::Changed() {
  _dirty = true;
  if (_autoSave) Save();
}

// Gives Get and LoadInto the serialized text, deciphered for a secure key. A missing key and a
// secure key without a provider both answer nullopt, so Get returns its default and LoadInto
// false.
std::optional<std::string> SaveFile::Plain(const std::string& key) const {
  const auto it = _entries.find(key);
  if (it == _entries.end()) return std::nullopt;
  if (!_secure.contains(key)) return it->second;
  if (!_fieldEnc) {
    DebugLogger::Error("Key mã hoá nhưng chưa UseFieldEncryption.");
    return std::nullopt;
  }
  return _fieldEnc->Decrypt(it->second);
}

std::optional<std::string> SaveFile::GetRaw(const std::string& key) const {
  const auto it = _entries.find(key);
  if (it == _entries.end()) return std::nullopt;
  return it->second;
}

// Stores the text as given, neither serialized nor enciphered. The secure mark stays as it was, so
// a text put under a secure key is deciphered on the next Get. A nullopt becomes an empty text and
// the key still exists afterwards.
void SaveFile::SetRaw(const std::string& key, std::optional<std::string> rawJson) {
  if (key.empty()) return;
  _entries[key] = rawJson ? std::move(*rawJson) : std::string();
  Changed();
}

void SaveFile::DeleteKey(const std::string& key) {
  // An unknown key changes nothing, so it neither sets the dirty flag nor triggers an auto-save.
  if (_entries.erase(key) == 0) return;
  // The mark goes with the entry; otherwise a later SetRaw under the same name would be taken for
  // enciphered text.
  _secure.erase(key);
  Changed();
}

std::vector<std::string> SaveFile::GetKeys() const {
  std::vector<std::string> keys;
  keys.reserve(_entries.size());
  for (const auto& [key, text] : _entries) keys.push_back(key);
  return keys;
}

void SaveFile::Clear() {
  if (_entries.empty()) return;
  _entries.clear();
  _secure.clear();
  Changed();
}

bool SaveFile::Save() {
  if (_unreadable) {
    // A backup decorator rotates the old blob into copy 1 by itself; any other storage
    // gets the copy under the same name before the slot is replaced.
    if (!KeptCopies(_storage.get()) &&
        !_storage->Write(BackupStorageDecorator::Bak(_slot, 1), *_unreadable)) {
      DebugLogger::Error("SaveFile '" + _slot +
                         "': the unreadable blob could not be kept as a backup; the slot was not overwritten.");
      return false;
    }
    _unreadable.reset();
  }
  FileMap map;
  map.entries.reserve(_entries.size());
  for (const auto& [key, text] : _entries) map.entries.push_back({key, text});
  map.secureKeys.assign(_secure.begin(), _secure.end());
  SaveContainer container;
  container.format = _serializer->Format();
  container.savedAtUtcTicks = SaveClock::UtcNowTicks();
  container.payload = engine::ToJsonText(map);
  if (!_storage->Write(_slot, _codec.Encode(container))) {
    DebugLogger::Error("SaveFile '" + _slot + "': the storage did not store the file.");
    return false;
  }
  _dirty = false;
  return true;
}

// Entries are touched only after the whole map has read. Nothing is removed here, so the caller
// clears both collections first. If the map repeats a key, its last text stands.
bool SaveFile::TryRead(const std::string& blob, std::string& why) {
  std::optional<SaveContainer> container;
  SaveResult result;
  if (!_codec.TryDecode(blob, container, result, _slot)) {
    why = " does not read (" + std::string(ToString(result.Status())) + ": " + result.Message() + ")";
    return false;
  }
  // An empty payload counts as a valid empty document, so Reload does not turn to older copies.
  if (container->payload.empty()) return true;
  jsontext::Json json;
  std::string error;
  FileMap map;
  if (!jsontext::Parse(container->payload, json, error) || !json.is_object() || !engine::FromJson(json, map)) {
    why = ": the file map does not read (" + error + ")";
    return false;
  }
  for (FileEntry& e : map.entries) _entries[e.key] = std::move(e.json);
  for (std::string& k : map.secureKeys) _secure.insert(std::move(k));
  return true;
}

// Discards unsaved changes. A slot that is absent or holds an empty blob gives an empty file
// without a warning.
void SaveFile::Reload() {
  _entries.clear();
  _secure.clear();
  _dirty = false;
  _unreadable.reset();
  const std::optional<std::string> blob = _storage->Read(_slot);
  if (!blob || blob->empty()) return;
  std::string why;
  if (TryRead(*blob, why)) return;
  _entries.clear();
  _secure.clear();
  // A good older copy is put back in place of the damaged one, so that the next write
  // cannot rotate the damage over the only good document.
  if (iBackupStorage* copies = KeptCopies(_storage.get())) {
    const std::vector<std::string> candidates = copies->ReadCandidates(_slot);
    // The first candidate that reads wins, so the order from ReadCandidates decides: if candidate
    // 1 fails and 2 reads, 2 is restored and 3 is not tried.
    for (std::size_t i = 1; i < candidates.size(); ++i) {
      std::string ignored;
      if (!TryRead(candidates[i], ignored)) {
        _entries.clear();
        _secure.clear();
        continue;
      }
      if (copies->Restore(_slot, candidates[i])) {
        DebugLogger::Warn("SaveFile '" + _slot + "'" + why + "; restored from an older copy.");
      } else {
        // Read from the copy all the same: the next write stores it as the newest.
        DebugLogger::Error("SaveFile '" + _slot + "'" + why +
                           "; restoring the older copy failed, its document is read from the copy.");
      }
      return;
    }
  }
  DebugLogger::Warn("SaveFile '" + _slot + "'" + why + "; it starts empty and the old blob is kept as a backup.");
  _unreadable = *blob;
}

// Bypasses Changed, since with auto-save on that would write an empty document straight back into
// the deleted slot. The held unreadable blob is dropped too, so the next Save makes no backup of
// it.
void SaveFile::DeleteFile() {
  _storage->Delete(_slot);
  _entries.clear();
  _secure.clear();
  _dirty = false;
  _unreadable.reset();
}

}  // namespace CoreModules::SaveLoadSystem
