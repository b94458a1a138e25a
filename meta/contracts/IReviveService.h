#pragma once
// Revive offers after a lost level: what the screens read to offer more balls.

#include <string>

#include "core/RevivePayment.h"

namespace Quorvel::Meta::Revive {

struct ReviveOffer {
  int Moves = 0;    // balls for coins
  int AdMoves = 0;  // balls for an ad
  int CoinCost = 0;
  bool AdAllowed = false;
  int ReviveNumber = 0;  // 1 for the level's first revive
  int MaxRevives = 0;    // 0: no limit

  ReviveOffer() = default;
  ReviveOffer(int moves, int adMoves, int coinCost, bool adAllowed, int reviveNumber, int maxRevives)
      : Moves(moves), AdMoves(adMoves), CoinCost(coinCost), AdAllowed(adAllowed), ReviveNumber(reviveNumber),
        MaxRevives(maxRevives) {}

  static const ReviveOffer None;

  bool IsValid() const { return (AdAllowed && AdMoves > 0) || (CoinCost >= 1 && Moves > 0); }
  bool IsLastChance() const { return MaxRevives >= 1 && ReviveNumber >= MaxRevives; }
  // Balls the payment buys.
  int MovesFor(RevivePayment payment) const { return payment == RevivePayment::Ad ? AdMoves : Moves; }
  // "ReviveOffer(coin +5 @900, ad +3, #1/3)"
  std::string ToString() const;
};

class IReviveService {
 public:
  virtual ~IReviveService() = default;
  virtual ReviveOffer CurrentOffer() = 0;
  virtual bool HasOffer() = 0;
  virtual int RevivesUsed() const = 0;
};

// No offer ever, until the revive rules land.
class NullReviveService final : public IReviveService {
 public:
  ReviveOffer CurrentOffer() override { return ReviveOffer::None; }
  bool HasOffer() override { return false; }
  int RevivesUsed() const override { return 0; }
};

}  // namespace Quorvel::Meta::Revive
