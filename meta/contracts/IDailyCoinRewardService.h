#pragma once
// The daily coin gift as the screen flow presents and claims it.

#include <algorithm>
#include <cstdint>

#include "engine/delegates/Event.h"

namespace Quorvel::Meta::DailyCoins {

struct DailyCoinClaim {
  int Days = 0;  // days paid
  int CoinsPerDay = 0;
  int Today = 0;    // day index of the evaluation
  int RawDays = 0;  // days owed before the cap

  DailyCoinClaim() = default;
  DailyCoinClaim(int days, int coinsPerDay, int today, int rawDays)
      : Days(days), CoinsPerDay(coinsPerDay), Today(today), RawDays(rawDays) {}

  static const DailyCoinClaim None;

  int TotalCoins() const {
    const std::int64_t total = static_cast<std::int64_t>(Days) * CoinsPerDay;
    return static_cast<int>(std::min<std::int64_t>(2147483647, total));
  }
  bool IsValid() const { return Days >= 1 && CoinsPerDay > 0; }
  bool WasCapped() const { return Days < RawDays; }
};

class IDailyCoinRewardService {
 public:
  virtual ~IDailyCoinRewardService() = default;
  virtual bool IsEnabled() const = 0;
  virtual bool TryGetPending(DailyCoinClaim& claim) = 0;
  virtual bool Claim(const DailyCoinClaim& offered, DailyCoinClaim& committed) = 0;
  // Raised with the committed claim.
  virtual engine::Event<DailyCoinClaim>& Claimed() = 0;
  // A successful Claim has staged its coins into the wallet with its record (see the
  // economy's gift payout): they are paid already and only announced.
  virtual bool StagesClaims() const { return false; }
};

// Disabled: never pending, every claim refused with None.
class NullDailyCoinRewardService final : public IDailyCoinRewardService {
 public:
  static NullDailyCoinRewardService& Instance();
  bool IsEnabled() const override { return false; }
  bool TryGetPending(DailyCoinClaim& claim) override {
    claim = DailyCoinClaim::None;
    return false;
  }
  bool Claim(const DailyCoinClaim&, DailyCoinClaim& committed) override {
    committed = DailyCoinClaim::None;
    return false;
  }
  engine::Event<DailyCoinClaim>& Claimed() override { return _claimed; }

 private:
  engine::Event<DailyCoinClaim> _claimed;
};

}  // namespace Quorvel::Meta::DailyCoins
