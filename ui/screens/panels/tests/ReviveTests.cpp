/*
 * Drives RevivePopupView with button presses and stepped frames, and judges it by its texts, the
 * wallet, the log and the signals on the bus. A coin press takes the coins at once, but the grant
 * is published after a short hold, so the tests step time between the press and the check for a
 * signal. The fixture collects the granted signals and counts the declined ones. The offer table
 * alone registers the revive service; the other tests run on the popup's own numbers, which are
 * 200 coins for 5 balls or an ad for 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Signals.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "gameplay/loop/testing/FakeGameplayFlow.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/RewardedAds.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/tests/FakeAds.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using Meta::Revive::RevivePayment;
using Meta::Revive::ReviveOffer;
using UI::RevivePopupView;

// Hands back whatever offer the test last stored, so one registered instance can serve the rows of
// a table. HasOffer follows the validity of that offer.
class FakeRevive final : public Meta::Revive::IReviveService {
 public:
  ReviveOffer offer;
  ReviveOffer CurrentOffer() override { return offer; }
  bool HasOffer() override { return offer.IsValid(); }
  int RevivesUsed() const override { return 0; }
};

class ReviveTest : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    // Preferences go to memory and are emptied before the wallet or any service is touched, so no
    // stored value carries over from an earlier test.
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    // The base SetUp clears the service registry, so the flow below has to be registered after
    // this call or it would be lost.
    PanelScene::SetUp();
    ads = paneltest::FakeAds::Install();
    flow.config = &flowConfig;
    flowConfig.coinsEnabled = true;
    Core::GameServices::Register<Flow::IGameplayFlow>(&flow);
    // 500 covers the popup's own price of 200 and leaves 300, the balance that the coin tests look
    // for after a purchase.
    Meta::PlayerWallet::Current()->SetBalance(500);
    granted.clear();
    declined = 0;
    subs.push_back(bus.Listen(engine::Action<Signals::ReviveGrantedSignal>(
        [this](Signals::ReviveGrantedSignal s) { granted.push_back(s); })));
    subs.push_back(
        bus.Listen(engine::Action<Signals::ReviveDeclinedSignal>([this](Signals::ReviveDeclinedSignal) { ++declined; })));
  }
  void TearDown() override {
    // The listeners capture this fixture, so they are dropped first, while the bus and the vectors
    // they write to still exist.
    subs.clear();
    Meta::AdServices::Reset();
    PanelScene::TearDown();
  }
  // Builds a popup under the canvas, ready for ShowView. The object stays inactive until its
  // fields are filled in, so the activation and the frame after it see a complete popup.
  RevivePopupView& Build() {
    Object& o = Object::Create("Revive", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    RevivePopupView& p = o.AddComponent<RevivePopupView>();
    p.Type = ViewType::Active;
    engine::UiRect& frame = Node("Frame", o);
    p.ballsText = Add<engine::UiText>("Balls", frame.Owner());
    p.captionText = Add<engine::UiText>("Caption", o);
    p.coinButton = Add<engine::UiButton>("Coin", o);
    p.coinCostText = Add<engine::UiText>("Price", p.coinButton->Owner());
    p.adButton = Add<engine::UiButton>("Ad", o);
    // This label is not assigned to the popup. OfferTable reads it through adLabelText, so the
    // popup has to find it under the ad button by itself, and "Free" is the authored caption it
    // builds on.
    Add<engine::UiText>("AdLabel", p.adButton->Owner())->text = "Free";
    p.declineButton = Add<engine::UiButton>("Decline", o);
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return p;
  }
  int Coins() const { return Meta::PlayerWallet::Current()->Coins(); }

  std::shared_ptr<paneltest::FakeAds> ads;
  Quorvel::Flow::Testing::FakeGameplayFlow flow;
  Quorvel::Flow::GameplayConfig flowConfig;
  FakeRevive revive;
  std::vector<Signals::ReviveGrantedSignal> granted;
  int declined = 0;
  std::vector<engine::Subscription> subs;
};

// Each row sets up the economy, the service and the balance, then shows a new popup. The hero
// number is the coin count when coins can be used and the ad count otherwise: with 5 and 3 it is
// 5, but 3 once the coin economy is off. The ad label gains its own "+3" just when it differs from
// the hero number. A price above the balance, such as 900 against 500, turns red.
TEST_F(ReviveTest, OfferTable) {
  struct Case {
    const char* what;
    bool economy, service;
    ReviveOffer offer;
    int balance;
    int hero;
    bool coinButton, adButton;
    std::string adLabel, caption, price;
  };
  const Case cases[] = {
      {"no service: own numbers", true, false, {}, 500, 5, true, true,
       " <sprite=0> Free <size=75%>+3</size>", "Add 5 balls to continue", "Play on\n<sprite=0>200"},
      {"short of coins", true, true, ReviveOffer(5, 3, 900, true, 1, 0), 500, 5, true, true,
       " <sprite=0> Free <size=75%>+3</size>", "Add 5 balls to continue",
       "Play on\n<sprite=0><color=#FF6A60>900</color>"},
      {"equal counts keep the authored caption", true, true, ReviveOffer(4, 4, 100, true, 1, 0), 500, 4, true, true,
       "Free", "Add 4 balls to continue", "Play on\n<sprite=0>100"},
      {"coin economy off: ad only", false, true, ReviveOffer(5, 3, 100, true, 1, 0), 500, 3, false, true, "Free",
       "Add 3 balls to continue", ""},
      {"last chance with empty format", true, true, ReviveOffer(5, 0, 100, false, 3, 3), 500, 5, true, false, "Free",
       "Add 5 balls to continue", "Play on\n<sprite=0>100"},
      {"invalid offer", true, true, ReviveOffer(0, 0, 0, false, 1, 0), 500, 0, false, false, "Free", "Add 0 balls to continue",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flowConfig.coinsEnabled = c.economy;
    if (c.service) {
      revive.offer = c.offer;
      Core::GameServices::Register<Meta::Revive::IReviveService>(&revive);
    } else {
      Core::GameServices::Unregister<Meta::Revive::IReviveService>();
    }
    Meta::PlayerWallet::Current()->SetBalance(c.balance);
    RevivePopupView& p = Build();
    // Opened after Build, so the count below covers what is logged from ShowView on.
    engine::LogCapture log;
    p.ShowView();
    EXPECT_EQ(p.HeroMoves(), c.hero);
    EXPECT_EQ(p.coinButton->Owner().ActiveSelf(), c.coinButton);
    EXPECT_EQ(p.adButton->Owner().ActiveSelf(), c.adButton);
    EXPECT_EQ(p.adLabelText->text, c.adLabel);
    EXPECT_EQ(p.captionText->text, c.caption);
    // An empty price in a row means that the text is not compared, because the coin button is
    // hidden there.
    if (!c.price.empty()) {
      EXPECT_EQ(p.coinCostText->text, c.price);
    }
    EXPECT_EQ(p.ballsText->Owner().ActiveSelf(), c.hero > 0);
    // A warning is expected just when a registered service hands over an invalid offer. With no
    // service the row's offer is invalid too, but the popup falls back on its own numbers
    // silently.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), c.offer.IsValid() || !c.service ? 0u : 1u);
    Object::Destroy(p.Owner());
    rt.Step(paneltest::Frame);
  }
}

// The price must turn red on the wallet change alone, with no second ShowView: 200 is affordable
// at 500 coins and not at 100.
TEST_F(ReviveTest, WalletChangeFlipsThePriceAndCountUpShowsEachNumberOnce) {
  RevivePopupView& p = Build();
  p.ShowView();
  EXPECT_EQ(p.coinCostText->text, "Play on\n<sprite=0>200");
  Meta::PlayerWallet::Current()->SetBalance(100);
  EXPECT_EQ(p.coinCostText->text, "Play on\n<sprite=0><color=#FF6A60>200</color>");
  // A text is recorded when it differs from the one before it. Since the whole list is compared, a
  // skipped number, a step back or a wrong end value fails the test. The 60 frames give the count
  // one second to finish.
  std::vector<std::string> shown{p.ballsText->text};
  for (int i = 0; i < 60; ++i) {
    rt.Step(paneltest::Frame);
    if (p.ballsText->text != shown.back()) shown.push_back(p.ballsText->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"+0", "+1", "+2", "+3", "+4", "+5"}));
}

// The second press comes during the hold and must change nothing, so the balance is 500 - 200 =
// 300 and not 100. The signal is still missing at that point and arrives within the next 0.25 s,
// after which the popup has closed itself.
TEST_F(ReviveTest, CoinGrantHoldsThenPublishesAndSpendsOnce) {
  RevivePopupView& p = Build();
  p.ShowView();
  p.coinButton->Press();
  p.coinButton->Press();
  EXPECT_EQ(Coins(), 300);
  EXPECT_TRUE(p.IsResolved());
  EXPECT_TRUE(p.IsHolding());
  EXPECT_TRUE(granted.empty());
  StepFor(0.25);
  EXPECT_FALSE(p.IsShow());
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0].ExtraBalls, 5);
  EXPECT_EQ(granted[0].Payment, RevivePayment::Coins);
  EXPECT_EQ(granted[0].ReviveNumber, 1);
  EXPECT_EQ(Coins(), 300);

  // Short of coins: no spend, the popup stays.
  Meta::PlayerWallet::Current()->SetBalance(50);
  // The same popup is used again. Showing it clears the resolved state of the grant before,
  // otherwise this press and the decline would be ignored.
  p.ShowView();
  p.coinButton->Press();
  EXPECT_EQ(Coins(), 50);
  EXPECT_FALSE(p.IsResolved());
  p.declineButton->Press();
  EXPECT_EQ(declined, 1);
  EXPECT_FALSE(p.IsShow());
}

// Coins paid for a grant that never reaches the bus come back, with a warning.
TEST_F(ReviveTest, UndeliveredCoinGrantIsRefunded) {
  // One way to break the delivery between the coin press and the end of the hold.
  struct Case {
    const char* what;
    std::function<void(RevivePopupView&)> cut;
  };
  const Case cases[] = {
      {"hidden at once during the hold", [](RevivePopupView& p) { p.HideViewInstant(); }},
      {"hidden (animated) during the hold", [](RevivePopupView& p) { p.HideView(); }},
      {"hidden, then shown again during the hold",
       [](RevivePopupView& p) {
         p.HideView();
         p.HideViewInstant();
         p.ShowView();
       }},
      {"destroyed during the hold", [](RevivePopupView& p) { Object::Destroy(p.Owner()); }},
      {"no event bus", [](RevivePopupView&) { Core::GameServices::Unregister<Core::IEventBus>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the bus back at the start of each row, so the row that unregisters it could stand
    // anywhere in the table.
    Core::GameServices::Register<Core::IEventBus>(&bus);
    Meta::PlayerWallet::Current()->SetBalance(500);
    RevivePopupView& p = Build();
    // One row destroys the popup, so the clean-up at the end of the loop asks this handle whether
    // there is still something to destroy instead of using the reference.
    engine::Handle<RevivePopupView> h = engine::HandleOf(p);
    p.ShowView();
    p.coinButton->Press();
    ASSERT_EQ(Coins(), 300);
    engine::LogCapture log;
    c.cut(p);
    // Longer than the hold, so a grant that survived the cut would have reached the bus by now. In
    // the row that shows the popup again, this also proves that the new showing does not deliver
    // the old grant.
    StepFor(0.3);
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(granted.empty());
    std::vector<std::string> refunds;
    // Keeps the warnings that start with the popup's tag, so a message from elsewhere cannot upset
    // the count. Exactly one refund may be logged, even when a row hides the popup twice.
    for (const std::string& m : log.Messages(engine::LogLevel::Warning))
      if (m.rfind("[RevivePopup]", 0) == 0) refunds.push_back(m);
    ASSERT_EQ(refunds.size(), 1u);
    EXPECT_NE(refunds[0].find("200 coins refunded"), std::string::npos);
    if (h) Object::Destroy(h->Owner());
    rt.Step(paneltest::Frame);
  }
}

// Requests are answered by their index in ads->requests. While one is open the coin button is
// locked, so the player cannot pay twice for one revive; a failed ad unlocks it and a new press
// opens request 1. The ad grant brings 3 balls and leaves the 500 coins alone.
TEST_F(ReviveTest, AdGrantAndLateAnswers) {
  RevivePopupView& p = Build();
  p.ShowView();
  p.adButton->Press();
  ASSERT_EQ(ads->requests.size(), 1u);
  EXPECT_EQ(ads->requests[0].placement, "revive");
  EXPECT_FALSE(p.coinButton->interactable());
  ads->Fail(0);
  EXPECT_TRUE(p.coinButton->interactable());
  p.adButton->Press();
  ads->Reward(1);
  StepFor(0.25);
  ASSERT_EQ(granted.size(), 1u);
  EXPECT_EQ(granted[0].ExtraBalls, 3);
  EXPECT_EQ(granted[0].Payment, RevivePayment::Ad);
  EXPECT_EQ(Coins(), 500);

  // An answer that comes after the popup is gone does nothing.
  p.ShowView();
  p.adButton->Press();
  Object::Destroy(p.Owner());
  rt.Step(paneltest::Frame);
  // Both answers are sent for the same request, so neither the success path nor the failure path
  // may reach the destroyed popup.
  ads->Reward(2);
  ads->Fail(2);
  StepFor(0.3);
  EXPECT_EQ(granted.size(), 1u);
}

}  // namespace

#include "kits/presentation/coins/CoinBarConfig.h"
#include "kits/presentation/coins/CoinFlyConfig.h"
#include "kits/presentation/coins/ui/CoinBarView.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"
#include "ui/flow/CoinOverlay.h"

namespace {

// A tap on the coin button without the coins makes the coin bar say so.
TEST_F(ReviveTest, ShortOfCoinsFlashesTheCoinBar) {
  namespace CoinKit = CoreModules::CoinKit;
  Object& bar = Node("CoinBar", *canvas, {0, 1}, {0, 1}, {200, 60}).Owner();
  auto& view = bar.AddComponent<CoinKit::UI::CoinBarView>();
  view._canvasGroup = engine::HandleOf(bar.AddComponent<engine::CanvasGroup>());
  view._coinLabel = Add<engine::UiText>("Label", bar);
  Object& fx = Node("Fx", *canvas).Owner();
  auto& burst = fx.AddComponent<CoinKit::UI::CoinBurstEffect>();
  Object& overlayObject = Object::Create("CoinOverlay");
  // The overlay stays inactive until the bar, the burst effect and both configs are assigned, for
  // the same reason as in Build.
  overlayObject.SetActive(false);
  auto& overlay = overlayObject.AddComponent<UI::CoinOverlayController>();
  overlay.barView = engine::HandleOf(view);
  overlay.burstEffect = engine::HandleOf(burst);
  overlay.barConfig = std::make_shared<CoinKit::Config::CoinBarConfig>();
  overlay.flyConfig = std::make_shared<CoinKit::Config::CoinFlyConfig>();
  overlayObject.SetActive(true);
  StepFrames(30);
  ASSERT_TRUE(overlay.IsBarVisible());
  // Taken after half a second, when the bar is visible and at rest, so later colours have a steady
  // value to compare with.
  const engine::Color rest = view._coinLabel->color;

  RevivePopupView& p = Build();
  p.ShowView();
  p.coinButton->Press();  // 500 coins buy a revive: no flash
  StepFrames(3);
  EXPECT_EQ(view._coinLabel->color, rest);
  // Lets the paid revive run through its hold and close before the popup is shown again with too
  // few coins.
  StepFor(0.5);

  Meta::PlayerWallet::Current()->SetBalance(50);
  p.ShowView();
  p.coinButton->Press();
  StepFrames(3);
  EXPECT_EQ(Coins(), 50);
  // Three frames are just 0.05 s, so the colour is still blending. The test asks for a drop in
  // green instead of an exact value.
  EXPECT_LT(view._coinLabel->color.g, rest.g);  // on its way to the denied colour
  EXPECT_FALSE(p.IsResolved());
}

}  // namespace
