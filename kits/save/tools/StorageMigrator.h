#pragma once
// Copies or moves every blob of one storage into another. Move deletes from the source
// only the keys whose blob it wrote to the target: a key the target already had (with
// overwrite off), whose blob could not be read or whose write failed stays in the source.
// Two storages over one place (the same storage, or two views of the same preferences or
// folder, told by a probe blob written to the target and read from the source) are refused
// with an error: nothing is copied, moved or deleted.

#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class StorageMigrator {
 public:
  // The number of blobs written.
  static int Copy(iSaveStorage* from, iSaveStorage* to, bool overwrite = true);
  static int Move(iSaveStorage* from, iSaveStorage* to, bool overwrite = true);

 private:
  static int Transfer(iSaveStorage* from, iSaveStorage* to, bool overwrite, std::vector<std::string>* copied);
};

}  // namespace CoreModules::SaveLoadSystem
