/*
 * Turns coin and booster movements into resource events for the bridge. The earn, buy and spend
 * methods choose the flow and resource, look up a balance and hand over to Send, which alone
 * decides whether the report goes out. The stored coins are read at the moment of the call, so the
 * wallet must be changed before the report for the balance to be the one after the movement.
 */
#include "meta/economy/ResourceAnalytics.h"

#include "core/GameServices.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Application.h"
#include "gameplay/loop/IGameplayFlow.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/economy/PlayerWallet.h"
#include "sdk/Bridge.h"
#include "sdk/core/ServicesManagerOV.h"

namespace Quorvel::Meta {

std::string ResourceAnalytics::BoosterName(int id) {
  // The range is checked before the table is indexed: id 4 gives "bomb", while 5 and -1 give the
  // fallback name.
  return id >= 0 && id < BoosterCount ? std::string(BoosterNames[id]) : std::string(ReasonUnknown);
}

void ResourceAnalytics::EarnCoins(int amount, std::string_view reason, std::string_view itemId) {
  Send(FlowEarn, Coins, amount, reason, itemId, PlayerWallet::StoredCoins());
}

void ResourceAnalytics::SpendCoins(int amount, std::string_view reason, std::string_view itemId) {
  Send(FlowSpend, Coins, amount, reason, itemId, PlayerWallet::StoredCoins());
}

void ResourceAnalytics::EarnBooster(Boosters::BoosterId id, int amount, std::string_view reason, int knownBalance) {
  Send(FlowEarn, BoosterResource(id), amount, reason, {}, BoosterBalance(id, knownBalance));
}

void ResourceAnalytics::BuyBooster(Boosters::BoosterId id, int amount, std::string_view reason, int knownBalance) {
  Send(FlowBuy, BoosterResource(id), amount, reason, {}, BoosterBalance(id, knownBalance));
}

void ResourceAnalytics::SpendBooster(Boosters::BoosterId id, int amount, std::string_view reason, int knownBalance) {
  Send(FlowSpend, BoosterResource(id), amount, reason, {}, BoosterBalance(id, knownBalance));
}

int ResourceAnalytics::BoosterBalance(Boosters::BoosterId id, int knownBalance) {
  // Zero is a real balance and is returned as it is; only a negative value leads to the service.
  if (knownBalance >= 0) return knownBalance;
  Boosters::IBoosterService* boosters = nullptr;
  if (Core::GameServices::TryGet(boosters) && boosters) return boosters->Charges(id);
  return -1;
}

void ResourceAnalytics::Send(std::string_view flow, std::string_view resource, int amount, std::string_view reason,
                             std::string_view itemId, int balance) {
  // Amounts are positive in both directions, as the flow tells earning from spending. A zero or
  // negative amount is dropped without a log.
  if (amount < 1 || !engine::Application::IsPlaying()) return;
  // A scene without the SDK's services (the headless game) has nowhere to send to; asking
  // would log an error per report.
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime || !runtime->FindFirst<Olvane::Sdk::ServicesManagerOV>()) return;
  Bridge* bridge = Bridge::Instance();
  if (!bridge) return;
  Flow::IGameplayFlow* gameplay = nullptr;
  // The running gameplay flow is preferred; the bridge's own level id stands in when no flow is
  // registered, so the event still carries a level.
  const int level =
      Core::GameServices::TryGet(gameplay) && gameplay ? gameplay->LevelIndex() : Bridge::CurrentLevelID();
  // An empty reason is replaced by "unknown", but an empty item id is sent empty.
  bridge->SendEventResource(std::string(flow), std::string(resource), amount,
                            reason.empty() ? std::string(ReasonUnknown) : std::string(reason), std::string(itemId),
                            balance, level);
}

}  // namespace Quorvel::Meta
