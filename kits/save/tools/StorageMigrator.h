#pragma once
// Copies or moves every blob of one storage into another. Move deletes from the source
// only the keys whose blob it wrote to the target: a key the target already had (with
// overwrite off), whose blob could not be read or whose write failed stays in the source.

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
