/*
 * Pays gifts, owed win coins and awards into the wallet. A gift is claimed first and paid only if
 * the claim succeeds; the signal it then publishes comes back to AwardPayer as already paid. A
 * level win is noted as owed, and either its award or PayOwed clears the note, in both cases
 * before the commit that also covers the added coins.
 */
#include "meta/economy/CoinPayout.h"

#include <algorithm>
#include <memory>

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/economy/CoinMath.h"
#include "meta/economy/ResourceAnalytics.h"
#include "meta/economy/StorageProbe.h"

namespace Quorvel::Meta {

ClaimStaging GiftPayout::WalletStaging(IWallet& wallet) {
  // Shared by both functions and their copies, so unstage sees the balance that stage recorded. It
  // holds one value: a second stage overwrites the first, so each has to be saved or unstaged
  // before the next.
  auto before = std::make_shared<int>(0);
  ClaimStaging staging;
  staging.stage = [&wallet, before](int coins) { *before = wallet.Stage(coins); };
  staging.unstage = [&wallet, before] { wallet.Unstage(*before); };
  return staging;
}

namespace {
// A claim's coins after its record was saved: already in the balance when the service staged
// them, else added and committed now.
void PayClaimed(IWallet& wallet, int coins, bool staged, const char* reason) {
  if (staged) {
    wallet.Announce(coins);
  } else {
    wallet.Add(coins);
    wallet.Commit();
  }
  ResourceAnalytics::EarnCoins(coins, reason);
  Core::IEventBus* bus = nullptr;
  // A claim of 0 coins publishes nothing.
  if (coins > 0 && Core::GameServices::TryGet(bus) && bus) {
    bus->Publish(Signals::CoinsAwardedSignal(coins, coins, reason, std::string(), false, /*alreadyPaid=*/true));
  }
}
}  // namespace

bool GiftPayout::ClaimDaily(DailyCoins::IDailyCoinRewardService& service, IWallet& wallet,
                            DailyCoins::DailyCoinClaim& committed) {
  // One object serves as both arguments, and the total is read after the call, so the payment
  // follows what Claim left in it.
  if (!service.Claim(committed, committed)) return false;
  PayClaimed(wallet, committed.TotalCoins(), service.StagesClaims(), ResourceAnalytics::ReasonDailyCoins);
  return true;
}

bool GiftPayout::ClaimStarter(StarterCoins::IStarterCoinsService& service, IWallet& wallet, int& coins) {
  if (!service.Claim(coins)) return false;
  PayClaimed(wallet, coins, service.StagesClaims(), ResourceAnalytics::ReasonStarterCoins);
  return true;
}

void OwedWinCoins::Owe(int level, int coins) {
  if (coins < 1) return;
  StorageProbe::Touch();
  engine::StoredPreferences::SetInt(CoinsKey, coins);
  engine::StoredPreferences::SetInt(LevelKey, level);
}

int OwedWinCoins::Coins() { return std::max(0, engine::StoredPreferences::GetInt(CoinsKey, 0)); }

void OwedWinCoins::Settle() {
  // Either key is enough to go on, so a level left without its coins is removed too; with neither,
  // nothing is written.
  if (!engine::StoredPreferences::HasKey(CoinsKey) && !engine::StoredPreferences::HasKey(LevelKey)) return;
  StorageProbe::Touch();
  engine::StoredPreferences::DeleteKey(CoinsKey);
  engine::StoredPreferences::DeleteKey(LevelKey);
}

int OwedWinCoins::PayOwed(IWallet& wallet) {
  if (!engine::StoredPreferences::HasKey(CoinsKey)) return 0;
  // Read directly and not through Coins(), which would turn a negative into 0 and hide it from the
  // warning below.
  const int coins = engine::StoredPreferences::GetInt(CoinsKey, 0);
  const int level = engine::StoredPreferences::GetInt(LevelKey, 0);
  // Comes after both reads, because it deletes the keys, and before either commit, so that the
  // removal is stored with the payment.
  Settle();
  if (coins < 1 || coins > CoinMath::AbsurdAmount) {
    engine::Log::Warning(engine::Format("[Wallet] The stored coins owed for a won level ({0}) are not an amount; dropped.",
                                        coins));
    // Commits the removal alone, so the dropped amount is not met again at the next start.
    wallet.Commit();
    return 0;
  }
  wallet.Add(coins);
  wallet.Commit();
  ResourceAnalytics::EarnCoins(coins, ResourceAnalytics::ReasonLevelWin);
  engine::Log::Info(engine::Format("[Wallet] Paid the {0} coins still owed for the win of level {1}.", coins, level));
  return coins;
}

std::optional<AwardPayer::Paid> AwardPayer::Pay(const Signals::CoinsAwardedSignal& signal) {
  if (signal.Amount <= 0) return std::nullopt;
  // The balance already holds these coins, so the start is worked back: 500 after an award of 100
  // gives 400. The floor of 0 covers coins spent since the claim, such as a balance of 60.
  if (signal.AlreadyPaid) return Paid{std::max(0, _wallet->Coins() - signal.Amount), false};
  if (signal.Amount > CoinMath::AbsurdAmount) {
    engine::Log::Warning(
        engine::Format("[Wallet] An award of {0} coins from '{1}' is absurd; not paid.", signal.Amount, signal.Source));
    return std::nullopt;
  }
  const Paid paid{_wallet->Coins(), true};
  _wallet->Add(signal.Amount);
  // A won level's base award pays what its win owes: cleared in the commit that stores it.
  if (!signal.Purchased && signal.Source == ResourceAnalytics::ReasonLevelWin) OwedWinCoins::Settle();
  _wallet->Commit();
  if (signal.Purchased) {
    // The balance is read after the add, so a purchase of 100 on top of 300 is reported with 400.
    ResourceAnalytics::Send(ResourceAnalytics::FlowBuy, ResourceAnalytics::Coins, signal.Amount, signal.Source,
                            signal.ItemId, _wallet->Coins());
  } else {
    ResourceAnalytics::EarnCoins(signal.Amount, signal.Source, signal.ItemId);
  }
  return paid;
}

}  // namespace Quorvel::Meta
