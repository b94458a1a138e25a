/*
 * Grants a booster lesson's gift once per booster and remembers it in stored preferences. TryGrant
 * asks the ledger first, measures what the grant really added, and marks the gift only if the
 * count rose.
 */
#include "tutorial/game/TutorialBoosterGift.h"

#include "engine/format/EnumNames.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/economy/ResourceAnalytics.h"

namespace Quorvel::Tutorial {

PlayerPrefsGiftLedger::PlayerPrefsGiftLedger(const std::string& prefix)
    : _prefix((prefix.empty() ? std::string("qv.tut.") : prefix) + "gift.") {}

// With the default prefix, an id named Bomb gives "qv.tut.gift.Bomb"; an id without a name uses
// its number. Renaming an enum value changes its key, so an earlier mark is no longer found.
std::string PlayerPrefsGiftLedger::KeyOf(Boosters::BoosterId id) const {
  const auto name = engine::EnumName(id);
  return _prefix + (name ? std::string(*name) : std::to_string(static_cast<int>(id)));
}

bool PlayerPrefsGiftLedger::WasGiven(Boosters::BoosterId id) {
  return engine::StoredPreferences::GetInt(KeyOf(id), 0) == 1;
}

void PlayerPrefsGiftLedger::MarkGiven(Boosters::BoosterId id) {
  engine::StoredPreferences::SetInt(KeyOf(id), 1);
  // Saves at once, so a given gift is not left waiting for a later save.
  engine::StoredPreferences::Save();
}

void PlayerPrefsGiftLedger::Reset(Boosters::BoosterId id) { engine::StoredPreferences::DeleteKey(KeyOf(id)); }

int TutorialBoosterGift::TryGrant(Boosters::IBoosterService* boosters, Boosters::BoosterId id, int amount) {
  if (!boosters || amount <= 0) return 0;
  if (!_ledger || _ledger->WasGiven(id)) return 0;
  // A grant that changes nothing (no inventory, or the charges at their cap) must neither
  // burn the gift nor show "+N".
  const int before = boosters->Charges(id);
  boosters->GrantCharges(id, amount);
  const int after = boosters->Charges(id);
  if (after <= before) return 0;
  _ledger->MarkGiven(id);
  // Going from 2 to 4 charges on an amount of 3 returns 2, and analytics records that same 2.
  const int granted = after - before;
  Meta::ResourceAnalytics::EarnBooster(id, granted, "tutorial", after);
  return granted;
}

}  // namespace Quorvel::Tutorial
