#pragma once
// Blobs in a map that lives as long as the object; keys listed in order of first write.

#include <map>
#include <string>
#include <vector>

#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class InMemoryStorage final : public iSaveStorage {
 public:
  bool Write(const std::string& key, std::string_view blob) override;
  std::optional<std::string> Read(const std::string& key) override;
  bool Exists(const std::string& key) override;
  void Delete(const std::string& key) override;
  std::vector<std::string> ListKeys() override { return _order; }

  void Clear();

 private:
  std::map<std::string, std::string> _map;
  std::vector<std::string> _order;
};

}  // namespace CoreModules::SaveLoadSystem
