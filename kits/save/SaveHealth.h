#pragma once
// Checks the main copy of every slot of a storage: no backups, no write-back, no events.

#include <string>
#include <vector>

#include "kits/save/SaveSlotInfo.h"

namespace CoreModules::SaveLoadSystem {

class SaveCodec;
class iSaveStorage;

class SaveHealth {
 public:
  static std::vector<SlotHealth> Check(iSaveStorage* storage, const SaveCodec* codec);
  // "2/3 OK | bad: b: Tampered"; "no slots" for an empty report.
  static std::string Summary(const std::vector<SlotHealth>& report);
};

}  // namespace CoreModules::SaveLoadSystem
