/*
 * Stores save blobs as files under one root folder that is settled in the constructor. The methods
 * that take a key check it and the root first, then pass the file name to a DataFolder made on the
 * spot for that root. An empty _root is the one sign that construction failed, and the methods
 * test for it before touching the disk.
 */
#include "kits/save/FileStorage.h"

#include <system_error>

#include "engine/files/DataFolder.h"
#include "engine/files/PathText.h"
#include "engine/files/PersistentData.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveConstants.h"
#include "kits/save/StorageKeys.h"

namespace CoreModules::SaveLoadSystem {

namespace fs = std::filesystem;

namespace {
std::string FileName(const std::string& key) { return key + std::string(SaveConstants::FileExtension); }
}  // namespace

FileStorage::FileStorage(std::string folder, bool absolute) {
  fs::path root;
  if (absolute) {
    root = folder;
  } else if (!engine::PersistentData::TryResolveConfined(engine::PersistentData::Root(), folder, root)) {
    DebugLogger::Error("FileStorage init failed: the folder \"" + engine::PrintableName(folder) +
                       "\" is not inside the persistent data folder.");
    // Leaves _root empty, so the object exists but answers as an unusable storage.
    return;
  }
  // A folder that already exists is not an error here, so reopening a storage works. _root is set
  // only after this succeeds.
  std::error_code ec;
  fs::create_directories(root, ec);
  if (ec) {
    DebugLogger::Error("FileStorage init failed: " + ec.message());
  }
  _root = std::move(root);
}

bool FileStorage::Usable(const char* operation) const {
  if (!_root.empty()) return true;
  DebugLogger::Error(std::string(operation) + ": the storage has no folder.");
  return false;
}

bool FileStorage::TryPathFor(const std::string& key, fs::path& out) const {
  if (!StorageKeys::Accept("FileStorage", key) || !Usable("FileStorage")) return false;
  return engine::DataFolder(_root).TryResolve(FileName(key), out);
}

bool FileStorage::Write(const std::string& key, std::string_view blob) {
  if (!StorageKeys::Accept("FileStorage", key) || !Usable("FileStorage.Write")) return false;
  // Writes "<key>.sav.tmp", flushes it and renames it over "<key>.sav"; on failure the
  // temporary file is removed and the old file stays.
  if (engine::DataFolder(_root).WriteTextAtomic(FileName(key), blob)) return true;
  DebugLogger::Error("FileStorage.Write: writing \"" + engine::PrintableName(FileName(key)) + "\" failed.");
  return false;
}

std::optional<std::string> FileStorage::Read(const std::string& key) {
  // A refused key or a storage without a folder answers like an absent save, without the log line
  // Usable would write.
  if (!StorageKeys::IsAcceptable(key) || _root.empty()) return std::nullopt;
  const engine::DataFolder folder(_root);
  const std::string name = FileName(key);
  // Tested before reading so that a missing file stays silent, and only a file that is there but
  // cannot be read is logged.
  if (!folder.IsFile(name)) return std::nullopt;
  std::optional<std::string> text = folder.ReadText(name);
  if (!text) DebugLogger::Error("FileStorage.Read: reading \"" + engine::PrintableName(name) + "\" failed.");
  return text;
}

bool FileStorage::Exists(const std::string& key) {
  if (!StorageKeys::IsAcceptable(key) || _root.empty()) return false;
  return engine::DataFolder(_root).IsFile(FileName(key));
}

void FileStorage::Delete(const std::string& key) {
  if (!StorageKeys::Accept("FileStorage", key) || _root.empty()) return;
  const engine::DataFolder folder(_root);
  const std::string name = FileName(key);
  // Deleting a key that has no file is a silent no-op.
  if (!folder.IsFile(name)) return;
  if (!folder.Delete(name)) {
    DebugLogger::Error("FileStorage.Delete: deleting \"" + engine::PrintableName(name) + "\" failed.");
  }
}

std::vector<std::string> FileStorage::ListKeys() {
  std::vector<std::string> keys;
  if (_root.empty()) return keys;
  std::error_code ec;
  // The folder may have gone since construction; the error_code overload then gives false instead
  // of throwing.
  if (!fs::is_directory(_root, ec)) return keys;
  const std::string ext(SaveConstants::FileExtension);
  for (std::string& name : engine::DataFolder(_root).List("", "*" + ext)) {
    // The pattern ensures the name ends in the extension, so the subtraction cannot wrap:
    // "slot1.sav" gives "slot1".
    std::string key = name.substr(0, name.size() - ext.size());
    // Drops files whose stem Read would refuse as a key.
    if (StorageKeys::IsAcceptable(key)) keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace CoreModules::SaveLoadSystem
