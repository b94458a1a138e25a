/*
 * Composes the save service for a record and keeps a write mark beside it, so that a deleted or
 * older copy can be told from a first run. A save runs in a fixed order: take a snapshot of the
 * stored preferences, raise the mark, write the record, and put the snapshot back if the write
 * fails. A load compares the main copy before and after reading, then checks its write count
 * against the mark. Most of these checks need the service to be a SaveManager; with another
 * service they step aside.
 */
#include "meta/economy/RecordStore.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "kits/save/BackupStorageDecorator.h"
#include "kits/save/PlayerPrefsStorage.h"
#include "kits/save/SaveManager.h"
#include "meta/economy/StorageProbe.h"

namespace Quorvel::Meta {

using namespace CoreModules::SaveLoadSystem;

namespace {

// The preference storage with the probe in front of every write and commit; otherwise a
// plain pass-through, so the backup rotation above still batches its commit.
class ProbedStorage final : public iSaveStorage, public iFlushable {
 public:
  explicit ProbedStorage(std::shared_ptr<PlayerPrefsStorage> inner) : _inner(std::move(inner)) {}
  bool Write(const std::string& key, std::string_view blob) override {
    StorageProbe::Touch();
    return _inner->Write(key, blob);
  }
  std::optional<std::string> Read(const std::string& key) override { return _inner->Read(key); }
  bool Exists(const std::string& key) override { return _inner->Exists(key); }
  void Delete(const std::string& key) override {
    StorageProbe::Touch();
    _inner->Delete(key);
  }
  std::vector<std::string> ListKeys() override { return _inner->ListKeys(); }
  bool DeferFlush() const override { return _inner->DeferFlush(); }
  void SetDeferFlush(bool defer) override { _inner->SetDeferFlush(defer); }
  bool Flush() override {
    StorageProbe::Touch();
    return _inner->Flush();
  }

 private:
  std::shared_ptr<PlayerPrefsStorage> _inner;
};

}  // namespace

std::shared_ptr<iSaveService> RecordStoreBase::ComposeService(const std::string& salt) {
  // The probe lies beneath the backup decorator, so what the decorator writes for the backup copy
  // passes the probe as well as the main copy.
  auto prefs = std::make_shared<ProbedStorage>(std::make_shared<PlayerPrefsStorage>(std::string(PrefsPrefix)));
  auto storage = std::make_shared<BackupStorageDecorator>(prefs, 1);
  // An empty salt is handed on as no value rather than as an empty string, which is what selects
  // the default salt.
  std::optional<std::string> checksumSalt;
  if (!salt.empty()) checksumSalt = salt;
  return std::make_shared<SaveManager>(storage, nullptr, nullptr, SaveProtection::Checksum, checksumSalt);
}

void RecordStoreBase::CheckSalt(const std::string& logTag, const std::string& salt, std::size_t expectedLength) {
  // This only logs; a salt of the wrong length is still used. The length is counted in bytes, so a
  // character outside ASCII adds more than one.
  if (salt.empty()) {
    engine::Log::Warning("[" + logTag + "] checksumSalt is not set; the record uses the save kit's default salt.");
  } else if (salt.size() != expectedLength) {
    engine::Log::Warning(
        engine::Format("[{0}] checksumSalt has {1} characters, expected {2}.", logTag, salt.size(), expectedLength));
  }
}

RecordStoreBase::RecordStoreBase(std::shared_ptr<iSaveService> save, std::string slot, std::string logTag)
    : _save(std::move(save)), _slot(std::move(slot)), _logTag(logTag.empty() ? std::string("Save") : std::move(logTag)) {
  // The test reads the member, because the parameter has already been moved from and would be null
  // here in every case.
  if (!_save) throw std::invalid_argument("save");
}

void RecordStoreBase::WarnUnreadable(const SaveResult& result) const {
  engine::Log::Warning(engine::Format("[{0}] Bản ghi '{1}' không đọc được ({2}: {3}) ", _logTag, _slot,
                                      ToString(result.Status()), result.Message()) +
                       "— xử lý thận trọng, không phát thưởng dựa trên dữ liệu này.");
}

std::string RecordStoreBase::WrittenKey() const { return std::string(PrefsPrefix) + _slot + ".written"; }

int RecordStoreBase::WrittenMark() const { return engine::StoredPreferences::GetInt(WrittenKey(), 0); }

// A missing mark reads as 0, so it and a negative value both mean that nothing was written.
bool RecordStoreBase::WasWritten() const { return WrittenMark() >= 1; }

void RecordStoreBase::MarkWritten() const {
  int mark = 1;
  // Another kind of service has no write count to ask for. The mark then stays at 1, which still
  // lets a deleted record be noticed.
  if (auto* manager = dynamic_cast<SaveManager*>(_save.get())) {
    // The write continues from the marked count, never below it, so a copy put back from
    // a backup cannot make a later write look older than the mark.
    // A mark below 1 (an edited file may hold any int) counts as no write yet.
    const std::int32_t next = manager->NextWriteCount(_slot, std::max(WrittenMark(), 0) - 1);
    // The mark is the write count plus one: with a mark of 8 the manager is passed 7, and if it
    // answers 8 the new mark is 9. At the largest int the one is not added, since that would
    // overflow.
    mark = next < std::numeric_limits<int>::max() ? next + 1 : next;
  }
  // The mark only rises here; an equal or higher one stays as it is.
  if (mark > WrittenMark()) engine::StoredPreferences::SetInt(WrittenKey(), mark);
}

bool RecordStoreBase::IsOlderThanMarked() const {
  auto* manager = dynamic_cast<SaveManager*>(_save.get());
  if (!manager) return false;
  std::optional<SaveContainer> container;
  SaveResult result;
  // A copy that cannot be inspected is not called older; the load result itself has to report that
  // failure.
  if (!manager->TryInspect(_slot, container, result) || !container) return false;
  // With a mark of 9, a copy with count 8 is current (9 < 9 is false) and one with count 7 is
  // older (8 < 9). The sum is made in 64 bits so the largest count cannot overflow.
  return static_cast<std::int64_t>(container->writeCount) + 1 < WrittenMark();
}

RecordStoreBase::Snapshot RecordStoreBase::TakeSnapshot() const {
  using Prefs = engine::StoredPreferences;
  Snapshot snapshot;
  const std::string prefix(PrefsPrefix);
  // These are the main copy, its one backup and the key index. If a save comes to change another
  // key, it must be added here or a failed save will leave it altered.
  for (const std::string& key : {prefix + _slot, prefix + BackupStorageDecorator::Bak(_slot, 1), prefix + "__index"}) {
    Snapshot::Entry entry{key, std::nullopt};
    if (Prefs::HasKey(key)) entry.text = Prefs::GetString(key);
    snapshot.texts.push_back(std::move(entry));
  }
  snapshot.markKey = WrittenKey();
  // No value means the mark was absent, which Restore must tell apart from a stored 0.
  if (Prefs::HasKey(snapshot.markKey)) snapshot.mark = WrittenMark();
  return snapshot;
}

void RecordStoreBase::Snapshot::Restore() const {
  using Prefs = engine::StoredPreferences;
  for (const Entry& entry : texts) {
    // A key that did not exist before is deleted, not set to empty text, so a failed first save
    // leaves no trace of a record.
    if (entry.text) {
      Prefs::SetString(entry.key, *entry.text);
    } else {
      Prefs::DeleteKey(entry.key);
    }
  }
  if (mark) {
    Prefs::SetInt(markKey, *mark);
  } else {
    Prefs::DeleteKey(markKey);
  }
}

void RecordStoreBase::Delete() {
  _save->Delete(_slot);
  // The mark must go with the record. If it stayed, the next load would find no record but a mark,
  // and would treat the fresh record as untrusted.
  engine::StoredPreferences::DeleteKey(WrittenKey());
}

void RecordStoreBase::WarnOlder() const {
  engine::Log::Warning(engine::Format("[{0}] Bản ghi '{1}' cũ hơn lần ghi gần nhất ", _logTag, _slot) +
                       "— xử lý thận trọng, không phát thưởng dựa trên dữ liệu này.");
}

void RecordStoreBase::WarnHealed() const {
  engine::Log::Warning(engine::Format("[{0}] Bản ghi '{1}' hỏng, đã khôi phục từ bản sao lưu cũ ", _logTag, _slot) +
                       "— xử lý thận trọng, không phát thưởng dựa trên dữ liệu này.");
}

std::optional<std::string> RecordStoreBase::MainBlob() const {
  auto* manager = dynamic_cast<SaveManager*>(_save.get());
  if (!manager) return std::nullopt;
  // Load calls this before and after reading; a difference shows that the backup was put back. The
  // slot goes through Norm so that the key matches the manager's own.
  return manager->Storage().Read(SaveManager::Norm(_slot));
}

bool RecordStoreBase::Report(const SaveResult& result) const {
  if (result.Ok()) return true;
  engine::Log::Warning(
      engine::Format("[{0}] Ghi '{1}' thất bại: {2} {3}", _logTag, _slot, ToString(result.Status()), result.Message()));
  return false;
}

}  // namespace Quorvel::Meta
