#include "meta/economy/RecordStore.h"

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
  auto prefs = std::make_shared<ProbedStorage>(std::make_shared<PlayerPrefsStorage>(std::string(PrefsPrefix)));
  auto storage = std::make_shared<BackupStorageDecorator>(prefs, 1);
  std::optional<std::string> checksumSalt;
  if (!salt.empty()) checksumSalt = salt;
  return std::make_shared<SaveManager>(storage, nullptr, nullptr, SaveProtection::Checksum, checksumSalt);
}

void RecordStoreBase::CheckSalt(const std::string& logTag, const std::string& salt, std::size_t expectedLength) {
  if (salt.empty()) {
    engine::Log::Warning("[" + logTag + "] checksumSalt is not set; the record uses the save kit's default salt.");
  } else if (salt.size() != expectedLength) {
    engine::Log::Warning(
        engine::Format("[{0}] checksumSalt has {1} characters, expected {2}.", logTag, salt.size(), expectedLength));
  }
}

RecordStoreBase::RecordStoreBase(std::shared_ptr<iSaveService> save, std::string slot, std::string logTag)
    : _save(std::move(save)), _slot(std::move(slot)), _logTag(logTag.empty() ? std::string("Save") : std::move(logTag)) {
  if (!_save) throw std::invalid_argument("save");
}

void RecordStoreBase::WarnUnreadable(const SaveResult& result) const {
  engine::Log::Warning(engine::Format("[{0}] Bản ghi '{1}' không đọc được ({2}: {3}) ", _logTag, _slot,
                                      ToString(result.Status()), result.Message()) +
                       "— xử lý thận trọng, không phát thưởng dựa trên dữ liệu này.");
}

std::string RecordStoreBase::WrittenKey() const { return std::string(PrefsPrefix) + _slot + ".written"; }

bool RecordStoreBase::WasWritten() const { return engine::StoredPreferences::GetInt(WrittenKey(), 0) == 1; }

void RecordStoreBase::MarkWritten() const {
  if (!WasWritten()) engine::StoredPreferences::SetInt(WrittenKey(), 1);
}

void RecordStoreBase::Delete() {
  _save->Delete(_slot);
  engine::StoredPreferences::DeleteKey(WrittenKey());
}

void RecordStoreBase::WarnHealed() const {
  engine::Log::Warning(engine::Format("[{0}] Bản ghi '{1}' hỏng, đã khôi phục từ bản sao lưu cũ ", _logTag, _slot) +
                       "— xử lý thận trọng, không phát thưởng dựa trên dữ liệu này.");
}

std::optional<std::string> RecordStoreBase::MainBlob() const {
  auto* manager = dynamic_cast<SaveManager*>(_save.get());
  if (!manager) return std::nullopt;
  return manager->Storage().Read(SaveManager::Norm(_slot));
}

bool RecordStoreBase::Report(const SaveResult& result) const {
  if (result.Ok()) return true;
  engine::Log::Warning(
      engine::Format("[{0}] Ghi '{1}' thất bại: {2} {3}", _logTag, _slot, ToString(result.Status()), result.Message()));
  return false;
}

}  // namespace Quorvel::Meta
