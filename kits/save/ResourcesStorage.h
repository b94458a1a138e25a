#pragma once
// Read-only blobs shipped as text assets under a folder of the engine's resources.
// Writes and deletes do nothing.

#include <string>

#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class ResourcesStorage final : public iSaveStorage {
 public:
  // Stripped of "/" at both ends.
  explicit ResourcesStorage(std::string subFolder = "Saves");

  // Refuses: the shipped data stays as it is.
  bool Write(const std::string& key, std::string_view blob) override;
  std::optional<std::string> Read(const std::string& key) override;
  bool Exists(const std::string& key) override;
  void Delete(const std::string&) override {}
  // The text assets directly in the folder.
  std::vector<std::string> ListKeys() override;

  const std::string& SubFolder() const { return _subFolder; }

 private:
  std::string PathFor(const std::string& key) const;

  std::string _subFolder;
};

}  // namespace CoreModules::SaveLoadSystem
