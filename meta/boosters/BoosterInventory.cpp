/*
 * Keeps booster charges in two ways: stored in preferences and written through on each change, or
 * held in memory and refilled for each level. Both treat an unknown booster as having none and
 * refuse to spend below zero. The persistent kind reads storage once, on construction, and answers
 * from its map afterwards.
 */
#include "meta/boosters/BoosterInventory.h"

#include <algorithm>
#include <string>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/boosters/BoosterConfig.h"

namespace Quorvel::Boosters {

namespace {

// The formatted id is part of the stored key, so a change in its text would cut players off from
// their saved charges.
std::string Suffix(BoosterId id) { return engine::Format("{0}", id); }
std::string ChargeKey(BoosterId id) { return PersistentBoosterInventory::KeyPrefix + Suffix(id); }
std::string SeedKey(BoosterId id) { return PersistentBoosterInventory::SeedPrefix + Suffix(id); }

int Lookup(const std::map<BoosterId, int>& charges, BoosterId id) {
  const auto it = charges.find(id);
  return it == charges.end() ? 0 : it->second;
}

}  // namespace

PersistentBoosterInventory::PersistentBoosterInventory() {
  for (BoosterId id : BoosterIds::All) {
    const std::string key = ChargeKey(id);
    int count = engine::StoredPreferences::GetInt(key, 0);
    if (count < 0 || count > BoosterLimits::MaxCharges) {
      // The stored value stays as it is until the next change; play goes on from 0.
      engine::Log::Warning(engine::Format("[Boosters] Stored charges {0} = {1} refused; read as 0.", key, count));
      count = 0;
    }
    _charges[id] = count;
  }
}

int PersistentBoosterInventory::Charges(BoosterId id) const { return Lookup(_charges, id); }

// The count is checked before anything is written, so a refused spend touches neither map nor
// storage.
bool PersistentBoosterInventory::TrySpend(BoosterId id) {
  const int count = Charges(id);
  if (count <= 0) return false;
  Write(id, count - 1);
  return true;
}

void PersistentBoosterInventory::Grant(BoosterId id, int amount) {
  // Zero or negative amounts are ignored; a grant cannot take charges away.
  if (amount <= 0) return;
  Write(id, BoosterLimits::AddCharges(Charges(id), amount));
}

void PersistentBoosterInventory::Write(BoosterId id, int count) {
  _charges[id] = count;
  engine::StoredPreferences::SetInt(ChargeKey(id), count);
  // Saved at once: a charge spent or bought must survive a crash right after.
  engine::StoredPreferences::Save();
}

// Despite the per-level call, each booster gets its free charges once, guarded by a stored flag. A
// null config returns before any flag is set, so seeding can still happen later.
void PersistentBoosterInventory::ResetForLevel(const BoosterConfig* config) {
  if (!config) return;
  bool seeded = false;
  for (BoosterId id : BoosterIds::All) {
    const std::string seedKey = SeedKey(id);
    if (engine::StoredPreferences::GetInt(seedKey, 0) != 0) continue;
    // Set even when the free amount is 0, so raising that amount later gives nothing to players
    // already seeded.
    engine::StoredPreferences::SetInt(seedKey, 1);
    seeded = true;
    const int free = std::max(0, config->ChargesFor(id));
    // Tops up instead of adding: with 3 free charges, 1 owned becomes 3 and 5 stay 5.
    if (Charges(id) < free) {
      _charges[id] = free;
      engine::StoredPreferences::SetInt(ChargeKey(id), free);
    }
  }
  // Flags and free charges land together, so a crash cannot seed twice.
  if (seeded) engine::StoredPreferences::Save();
}

int MemoryBoosterInventory::Charges(BoosterId id) const { return Lookup(_charges, id); }

bool MemoryBoosterInventory::TrySpend(BoosterId id) {
  const int count = Charges(id);
  if (count <= 0) return false;
  _charges[id] = count - 1;
  return true;
}

void MemoryBoosterInventory::Grant(BoosterId id, int amount) {
  if (amount <= 0) return;
  _charges[id] = BoosterLimits::AddCharges(Charges(id), amount);
}

// Starts afresh each time: leftover and granted charges are dropped, and a null config leaves
// none.
void MemoryBoosterInventory::ResetForLevel(const BoosterConfig* config) {
  _charges.clear();
  if (!config) return;
  for (BoosterId id : BoosterIds::All) _charges[id] = std::max(0, config->ChargesFor(id));
}

}  // namespace Quorvel::Boosters
