#include "kits/save/tools/StorageMigrator.h"

#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem {

namespace {

constexpr const char* ProbeKey = "sls-migrator-probe";
constexpr const char* ProbeBlob = "the storage migrator's probe";

// Two storages over one place (the same object, or two views of the same preferences or
// folder): a blob written to one is read from the other. A move between them would delete
// every blob it "moved".
bool SharePlace(iSaveStorage* from, iSaveStorage* to) {
  if (from == to) return true;
  if (from->Exists(ProbeKey) || to->Exists(ProbeKey)) return false;  // a key of its own: not probed
  if (!to->Write(ProbeKey, ProbeBlob)) return false;
  const bool shared = from->Read(ProbeKey) == std::optional<std::string>(ProbeBlob);
  to->Delete(ProbeKey);
  return shared;
}

}  // namespace

int StorageMigrator::Transfer(iSaveStorage* from, iSaveStorage* to, bool overwrite, std::vector<std::string>* copied) {
  if (!from || !to) return 0;
  if (from->ListKeys().empty()) return 0;
  if (SharePlace(from, to)) {
    DebugLogger::Error("StorageMigrator: the source and the target are one place; nothing was copied or moved.");
    return 0;
  }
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
