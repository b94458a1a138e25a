#pragma once
// The player's coin balance as screens pay and charge it. The stored balance has one
// writer (the wallet of the meta services); this is the view everyone else holds.

#include "engine/delegates/Event.h"

namespace Quorvel::Meta {

class IWallet {
 public:
  virtual ~IWallet() = default;
  virtual int Coins() const = 0;
  // Raised after every change with the balance after it.
  virtual engine::Event<int>& CoinsChanged() = 0;
  // Ignores amounts of 0 or less.
  virtual void Add(int amount) = 0;
  // False, changing nothing, for a negative amount or a balance below it.
  virtual bool TrySpend(int amount) = 0;

  // A payment committed together with the record it pays for.
  // Saves the stored balance now, so it survives a crash; false when the save failed.
  virtual bool Commit() = 0;
  // Stores balance + amount without an event, a report or a save; answers the balance
  // before, for Unstage.
  virtual int Stage(int amount) = 0;
  virtual void Unstage(int balanceBefore) = 0;
  // Staged coins once their record is committed: the change event and the report.
  virtual void Announce(int amount) = 0;
};

}  // namespace Quorvel::Meta
