#pragma once
// Keeps up to N earlier blobs of every key beside the main one: copy i of key K is stored
// in the inner storage under "K.bak<i>", copy 1 the most recent. Every write moves the
// current main blob into copy 1 and shifts the older copies down. Over a flushable
// storage one whole rotation is committed once.

#include <memory>
#include <string>

#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class BackupStorageDecorator final : public iBackupStorage, public iFlushable {
 public:
  static constexpr std::string_view BakSuffix = ".bak";

  // Throws std::invalid_argument("inner") without an inner storage; a count below 2 is 1.
  explicit BackupStorageDecorator(std::shared_ptr<iSaveStorage> inner, int keepCount = 1);

  // Keys ending in ".bak" and a number are the copies' own names and refused. When a
  // step fails the call stops there: the main blob is not replaced by a write whose old
  // blob could not be kept.
  bool Write(const std::string& key, std::string_view blob) override;
  std::optional<std::string> Read(const std::string& key) override { return _inner->Read(key); }
  bool Exists(const std::string& key) override { return _inner->Exists(key); }
  void Delete(const std::string& key) override;
  // The inner keys without every key that holds ".bak".
  std::vector<std::string> ListKeys() override;

  std::vector<std::string> ReadCandidates(const std::string& key) override;
  bool Restore(const std::string& key, std::string_view blob) override;

  bool DeferFlush() const override;
  void SetDeferFlush(bool defer) override;
  bool Flush() override;

  int KeepCount() const { return _keepCount; }
  static std::string Bak(const std::string& key, int i) { return key + std::string(BakSuffix) + std::to_string(i); }
  static bool IsBak(std::string_view key) { return key.find(BakSuffix) != std::string_view::npos; }
  // "K.bak<digits>": the name of a copy.
  static bool IsCopyName(std::string_view key);

 private:
  template <class Steps>
  bool Deferred(Steps&& steps);
  bool Check(const std::string& key) const;

  std::shared_ptr<iSaveStorage> _inner;
  int _keepCount;
};

}  // namespace CoreModules::SaveLoadSystem
