/*
 * Checks the daily coin, booster purchase, in-game settings and rating popups, with fakes for ads,
 * gameplay flow and booster charges. The fixtures build a popup inactive, fill its handles, attach
 * listeners that record its events, then activate it and step a frame. Tests press the buttons and
 * advance time in amounts chosen just before and just after the expected moment, so a delay is
 * pinned from both sides. The wallet, services, audio switch and time scale are reached through
 * static calls and outlive a single popup, so tests and fixtures set or restore what they rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "engine/log/Log.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "feel/performance/TimeAuthority.h"
#include "gameplay/loop/testing/FakeGameplayFlow.h"
#include "kits/audio/AudioHelper.h"
#include "meta/boosters/BoosterCatalog.h"
#include "meta/contracts/testing/FakeBoosterService.h"
#include "meta/economy/PlayerWallet.h"
#include "ui/screens/menu/BuyBoosterPopupView.h"
#include "ui/screens/menu/DailyCoinPopupView.h"
#include "ui/screens/menu/RatePopupView.h"
#include "ui/screens/menu/SettingsPopups.h"
#include "ui/screens/menu/tests/MenuTestScene.h"
#include "ui/screens/panels/tests/FakeAds.h"

namespace {

using namespace Quorvel;
using Boosters::BoosterId;
using engine::Object;
using Meta::DailyCoins::DailyCoinClaim;

// ---- daily coins ------------------------------------------------------------------------

class DailyTest : public menutest::MenuScene {
 protected:
  // Popup, sparkle emitter and buttons under one object. Every popup built here reports to the
  // same `claims` counter, so a test that builds several must reset it in between.
  UI::DailyCoinPopupView& Build() {
    Object& o = Object::Create("Daily", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    auto& p = o.AddComponent<UI::DailyCoinPopupView>();
    p.Type = ViewType::Active;
    p.okButton = Add<engine::UiButton>("Ok", o);
    p.closeButton = Add<engine::UiButton>("Close", o);
    p.titleText = Add<engine::UiText>("Title", o);
    p.amountText = Add<engine::UiText>("Amount", o);
    p.detailText = Add<engine::UiText>("Detail", o);
    p.coinIcon = engine::HandleOf(Node("Coin", o));
    p.sparkles = Sparkles(o);
    p.ClaimRequested().Add(engine::Action<>([this] { ++claims; }));
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return p;
  }
  int claims = 0;
};

TEST_F(DailyTest, TheDetailLineFollowsTheClaim) {
  struct Case {
    // Two days at 1500 give the text "2 days x 1500". The note "(max 30)" is expected in the row
    // whose last value, 45, is above its 30 days; where the two are equal there is none.
    DailyCoinClaim claim;
    bool shown;
    const char* text;
  };
  const Case cases[] = {{{1, 1500, 10, 1}, false, nullptr},
                        {{2, 1500, 10, 2}, true, "2 days x 1500"},
                        {{30, 1500, 10, 45}, true, "30 days x 1500  (max 30)"}};
  // One popup serves all rows, so Present has to replace what the previous claim left, including
  // the hidden detail line of the first row.
  UI::DailyCoinPopupView& p = Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim.Days);
    p.Present(c.claim);
    EXPECT_EQ(p.titleText->text, "Daily Reward");
    EXPECT_EQ(p.detailText->Owner().ActiveSelf(), c.shown);
    // The hidden row has a null text, which must not be compared as a string.
    if (c.text) {
      EXPECT_EQ(p.detailText->text, c.text);
    }
    EXPECT_EQ(p.Offered().Days, c.claim.Days);
    EXPECT_FALSE(p.IsWelcomeGift());
  }
}

// Landing bursts half the claim burst; a granted claim bursts the whole, the welcome gift
// 1.6 times as many; the amounts count up over their own times.
TEST_F(DailyTest, CountUpAndBurstsPerGift) {
  struct Case {
    bool welcome;
    float countUp;
    int landed, granted;
  };
  // The claim burst is 18: landing gives half, 9, and a granted daily claim the full 18. The
  // welcome gift gives 18 x 1.6 = 28.8, rounded to 29.
  for (const Case& c : {Case{false, 0.7f, 9, 18}, Case{true, 1.1f, 9, 29}}) {
    SCOPED_TRACE(c.welcome ? "welcome" : "daily");
    UI::DailyCoinPopupView& p = Build();
    if (c.welcome)
      p.PresentWelcome(3000);
    else
      p.Present({2, 1500, 10, 2});
    // Both ways of opening offer the same sum, 2 x 1500 and a plain 3000, so the texts below hold
    // for either row.
    EXPECT_EQ(p.OfferedCoins(), 3000);
    EXPECT_EQ(Particles(p.sparkles), c.landed) << "no reveal: the coin lands at once";
    // Samples 0.1 s before the end of the count and then 0.05 s after it: at 0.6 and 0.75 s for
    // the daily claim, at 1.0 and 1.15 s for the welcome gift.
    StepFor(c.countUp - 0.1);
    EXPECT_TRUE(p.CountingUp());
    EXPECT_NE(p.amountText->text, "+3000");
    StepFor(0.15);
    EXPECT_EQ(p.amountText->text, "+3000");
    EXPECT_FALSE(p.CountingUp());
    p.okButton->Press();
    p.closeButton->Press();  // one claim per opening
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(p.okButton->interactable());
    if (c.welcome)
      p.CompleteGift(true, 3000);
    else
      p.CompleteClaim(true, {2, 1500, 10, 2});
    // The particles live 2 s and at most 1.15 s have passed, so the landing burst is still alive
    // and the counts add up: 9 + 18 = 27, or 9 + 29 = 38.
    EXPECT_EQ(Particles(p.sparkles), c.landed + c.granted);
    EXPECT_TRUE(p.ClosePending());
    // A granted claim stays open to celebrate and closes by itself within this half second.
    StepFor(0.5);
    EXPECT_FALSE(p.IsShow());
    claims = 0;
  }
}

TEST_F(DailyTest, ZeroShowsPlusZeroAndARefusedClaimHidesAtOnce) {
  UI::DailyCoinPopupView& p = Build();
  p.PresentWelcome(0);
  // Nothing to count up to, so the final text is there at once.
  EXPECT_EQ(p.amountText->text, "+0");
  EXPECT_FALSE(p.CountingUp());
  EXPECT_EQ(p.detailText->text, "Here's a little something to start smashing!");
  // Closing is a claim as well: the close button raises the same event as the OK button.
  p.closeButton->Press();
  EXPECT_EQ(claims, 1);
  p.CompleteGift(false, 0);
  EXPECT_FALSE(p.IsShow());
  EXPECT_FALSE(p.ClosePending()) << "no celebration";
}

// ---- buy booster ------------------------------------------------------------------------

class BuyBoosterTest : public menutest::MenuScene {
 protected:
  // Gives the popup everything a purchase touches: ads, flow, booster charges and a wallet of 500
  // coins, and records the two signals it can send. The base set-up runs first, so the seeds are
  // laid over emptied preferences.
  void SetUp() override {
    MenuScene::SetUp();
    ads = paneltest::FakeAds::Install();
    // The flow refers to the fixture's own config, so a test can change `coinsEnabled` between two
    // Present calls.
    flow.config = &flowConfig;
    flowConfig.coinsEnabled = true;
    Core::GameServices::Register<Flow::IGameplayFlow>(&flow);
    Core::GameServices::Register<Boosters::IBoosterService>(&boosters);
    // Enough for a purchase at the price of 100, which leaves 400.
    Meta::PlayerWallet::Current()->SetBalance(500);
    subs.push_back(bus.Listen(engine::Action<Signals::BoosterPurchasedSignal>(
        [this](Signals::BoosterPurchasedSignal s) { purchased.push_back(s); })));
    subs.push_back(
        bus.Listen(engine::Action<Signals::CoinShopRequestedSignal>([this](Signals::CoinShopRequestedSignal) { ++shop; })));
  }
  void TearDown() override {
    // The listeners capture the fixture, so they are dropped before anything else is taken down.
    subs.clear();
    // Takes the fake installed in SetUp out again, so the next test does not inherit it.
    Meta::AdServices::Reset();
    MenuScene::TearDown();
  }
  // Builds the popup with both purchase routes. It is not shown yet: tests call Present to choose
  // the booster and then ShowView.
  UI::BuyBoosterPopupView& Build() {
    Object& o = Object::Create("BuyBooster", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    auto& p = o.AddComponent<UI::BuyBoosterPopupView>();
    p.Type = ViewType::Active;
    // Static because the popup keeps a pointer to it after this function returns. It is
    // default-constructed, so the names, the price of 100 and the 3 charges the tests expect need
    // no entry added here.
    static const Boosters::BoosterCatalog empty;
    p.catalog = &empty;
    p.titleText = Add<engine::UiText>("Title", o);
    p.descriptionText = Add<engine::UiText>("Description", o);
    p.iconImage = Add<engine::UiImage>("Icon", o);
    p.glyphText = Add<engine::UiText>("Glyph", o);
    p.amountText = Add<engine::UiText>("Amount", o);
    p.adButton = Add<engine::UiButton>("Ad", o);
    // The caption is set before activation and no handle to it is passed on: the tests read it
    // through `adLabelText`, which the popup fills by itself.
    Add<engine::UiText>("AdLabel", p.adButton->Owner())->text = "Free";
    p.coinButton = Add<engine::UiButton>("Coin", o);
    p.coinCostText = Add<engine::UiText>("Price", p.coinButton->Owner());
    p.closeButton = Add<engine::UiButton>("Close", o);
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return p;
  }
  int Coins() const { return Meta::PlayerWallet::Current()->Coins(); }

  // Requests stay in the list after being answered, and Fail and Reward refer to them, so a later
  // request has a higher index.
  std::shared_ptr<paneltest::FakeAds> ads;
  Quorvel::Flow::Testing::FakeGameplayFlow flow;
  Quorvel::Flow::GameplayConfig flowConfig;
  Quorvel::Boosters::Testing::FakeBoosterService boosters;
  std::vector<Signals::BoosterPurchasedSignal> purchased;
  int shop = 0;
  std::vector<engine::Subscription> subs;
};

TEST_F(BuyBoosterTest, PresentTable) {
  // `amount` is what the popup advertises, `adLabel` the caption of the ad button. The coin route
  // gives 3 charges and the ad route `adCharges`; the caption needs its own count just when the
  // two differ and both routes are open.
  struct Case {
    const char* what;
    bool economy;
    int adCharges;
    bool coinRoute;
    const char* amount;
    const char* adLabel;
  };
  const Case cases[] = {
      {"coin and ad routes, different charges", true, 1, true, "x3", " <sprite=0> Free <size=75%>x1</size>"},
      {"equal charges keep the authored caption", true, 3, true, "x3", "Free"},
      {"economy off: ad only, the ad's charges", false, 2, false, "x2", "Free"},
  };
  // Reused across the rows on purpose: after the first row has put "x1" into the ad caption, the
  // second must get the plain "Free" back.
  UI::BuyBoosterPopupView& p = Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flowConfig.coinsEnabled = c.economy;
    boosters.adCharges = c.adCharges;
    p.Present(BoosterId::Bomb);
    EXPECT_EQ(p.CurrentBooster(), BoosterId::Bomb);
    EXPECT_EQ(p.titleText->text, "Bomb");
    EXPECT_EQ(p.descriptionText->text, "Use a Bomb for a powerful explosion!");
    EXPECT_EQ(p.coinButton->Owner().ActiveSelf(), c.coinRoute);
    EXPECT_EQ(p.amountText->text, c.amount);
    EXPECT_EQ(p.adLabelText->text, c.adLabel);
    EXPECT_FALSE(p.iconImage->Owner().ActiveSelf()) << "no icon: the glyph";
    EXPECT_TRUE(p.glyphText->Owner().ActiveSelf());
    // The price is checked just where the coin button is visible.
    if (c.coinRoute) {
      EXPECT_EQ(p.coinCostText->text, "100");
    }
  }
}

TEST_F(BuyBoosterTest, ACoinPurchaseGrantsOnceAndAnnouncesIt) {
  UI::BuyBoosterPopupView& p = Build();
  p.Present(BoosterId::TripleShot);
  p.ShowView();
  p.coinButton->Press();
  // 500 less the price of 100.
  EXPECT_EQ(Coins(), 400);
  EXPECT_EQ(boosters.Charges(BoosterId::TripleShot), 3);
  ASSERT_EQ(purchased.size(), 1u);
  EXPECT_EQ(purchased[0].BoosterId, static_cast<int>(BoosterId::TripleShot));
  EXPECT_EQ(purchased[0].ChargesGranted, 3);
  EXPECT_FALSE(p.IsShow());
  // The sale has closed the popup. Late presses on either button must not charge again, ask for an
  // ad or announce a second purchase.
  p.coinButton->Press();
  p.adButton->Press();
  EXPECT_EQ(Coins(), 400);
  EXPECT_TRUE(ads->requests.empty());
  EXPECT_EQ(purchased.size(), 1u);
}

TEST_F(BuyBoosterTest, ShortOfCoinsAsksForTheShopOnceAfterTheDelay) {
  // Half the price of 100, so the coin route must refuse.
  Meta::PlayerWallet::Current()->SetBalance(50);
  UI::BuyBoosterPopupView& p = Build();
  p.Present(BoosterId::BigCannon);
  p.ShowView();
  EXPECT_EQ(p.coinCostText->color, p.shortOfCoinsColor);
  p.coinButton->Press();
  p.coinButton->Press();  // a second deny schedules nothing more
  EXPECT_EQ(Coins(), 50);
  // Brackets the delay before the shop opens: no request after 0.25 s, one after 0.35 s. The
  // further second would reveal a second request left by the double press.
  StepFor(0.25);
  EXPECT_EQ(shop, 0);
  StepFor(0.1);
  EXPECT_EQ(shop, 1);
  StepFor(1.0);
  EXPECT_EQ(shop, 1);
  EXPECT_TRUE(purchased.empty());
  // 50 + 100 = 150 now covers the price, and the colour must change without another Present.
  Meta::PlayerWallet::Current()->Add(100);  // the price colour follows the wallet
  EXPECT_EQ(p.coinCostText->color, p.affordableColor);
}

TEST_F(BuyBoosterTest, AHiddenPopupDropsItsShopHandOff) {
  Meta::PlayerWallet::Current()->SetBalance(0);
  UI::BuyBoosterPopupView& p = Build();
  p.Present(BoosterId::BigCannon);
  p.ShowView();
  p.coinButton->Press();
  p.HideView();
  // Longer than the hand-off delay, so a request that outlived the hide would have arrived by now.
  StepFor(0.5);
  EXPECT_EQ(shop, 0);
}

TEST_F(BuyBoosterTest, TheAdRouteUsesTheBoostersPlacementAndSurvivesTheDestroy) {
  UI::BuyBoosterPopupView& p = Build();
  // Different from the 3 charges of the coin route, so the check on the granted amount tells which
  // route was used.
  boosters.adCharges = 2;
  p.Present(BoosterId::Bomb);
  p.ShowView();
  p.adButton->Press();
  ASSERT_EQ(ads->requests.size(), 1u);
  EXPECT_EQ(ads->requests[0].placement, "booster_Bomb");
  // The button is locked while an ad is being waited for, and a failed ad must unlock it for
  // another try.
  EXPECT_FALSE(p.adButton->interactable());
  ads->Fail();
  EXPECT_TRUE(p.adButton->interactable());
  p.adButton->Press();
  // Index 1 is the second request; the one at index 0 has already failed.
  ads->Reward(1);
  EXPECT_EQ(boosters.Charges(BoosterId::Bomb), 2);
  ASSERT_EQ(purchased.size(), 1u);

  UI::BuyBoosterPopupView& gone = Build();
  gone.Present(BoosterId::Bomb);
  gone.ShowView();
  gone.adButton->Press();
  // Destroyed with its ad still unanswered. The late reward is for index 2, after the two requests
  // of the first popup, and must not touch the destroyed view.
  Object::Destroy(gone.Owner());
  rt.Step(paneltest::Frame);
  ads->Reward(2);  // the answer finds no popup and does nothing
  EXPECT_EQ(purchased.size(), 1u);
}

// Nothing can hold the charges without a booster service: no purchase is announced, coins
// spent come back, the popup closes and the error is logged.
TEST_F(BuyBoosterTest, WithoutABoosterServiceNothingIsAnnouncedAndCoinsComeBack) {
  for (bool coins : {true, false}) {
    SCOPED_TRACE(coins ? "coins" : "ad");
    // Registered again in each round, because the round before ended with the service removed.
    Core::GameServices::Register<Boosters::IBoosterService>(&boosters);
    UI::BuyBoosterPopupView& p = Build();
    p.Present(BoosterId::RocketStrike);
    p.ShowView();
    // Removed once the popup is open, so the service is there for Present and gone at the moment
    // of the purchase.
    Core::GameServices::Unregister<Boosters::IBoosterService>();
    engine::LogCapture capture;
    if (coins) {
      p.coinButton->Press();
    } else {
      p.adButton->Press();
      // Answers the newest request; the coin round sends none, so here it is the one just made.
      ads->Reward(ads->requests.size() - 1);
    }
    // In the coin round the 100 spent are paid back, 500 - 100 + 100; in the ad round the wallet
    // is not touched.
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(purchased.empty());
    EXPECT_FALSE(p.IsShow());
    EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Error, "[BuyBoosterPopup] No booster service"));
  }
}

// ---- settings ---------------------------------------------------------------------------

class SettingsTest : public menutest::MenuScene {
 protected:
  // The time scale is global to the engine, so it is reset before and after a test; otherwise a
  // frozen or slowed scale would carry over into the next one.
  void SetUp() override {
    MenuScene::SetUp();
    authority = std::make_shared<Performance::TimeAuthority>(0.02f, 3);
    authority->ResetScale();
  }
  void TearDown() override {
    authority->ResetScale();
    MenuScene::TearDown();
  }
  // Builds the in-game settings popup around the fixture's time authority, so the test and the
  // popup act on the same pause requests.
  UI::SettingsGameplayPopupView& Build(bool home = true) {
    Object& o = Object::Create("SettingsInGame", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    auto& p = o.AddComponent<UI::SettingsGameplayPopupView>();
    p.Type = ViewType::Active;
    p.timeAuthority = authority;
    p.soundButton = Add<engine::UiButton>("Sound", o);
    p._soundImage = engine::HandleOf(p.soundButton->Owner().AddComponent<engine::UiImage>());
    p.closeButton = Add<engine::UiButton>("Close", o);
    p._txtVer = Add<engine::UiText>("Version", o);
    if (home) p.homeButton = Add<engine::UiButton>("Home", o);
    auto lib = std::make_shared<UI::SettingsSpriteLibrary>();
    // The first name is the icon for sound on, the second for sound off.
    lib->sound = {"soundOn", "soundOff"};
    p._sprites = lib;
    p.HomeClicked().Add(engine::Action<>([this] { ++homes; }));
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return p;
  }
  // Reads the scale the engine really runs at rather than what the authority reports, so the tests
  // see the effect on play.
  static float Scale() { return engine::Time::TimeScale(); }

  std::shared_ptr<Performance::TimeAuthority> authority;
  int homes = 0;
};

// The pause is one request on the time authority: closing gives back the scale of the first
// opening (a frozen frame resumes at full speed), and so does a popup disabled or destroyed
// while open.
TEST_F(SettingsTest, PauseAndResumeTable) {
  // The ways an open popup can go away. Disable and Destroy skip the hide calls, yet have to give
  // the pause back too.
  enum class End { Hide, HideInstant, Disable, Destroy };
  struct Case {
    const char* what;
    float before;
    bool secondShow;
    End end;
    float after;
  };
  const Case cases[] = {
      {"slow motion resumes slow", 0.3f, false, End::Hide, 0.3f},
      {"a frozen frame resumes at 1", 0.0f, false, End::Hide, 1.0f},
      {"a second show keeps the first scale", 0.3f, true, End::Hide, 0.3f},
      {"instant hide", 0.5f, false, End::HideInstant, 0.5f},
      {"disabled while open", 0.3f, false, End::Disable, 0.3f},
      {"destroyed while open", 0.3f, false, End::Destroy, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts each row on a known footing, since the row before ends at its own scale, such as 0.3.
    authority->ResetScale();
    authority->SetScale(c.before);
    UI::SettingsGameplayPopupView& p = Build();
    p.ShowView();
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_TRUE(p.Pausing());
    // The scale is 0 by now. If the second show recorded it as the scale to return to, closing
    // would resume at 1 as for a frozen frame, instead of at 0.3.
    if (c.secondShow) p.ShowView();
    switch (c.end) {
      case End::Hide: p.HideView(); break;
      case End::HideInstant: p.HideViewInstant(); break;
      case End::Disable: p.SetEnabled(false); break;
      case End::Destroy:
        Object::Destroy(p.Owner());
        // The pause is checked after a frame, once the destroy has gone through.
        rt.Step(paneltest::Frame);
        break;
    }
    EXPECT_FLOAT_EQ(Scale(), c.after);
    EXPECT_FALSE(authority->IsPaused());
  }
}

TEST_F(SettingsTest, APauseHeldElsewhereKeepsPlayFrozen) {
  authority->SetScale(0.6f);
  // Two requests are open once the popup shows. Closing it takes back its own, and the scale stays
  // 0 until this one is released too; then 0.6 returns.
  const int other = authority->RequestPause();
  UI::SettingsGameplayPopupView& p = Build();
  p.ShowView();
  p.HideView();
  EXPECT_EQ(Scale(), 0.0f);
  authority->ReleasePause(other);
  EXPECT_FLOAT_EQ(Scale(), 0.6f);
}

TEST_F(SettingsTest, HomeIsLockedUntilTheMenuIsOpen) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "menu open" : "menu closed");
    homes = 0;
    UI::SettingsGameplayPopupView& p = Build();
    // The popup asks this function whether Home may be used. While it answers false, a press
    // raises no event, leaves the popup open and makes the button punch; with true, the press
    // raises the event and closes the popup.
    p.SetHomeEnabledResolver([open] { return open; });
    p.ShowView();
    EXPECT_EQ(p.HomeLocked(), !open);
    p.homeButton->Press();
    EXPECT_EQ(homes, open ? 1 : 0);
    EXPECT_EQ(p.IsShow(), !open);
    if (!open) {
      StepFor(0.1);
      EXPECT_NE(p.homeButton->Transform().localScale(), engine::Vector3::one()) << "the locked button punches";
    }
    // In the locked round the popup is still open and holds the pause, so it is closed before the
    // next one is built.
    p.HideViewInstant();
  }
}

TEST_F(SettingsTest, VersionAndSwitchIcons) {
  // Set before Build, because the label is expected to be filled by then, ahead of any ShowView.
  engine::Application::SetVersion("1.2.3");
  AudioKit::AudioHelper::SetSoundEnabled(true);
  UI::SettingsGameplayPopupView& p = Build();
  EXPECT_EQ(p._txtVer->text, "v1.2.3");
  p.ShowView();
  const bool before = AudioKit::AudioHelper::SoundEnabled();
  p.soundButton->Press();
  EXPECT_NE(AudioKit::AudioHelper::SoundEnabled(), before);
  // The icon must match the switch as it now stands; the second press returns the setting to where
  // it was, so the test leaves it unchanged.
  EXPECT_EQ(p._soundImage->sprite, AudioKit::AudioHelper::SoundEnabled() ? "soundOn" : "soundOff");
  p.soundButton->Press();
  EXPECT_EQ(AudioKit::AudioHelper::SoundEnabled(), before);
  p.closeButton->Press();
  EXPECT_FALSE(p.IsShow());
}

TEST_F(SettingsTest, AMissingSpriteLibraryIsLogged) {
  engine::LogCapture capture;
  // Put together by hand because this is the menu variant of the settings popup, which Build does
  // not make. It gets no sprite library, and the warning is expected on activation, before a frame
  // has been stepped.
  Object& o = Object::Create("SettingsMenu", canvas->Transform());
  o.SetActive(false);
  o.AddComponent<engine::UiRect>();
  auto& p = o.AddComponent<UI::SettingsMenuPopupView>();
  p.languageButton = Add<engine::UiButton>("Language", o);
  o.SetActive(true);
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning,
                                        "[SettingsMenu] Missing SettingsSpriteLibrary — toggle icons will not swap."));
  p.languageButton->Press();
  StepFor(0.1);
  EXPECT_NE(p.languageButton->Transform().localScale(), engine::Vector3::one()) << "no language to pick: a punch";
}

// ---- rating -----------------------------------------------------------------------------

class RateTest : public menutest::MenuScene {
 protected:
  // Unlike the other builders, this one also shows the popup. Both events go into one list as
  // text, so a test can check their order as well as their number.
  UI::RatePopupView& Build() {
    Object& o = Object::Create("Rate", canvas->Transform());
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    auto& p = o.AddComponent<UI::RatePopupView>();
    p.Type = ViewType::Active;
    p.starOn = "on";
    p.starOff = "off";
    for (int i = 0; i < 5; ++i) {
      // The button at index i stands for a rating of i + 1, so pressing index 4 picks five stars.
      p.starButtons[static_cast<std::size_t>(i)] = Add<engine::UiButton>("Star", o);
      p.starImages[static_cast<std::size_t>(i)] =
          engine::HandleOf(p.starButtons[static_cast<std::size_t>(i)]->Owner().AddComponent<engine::UiImage>());
    }
    p.rateButton = Add<engine::UiButton>("Rate", o);
    p.closeButton = Add<engine::UiButton>("Close", o);
    p.Answered().Add(engine::Action<int>([this](int s) { events.push_back("answered " + std::to_string(s)); }));
    p.StoreOpened().Add(engine::Action<>([this] { events.push_back("store"); }));
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    p.ShowView();
    return p;
  }
  // Counts the stars bearing the "on" sprite, each comparison adding 0 or 1.
  int Lit(const UI::RatePopupView& p) const {
    int n = 0;
    for (const auto& i : p.starImages) n += i->sprite == "on";
    return n;
  }
  std::vector<std::string> events;
};

TEST_F(RateTest, FiveStarsLightInTurnAndRevealTheStore) {
  UI::RatePopupView& p = Build();
  EXPECT_FALSE(p.rateButton->Owner().ActiveSelf());
  p.starButtons[4]->Press();
  EXPECT_EQ(p.Picked(), 5);
  // Picking locks the stars, so the rating cannot change while they light up.
  EXPECT_FALSE(p.starButtons[0]->interactable());
  rt.Step(paneltest::Frame);
  EXPECT_EQ(Lit(p), 1);
  StepFor(0.15);
  EXPECT_EQ(Lit(p), 4);  // 0, 0.05, 0.1, 0.15
  StepFor(0.06);
  EXPECT_EQ(Lit(p), 5);  // the last at 0.2
  EXPECT_FALSE(p.rateButton->Owner().ActiveSelf()) << "the last punch still runs";
  // The last star lights at 0.2 s and its punch takes 0.28 s, so the sequence ends at 0.48 s. This
  // step goes from a little over 0.21 s to past 0.51 s.
  StepFor(0.3);
  EXPECT_TRUE(p.rateButton->Owner().ActiveSelf());
  EXPECT_TRUE(events.empty());
  p.rateButton->Press();
  // The store is opened before the answer is raised, and the answer comes with the press, not with
  // the pick.
  EXPECT_EQ(events, (std::vector<std::string>{"store", "answered 5"}));
  EXPECT_FALSE(p.IsShow());
}

TEST_F(RateTest, ThreeStarsCloseByThemselves) {
  UI::RatePopupView& p = Build();
  p.starButtons[2]->Press();
  // The third star lights at 0.1 s and punches for 0.28 s; the extra 0.02 s is margin.
  StepFor(0.1 + 0.28 + 0.02);  // the sequence ends with the last punch
  EXPECT_EQ(Lit(p), 3);
  EXPECT_FALSE(p.Lighting());
  EXPECT_TRUE(p.IsShow());
  // A low rating leaves the popup open for a moment before it closes: still unanswered 0.4 s after
  // this point, answered with 3 by 0.5 s.
  StepFor(0.4);
  EXPECT_TRUE(events.empty());
  StepFor(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"answered 3"}));
  EXPECT_FALSE(p.IsShow());
  EXPECT_FALSE(p.rateButton->Owner().ActiveSelf());
}

TEST_F(RateTest, CloseAnswersWithThePickAndOnlyOnce) {
  UI::RatePopupView& p = Build();
  p.closeButton->Press();
  EXPECT_EQ(events, (std::vector<std::string>{"answered 0"}));
  p.ShowView();  // a new showing starts unanswered with every star off
  EXPECT_EQ(Lit(p), 0);
  // Drops the "answered 0" of the first showing, so the list covers the second alone.
  events.clear();
  p.starButtons[1]->Press();
  StepFor(0.4);  // lit; the low-rating close is pending
  p.closeButton->Press();
  // Long enough for the pending close to fire. If the close button had not cancelled it, a second
  // "answered 2" would follow.
  StepFor(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{"answered 2"}));
}

TEST_F(RateTest, TheStoreAnswerIsAtLeastTheStoreMinimum) {
  UI::RatePopupView& p = Build();
  p.minStarsForStore = 4;
  // Switched on by hand, as the button normally appears after a high pick. No star is picked here,
  // so the rating of 0 is raised to the minimum of 4.
  p.rateButton->Owner().SetActive(true);
  p.rateButton->Press();
  EXPECT_EQ(events, (std::vector<std::string>{"store", "answered 4"}));
}

}  // namespace
