/*
 * Drives the coin shop through its public surface, with a hand-moved clock and a fake ad service
 * in place of the real ones. The stacking arithmetic is checked first as a pure function; the
 * remaining tests build a live page and step frames. The fixture listens on the event bus and
 * records coin awards, so a test can tell a payout by signal from one that goes straight to the
 * wallet. Time has two sources here: the clock decides how much cooldown is left, and stepped
 * frames let tickers and animations run. A test that needs both must move both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Signals.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiText.h"
#include "meta/economy/Clock.h"
#include "meta/economy/MetaGates.h"
#include "meta/economy/PlayerWallet.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/ShopSectionStack.h"
#include "ui/screens/menu/tests/MenuTestScene.h"
#include "ui/screens/panels/tests/FakeAds.h"

namespace {

using namespace Quorvel;
using engine::Object;
using UI::CoinShopConfig;
using UI::CoinShopPack;
using UI::CoinShopPackView;
using UI::CoinShopPage;
using UI::PackKind;
using UI::ShopSectionStack;

// The spare height is the viewport minus the sum of the sections, and the lead is that spare times
// the anchor: 1000 - 700 = 300, and 300 * 0.45 = 135. Each top is the lead plus the heights above
// it, so the second section starts at 135 + 300 = 435.
TEST(ShopSectionStackTest, SolveTable) {
  struct Case {
    const char* what;
    std::vector<float> heights;
    float viewport, anchor;
    float content, lead;
    bool scrollable;
    std::vector<float> tops;
  };
  // The fit has one unit of slack: 700 of content in a 699 viewport still counts as fitting and
  // takes the viewport's height, while 698 scrolls with the full 700. A negative height such as
  // -50 counts as zero, yet its section keeps an entry in the tops so that indices still match.
  const Case cases[] = {
      {"short page sits at the anchor", {300, 400}, 1000, 0.45f, 1000, 135, false, {135, 435}},
      {"one unit taller still fits", {300, 400}, 699, 0.45f, 699, 0, false, {0, 300}},
      {"two units taller scrolls", {300, 400}, 698, 0.45f, 700, 0, true, {0, 300}},
      {"no viewport: content is the sum", {300, 400}, 0, 0.45f, 700, 0, true, {0, 300}},
      {"empty sections take no room", {300, 0, -50, 400}, 1000, 0.45f, 1000, 135, false, {135, 435, 435, 435}},
      {"anchor clamped to the bottom", {300, 400}, 1000, 3.0f, 1000, 300, false, {300, 600}},
      {"anchor clamped to the top", {300, 400}, 1000, -1.0f, 1000, 0, false, {0, 300}},
      {"no sections", {}, 800, 0.5f, 800, 400, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Six stale values go in, more than any case has sections. Comparing the whole vector
    // afterwards proves that Solve resizes the output as well as overwriting it, down to empty
    // when there are no sections.
    std::vector<float> tops{9, 9, 9, 9, 9, 9};
    const UI::ShopSectionStackResult r = ShopSectionStack::Solve(c.heights, c.viewport, c.anchor, tops);
    EXPECT_FLOAT_EQ(r.ContentHeight, c.content);
    EXPECT_FLOAT_EQ(r.Lead, c.lead);
    EXPECT_EQ(r.Scrollable, c.scrollable);
    EXPECT_EQ(tops, c.tops);
  }
}

// Time stands still unless a test moves it, so remaining seconds can be compared exactly. Local
// and UTC time are the same value, which keeps time zones out of the results.
class FixedClock final : public Meta::IClock {
 public:
  std::int64_t now = Meta::Ticks::Epoch2000;
  std::int64_t LocalNow() const override { return now; }
  std::int64_t UtcNow() const override { return now; }
  void Advance(int seconds) { now += seconds * Meta::Ticks::PerSecond; }
};

// Each test gets an empty wallet, a fresh fake ad service and a list of the award signals seen on
// the bus.
class ShopTest : public menutest::MenuScene {
 protected:
  void SetUp() override {
    MenuScene::SetUp();
    // The economy code is handed the address of a fixture member, so TearDown has to take it back
    // before the fixture is destroyed.
    Meta::ShopFreeCoins::SetClock(&clock);
    ads = paneltest::FakeAds::Install();
    Meta::PlayerWallet::Current()->SetBalance(0);
    subs.push_back(bus.Listen(
        engine::Action<Signals::CoinsAwardedSignal>([this](Signals::CoinsAwardedSignal s) { awarded.push_back(s); })));
  }
  void TearDown() override {
    // The listeners capture this fixture, so they are dropped first, before the base class takes
    // the scene down.
    subs.clear();
    Meta::AdServices::Reset();
    Meta::ShopFreeCoins::SetClock(nullptr);
    MenuScene::TearDown();
  }

  CoinShopPackView& Card(Object& parent, const char* name) {
    engine::UiRect& r = Node(name, parent, {0.5f, 1}, {0.5f, 1}, {300, 200});
    // The card stays inactive while its component is added and its parts are wired, and is
    // switched on only when every reference is set. Build treats the page the same way.
    r.Owner().SetActive(false);
    auto& card = r.Owner().AddComponent<CoinShopPackView>();
    card.iconImage = Add<engine::UiImage>("Icon", r.Owner());
    card.amountText = Add<engine::UiText>("Amount", r.Owner());
    card.freeButton = Add<engine::UiButton>("Free", r.Owner());
    card.freeText = Add<engine::UiText>("FreeText", card.freeButton->Owner());
    card.freeVideoIcon = engine::HandleOf(Node("Video", card.freeButton->Owner()).Owner());
    card.iconSparkles = Sparkles(r.Owner());
    r.Owner().SetActive(true);
    return card;
  }

  // Builds a whole page and returns it still unshown; the test calls ShowView itself. The number
  // of cards is independent of the number of packs, which lets a test leave a card without a pack.
  // Calling it again adds another page beside the earlier one, and the fixture's config then
  // refers to the newest.
  CoinShopPage& Build(std::shared_ptr<CoinShopConfig> cfg, int cards = 2, std::vector<float> heights = {300, 400}) {
    config = cfg;
    Object& o = Object::Create("CoinShop", canvas->Transform());
    o.SetActive(false);
    auto& rect = o.AddComponent<engine::UiRect>();
    rect.SetSizeDelta({540, 1000});
    auto& page = o.AddComponent<CoinShopPage>();
    page.Type = ViewType::Active;
    page.CanvasGroup = engine::HandleOf(o.AddComponent<engine::CanvasGroup>());
    page.config = cfg;
    engine::UiRect& viewport = Node("Viewport", o, {0, 0}, {1, 1}, {0, 0});
    auto& scroll = viewport.Owner().AddComponent<engine::UiScrollRect>();
    engine::UiRect& content = Node("Content", viewport.Owner(), {0, 1}, {1, 1}, {0, 100});
    // Content and sections hang from their top edge, so a section whose top is 135 units down has
    // an anchored y of -135. The expectations in the stacking test rely on this sign.
    content.SetPivot({0.5f, 1});
    scroll.content = engine::HandleOf(content);
    scroll.viewport = engine::HandleOf(viewport);
    page.scroll = engine::HandleOf(scroll);
    for (std::size_t i = 0; i < heights.size(); ++i) {
      engine::UiRect& s = Node("Section", content.Owner(), {0, 1}, {1, 1}, {0, heights[i]});
      s.SetPivot({0.5f, 1});
      page.sections.push_back(engine::HandleOf(s));
    }
    // All cards go into the first section, so heights must hold at least one entry.
    Object& host = page.sections.front()->Owner();
    for (int i = 0; i < cards; ++i) page.packs.push_back(engine::HandleOf(Card(host, "Card")));
    page.closeButton = Add<engine::UiButton>("Close", o);
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return page;
  }
  // The default of 0 seconds means no cooldown at all: such a page reports NoFreeCoins and its
  // free pack can be claimed again at once.
  static std::shared_ptr<CoinShopConfig> Config(std::vector<CoinShopPack> packs, int cooldown = 0) {
    auto c = std::make_shared<CoinShopConfig>();
    c->packs = std::move(packs);
    c->freeCooldownSeconds = cooldown;
    return c;
  }

  FixedClock clock;
  std::shared_ptr<paneltest::FakeAds> ads;
  std::shared_ptr<CoinShopConfig> config;
  std::vector<Signals::CoinsAwardedSignal> awarded;
  std::vector<engine::Subscription> subs;
};

// Below an hour the text is minutes and seconds, both padded; from an hour up an unpadded hour
// leads. 3725 = 1 * 3600 + 2 * 60 + 5 gives 1:02:05. Zero and negative values both mean ready, and
// the video icon is visible only in that state.
TEST_F(ShopTest, CooldownTextsAndTheReadyButton) {
  CoinShopPage& page = Build(Config({{PackKind::RewardedAd, 50, "coin"}}), 1);
  page.ShowView();
  CoinShopPackView& card = *page.packs[0];
  struct Case {
    int seconds;
    const char* text;
    bool ready;
  };
  const Case cases[] = {{3725, "1:02:05", false}, {65, "01:05", false}, {1, "00:01", false}, {0, "Free", true}, {-5, "Free", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    card.SetCooldown(c.seconds);
    EXPECT_EQ(card.freeText->text, c.text);
    EXPECT_EQ(card.freeButton->interactable(), c.ready);
    EXPECT_EQ(card.freeVideoIcon->ActiveSelf(), c.ready);
  }
}

// A wait is reported only when there is a config, a cooldown above zero and a rewarded pack;
// otherwise the answer is NoFreeCoins. That is distinct from 0, which means a free pack can be
// claimed now. In the last case 60 - 20 leaves 40.
TEST_F(ShopTest, SecondsUntilFreeCoinReady) {
  struct Case {
    const char* what;
    bool config;
    std::vector<CoinShopPack> packs;
    int cooldown;
    bool claimed;
    int expected;
  };
  const int none = CoinShopPage::NoFreeCoins;
  const Case cases[] = {
      {"no config", false, {}, 60, false, none},
      {"no cooldown", true, {{PackKind::RewardedAd, 50, ""}}, 0, true, none},
      {"no rewarded pack, even with a cooldown", true, {{PackKind::Paid, 500, ""}}, 60, true, none},
      {"never claimed: ready", true, {{PackKind::RewardedAd, 50, ""}}, 60, false, 0},
      {"claimed 20 s ago", true, {{PackKind::Paid, 500, ""}, {PackKind::RewardedAd, 50, ""}}, 60, true, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The claim is kept in the stored preferences, which outlive a page, so it is wiped before
    // each case. The clock is not wound back, which does no harm because only the time since the
    // claim counts.
    engine::StoredPreferences::DeleteAll();
    if (c.claimed) {
      Meta::ShopFreeCoins::MarkClaimed();
      clock.Advance(20);
    }
    CoinShopPage& page = Build(Config(c.packs, c.cooldown));
    // Build needs a config to pass on, so the missing one is made by dropping the page's reference
    // afterwards.
    if (!c.config) page.config.reset();
    EXPECT_EQ(page.SecondsUntilFreeCoinReady(), c.expected);
  }
}

TEST_F(ShopTest, CardsFollowTheCatalogueAndRankByValue) {
  CoinShopPage& single = Build(Config({{PackKind::RewardedAd, 50, "coin"}}), 2);
  single.ShowView();
  EXPECT_TRUE(single.packs[0]->Owner().ActiveSelf());
  EXPECT_FALSE(single.packs[1]->Owner().ActiveSelf()) << "a card without a pack is hidden";
  EXPECT_EQ(single.packs[0]->amountText->text, "50");
  EXPECT_FLOAT_EQ(single.packs[0]->iconSparkles->intensity, 1.6f) << "the largest pack has rank 1";

  CoinShopPage& two = Build(Config({{PackKind::RewardedAd, 100, ""}, {PackKind::Paid, 400, "coin"}}), 2);
  two.ShowView();
  // The intensity runs from 0.55 to 1.6 with the rank. 100 is a quarter of the largest pack, 400,
  // and ranks 0.5, so the expected value is 0.55 + 0.5 * 1.05 = 1.075.
  EXPECT_FLOAT_EQ(two.packs[0]->iconSparkles->intensity, 0.55f + 0.5f * (1.6f - 0.55f)) << "a quarter ranks 0.5";
  EXPECT_FALSE(two.packs[0]->iconSparkles->Owner().ActiveSelf()) << "no icon, no sparkles";
  EXPECT_FALSE(two.packs[0]->iconImage->Enabled());
  // Only the rewarded pack offers the free button; the paid card hides it.
  EXPECT_TRUE(two.packs[0]->freeButton->Owner().ActiveSelf());
  EXPECT_FALSE(two.packs[1]->freeButton->Owner().ActiveSelf());
}

// Follows one claim from press to payout to cooldown. The order matters: the board is locked from
// the press until the ad answers, the coins are awarded on the reward, and only then does the 65
// second wait begin.
TEST_F(ShopTest, TheFreePackPaysAfterTheAdThenCoolsDown) {
  CoinShopPage& page = Build(Config({{PackKind::RewardedAd, 50, "coin"}}, 65), 1);
  page.ShowView();
  CoinShopPackView& card = *page.packs[0];
  EXPECT_EQ(card.freeText->text, "Free");
  EXPECT_FALSE(page.CoinFlyOrigin());
  card.freeButton->Press();
  ASSERT_EQ(ads->requests.size(), 1u);
  EXPECT_EQ(ads->requests[0].placement, "coin_shop_free");
  EXPECT_TRUE(page.IsBusy());
  EXPECT_FALSE(card.freeButton->interactable());
  page.HideView();  // ignored while the ad runs
  EXPECT_TRUE(page.IsShow());
  ads->Reward();
  ASSERT_EQ(awarded.size(), 1u);
  EXPECT_EQ(awarded[0].Amount, 50);
  EXPECT_EQ(awarded[0].Source, "shop_free_ad");
  EXPECT_FALSE(awarded[0].Purchased);
  EXPECT_FALSE(page.IsBusy());
  EXPECT_EQ(page.CoinFlyOrigin(), card.CoinAnchor());
  EXPECT_EQ(Particles(card.iconSparkles), card.grantedSparkleBurst);
  EXPECT_EQ(card.freeText->text, "01:05");
  EXPECT_FALSE(card.freeButton->interactable()) << "unlocking the board keeps the cooldown";
  EXPECT_EQ(page.SecondsUntilFreeCoinReady(), 65);

  StepFor(0.5);
  // The button is disabled during the cooldown, so the page is called directly to show that it
  // refuses by itself: no second ad request is made. The clock has not moved since the reward, so
  // the full wait still applies.
  page.BuyWithAd(page.config->packs[0], &card);  // a claim while cooling down is refused
  EXPECT_EQ(ads->requests.size(), 1u);
  EXPECT_TRUE(card.Animating()) << "the card shakes";

  // The ticker counts down on real time and stops once ready.
  page.HideViewInstant();
  page.ShowView();
  EXPECT_TRUE(page.Ticking());
  // 65 - 2 leaves 63 seconds, shown as 01:03 once the stepped frames have let the ticker redraw.
  // The later 63 seconds bring the wait to exactly 0, which turns the text to Free and ends the
  // ticking.
  clock.Advance(2);
  StepFor(1.05);
  EXPECT_EQ(card.freeText->text, "01:03");
  clock.Advance(63);
  StepFor(1.05);
  EXPECT_EQ(card.freeText->text, "Free");
  EXPECT_FALSE(page.Ticking());
}

// The cooldown starts with the reward, not with the press. Although 60 seconds are configured, a
// failed ad leaves 0 to wait and the player can try again at once.
TEST_F(ShopTest, AFailedAdUnlocksTheBoardAndRefuses) {
  CoinShopPage& page = Build(Config({{PackKind::RewardedAd, 50, ""}}, 60), 1);
  page.ShowView();
  page.packs[0]->freeButton->Press();
  ads->Fail();
  EXPECT_FALSE(page.IsBusy());
  EXPECT_TRUE(page.packs[0]->freeButton->interactable());
  EXPECT_TRUE(page.packs[0]->Animating()) << "the card shakes";
  EXPECT_TRUE(awarded.empty());
  EXPECT_EQ(page.SecondsUntilFreeCoinReady(), 0) << "nothing was stored";
}

// The ad's answers hold handles: a page or card gone by then is not touched, and an earned
// reward is still paid.
TEST_F(ShopTest, LateAdAnswersOutliveThePageAndTheCard) {
  for (bool rewarded : {true, false}) {
    SCOPED_TRACE(rewarded ? "rewarded" : "failed");
    // Both rounds share one fixture, so requests and awards from the first must not be counted in
    // the second.
    ads->requests.clear();
    awarded.clear();
    CoinShopPage& page = Build(Config({{PackKind::RewardedAd, 50, ""}}), 1);
    page.ShowView();
    page.packs[0]->freeButton->Press();
    Object::Destroy(page.packs[0]->Owner());
    Object::Destroy(page.Owner());
    // A frame passes between the Destroy calls and the ad's answer, so the callbacks run when the
    // page and card are already gone.
    rt.Step(paneltest::Frame);
    if (rewarded)
      ads->Reward();
    else
      ads->Fail();
    EXPECT_EQ(awarded.size(), rewarded ? 1u : 0u);
  }
}

// With no bus registered, Award adds to the wallet itself. The balance starts at 0 from SetUp, so
// 80 shows that the first call paid once and that an amount of 0 added nothing.
TEST_F(ShopTest, WithoutABusTheCoinsGoStraightToTheWallet) {
  Core::GameServices::Unregister<Core::IEventBus>();
  CoinShopPage::Award(80, "shop_free_ad", "");
  CoinShopPage::Award(0, "shop_free_ad", "");
  EXPECT_EQ(Meta::PlayerWallet::Current()->Coins(), 80);
  EXPECT_TRUE(awarded.empty());
}

TEST_F(ShopTest, SectionsStackAndGlideToTheirNewPlaces) {
  CoinShopPage& page = Build(Config({{PackKind::RewardedAd, 50, "coin"}}), 1, {300, 400});
  page.ShowView();
  auto y = [&](int i) { return page.sections[static_cast<std::size_t>(i)]->anchoredPosition().y; };
  // Viewport 1000 high, anchor 0.45: the page sits 135 below the top.
  EXPECT_NEAR(y(0), -135.0f, 0.5f);
  EXPECT_NEAR(y(1), -435.0f, 0.5f);
  EXPECT_FALSE(page.scroll->vertical);
  EXPECT_NEAR(page.scroll->content->sizeDelta().y, 1000.0f, 0.5f);

  // With the first section hidden the sum is 400, the spare 600 and the lead 600 * 0.45 = 270.
  // Redraw(true) glides the second section from -435 to -270, and the 0.6 seconds stepped below
  // outlast that glide.
  page.sections[0]->Owner().SetActive(false);
  page.Redraw(true);
  EXPECT_TRUE(page.Gliding());
  EXPECT_NEAR(y(1), -435.0f, 0.5f) << "it starts where it was";
  StepFor(0.6);
  EXPECT_FALSE(page.Gliding());
  EXPECT_NEAR(y(1), -(1000.0f - 400.0f) * 0.45f, 0.5f);

  page.sections[0]->Owner().SetActive(true);
  // 900 + 400 = 1300 exceeds the 1000 viewport, so the lead falls to 0, scrolling is switched on
  // and the second section starts at -900. Redraw(false) puts everything in place at once.
  page.sections[0]->SetSizeDelta({0, 900});
  page.Redraw(false);
  EXPECT_FALSE(page.Gliding());
  EXPECT_TRUE(page.scroll->vertical);
  EXPECT_NEAR(page.scroll->content->sizeDelta().y, 1300.0f, 0.5f);
  EXPECT_NEAR(y(1), -900.0f, 0.5f);

  // A taller page (say, a rotated screen) stacks again by itself, without a glide.
  page.sections[0]->SetSizeDelta({0, 300});
  // No Redraw is called here; the page notices the new size during the frame. The spare is 1400 -
  // 700 = 700, which puts the first section at -315.
  page.Owner().GetComponent<engine::UiRect>()->SetSizeDelta({540, 1400});
  rt.Step(paneltest::Frame);
  EXPECT_FALSE(page.Gliding());
  EXPECT_FALSE(page.scroll->vertical);
  EXPECT_NEAR(y(0), -(1400.0f - 700.0f) * 0.45f, 0.5f);
}

TEST_F(ShopTest, AnAnimatedHideIsPendingUntilTheMotionEnds) {
  CoinShopPage& page = Build(Config({{PackKind::RewardedAd, 50, ""}}), 1);
  auto& motion = page.Owner().AddComponent<menutest::RecordingMotion>();
  // The hide motion takes 0.25 seconds. Until it ends the page is closing and still counts as
  // shown; the 0.3 seconds stepped below carry it past the end.
  motion.hide = 0.25f;
  page.motion = engine::HandleOf<ViewMotion>(motion);
  page.ShowView();
  EXPECT_EQ(motion.shows, 1);
  page.closeButton->Press();
  EXPECT_TRUE(page.IsClosing());
  EXPECT_TRUE(page.IsShow());
  StepFor(0.3);
  EXPECT_FALSE(page.IsClosing());
  EXPECT_FALSE(page.IsShow());
}

}  // namespace
