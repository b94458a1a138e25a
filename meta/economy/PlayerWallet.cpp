/*
 * Applies coin changes to the stored balance, then tells listeners and analytics once the new
 * value is written. Add and TrySpend do all of this in one call. A staged payment splits it: Stage
 * writes quietly and returns the old balance, Commit saves, and then Announce raises the event or
 * Unstage puts the old balance back.
 */
#include "meta/economy/PlayerWallet.h"

#include <algorithm>
#include <string>

#include "core/LocalStorage.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/economy/CoinMath.h"
#include "meta/economy/StorageProbe.h"
#include "sdk/AppLovinEvents.h"

namespace Quorvel::Meta {

namespace {

// The initialiser runs for its effect of joining the wallet to runtimes; the bool itself is not
// read.
[[maybe_unused]] const bool JoinsEveryRuntime = engine::JoinEveryRuntime<PlayerWallet>("meta.wallet");

}  // namespace

PlayerWallet* PlayerWallet::Current() {
  return engine::CurrentExtensionOrNull<PlayerWallet>();
}

int PlayerWallet::StoredCoins() {
  const int stored = LocalStorage::Coin();
  if (stored >= 0) return stored;
  // Only an edited file holds a negative balance: it reads as none until the next change
  // stores one. Said once per such value, since the balance is read often.
  static int reported = 0;
  // The marker starts at 0, which is not negative, so the first negative balance is reported.
  if (reported != stored) {
    reported = stored;
    engine::Log::Warning("[Wallet] The stored coin balance " + std::to_string(stored) + " is negative; read as 0.");
  }
  return 0;
}

int PlayerWallet::Coins() const { return StoredCoins(); }

void PlayerWallet::Store(int coins) {
  StorageProbe::Touch();
  LocalStorage::SetCoin(coins);
}

void PlayerWallet::Add(int amount) {
  if (amount <= 0) return;
  const int balance = CoinMath::Add(std::max(0, Coins()), amount);
  Store(balance);
  _coinsChanged.Invoke(balance);
  TrackTransaction(amount);
}

bool PlayerWallet::TrySpend(int amount) {
  if (amount < 0) return false;
  const int balance = Coins();
  // A spend of 0 succeeds and still raises the event with an unchanged balance, but no transaction
  // is queued for it.
  if (balance < amount) return false;
  const int after = balance - amount;
  Store(after);
  _coinsChanged.Invoke(after);
  TrackTransaction(-amount);
  return true;
}

void PlayerWallet::SetBalance(int coins) {
  const int stored = std::max(0, coins);
  Store(stored);
  _coinsChanged.Invoke(stored);
}

bool PlayerWallet::Commit() {
  StorageProbe::Touch();
  if (engine::StoredPreferences::Save()) return true;
  engine::Log::Error("[Wallet] The coin balance could not be saved.");
  return false;
}

int PlayerWallet::Stage(int amount) {
  const int before = StoredCoins();
  if (amount > 0) Store(CoinMath::Add(std::max(0, before), amount));
  return before;
}

// Restores the earlier balance outright instead of subtracting the amount, because Stage may have
// added less than asked near the int limit. Coin changes made between Stage and this call are
// overwritten.
void PlayerWallet::Unstage(int balanceBefore) { Store(balanceBefore); }

void PlayerWallet::Announce(int amount) {
  if (amount <= 0) return;
  _coinsChanged.Invoke(Coins());
  TrackTransaction(amount);
}

void PlayerWallet::TrackTransaction(int delta) {
  if (delta == 0) return;
  AppLovinEvents::TrackCoins(delta);
}

}  // namespace Quorvel::Meta
