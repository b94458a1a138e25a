/*
 * Keeps one shared SaveFile in a function-local static, built by File() on first use. A reference
 * from File() may dangle after Configure or Reset, so fetch it anew for each use.
 */
#include "kits/save/SLS.h"

namespace CoreModules::SaveLoadSystem {

std::shared_ptr<SaveFile>& SLS::Current() {
  static std::shared_ptr<SaveFile> file;
  return file;
}

SaveFile& SLS::File() {
  std::shared_ptr<SaveFile>& file = Current();
  if (!file) {
    SaveOptions options;
    options.AutoSave = true;
    file = std::make_shared<SaveFile>(options);
  }
  return *file;
}

void SLS::Configure(const SaveOptions& options) { Current() = std::make_shared<SaveFile>(options); }

void SLS::Configure(std::shared_ptr<SaveFile> file) { Current() = std::move(file); }

void SLS::Reset() { Current().reset(); }

}  // namespace CoreModules::SaveLoadSystem
