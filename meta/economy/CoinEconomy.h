#pragma once
// The switch coin rewards, prices and displays consult: on only while a gameplay flow is
// registered whose configuration turns `coinsEnabled` on.

namespace Quorvel::Meta {

class CoinEconomy {
 public:
  CoinEconomy() = delete;
  static bool Enabled();
};

}  // namespace Quorvel::Meta
