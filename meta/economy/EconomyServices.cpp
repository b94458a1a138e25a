/*
 * Assigns four builders that do their work when the gameplay controller calls them; Install itself
 * loads nothing. Each builder reads its asset name or number from the controller it is given. The
 * gift builders return null without a gameplay configuration, while progression and revive carry
 * on without one. The wallet is looked up while a gift service is being built, so it has to exist
 * by then for claims to be staged into it.
 */
#include "meta/economy/EconomyServices.h"

#include <memory>
#include <vector>

#include "gameplay/levels/SupermarketThemeConfig.h"
#include "gameplay/levels/UnlockThemeFilter.h"
#include "gameplay/loop/GameplayController.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/DailyCoinRewardService.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/ProgressionServices.h"
#include "meta/economy/ReviveService.h"
#include "meta/economy/StarterCoinsService.h"
#include "meta/economy/UnlockSchedule.h"

namespace Quorvel::Meta {

void EconomyServices::Install(Flow::GameplayServiceFactories& services) {
  services.progression = [](Flow::GameplayController& controller) -> std::unique_ptr<Unlocks::IProgressionService> {
    const int every = controller.Config() ? controller.Config()->levelsPerUnlock : 5;
    std::shared_ptr<Unlocks::UnlockSchedule> schedule = Unlocks::UnlockSchedule::Default();
    // Without a schedule, unlocks follow a plain count of wins, one for every `every` levels.
    if (!schedule) return std::make_unique<Flow::MemoryProgressionService>(controller.Bus(), every);
    auto ordered = std::make_shared<const std::vector<Unlocks::UnlockMilestone>>(schedule->Ordered());
    // The controller's theme rules, as it loads them when it has an object database.
    std::shared_ptr<const Theming::IObjectThemeRules> theme;
    if (controller.objectDatabase) theme = Theming::SupermarketThemeConfig::LoadRules();
    // The rules are lent as a raw pointer for this call, with `theme` owning them; the pointer is
    // null when the controller has no object database.
    ordered = Theming::UnlockThemeFilter::Filter(ordered, theme.get(), nullptr);
    // The timeline is built from the filter's result, so both spans and rewards follow the
    // filtered list. `every` is the span used when the timeline is empty or has no milestone
    // ahead.
    return std::make_unique<Unlocks::ScheduleProgressionService>(
        controller.Bus(), std::make_shared<const Unlocks::UnlockTimeline>(*ordered), every);
  };
  services.dailyCoins = [](Flow::GameplayController& controller) -> std::unique_ptr<DailyCoins::IDailyCoinRewardService> {
    if (!controller.Config()) return nullptr;
    auto config = DailyCoins::DailyCoinRewardConfig::Load(controller.Config()->dailyCoinReward);
    // A null config from an empty name or missing asset gives a null service here, which is why
    // the staging line below tests `service` as well as the wallet.
    auto service = DailyCoins::DailyCoinRewardServiceFactory::Create(config.get());
    // Paid into the runtime's wallet with the claim's record.
    if (PlayerWallet* wallet = PlayerWallet::Current(); service && wallet) service->SetStaging(GiftPayout::WalletStaging(*wallet));
    return service;
  };
  services.starterCoins =
      [](Flow::GameplayController& controller) -> std::unique_ptr<StarterCoins::IStarterCoinsService> {
    if (!controller.Config()) return nullptr;
    auto config = StarterCoins::StarterCoinsConfig::Load(controller.Config()->starterCoins);
    auto service = StarterCoins::StarterCoinsServiceFactory::Create(config.get());
    // Paid into the runtime's wallet with the claim's record.
    if (PlayerWallet* wallet = PlayerWallet::Current(); service && wallet) service->SetStaging(GiftPayout::WalletStaging(*wallet));
    return service;
  };
  services.revive = [](Flow::GameplayController& controller) -> std::unique_ptr<Revive::IReviveService> {
    std::shared_ptr<Revive::ReviveConfig> config;
    // A missing gameplay configuration does not end this builder as it does for the gifts: the
    // factory is still called, with a null config.
    if (controller.Config()) config = Revive::ReviveConfig::Load(controller.Config()->revive);
    return Revive::ReviveServiceFactory::Create(config.get(), controller.Bus());
  };
}

}  // namespace Quorvel::Meta
