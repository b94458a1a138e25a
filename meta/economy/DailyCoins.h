#pragma once
// The daily coin gift's data: day indices, the asset, the rules, the stored record, its
// store and the policy rules over them.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/resources/ConfigFields.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/economy/Clock.h"
#include "meta/economy/RecordStore.h"

namespace Quorvel::Meta::DailyCoins {

class DayIndex {
 public:
  DayIndex() = delete;
  static constexpr int NoDay = std::numeric_limits<int>::min();
  static constexpr std::int64_t Epoch = Ticks::Epoch2000;
  // Whole days from 2000-01-01 to the date of the local time (earlier dates negative).
  static int FromLocal(std::int64_t localTicks);
};

struct DailyCoinRewardConfig {
  static constexpr const char* DefaultSlot = "qv_daily_coins";
  static constexpr std::size_t SaltLength = 23;
  static constexpr int MaxDays = 3650;
  static constexpr int MaxToleranceHours = 8760;
  static constexpr float MaxPresentDelaySeconds = 5.0f;

  bool enabled = true;
  int coinsPerDay = 1500;
  int maxAccumulatedDays = 30;  // 0 or less: no cap
  bool grantOnFirstDay = true;
  int clockRollbackToleranceHours = 26;
  std::string saveSlot = DefaultSlot;
  // Tamper evidence for the record, set by the asset (empty: the save kit's default salt).
  std::string checksumSalt;
  float presentDelaySeconds = 0.45f;

  // The asset "config/<name>.json" over the defaults; null (logged) when missing.
  static std::shared_ptr<DailyCoinRewardConfig> Load(const std::string& name);
};
QV_CONFIG_FIELDS(DailyCoinRewardConfig, enabled, coinsPerDay, maxAccumulatedDays, grantOnFirstDay,
                 clockRollbackToleranceHours, saveSlot, checksumSalt, presentDelaySeconds);
// The asset's numbers in range, each clamped with a warning: `coinsPerDay`
// 1..CoinMath::AbsurdAmount (an absurd amount: the default), `maxAccumulatedDays` 0..3650 (0:
// no cap), `clockRollbackToleranceHours` 1..8760, `presentDelaySeconds` 0..5.
void SanitizeConfig(DailyCoinRewardConfig& config);

struct DailyCoinRules {
  int CoinsPerDay = 1500;
  int MaxAccumulatedDays = 30;
  bool GrantOnFirstDay = true;
  std::int64_t RollbackTolerance = 26 * Ticks::PerHour;  // ticks

  static DailyCoinRules From(const DailyCoinRewardConfig& config);
};

struct DailyCoinState {
  static constexpr int CurrentSchema = 1;
  int schema = CurrentSchema;
  int lastClaimDay = DayIndex::NoDay;
  std::int64_t lastWriteUtcTicks = 0;
  int anchoredSinceDay = DayIndex::NoDay;
  int totalDaysClaimed = 0;
  std::int64_t totalCoinsClaimed = 0;

  bool IsAnchored() const { return lastClaimDay != DayIndex::NoDay; }
  bool operator==(const DailyCoinState&) const = default;
};
QV_REFLECT(DailyCoinState, schema, lastClaimDay, lastWriteUtcTicks, anchoredSinceDay, totalDaysClaimed,
           totalCoinsClaimed)

class IDailyCoinStore {
 public:
  virtual ~IDailyCoinStore() = default;
  virtual DailyCoinState Load(bool& trusted) = 0;
  virtual bool Save(const DailyCoinState& state) = 0;
};

class SaveLoadDailyCoinStore final : public IDailyCoinStore {
 public:
  static constexpr const char* DefaultSlot = DailyCoinRewardConfig::DefaultSlot;
  static constexpr const char* LogTag = "DailyCoins";
  // An empty slot is the default one.
  SaveLoadDailyCoinStore(const std::string& slot, const std::string& salt);
  explicit SaveLoadDailyCoinStore(std::shared_ptr<CoreModules::SaveLoadSystem::iSaveService> save,
                                  const std::string& slot = DefaultSlot);
  // A record with negative totals is refused as untrusted, with a warning.
  DailyCoinState Load(bool& trusted) override;
  bool Save(const DailyCoinState& state) override { return _store.Save(state); }
  SaveLoadRecordStore<DailyCoinState>& Records() { return _store; }

 private:
  SaveLoadRecordStore<DailyCoinState> _store;
};

class DailyCoinPolicy {
 public:
  DailyCoinPolicy() = delete;
  // A fresh record: anchored today, owing one day when GrantOnFirstDay.
  static void Anchor(DailyCoinState& state, const DailyCoinRules& rules, int today, std::int64_t utcNow);
  // An untrusted record: anchored today, owing nothing.
  static void AnchorConservatively(DailyCoinState& state, int today, std::int64_t utcNow);
  static bool IsClockRolledBack(const DailyCoinState& state, const DailyCoinRules& rules, std::int64_t utcNow);
  static DailyCoinClaim Evaluate(const DailyCoinState& state, const DailyCoinRules& rules, int today,
                                 std::int64_t utcNow);
  static void Apply(DailyCoinState& state, const DailyCoinClaim& claim, std::int64_t utcNow);
};

}  // namespace Quorvel::Meta::DailyCoins
