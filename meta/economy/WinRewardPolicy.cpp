/*
 * Prices a won level from sanitized settings. Quote adds the difficulty's coins to a payment per
 * ball left, limits the sum to an int and decides whether it may be doubled. The quote's
 * constructor enforces its own limits again, so quotes built elsewhere through it obey them too.
 */
#include "meta/economy/WinRewardPolicy.h"

#include <algorithm>
#include <cstdint>

#include "meta/economy/CoinEconomy.h"
#include "meta/economy/CoinMath.h"

namespace Quorvel::Meta::WinReward {

const WinRewardQuote WinRewardQuote::None{};

// CanDouble reads the already clamped BaseCoins, which works because BaseCoins is declared first
// in the struct. A multiplier of 2 or less becomes 2.
WinRewardQuote::WinRewardQuote(int baseCoins, bool canDouble, int multiplier, Level::LevelDifficulty difficulty)
    : BaseCoins(std::max(0, baseCoins)),
      CanDouble(canDouble && BaseCoins > 0),
      Multiplier(multiplier >= 3 ? multiplier : 2),
      Difficulty(difficulty) {}

int WinRewardQuote::DoubleBonus() const {
  // Only the extra coins: 50 at multiplier 3 adds 100. The product is taken in 64 bits so it
  // cannot overflow before the clamp.
  return CoinMath::Clamp64(static_cast<std::int64_t>(BaseCoins) * (Multiplier - 1));
}

int CoinsFor(const WinRewardSettings& settings, Level::LevelDifficulty difficulty) {
  switch (difficulty) {
    case Level::LevelDifficulty::Hard:
      return std::max(0, settings.hardCoins);
    case Level::LevelDifficulty::SuperHard:
      return std::max(0, settings.superHardCoins);
    default:
      return std::max(0, settings.normalCoins);
  }
}

WinRewardPolicy::WinRewardPolicy(std::optional<WinRewardSettings> settings, std::function<bool()> economyEnabled)
    : _settings(settings.value_or(WinRewardSettings())),
      _economyEnabled(economyEnabled ? std::move(economyEnabled) : std::function<bool()>(&CoinEconomy::Enabled)) {
  const WinRewardSettings defaults;
  _settings.normalCoins = CoinMath::Sanitize(_settings.normalCoins, defaults.normalCoins, "WinReward", "normalCoins");
  _settings.hardCoins = CoinMath::Sanitize(_settings.hardCoins, defaults.hardCoins, "WinReward", "hardCoins");
  _settings.superHardCoins =
      CoinMath::Sanitize(_settings.superHardCoins, defaults.superHardCoins, "WinReward", "superHardCoins");
  _settings.coinsPerBallLeft =
      CoinMath::Sanitize(_settings.coinsPerBallLeft, defaults.coinsPerBallLeft, "WinReward", "coinsPerBallLeft");
}

WinRewardQuote WinRewardPolicy::Quote(const WinRewardContext& context) const {
  if (!_economyEnabled()) return WinRewardQuote::None;
  const std::int64_t perBall = std::max(0, _settings.coinsPerBallLeft);
  // With 40 coins for the difficulty and 3 balls at 5 each, this gives 55. A negative ball count
  // adds nothing, and the 64-bit perBall widens the product.
  const std::int64_t coins =
      static_cast<std::int64_t>(CoinsFor(_settings, context.Difficulty)) + std::max(0, context.BallsLeft) * perBall;
  const int paid = CoinMath::Clamp64(coins);
  // A starting level below 1 lifts the level condition; with 5, level 4 cannot double and level 5
  // can. A win that pays nothing is not doubled.
  const bool canDouble =
      (_settings.doubleRewardFromLevel < 1 || context.LevelIndex >= _settings.doubleRewardFromLevel) && paid > 0;
  const int multiplier = _settings.doubleMultiplier > 2 ? _settings.doubleMultiplier : 2;
  return WinRewardQuote(paid, canDouble, multiplier, context.Difficulty);
}

}  // namespace Quorvel::Meta::WinReward
