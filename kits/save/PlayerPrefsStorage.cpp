/*
 * Keeps each blob as one preference entry and the list of keys as another, since ListKeys works
 * from that list alone. Write and Delete change the entry first, then the index, then flush unless
 * flushing is deferred. A caller with many changes can defer and call Flush once at the end.
 */
#include "kits/save/PlayerPrefsStorage.h"

#include <algorithm>

#include "engine/storage/StoredPreferences.h"
#include "engine/text/Utf16.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveConstants.h"
#include "kits/save/StorageKeys.h"

namespace CoreModules::SaveLoadSystem {

using Prefs = engine::StoredPreferences;

namespace {
std::string Join(const std::vector<std::string>& keys) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += '\n';
    out += keys[i];
  }
  return out;
}
}  // namespace

PlayerPrefsStorage::PlayerPrefsStorage(std::optional<std::string> prefix)
    : _prefix(prefix ? *prefix : std::string(SaveConstants::KeyPrefix)), _indexKey(_prefix + "__index") {}

// The reserved names protect the index: with the prefix "sls.", a key "__index" would be written
// to "sls.__index", over the list of keys.
bool PlayerPrefsStorage::Check(const std::string& key) const {
  const bool reserved = key.size() >= 2 && key[0] == '_' && key[1] == '_';
  return StorageKeys::Accept("PlayerPrefsStorage", key, reserved ? "names beginning with \"__\" are reserved" : "");
}

// With flushing deferred this answers true without saving, so a true from Write then means handed
// to the preferences, not yet saved by Flush.
bool PlayerPrefsStorage::MaybeFlush() { return _deferFlush || Flush(); }

bool PlayerPrefsStorage::Flush() {
  if (Prefs::Save()) return true;
  DebugLogger::Error("PlayerPrefsStorage: saving the stored preferences failed.");
  return false;
}

bool PlayerPrefsStorage::Write(const std::string& key, std::string_view blob) {
  if (!Check(key)) return false;
  // The preferences refuse text that is not UTF-8; say so here instead of storing nothing.
  if (!engine::IsValidUtf8(blob)) {
    DebugLogger::Error("PlayerPrefsStorage.Write: the blob is not valid UTF-8.");
    return false;
  }
  Prefs::SetString(_prefix + key, blob);
  AddToIndex(key);
  return MaybeFlush();
}

std::optional<std::string> PlayerPrefsStorage::Read(const std::string& key) {
  if (!StorageKeys::IsAcceptable(key)) return std::nullopt;
  const std::string full = _prefix + key;
  if (!Prefs::HasKey(full)) return std::nullopt;
  return Prefs::GetString(full);
}

bool PlayerPrefsStorage::Exists(const std::string& key) {
  return StorageKeys::IsAcceptable(key) && Prefs::HasKey(_prefix + key);
}

void PlayerPrefsStorage::Delete(const std::string& key) {
  if (!Check(key)) return;
  Prefs::DeleteKey(_prefix + key);
  RemoveFromIndex(key);
  MaybeFlush();
}

std::vector<std::string> PlayerPrefsStorage::ListKeys() {
  const std::string index = Prefs::GetString(_indexKey, "");
  std::vector<std::string> keys;
  // An empty index must stop here: the loop below would turn it into one empty key.
  if (index.empty()) return keys;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = index.find('\n', start);
    // For "a", line feed, "b", the first pass finds the line feed at 1 and takes "a"; start
    // becomes 2, no further line feed is found, and the rest, "b", ends the loop.
    keys.push_back(index.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
  return keys;
}

void PlayerPrefsStorage::AddToIndex(const std::string& key) {
  std::vector<std::string> keys = ListKeys();
  // Rewriting a known key keeps its place in the list.
  if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
  keys.push_back(key);
  Prefs::SetString(_indexKey, Join(keys));
}

void PlayerPrefsStorage::RemoveFromIndex(const std::string& key) {
  std::vector<std::string> keys = ListKeys();
  const auto it = std::find(keys.begin(), keys.end(), key);
  if (it == keys.end()) return;
  keys.erase(it);
  // Removing the last key stores an empty index, which ListKeys reads as no keys.
  Prefs::SetString(_indexKey, Join(keys));
}

}  // namespace CoreModules::SaveLoadSystem
