/*
 * Builds the whole set of menu panels through MenuPanels::Build and checks the resulting world
 * rectangles, sprites and colours rather than single methods. The screen is set up before each
 * build, and time is stepped by hand so that motions come to rest before anything is measured. The
 * first two tests repeat this for each entry of LayoutScreens. Each pass ends by destroying its
 * canvas and stepping a frame, so that the next one starts with its own set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "meta/contracts/GameProgress.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "ui/screens/menu/BuyBoosterPopupView.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/DailyCoinPopupView.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/MenuPanels.h"
#include "ui/screens/menu/MenuTabs.h"
#include "ui/screens/menu/RatePopupView.h"
#include "ui/screens/menu/SettingsPopups.h"
#include "engine/ui/UiScrollRect.h"
#include "ui/screens/menu/tests/MenuTestScene.h"
#include "ui/screens/panels/tests/LayoutChecks.h"

namespace {

using namespace Quorvel;
using engine::Object;
using engine::Rect;

class MenuLayoutTest : public menutest::MenuScene {};

// Each panel shown at rest (with its longest texts) keeps its elements inside the safe area,
// no two of its buttons overlap, and no text needs more room than its rectangle.
TEST_F(MenuLayoutTest, PanelsFitTheSafeAreaAtTwoScreens) {
  // Large figures here and in the daily popup below make the texts wide, which is the hard case
  // for the fit check.
  Meta::GameProgress::SetCurrentLevel(9999);
  for (const paneltest::LayoutScreen& s : paneltest::LayoutScreens) {
    // Adds the screen size to each failure message, as the same checks run once per screen.
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Screen::SetSize(s.w, s.h);
    engine::Screen::SetSafeArea(s.safe);
    UI::MenuPanelsParts parts = UI::MenuPanels::Build();
    rt.Step(paneltest::Frame);
    parts.menu->ShowView();
    parts.tabBar->Present(UI::MenuTabId::Shop);
    parts.coinShop->ShowView();
    parts.dailyCoins->Present({30, 99999, 1, 45});
    parts.buyBooster->Present(Boosters::BoosterId::InfiniteAmmo);
    parts.buyBooster->ShowView();
    parts.settingsInGame->ShowView();
    parts.settingsMenu->ShowView();
    parts.rate->ShowView();
    // Leaves time for the entrances to end. With its defaults the tab bar alone slides for 0.34
    // seconds from 360 units below its place, so measuring sooner would catch it outside the safe
    // area.
    StepFor(1.5);
    const Rect safe = paneltest::WorldRect(*parts.safeArea->GetComponent<engine::UiRect>());
    // Confirms that the built safe area matches the requested one; the panel checks below measure
    // against this rectangle and would mean little if it were off.
    EXPECT_NEAR(safe.y, s.safe.y, 0.5f);
    EXPECT_NEAR(safe.height, s.safe.height, 0.5f);
    const std::vector<Object*> panels{&parts.menu->Owner(),         &parts.tabBar->Owner(),
                                      &parts.coinShop->Owner(),     &parts.dailyCoins->Owner(),
                                      &parts.buyBooster->Owner(),   &parts.settingsInGame->Owner(),
                                      &parts.settingsMenu->Owner(), &parts.rate->Owner()};
    // All panels are shown together, but each is checked by itself against the safe area, so
    // popups lying over one another don't count as overlaps.
    for (Object* panel : panels) paneltest::ExpectPanelFits(*panel, safe);
    // The shop's card lies inside its viewport, and the tab bar does not cover the play button.
    const Rect viewport = paneltest::WorldRect(*parts.coinShop->scroll->viewport);
    for (const auto& card : parts.coinShop->packs)
      EXPECT_TRUE(paneltest::Inside(paneltest::WorldRect(*card->Owner().GetComponent<engine::UiRect>()), viewport));
    EXPECT_FALSE(paneltest::Overlap(paneltest::WorldRect(*parts.menu->playButton->Owner().GetComponent<engine::UiRect>()),
                                    paneltest::WorldRect(*parts.tabBar->Owner().GetComponent<engine::UiRect>())));
    Object::Destroy(parts.canvas->Owner());
    rt.Step(paneltest::Frame);
  }
}

}  // namespace

namespace {

// The object must have a UiRect, as the component is dereferenced unchecked.
engine::Rect RectOf(const engine::Object& o) { return paneltest::WorldRect(*o.GetComponent<engine::UiRect>()); }

// What lies under a page is hidden; under a popup it is darkened; and the menu's popups keep
// clear of its title.
TEST_F(MenuLayoutTest, PagesHideAndPopupsDimWhatIsUnderAndKeepClearOfTheTitle) {
  for (const paneltest::LayoutScreen& s : paneltest::LayoutScreens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Screen::SetSize(s.w, s.h);
    engine::Screen::SetSafeArea(s.safe);
    UI::MenuPanelsParts parts = UI::MenuPanels::Build();
    rt.Step(paneltest::Frame);
    // Children are found by name, so renaming Title, Backdrop, Dim or Box in the built panels
    // fails this test. ASSERT leaves the test at once because the lines after it dereference the
    // result.
    const engine::Transform* title = parts.menu->Transform().Find("Title");
    ASSERT_NE(title, nullptr);
    const Rect titleRect = RectOf(title->Owner());
    const engine::Transform* backdrop = parts.coinShop->Transform().Find("Backdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->Owner().GetComponent<engine::UiImage>()->color.a, 1.0f) << "the coin shop is a page";
    // None of these popups is shown here: the test reads colours and rectangles as they stand one
    // frame after the build.
    const std::vector<Object*> popups{&parts.dailyCoins->Owner(), &parts.settingsMenu->Owner(),
                                      &parts.settingsInGame->Owner(), &parts.buyBooster->Owner(), &parts.rate->Owner()};
    for (Object* popup : popups) {
      SCOPED_TRACE(popup->Name());
      const engine::Transform* dim = popup->Transform().Find("Dim");
      ASSERT_NE(dim, nullptr);
      EXPECT_GE(dim->Owner().GetComponent<engine::UiImage>()->color.a, 0.5f);
      // The dim has to enclose the popup's own rectangle; a larger dim passes too.
      EXPECT_TRUE(paneltest::Inside(RectOf(*popup), RectOf(dim->Owner()))) << "the dim covers the screen";
    }
    for (Object* popup : {&parts.dailyCoins->Owner(), &parts.settingsMenu->Owner()}) {
      SCOPED_TRACE(popup->Name());
      const engine::Transform* box = popup->Transform().Find("Box");
      ASSERT_NE(box, nullptr);
      const Rect b = RectOf(box->Owner());
      // Y grows upwards, so this compares the top edge of the box with the bottom edge of the
      // title and asks for a gap of more than 8 units. With the title's bottom at 1500, the top of
      // the box must lie under 1492.
      EXPECT_LT(b.y + b.height, titleRect.y - 8.0f) << "the box stays below the title";
    }
    Object::Destroy(parts.canvas->Owner());
    rt.Step(paneltest::Frame);
  }
}

// Picked stars lock while the answer settles; locked, they still draw in their gold.
TEST_F(MenuLayoutTest, PickedRatingStarsKeepTheirColour) {
  engine::Screen::SetSize(1080, 1920);
  UI::MenuPanelsParts parts = UI::MenuPanels::Build();
  rt.Step(paneltest::Frame);
  parts.rate->ShowView();
  StepFor(0.6);
  // Goes through the button's click, so the wiring from OnCreate is tested as well. Index 4 means
  // five stars, enough with the default threshold to keep the popup open; a low pick would close
  // it before the stars are looked at.
  parts.rate->starButtons[4]->OnClick().Invoke();
  // With the defaults the last star lights at 0.2 seconds and its punch ends at 0.48, so the
  // sequence is over by now.
  StepFor(1.0);
  for (const auto& h : parts.rate->starImages) {
    const engine::UiImage& star = *h.Get();
    EXPECT_EQ(star.sprite, "starOn");
    // The product of colour and tint is what counts: locking the buttons could darken the tint
    // while the colour itself stays the same. Red, green and alpha must stay near 1; blue is left
    // unchecked.
    const engine::Color drawn = star.color * star.tint;
    EXPECT_GT(drawn.r, 0.95f);
    EXPECT_GT(drawn.g, 0.95f) << "not dulled by the locked tint";
    EXPECT_GT(drawn.a, 0.95f);
  }
  Object::Destroy(parts.canvas->Owner());
  rt.Step(paneltest::Frame);
}

}  // namespace
