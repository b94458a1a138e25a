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
};

}  // namespace Quorvel::Meta
