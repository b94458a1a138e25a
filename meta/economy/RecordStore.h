#pragma once
// One small record in one save-kit slot, checksummed, with one backup copy, in the stored
// preferences; every load answers a record and a verdict. A missing record is a fresh,
// trusted one; any other failure (bad checksum, unreadable) a fresh, untrusted one, on
// which the caller grants nothing.
//
// A record that is missing although this install wrote it counts as deleted: untrusted.
// A current copy that fails while a backup reads is healed by the save kit, but the record
// is then untrusted too: the backup is one save older, and paying on it would pay a claim
// twice.
//
// The salt is tamper evidence, not security: it tells a hand-edited or foreign record from
// one this game wrote, and it is never logged.

#include <memory>
#include <optional>
#include <string>

#include "kits/save/SaveResult.h"
#include "kits/save/iSaveService.h"

namespace Quorvel::Meta {

class RecordStoreBase {
 public:
  static constexpr const char* PrefsPrefix = "qv.";

  // The composed service: stored-preference storage under "qv.", one backup copy, compact
  // JSON, checksum protection with the salt (empty: the save kit's default salt).
  static std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> ComposeService(const std::string& salt);
  // Warns about an unset salt or one of another length, naming the length only.
  static void CheckSalt(const std::string& logTag, const std::string& salt, std::size_t expectedLength);

  const std::string& Slot() const { return _slot; }
  void Delete();
  // A plain preference "qv.<slot>.written", stored with the record's first save, tells a
  // deleted record from a first run.
  bool WasWritten() const;

 protected:
  // Throws std::invalid_argument("save") without a save service.
  RecordStoreBase(std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> save, std::string slot,
                  std::string logTag);
  void WarnUnreadable(const CoreModules::SaveLoadSystem::SaveResult& result) const;
  void WarnHealed() const;
  void MarkWritten() const;
  std::string WrittenKey() const;
  // The stored current copy as the save kit's storage holds it (none when the service is
  // not the kit's save manager).
  std::optional<std::string> MainBlob() const;
  bool Report(const CoreModules::SaveLoadSystem::SaveResult& result) const;

  std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> _save;
  std::string _slot;
  std::string _logTag;
};

template <class T>
class SaveLoadRecordStore : public RecordStoreBase {
 public:
  SaveLoadRecordStore(const std::string& slot, const std::string& salt, const std::string& logTag)
      : RecordStoreBase(ComposeService(salt), slot, logTag) {}
  SaveLoadRecordStore(std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> save, const std::string& slot,
                      const std::string& logTag)
      : RecordStoreBase(std::move(save), slot, logTag) {}

  T Load(bool& trusted) {
    using CoreModules::SaveLoadSystem::SaveStatus;
    CoreModules::SaveLoadSystem::SaveResult result;
    const std::optional<std::string> mainBefore = MainBlob();
    std::optional<T> loaded = _save->template Load<std::optional<T>>(_slot, result);
    if (loaded && result.Ok()) {
      if (MainBlob() != mainBefore) {
        // The current copy failed and an older copy was put back in its place: a record
        // the game has paid on since, so it pays nothing.
        WarnHealed();
        trusted = false;
        return T();
      }
      trusted = true;
      return *loaded;
    }
    if (result.Status() == SaveStatus::NotFound && WasWritten()) {
      // Gone although this install wrote it: deleted, not a first run.
      WarnUnreadable(result);
      trusted = false;
      return T();
    }
    if (result.Status() == SaveStatus::NotFound || (result.Ok() && !loaded)) {
      trusted = result.Status() == SaveStatus::NotFound;
      if (!trusted) WarnUnreadable(result);
      return T();
    }
    WarnUnreadable(result);
    trusted = false;
    return T();
  }

  bool Save(const T& record) {
    MarkWritten();
    return Report(_save->Save(record, _slot));
  }
};

}  // namespace Quorvel::Meta
