#pragma once
// The anti-rollback guard: per slot name, the newest saved-at time this device has seen.
// A container older than that is refused, so an old copy put back in place is noticed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace CoreModules::SaveLoadSystem {

class iRollbackStore {
 public:
  virtual ~iRollbackStore() = default;
  // 0 when the slot was never seen.
  virtual std::int64_t GetLastSeen(const std::string& slot) = 0;
  virtual void SetLastSeen(const std::string& slot, std::int64_t ticks) = 0;
};

// Last-seen times in the stored preferences under "<prefix>__rb.<slot>" as decimal text,
// saved to disk at once.
class PlayerPrefsRollbackStore final : public iRollbackStore {
 public:
  explicit PlayerPrefsRollbackStore(std::optional<std::string> prefix = std::nullopt);

  std::int64_t GetLastSeen(const std::string& slot) override;
  void SetLastSeen(const std::string& slot, std::int64_t ticks) override;

  const std::string& Prefix() const { return _prefix; }

 private:
  std::string _prefix;
};

class RollbackGuard {
 public:
  // No store means a PlayerPrefsRollbackStore with the default prefix.
  explicit RollbackGuard(std::shared_ptr<iRollbackStore> store = nullptr);

  // True for a time not older than the last seen one; a newer time becomes the last seen.
  bool Accept(const std::string& slot, std::int64_t savedAtUtcTicks);
  // Moves the last-seen time forward, never back.
  void Record(const std::string& slot, std::int64_t savedAtUtcTicks);

 private:
  std::shared_ptr<iRollbackStore> _store;
};

}  // namespace CoreModules::SaveLoadSystem
