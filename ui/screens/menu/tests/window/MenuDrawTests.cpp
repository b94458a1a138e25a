#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/window/testing/WindowTestRig.h"
#include "core/GameServices.h"
#include "gameplay/loop/testing/FakeGameplayFlow.h"
#include "meta/contracts/testing/FakeBoosterService.h"
#include "ui/screens/menu/BuyBoosterPopupView.h"
#include "ui/screens/menu/CoinShop.h"
#include "ui/screens/menu/MainMenuPanel.h"
#include "ui/screens/menu/MenuPanels.h"
#include "ui/screens/panels/tests/window/InkContrast.h"

namespace {

using engine::Color32;

constexpr int W = 360, H = 640;

struct PixelRect {
  int x0, y0, x1, y1;  // inclusive, pixels from the bottom left
};

// The rectangle's world corners on an overlay canvas are pixels.
PixelRect Pixels(const engine::UiRect& r) {
  const auto c = r.WorldCorners();
  return {static_cast<int>(std::lround(c[0].x)), static_cast<int>(std::lround(c[0].y)),
          static_cast<int>(std::lround(c[2].x)) - 1, static_cast<int>(std::lround(c[2].y)) - 1};
}

class MenuDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    ASSERT_TRUE(rig.Open({.width = W, .height = H}));
  }
  void Frames(int n) { ASSERT_TRUE(rig.Frames(n)); }
  Color32 At(int x, int y) const { return rig.At(x, y); }
  static bool Near(Color32 a, engine::Color b) { return engine::testing::WindowTestRig::Near(a, b, 14); }
  // First and last pixel of the colour along a row (or a column), -1 when none.
  std::pair<int, int> RunInRow(int y, engine::Color c) const {
    int first = -1, last = -1;
    for (int x = 0; x < rig.Width(); ++x)
      if (Near(At(x, y), c)) {
        if (first < 0) first = x;
        last = x;
      }
    return {first, last};
  }
  std::pair<int, int> RunInColumn(int x, engine::Color c) const {
    int first = -1, last = -1;
    for (int y = 0; y < rig.Height(); ++y)
      if (Near(At(x, y), c)) {
        if (first < 0) first = y;
        last = y;
      }
    return {first, last};
  }

  engine::testing::WindowTestRig rig;
};

TEST_F(MenuDrawTest, ThePlayButtonIsDrawnWhereItsRectSays) {
  Quorvel::UI::MenuPanelsParts parts = Quorvel::UI::MenuPanels::Build();
  Frames(2);
  parts.menu->ShowView();
  // The rect's placement is under test, not its picture: the face drawn as a flat colour.
  engine::UiImage& face = *parts.menu->playButtonImage;
  face.sprite.clear();
  face.color = engine::Color(0.1f, 0.8f, 0.25f, 1);
  Frames(45);  // past the fade-in
  ASSERT_EQ(rig.Width(), W);
  ASSERT_EQ(rig.Height(), H);
  const PixelRect r = Pixels(*parts.menu->playButton->Owner().GetComponent<engine::UiRect>());
  ASSERT_GT(r.x1 - r.x0, 50);
  const auto row = RunInRow((r.y0 + r.y1) / 2, face.color);
  EXPECT_NEAR(row.first, r.x0, 1);
  EXPECT_NEAR(row.second, r.x1, 1);
  const auto column = RunInColumn(r.x0 + 4, face.color);
  EXPECT_NEAR(column.first, r.y0, 1);
  EXPECT_NEAR(column.second, r.y1, 1);
  const engine::Vector2 v = parts.menu->PlayButtonViewportPoint();
  EXPECT_NEAR(v.x * W, (r.x0 + r.x1 + 1) / 2.0f, 1.0f);
  EXPECT_NEAR(v.y * H, (r.y0 + r.y1 + 1) / 2.0f, 1.0f);
}

TEST_F(MenuDrawTest, TheShopsCardsLieInsideItsViewport) {
  Quorvel::UI::MenuPanelsParts parts = Quorvel::UI::MenuPanels::Build();
  Frames(2);
  parts.coinShop->ShowView();
  // The cards' placement is under test, not their pictures: each face drawn as a flat colour.
  for (const auto& c : parts.coinShop->packs) {
    if (!c) continue;
    engine::UiImage& image = *c->Owner().GetComponent<engine::UiImage>();
    image.sprite.clear();
    image.color = engine::Color(0.1f, 0.8f, 0.25f, 1);
  }
  Frames(45);
  const PixelRect view = Pixels(*parts.coinShop->scroll->viewport);
  int checked = 0;
  for (const auto& c : parts.coinShop->packs) {
    if (!c || !c->Owner().ActiveInHierarchy()) continue;
    const PixelRect card = Pixels(*c->Owner().GetComponent<engine::UiRect>());
    EXPECT_GE(card.x0, view.x0);
    EXPECT_LE(card.x1, view.x1);
    EXPECT_GE(card.y0, view.y0);
    EXPECT_LE(card.y1, view.y1);
    // The card's face is drawn over its corner, and nothing of it past its edge.
    const engine::Color face = c->Owner().GetComponent<engine::UiImage>()->color;
    EXPECT_TRUE(Near(At(card.x0 + 3, card.y0 + 3), face));
    EXPECT_TRUE(Near(At(card.x1 - 3, card.y1 - 3), face));
    EXPECT_FALSE(Near(At(card.x0 - 3, card.y0 + 3), face));
    ++checked;
  }
  EXPECT_GE(checked, 1);
}

// Short of coins the price turns red on the green button; edged dark, it still reads.
TEST_F(MenuDrawTest, TheBuyBoosterPriceShortOfCoinsReadsOnItsButton) {
  rig.Close();  // the button's face is a sprite of the UI atlas
  ASSERT_TRUE(rig.Open({.width = W, .height = H, .uiAtlas = true}));
  Quorvel::Flow::Testing::FakeGameplayFlow flow;
  Quorvel::Flow::GameplayConfig config;
  config.coinsEnabled = true;
  flow.config = &config;
  Quorvel::Boosters::Testing::FakeBoosterService boosters;
  Quorvel::Core::GameServices::Register<Quorvel::Flow::IGameplayFlow>(&flow);
  Quorvel::Core::GameServices::Register<Quorvel::Boosters::IBoosterService>(&boosters);
  Quorvel::UI::MenuPanelsParts parts = Quorvel::UI::MenuPanels::Build();
  Frames(2);
  Quorvel::UI::BuyBoosterPopupView& buy = *parts.buyBooster;
  buy.Present(Quorvel::Boosters::BoosterId::Bomb);
  buy.ShowView();
  Frames(60);
  ASSERT_TRUE(buy.coinButton->Owner().ActiveInHierarchy()) << "the coin route is offered";
  ASSERT_FALSE(buy.CanAfford());
  const paneltest::InkContrast ink = paneltest::MeasureInk(rig, *buy.coinCostText);
  EXPECT_GT(ink.pixels, 40);
  EXPECT_GT(ink.darkShare, 0.25f) << "the glyphs are edged dark against the green " << ink.pixels << " " << ink.darkShare;
  Quorvel::Core::GameServices::Clear();
}

}  // namespace
