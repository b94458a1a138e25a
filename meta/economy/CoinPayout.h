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
// Awards: AwardPayer is the one payer of a CoinsAwardedSignal. It adds the coins to the
// wallet and commits the preferences at once, so the balance and the level a win raised
// reach the disk together; a gift's award (paid on its claim) is left alone. The screen flow
// pays through it and only flies the coins; WinCoinsPayer, the smallest faithful stand-in
// for the screens that pay a won level, pays through it too.

#include <memory>
#include <optional>
#include <string>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/delegates/Subscription.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/contracts/IWallet.h"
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

class AwardPayer {
 public:
  explicit AwardPayer(IWallet& wallet) : _wallet(&wallet) {}

  // The balance an award's flight starts from (before it was paid) and whether it was paid now.
  struct Paid {
    int from = 0;
    bool paidNow = false;
  };
  // Pays the award into the wallet, commits it and reports it ("buy" when purchased, else
  // "earn"). Nothing for 0 or less or an absurd amount (refused with a warning, no flight);
  // a gift's award paid on its claim is not paid again.
  std::optional<Paid> Pay(const Signals::CoinsAwardedSignal& signal);

 private:
  IWallet* _wallet;
};

class WinCoinsPayer {
 public:
  // Quotes won levels with the policy (null: the gameplay configuration's win reward
  // settings, or the defaults) and pays every CoinsAwardedSignal heard on the bus into the
  // wallet.
  WinCoinsPayer(Core::IEventBus& bus, IWallet& wallet, std::shared_ptr<const WinReward::IWinRewardPolicy> policy = nullptr);
  WinCoinsPayer(const WinCoinsPayer&) = delete;
  WinCoinsPayer& operator=(const WinCoinsPayer&) = delete;

  int CoinsPaid() const { return _paid; }

 private:
  void OnLevelLoaded(Signals::LevelLoadedSignal signal);
  void OnLevelWon(Signals::LevelWonSignal signal);
  void OnCoinsAwarded(Signals::CoinsAwardedSignal signal);

  Core::IEventBus* _bus;
  AwardPayer _payer;
  std::shared_ptr<const WinReward::IWinRewardPolicy> _policy;
  Level::LevelDifficulty _difficulty = Level::LevelDifficulty::Normal;
  int _paid = 0;
  engine::Subscription _loaded;
  engine::Subscription _won;
  engine::Subscription _awarded;
};

}  // namespace Quorvel::Meta
