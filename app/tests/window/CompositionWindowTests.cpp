// The composed game in a window: the coin bar and a win's coin flight, read back from the frames.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/tests/window/WindowFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "kits/presentation/coins/ui/CoinBarView.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"
#include "kits/presentation/coins/ui/CoinFlyItem.h"
#include "core/LocalStorage.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/economy/PlayerWallet.h"
#include "sdk/standins/StandinAdOverlay.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/panels/WinPanel.h"
#include "ui/flow/CoinOverlay.h"
#include "ui/flow/GameTransitions.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

class CompositionWindowTest : public ::testing::Test, protected app_window_test::WindowFixture {
 protected:
  void SetUp() override {
    if (!Prepare(std::string("compose_") + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
      GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
    }
  }
  void TearDown() override { Finish(); }

  // The "two-objects" level at 540 x 960, won by two taps.
  Quorvel::App::GameWindowOptions TwoObjectsWonByTaps() const {
    Quorvel::App::GameWindowOptions o = Options(540, 960, "two-objects", 1);
    for (float x : {-1.05f, 1.05f}) {
      Quorvel::App::ScriptedTap tap;
      tap.t = x < 0 ? 0.5f : 2.5f;
      tap.isWorld = true;
      tap.world = Vector3(x, 2.5f, 5.5f);
      o.run.taps.push_back(tap);
    }
    return o;
  }
  // The screen centre of a UI rectangle (the overlay canvases have no camera).
  static Vector2 Centre(const engine::UiRect& rect) {
    const auto corners = rect.WorldCorners();
    return {0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)};
  }
};

TEST_F(CompositionWindowTest, AWinsCoinsFlyFromThePanelToTheBarWhichThenCountsTheNewBalance) {
  Quorvel::App::GameWindowOptions o = TwoObjectsWonByTaps();
  ASSERT_TRUE(Open(o));
  const auto& coins = game->Ui().coins;
  ASSERT_TRUE(coins.burst && coins.bar && coins.count);
  Quorvel::UI::WinPanel* win = game->Ui().panels.win.Get();
  ASSERT_NE(win, nullptr);
  // Coins in flight between the win panel and the bar.
  std::vector<Vector2> sprites;
  ASSERT_TRUE(RunUntil(
      [&] {
        sprites.clear();
        if (!win->IsShow() || !coins.burst->IsPlaying()) return false;
        for (auto* item : game->Runtime().FindAll<CoreModules::CoinKit::UI::CoinFlyItem>()) {
          if (const auto* rect = item->Owner().GetComponent<engine::UiRect>()) sprites.push_back(Centre(*rect));
        }
        return sprites.size() >= 3;
      },
      60 * 20));
  const Vector2 bar = Centre(*coins.bar->Owner().GetComponent<engine::UiRect>());
  const Vector2 panel(0.5f * engine::Screen::Width(), 0.5f * engine::Screen::Height());
  const app_window_test::Image during = Shot();
  int between = 0;
  for (const Vector2& p : sprites) {
    // Inside the box the panel's centre and the bar span (with a margin for the scatter).
    if (p.x >= bar.x - 80 && p.x <= panel.x + 160 && p.y >= panel.y - 160 && p.y <= bar.y + 80) ++between;
  }
  EXPECT_GE(between, 1) << sprites.size() << " sprites";
  // The flight lands and the bar's label holds the new balance.
  Quorvel::Meta::PlayerWallet& wallet = *Quorvel::Meta::PlayerWallet::Current();
  ASSERT_TRUE(RunUntil([&] { return !coins.burst->IsPlaying() && !coins.bar->IsFlying() && wallet.Coins() > 0; }, 60 * 10));
  ASSERT_TRUE(RunUntil([&] { return coins.count->text == std::to_string(wallet.Coins()); }, 60 * 3))
      << coins.count->text << " vs " << wallet.Coins();
  const app_window_test::Image after = Shot();
  // Where the coins were drawn during the flight, the frame after it looks different.
  int changed = 0;
  for (const Vector2& p : sprites) {
    const Color a = during.Around(p.x, p.y), b = after.Around(p.x, p.y);
    if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.15f) ++changed;
  }
  EXPECT_GE(changed, 1) << sprites.size() << " sprites";
}

// The stand-in ad's box (0.6) and the transitions' cover (0.2) are darker than anything of
// the game's scene.
constexpr float AdDark = 0.6f, CoverDark = 0.2f;
bool Dark(const Color& c, float limit) { return c.r + c.g + c.b < limit; }

// The share of a frame, sampled on a grid, that is dark.
float DarkShare(const app_window_test::Image& image, float limit) {
  int dark = 0, all = 0;
  for (int gy = 1; gy < 16; ++gy)
    for (int gx = 1; gx < 9; ++gx) {
      dark += Dark(image.Around(image.width * gx / 9.0f, image.height * gy / 16.0f), limit) ? 1 : 0;
      ++all;
    }
  return static_cast<float>(dark) / static_cast<float>(all);
}

bool AdOnScreen(engine::Runtime& runtime) {
  return !runtime.FindAll<Olvane::Sdk::Standins::StandinAdOverlay>().empty();
}

// The win panel's NEXT asks for an interstitial (the remote configuration lets them through
// from the first level, unpaced): the stand-in's ad covers the screen for its three seconds,
// then the next level comes.
TEST_F(CompositionWindowTest, TheStandInInterstitialCoversTheScreenAndIsGoneAfterItsTime) {
  Quorvel::App::GameWindowOptions o = TwoObjectsWonByTaps();
  o.gui = true;  // the stand-in's ad draws in the GUI pass
  o.run.remoteValues = {{"interstitial_ad_start_level", "0"}, {"adduration", "0"}, {"adduration_start", "0"}};
  Olvane::Sdk::Standins::StandinAdScriptSettings ads;
  ads.fillRate = 1.0;
  ads.showFailureRate = 0.0;
  o.run.ads = ads;
  ASSERT_TRUE(Open(o));
  Quorvel::UI::WinPanel* win = game->Ui().panels.win.Get();
  ASSERT_NE(win, nullptr);
  const auto& coins = game->Ui().coins;
  ASSERT_TRUE(RunUntil(
      [&] {
        return win->IsShow() && !win->IsCountingUp() && win->AwardedCoins() > 0 && !coins.burst->IsPlaying() &&
               !coins.bar->IsFlying();
      },
      60 * 20));
  Touch(Centre(*win->nextButton->Owner().GetComponent<engine::UiRect>()));
  ASSERT_TRUE(RunUntil([&] { return AdOnScreen(game->Runtime()); }, 60 * 2)) << "the interstitial opens";
  RunUntil([] { return false; }, 10);
  const app_window_test::Image during = Shot();
  EXPECT_GE(DarkShare(during, AdDark), 0.95f) << "the ad covers the screen";
  int frames = 12;
  ASSERT_TRUE(RunUntil([&] { return !AdOnScreen(game->Runtime()) || (++frames, false); }, 60 * 5));
  EXPECT_NEAR(frames, 180, 6) << "open for its three seconds";
  ASSERT_TRUE(RunUntil([&] { return game->Controller()->LevelIndex() == 2 && !Quorvel::UI::GameTransitions::IsPlaying(); }, 60 * 10));
  const app_window_test::Image after = Shot();
  EXPECT_LT(DarkShare(after, AdDark), 0.2f) << "the ad is gone";
}

// A returning player past the menu gate boots into the menu; the play button's transition
// closes and opens around where the finger touched it.
TEST_F(CompositionWindowTest, ThePlayTransitionOpensAroundTheTappedPlayButton) {
  std::ofstream(dir / "data" / "preferences.json")
      << R"({"version": 1, "values": {"CurrentLevelKey": {"int": 11}, "qv.tut.fire_cannon": {"int": 1}}})";
  Quorvel::App::GameWindowOptions o = Options(540, 960, "", 11);
  o.run.level.reset();
  ASSERT_TRUE(Open(o));
  auto* menu = dynamic_cast<Quorvel::UI::MainMenuPanel*>(game->Ui().menus.menu.Get());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(RunUntil(
      [&] {
        return game->BootCovered() == false && menu->IsShow() && menu->playButton->IsInteractable() &&
               !Quorvel::UI::GameTransitions::IsPlaying();
      },
      60 * 20));
  RunUntil([] { return false; }, 20);
  const Vector2 tap = Centre(*menu->playButton->Owner().GetComponent<engine::UiRect>());
  Touch(tap);
  // While the cover is partly drawn, its dark part is centred on the tap, not on the screen.
  int partial = 0;
  for (int i = 0; i < 90 && (i < 2 || Quorvel::UI::GameTransitions::IsPlaying()); ++i) {
    const app_window_test::Image frame = Shot();
    const float share = DarkShare(frame, CoverDark);
    if (share < 0.03f || share > 0.4f) continue;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < frame.height; y += 4)
      for (int x = 0; x < frame.width; x += 4) {
        if (!Dark(frame.Around(static_cast<float>(x), static_cast<float>(y)), CoverDark)) continue;
        sx += x;
        sy += y;
        ++n;
      }
    ASSERT_GT(n, 0);
    ++partial;
    const Vector2 centre(static_cast<float>(sx / n), static_cast<float>(sy / n));
    EXPECT_LT(std::hypot(centre.x - tap.x, centre.y - tap.y), 60.0f) << "frame " << i << ": the cover's centre " << centre.x << "," << centre.y;
    EXPECT_TRUE(Dark(frame.Around(tap.x, tap.y), CoverDark)) << "frame " << i << ": the tapped point is covered first";
  }
  EXPECT_GE(partial, 2) << "the cover grows and shrinks over several frames";
  EXPECT_FALSE(menu->IsShow());
}

// A coin sprite's gold (its rim and face), not the level's sky, floor, table, title card or
// boxes.
bool CoinGold(const Color& c) { return c.r > 0.78f && c.g > 0.58f && c.g < 0.85f && c.b < 0.45f && c.r - c.b > 0.45f; }

// Coin-gold pixels in the upper 55 % of a frame (the cannon's gold ring stands below), every
// other pixel.
int CoinGoldPixels(const app_window_test::Image& image) {
  int n = 0;
  for (int y = static_cast<int>(image.height * 0.45f); y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) n += CoinGold(image.Around(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
  return n;
}

// NEXT clicked while the win's coins are still flying to the bar: once the next level's
// transition has opened no coin is drawn over it, and the bar, hidden in play, holds the
// stored balance.
TEST_F(CompositionWindowTest, AWinsCoinsStillFlyingWhenNextIsClickedAreNotDrawnOverTheNextLevel) {
  ASSERT_TRUE(Open(TwoObjectsWonByTaps()));
  const auto& coins = game->Ui().coins;
  Quorvel::UI::WinPanel* win = game->Ui().panels.win.Get();
  ASSERT_NE(win, nullptr);
  Quorvel::Meta::PlayerWallet& wallet = *Quorvel::Meta::PlayerWallet::Current();
  ASSERT_TRUE(RunUntil([&] { return win->IsShow() && coins.burst->IsPlaying() && coins.bar->IsFlying(); }, 60 * 20));
  RunUntil([] { return false; }, 8);
  ASSERT_TRUE(coins.burst->IsPlaying()) << "the coins are still on their way";
  const app_window_test::Image flying = Shot();
  EXPECT_GT(CoinGoldPixels(flying), 40) << "the gold test sees the flying coins";
  const int balance = wallet.Coins();
  ASSERT_GT(balance, 0);
  Click(Centre(*win->nextButton->Owner().GetComponent<engine::UiRect>()));
  ASSERT_TRUE(RunUntil([&] { return Quorvel::UI::GameTransitions::IsPlaying(); }, 10)) << "NEXT starts the transition";
  ASSERT_TRUE(RunUntil(
      [&] { return game->Controller()->LevelIndex() == 2 && !Quorvel::UI::GameTransitions::IsPlaying(); }, 60 * 10));
  std::vector<int> gold;
  for (int i = 0; i < 40; ++i) {
    const app_window_test::Image frame = Shot();
    gold.push_back(CoinGoldPixels(frame));
    if (const char* keep = std::getenv("QV_SCREENSHOT_DIR"); keep && i == 0) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(dir / ("frame" + std::to_string(captures) + ".png"),
                                 std::filesystem::path(keep) / "next-level-opened.png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // The level itself, settled, long after any flight would have landed.
  RunUntil([] { return false; }, 60 * 4);
  const int settled = CoinGoldPixels(Shot());
  for (std::size_t i = 0; i < gold.size(); ++i) {
    EXPECT_LE(gold[i], settled + 10) << "frame " << i << " after the transition opened shows coins";
  }
  EXPECT_FALSE(coins.burst->IsPlaying());
  EXPECT_FALSE(coins.bar->IsFlying());
  EXPECT_FALSE(coins.controller->IsBarVisible()) << "the bar is hidden in play";
  EXPECT_EQ(wallet.Coins(), balance);
  EXPECT_EQ(engine::StoredPreferences::GetInt(LocalStorage::CoinKey), balance) << "stored";
  EXPECT_EQ(coins.count->text, std::to_string(balance)) << "the bar shows the balance";
}

}  // namespace
