/*
 * Builds an ordered list of clear targets and runs the same two passes over it: one collects
 * display entries, the other erases and reports. The folder target resolves its path again on each
 * call, so it keeps no state between listing and clearing beyond its folder name and hint. The
 * preferences target lists keys through a callback or a fixed probe list, but erases the whole
 * store whatever it listed. Texts shown to the user are built here, including size and value
 * previews.
 */
#include "kits/save/tools/DataClearService.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/files/PersistentData.h"
#include "engine/format/Format.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/text/Utf16.h"
#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem {

namespace fs = std::filesystem;
using Prefs = engine::StoredPreferences;

DataClearService::DataClearService(std::vector<std::shared_ptr<iDataClearTarget>> targets)
    : _targets(std::move(targets)) {}

DataClearService DataClearService::FromConfig(const SaveSystemConfig* config, KeyEnumerator playerPrefsKeys,
                                              std::vector<std::shared_ptr<iDataClearTarget>> extraTargets) {
  std::vector<std::shared_ptr<iDataClearTarget>> targets;
  using Backend = SaveSystemConfig::StorageBackend;
  // A null config is treated like a file back-end, so the default folder is still covered. With
  // another back-end no folder target is added and only the extras and preferences remain.
  if (!config || config->storage == Backend::Auto || config->storage == Backend::File) {
    const std::string folder = config && !config->fileSubFolder.empty() ? config->fileSubFolder : "saves";
    targets.push_back(
        std::make_shared<PersistentFolderClearTarget>(folder, "Slot save SaveLoadSystem (FileStorage) + backup"));
  }
  for (auto& extra : extraTargets) {
    // Null extras are dropped here because the loops over the targets dereference each pointer
    // without a check.
    if (extra) targets.push_back(std::move(extra));
  }
  targets.push_back(std::make_shared<PlayerPrefsClearTarget>(std::move(playerPrefsKeys)));
  return DataClearService(std::move(targets));
}

std::vector<DataClearEntry> DataClearService::EnumerateAllEntries() {
  std::vector<DataClearEntry> all;
  for (const auto& target : _targets) {
    // The returned vector is a temporary that lives until this inner loop ends, so its entries can
    // be moved out. An exception from a target ends the whole listing, unlike in ClearAll.
    for (DataClearEntry& e : target->EnumerateEntries()) all.push_back(std::move(e));
  }
  return all;
}

std::vector<std::string> DataClearService::ClearAll() {
  std::vector<std::string> lines;
  for (const auto& target : _targets) {
    // The try block sits inside the loop so that one failing target yields an error line and the
    // following targets are still cleared.
    try {
      // Must be read before Clear, since afterwards the answer would no longer tell whether there
      // was anything to erase.
      const bool had = target->HasData();
      // Runs even when HasData said no: the preferences target can hold keys that it cannot list.
      target->Clear();
      lines.push_back(target->DisplayName() + ": " + (had ? "đã xoá" : "trống — bỏ qua"));
    } catch (const std::exception& e) {
      lines.push_back(target->DisplayName() + ": LỖI — " + e.what());
    }
  }
  return lines;
}

// ---- folder target

PersistentFolderClearTarget::PersistentFolderClearTarget(std::string subFolder, std::optional<std::string> hint)
    : _subFolder(std::move(subFolder)),
      _hint(hint ? std::move(*hint) : "Dữ liệu trong persistentDataPath/" + _subFolder) {}

bool PersistentFolderClearTarget::Folder(fs::path& out) const {
  if (engine::PersistentData::TryResolve(_subFolder, out)) return true;
  DebugLogger::Error("Data clear: the folder '" + _subFolder + "' is not inside the persistent data folder; skipped.");
  return false;
}

bool PersistentFolderClearTarget::HasData() {
  fs::path folder;
  std::error_code ec;
  // The error_code overload makes a missing or unreadable folder count as no data instead of
  // throwing.
  return Folder(folder) && fs::is_directory(folder, ec);
}

void PersistentFolderClearTarget::Clear() {
  fs::path folder;
  std::error_code ec;
  if (!Folder(folder) || !fs::is_directory(folder, ec)) return;
  fs::remove_all(folder);  // throws on failure: ClearAll reports it
}

std::vector<DataClearEntry> PersistentFolderClearTarget::EnumerateEntries() {
  std::vector<DataClearEntry> entries;
  fs::path folder;
  std::error_code ec;
  if (!Folder(folder) || !fs::is_directory(folder, ec)) return entries;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    // Directories are walked but not listed, so a folder holding only empty subfolders has no
    // entries although HasData is true.
    if (!item.is_regular_file()) continue;
    // Taken relative to the target folder with forward slashes, so slots/a.dat inside "saves" is
    // listed as "saves/slots/a.dat".
    std::string relative = fs::relative(item.path(), folder).generic_string();
    while (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) relative.erase(0, 1);
    entries.push_back({DisplayName(), _subFolder + "/" + relative,
                       FormatBytes(static_cast<std::int64_t>(item.file_size()))});
  }
  return entries;
}

std::string PersistentFolderClearTarget::DescribeContents() {
  if (!HasData()) return _hint + " — (trống)";
  std::int64_t total = 0;
  int files = 0;
  fs::path folder;
  Folder(folder);
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    ++files;
    total += static_cast<std::int64_t>(item.file_size());
  }
  return engine::Format("{0} — {1} file, {2}.", _hint, files, FormatBytes(total));
}

// Units are steps of 1024 and each limit belongs to the larger unit: 1023 stays in bytes, 1536 /
// 1024 gives "1.5 KB", and 1048576 is the first value shown in MB.
std::string PersistentFolderClearTarget::FormatBytes(std::int64_t b) {
  if (b < 1024) return std::to_string(b) + " B";
  if (b < 1048576) return engine::Format("{0:0.#} KB", static_cast<float>(b) / 1024.0f);
  return engine::Format("{0:0.#} MB", static_cast<float>(b) / 1048576.0f);
}

// ---- stored preferences target

PlayerPrefsClearTarget::PlayerPrefsClearTarget(KeyEnumerator keyEnumerator,
                                               std::optional<std::vector<std::string>> probeKeys)
    : _keyEnumerator(std::move(keyEnumerator)),
      _probeKeys(probeKeys ? std::move(*probeKeys) : std::vector<std::string>{"sls.__index"}) {}

std::vector<DataClearEntry> PlayerPrefsClearTarget::EnumerateEntries() {
  std::vector<DataClearEntry> entries;
  // A given enumerator decides alone: even if it returns nothing, the probe keys are not tried.
  if (_keyEnumerator) {
    for (const std::string& key : _keyEnumerator()) entries.push_back({"PlayerPrefs", key, PreviewValue(key)});
    return entries;
  }
  for (const std::string& key : _probeKeys) {
    if (Prefs::HasKey(key)) entries.push_back({"PlayerPrefs", key, PreviewValue(key)});
  }
  return entries;
}

void PlayerPrefsClearTarget::Clear() {
  Prefs::DeleteAll();
  Prefs::Save();
}

std::string PlayerPrefsClearTarget::DescribeContents() {
  const std::size_t count = EnumerateEntries().size();
  // Zero means that no key could be listed, not that the store is empty, so the text says that
  // clearing still deletes everything.
  if (count == 0) return "Không liệt kê được key — vẫn xoá toàn bộ bằng DeleteAll.";
  return std::to_string(count) + " key (save slots, legacy, hệ thống...)";
}

// Finds a value's type by asking for it as string, then int, then float, each time with a fallback
// that a real value is unlikely to equal. Getting the fallback back means trying the next type; if
// all three miss, the preview is empty.
std::string PlayerPrefsClearTarget::PreviewValue(const std::string& key) {
  const std::string sentinel = std::string(1, '\0') + "none";
  const std::string text = Prefs::GetString(key, sentinel);
  if (text != sentinel) return Truncate(text, 60);
  constexpr int NoInt = std::numeric_limits<int>::min();
  const int number = Prefs::GetInt(key, NoInt);
  if (number != NoInt) return std::to_string(number);
  // NaN needs std::isnan below, because it compares unequal even to itself.
  const float f = Prefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (std::isnan(f)) return {};
  return engine::Format("{0:0.###}", f);
}

std::string PlayerPrefsClearTarget::Truncate(const std::string& s, int max) {
  // A negative max means no limit. With max 60, a text of 60 units is returned whole, while one of
  // 61 becomes its first 60 units plus the ellipsis.
  if (max < 0 || engine::Utf16Length(s) <= static_cast<std::size_t>(max)) return s;
  return engine::Utf16Substring(s, 0, static_cast<std::size_t>(max)) + "…";
}

}  // namespace CoreModules::SaveLoadSystem
