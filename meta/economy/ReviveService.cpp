/*
 * Works out the revive offer for the current level and keeps it until something changes. A loaded
 * level resets the state and a granted revive raises the count; both mark the offer stale, and the
 * next CurrentOffer asks the policy again. HasOffer then judges whether that offer can be taken.
 */
#include "meta/economy/ReviveService.h"

#include <algorithm>
#include <stdexcept>

#include "meta/economy/CoinEconomy.h"

namespace Quorvel::Meta::Revive {

ReviveOffer FixedMovesReviveOfferPolicy::Evaluate(const ReviveContext& context) const {
  if (!_rules.Enabled() || _rules.Tiers().empty()) return ReviveOffer::None;
  // A negative count becomes 0, since it would otherwise turn into a huge unsigned index below.
  const int used = std::max(0, context.RevivesUsed);
  if (_rules.MaxRevivesPerLevel() >= 1 && used >= _rules.MaxRevivesPerLevel()) return ReviveOffer::None;
  const auto& tiers = _rules.Tiers();
  // The last tier repeats: with two tiers, 0 used picks the first, and 1 or 5 used pick the
  // second. The subtraction cannot wrap because an empty list has already returned.
  const ReviveTier& tier = tiers[static_cast<std::size_t>(std::min<std::size_t>(used, tiers.size() - 1))];
  const bool adPath = tier.adAllowed && _rules.AdMovesPerRevive() > 0;
  const bool coinPath = tier.coinCost > 0 && _rules.MovesPerRevive() > 0;
  if (!adPath && !coinPath) return ReviveOffer::None;
  return ReviveOffer(_rules.MovesPerRevive(), _rules.AdMovesPerRevive(), std::max(0, tier.coinCost), tier.adAllowed,
                     used + 1, _rules.MaxRevivesPerLevel());
}

ReviveService::ReviveService(std::shared_ptr<const IReviveOfferPolicy> policy, Core::IEventBus* bus,
                             std::function<bool()> coinsEnabled)
    : _policy(std::move(policy)),
      _coinsEnabled(coinsEnabled ? std::move(coinsEnabled) : std::function<bool()>(&CoinEconomy::Enabled)) {
  if (!_policy) throw std::invalid_argument("policy");
  // Without a bus the count of used revives stays 0, and the level changes only through
  // ResetForLevel.
  if (bus) {
    _loaded = bus->Listen(this, &ReviveService::OnLevelLoaded);
    _granted = bus->Listen(this, &ReviveService::OnReviveGranted);
  }
}

ReviveService::~ReviveService() { Dispose(); }

void ReviveService::Dispose() {
  _loaded.Reset();
  _granted.Reset();
}

void ReviveService::OnLevelLoaded(Signals::LevelLoadedSignal signal) {
  ResetForLevel(signal.LevelIndex, signal.BallCount, signal.Difficulty);
}

void ReviveService::OnReviveGranted(Signals::ReviveGrantedSignal) {
  ++_revivesUsed;
  _dirty = true;
}

void ReviveService::ResetForLevel(int levelIndex, int moveCount, Level::LevelDifficulty difficulty) {
  _levelIndex = levelIndex;
  _moveCount = moveCount;
  _difficulty = difficulty;
  _revivesUsed = 0;
  _dirty = true;
}

ReviveOffer ReviveService::CurrentOffer() {
  if (_dirty) {
    _offer = _policy->Evaluate(ReviveContext{_levelIndex, _moveCount, _difficulty, _revivesUsed});
    _dirty = false;
  }
  return _offer;
}

bool ReviveService::HasOffer() {
  const ReviveOffer offer = CurrentOffer();
  if (offer.AdAllowed && offer.AdMoves >= 1) return true;
  // Whether coins are enabled is asked on each call and is not part of the kept offer, so a switch
  // takes effect at once. An offer open to ads has returned before this.
  if (offer.CoinCost > 0 && offer.Moves > 0) return _coinsEnabled();
  return false;
}

std::unique_ptr<ReviveService> ReviveServiceFactory::Create(const ReviveConfig* config, Core::IEventBus* bus) {
  // A null config gives the default rules here, and with no function passed below, the coin check
  // is CoinEconomy's.
  auto policy = std::make_shared<FixedMovesReviveOfferPolicy>(ReviveRules::From(config));
  return std::make_unique<ReviveService>(std::move(policy), bus);
}

}  // namespace Quorvel::Meta::Revive
