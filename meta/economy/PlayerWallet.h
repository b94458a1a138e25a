#pragma once
// The player's one coin balance: the stored "CoinKey" preference, written only here.
// Every Add and TrySpend is reported to the ad network's analytics queue. Sums saturate
// at the int range. Main thread only.
//
// The balance is the stored preference; a wallet object holds only the listeners of its
// change event. Every runtime gets its wallet as it is made (found with Current()); code
// that runs without a runtime makes a wallet of its own.

#include "engine/core/Runtime.h"
#include "engine/delegates/Event.h"
#include "meta/contracts/IWallet.h"

namespace Quorvel::Meta {

class PlayerWallet final : public IWallet, public engine::RuntimeExtension {
 public:
  PlayerWallet() = default;
  explicit PlayerWallet(engine::Runtime&) {}
  PlayerWallet(const PlayerWallet&) = delete;
  PlayerWallet& operator=(const PlayerWallet&) = delete;

  // The current runtime's wallet; null without a runtime.
  static PlayerWallet* Current();
  // The stored balance, read without a wallet.
  static int StoredCoins();

  int Coins() const override;
  engine::Event<int>& CoinsChanged() override { return _coinsChanged; }
  void Add(int amount) override;
  bool TrySpend(int amount) override;
  // Stores max(0, coins) and raises CoinsChanged; not reported.
  void SetBalance(int coins);

  // Commit saves every stored preference with the balance; Stage saturates like Add.
  bool Commit() override;
  int Stage(int amount) override;
  void Unstage(int balanceBefore) override;
  void Announce(int amount) override;

  // The signed delta as "virtual_resource_transaction"; 0 queues nothing.
  static void TrackTransaction(int delta);

 private:
  static void Store(int coins);

  engine::Event<int> _coinsChanged;
};

}  // namespace Quorvel::Meta
