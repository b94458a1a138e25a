// The composed game in a window: the coin bar and a win's coin flight, read back from the frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tests/window/WindowFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "kits/presentation/coins/ui/CoinBarView.h"
#include "kits/presentation/coins/ui/CoinBurstEffect.h"
#include "kits/presentation/coins/ui/CoinFlyItem.h"
#include "meta/economy/PlayerWallet.h"
#include "ui/screens/panels/WinPanel.h"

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

  // The screen centre of a UI rectangle (the overlay canvases have no camera).
  static Vector2 Centre(const engine::UiRect& rect) {
    const auto corners = rect.WorldCorners();
    return {0.5f * (corners[0].x + corners[2].x), 0.5f * (corners[0].y + corners[2].y)};
  }
};

TEST_F(CompositionWindowTest, AWinsCoinsFlyFromThePanelToTheBarWhichThenCountsTheNewBalance) {
  Quorvel::App::GameWindowOptions o = Options(540, 960, "two-objects", 1);
  for (float x : {-1.05f, 1.05f}) {
    Quorvel::App::ScriptedTap tap;
    tap.t = x < 0 ? 0.5f : 2.5f;
    tap.isWorld = true;
    tap.world = Vector3(x, 2.5f, 5.5f);
    o.run.taps.push_back(tap);
  }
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
  Quorvel::Meta::PlayerWallet& wallet = Quorvel::Meta::PlayerWallet::Instance();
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

}  // namespace
