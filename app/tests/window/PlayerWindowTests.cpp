// The first minutes of the game as a player meets them, in a real window driven by SDL's own
// pointer events (touches and mouse clicks pushed through the window's event pump): boot,
// level 1 with its lesson, a win, NEXT, a lost level with the revive popup, then, as a
// returning player past the menu gate, the menu's empty parts, the Shop tab, the coin shop and
// back, the settings and back, and Play. Each step reads the frame back and the stored
// preferences. Then the game without a network, in a network namespace of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/scene/GameLook.h"
#include "app/tests/window/WindowFixture.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "gameplay/cannon/Cannon.h"
#include "kits/presentation/coins/ui/CoinBarView.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"
#include "gameplay/loop/GameplayController.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/contracts/GameProgress.h"
#include "sdk/standins/StandinAdOverlay.h"
#include "tutorial/engine/TutorialEngine.h"
#include "tutorial/game/QuorvelTutorialRunner.h"
#include "ui/flow/GameTransitions.h"
#include "ui/framework/popups/NoInternetPopup.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/DailyCoinPopupView.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/MenuTabs.h"
#include "ui/screens/menu/SettingsPopups.h"
#include "ui/screens/panels/RevivePopupView.h"
#include "ui/screens/panels/WinPanel.h"

namespace {

using app_window_test::Image;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr int Width = 270, Height = 480;

float Distance(const Color& a, const Color& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
float Brightness(const Color& c) { return c.r + c.g + c.b; }

// The share of a grid over the frame whose colour lies within `tolerance` of `colour`.
float Share(const Image& image, const Color& colour, float tolerance) {
  int near = 0, all = 0;
  for (int gy = 1; gy < 16; ++gy)
    for (int gx = 1; gx < 9; ++gx) {
      near += Distance(image.Around(image.width * gx / 9.0f, image.height * gy / 16.0f), colour) < tolerance ? 1 : 0;
      ++all;
    }
  return static_cast<float>(near) / static_cast<float>(all);
}

Vector2 Centre(const engine::Object& o) {
  const auto corners = o.GetComponent<engine::UiRect>()->WorldCorners();
  return {0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)};
}

class PlayerWindowTest : public ::testing::Test, protected app_window_test::WindowFixture {
 protected:
  void SetUp() override {
    if (!Prepare(std::string("player_") + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
      GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
    }
  }
  void TearDown() override { Finish(); }

  void Listen() {
    Quorvel::Core::IEventBus& bus = *game->Controller()->Bus();
    bus.Subscribe<Quorvel::Signals::ShotFiredSignal>(
        engine::Action<Quorvel::Signals::ShotFiredSignal>([this](Quorvel::Signals::ShotFiredSignal) { ++shots; }));
    bus.Subscribe<Quorvel::Signals::LevelPresentedSignal>(engine::Action<Quorvel::Signals::LevelPresentedSignal>(
        [this](Quorvel::Signals::LevelPresentedSignal) { ++presentations; }));
  }
  // The frame read back, kept under QV_SCREENSHOT_DIR when that is set.
  Image Keep(const std::string& name) {
    const Image image = Shot();
    if (const char* keep = std::getenv("QV_SCREENSHOT_DIR")) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(dir / ("frame" + std::to_string(captures) + ".png"),
                                 std::filesystem::path(keep) / ("player-" + name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return image;
  }
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) game->RunFrame();
  }
  // Runs frames until `done`; while a transition plays, reads one of its frames back and
  // checks that its cover stands over part of the screen.
  bool ThroughTransition(const std::function<bool()>& done, const std::string& name, int max = 60 * 10) {
    bool sawCover = false;
    for (int i = 0; i < max && !done(); ++i) {
      if (!sawCover && Quorvel::UI::GameTransitions::IsPlaying()) {
        const Image frame = Keep(name);
        // The cover is dark; the game's scene and panels never are over a tenth of the screen.
        int dark = 0;
        for (int gy = 1; gy < 16; ++gy)
          for (int gx = 1; gx < 9; ++gx) dark += Brightness(frame.Around(Width * gx / 9.0f, Height * gy / 16.0f)) < 0.2f;
        sawCover = dark > 12;
        continue;
      }
      game->RunFrame();
    }
    EXPECT_TRUE(sawCover) << name << ": a frame inside the transition shows its cover";
    return done();
  }
  Quorvel::Tutorial::QuorvelTutorialRunner* Tutorial() const { return game->Ui().tutorial.runner.Get(); }
  bool LessonRuns() const { return Tutorial() && Tutorial()->Engine().ActiveStep() != nullptr; }
  // Plays the level in play: answers a lesson through its hole, else fires at the next of
  // `targets` (screen points) whenever the cannon can shoot, until `done` (at most `max` frames).
  bool PlayUntil(const std::function<bool()>& done, const std::function<Vector2(std::size_t)>& target, int max = 60 * 40) {
    std::size_t next = 0;
    int lastShot = -1000;
    for (int frame = 0; frame < max && !done(); ++frame) {
      Quorvel::Gameplay::Cannon* cannon = game->Parts().cannon.Get();
      Vector2 hole;
      Quorvel::Boosters::IBoosterService* boosters = game->Controller()->Boosters();
      const bool aiming = boosters && boosters->IsAwaitingTarget(Quorvel::Boosters::BoosterId::Bomb);
      if (LessonRuns() && aiming && frame - lastShot > 25) {
        Touch(target(next++));  // the lesson's bomb, thrown at an object
        lastShot = frame;
      } else if (LessonRuns() && Tutorial()->TryGetTapTarget(hole) && frame - lastShot > 25) {
        Touch(hole);  // the lesson's layer has settled since the last touch
        lastShot = frame;
      } else if (!LessonRuns() && cannon && cannon->CanShoot() && !cannon->HasBallsInFlight() && frame - lastShot > 25) {
        Touch(target(next++));
        lastShot = frame;
      }
      game->RunFrame();
    }
    return done();
  }

  int shots = 0;
  int presentations = 0;
};

// A new player: the boot, level 1 with its lesson, a win, NEXT, a lost level 2 and its revive.
TEST_F(PlayerWindowTest, TheFirstLevelsAsANewPlayerMeetsThem) {
  const Color sky = Quorvel::App::GameLook::Sky;
  // Level 1 is won by two shots at its two objects; level 2 has one ball.
  Quorvel::App::GameWindowOptions o = Options(Width, Height, "first-minutes", 1);
  o.run.level.reset();  // the stored level, 1 for a new player
  ASSERT_TRUE(Open(o));
  Listen();
  ASSERT_TRUE(RunUntil([&] { return game->BootCovered(); }, 10));
  Idle(20);
  const Image boot = Keep("boot");
  EXPECT_LT(Share(boot, sky, 0.15f), 0.1f) << "the boot cover hides the level";
  ASSERT_TRUE(RunUntil([&] { return !game->BootCovered() && game->LevelSeconds().has_value(); }, 60 * 15));

  ASSERT_TRUE(RunUntil([&] { return LessonRuns(); }, 60 * 3)) << "level 1 brings its lesson";
  Idle(40);
  const Image lesson = Keep("lesson");
  Vector2 hole;
  ASSERT_TRUE(Tutorial()->TryGetTapTarget(hole));
  EXPECT_LT(Brightness(lesson.Around(20, Height - 20)), Brightness(sky) * 0.7f) << "the lesson dims the screen";
  EXPECT_GT(Brightness(lesson.Around(hole.x, hole.y)), Brightness(lesson.Around(20, Height - 20)) + 0.3f)
      << "its hole is lit";

  const std::vector<Vector3> objects = {Vector3(-1.05f, 2.5f, 5.5f), Vector3(1.05f, 2.5f, 5.5f)};
  auto atObjects = [&](std::size_t i) { return Project(objects[i % objects.size()]); };
  Quorvel::UI::WinPanel* win = game->Ui().panels.win.Get();
  ASSERT_TRUE(win);
  ASSERT_TRUE(PlayUntil([&] { return win->IsShow() && !win->IsCountingUp(); }, atObjects)) << "level 1 is won";
  EXPECT_GE(shots, 2);
  EXPECT_EQ(engine::StoredPreferences::GetInt("qv.tut.fire_cannon"), 1) << "the lesson is stored as had";
  EXPECT_EQ(Quorvel::Meta::GameProgress::CurrentLevel(), 2) << "the win is stored";
  Idle(20);
  const Image won = Keep("win");
  EXPECT_LT(Share(won, sky, 0.15f), 0.6f) << "the win panel stands over the level";

  const int beforeNext = presentations;
  Touch(Centre(win->nextButton->Owner()));
  ASSERT_TRUE(ThroughTransition([&] { return presentations > beforeNext && !Quorvel::UI::GameTransitions::IsPlaying(); },
                                "next-transition"));
  EXPECT_EQ(game->Controller()->LevelIndex(), 2);
  const Image level2 = Keep("level2");
  EXPECT_GT(Share(level2, sky, 0.15f), 0.2f) << "the next level shows its sky";

  // Level 2 lost: its ball into the sky, then the revive popup, declined.
  Quorvel::UI::RevivePopupView* revive = dynamic_cast<Quorvel::UI::RevivePopupView*>(game->Ui().panels.revive.Get());
  ASSERT_TRUE(revive);
  auto intoTheSky = [](std::size_t) { return Vector2(Width * 0.12f, Height * 0.78f); };
  ASSERT_TRUE(PlayUntil([&] { return revive->IsShow(); }, intoTheSky)) << "the lost level offers a revive";
  Idle(20);
  const Image offer = Keep("revive");
  EXPECT_LT(Share(offer, sky, 0.15f), 0.6f) << "the revive popup stands over the level";
  const int beforeReplay = presentations;
  Touch(Centre(revive->declineButton->Owner()));
  ASSERT_TRUE(ThroughTransition([&] { return presentations > beforeReplay && !Quorvel::UI::GameTransitions::IsPlaying(); },
                                "replay-transition"));
  EXPECT_EQ(game->Controller()->LevelIndex(), 2) << "the declined revive replays the level";
  EXPECT_EQ(Quorvel::Meta::GameProgress::CurrentLevel(), 2);

}

// A returning player past the menu gate (the shipped levels): the day's gift, the menu's empty
// parts, the Shop tab and back, the settings and back, and Play.
TEST_F(PlayerWindowTest, TheMenuAsAReturningPlayerMeetsIt) {
  const Color sky = Quorvel::App::GameLook::Sky;
  app_window_test::WriteReturningPlayer(dir / "data" / "preferences.json", 11);
  Quorvel::App::GameWindowOptions o = Options(Width, Height, "", 11);
  o.run.level.reset();
  ASSERT_TRUE(Open(o));
  Listen();
  auto* menu = dynamic_cast<Quorvel::UI::MainMenuPanel*>(game->Ui().menus.menu.Get());
  auto* tabs = dynamic_cast<Quorvel::UI::MetaTabBarView*>(game->Ui().menus.tabBar.Get());
  auto* shop = dynamic_cast<Quorvel::UI::CoinShopPage*>(game->Ui().menus.coinShop.Get());
  auto* settings = dynamic_cast<Quorvel::UI::SettingsMenuPopupView*>(game->Ui().menus.menuSettings.Get());
  ASSERT_TRUE(menu && tabs && tabs->bar && shop && settings);
  auto calm = [&] { return !game->BootCovered() && !Quorvel::UI::GameTransitions::IsPlaying(); };
  ASSERT_TRUE(RunUntil([&] { return calm() && menu->IsShow() && menu->playButton->IsInteractable(); }, 60 * 20));
  // The day's gift comes up on the menu; its OK pays it and stores the balance.
  auto* gift = dynamic_cast<Quorvel::UI::DailyCoinPopupView*>(game->Ui().menus.dailyCoin.Get());
  ASSERT_TRUE(gift);
  ASSERT_TRUE(RunUntil([&] { return gift->IsShow(); }, 60 * 5)) << "the gift comes up";
  Idle(30);
  const Image atGift = Keep("gift");
  EXPECT_LT(Brightness(atGift.Around(10, Height * 0.5f)), 0.3f) << "the gift's dim";
  const int before = Quorvel::Meta::PlayerWallet::Current()->Coins();
  Click(Centre(gift->okButton->Owner()));
  ASSERT_TRUE(RunUntil([&] { return !gift->IsShow(); }, 60 * 4));
  // Its coins scatter at random and fly to the bar; the menu is read once they have landed.
  const auto& coins = game->Ui().coins;
  ASSERT_TRUE(coins.burst && coins.bar);
  ASSERT_TRUE(RunUntil([&] { return !coins.burst->IsPlaying() && !coins.bar->IsFlying(); }, 60 * 10));
  Idle(10);
  EXPECT_GT(Quorvel::Meta::PlayerWallet::Current()->Coins(), before) << "the gift is paid";
  std::stringstream saved;
  saved << std::ifstream(dir / "data" / "preferences.json").rdbuf();
  const std::size_t key = saved.str().find("\"CoinKey\"");
  ASSERT_NE(key, std::string::npos) << saved.str();
  EXPECT_NE(saved.str().substr(key, 60).find("\"int\": " + std::to_string(Quorvel::Meta::PlayerWallet::Current()->Coins())),
            std::string::npos)
      << "and committed to the data folder: " << saved.str().substr(key, 60);
  const Image atMenu = Keep("menu");
  const Color backdrop(0.08f, 0.07f, 0.14f, 1.0f);
  const Vector2 middle(Width * 0.5f, Height * 0.5f), high(Width * 0.2f, Height * 0.8f);
  EXPECT_LT(Distance(atMenu.Around(middle.x, middle.y), backdrop), 0.1f) << "the menu covers the level";
  const int balls = game->Controller()->Budget()->Remaining();

  // Clicks on the menu's empty middle and its sky reach nothing behind it.
  for (const Vector2& p : {middle, high, middle, high}) {
    Click(p);
    Idle(20);
  }
  Idle(40);
  EXPECT_EQ(shots, 0) << "no click reached the cannon";
  EXPECT_EQ(game->Controller()->Budget()->Remaining(), balls);
  EXPECT_TRUE(menu->IsShow());
  EXPECT_LT(Distance(Shot().Around(middle.x, middle.y), backdrop), 0.1f);

  // The Shop tab opens the coin shop; Home brings the menu back.
  Quorvel::UI::MenuTabButton* home = tabs->bar->tabs[0].Get();
  Quorvel::UI::MenuTabButton* shopTab = tabs->bar->tabs[1].Get();
  ASSERT_EQ(shopTab->Id(), Quorvel::UI::MenuTabId::Shop);
  EXPECT_TRUE(shopTab->badge->ActiveInHierarchy()) << "the ready free pack lights the Shop badge";
  Click(Centre(shopTab->Owner()));
  ASSERT_TRUE(RunUntil([&] { return shop->IsShow(); }, 60));
  Idle(2);
  const Image opening = Keep("shop-opening");  // inside the page's entrance
  Idle(30);
  const Image atShop = Keep("shop");
  const Color shopBackdrop(0.1f, 0.08f, 0.18f, 1.0f);
  EXPECT_LT(Distance(atShop.Around(middle.x, Height * 0.3f), shopBackdrop), 0.12f) << "the coin shop's page";
  EXPECT_GT(Distance(opening.Around(middle.x, Height * 0.3f), atShop.Around(middle.x, Height * 0.3f)), 0.0f)
      << "the entrance frame is not yet the settled page";
  EXPECT_FALSE(shopTab->badge->ActiveSelf()) << "no badge on the current tab";
  Click(Centre(home->Owner()));
  ASSERT_TRUE(RunUntil([&] { return !shop->IsShow() && !shop->IsClosing(); }, 60 * 2));
  Idle(30);
  EXPECT_LT(Distance(Keep("menu-again").Around(middle.x, middle.y), backdrop), 0.1f) << "back on the menu";

  // The gear opens the settings over a dim; its close brings the menu back.
  Click(Centre(menu->settingsButton->Owner()));
  ASSERT_TRUE(RunUntil([&] { return settings->IsShow(); }, 60));
  Idle(30);
  const Image atSettings = Keep("settings");
  EXPECT_LT(Brightness(atSettings.Around(10, Height * 0.5f)), Brightness(backdrop) + 0.02f) << "the settings' dim";
  Click(Centre(settings->closeButton->Owner()));
  ASSERT_TRUE(RunUntil([&] { return !settings->IsShow(); }, 60 * 2));
  Idle(30);
  EXPECT_EQ(shots, 0);

  // Play: through the transition's cover into level 11.
  EXPECT_EQ(Quorvel::Meta::GameProgress::CurrentLevel(), 11);
  Click(Centre(menu->playButton->Owner()));
  ASSERT_TRUE(ThroughTransition([&] { return !menu->IsShow() && presentations > 0 && calm(); }, "play-transition"));
  Idle(30);
  const Image play = Keep("level11");
  EXPECT_GT(Share(play, sky, 0.15f), 0.2f) << "the level shows its sky";
  EXPECT_EQ(game->Controller()->LevelIndex(), 11);
  EXPECT_EQ(game->Controller()->Budget()->Remaining(), balls) << "the level starts with every ball";
}

// The program with no network interface at all (run in a network namespace of its own) and
// with the machine's: a script claims the menu's gift, clicks the Shop tab and then the free
// coins again and again. Offline the no-internet line stands at the bottom of the shop;
// online the ad plays instead and no such line shows.
TEST_F(PlayerWindowTest, WithoutANetworkTheFreeCoinsBringTheNoInternetLine) {
  if (::geteuid() != 0 || std::system("unshare -n true > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "needs a network namespace of its own (unshare -n, as root)";
  }
  // Where the gift's OK, the Shop tab and the free coins stand at this size, and the line.
  app_window_test::WriteReturningPlayer(dir / "data" / "preferences.json", 11);
  Quorvel::App::GameWindowOptions o = Options(Width, Height, "", 11);
  o.run.level.reset();
  ASSERT_TRUE(Open(o));
  auto* tabs = dynamic_cast<Quorvel::UI::MetaTabBarView*>(game->Ui().menus.tabBar.Get());
  auto* shop = dynamic_cast<Quorvel::UI::CoinShopPage*>(game->Ui().menus.coinShop.Get());
  auto* gift = dynamic_cast<Quorvel::UI::DailyCoinPopupView*>(game->Ui().menus.dailyCoin.Get());
  ASSERT_TRUE(tabs && tabs->bar && shop && !shop->packs.empty() && gift);
  ASSERT_TRUE(RunUntil([&] { return gift->IsShow(); }, 60 * 20));
  const Vector2 ok = Centre(gift->okButton->Owner());
  const Vector2 shopTab = Centre(tabs->bar->tabs[1]->Owner());
  shop->ShowView();
  Idle(90);
  const Vector2 free = Centre(shop->packs.front()->freeButton->Owner());
  const Vector2 line = Centre(game->Ui().notices.noInternet->Owner().GetComponentInChildren<engine::UiImage>(true)->Owner());
  game.reset();

  std::ostringstream script;
  auto click = [&](const char* screen, float t, Vector2 at) {
    script << (script.tellp() > 0 ? ",\n" : "[") << R"({"from": "screen", )" << (*screen ? std::string(R"("screen": ")") + screen + "\", " : "")
           << R"("t": )" << t << R"(, "x": )" << at.x << R"(, "y": )" << at.y << R"(, "mouse": true})";
  };
  click("DailyCoinPopup", 0.6f, ok);
  click("MainMenu", 0.6f, shopTab);
  click("CoinShop", 0.8f, free);
  for (int i = 0; i < 30; ++i) click("", 0.5f, free);
  script << "]";
  std::ofstream(dir / "taps.json") << script.str();

  auto run = [&](const char* name, const char* wrapper) {
    const std::filesystem::path data = dir / name;
    std::filesystem::create_directories(data);
    app_window_test::WriteReturningPlayer(data / "preferences.json", 11);
    const std::filesystem::path shot = dir / (std::string(name) + ".png");
    const std::string command = std::string(wrapper) + " env ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0\" timeout 120 " +
                                QV_QUORVEL_EXE + " --screen " + std::to_string(Width) + "x" + std::to_string(Height) +
                                " --frames 600 --screenshot '" + shot.string() + "' --data '" + data.string() + "' --taps '" +
                                (dir / "taps.json").string() + "' > '" + (dir / (std::string(name) + ".txt")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": " << command;
    Image image;
    EXPECT_TRUE(image.Load(shot)) << shot;
    if (const char* keep = std::getenv("QV_SCREENSHOT_DIR")) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / ("player-" + std::string(name) + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return image;
  };
  const Image offline = run("offline", "unshare -n");
  const Image online = run("online", "");
  ASSERT_GT(offline.width, 0);
  ASSERT_GT(online.width, 0);
  // The line's white words in a band across its box, pixel by pixel: its strokes are one or two
  // pixels wide, so a block's mean would count them by where the glyphs fall between pixels.
  // The free button green while not paid.
  auto words = [&](const Image& image) {
    int bright = 0;
    for (int y = static_cast<int>(line.y) - 16; y <= static_cast<int>(line.y) + 16; ++y)
      for (int x = Width / 5; x < Width * 4 / 5; ++x) {
        if (!image.Inside(x, y)) continue;
        const auto c = image.At(x, y);
        bright += std::min({c.r, c.g, c.b}) > 128;
      }
    return bright;
  };
  auto green = [&](const Image& image) {
    int n = 0, all = 0;
    for (int y = -10; y <= 10; y += 2)
      for (int x = -36; x <= 36; x += 4, ++all) {
        const Color c = image.Around(free.x + static_cast<float>(x), free.y + static_cast<float>(y));
        n += c.g > c.r + 0.2f && c.g > c.b + 0.2f;
      }
    return n * 2 > all;
  };
  EXPECT_GT(words(offline), 100) << "offline: the no-internet line shows";
  EXPECT_TRUE(green(offline)) << "offline: no ad played, the free coins are still there";
  EXPECT_EQ(words(online), 0) << "online: no such line";
  EXPECT_FALSE(green(online)) << "online: the ad played and the free coins wait out their cooldown";
  std::stringstream log;
  log << std::ifstream(dir / "offline.txt").rdbuf();
  EXPECT_EQ(log.str().find("[error]"), std::string::npos) << log.str();
}

// A stand-in ad, rewarded or interstitial, covers everything: over the win panel (and its
// confetti and the coin bar), the buy-booster popup (and the HUD, the booster buttons and the
// gear) and the coin shop, the frame is the ad's page but for its title and its Close.
TEST_F(PlayerWindowTest, AStandInAdCoversEveryPanelItOpensOver) {
  app_window_test::WriteReturningPlayer(dir / "data" / "preferences.json", 1);
  Quorvel::App::GameWindowOptions o = Options(Width, Height, "two-objects", 1);
  ASSERT_TRUE(Open(o));
  ASSERT_TRUE(RunUntil([&] { return !game->BootCovered() && game->LevelSeconds().value_or(0) > 0.5; }, 60 * 15));
  const struct {
    const char* name;
    ::BaseView* view;
  } cases[] = {{"over-win", game->Ui().panels.win.Get()},
               {"over-buy-booster", game->Ui().menus.buyBooster.Get()},
               {"over-coin-shop", game->Ui().menus.coinShop.Get()}};
  const Color page(0.05f, 0.05f, 0.1f, 1.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.view);
    c.view->ShowView();
    Idle(40);
    EXPECT_LT(Share(Keep(std::string(c.name) + "-before"), page, 0.04f), 0.5f) << "the panel shows";
    for (const char* kind : {"Rewarded", "Interstitial"}) {
      SCOPED_TRACE(kind);
      Olvane::Sdk::Standins::StandinAdOverlay::Open(std::string(kind) + " ad (stand-in)", 30.0, nullptr);
      Idle(2);
      const Image ad = Keep(std::string(kind) + "-" + c.name);
      EXPECT_GT(Share(ad, page, 0.04f), 0.9f) << "the ad covers the panel and everything beside it (its words aside)";
      for (auto* shown : game->Runtime().FindAll<Olvane::Sdk::Standins::StandinAdOverlay>()) shown->Close();
      Idle(2);
    }
    c.view->HideView();
    Idle(40);
  }
}

}  // namespace
