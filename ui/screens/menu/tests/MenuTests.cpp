/*
 * Drives the main menu panel and the meta tab bar through scenes put together in code, and checks
 * them by counters, sprites, flags and positions. A fixture's Build creates its object inactive,
 * adds the components, fills the handles, activates it and steps one frame; the test then makes
 * calls and moves time on with StepFor. Level data reaches the menu through a fake repository
 * registered in GameServices, while the current level comes from preferences held in memory. The
 * menu's animations are replaced by a motion that counts its calls, whereas the tab bar runs its
 * own slides and pops, so its tests sample them at chosen times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameServices.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "gameplay/levels/ILevelRepository.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/contracts/GameProgress.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/MenuTabs.h"
#include "ui/screens/menu/tests/MenuTestScene.h"

namespace {

using namespace Quorvel;
using engine::Object;
using Level::LevelDifficulty;
using UI::MainMenuPanel;
using UI::MenuTabId;

// Level repository with one knob per outcome: tests set `difficulty` and `fails` before showing
// the menu, and read `loads` and `lastLoaded` afterwards.
class FakeLevels final : public Level::ILevelRepository {
 public:
  LevelDifficulty difficulty = LevelDifficulty::Normal;
  bool fails = false;
  int loads = 0;
  int lastLoaded = 0;
  // The upper limit for the label: with 100 levels a stored 101 must read "Level 100".
  int LevelCount() const override { return 100; }
  // The call is counted before the outcome is chosen, so failed loads show up in `loads` too. A
  // success hands out a new LevelData, so changing `difficulty` for the next case leaves levels
  // already given out as they were.
  bool TryLoad(int index, Level::LevelPtr& level) override {
    ++loads;
    lastLoaded = index;
    if (fails) {
      // Clears the caller's pointer, so a failed load cannot pass off an earlier level as the
      // result.
      level.reset();
      return false;
    }
    auto data = std::make_shared<Level::LevelData>();
    data->difficulty = difficulty;
    level = data;
    return true;
  }
  void ClearCache() override {}
};

class MainMenuTest : public menutest::MenuScene {
 protected:
  // Without the play part, the three play handles stay empty, which is what the viewport fallback
  // needs; without sprites, `_sprites` stays null. A further call adds another menu under the same
  // canvas and points `motion` at the newest one, so counters of an earlier menu must be read
  // before building again.
  MainMenuPanel& Build(bool withPlay = true, bool withSprites = true) {
    Object& o = Object::Create("MainMenu", canvas->Transform());
    // Stays inactive until the handles are filled. The warning about an absent sprite library is
    // raised within this build, so activating before `_sprites` is set could raise it for a
    // complete menu.
    o.SetActive(false);
    auto& root = o.AddComponent<engine::UiRect>();
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    auto& m = o.AddComponent<MainMenuPanel>();
    m.Type = ViewType::Active;
    m.CanvasGroup = engine::HandleOf(o.AddComponent<engine::CanvasGroup>());
    if (withPlay) {
      // Both anchors share one point, a quarter across and three quarters up, so the button's
      // centre has a known viewport position whatever the canvas size.
      m.playButton = Add<engine::UiButton>("Play", o, {0.25f, 0.75f}, {0.25f, 0.75f}, {200, 100});
      m.playButtonImage = engine::HandleOf(m.playButton->Owner().AddComponent<engine::UiImage>());
      m.playLabel = Add<engine::UiText>("Label", m.playButton->Owner());
    }
    m.difficultyBadge = Add<engine::UiImage>("Badge", o);
    m.difficultyBadgeLabel = Add<engine::UiImage>("Word", m.difficultyBadge->Owner());
    m.settingsButton = Add<engine::UiButton>("Settings", o);
    motion = &o.AddComponent<menutest::RecordingMotion>();
    m.motion = engine::HandleOf<ViewMotion>(*motion);
    if (withSprites) {
      auto lib = std::make_shared<UI::MenuSpriteLibrary>();
      lib->playNormal = "playNormal";
      lib->playHard = "playHard";
      lib->badgeFrame = "frame";
      lib->badgeHard = "hard";
      lib->badgeSuperHard = "superHard";
      m._sprites = lib;
    }
    o.SetActive(true);
    rt.Step(paneltest::Frame);
    return m;
  }
  // Belongs to the menu object of the latest Build; valid as long as that object lives.
  menutest::RecordingMotion* motion = nullptr;
  FakeLevels levels;
};

TEST_F(MainMenuTest, PlayButtonViewportPointFollowsTheButtonAndFallsBackToTheCentre) {
  engine::Screen::SetSize(540, 960);
  MainMenuPanel& with = Build(true);
  const engine::Vector2 p = with.PlayButtonViewportPoint();
  // The tolerance of 0.01 is about 5 pixels across and 10 pixels up on the 540 x 960 screen.
  EXPECT_NEAR(p.x, 0.25f, 0.01f);
  EXPECT_NEAR(p.y, 0.75f, 0.01f);
  MainMenuPanel& without = Build(false);
  EXPECT_EQ(without.PlayButtonViewportPoint(), engine::Vector2(0.5f, 0.5f));
}

TEST_F(MainMenuTest, DifficultyPicksThePlaySpriteAndTheBadge) {
  // One row sets up the repository and names the expected look. `word` is compared just where
  // `badge` is true, so the empty strings in the other rows are placeholders.
  struct Case {
    const char* what;
    bool repository, fails;
    LevelDifficulty difficulty;
    const char* play;
    bool badge;
    const char* word;
  };
  const Case cases[] = {
      {"normal hides the badge", true, false, LevelDifficulty::Normal, "playNormal", false, ""},
      {"hard", true, false, LevelDifficulty::Hard, "playHard", true, "hard"},
      {"super hard shares the hard play sprite", true, false, LevelDifficulty::SuperHard, "playHard", true, "superHard"},
      {"unloadable level looks normal", true, true, LevelDifficulty::SuperHard, "playNormal", false, ""},
      {"no repository looks normal", false, false, LevelDifficulty::Hard, "playNormal", false, ""},
  };
  // The label must read "Level 37" in all five rows, including those where the level cannot be
  // loaded: it depends on the stored number and not on the level data.
  Meta::GameProgress::SetCurrentLevel(37);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set even for the rows that cannot load. SuperHard with a failing load and Hard without a
    // repository must both end up as "playNormal", which shows that the difficulty comes from a
    // loaded level alone.
    levels.difficulty = c.difficulty;
    levels.fails = c.fails;
    if (c.repository)
      Core::GameServices::Register<Level::ILevelRepository>(&levels);
    else
      Core::GameServices::Unregister<Level::ILevelRepository>();
    // A new menu per row, because a menu that is already shown does not refresh on another
    // ShowView.
    MainMenuPanel& m = Build();
    m.ShowView();
    EXPECT_EQ(m.playLabel->text, "Level 37");
    EXPECT_EQ(m.playButtonImage->sprite, c.play);
    EXPECT_EQ(m.difficultyBadge->Owner().ActiveSelf(), c.badge);
    if (c.badge) {
      EXPECT_EQ(m.difficultyBadge->sprite, "frame");
      EXPECT_EQ(m.difficultyBadgeLabel->sprite, c.word);
    }
  }
}

// The stored level comes from a file: one past the last level names and looks up the last
// one, which is the one the play button plays.
TEST_F(MainMenuTest, AStoredLevelPastTheLastShowsTheLast) {
  Core::GameServices::Register<Level::ILevelRepository>(&levels);
  // The rows cover the last level, one past it, the largest 32-bit int and a negative value. The
  // largest int would overflow if one were added before limiting it; -5 must come up to level 1.
  const struct {
    int stored;
    const char* label;
  } cases[] = {{100, "Level 100"}, {101, "Level 100"}, {2147483647, "Level 100"}, {-5, "Level 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Written straight to the key, so the out-of-range number is met when the level is read and
    // does not pass through SetCurrentLevel first.
    engine::StoredPreferences::SetInt("CurrentLevelKey", c.stored);
    MainMenuPanel& m = Build();
    m.ShowView();
    EXPECT_EQ(m.playLabel->text, c.label);
    // Ties the lookup to the label: for a stored 101 the menu must ask the repository for 100, not
    // just print it.
    EXPECT_EQ("Level " + std::to_string(levels.lastLoaded), c.label);
  }
}

TEST_F(MainMenuTest, AMissingSpriteLibraryIsLoggedAndKeepsTheAuthoredSprite) {
  // Opened before Build, since the warning is raised there and not at ShowView.
  engine::LogCapture capture;
  MainMenuPanel& m = Build(true, false);
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "[MainMenu] Missing MenuSpriteLibrary"));
  // Set after Build and before the show, so the comparison below tells whether the refresh at
  // ShowView wrote over it.
  m.playButtonImage->sprite = "authored";
  m.ShowView();
  EXPECT_EQ(m.playButtonImage->sprite, "authored");
}

TEST_F(MainMenuTest, ASecondShowNeitherRefreshesNorReplaysTheEntrance) {
  Core::GameServices::Register<Level::ILevelRepository>(&levels);
  MainMenuPanel& m = Build();
  m.ShowView();
  EXPECT_EQ(motion->shows, 1);
  EXPECT_EQ(levels.loads, 1);
  m.ShowView();
  EXPECT_EQ(motion->shows, 1);
  EXPECT_EQ(levels.loads, 1);
}

TEST_F(MainMenuTest, AnAnimatedHideWaitsForTheMotionAndAShowCancelsIt) {
  MainMenuPanel& m = Build();
  // The length the motion reports decides how long the exit stays pending; with the default of 0
  // there would be no wait to observe.
  motion->hide = 0.3f;
  m.ShowView();
  int done = 0;
  // The first callback adds 1 and the refused one below would add 10, so `done == 1` proves both
  // that the first ran once and that the second was dropped.
  m.HideView(engine::Action<>([&] { ++done; }));
  EXPECT_TRUE(m.ExitPending());
  EXPECT_TRUE(m.IsShow());
  // Input is shut off as the exit begins, although the panel still counts as shown for the whole
  // 0.3 s.
  EXPECT_FALSE(m.CanvasGroup->blocksRaycasts);
  m.HideView(engine::Action<>([&] { done += 10; }));  // ignored while the exit is pending
  EXPECT_EQ(motion->hides, 1);
  StepFor(0.35);
  EXPECT_FALSE(m.IsShow());
  EXPECT_EQ(done, 1);

  m.ShowView();
  m.HideView();
  StepFor(0.1);
  m.ShowView();  // during the pending exit: the exit is dropped
  EXPECT_FALSE(m.ExitPending());
  // The dropped exit had 0.2 s left after the first 0.1 s. Waiting 0.5 s would let a leftover
  // timer hide the menu again.
  StepFor(0.5);
  EXPECT_TRUE(m.IsShow());
  EXPECT_TRUE(m.CanvasGroup->blocksRaycasts);
}

TEST_F(MainMenuTest, AHeldEntranceWaitsForTheRelease) {
  Core::GameServices::Register<Level::ILevelRepository>(&levels);
  // A normal level hides the badge, so a hard one is needed to watch its pop.
  levels.difficulty = LevelDifficulty::Hard;
  MainMenuPanel& m = Build();
  m.ShowCovered();
  EXPECT_TRUE(m.IsShow());
  EXPECT_TRUE(m.IsIntroHeld());
  // Holding prepares the motion's start pose without playing it, and the badge waits at zero scale
  // until the release.
  EXPECT_EQ(motion->prepares, 1);
  EXPECT_EQ(motion->shows, 0);
  EXPECT_EQ(m.difficultyBadge->Transform().localScale(), engine::Vector3::zero());
  m.ShowCovered();  // shown: nothing
  EXPECT_EQ(motion->prepares, 1);
  m.ReleaseIntro();
  EXPECT_FALSE(m.IsIntroHeld());
  EXPECT_EQ(motion->shows, 1);
  StepFor(0.7);  // the badge pops in after its delay
  EXPECT_NEAR(m.difficultyBadge->Transform().localScale().x, 1.0f, 1e-3f);
  m.ReleaseIntro();  // not held: nothing
  EXPECT_EQ(motion->shows, 1);
  // A menu already shown can be held again, which prepares the motion a second time. The instant
  // hide must then clear the hold and bring the motion to rest.
  m.HoldIntro();
  EXPECT_EQ(motion->prepares, 2);
  m.HideViewInstant();
  EXPECT_FALSE(m.IsIntroHeld());
  EXPECT_EQ(motion->rests, 1);
}

TEST_F(MainMenuTest, DismissAtBootRemovesAHiddenMenu) {
  MainMenuPanel& m = Build();
  // Held without ever being shown: DismissAtBoot must still clear the hold, make the menu
  // transparent and switch its object off.
  m.HoldIntro();
  m.DismissAtBoot();
  EXPECT_FALSE(m.Owner().ActiveSelf());
  EXPECT_FALSE(m.IsIntroHeld());
  EXPECT_EQ(m.CanvasGroup->alpha, 0.0f);
  EXPECT_EQ(motion->rests, 1);
  MainMenuPanel& shown = Build();
  shown.ShowView();
  shown.DismissAtBoot();
  EXPECT_FALSE(shown.IsShow());
}

TEST_F(MainMenuTest, ButtonsRaiseTheirEvents) {
  MainMenuPanel& m = Build();
  m.ShowView();
  int play = 0, settings = 0;
  m.PlayClicked().Add(engine::Action<>([&] { ++play; }));
  m.SettingsClicked().Add(engine::Action<>([&] { ++settings; }));
  m.playButton->Press();
  m.settingsButton->Press();
  EXPECT_EQ(play, 1);
  EXPECT_EQ(settings, 1);
}

// ---- tab bars ---------------------------------------------------------------------------

class TabBarTest : public menutest::MenuScene {
 protected:
  // Builds a bar with two tabs, Home at index 0 and Shop at index 1, and appends raw pointers to
  // `tabs` in that order. The vector is not emptied here, so a test that builds more than once has
  // to clear it first.
  UI::MetaTabBarView& Build() {
    Object& o = Object::Create("MetaTabBar", canvas->Transform());
    o.SetActive(false);
    auto& rect = o.AddComponent<engine::UiRect>();
    // The resting height of 50 is the base for the position checks: parked 360 lower, the bar is
    // at -310.
    rect.SetAnchoredPosition({0, 50});
    Object& barObject = Node("Bar", o).Owner();
    auto& bar = barObject.AddComponent<UI::MenuTabBar>();
    for (MenuTabId id : {MenuTabId::Home, MenuTabId::Shop}) {
      engine::UiRect& t = Node(id == MenuTabId::Home ? "Home" : "Shop", barObject);
      auto& tab = t.Owner().AddComponent<UI::MenuTabButton>();
      tab.id = id;
      tab.button = engine::HandleOf(t.Owner().AddComponent<engine::UiButton>());
      tab.background = Add<engine::UiImage>("Background", t.Owner());
      tab.iconRect = engine::HandleOf(Node("Icon", t.Owner()));
      tab.label = Add<engine::UiText>("Label", t.Owner());
      tab.badge = engine::HandleOf(Node("Badge", t.Owner()).Owner());
      tab.badge->SetActive(false);
      tabs.push_back(&tab);
      bar.tabs.push_back(engine::HandleOf(tab));
    }
    bar.tabs.push_back({});  // an empty slot is skipped
    auto& meta = o.AddComponent<UI::MetaTabBarView>();
    meta.bar = engine::HandleOf(bar);
    meta.canvasGroup = engine::HandleOf(o.AddComponent<engine::CanvasGroup>());
    // Switching on and off again runs the activation code but leaves the bar inactive, the state
    // from which the first Present slides it in.
    o.SetActive(true);
    o.SetActive(false);
    rt.Step(paneltest::Frame);
    view = &meta;
    return meta;
  }
  float Y() const { return view->Owner().GetComponent<engine::UiRect>()->anchoredPosition().y; }

  std::vector<UI::MenuTabButton*> tabs;
  UI::MetaTabBarView* view = nullptr;
};

TEST_F(TabBarTest, PresentCases) {
  // `current` is used just by the rows that start visible; the hidden row goes straight to
  // `presented`.
  struct Case {
    const char* what;
    bool visible;
    MenuTabId current, presented;
    bool switches, slides;
  };
  const Case cases[] = {
      {"visible, already current: nothing moves", true, MenuTabId::Shop, MenuTabId::Shop, false, false},
      {"visible, other tab: animated switch, no slide", true, MenuTabId::Home, MenuTabId::Shop, true, false},
      {"hidden: selected at once, slides in from below", false, MenuTabId::Home, MenuTabId::Shop, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, indices 0 and 1 would still point at the tabs of the bar destroyed in the
    // previous round.
    tabs.clear();
    UI::MetaTabBarView& bar = Build();
    if (c.visible) {
      bar.Present(c.current);
      // Lets the first entrance finish, so that any slide or switch seen below comes from the
      // second Present.
      StepFor(0.6);
    }
    bar.Present(c.presented);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_TRUE(bar.Owner().ActiveSelf());
    EXPECT_TRUE(bar.canvasGroup->blocksRaycasts);
    EXPECT_EQ(bar.bar->Current(), c.presented);
    UI::MenuTabButton* shop = tabs[1];
    EXPECT_TRUE(shop->IsSelected());
    EXPECT_FALSE(tabs[0]->IsSelected());
    EXPECT_EQ(shop->Switching(), c.switches);
    EXPECT_EQ(bar.Sliding(), c.slides);
    if (c.slides) {
      EXPECT_NEAR(Y(), 50.0f - 360.0f, 1e-3f);
    }
    EXPECT_EQ(shop->Transform().GetSiblingIndex(), 1) << "the selected tab is drawn last";
    StepFor(0.6);
    EXPECT_NEAR(Y(), 50.0f, 1e-3f);
    // The end pose must be the same whether the tab was switched by animation or selected at once:
    // selected icon raised to 80, unselected label down at -16.
    EXPECT_NEAR(shop->iconRect->anchoredPosition().y, 80.0f, 1e-3f);
    EXPECT_NEAR(tabs[0]->label->Owner().GetComponent<engine::UiRect>()->anchoredPosition().y, -16.0f, 1e-3f);
    Object::Destroy(bar.Owner());
    // The destroyed bar is cleared out before the next one is built.
    rt.Step(paneltest::Frame);
  }
}

TEST_F(TabBarTest, DismissTwiceSlidesOutOnce) {
  UI::MetaTabBarView& bar = Build();
  bar.Present(MenuTabId::Home);
  StepFor(0.6);
  bar.Dismiss();
  EXPECT_FALSE(bar.IsVisible());
  EXPECT_FALSE(bar.canvasGroup->blocksRaycasts);
  // An in-back curve first moves against its direction, here above 50, so an earlier sample could
  // fail the check that the bar has gone down.
  StepFor(0.15);  // past the in-back wind-up
  const float midway = Y();
  EXPECT_LT(midway, 50.0f);
  // A restarted slide would lift the bar back above `midway`, and would still be running when the
  // bar is expected to be inactive 0.1 s later.
  bar.Dismiss();  // the slide already running goes on
  rt.Step(paneltest::Frame);
  EXPECT_LE(Y(), midway);
  StepFor(0.1);
  EXPECT_FALSE(bar.Owner().ActiveSelf());
  EXPECT_NEAR(Y(), 50.0f, 1e-3f) << "back at rest for the next entrance";
  bar.Dismiss();  // inactive: only the flag
  EXPECT_FALSE(bar.IsVisible());
}

TEST_F(TabBarTest, ParkAndReplayActOnlyWhileVisible) {
  UI::MetaTabBarView& bar = Build();
  // While the bar is hidden both calls must leave it inactive; once visible, parking jumps to -310
  // without a slide and the replay brings it back up to 50.
  bar.ParkHidden();
  bar.ReplayEnter();
  EXPECT_FALSE(bar.Owner().ActiveSelf());
  bar.Present(MenuTabId::Home);
  StepFor(0.6);
  bar.ParkHidden();
  EXPECT_NEAR(Y(), 50.0f - 360.0f, 1e-3f);
  EXPECT_FALSE(bar.Sliding());
  bar.ReplayEnter();
  EXPECT_TRUE(bar.Sliding());
  StepFor(0.6);
  EXPECT_NEAR(Y(), 50.0f, 1e-3f);
}

TEST_F(TabBarTest, ReClickingTheCurrentTabRaisesItAgain) {
  UI::MetaTabBarView& bar = Build();
  bar.Present(MenuTabId::Home);
  std::vector<MenuTabId> got;
  // Subscribed after Present, so `got` holds nothing but the three presses.
  bar.TabSelected().Add(engine::Action<MenuTabId>([&](MenuTabId id) { got.push_back(id); }));
  tabs[0]->button->Press();
  tabs[0]->button->Press();
  tabs[1]->button->Press();
  EXPECT_EQ(got, (std::vector<MenuTabId>{MenuTabId::Home, MenuTabId::Home, MenuTabId::Shop}));
  EXPECT_EQ(bar.bar->Current(), MenuTabId::Shop);
}

TEST_F(TabBarTest, ABadgeAlreadyOnDoesNotPopAgain) {
  UI::MetaTabBarView& bar = Build();
  bar.Present(MenuTabId::Home);
  bar.SetBadge(MenuTabId::Shop, true);
  EXPECT_TRUE(tabs[1]->badge->ActiveSelf());
  EXPECT_FALSE(tabs[0]->badge->ActiveSelf());
  EXPECT_TRUE(tabs[1]->BadgePopping());
  StepFor(0.1);
  // No time passes between this sample and the next, so a pop started over by the second SetBadge
  // would show as a changed scale.
  const float scale = tabs[1]->badge->GetComponent<engine::UiRect>()->localScale().x;
  bar.SetBadge(MenuTabId::Shop, true);
  EXPECT_NEAR(tabs[1]->badge->GetComponent<engine::UiRect>()->localScale().x, scale, 1e-6f);
  StepFor(0.4);
  EXPECT_FALSE(tabs[1]->BadgePopping());
  bar.SetBadge(MenuTabId::Shop, false);
  EXPECT_FALSE(tabs[1]->badge->ActiveSelf());
}

}  // namespace
