/*
 * Turns local time into day numbers, an asset into rules, and a record with those rules into a
 * claim. Days owed are counted on the local calendar, while a clock set back is detected from UTC
 * ticks. A record must be anchored before Evaluate pays anything. Evaluate only reads the record;
 * Apply then writes the claim into it, and saving is left to the caller.
 */
#include "meta/economy/DailyCoins.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "meta/economy/CoinMath.h"
#include "meta/economy/NamedConfig.h"

namespace Quorvel::Meta::DailyCoins {

int DayIndex::FromLocal(std::int64_t localTicks) {
  const std::int64_t since = localTicks - Epoch;
  // Floor division, so the day before the epoch is −1.
  std::int64_t days = since / Ticks::PerDay;
  // Integer division truncates toward zero: one hour before the epoch gives 0 days and a negative
  // remainder, and this step makes it −1.
  if (since % Ticks::PerDay != 0 && since < 0) --days;
  // The lower bound is one above NoDay, so a real date cannot be mistaken for the marker of an
  // unanchored record.
  return CoinMath::Clamp64(std::max<std::int64_t>(days, static_cast<std::int64_t>(DayIndex::NoDay) + 1));
}

std::shared_ptr<DailyCoinRewardConfig> DailyCoinRewardConfig::Load(const std::string& name) {
  return LoadNamedConfig<DailyCoinRewardConfig>(name, "[DailyCoins] No daily coins asset '{0}'; there is no daily gift.");
}

void SanitizeConfig(DailyCoinRewardConfig& config) {
  config.coinsPerDay =
      CoinMath::Sanitize(config.coinsPerDay, DailyCoinRewardConfig().coinsPerDay, "DailyCoins", "coinsPerDay", 1);
  engine::ClampConfigField("maxAccumulatedDays", config.maxAccumulatedDays, 0, DailyCoinRewardConfig::MaxDays);
  engine::ClampConfigField("clockRollbackToleranceHours", config.clockRollbackToleranceHours, 1,
                           DailyCoinRewardConfig::MaxToleranceHours);
  engine::ClampConfigField("presentDelaySeconds", config.presentDelaySeconds, 0.0f,
                           DailyCoinRewardConfig::MaxPresentDelaySeconds);
}

DailyCoinRules DailyCoinRules::From(const DailyCoinRewardConfig& config) {
  DailyCoinRules rules;
  rules.CoinsPerDay =
      CoinMath::Sanitize(config.coinsPerDay, DailyCoinRewardConfig().coinsPerDay, "DailyCoins", "coinsPerDay", 1);
  // A negative cap becomes 0, which Evaluate reads as no cap.
  rules.MaxAccumulatedDays = std::max(0, config.maxAccumulatedDays);
  rules.GrantOnFirstDay = config.grantOnFirstDay;
  rules.RollbackTolerance = static_cast<std::int64_t>(std::max(1, config.clockRollbackToleranceHours)) * Ticks::PerHour;
  return rules;
}

SaveLoadDailyCoinStore::SaveLoadDailyCoinStore(const std::string& slot, const std::string& salt)
    : _store(slot.empty() ? std::string(DefaultSlot) : slot, salt, LogTag) {}

SaveLoadDailyCoinStore::SaveLoadDailyCoinStore(std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> save,
                                               const std::string& slot)
    : _store(std::move(save), slot.empty() ? std::string(DefaultSlot) : slot, LogTag) {}

DailyCoinState SaveLoadDailyCoinStore::Load(bool& trusted) {
  DailyCoinState state = _store.Load(trusted);
  if (trusted && (state.totalDaysClaimed < 0 || state.totalCoinsClaimed < 0)) {
    engine::Log::Warning(engine::Format("[{0}] Bản ghi '{1}' mang tổng âm; không tin cậy.", LogTag, _store.Slot()));
    trusted = false;
    // The default state drops the refused record's days along with its totals, so the caller
    // anchors from nothing.
    return DailyCoinState();
  }
  return state;
}

void DailyCoinPolicy::Anchor(DailyCoinState& state, const DailyCoinRules& rules, int today, std::int64_t utcNow) {
  state.anchoredSinceDay = today;
  // With today at 100, the first-day grant stores 99 and Evaluate finds one day owed; otherwise
  // 100 is stored and the first gift comes on day 101.
  state.lastClaimDay = rules.GrantOnFirstDay ? today - 1 : today;
  state.lastWriteUtcTicks = utcNow;
}

void DailyCoinPolicy::AnchorConservatively(DailyCoinState& state, int today, std::int64_t utcNow) {
  state.lastClaimDay = today;
  if (state.anchoredSinceDay == DayIndex::NoDay) state.anchoredSinceDay = today;
  state.lastWriteUtcTicks = utcNow;
}

// With a tolerance of 26 hours, a clock exactly 26 hours behind the last write still passes, and
// one tick further back counts as rolled back. A last write below 1 means there is no time to
// compare with.
bool DailyCoinPolicy::IsClockRolledBack(const DailyCoinState& state, const DailyCoinRules& rules, std::int64_t utcNow) {
  if (state.lastWriteUtcTicks < 1) return false;
  return utcNow < state.lastWriteUtcTicks - rules.RollbackTolerance;
}

DailyCoinClaim DailyCoinPolicy::Evaluate(const DailyCoinState& state, const DailyCoinRules& rules, int today,
                                         std::int64_t utcNow) {
  if (!state.IsAnchored() || rules.CoinsPerDay <= 0 || IsClockRolledBack(state, rules, utcNow) ||
      state.lastClaimDay >= today) {
    return DailyCoinClaim::None;
  }
  // Subtracted in 64 bits because the distance between two int days may not fit an int. Last claim
  // 100, today 140 and a cap of 30 give raw 40 and 30 days paid; the claim carries both numbers.
  const int raw = CoinMath::Clamp64(static_cast<std::int64_t>(today) - state.lastClaimDay);
  const int days = rules.MaxAccumulatedDays < 1 ? raw : std::min(raw, rules.MaxAccumulatedDays);
  return DailyCoinClaim(days, rules.CoinsPerDay, today, raw);
}

void DailyCoinPolicy::Apply(DailyCoinState& state, const DailyCoinClaim& claim, std::int64_t utcNow) {
  // The record moves to the claim's day, not forward by the days paid, so days above the cap are
  // given up and cannot be claimed later.
  state.lastClaimDay = claim.Today;
  state.lastWriteUtcTicks = utcNow;
  state.totalDaysClaimed = CoinMath::Add(state.totalDaysClaimed, claim.Days);
  state.totalCoinsClaimed += claim.TotalCoins();
}

}  // namespace Quorvel::Meta::DailyCoins
