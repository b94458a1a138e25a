#pragma once
// The coin bar's coin source; the game implements it over its wallet.

#include "engine/delegates/Event.h"

namespace CoreModules::CoinKit {

class ICoinWallet {
 public:
  virtual ~ICoinWallet() = default;
  virtual int Coins() const = 0;
  // Raised with the balance after each change.
  virtual engine::Event<int>& CoinsChanged() = 0;
};

}  // namespace CoreModules::CoinKit
