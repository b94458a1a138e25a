#pragma once
// The coin bar's view of the game's wallet: the balance and its change event, forwarded.

#include <stdexcept>

#include "kits/presentation/coins/CoinBarInterfaces.h"
#include "meta/contracts/IWallet.h"

namespace Quorvel::Meta {

class WalletCoinKitAdapter final : public CoreModules::CoinKit::ICoinWallet {
 public:
  // Throws std::invalid_argument("wallet") without a wallet.
  explicit WalletCoinKitAdapter(IWallet* wallet) : _wallet(wallet) {
    if (!_wallet) throw std::invalid_argument("wallet");
  }
  int Coins() const override { return _wallet->Coins(); }
  // The wallet's own event: a handler added here is added to the wallet.
  engine::Event<int>& CoinsChanged() override { return _wallet->CoinsChanged(); }

 private:
  IWallet* const _wallet;
};

}  // namespace Quorvel::Meta
