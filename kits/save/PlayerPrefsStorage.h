#pragma once
// Blobs in the engine's stored preferences: key K under "<prefix>K", and a key index
// "<prefix>__index" listing the keys (line-feed separated, in order of first write).
// Keys beginning with "__" are the storage's own and refused.

#include <optional>
#include <string>

#include "kits/save/iSaveStorage.h"

namespace CoreModules::SaveLoadSystem {

class PlayerPrefsStorage final : public iSaveStorage, public iFlushable {
 public:
  // No prefix means "sls."; an empty prefix stays empty.
  explicit PlayerPrefsStorage(std::optional<std::string> prefix = std::nullopt);

  bool Write(const std::string& key, std::string_view blob) override;
  std::optional<std::string> Read(const std::string& key) override;
  bool Exists(const std::string& key) override;
  void Delete(const std::string& key) override;
  std::vector<std::string> ListKeys() override;

  bool DeferFlush() const override { return _deferFlush; }
  void SetDeferFlush(bool defer) override { _deferFlush = defer; }
  bool Flush() override;

  const std::string& Prefix() const { return _prefix; }
  const std::string& IndexKey() const { return _indexKey; }

 private:
  bool Check(const std::string& key) const;
  bool MaybeFlush();
  void AddToIndex(const std::string& key);
  void RemoveFromIndex(const std::string& key);

  std::string _prefix;
  std::string _indexKey;
  bool _deferFlush = false;
};

}  // namespace CoreModules::SaveLoadSystem
