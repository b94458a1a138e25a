/*
 * Turns values into stored slot text and back, with the synchronous save and load paths and the
 * per-slot caches they share. A save serializes, wraps the payload in a container with a time and
 * a write count, encodes it and writes it; a load decodes the stored copies newest first, checks
 * for rollback and then deserializes. Slot names pass through Norm before they key a cache, so an
 * empty name and the default slot share one entry. The payload, blob and count caches change after
 * a save's write succeeds, so a failed save leaves them describing what was stored before.
 */
#include "kits/save/SaveManager.h"

#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "kits/save/DebugLogger.h"
#include "kits/save/SaveClock.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/SaveEvents.h"
#include "kits/save/SaveHealth.h"
#include "kits/save/SaveJsonCore.h"
#include "kits/save/SaveSystemConfig.h"

namespace CoreModules::SaveLoadSystem {

namespace {

using SaveClock::UtcNowTicks;

std::string Quoted(const std::string& slot) { return "'" + slot + "'"; }

}  // namespace

// The serializer test and the move are on the same pointer, but the condition is evaluated first,
// so a given serializer is kept and a null one gets the default.
SaveManager::SaveManager(std::shared_ptr<iSaveStorage> storage, std::shared_ptr<iSaveSerializer> serializer,
                         std::shared_ptr<iEncryptionProvider> encryption, SaveProtection protection,
                         std::optional<std::string> salt, std::shared_ptr<MigrationRunner> migrations)
    : _storage(std::move(storage)),
      _serializer(serializer ? std::move(serializer) : std::make_shared<JsonSaveSerializer>(false)),
      _codec(std::move(encryption), protection, std::move(salt), std::move(migrations)) {
  // Checked once the members are initialized; no initializer dereferences the storage, so a null
  // one gets this far and is refused here.
  if (!_storage) throw std::invalid_argument("storage");
}

std::shared_ptr<SaveManager> SaveManager::FromConfig(const SaveSystemConfig& config,
                                                     std::shared_ptr<MigrationRunner> migrations) {
  // A configuration whose BuildStorage gives null ends in the constructor's std::invalid_argument.
  return std::make_shared<SaveManager>(config.BuildStorage(), config.BuildSerializer(), config.BuildEncryption(),
                                       config.BuildProtection(), config.hashSalt, std::move(migrations));
}

SaveManager& SaveManager::EnableAntiRollback(std::shared_ptr<iRollbackStore> store) {
  // Until this is called _rollback is null and saves and loads skip the guard. Calling it again
  // replaces the guard with one over the new store.
  _rollback = std::make_unique<RollbackGuard>(std::move(store));
  return *this;
}

std::string SaveManager::Norm(std::string_view slot) {
  return slot.empty() ? std::string(SaveConstants::DefaultSlot) : std::string(slot);
}

// Walks the copies from the newest and stops at the first that decodes. This can write to the
// storage, because an older copy that reads is put back as the main one; callers that merely look
// at a slot can therefore change it too.
bool SaveManager::TryReadContainer(const std::string& slot, std::optional<SaveContainer>& container,
                                   SaveResult& result) {
  container.reset();
  std::vector<std::string> candidates;
  iBackupStorage* backup = KeptCopies(_storage.get());
  if (backup) {
    candidates = backup->ReadCandidates(slot);
  } else if (auto raw = _storage->Read(slot); raw && !raw->empty()) {
    // An empty stored text counts as no copy, so the slot reports NotFound rather than a decoding
    // failure.
    candidates.push_back(std::move(*raw));
  }
  if (candidates.empty()) {
    result = SaveResult::NotFound(slot);
    return false;
  }
  SaveResult first;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!_codec.TryDecode(candidates[i], container, result, slot)) {
      // Kept for the log line below: by the time an older copy reads, result no longer describes
      // why the newest failed.
      if (i == 0) first = result;
      continue;
    }
    if (i > 0) {
      // An older copy read where the newer did not: put it back as the main copy. The
      // damaged copy is dropped rather than rotated over the good ones.
      const bool restored = backup ? backup->Restore(slot, candidates[i]) : _storage->Write(slot, candidates[i]);
      if (restored) {
        // Remembering the restored text lets GuardBackups recognise the main copy at the next save
        // without decoding it again.
        _lastBlob[slot] = candidates[i];
        DebugLogger::Warn("Slot " + Quoted(slot) + ": the newest copy did not read (" + ToString(first.Status()) +
                          "); restored from an older copy.");
      } else {
        DebugLogger::Error("Slot " + Quoted(slot) + ": restoring from an older copy failed.");
      }
    }
    // The load succeeds even when putting the copy back failed, since the container itself was
    // read.
    result = SaveResult::Success(slot);
    return true;
  }
  // A failed decode might have left something in container, so it is emptied; result stays as the
  // last, oldest candidate left it.
  container.reset();
  return false;
}

void SaveManager::GuardBackups(const std::string& slot) {
  if (!KeptCopies(_storage.get())) return;
  const std::optional<std::string> current = _storage->Read(slot);
  if (!current) return;
  // The main copy equals the text last written or restored here, so it is known to decode. This
  // comparison spares a full decode on saves that follow one another.
  if (const auto it = _lastBlob.find(slot); it != _lastBlob.end() && it->second == *current) return;
  std::optional<SaveContainer> container;
  SaveResult result;
  if (_codec.TryDecode(*current, container, result, slot)) return;
  // The main copy is damaged: read through the copies, which restores a good one.
  TryReadContainer(slot, container, result);
}

// Both branches heal a damaged main copy before the caller writes: a cached count needs the
// explicit GuardBackups call, while a missing one goes through TryReadContainer, which heals as it
// reads. The cached count wins over the stored one, which may come from an older restored copy.
std::int32_t SaveManager::PreviousWriteCount(const std::string& slot) {
  std::int32_t previous = -1;
  if (const auto it = _writeCountCache.find(slot); it != _writeCountCache.end()) {
    previous = it->second;
    GuardBackups(slot);
  } else {
    std::optional<SaveContainer> stored;
    SaveResult readResult;
    if (TryReadContainer(slot, stored, readResult)) previous = stored->writeCount;
  }
  return previous;
}

std::int32_t SaveManager::NextWriteCount(std::string_view slotName, std::int32_t floor) {
  const std::string slot = Norm(slotName);
  std::int32_t previous = PreviousWriteCount(slot);
  if (previous < floor) previous = floor;
  // Caches the raised previous count, not the returned one, so asking twice without a save gives
  // the same answer. With 4 stored and a floor of 9, the cache holds 9, this returns 10, and the
  // next SaveBoxed also writes 10.
  _writeCountCache[slot] = previous;
  return previous < std::numeric_limits<std::int32_t>::max() ? previous + 1 : previous;
}

SaveResult SaveManager::SaveBoxed(const SaveValueRef& data, std::string_view slotName) {
  const std::string slot = Norm(slotName);
  SaveEvents::RaiseBeforeSave(slot);
  SaveResult result;
  try {
    std::string text = _serializer->SerializeValue(data);
    if (_skipUnchanged) {
      // Compared before the storage is touched, so a skipped save reads and writes nothing yet
      // still raises both events. Loads do not fill this cache, so loading a slot does not make
      // the next save of it skippable.
      if (const auto it = _lastPayload.find(slot); it != _lastPayload.end() && it->second == text) {
        result = SaveResult::Success(slot);
        SaveEvents::RaiseAfterSave(result);
        return result;
      }
    }
    const std::int32_t previous = PreviousWriteCount(slot);
    SaveContainer container;
    container.format = _serializer->Format();
    container.savedAtUtcTicks = UtcNowTicks();
    // A new slot starts at 0, from -1. The count stops at the 32-bit maximum instead of
    // overflowing to a negative value.
    container.writeCount = previous < std::numeric_limits<std::int32_t>::max() ? previous + 1 : previous;
    container.payload = std::move(text);
    std::string blob = _codec.Encode(container);
    if (!_storage->Write(slot, blob)) {
      result = SaveResult::Fail(SaveStatus::IOError, slot, "Storage write failed.");
      DebugLogger::Error("Save failed: the storage did not store slot " + Quoted(slot) + ".");
    } else {
      // Done after the write succeeded: if it failed, the pending asynchronous saves must still be
      // able to store their data.
      SupersedeAsync(slot);
      // The payload can be moved out now because Encode has already used it; the container's count
      // and time are still read below.
      _lastPayload[slot] = std::move(container.payload);
      _lastBlob[slot] = std::move(blob);
      _writeCountCache[slot] = container.writeCount;
      if (_rollback) _rollback->Record(slot, container.savedAtUtcTicks);
      result = SaveResult::Success(slot);
    }
  } catch (const std::exception& e) {
    result = SaveResult::Fail(SaveStatus::Unknown, slot, e.what());
    DebugLogger::Error(std::string("Save failed: ") + e.what());
  } catch (...) {
    result = SaveResult::Fail(SaveStatus::Unknown, slot, "unknown exception");
    DebugLogger::Error("Save failed: unknown exception");
  }
  SaveEvents::RaiseAfterSave(result);
  return result;
}

// The common end of both loads. The caller has already normalized the slot and raised BeforeLoad;
// each way out of here that returns a result raises AfterLoad once.
SaveResult SaveManager::LoadFinish(const std::string& slot, const SaveValueSlot& out, bool into) {
  std::optional<SaveContainer> container;
  SaveResult result;
  if (!TryReadContainer(slot, container, result)) {
    if (result.Status() == SaveStatus::Tampered) SaveEvents::RaiseTampered(slot);
    SaveEvents::RaiseAfterLoad(result);
    return result;
  }
  // Checked before deserializing, so a refused save never reaches the caller's object. It is
  // reported as tampering as well as through its own Rollback status.
  if (_rollback && !_rollback->Accept(slot, container->savedAtUtcTicks)) {
    result = SaveResult::Fail(SaveStatus::Rollback, slot, "Save cũ hơn lần ghi gần nhất (rollback).");
    SaveEvents::RaiseTampered(slot);
    SaveEvents::RaiseAfterLoad(result);
    return result;
  }
  std::string error;
  if (into) {
    // Overwriting is an optional ability of a serializer; the cast gives null for one without it,
    // and the target is left untouched.
    auto* overwrite = dynamic_cast<iOverwriteSerializer*>(_serializer.get());
    if (!overwrite) {
      result = SaveResult::Fail(SaveStatus::SerializeError, slot, "Serializer không hỗ trợ LoadInto.");
    } else if (!overwrite->TryDeserializeIntoValue(container->payload, out, error)) {
      result = SaveResult::Fail(SaveStatus::SerializeError, slot, error);
    } else {
      result = SaveResult::Success(slot);
    }
  } else {
    try {
      if (_serializer->TryDeserializeValue(container->payload, out, error)) {
        result = SaveResult::Success(slot);
      } else {
        // The serializer logged it; a payload that does not read is never an Ok default.
        out.Reset();
        result = SaveResult::Fail(SaveStatus::SerializeError, slot, error);
      }
    } catch (const std::exception& e) {
      // The exception may have come halfway through filling the value, so the partial result is
      // discarded.
      out.Reset();
      result = SaveResult::Fail(SaveStatus::SerializeError, slot, e.what());
      DebugLogger::Error(std::string("Load deserialize failed: ") + e.what());
    }
  }
  SaveEvents::RaiseAfterLoad(result);
  return result;
}

SaveResult SaveManager::LoadBoxed(std::string_view slotName, const SaveValueSlot& out) {
  const std::string slot = Norm(slotName);
  SaveEvents::RaiseBeforeLoad(slot);
  // Cleared before reading, so a missing or unreadable slot does not leave the caller's earlier
  // value in place.
  out.Reset();
  return LoadFinish(slot, out, false);
}

SaveResult SaveManager::LoadIntoBoxed(const SaveValueSlot& target, std::string_view slotName) {
  const std::string slot = Norm(slotName);
  SaveEvents::RaiseBeforeLoad(slot);
  // Unlike LoadBoxed, the target is not reset first, because its existing contents are what the
  // payload is laid over.
  return LoadFinish(slot, target, true);
}

bool SaveManager::Exists(std::string_view slot) { return _storage->Exists(Norm(slot)); }

void SaveManager::Delete(std::string_view slotName) {
  const std::string slot = Norm(slotName);
  _storage->Delete(slot);
  SupersedeAsync(slot);  // a pending save would bring the deleted slot back
  _lastPayload.erase(slot);
  _lastBlob.erase(slot);
  // With the count forgotten, the next save looks in the storage again; if no copy is left there,
  // it starts over at 0.
  _writeCountCache.erase(slot);
  SaveEvents::RaiseDeleted(slot);
}

bool SaveManager::Capture(iSaveable& saveable, AggregateSave& aggregate) {
  std::unique_ptr<engine::RecordBox> state = saveable.CaptureState();
  // A saveable without a state adds no entry, and LoadAll later hands it a null state.
  if (!state) return false;
  aggregate.entries.push_back({saveable.SaveKey(), std::string(state->TypeName()), engine::Dump(state->ToJson())});
  return true;
}

SaveResult SaveManager::SaveAll(std::string_view slot) {
  AggregateSave aggregate;
  for (iSaveable* saveable : _registry.Items()) Capture(*saveable, aggregate);
  return Save(aggregate, Norm(slot));
}

SaveResult SaveManager::LoadAll(std::string_view slotName) {
  SaveResult result;
  const auto aggregate = Load<std::optional<AggregateSave>>(Norm(slotName), result);
  if (!result.Ok() || !aggregate) return result;
  std::unordered_map<std::string, const AggregateEntry*> byKey;
  // The map points into aggregate->entries, which stays alive and unchanged until the function
  // returns. If two entries share a key, the later one wins.
  for (const AggregateEntry& entry : aggregate->entries) byKey[entry.key] = &entry;
  const engine::TypeRegistry& types = engine::TypeRegistry::Shared();
  for (iSaveable* saveable : _registry.Items()) {
    std::unique_ptr<engine::RecordBox> state;
    if (const auto it = byKey.find(saveable->SaveKey()); it != byKey.end() && !it->second->json.empty()) {
      engine::Json json;
      std::string error;
      const bool parsed = jsoncore::Parse(it->second->json, json, error);
      if (!parsed) DebugLogger::Warn("LoadAll: the state of " + Quoted(it->first) + " does not parse: " + error);
      if (parsed && types.Contains(it->second->type)) {
        state = types.Create(it->second->type);
        if (state && !state->FromJson(json)) state.reset();
      }
    }
    // Once the aggregate is loaded, each registered saveable is called, with null when its entry
    // is missing or empty, does not parse, names an unregistered type or is refused by FromJson.
    // Such a failure does not change the returned result, which speaks for the slot as a whole.
    saveable->RestoreState(state.get());
  }
  return result;
}

std::vector<SaveSlotInfo> SaveManager::ListSlots() {
  std::vector<SaveSlotInfo> slots;
  for (const std::string& key : _storage->ListKeys()) {
    std::optional<SaveContainer> container;
    SaveResult result;
    // Slots with no readable copy are left out of the list; CheckHealth is the call that reports
    // on condition.
    if (TryReadContainer(key, container, result)) slots.push_back(SaveSlotInfo::From(key, *container));
  }
  return slots;
}

bool SaveManager::TryInspect(std::string_view slot, std::optional<SaveContainer>& container, SaveResult& result) {
  return TryReadContainer(Norm(slot), container, result);
}

std::vector<SlotHealth> SaveManager::CheckHealth() { return SaveHealth::Check(_storage.get(), &_codec); }

// The name and callback are taken by value because the routine outlives the call that started it,
// and references could dangle across its frames.
engine::Routine SaveManager::SaveAllChunked(std::string slotName, int itemsPerFrame,
                                            std::function<void(const SaveResult&)> onComplete) {
  const std::string slot = Norm(slotName);
  SaveEvents::RaiseBeforeSave(slot);
  // The minimum of 1 also keeps the remainder below from dividing by zero.
  const int perFrame = itemsPerFrame < 1 ? 1 : itemsPerFrame;
  AggregateSave aggregate;
  // The saveables registered when the save starts; one unregistered meanwhile is skipped.
  const std::vector<iSaveable*> items = _registry.Items();
  int walked = 0;
  for (iSaveable* saveable : items) {
    // Looks the pointer up before using it, since a saveable may have been unregistered and
    // destroyed during an earlier frame.
    if (!_registry.Contains(saveable)) continue;
    Capture(*saveable, aggregate);
    // With 5 saveables and 2 per frame, it pauses after the second and fourth, then captures the
    // fifth and saves in the third frame. States are therefore taken at different moments, while
    // the save itself happens in one go.
    if (++walked % perFrame == 0) co_await engine::NextFrame{};
  }
  const SaveResult result = Save(aggregate, slot);
  if (onComplete) onComplete(result);
}

}  // namespace CoreModules::SaveLoadSystem
