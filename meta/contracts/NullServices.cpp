/*
 * Holds the shared empty offer and claim values, the revive offer's text form and the accessors of
 * two do-nothing gift services.
 */
#include <string>

#include "engine/format/Format.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IReviveService.h"
#include "meta/contracts/IStarterCoinsService.h"

namespace Quorvel::Meta::Revive {

const ReviveOffer ReviveOffer::None{};

std::string ReviveOffer::ToString() const {
  // The ad's balls show only when ads are allowed: AdMoves 3 with AdAllowed false prints "off",
  // not "+3".
  const std::string ad = AdAllowed ? engine::Format("+{0}", AdMoves) : std::string("off");
  const std::string max = MaxRevives >= 1 ? engine::Format("{0}", MaxRevives) : std::string("∞");
  return engine::Format("ReviveOffer(coin +{0} @{1}, ad {2}, #{3}/{4})", Moves, CoinCost, ad, ReviveNumber, max);
}

}  // namespace Quorvel::Meta::Revive

namespace Quorvel::Meta::StarterCoins {

NullStarterCoinsService& NullStarterCoinsService::Instance() {
  // Built on the first call and kept, so later callers subscribe to the same object's Claimed
  // event.
  static NullStarterCoinsService instance;
  return instance;
}

}  // namespace Quorvel::Meta::StarterCoins

namespace Quorvel::Meta::DailyCoins {

const DailyCoinClaim DailyCoinClaim::None{};

NullDailyCoinRewardService& NullDailyCoinRewardService::Instance() {
  static NullDailyCoinRewardService instance;
  return instance;
}

}  // namespace Quorvel::Meta::DailyCoins
