#pragma once
// Refuses (or only reports) blobs larger than a byte limit per slot, counted in UTF-8
// bytes; a blob of exactly the limit passes. A refused write answers false, so a save
// manager reports IOError, and a backup decorator above asks first (iWriteAdmission)
// and rotates nothing for a write that will be refused.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/delegates/Event.h"
#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class QuotaStorageDecorator final : public iBackupStorage, public iWriteAdmission {
 public:
  // Throws std::invalid_argument("inner") without an inner storage.
  explicit QuotaStorageDecorator(std::shared_ptr<iSaveStorage> inner, std::int32_t maxBytesPerSlot = 900000,
                                 bool rejectOnExceed = true);

  bool Write(const std::string& key, std::string_view blob) override;
  std::optional<std::string> Read(const std::string& key) override { return _inner->Read(key); }
  bool Exists(const std::string& key) override { return _inner->Exists(key); }
  void Delete(const std::string& key) override { _inner->Delete(key); }
  std::vector<std::string> ListKeys() override { return _inner->ListKeys(); }

  // False when the blob is over the limit and refused (no event, no log line).
  bool WouldAccept(const std::string& key, std::string_view blob) override;
  // The copies are the storage's below, when it keeps any; a restored copy was within the
  // limit when it was written.
  std::vector<std::string> ReadCandidates(const std::string& key) override {
    return PassedCopies::ReadCandidates(*_inner, key);
  }
  bool Restore(const std::string& key, std::string_view blob) override { return PassedCopies::Restore(*_inner, key, blob); }
  bool KeepsCopies() override { return KeptCopies(_inner.get()) != nullptr; }

  // (key, bytes, maxBytes) of every oversized write.
  engine::Event<const std::string&, std::int32_t, std::int32_t>& Exceeded() { return _exceeded; }
  std::int32_t MaxBytesPerSlot() const { return _maxBytesPerSlot; }

 private:
  std::shared_ptr<iSaveStorage> _inner;
  std::int32_t _maxBytesPerSlot;
  bool _rejectOnExceed;
  engine::Event<const std::string&, std::int32_t, std::int32_t> _exceeded;
};

}  // namespace CoreModules::SaveLoadSystem
