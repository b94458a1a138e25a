#pragma once
// Paying coins so that none is lost to a crash.
//
// Gift claims: the coins are staged into the stored balance right before the gift's record
// is saved, and the record's save commits the stored preferences, the balance with it, in
// one atomic write; a failed save takes the staged coins back. With the wallet's staging
// installed on a gift service, a successful Claim has paid its coins already; ClaimDaily and
// ClaimStarter then raise the wallet's event, report the coins and publish them as a
// CoinsAwardedSignal (source "daily_coins" or "starter_coins") on the registered bus, an
// award that is paid already: its listeners show it and never pay it again.
//
// Won levels: WinCoinsPayer is the smallest faithful stand-in for the screens that pay a
// won level (the win panel announces the quote's coins as a CoinsAwardedSignal with the
// source "level_win", the screen flow pays every CoinsAwardedSignal into the wallet). It pays
// and commits the preferences at once, so the balance and the raised level reach the disk
// together.

#include <memory>
#include <string>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/delegates/Subscription.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/economy/ClaimStaging.h"
#include "meta/economy/WinRewardPolicy.h"

namespace Quorvel::Meta {

class GiftPayout {
 public:
  GiftPayout() = delete;
  // Stages claimed coins into PlayerWallet's stored balance (see above).
  static ClaimStaging WalletStaging();
  // Claims and pays; false (nothing paid) when there was nothing to claim or the save failed.
  static bool ClaimDaily(DailyCoins::IDailyCoinRewardService& service, DailyCoins::DailyCoinClaim& committed);
  static bool ClaimStarter(StarterCoins::IStarterCoinsService& service, int& coins);
  // An award a gift claim has paid already (and published): a listener shows it, never pays it.
  static bool IsPaidOnClaim(const Signals::CoinsAwardedSignal& signal);
};

class WinCoinsPayer {
 public:
  // Quotes won levels with the policy (null: the gameplay configuration's win reward
  // settings, or the defaults) and pays every CoinsAwardedSignal heard on the bus.
  explicit WinCoinsPayer(Core::IEventBus& bus, std::shared_ptr<const WinReward::IWinRewardPolicy> policy = nullptr);
  WinCoinsPayer(const WinCoinsPayer&) = delete;
  WinCoinsPayer& operator=(const WinCoinsPayer&) = delete;

  int CoinsPaid() const { return _paid; }

 private:
  void OnLevelLoaded(Signals::LevelLoadedSignal signal);
  void OnLevelWon(Signals::LevelWonSignal signal);
  void OnCoinsAwarded(Signals::CoinsAwardedSignal signal);

  Core::IEventBus* _bus;
  std::shared_ptr<const WinReward::IWinRewardPolicy> _policy;
  Level::LevelDifficulty _difficulty = Level::LevelDifficulty::Normal;
  int _paid = 0;
  engine::Subscription _loaded;
  engine::Subscription _won;
  engine::Subscription _awarded;
};

}  // namespace Quorvel::Meta
