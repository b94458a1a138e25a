/*
 * Separates the decision from the state it needs: a policy turns a context into an offer without
 * changing itself, and the service gathers that context from bus signals and keeps the last offer.
 * The factory joins the two from a config.
 */
#pragma once
// Whether a lost level may be revived, for what and for how many balls, counting the
// revives already used in the level.

#include <functional>
#include <memory>
#include <optional>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/delegates/Subscription.h"
#include "meta/contracts/IReviveService.h"
#include "meta/economy/ReviveConfig.h"

namespace Quorvel::Meta::Revive {

class IReviveOfferPolicy {
 public:
  virtual ~IReviveOfferPolicy() = default;
  virtual ReviveOffer Evaluate(const ReviveContext& context) const = 0;
};

class FixedMovesReviveOfferPolicy final : public IReviveOfferPolicy {
 public:
  // Without rules the policy takes a copy of the default ones, so it never depends on the caller's
  // object.
  explicit FixedMovesReviveOfferPolicy(std::optional<ReviveRules> rules = std::nullopt)
      : _rules(rules ? std::move(*rules) : ReviveRules::Default()) {}
  ReviveOffer Evaluate(const ReviveContext& context) const override;
  const ReviveRules& Rules() const { return _rules; }

 private:
  ReviveRules _rules;
};

class ReviveService final : public IReviveService {
 public:
  // Throws std::invalid_argument("policy") without a policy; no function: CoinEconomy.
  ReviveService(std::shared_ptr<const IReviveOfferPolicy> policy, Core::IEventBus* bus,
                std::function<bool()> coinsEnabled = {});
  ~ReviveService() override;
  // The bus handlers are bound to this object's address, so a copy would not be the one receiving
  // the signals.
  ReviveService(const ReviveService&) = delete;
  ReviveService& operator=(const ReviveService&) = delete;

  // Not const, because asking may evaluate the policy and refill the kept offer.
  ReviveOffer CurrentOffer() override;
  bool HasOffer() override;
  int RevivesUsed() const override { return _revivesUsed; }
  void ResetForLevel(int levelIndex, int moveCount, Level::LevelDifficulty difficulty);
  void Dispose();

 private:
  void OnLevelLoaded(Signals::LevelLoadedSignal signal);
  void OnReviveGranted(Signals::ReviveGrantedSignal signal);

  std::shared_ptr<const IReviveOfferPolicy> _policy;
  // Never empty after construction, so HasOffer calls it without a check.
  std::function<bool()> _coinsEnabled;
  engine::Subscription _loaded;
  engine::Subscription _granted;
  int _levelIndex = 0;
  int _moveCount = 0;
  Level::LevelDifficulty _difficulty = Level::LevelDifficulty::Normal;
  int _revivesUsed = 0;
  // Must be set whenever one of the four values above changes, or CurrentOffer returns the old
  // offer. It starts true so that the first call evaluates even before a level has loaded.
  bool _dirty = true;
  ReviveOffer _offer;
};

class ReviveServiceFactory {
 public:
  ReviveServiceFactory() = delete;
  static std::unique_ptr<ReviveService> Create(const ReviveConfig* config, Core::IEventBus* bus);
};

}  // namespace Quorvel::Meta::Revive
