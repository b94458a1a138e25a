/*
 * Compares a container's saved-at time with the newest one stored for its slot. RollbackGuard
 * holds the rule, while the store behind it keeps the number.
 */
#include "kits/save/RollbackGuard.h"

#include <charconv>

#include "engine/storage/StoredPreferences.h"
#include "kits/save/SaveConstants.h"

namespace CoreModules::SaveLoadSystem {

// With no prefix given, slot "default" ends up under "sls.__rb.default".
PlayerPrefsRollbackStore::PlayerPrefsRollbackStore(std::optional<std::string> prefix)
    : _prefix((prefix ? *prefix : std::string(SaveConstants::KeyPrefix)) + "__rb.") {}

std::int64_t PlayerPrefsRollbackStore::GetLastSeen(const std::string& slot) {
  const std::string text = engine::StoredPreferences::GetString(_prefix + slot, "0");
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Empty text, an overflowing number or trailing characters ("12x") count as never seen.
  if (ec != std::errc() || ptr != end) return 0;
  return value;
}

void PlayerPrefsRollbackStore::SetLastSeen(const std::string& slot, std::int64_t ticks) {
  engine::StoredPreferences::SetString(_prefix + slot, std::to_string(ticks));
  engine::StoredPreferences::Save();
}

RollbackGuard::RollbackGuard(std::shared_ptr<iRollbackStore> store)
    : _store(store ? std::move(store) : std::make_shared<PlayerPrefsRollbackStore>()) {}

bool RollbackGuard::Accept(const std::string& slot, std::int64_t savedAt) {
  const std::int64_t last = _store->GetLastSeen(slot);
  // With 100 stored, 150 is written and accepted, 100 is accepted without a write, and 90 is
  // refused and leaves 100 in place.
  if (last < savedAt) _store->SetLastSeen(slot, savedAt);
  return savedAt >= last;
}

void RollbackGuard::Record(const std::string& slot, std::int64_t savedAt) {
  if (_store->GetLastSeen(slot) < savedAt) _store->SetLastSeen(slot, savedAt);
}

}  // namespace CoreModules::SaveLoadSystem
