#include "kits/save/tools/StorageMigrator.h"

namespace CoreModules::SaveLoadSystem {

int StorageMigrator::Transfer(iSaveStorage* from, iSaveStorage* to, bool overwrite, std::vector<std::string>* copied) {
  if (!from || !to) return 0;
  int count = 0;
  for (const std::string& key : from->ListKeys()) {
    if (!overwrite && to->Exists(key)) continue;
    const std::optional<std::string> blob = from->Read(key);
    if (!blob || !to->Write(key, *blob)) continue;
    ++count;
    if (copied) copied->push_back(key);
  }
  return count;
}

int StorageMigrator::Copy(iSaveStorage* from, iSaveStorage* to, bool overwrite) {
  return Transfer(from, to, overwrite, nullptr);
}

int StorageMigrator::Move(iSaveStorage* from, iSaveStorage* to, bool overwrite) {
  std::vector<std::string> copied;
  const int count = Transfer(from, to, overwrite, &copied);
  for (const std::string& key : copied) from->Delete(key);
  return count;
}

}  // namespace CoreModules::SaveLoadSystem
