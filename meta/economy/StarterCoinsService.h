#pragma once
// The one-time starter gift: decided once per install (eligible only for a new player with
// a trusted record), then claimed once.

#include <functional>
#include <memory>
#include <optional>

#include "meta/contracts/IStarterCoinsService.h"
#include "meta/economy/ClaimStaging.h"
#include "meta/economy/StarterCoins.h"

namespace Quorvel::Meta::StarterCoins {

class StarterCoinsService final : public IStarterCoinsService {
 public:
  // Throws std::invalid_argument("store") / ("history") without them; no clock: the system
  // clock; no level function: level 0.
  StarterCoinsService(StarterCoinsRules rules, std::shared_ptr<IStarterCoinsStore> store,
                      std::shared_ptr<const IPlayerHistory> history, std::shared_ptr<const IClock> clock,
                      StarterCoinsPresentation presentation, float presentDelaySeconds,
                      std::function<int()> currentLevel);

  bool IsEnabled() const override { return true; }
  StarterCoinsPresentation Presentation() const override { return _presentation; }
  float PresentDelaySeconds() const override { return _presentDelay; }
  void Prime() override { EnsureDecided(); }
  bool TryGetPending(int& coins) override;
  bool Claim(int& coins) override;
  engine::Event<int>& Claimed() override { return _claimed; }

  StarterCoinsStatus Status();
  void EnsureDecided();
  void SetStaging(ClaimStaging staging) { _staging = std::move(staging); }
  const ClaimStaging& Staging() const { return _staging; }
  bool StagesClaims() const override { return static_cast<bool>(_staging); }

 private:
  StarterCoinsRules _rules;
  std::shared_ptr<IStarterCoinsStore> _store;
  std::shared_ptr<const IPlayerHistory> _history;
  std::shared_ptr<const IClock> _clock;
  StarterCoinsPresentation _presentation;
  float _presentDelay;
  std::function<int()> _currentLevel;
  std::optional<StarterCoinsState> _state;
  engine::Event<int> _claimed;
  ClaimStaging _staging;
};

class StarterCoinsServiceFactory {
 public:
  StarterCoinsServiceFactory() = delete;
  // Null (the caller keeps the null service) for a missing or disabled asset; otherwise
  // the service with its decision taken.
  static std::unique_ptr<StarterCoinsService> Create(const StarterCoinsConfig* config);
};

}  // namespace Quorvel::Meta::StarterCoins
