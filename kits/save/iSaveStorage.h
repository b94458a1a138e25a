#pragma once
// Where blobs live: one text blob per key. Storages know nothing of the blobs' contents.
// Keys are used unchanged; a key that could escape the storage's place or collide with
// its own bookkeeping is refused (see StorageKeys.h).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CoreModules::SaveLoadSystem {

class iSaveStorage {
 public:
  virtual ~iSaveStorage() = default;
  // Replaces the blob under the key. False when nothing was stored (a refused key, a
  // failed write); the previous blob then stays as it was.
  virtual bool Write(const std::string& key, std::string_view blob) = 0;
  // std::nullopt when the key holds no blob.
  virtual std::optional<std::string> Read(const std::string& key) = 0;
  virtual bool Exists(const std::string& key) = 0;
  // Deleting a missing key is no error.
  virtual void Delete(const std::string& key) = 0;
  virtual std::vector<std::string> ListKeys() = 0;
};

// Storages that can batch their commits.
class iFlushable {
 public:
  virtual ~iFlushable() = default;
  virtual bool DeferFlush() const = 0;
  virtual void SetDeferFlush(bool defer) = 0;
  // False when the commit failed.
  virtual bool Flush() = 0;
};

// Storages that can refuse a write and can say so beforehand, so that a decorator above
// does no work (rotating backups) for a write that will not happen.
class iWriteAdmission {
 public:
  virtual ~iWriteAdmission() = default;
  virtual bool WouldAccept(const std::string& key, std::string_view blob) = 0;
};

// Storages that keep earlier copies of each key.
class iBackupStorage : public iSaveStorage {
 public:
  // The main blob, then the copies from newest to oldest; missing ones are left out.
  virtual std::vector<std::string> ReadCandidates(const std::string& key) = 0;
  // Puts a blob back as the main copy without moving the current main copy into the
  // copies: used to heal a damaged main copy from a good copy without pushing the damage
  // over it.
  virtual bool Restore(const std::string& key, std::string_view blob) = 0;
  // False for a decorator that passes these through to a storage below that keeps no copies.
  virtual bool KeepsCopies() { return true; }
};

// The storage's copies, when it (or the stack below it) keeps any.
inline iBackupStorage* KeptCopies(iSaveStorage* storage) {
  auto* backup = dynamic_cast<iBackupStorage*>(storage);
  return backup && backup->KeepsCopies() ? backup : nullptr;
}

// What a decorator that leaves the copies to the storage below answers for them, the key
// mapped as the decorator maps it.
struct PassedCopies {
  static std::vector<std::string> ReadCandidates(iSaveStorage& inner, const std::string& key) {
    if (iBackupStorage* below = KeptCopies(&inner)) return below->ReadCandidates(key);
    std::vector<std::string> list;
    if (auto main = inner.Read(key)) list.push_back(std::move(*main));
    return list;
  }
  static bool Restore(iSaveStorage& inner, const std::string& key, std::string_view blob) {
    iBackupStorage* below = KeptCopies(&inner);
    return below ? below->Restore(key, blob) : inner.Write(key, blob);
  }
};

}  // namespace CoreModules::SaveLoadSystem
