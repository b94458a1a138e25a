#pragma once
// Lists and erases the application's stored data: the file storage's save folder, any
// further targets, and all stored preferences. Report lines and descriptions are texts for
// display. A folder target's folder must stay inside the persistent data folder: one
// that would leave it (an absolute path, "..", a link out) is refused, logged, and reports
// and clears nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/save/SaveSystemConfig.h"

namespace CoreModules::SaveLoadSystem {

struct DataClearEntry {
  std::string Source;
  std::string Name;
  std::string Detail;
};

class iDataClearTarget {
 public:
  virtual ~iDataClearTarget() = default;
  virtual std::string DisplayName() const = 0;
  virtual std::string DescribeContents() = 0;
  virtual std::vector<DataClearEntry> EnumerateEntries() = 0;
  virtual bool HasData() = 0;
  virtual void Clear() = 0;
};

class iDataClearTargetProvider {
 public:
  virtual ~iDataClearTargetProvider() = default;
  virtual std::vector<std::shared_ptr<iDataClearTarget>> CreateTargets() = 0;
};

class iDataClearService {
 public:
  virtual ~iDataClearService() = default;
  virtual const std::vector<std::shared_ptr<iDataClearTarget>>& Targets() const = 0;
  virtual std::vector<DataClearEntry> EnumerateAllEntries() = 0;
  virtual std::vector<std::string> ClearAll() = 0;
};

using KeyEnumerator = std::function<std::vector<std::string>()>;

class DataClearService final : public iDataClearService {
 public:
  explicit DataClearService(std::vector<std::shared_ptr<iDataClearTarget>> targets = {});
  // The folder of a file back-end (or "saves" without a configuration), the extra
  // targets, then the stored preferences.
  static DataClearService FromConfig(const SaveSystemConfig* config, KeyEnumerator playerPrefsKeys = nullptr,
                                     std::vector<std::shared_ptr<iDataClearTarget>> extraTargets = {});

  const std::vector<std::shared_ptr<iDataClearTarget>>& Targets() const override { return _targets; }
  std::vector<DataClearEntry> EnumerateAllEntries() override;
  // One line per target: "<name>: đã xoá", "<name>: trống — bỏ qua" or "<name>: LỖI — <why>".
  std::vector<std::string> ClearAll() override;

 private:
  std::vector<std::shared_ptr<iDataClearTarget>> _targets;
};

class PersistentFolderClearTarget final : public iDataClearTarget {
 public:
  explicit PersistentFolderClearTarget(std::string subFolder, std::optional<std::string> hint = std::nullopt);
  std::string DisplayName() const override { return _subFolder + "/"; }
  std::string DescribeContents() override;
  std::vector<DataClearEntry> EnumerateEntries() override;
  bool HasData() override;
  void Clear() override;

  // "1023 B", "1.5 KB", "1 MB".
  static std::string FormatBytes(std::int64_t bytes);

 private:
  // False (logged once) when the folder would leave the persistent data folder.
  bool Folder(std::filesystem::path& out) const;
  std::string _subFolder;
  std::string _hint;
};

class PlayerPrefsClearTarget final : public iDataClearTarget {
 public:
  explicit PlayerPrefsClearTarget(KeyEnumerator keyEnumerator = nullptr,
                                  std::optional<std::vector<std::string>> probeKeys = std::nullopt);
  std::string DisplayName() const override { return "PlayerPrefs"; }
  std::string DescribeContents() override;
  std::vector<DataClearEntry> EnumerateEntries() override;
  bool HasData() override { return !EnumerateEntries().empty(); }
  // Every stored preference of the application, then saved.
  void Clear() override;

  static std::string PreviewValue(const std::string& key);
  // The first `max` UTF-16 units and "…" when longer.
  static std::string Truncate(const std::string& s, int max);

 private:
  KeyEnumerator _keyEnumerator;
  std::vector<std::string> _probeKeys;
};

}  // namespace CoreModules::SaveLoadSystem
