/*
 * Holds two small value types: one describes a slot's stored container, the other pairs a slot
 * with the status a check gave it. Both are read-only through their accessors.
 */
#pragma once
// Per-slot records of listing and health checks.

#include <cstdint>
#include <string>

#include "engine/format/DateTime.h"
#include "kits/save/SaveContainer.h"
#include "kits/save/SaveResult.h"

namespace CoreModules::SaveLoadSystem {

class SaveSlotInfo {
 public:
  // A default record has an empty slot, version 0 and write count 0; From is what fills in the
  // private fields.
  SaveSlotInfo() = default;
  static SaveSlotInfo From(const std::string& slot, const SaveContainer& container);

  const std::string& Slot() const { return _slot; }
  std::int32_t Version() const { return _version; }
  // The minimum date when no time was stored.
  const engine::DateTime& SavedAtUtc() const { return _savedAtUtc; }
  std::int32_t WriteCount() const { return _writeCount; }
  const std::string& Label() const { return _label; }

 private:
  std::string _slot;
  std::int32_t _version = 0;
  engine::DateTime _savedAtUtc;
  std::int32_t _writeCount = 0;
  std::string _label;
};

class SlotHealth {
 public:
  // A default record reports Ok with an empty slot, so Ok() alone does not show that a slot was
  // checked.
  SlotHealth() = default;
  SlotHealth(std::string slot, SaveStatus status) : _slot(std::move(slot)), _status(status) {}

  const std::string& Slot() const { return _slot; }
  SaveStatus Status() const { return _status; }
  // NotFound is not Ok here, although SaveResult::IsError does not treat it as an error.
  bool Ok() const { return _status == SaveStatus::Ok; }
  // "slot: Status"
  std::string ToString() const { return _slot + ": " + SaveLoadSystem::ToString(_status); }

 private:
  std::string _slot;
  SaveStatus _status = SaveStatus::Ok;
};

}  // namespace CoreModules::SaveLoadSystem
