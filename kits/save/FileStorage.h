#pragma once
// One file per key: "<root>/<key>.sav", UTF-8 without a byte-order mark. A write goes to
// "<key>.sav.tmp", is flushed to disk and renamed over the old file, so a crash leaves the
// old or the new blob, never a torn one. Every path stays inside the root. Failures are
// logged and answered, never thrown.

#include <filesystem>
#include <string>

#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class FileStorage final : public iSaveStorage {
 public:
  // A relative folder lies under the persistent data folder and may not leave it; with
  // `absolute` the folder is taken as given.
  explicit FileStorage(std::string folder = "saves", bool absolute = false);

  bool Write(const std::string& key, std::string_view blob) override;
  std::optional<std::string> Read(const std::string& key) override;
  bool Exists(const std::string& key) override;
  void Delete(const std::string& key) override;
  // Keys of the "*.sav" files directly in the root, sorted by name.
  std::vector<std::string> ListKeys() override;

  const std::filesystem::path& Root() const { return _root; }
  // The file of a key; false (logged) when the key is refused or the storage unusable.
  bool TryPathFor(const std::string& key, std::filesystem::path& out) const;

 private:
  bool Usable(const char* operation) const;

  std::filesystem::path _root;
};

}  // namespace CoreModules::SaveLoadSystem
