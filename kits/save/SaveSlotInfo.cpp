/*
 * Builds a slot's listing record from its container, copying the descriptive fields and leaving
 * the payload out.
 */
#include "kits/save/SaveSlotInfo.h"

namespace CoreModules::SaveLoadSystem {

SaveSlotInfo SaveSlotInfo::From(const std::string& slot, const SaveContainer& container) {
  SaveSlotInfo info;
  info._slot = slot;
  info._version = container.version;
  info._savedAtUtc = container.SavedAtUtc();
  info._writeCount = container.writeCount;
  info._label = container.label;
  return info;
}

}  // namespace CoreModules::SaveLoadSystem
