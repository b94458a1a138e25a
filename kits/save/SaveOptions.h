#pragma once
// Options of a key-value save file and of the static facade. A missing storage is the
// stored preferences under "sls."; a missing serializer is compact JSON with the common
// value converters; the codec has no migrations.

#include <memory>
#include <optional>
#include <string>

#include "kits/save/SaveCodec.h"
#include "kits/save/iEncryptionProvider.h"
#include "kits/save/iSaveSerializer.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class SaveOptions {
 public:
  std::string Slot = "default";
  bool AutoSave = false;
  std::shared_ptr<iSaveStorage> Storage;
  std::shared_ptr<iSaveSerializer> Serializer;
  std::shared_ptr<iEncryptionProvider> Encryption;
  SaveProtection Protection = SaveProtection::Checksum;
  std::optional<std::string> Salt;
  bool UseCommonTypeHandlers = true;

  std::shared_ptr<iSaveStorage> BuildStorage() const;
  std::shared_ptr<iSaveSerializer> BuildSerializer() const;
  SaveCodec BuildCodec() const;
};

}  // namespace CoreModules::SaveLoadSystem
