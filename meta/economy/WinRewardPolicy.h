#pragma once
// How many coins a won level pays and whether an ad may double them: one pure quote over
// the gameplay configuration's win reward settings.

#include <functional>
#include <optional>

#include "core/LevelDifficulty.h"
#include "gameplay/levels/config/WinRewardSettings.h"

namespace Quorvel::Meta::WinReward {

struct WinRewardContext {
  int LevelIndex = 0;
  Level::LevelDifficulty Difficulty = Level::LevelDifficulty::Normal;
  int BallsLeft = 0;
};

struct WinRewardQuote {
  int BaseCoins = 0;  // never negative
  bool CanDouble = false;
  int Multiplier = 2;  // at least 2
  Level::LevelDifficulty Difficulty = Level::LevelDifficulty::Normal;

  WinRewardQuote() = default;
  WinRewardQuote(int baseCoins, bool canDouble, int multiplier, Level::LevelDifficulty difficulty);

  static const WinRewardQuote None;

  bool HasCoins() const { return BaseCoins > 0; }
  // The coins doubling adds: BaseCoins × (Multiplier − 1), saturating.
  int DoubleBonus() const;
};

// hardCoins for Hard, superHardCoins for SuperHard, normalCoins otherwise; negatives as 0.
int CoinsFor(const WinRewardSettings& settings, Level::LevelDifficulty difficulty);

class IWinRewardPolicy {
 public:
  virtual ~IWinRewardPolicy() = default;
  virtual WinRewardQuote Quote(const WinRewardContext& context) const = 0;
};

class WinRewardPolicy final : public IWinRewardPolicy {
 public:
  // No settings: the defaults; no function: CoinEconomy::Enabled.
  explicit WinRewardPolicy(std::optional<WinRewardSettings> settings = std::nullopt,
                           std::function<bool()> economyEnabled = {});
  WinRewardQuote Quote(const WinRewardContext& context) const override;
  const WinRewardSettings& Settings() const { return _settings; }

 private:
  WinRewardSettings _settings;
  std::function<bool()> _economyEnabled;
};

}  // namespace Quorvel::Meta::WinReward
