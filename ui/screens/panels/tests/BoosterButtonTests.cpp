/*
 * Drives a real booster button against a fake booster service and a fake ad service. Each test
 * wires a button through Build, edits the service's state, steps a frame so the view can read it,
 * and then checks the widgets or the emitted signals. Ads stay open until the test answers them by
 * index, which lets a test destroy the button or press it again while one is pending.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Signals.h"
#include "meta/boosters/BoosterCatalog.h"
#include "meta/contracts/testing/FakeBoosterService.h"
#include "meta/economy/RewardedAds.h"
#include "ui/screens/panels/BoosterButtonView.h"
#include "ui/screens/panels/tests/FakeAds.h"
#include "ui/screens/panels/tests/PanelTestScene.h"

namespace {

using namespace Quorvel;
using Boosters::BoosterId;
using engine::Object;
using UI::BoosterButtonView;

// Owns the fakes and builds the widget tree. The service is registered by address, so it lives in
// the fixture and not in a test's local scope.
class BoosterButtonTest : public paneltest::PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    Core::GameServices::Register<Boosters::IBoosterService>(&boosters);
    ads = paneltest::FakeAds::Install();
  }
  void TearDown() override {
    // The ad service is installed globally, so it is reset here to keep this test's fake from
    // reaching the next one.
    Meta::AdServices::Reset();
    PanelScene::TearDown();
  }
  // Returns a fully wired button that has already run one frame. Service state that should affect
  // the first refresh has to be set before the call.
  BoosterButtonView& Build(BoosterId id, const std::function<void(BoosterButtonView&)>& beforeStart = {}) {
    Object& o = Object::Create("Booster", canvas->Transform());
    // Kept inactive while components and handles are attached, so the view starts only when
    // everything is in place. beforeStart runs in that window, which makes it the spot for fields
    // the view reads at start.
    o.SetActive(false);
    o.AddComponent<engine::UiRect>();
    o.AddComponent<engine::UiButton>();
    BoosterButtonView& b = o.AddComponent<BoosterButtonView>();
    b.booster = id;
    b.iconImage = Add<engine::UiImage>("Icon", o);
    b.activeFill = Add<engine::UiImage>("Fill", o);
    b.remainingText = Add<engine::UiText>("Remaining", o);
    auto badge = Add<engine::UiImage>("Badge", o);
    b.chargeBadge = engine::HandleOf(badge->Owner());
    b.chargeText = Add<engine::UiText>("Charges", badge->Owner());
    // The coin and video icons are children of the plus badge, so each shows only when the badge
    // does.
    auto plus = Add<engine::UiImage>("Plus", o);
    b.plusBadge = engine::HandleOf(plus->Owner());
    b.plusIcon = engine::HandleOf(Add<engine::UiImage>("Coin", plus->Owner())->Owner());
    b.videoIcon = engine::HandleOf(Add<engine::UiImage>("Video", plus->Owner())->Owner());
    auto lock = Add<engine::UiImage>("Lock", o);
    b.lockedOverlay = engine::HandleOf(lock->Owner());
    b.lockLevelText = Add<engine::UiText>("LockLevel", lock->Owner());
    if (beforeStart) beforeStart(b);
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return b;
  }
  static bool On(const engine::Handle<engine::Object>& h) { return h->ActiveSelf(); }

  Quorvel::Boosters::Testing::FakeBoosterService boosters;
  std::shared_ptr<paneltest::FakeAds> ads;
};

// Each row changes the service and steps a frame; the button mirrors it.
TEST_F(BoosterButtonTest, RefreshMirrorsTheService) {
  // A reference into the fake, so the edits in the loop below reach the service directly.
  auto& st = boosters.Of(BoosterId::Bomb);
  st.unlocked = false;
  st.unlockLevel = 5;
  BoosterButtonView& b = Build(BoosterId::Bomb);
  struct Row {
    const char* what;
    bool unlocked;
    int charges;
    bool active, awaiting, canActivate, allowed;
    bool lock, badge, plus, interactable;
    std::string chargeText;
    float pulse;
    int punches;  // badge punches so far
  };
  // The order matters, because all rows run on one button and punches add up. Going from 0 to 3
  // charges gives the single punch; the later drops to 2 and 1 add none. Arming and running differ
  // only in the pulse, 0.12 against 0.05.
  const Row rows[] = {
      {"locked", false, 0, false, false, false, true, true, false, false, false, "", 0, 0},
      {"unlocked, empty", true, 0, false, false, false, true, false, false, true, true, "0", 0, 0},
      {"gains three", true, 3, false, false, true, true, false, true, false, true, "3", 0, 1},
      {"armed", true, 2, true, true, false, true, false, false, false, false, "2", 0.12f, 1},
      {"running", true, 2, true, false, false, true, false, false, false, false, "2", 0.05f, 1},
      {"spent down", true, 1, false, false, true, true, false, true, false, true, "1", 0, 1},
      {"charges but cannot fire", true, 1, false, false, false, true, false, true, false, false, "1", 0, 1},
      {"boosters not allowed", true, 0, false, false, false, false, false, false, true, false, "0", 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    st.unlocked = r.unlocked;
    st.charges = r.charges;
    st.active = r.active;
    st.awaiting = r.awaiting;
    st.canActivate = r.canActivate;
    boosters.allowed = r.allowed;
    // The same for each row, but checked only where the booster is active.
    st.remaining = 0.5f;
    st.label = "0:05";
    rt.Step(paneltest::Frame);
    EXPECT_EQ(On(b.lockedOverlay), r.lock);
    EXPECT_EQ(On(b.chargeBadge), r.badge);
    EXPECT_EQ(On(b.plusBadge), r.plus);
    EXPECT_EQ(b.button->interactable(), r.interactable);
    // The charge text is left unchecked while locked, as the lock overlay covers that state.
    if (!r.lock) {
      EXPECT_EQ(b.chargeText->text, r.chargeText);
    }
    EXPECT_FLOAT_EQ(b.PulseAmount(), r.pulse);
    EXPECT_EQ(b.BadgePunches(), r.punches);
    EXPECT_EQ(b.activeFill->Owner().ActiveSelf(), r.active);
    if (r.active) {
      EXPECT_FLOAT_EQ(b.activeFill->fillAmount, 0.5f);
      EXPECT_EQ(b.remainingText->text, "0:05");
    }
    if (r.lock) {
      EXPECT_EQ(b.lockLevelText->text, "Lv 5");
    }
    if (r.plus) {
      EXPECT_FALSE(On(b.plusIcon));  // no coin economy here: the video icon
      EXPECT_TRUE(On(b.videoIcon));
    }
  }
}

TEST_F(BoosterButtonTest, EmptyBoosterWithoutCoinsPlaysTheAdAndGrantsAtLeastOne) {
  BoosterButtonView& b = Build(BoosterId::Bomb);
  std::vector<Signals::BoosterPurchasedSignal> bought;
  auto sub = bus.Listen(engine::Action<Signals::BoosterPurchasedSignal>(
      [&](Signals::BoosterPurchasedSignal s) { bought.push_back(s); }));
  // The service offers no charges per ad, yet the grant below is expected to be 1: a watched ad
  // has to give something.
  boosters.adCharges = 0;
  b.button->Press();
  b.button->Press();  // one ad at a time (and the button is locked meanwhile)
  // Stops the test here on a mismatch, since the next line indexes the list.
  ASSERT_EQ(ads->requests.size(), 1u);
  EXPECT_EQ(ads->requests[0].placement, "booster_hud_Bomb");
  EXPECT_TRUE(b.AdRunning());
  EXPECT_FALSE(b.button->interactable());
  ads->Reward();
  EXPECT_EQ(boosters.Of(BoosterId::Bomb).charges, 1);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].ChargesGranted, 1);
  EXPECT_FALSE(b.AdRunning());

  // A failed ad makes the button usable again without a grant.
  boosters.Of(BoosterId::Bomb).charges = 0;
  rt.Step(paneltest::Frame);
  b.button->Press();
  // Answered requests stay in the list, so the second ad is index 1 and the third is index 2.
  ads->Fail(1);
  EXPECT_EQ(boosters.Of(BoosterId::Bomb).charges, 0);
  EXPECT_TRUE(b.button->interactable());

  // An answer after the button is gone grants the charges but touches no dead button.
  b.button->Press();
  ASSERT_EQ(ads->requests.size(), 3u);
  Object::Destroy(b.Owner());
  // The step lets the destruction take effect before the ad is answered.
  rt.Step(paneltest::Frame);
  ads->Reward(2);
  // The player keeps the charge, but the purchase signal is not sent a second time, so the list
  // stays at one.
  EXPECT_EQ(boosters.Of(BoosterId::Bomb).charges, 1);
  EXPECT_EQ(bought.size(), 1u);
}

TEST_F(BoosterButtonTest, LockedTapsAreGuardedAndActivationPunches) {
  auto& st = boosters.Of(BoosterId::RocketStrike);
  // Locked at 8 with the player at 6, two different numbers, so swapped fields in the signal would
  // be caught.
  st.unlocked = false;
  st.unlockLevel = 8;
  boosters.playerLevel = 6;
  BoosterButtonView& b = Build(BoosterId::RocketStrike);
  std::vector<Signals::BoosterLockedTappedSignal> taps;
  auto sub = bus.Listen(engine::Action<Signals::BoosterLockedTappedSignal>(
      [&](Signals::BoosterLockedTappedSignal s) { taps.push_back(s); }));
  engine::PointerEvent click;
  b.OnPointerClick(click);
  StepFor(0.1);
  b.OnPointerClick(click);  // inside the 0.2 s guard
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].UnlockLevel, 8);
  EXPECT_EQ(taps[0].PlayerLevel, 6);
  // This tap comes 0.25 s after the first but only 0.15 s after the ignored one. It counts only if
  // an ignored tap does not restart the guard.
  StepFor(0.15);
  b.OnPointerClick(click);
  EXPECT_EQ(taps.size(), 2u);

  boosters.allowed = false;  // silences locked taps
  // Longer than the guard, so the silence that follows comes from boosters not being allowed and
  // not from the timing.
  StepFor(0.3);
  b.OnPointerClick(click);
  EXPECT_EQ(taps.size(), 2u);

  boosters.allowed = true;
  st.unlocked = true;
  st.charges = 2;
  st.canActivate = true;
  // The view reads the unlocked state on this frame; the press after it goes to activation.
  rt.Step(paneltest::Frame);
  b.button->Press();
  EXPECT_EQ(boosters.activations, 1);
  // With charges in hand the press must not open an ad.
  EXPECT_TRUE(ads->requests.empty());
}

}  // namespace

namespace {

// The catalogue fills an icon image that has no sprite and hides the fallback glyph.
TEST_F(BoosterButtonTest, CatalogIconReplacesTheGlyphOnlyWhereItHasOne) {
  auto catalog = std::make_shared<Boosters::BoosterCatalog>();
  // Bomb has an icon, TripleShot has an entry with a blank one, and RocketStrike is left out,
  // which covers the three outcomes of a lookup.
  catalog->entries = {{BoosterId::Bomb, "booster_Bomb", "", ""}, {BoosterId::TripleShot, "", "", ""}};
  struct Case {
    const char* what;
    BoosterId id;
    std::string authoredSprite;
    std::string sprite;
    bool glyphShown;
  } cases[] = {{"an icon from the catalogue", BoosterId::Bomb, "", "booster_Bomb", false},
               {"an authored sprite stays", BoosterId::Bomb, "mine", "mine", true},
               {"a blank catalogue icon", BoosterId::TripleShot, "", "", true},
               {"no catalogue entry", BoosterId::RocketStrike, "", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the button starts, because the choice between icon and glyph is checked right
    // after Build.
    BoosterButtonView& b = Build(c.id, [&](BoosterButtonView& v) {
      v.catalog = catalog;
      v.iconImage->sprite = c.authoredSprite;
      v.glyphLabel = engine::HandleOf(Add<engine::UiText>("Glyph", v.Owner())->Owner());
    });
    EXPECT_EQ(b.iconImage->sprite, c.sprite);
    // Aspect is preserved exactly when the sprite came from the catalogue; an authored sprite
    // keeps its own setting and its glyph.
    EXPECT_EQ(b.iconImage->preserveAspect, !c.glyphShown);
    EXPECT_EQ(On(b.glyphLabel), c.glyphShown);
    // Removed at once, so the next case does not share the canvas with this button.
    Object::DestroyImmediate(b.Owner());
  }
}

}  // namespace
