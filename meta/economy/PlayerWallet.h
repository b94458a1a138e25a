#pragma once
// The player's one coin balance: the stored "CoinKey" preference, written only here.
// Every Add and TrySpend is reported to the ad network's analytics queue. Sums saturate
// at the int range. Main thread only.

#include "engine/delegates/Event.h"
#include "meta/contracts/IWallet.h"

namespace Quorvel::Meta {

class PlayerWallet final : public IWallet {
 public:
  // Created on first use, never replaced or destroyed.
  static PlayerWallet& Instance();

  int Coins() const override;
  engine::Event<int>& CoinsChanged() override { return _coinsChanged; }
  void Add(int amount) override;
  bool TrySpend(int amount) override;
  // Stores max(0, coins) and raises CoinsChanged; not reported.
  void SetBalance(int coins);

  // Saves the stored preferences now, so the balance survives a crash; false when the
  // save failed.
  static bool Commit();
  // Stores balance + amount (saturating) without an event, a report or a save: the first
  // half of a payment committed together with the record it pays for. Answers the
  // balance before, for Unstage.
  int Stage(int amount);
  void Unstage(int balanceBefore);
  // The second half once the record is committed: the event and the report.
  void Announce(int amount);

  // The signed delta as "virtual_resource_transaction"; 0 queues nothing.
  static void TrackTransaction(int delta);

 private:
  PlayerWallet() = default;
  static void Store(int coins);

  engine::Event<int> _coinsChanged;
};

}  // namespace Quorvel::Meta
