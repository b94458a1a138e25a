#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "core/GameServices.h"
#include "gameplay/loop/testing/FakeGameplayFlow.h"
#include "gameplay/loop/ShotBudget.h"
#include "meta/contracts/GameProgress.h"
#include "meta/contracts/IReviveService.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/MetaGates.h"
#include "meta/economy/PlayerWallet.h"
#include "sdk/tests/SdkTestScene.h"
#include "ui/flow/FlowContext.h"
#include "ui/flow/GameplayPopupCoordinator.h"
#include "ui/flow/LevelEndFlow.h"
#include "ui/flow/tests/FlowTestSupport.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/loading/LoadingOverlay.h"
#include "ui/screens/contracts/StandInPanels.h"
#include "kits/presentation/coins/CoinBarPresenter.h"
#include "kits/presentation/coins/CoinFlyConfig.h"
#include "kits/presentation/coins/ui/CoinBarView.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace Quorvel::UI {
namespace {

using Signals::PresentCause;
using Testing::Frame;

using FakeFlow = Flow::Testing::FakeGameplayFlow;

class FakeRevive final : public Meta::Revive::IReviveService {
 public:
  Meta::Revive::ReviveOffer CurrentOffer() override { return {}; }
  bool HasOffer() override { return offer; }
  int RevivesUsed() const override { return 0; }
  bool offer = true;
};

class FakeDaily final : public Meta::DailyCoins::IDailyCoinRewardService {
 public:
  bool IsEnabled() const override { return true; }
  bool TryGetPending(Meta::DailyCoins::DailyCoinClaim& claim) override {
    claim = pending;
    return pending.IsValid();
  }
  bool Claim(const Meta::DailyCoins::DailyCoinClaim& offered, Meta::DailyCoins::DailyCoinClaim& committed) override {
    ++claims;
    if (storeFull) {
      committed = {};
      return false;
    }
    committed = offered;
    pending = {};
    return offered.IsValid();
  }
  engine::Event<Meta::DailyCoins::DailyCoinClaim>& Claimed() override { return claimed; }
  Meta::DailyCoins::DailyCoinClaim pending{2, 50, 10, 2};
  int claims = 0;
  bool storeFull = false;  // every claim's save fails: refused, still pending
  engine::Event<Meta::DailyCoins::DailyCoinClaim> claimed;
};

// The coordinator in a scene with every stand-in panel, the boot cover, the SDK's objects
// over its stand-ins, and the transition kit on a stepped driver. The "game" answers the
// level requests the way the gameplay controller does.
class FlowTest : public sdktest::SdkScene {
 protected:
  void SetUp() override {
    Build();
    AnalyticsReady();
    rig = std::make_unique<Testing::TransitionRig>();
    flow.bus = &bus;
    flow.config = &flowConfig;
    flow.budget = &budget;
    flowConfig.coinsEnabled = true;
    Core::GameServices::Register<Core::IEventBus>(&bus);
    Core::GameServices::Register<Flow::IGameplayFlow>(&flow);
    bus.Subscribe<Signals::LevelPresentedSignal>(engine::Action<Signals::LevelPresentedSignal>(
        [this](Signals::LevelPresentedSignal s) {
          presented.push_back(s);
          presentedFrames.push_back(engine::Time::FrameCount());
        }));
    bus.Subscribe<Signals::NextLevelRequestedSignal>(engine::Action<Signals::NextLevelRequestedSignal>(
        [this](Signals::NextLevelRequestedSignal) { requests.push_back("next"); }));
    bus.Subscribe<Signals::ReplayLevelRequestedSignal>(engine::Action<Signals::ReplayLevelRequestedSignal>(
        [this](Signals::ReplayLevelRequestedSignal) { requests.push_back("replay"); }));
    bus.Subscribe<Signals::HomeRequestedSignal>(engine::Action<Signals::HomeRequestedSignal>(
        [this](Signals::HomeRequestedSignal) { requests.push_back("home"); }));
  }
  void TearDown() override {
    if (cover) cover->Revealing().Clear();
    engine::Application::SetIsPlayingOverride(-1);
    if (coordinator) engine::Object::DestroyImmediate(coordinator->Owner());
    rig.reset();
    Core::GameServices::Clear();
  }

  template <class T>
  T* Panel(const char* name) {
    engine::Object& o = engine::Object::Create(name);
    return &o.AddComponent<T>();
  }
  // Composes the coordinator (inactive, references filled, then active) and starts it.
  void Start(int storedLevel, bool withCover = true, bool withMenu = true) {
    Meta::GameProgress::SetCurrentLevel(storedLevel);
    engine::Object& o = engine::Object::Create("Coordinator");
    o.SetActive(false);
    coordinator = &o.AddComponent<GameplayPopupCoordinator>();
    win = Panel<StandInWinPanel>("Win");
    revive = Panel<StandInRevivePopup>("Revive");
    unlock = Panel<StandInUnlockPanel>("Unlock");
    buy = Panel<StandInBuyBoosterPopup>("Buy");
    shop = Panel<StandInCoinShop>("Shop");
    daily = Panel<StandInDailyCoinPopup>("Daily");
    rate = Panel<StandInRatePopup>("Rate");
    settings = Panel<StandInSettingsGameplayPopup>("Settings");
    menuSettings = Panel<StandInSettingsMenuPopup>("MenuSettings");
    tabs = Panel<StandInTabBar>("Tabs");
    coordinator->winPanel = engine::HandleOf(*win);
    coordinator->revivePopup = engine::HandleOf(*revive);
    coordinator->unlockPanel = engine::HandleOf(*unlock);
    coordinator->buyBoosterPopup = engine::HandleOf(*buy);
    coordinator->coinShopPopup = engine::HandleOf(*shop);
    coordinator->dailyCoinPopup = engine::HandleOf(*daily);
    coordinator->ratePopup = engine::HandleOf(*rate);
    coordinator->settingsPopup = engine::HandleOf(*settings);
    coordinator->settingsMenuPopupPopup = engine::HandleOf(*menuSettings);
    coordinator->tabBar = engine::HandleOf(*tabs);
    if (withMenu) {
      menu = Panel<StandInMainMenu>("Menu");
      coordinator->menuView = engine::HandleOf(*menu);
    }
    if (withCover) {
      cover = LoadingOverlay::Build().loading.Get();
      cover->Revealing().Add([this] { coverEvents.push_back("Revealing@" + std::to_string(engine::Time::FrameCount())); });
      coordinator->loadingScreen = engine::HandleOf(*cover);
    }
    o.SetActive(true);
    Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Step(Frame);
  }
  void SecondsOf(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }
  // The gameplay controller's answer to a load: loaded, then started a frame later.
  void LoadAndStart(int level, Level::LevelDifficulty difficulty = Level::LevelDifficulty::Normal) {
    flow.level = level;
    bus.Publish(Signals::LevelLoadedSignal(level, 10, 5, difficulty));
    Frames(1);
    bus.Publish(Signals::LevelStartedSignal(level));
  }
  // Steps until the cover and any transition are gone (at most `seconds`).
  void Settle(float seconds = 6.0f) {
    for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
      const bool busy = GameTransitions::IsPlaying() || (cover && cover->IsShown());
      if (!busy) return;
      Frames(1);
    }
  }
  std::vector<PresentCause> Causes() const {
    std::vector<PresentCause> out;
    for (const auto& p : presented) out.push_back(p.Cause);
    return out;
  }
  // Analytics reaches the stand-in on the next frame.
  std::vector<std::string> BridgeEvents() {
    Frames(1);
    return Analytics().EventNames();
  }

  Core::EventBus bus;
  FakeFlow flow;
  Flow::GameplayConfig flowConfig;
  Flow::ShotBudget budget;
  std::unique_ptr<Testing::TransitionRig> rig;
  GameplayPopupCoordinator* coordinator = nullptr;
  StandInWinPanel* win = nullptr;
  StandInRevivePopup* revive = nullptr;
  StandInUnlockPanel* unlock = nullptr;
  StandInBuyBoosterPopup* buy = nullptr;
  StandInCoinShop* shop = nullptr;
  StandInDailyCoinPopup* daily = nullptr;
  StandInRatePopup* rate = nullptr;
  StandInSettingsGameplayPopup* settings = nullptr;
  StandInSettingsMenuPopup* menuSettings = nullptr;
  StandInTabBar* tabs = nullptr;
  StandInMainMenu* menu = nullptr;
  Loading* cover = nullptr;
  std::vector<Signals::LevelPresentedSignal> presented;
  std::vector<std::string> requests;
  std::vector<std::string> coverEvents;
  std::vector<std::uint64_t> presentedFrames;
};

TEST_F(FlowTest, BootReportsTheLoadCompletesOnStartAndPresentsOnceWhenTheCoverReveals) {
  Start(3);
  ASSERT_TRUE(coordinator->BootTaskOpen());
  EXPECT_EQ(menu->CountOf("DismissAtBoot"), 1);
  flow.level = 3;
  bus.Publish(Signals::LevelLoadedSignal(3, 10, 5, Level::LevelDifficulty::Normal));
  ASSERT_EQ(cover->Tasks().size(), 1u);
  EXPECT_FLOAT_EQ(cover->Tasks()[0]->Progress(), 0.85f);
  Frames(1);
  bus.Publish(Signals::LevelStartedSignal(3));
  EXPECT_FALSE(coordinator->BootTaskOpen());
  EXPECT_TRUE(presented.empty());  // not before the cover starts to reveal
  Settle();
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(presented[0].Cause, PresentCause::Boot);
  EXPECT_EQ(presented[0].LevelIndex, 3);
  ASSERT_FALSE(coverEvents.empty());
  EXPECT_EQ(coverEvents[0], "Revealing@" + std::to_string(presentedFrames[0]));  // in the reveal's frame
  EXPECT_TRUE(coordinator->BootCoverGone());
  // The bridge heard the game start and the level start once.
  const auto names = BridgeEvents();
  EXPECT_EQ(Count(names, "game_start"), 1u);
}

TEST_F(FlowTest, TheWatchdogLetsABootThatNeverStartsThroughAfterTwelveSeconds) {
  Start(1);
  bus.Publish(Signals::LevelLoadedSignal(1, 10, 5, Level::LevelDifficulty::Normal));
  SecondsOf(11.9f);
  EXPECT_TRUE(coordinator->BootTaskOpen());
  SecondsOf(0.2f);
  EXPECT_FALSE(coordinator->BootTaskOpen());
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[Boot] Màn chơi chưa báo sẵn sàng sau 12s"));
}

TEST_F(FlowTest, TheMenuGateDecidesBetweenBootPresentationAndTheMenuUnderTheCover) {
  struct Case {
    int stored;
    bool menuUp;
  } cases[] = {{10, false}, {11, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (coordinator) engine::Object::DestroyImmediate(coordinator->Owner());
    presented.clear();
    Start(c.stored);
    LoadAndStart(c.stored);
    Settle();
    EXPECT_EQ(menu->IsShow(), c.menuUp);
    if (c.menuUp) {
      EXPECT_TRUE(presented.empty());
      EXPECT_EQ(menu->CountOf("HoldIntro"), 1);
      EXPECT_EQ(menu->CountOf("ReleaseIntro"), 1);
      EXPECT_EQ(std::count(tabs->Calls.begin(), tabs->Calls.end(), "ParkHidden"), 1);
      EXPECT_TRUE(tabs->Visible);
      // Play from the menu: presented FromMenu once the play transition covers.
      menu->ClickPlay();
      Settle();
      EXPECT_FALSE(menu->IsShow());
      EXPECT_EQ(Causes(), std::vector<PresentCause>{PresentCause::FromMenu});
      EXPECT_TRUE(requests.empty());
    } else {
      EXPECT_EQ(Causes(), std::vector<PresentCause>{PresentCause::Boot});
    }
  }
}

TEST_F(FlowTest, AWinContinuesThroughTheNextLevelTransitionAndPresentsOnlyWhenTheLevelStarts) {
  flowConfig.levelsBeforeMenu = 10;
  Start(4);
  LoadAndStart(4, Level::LevelDifficulty::Hard);
  Settle();
  presented.clear();
  const int coinsBefore = Meta::PlayerWallet::Current()->Coins();
  bus.Publish(Signals::LevelWonSignal(4, 2));
  ASSERT_TRUE(win->IsShow());
  EXPECT_EQ(win->LastWon.BallsLeft, 2);
  EXPECT_EQ(win->LastQuote.Difficulty, Level::LevelDifficulty::Hard);
  EXPECT_EQ(win->CountOf("SetUnlockProgress(0,5)"), 1);
  // The panel's reward is paid once, through the coordinator.
  EXPECT_EQ(Meta::PlayerWallet::Current()->Coins(), coinsBefore + win->LastQuote.BaseCoins);
  EXPECT_GT(win->LastQuote.BaseCoins, 0);
  win->ClickContinue();
  win->ClickContinue();  // a second tap plays nothing more
  EXPECT_TRUE(GameTransitions::IsPlaying());
  Frames(30);
  ASSERT_EQ(requests, std::vector<std::string>{"next"});
  EXPECT_TRUE(GameTransitions::IsPlaying());  // held covered until the level starts
  EXPECT_TRUE(presented.empty());
  LoadAndStart(5);
  EXPECT_FALSE(win->IsShow());
  EXPECT_EQ(Causes(), std::vector<PresentCause>{PresentCause::NextLevel});
  Settle();
  EXPECT_FALSE(GameTransitions::IsPlaying());
  EXPECT_EQ(presented.size(), 1u);
}

// Rewards earned at a win are celebrated on the next level, once it is in view: not while the
// transition still opens nor before the level's entrance is over, then one after another,
// however quickly the panel closes.
TEST_F(FlowTest, RewardsOfAWinAreCelebratedOnTheNextLevelOnceItIsInViewOneAfterAnother) {
  struct Case {
    const char* name;
    bool closesAtOnce;
  } cases[] = {{"panel closes at once", true}, {"panel plays its exit", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (coordinator) engine::Object::DestroyImmediate(coordinator->Owner());
    flowConfig.levelsBeforeMenu = 10;
    bool entranceOver = false;
    Start(4);
    coordinator->levelSettled = [&entranceOver] { return entranceOver; };
    coordinator->adsDisabled = true;
    LoadAndStart(4);
    Settle();
    for (int id : {21, 41, 61}) {
      bus.Publish(Signals::UnlockRewardedSignal(
          Meta::Unlocks::UnlockReward(Meta::Unlocks::UnlockKind::Item, id, "Item " + std::to_string(id), "NEW!", "icon_square"),
          true));
    }
    bus.Publish(Signals::LevelWonSignal(4, 0));
    EXPECT_FALSE(unlock->IsShow());  // not over the win panel
    win->ClickContinue();
    Frames(30);
    LoadAndStart(5);
    ASSERT_TRUE(GameTransitions::IsPlaying());
    EXPECT_FALSE(unlock->IsShow()) << "rose while the transition opens";
    Settle();
    Frames(2);
    EXPECT_FALSE(unlock->IsShow()) << "rose over the level's entrance";
    entranceOver = true;
    Frames(1);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(unlock->IsShow()) << "reward " << i;
      shown.push_back(unlock->Calls.back());
      if (c.closesAtOnce) {
        unlock->Close();  // hidden and acknowledged at once
      } else {
        unlock->Exiting = true;
        unlock->Close();
        Frames(3);
        EXPECT_FALSE(unlock->IsShow()) << "rose over the closing panel";
        unlock->Exiting = false;
        Frames(1);
      }
    }
    EXPECT_FALSE(unlock->IsShow());
    EXPECT_EQ(shown, (std::vector<std::string>{"Present(21,Item 21)", "Present(41,Item 41)", "Present(61,Item 61)"}));
    EXPECT_EQ(coordinator->PendingUnlocks(), 0u);
  }
}

TEST_F(FlowTest, AWinPastTheGateShowsTheMenuUnderTheCoverAndWaitsForPlay) {
  Start(12);
  LoadAndStart(12);
  Settle();
  coordinator->adsDisabled = true;
  menu->ClickPlay();
  Settle();
  presented.clear();
  bus.Publish(Signals::LevelWonSignal(12, 0));
  win->ClickContinue();
  Settle();
  EXPECT_EQ(requests, std::vector<std::string>{"next"});
  LoadAndStart(13);
  Settle();
  EXPECT_TRUE(menu->IsShow());
  EXPECT_EQ(menu->CountOf("ShowCovered"), 1);
  EXPECT_TRUE(presented.empty());
}

TEST_F(FlowTest, LossesOfferARevivePopupOrReplayUnderCoverWithTheLoseEventOnce) {
  FakeRevive reviveService;
  Core::GameServices::Register<Meta::Revive::IReviveService>(&reviveService);
  Start(2);
  LoadAndStart(2);
  Settle();
  for (bool offer : {true, false}) {
    SCOPED_TRACE(offer);
    reviveService.offer = offer;
    requests.clear();
    presented.clear();
    Analytics().ClearEvents();
    bus.Publish(Signals::LevelLostSignal(2, 3));
    EXPECT_EQ(revive->IsShow(), offer);
    if (offer) {
      EXPECT_EQ(Count(BridgeEvents(), "level_end"), 0u);  // not while the offer is up
      revive->Decline();  // "revive_close" (below the ads' start level it closes at once)
    }
    EXPECT_EQ(Count(BridgeEvents(), "level_end"), 1u);
    Frames(30);
    EXPECT_EQ(requests, std::vector<std::string>{"replay"});
    LoadAndStart(2);
    EXPECT_EQ(Causes(), std::vector<PresentCause>{PresentCause::Replay});
    Settle();
  }
}

TEST_F(FlowTest, UserModalsOpenOneAtATimeAndNotWithinTheDebounce) {
  Start(2, /*withCover=*/false);
  LoadAndStart(2);
  Settle();
  bus.Publish(Signals::SettingsRequestedSignal{});
  ASSERT_TRUE(settings->IsShow());
  settings->HideView();
  SecondsOf(0.2f);
  bus.Publish(Signals::BoosterPurchaseRequestedSignal(Boosters::BoosterId::Bomb));
  EXPECT_FALSE(buy->IsShow());  // refused: under 0.35 s since the settings opened
  SecondsOf(0.2f);
  bus.Publish(Signals::BoosterPurchaseRequestedSignal(Boosters::BoosterId::Bomb));
  ASSERT_TRUE(buy->IsShow());
  // The shop hand-off: the buy-booster popup makes way and comes back for the same booster.
  SecondsOf(0.4f);
  bus.Publish(Signals::CoinShopRequestedSignal{});
  EXPECT_FALSE(buy->IsShow());
  ASSERT_TRUE(shop->IsShow());
  shop->HideView();
  EXPECT_TRUE(buy->IsShow());
  EXPECT_EQ(buy->CountOf("Present(Bomb)"), 2);
  // A load between the hand-off and the shop's close cancels the return.
  buy->HideView();
  SecondsOf(0.4f);
  bus.Publish(Signals::BoosterPurchaseRequestedSignal(Boosters::BoosterId::TripleShot));
  SecondsOf(0.4f);
  bus.Publish(Signals::CoinShopRequestedSignal{});
  ASSERT_TRUE(shop->IsShow());
  bus.Publish(Signals::LevelLoadedSignal(2, 10, 5, Level::LevelDifficulty::Normal));
  EXPECT_FALSE(shop->IsShow());
  EXPECT_FALSE(buy->IsShow());
  // While the win panel is up every shop request is refused.
  bus.Publish(Signals::LevelStartedSignal(2));
  bus.Publish(Signals::LevelWonSignal(2, 1));
  SecondsOf(0.5f);
  bus.Publish(Signals::CoinShopRequestedSignal{});
  EXPECT_FALSE(shop->IsShow());
}

// The coin bar over the wallet, shown in the top left unless a panel asks otherwise.
CoinOverlayController& MakeCoinOverlay() {
  engine::Object& bar = engine::Object::Create("CoinBar");
  auto& view = bar.AddComponent<Coins::UI::CoinBarView>();
  view._root = engine::HandleOf(bar.AddComponent<engine::UiRect>());
  view._canvasGroup = engine::HandleOf(bar.AddComponent<engine::CanvasGroup>());
  auto& burst = engine::Object::Create("CoinFx").AddComponent<Coins::UI::CoinBurstEffect>();
  engine::Object& host = engine::Object::Create("CoinOverlay");
  host.SetActive(false);
  auto& overlay = host.AddComponent<CoinOverlayController>();
  overlay.barView = engine::HandleOf(view);
  overlay.burstEffect = engine::HandleOf(burst);
  overlay.barConfig = std::make_shared<Coins::Config::CoinBarConfig>();
  overlay.flyConfig = std::make_shared<Coins::Config::CoinFlyConfig>();
  host.SetActive(true);
  return overlay;
}

// A panel's coin-bar placement goes with the panel: destroyed while shown, it gives the bar
// back, and a panel made after it is placed like any other.
TEST_F(FlowTest, APanelDestroyedWhileShownGivesItsCoinBarPlacementBack) {
  CoinOverlayController& overlay = MakeCoinOverlay();
  Start(4, /*withCover=*/false, /*withMenu=*/false);
  LoadAndStart(4);
  Settle();
  ASSERT_TRUE(overlay.IsBarVisible());
  bus.Publish(Signals::SettingsRequestedSignal{});
  ASSERT_TRUE(settings->IsShow());
  EXPECT_FALSE(overlay.IsBarVisible());  // the in-level settings hide the bar
  EXPECT_EQ(coordinator->OpenCoinBarSlots(), 1u);

  const engine::Handle<StandInSettingsGameplayPopup> first = engine::HandleOf(*settings);
  engine::Object::Destroy(settings->Owner());
  Frames(2);
  ASSERT_FALSE(first);
  EXPECT_EQ(coordinator->OpenCoinBarSlots(), 0u);
  EXPECT_TRUE(overlay.IsBarVisible()) << "the bar stayed hidden after its panel was gone";

  settings = Panel<StandInSettingsGameplayPopup>("Settings");
  coordinator->settingsPopup = engine::HandleOf(*settings);
  SecondsOf(0.5f);  // past the popups' debounce
  bus.Publish(Signals::SettingsRequestedSignal{});
  ASSERT_TRUE(settings->IsShow());
  EXPECT_FALSE(overlay.IsBarVisible());
  EXPECT_EQ(coordinator->OpenCoinBarSlots(), 1u);
  settings->HideViewInstant();
  EXPECT_TRUE(overlay.IsBarVisible());
  EXPECT_EQ(coordinator->OpenCoinBarSlots(), 0u);
}

TEST_F(FlowTest, AwardedCoinsArePaidOnceAndPurchasesReportAsBought) {
  engine::Application::SetIsPlayingOverride(1);
  Start(2, false);
  const int before = Meta::PlayerWallet::Current()->Coins();
  bus.Publish(Signals::CoinsAwardedSignal(20, 20, "level_win", "", false));
  bus.Publish(Signals::CoinsAwardedSignal(100, 100, "shop_pack", "pack_1", true));
  bus.Publish(Signals::CoinsAwardedSignal(0, 0, "nothing", "", false));
  EXPECT_EQ(Meta::PlayerWallet::Current()->Coins(), before + 120);
  Frames(1);
  std::vector<std::string> flows;
  for (const auto& e : Analytics().Events()) {
    if (e.Name.rfind("resource_", 0) == 0) flows.push_back(e.Name);
  }
  EXPECT_EQ(flows, (std::vector<std::string>{"resource_earn", "resource_buy"}));
  // With the economy off nothing is paid.
  flowConfig.coinsEnabled = false;
  bus.Publish(Signals::CoinsAwardedSignal(20, 20, "level_win", "", false));
  EXPECT_EQ(Meta::PlayerWallet::Current()->Coins(), before + 120);
}

// What a win earns is owed from the win on, stored with the raised level, until the panel's
// award pays it; a panel a level load hid before it paid leaves it to be paid then.
TEST_F(FlowTest, AWinsCoinsAreOwedFromTheWinUntilItsAwardPaysThem) {
  Start(4, /*withCover=*/false, /*withMenu=*/false);
  LoadAndStart(4);
  Settle();
  win->PayReward = false;  // the panel is still coming up
  Meta::IWallet& wallet = *Meta::PlayerWallet::Current();
  const int before = wallet.Coins();
  bus.Publish(Signals::LevelWonSignal(4, 2));
  const int coins = win->LastQuote.BaseCoins;
  ASSERT_GT(coins, 0);
  EXPECT_EQ(Meta::OwedWinCoins::Coins(), coins);
  EXPECT_EQ(wallet.Coins(), before);
  bus.Publish(Signals::CoinsAwardedSignal(coins, coins, "level_win", "", false));
  EXPECT_EQ(wallet.Coins(), before + coins);
  EXPECT_EQ(Meta::OwedWinCoins::Coins(), 0);
  LoadAndStart(5);
  EXPECT_EQ(wallet.Coins(), before + coins);  // paid once

  bus.Publish(Signals::LevelWonSignal(5, 2));
  ASSERT_EQ(Meta::OwedWinCoins::Coins(), coins);
  LoadAndStart(5);  // the panel went without paying
  EXPECT_EQ(wallet.Coins(), before + 2 * coins);
  EXPECT_EQ(Meta::OwedWinCoins::Coins(), 0);
}

TEST_F(FlowTest, TheBannerHidesUpToTheConfiguredLevelAndOverTheMenu) {
  Start(12, false);
  struct Case {
    int level;
    bool shown;
  } cases[] = {{3, false}, {4, true}};
  menu->HideViewInstant();
  for (const Case& c : cases) {
    LoadAndStart(c.level);
    EXPECT_EQ(coordinator->BannerShown(), std::optional<bool>(c.shown)) << c.level;
  }
  SecondsOf(0.4f);
  menu->ShowView();
  EXPECT_EQ(coordinator->BannerShown(), std::optional<bool>(false));
  menu->HideViewInstant();
  EXPECT_EQ(coordinator->BannerShown(), std::optional<bool>(true));
  coordinator->adsDisabled = true;
  LoadAndStart(5);
  EXPECT_EQ(coordinator->BannerShown(), std::optional<bool>(false));
}

TEST_F(FlowTest, TheLevelStartEventIsSentOncePerLoadAndAWinClearsTheAttempts) {
  Start(2, false, false);
  LoadAndStart(2);
  bus.Publish(Signals::LevelPresentedSignal(2, PresentCause::Direct));  // a second presentation
  EXPECT_EQ(Meta::LevelAttempts::Current(2), 1);
  bus.Publish(Signals::LevelLostSignal(2, 1));
  revive->Decline();
  Frames(30);
  LoadAndStart(2);
  Settle();
  EXPECT_EQ(Meta::LevelAttempts::Current(2), 2);
  bus.Publish(Signals::BoosterActivatedSignal(Boosters::BoosterId::Bomb));
  bus.Publish(Signals::BoosterActivatedSignal{});
  Signals::BoosterActivatedSignal bad;
  bad.BoosterId = 5;
  bus.Publish(bad);
  const std::vector<std::string> before = BridgeEvents();
  bus.Publish(Signals::LevelWonSignal(2, 1));
  EXPECT_FALSE(engine::StoredPreferences::HasKey(Meta::LevelAttempts::LevelKey));  // cleared by the win
  const std::vector<std::string> after = BridgeEvents();
  std::size_t starts = 0;
  for (const auto& name : after) starts += name.rfind("LoadLevel_", 0) == 0 ? 1 : 0;
  EXPECT_EQ(starts, 2u);  // one per load, not per presentation
  std::vector<std::string> tail(after.begin() + static_cast<long>(before.size()), after.end());
  // The win: the level's end, its boosters, then moves and attempts.
  std::vector<std::string> expected = {"CompleteLevel_02", "level_end"};
  ASSERT_GE(tail.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(tail.begin(), tail.begin() + 2), expected);
  EXPECT_EQ(Count(BridgeEvents(), "booster_use"), 2u);
}

TEST_F(FlowTest, TheDailyGiftWaitsForACalmMenuAndIsPaidExactlyOnce) {
  FakeDaily service;
  Core::GameServices::Register<Meta::DailyCoins::IDailyCoinRewardService>(&service);
  Start(11, /*withCover=*/false);  // the menu opens at start: the watch begins
  EXPECT_TRUE(coordinator->DailyCoinWatchRunning());
  SecondsOf(0.40f);
  EXPECT_FALSE(daily->IsShow());
  SecondsOf(0.35f);  // the next poll after 0.45 s of calm
  ASSERT_TRUE(daily->IsShow());
  EXPECT_EQ(daily->CountOf("Present(100)"), 1);
  EXPECT_FALSE(coordinator->DailyCoinWatchRunning());
  const int before = Meta::PlayerWallet::Current()->Coins();
  std::vector<std::string> awards;
  auto heard = bus.Listen(engine::Action<Signals::CoinsAwardedSignal>(
      [&awards](Signals::CoinsAwardedSignal s) { awards.push_back(s.Source + " " + std::to_string(s.Amount)); }));
  daily->ClickClaim();
  EXPECT_EQ(service.claims, 1);
  // The claim paid and announced the award; the coordinator's handler only flies it.
  EXPECT_EQ(awards, std::vector<std::string>{"daily_coins 100"});
  EXPECT_EQ(Meta::PlayerWallet::Current()->Coins(), before + 100);
  EXPECT_EQ(daily->CountOf("CompleteClaim(granted,100)"), 1) << ::testing::PrintToString(daily->Calls);
  EXPECT_FALSE(daily->IsShow());
  // The popup's hide asks again; nothing is pending, so nothing opens.
  SecondsOf(1.0f);
  EXPECT_FALSE(daily->IsShow());
  EXPECT_EQ(Meta::PlayerWallet::Current()->Coins(), before + 100);
}

// A claim whose record cannot be stored (a full disk) is refused and the gift stays owed: it
// is not offered again on the same menu, where it would come back every second and hold the
// player's hand off Play, but on the next visit.
TEST_F(FlowTest, AGiftThatCannotBeStoredComesBackOnTheNextMenuNotAtOnce) {
  FakeDaily service;
  service.storeFull = true;
  Core::GameServices::Register<Meta::DailyCoins::IDailyCoinRewardService>(&service);
  Start(11, /*withCover=*/false);
  SecondsOf(0.75f);
  ASSERT_TRUE(daily->IsShow());
  daily->ClickClaim();
  EXPECT_EQ(daily->CountOf("CompleteClaim(refused,0)"), 1) << ::testing::PrintToString(daily->Calls);
  SecondsOf(3.0f);
  EXPECT_EQ(service.claims, 1);
  EXPECT_EQ(daily->CountOf("Present(100)"), 1) << "offered again on the same menu";
  EXPECT_FALSE(daily->IsShow());
  EXPECT_FALSE(coordinator->CoinGiftComing()) << "nothing to wait for before Play";
  menu->HideView();
  Frames(2);
  menu->ShowView();
  SecondsOf(1.0f);
  EXPECT_EQ(daily->CountOf("Present(100)"), 2) << "owed still, offered on the next visit";
}

// With no present delay, a popup hidden at once (as a level load hides it) is presented
// again only once the hide is over: never shown on paper and switched off in fact.
TEST_F(FlowTest, AGiftWithoutDelayHiddenAtOnceIsShownAgainForReal) {
  engine::testing::TempFolder folder;
  std::ofstream(folder / "Gift.json") << R"({"presentDelaySeconds": -1})";
  engine::Resources::Mount("config", folder.Path());
  flowConfig.dailyCoinReward = "Gift";
  FakeDaily service;
  Core::GameServices::Register<Meta::DailyCoins::IDailyCoinRewardService>(&service);
  engine::LogCapture log;
  Start(11, /*withCover=*/false);
  engine::Resources::UnmountAll();
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "field 'presentDelaySeconds' -1 is outside 0..5"));
  SecondsOf(0.5f);
  ASSERT_TRUE(daily->IsShow());
  daily->HideViewInstant();
  SecondsOf(1.0f);
  EXPECT_EQ(daily->CountOf("Present(100)"), 2);
  EXPECT_TRUE(daily->IsShow());
  EXPECT_TRUE(daily->Owner().ActiveSelf()) << "shown, yet switched off";
}

// Booted over a level, the gift has no menu to wait for; the menu a won level opens later
// still brings it up.
TEST_F(FlowTest, AGiftThatFoundNoMenuAtBootComesUpWhenTheMenuOpensLater) {
  FakeDaily service;
  Core::GameServices::Register<Meta::DailyCoins::IDailyCoinRewardService>(&service);
  Start(10);  // the menu gate is still closed: the boot cover reveals the level
  LoadAndStart(10);
  Settle();
  ASSERT_TRUE(coordinator->BootCoverGone());
  EXPECT_FALSE(coordinator->DailyCoinWatchRunning());
  EXPECT_FALSE(daily->IsShow());
  coordinator->adsDisabled = true;
  Meta::GameProgress::SetCurrentLevel(11);  // the win raised the stored level past the gate
  bus.Publish(Signals::LevelWonSignal(10, 0));
  win->ClickContinue();
  Settle();
  LoadAndStart(11);
  Settle();
  ASSERT_TRUE(menu->IsShow());
  SecondsOf(1.5f);
  ASSERT_TRUE(daily->IsShow());
  EXPECT_EQ(daily->CountOf("Present(100)"), 1);
}

TEST_F(FlowTest, AShareAnsweredInsideItsRequestNeverLeavesTheWaitingPopupOpen) {
  engine::Object& o = engine::Object::Create("Waiting");
  auto* waiting = &o.AddComponent<StandInShareWaitingPopup>();
  // The null capture service answers at once, inside the request's publish (here before the
  // coordinator's own handler, as the gameplay controller subscribes first).
  bus.Subscribe<Signals::ReplayShareRequestedSignal>(engine::Action<Signals::ReplayShareRequestedSignal>(
      [this](Signals::ReplayShareRequestedSignal) { bus.Publish(Signals::ReplayShareFinishedSignal(false)); }));
  Start(2, false, false);
  coordinator->shareWaitingPopup = engine::HandleOf(*waiting);
  bus.Publish(Signals::ReplayShareRequestedSignal{});
  EXPECT_FALSE(waiting->IsShow());
  EXPECT_EQ(waiting->CountOf("Present"), 0);
  EXPECT_GE(win->CountOf("NotifyShareFinished"), 1);
}

TEST_F(FlowTest, InterstitialsRunBeforeTheTransitionAndATapWhilePendingIsIgnored) {
  struct Case {
    const char* placement;
    const char* request;
  } cases[] = {{"win_next", "next"}, {"revive_close", "replay"}};
  MediationReady();
  Start(8, /*withCover=*/false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    Meta::GameProgress::SetCurrentLevel(8);  // past the ads' start level (6)
    SecondsOf(61.0f);                         // and past the pacing between interstitials
    Max().RaiseLoaded(sdktest::MediationFormat::Interstitial, sdktest::InterUnit);
    LoadAndStart(8);
    Settle();
    requests.clear();
    Analytics().ClearEvents();
    if (std::string(c.placement) == "win_next") {
      bus.Publish(Signals::LevelWonSignal(8, 1));
      win->ClickContinue();
      win->ClickContinue();
    } else {
      bus.Publish(Signals::LevelLostSignal(8, 1));
      revive->Decline();
      bus.Publish(Signals::ReviveDeclinedSignal{});
    }
    Frames(1);
    ASSERT_TRUE(coordinator->InterstitialPending());
    Frames(30);
    EXPECT_TRUE(requests.empty());  // nothing moves while the ad is up
    const int show = Max().LastShowId();
    ASSERT_GT(show, 0);
    Max().RaiseDisplayed(sdktest::MediationFormat::Interstitial, sdktest::InterUnit, show);
    Max().RaiseHidden(sdktest::MediationFormat::Interstitial, sdktest::InterUnit, show);
    Frames(40);
    EXPECT_FALSE(coordinator->InterstitialPending());
    EXPECT_EQ(requests, std::vector<std::string>{c.request});
    std::vector<std::string> placements;
    for (const auto& e : Analytics().Events()) {
      if (e.Name != "show_inter") continue;
      for (const auto& p : e.Parameters) {
        if (p.Name == "placement") placements.push_back(p.StringValue);
      }
    }
    EXPECT_EQ(placements, std::vector<std::string>{c.placement});
    Settle();
  }
}

// A part sees only the context it is handed: over a context of its own, with no coordinator,
// the level-end flow quotes a win from the context's level difficulty, shows the context's win
// panel, owes the quoted coins, and reaches the other parts only through the named calls.
TEST_F(FlowTest, ALevelEndPartWorksOverAContextOfItsOwn) {
  struct Host : engine::Component {};
  Host& host = engine::Object::Create("Host").AddComponent<Host>();
  FlowPanels panels;
  StandInWinPanel* shown = Panel<StandInWinPanel>("Win");
  panels.winPanel = engine::HandleOf(*shown);
  ModalArbiter modals(GameplayPopupCoordinator::UserModalDebounceSeconds, [] { return 0.0f; });
  FlowContext context(host, panels, modals);
  context.bus = &bus;
  context.levelDifficulty = Level::LevelDifficulty::Hard;
  std::vector<std::string> calls;
  context.calls.sendLevelComplete = [&calls](int level, bool isWin) {
    calls.push_back("complete " + std::to_string(level) + (isWin ? " won" : " lost"));
  };
  context.calls.winShown = [&calls](WinPanelView&) { calls.push_back("win shown"); };
  LevelEndFlow levelEnd(context);
  levelEnd.Configure(&flowConfig);

  levelEnd.OnLevelWon(Signals::LevelWonSignal(7, 3));
  EXPECT_TRUE(shown->IsShow());
  EXPECT_EQ(calls, (std::vector<std::string>{"complete 7 won", "win shown"}));
  EXPECT_EQ(shown->LastQuote.Difficulty, Level::LevelDifficulty::Hard);
  ASSERT_TRUE(shown->LastQuote.HasCoins());
  EXPECT_EQ(Meta::OwedWinCoins::Coins(), shown->LastQuote.BaseCoins);
  Meta::OwedWinCoins::Settle();
}

}  // namespace
}  // namespace Quorvel::UI
