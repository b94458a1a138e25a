#pragma once
// One small record in one save-kit slot, checksummed, with one backup copy, in the stored
// preferences; every load answers a record and a verdict. A missing record is a fresh,
// trusted one; any other failure (bad checksum, unreadable) a fresh, untrusted one, on
// which the caller grants nothing.
//
// A record that is missing although this install wrote it counts as deleted: untrusted.
// A current copy that fails while a backup reads is healed by the save kit, but the record
// is then untrusted too: the backup is one save older, and paying on it would pay a claim
// twice. The store keeps how many writes it made beside the record ("qv.<slot>.written",
// committed with each write), so an older copy put back in place, by the kit's healing or
// by hand, stays untrusted on every later load until the record is written again.
//
// A save that fails leaves the stored preferences of the record (its copies, the marker,
// the key index) as they were before it, so a later commit of the preferences cannot store
// a record whose coins were taken back.
//
// The salt is tamper evidence, not security: it tells a hand-edited or foreign record from
// one this game wrote, and it is never logged.

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
  // deleted record from a first run; it holds the write count of the last write plus one
  // (1 from installs that kept only the mark).
  bool WasWritten() const;
  int WrittenMark() const;

 protected:
  // Throws std::invalid_argument("save") without a save service.
  RecordStoreBase(std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> save, std::string slot,
                  std::string logTag);
  void WarnUnreadable(const CoreModules::SaveLoadSystem::SaveResult& result) const;
  void WarnHealed() const;
  void WarnOlder() const;
  // The stored preferences a save of the record changes, as they are now; Restore puts them back.
  struct Snapshot {
    struct Entry {
      std::string key;
      std::optional<std::string> text;
    };
    std::vector<Entry> texts;
    std::string markKey;
    std::optional<int> mark;
    void Restore() const;
  };
  Snapshot TakeSnapshot() const;
  // Raises the mark to the write the save is about to make, before the save commits it.
  void MarkWritten() const;
  // The loaded record's copy is older than the last write this store made.
  bool IsOlderThanMarked() const;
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
      if (IsOlderThanMarked()) {
        // An older copy in place of the newest write (a backup put back): the game has paid
        // on the newer one already.
        WarnOlder();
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
    const Snapshot before = TakeSnapshot();
    MarkWritten();
    if (Report(_save->Save(record, _slot))) return true;
    before.Restore();
    return false;
  }
};

}  // namespace Quorvel::Meta
