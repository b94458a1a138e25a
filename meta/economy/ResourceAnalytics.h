#pragma once
// The "resource" analytics events: what flowed (earned, bought, spent), which resource,
// how much, why, and the balance after, sent through the game bridge as "resource_" + flow.
// It also owns the boosters' analytics names.

#include <string>
#include <string_view>

#include "core/BoosterId.h"

namespace Quorvel::Meta {

class ResourceAnalytics {
 public:
  ResourceAnalytics() = delete;

  static constexpr const char* FlowEarn = "earn";
  static constexpr const char* FlowBuy = "buy";
  static constexpr const char* FlowSpend = "spend";
  static constexpr const char* Coins = "coins";

  static constexpr const char* ReasonLevelWin = "level_win";
  static constexpr const char* ReasonLevelWinDouble = "level_win_x2";
  static constexpr const char* ReasonShopFreeAd = "shop_free_ad";
  static constexpr const char* ReasonDailyCoins = "daily_coins";
  static constexpr const char* ReasonStarterCoins = "starter_coins";
  static constexpr const char* ReasonBuyBooster = "buy_booster";
  static constexpr const char* ReasonRevive = "revive";
  static constexpr const char* ReasonCoins = "coins";
  static constexpr const char* ReasonAd = "ad";
  static constexpr const char* ReasonTutorial = "tutorial";
  static constexpr const char* ReasonStarter = "starter";
  static constexpr const char* ReasonRefund = "refund";
  static constexpr const char* ReasonUse = "use";
  static constexpr const char* ReasonUnknown = "unknown";

  static constexpr int BoosterCount = 5;
  static constexpr const char* BoosterNames[BoosterCount] = {"big_cannon", "infinite_ammo", "triple_shot",
                                                             "rocket_strike", "bomb"};

  // "unknown" for an id below 0 or not below 5.
  static std::string BoosterName(int id);
  static std::string BoosterName(Boosters::BoosterId id) { return BoosterName(static_cast<int>(id)); }
  static std::string BoosterResource(int id) { return "booster_" + BoosterName(id); }
  static std::string BoosterResource(Boosters::BoosterId id) { return BoosterResource(static_cast<int>(id)); }

  static void EarnCoins(int amount, std::string_view reason, std::string_view itemId = {});
  static void SpendCoins(int amount, std::string_view reason, std::string_view itemId = {});
  static void EarnBooster(Boosters::BoosterId id, int amount, std::string_view reason, int knownBalance = -1);
  static void BuyBooster(Boosters::BoosterId id, int amount, std::string_view reason, int knownBalance = -1);
  static void SpendBooster(Boosters::BoosterId id, int amount, std::string_view reason, int knownBalance = -1);
  // The known balance when 0 or more; else the registered booster service's charges; else −1.
  static int BoosterBalance(Boosters::BoosterId id, int knownBalance);

  static void Send(std::string_view flow, std::string_view resource, int amount, std::string_view reason,
                   std::string_view itemId, int balance);
};

}  // namespace Quorvel::Meta
