#pragma once
// The daily coin gift: every local calendar day one gift, unclaimed days accumulating up to
// the cap; an untrusted record re-anchors to today and a clock set back past the tolerance
// pays nothing.

#include <memory>
#include <optional>

#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/economy/ClaimStaging.h"
#include "meta/economy/DailyCoins.h"

namespace Quorvel::Meta::DailyCoins {

class DailyCoinRewardService final : public IDailyCoinRewardService {
 public:
  // Throws std::invalid_argument("store") without a store; no clock: the system clock.
  DailyCoinRewardService(DailyCoinRules rules, std::shared_ptr<IDailyCoinStore> store,
                         std::shared_ptr<const IClock> clock = nullptr);

  bool IsEnabled() const override { return true; }
  bool TryGetPending(DailyCoinClaim& claim) override;
  // The offered claim is not used: the claim is evaluated again now.
  bool Claim(const DailyCoinClaim& offered, DailyCoinClaim& committed) override;
  engine::Event<DailyCoinClaim>& Claimed() override { return _claimed; }

  int Today() const;
  const DailyCoinRules& Rules() const { return _rules; }
  // The claim's coins staged into the save of its record (see ClaimStaging).
  void SetStaging(ClaimStaging staging) { _staging = std::move(staging); }
  const ClaimStaging& Staging() const { return _staging; }
  bool StagesClaims() const override { return static_cast<bool>(_staging); }

 private:
  DailyCoinState& EnsureLoaded(int today, std::int64_t utcNow);

  DailyCoinRules _rules;
  std::shared_ptr<IDailyCoinStore> _store;
  std::shared_ptr<const IClock> _clock;
  std::optional<DailyCoinState> _state;
  engine::Event<DailyCoinClaim> _claimed;
  ClaimStaging _staging;
};

class DailyCoinRewardServiceFactory {
 public:
  DailyCoinRewardServiceFactory() = delete;
  // Null (the caller keeps the null service) for a missing or disabled asset.
  static std::unique_ptr<DailyCoinRewardService> Create(const DailyCoinRewardConfig* config);
};

}  // namespace Quorvel::Meta::DailyCoins
