#pragma once
// The kit's slot service over one storage, one serializer and one codec: a per-slot write
// counter, an optional skip of unchanged writes, an optional anti-rollback guard,
// self-healing reads from backup copies, and the saveables of SaveAll / LoadAll.
// Every outcome is a SaveResult; the kit's static events report each save and load.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tasks/Task.h"
#include "kits/save/RollbackGuard.h"
#include "kits/save/SaveCodec.h"
#include "kits/save/iSaveService.h"
#include "kits/save/iSaveSerializer.h"
#include "kits/save/iSaveStorage.h"
#include "kits/save/iSaveable.h"

namespace CoreModules::SaveLoadSystem {

class SaveSystemConfig;

class SaveManager final : public iSaveService {
 public:
  struct AggregateEntry {
    std::string key;   // the saveable's SaveKey
    std::string type;  // the state's registered type name
    std::string json;  // the state as compact JSON
  };
  struct AggregateSave {
    std::vector<AggregateEntry> entries;
  };

  // Throws std::invalid_argument("storage") without a storage. No serializer means a
  // compact JsonSaveSerializer; the codec is SaveCodec(encryption, protection, salt,
  // migrations).
  explicit SaveManager(std::shared_ptr<iSaveStorage> storage, std::shared_ptr<iSaveSerializer> serializer = nullptr,
                       std::shared_ptr<iEncryptionProvider> encryption = nullptr,
                       SaveProtection protection = SaveProtection::Checksum,
                       std::optional<std::string> salt = std::nullopt,
                       std::shared_ptr<MigrationRunner> migrations = nullptr);

  ~SaveManager() override;

  // The storage, serializer, encipherment, protection and salt the configuration builds.
  static std::shared_ptr<SaveManager> FromConfig(const SaveSystemConfig& config,
                                                 std::shared_ptr<MigrationRunner> migrations = nullptr);

  SaveManager& EnableAntiRollback(std::shared_ptr<iRollbackStore> store = nullptr);

  bool SkipUnchanged() const { return _skipUnchanged; }
  void SetSkipUnchanged(bool skip) { _skipUnchanged = skip; }
  SaveableRegistry& Registry() { return _registry; }

  SaveResult SaveBoxed(const SaveValueRef& data, std::string_view slot) override;
  SaveResult LoadBoxed(std::string_view slot, const SaveValueSlot& out) override;
  bool Exists(std::string_view slot = {}) override;
  void Delete(std::string_view slot = {}) override;
  SaveResult SaveAll(std::string_view slot = {}) override;
  SaveResult LoadAll(std::string_view slot = {}) override;
  std::vector<SaveSlotInfo> ListSlots() override;

  // A save whose encipherment and checksum run on a worker of engine::TaskPool; the
  // serializer, the storage write, the caches and the events stay on the main thread.
  // Asynchronous saves of one manager are written and complete in the order they were
  // started (a later one that finishes first waits for the earlier), each with its own
  // write count. A manager destroyed before a save finished completes it as Unknown.
  template <class T>
  engine::Task<SaveResult> SaveAsync(const T& data, std::string_view slot = {}) {
    return SaveAsyncBoxed(SaveValueRef::Of(data), slot);
  }
  engine::Task<SaveResult> SaveAsyncBoxed(const SaveValueRef& data, std::string_view slot);
  // Asynchronous saves started and not yet written.
  std::size_t PendingAsyncSaves() const;

  // Fills an existing object from the slot (the serializer must be able to overwrite).
  template <class T>
  SaveResult LoadInto(T& target, std::string_view slot = {}) {
    return LoadIntoBoxed(SaveValueSlot::Of(target), slot);
  }
  SaveResult LoadIntoBoxed(const SaveValueSlot& target, std::string_view slot);

  // The slot's container, read as every load reads it, without deserializing.
  bool TryInspect(std::string_view slot, std::optional<SaveContainer>& container, SaveResult& result);
  // The write count the slot's next write gets, raised above `floor` when the caller keeps
  // its own record of the last count written (a copy put back from a backup carries an
  // older count, so counting on from it would repeat counts already written).
  std::int32_t NextWriteCount(std::string_view slot, std::int32_t floor = -1);
  std::vector<SlotHealth> CheckHealth();

  // A routine (start it from a component) that captures `itemsPerFrame` saveables per
  // frame (at least 1), then saves them; the manager must outlive it. Destroying the
  // routine early saves nothing.
  engine::Routine SaveAllChunked(std::string slot, int itemsPerFrame,
                                 std::function<void(const SaveResult&)> onComplete = {});

  static std::string Norm(std::string_view slot);

  iSaveStorage& Storage() { return *_storage; }
  const SaveCodec& Codec() const { return _codec; }
  iSaveSerializer& Serializer() { return *_serializer; }

 private:
  bool TryReadContainer(const std::string& slot, std::optional<SaveContainer>& container, SaveResult& result);
  // Heals a damaged main copy from a good backup before a write would rotate the damage
  // over it.
  void GuardBackups(const std::string& slot);
  bool Capture(iSaveable& saveable, AggregateSave& aggregate);
  // The write count the slot's next write continues from (-1: none yet).
  std::int32_t PreviousWriteCount(const std::string& slot);
  struct AsyncSaves;
  void DrainAsync();
  // A synchronous save of the slot: asynchronous saves still pending for it carry older
  // data and are not written (they complete Ok, the slot holding newer data).
  void SupersedeAsync(const std::string& slot);
  SaveResult LoadFinish(const std::string& slot, const SaveValueSlot& out, bool into);

  std::shared_ptr<iSaveStorage> _storage;
  std::shared_ptr<iSaveSerializer> _serializer;
  SaveCodec _codec;
  std::map<std::string, std::string> _lastPayload;
  std::map<std::string, std::string> _lastBlob;
  std::map<std::string, std::int32_t> _writeCountCache;
  bool _skipUnchanged = false;
  std::unique_ptr<RollbackGuard> _rollback;
  SaveableRegistry _registry;
  std::shared_ptr<AsyncSaves> _async;
};

QV_REFLECT(SaveManager::AggregateEntry, key, type, json)
QV_REFLECT(SaveManager::AggregateSave, entries)

}  // namespace CoreModules::SaveLoadSystem
