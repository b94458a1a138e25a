#pragma once
// Paying coins so that none is lost to a crash.
//
// Gift claims: the coins are staged into the stored balance right before the gift's record
// is saved, and the record's save commits the stored preferences, the balance with it, in
// one atomic write; a failed save takes the staged coins back. With a wallet's staging
// installed on a gift service (it then StagesClaims), a successful Claim has paid its coins
// already; ClaimDaily and ClaimStarter then announce them on the wallet they are given (else
// add and commit them there), report the coins and publish them as a CoinsAwardedSignal
// (source "daily_coins" or "starter_coins") marked AlreadyPaid on the registered bus: its
// listeners show it and never pay it again.
//
// Awards: AwardPayer is the one payer of a CoinsAwardedSignal. It adds the coins to the
// wallet and commits the preferences at once; an award marked AlreadyPaid is left alone.
// The screen flow pays through it and only flies the coins; a won level is quoted by the
// screen flow alone.
//
// Won levels: the win panel pays a level's coins a moment after the level was decided and
// its raised level stored. OwedWinCoins keeps what the win earns as owed from the win on,
// stored beside the raised level (both reach the disk in the same save), until the win's
// award is paid: that payment clears it in the commit that stores the coins. Whatever is
// still owed when the game starts again (killed in between) is paid then, once.

#include <optional>
#include <string>

#include "core/Signals.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/contracts/IWallet.h"
#include "meta/economy/ClaimStaging.h"

namespace Quorvel::Meta {

class GiftPayout {
 public:
  GiftPayout() = delete;
  // Stages claimed coins into the wallet's stored balance (see above); the wallet outlives
  // the service it is installed on.
  static ClaimStaging WalletStaging(IWallet& wallet);
  // Claims and pays into the wallet; false (nothing paid) when there was nothing to claim or
  // the save failed.
  static bool ClaimDaily(DailyCoins::IDailyCoinRewardService& service, IWallet& wallet,
                         DailyCoins::DailyCoinClaim& committed);
  static bool ClaimStarter(StarterCoins::IStarterCoinsService& service, IWallet& wallet, int& coins);
};

// The coins a won level has earned and not yet been paid (stored preferences "qv.win.owed"
// and "qv.win.owedLevel"; none in saves made before them).
class OwedWinCoins {
 public:
  OwedWinCoins() = delete;
  static constexpr const char* CoinsKey = "qv.win.owed";
  static constexpr const char* LevelKey = "qv.win.owedLevel";

  // Marks the win of `level` as owing `coins` (nothing for fewer than 1), replacing what
  // was owed. Not committed: it reaches the disk with the level the win raised.
  static void Owe(int level, int coins);
  // The coins owed (0 when none).
  static int Coins();
  // The win's award is paid (by AwardPayer, which commits): nothing is owed any more.
  static void Settle();
  // Pays what is owed into the wallet, clears it and commits both at once; the coins paid
  // (0 when none). A stored amount that is negative or absurd is dropped with a warning.
  static int PayOwed(IWallet& wallet);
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

}  // namespace Quorvel::Meta
