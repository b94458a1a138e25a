#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRecyclingList.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRectMask.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "engine/window/testing/WindowTestRig.h"

namespace engine {
namespace {

constexpr int W = 320, H = 480;

class Rows final : public IUiListDataSource {
 public:
  int NumberOfRows() override { return 20; }
  float RowHeight(int) override { return 50; }
  Object& CreateCell() override {
    Object& o = Object::Create("Row");
    o.AddComponent<UiRect>();
    o.AddComponent<UiImage>().color = Color(0, 1, 0, 1);
    return o;
  }
  void BindCell(Object&, int) override {}
};

// A demo panel: an image, a sliced pill, a text with an inline sprite, and a scroll list.
class UiDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << testing::WindowTestRig::NoDisplay;
    ASSERT_TRUE(rig.Open({.width = W, .height = H, .uiAtlas = true}));
  }
  UiRect& Box(const char* name, Transform& parent, float x, float y, float w, float h) {
    Object& o = Object::Create(name, parent);
    UiRect& r = o.AddComponent<UiRect>();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({x, y});
    r.SetSizeDelta({w, h});
    return r;
  }
  Color32 At(int x, int y) const { return rig.At(x, y); }
  static bool Dark(const Color32& c) { return c.r < 16 && c.g < 16 && c.b < 16; }

  testing::WindowTestRig rig;
};

TEST_F(UiDrawTest, ADemoPanelDrawsItsPillTextAndClippedList) {
  Transform& root = Object::Create("Canvas").AddComponent<UiCanvas>().Transform();
  UiImage& coin = Box("Coin", root, 20, 400, 64, 64).Owner().AddComponent<UiImage>();
  coin.sprite = "coin";
  UiImage& pill = Box("Pill", root, 120, 400, 160, 56).Owner().AddComponent<UiImage>();
  pill.sprite = "pill";
  pill.type = ImageType::Sliced;
  pill.color = Color(1, 0, 0, 1);
  const auto atlas = UiAtlases::Find("UiAtlas");
  ASSERT_TRUE(atlas);
  int coinIndex = 0;
  while (atlas->sprites[static_cast<std::size_t>(coinIndex)]->name != "coin") ++coinIndex;
  UiRect& textRect = Box("Text", root, 20, 300, 280, 60);
  UiText& text = textRect.Owner().AddComponent<UiText>();
  text.text = "Coins <sprite=" + std::to_string(coinIndex) + "> 120";
  text.fontSize = 40;
  text.spriteAtlas = "UiAtlas";
  text.alignment = TextAlignment::Left;

  UiRect& viewport = Box("Viewport", root, 40, 60, 240, 150);
  viewport.Owner().AddComponent<UiRectMask>();
  auto& scroll = viewport.Owner().AddComponent<UiScrollRect>();
  Object& contentObject = Object::Create("Content", viewport.Transform());
  UiRect& content = contentObject.AddComponent<UiRect>();
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  scroll.content = HandleOf(content);
  scroll.horizontal = false;
  auto& list = viewport.Owner().AddComponent<UiRecyclingList>();
  list.scroll = HandleOf(scroll);
  list.spacing = 10;
  list.lookAhead = 60;
  Rows rows;
  list.SetDataSource(&rows);

  ASSERT_TRUE(rig.Frame());
  ASSERT_TRUE(rig.Reading());
  ASSERT_TRUE(rig.Frame());
  ASSERT_EQ(rig.Width(), W);

  // The pill's rounded corners show the clear colour, its centre the pill's red.
  EXPECT_TRUE(Dark(At(121, 401))) << int(At(121, 401).r);
  EXPECT_TRUE(Dark(At(278, 454)));
  const Color32 centre = At(200, 428);
  EXPECT_GT(centre.r, 200);
  EXPECT_LT(centre.g, 40);
  // The coin is drawn in its golden colours.
  const Color32 gold = At(52, 432);
  EXPECT_GT(gold.r, 180);
  EXPECT_GT(gold.g, 120);
  // The text's ink covers some but not most of its rectangle.
  int ink = 0;
  for (int y = 300; y < 360; ++y)
    for (int x = 20; x < 300; ++x) ink += Dark(At(x, y)) ? 0 : 1;
  const float coverage = static_cast<float>(ink) / (280.0f * 60.0f);
  EXPECT_GT(coverage, 0.05f);
  EXPECT_LT(coverage, 0.40f);
  // Rows inside the viewport show; those beyond it (cells kept for the look-ahead) leave
  // no pixels outside it.
  EXPECT_GT(At(160, 190).g, 200);
  for (int y = 0; y < 58; ++y)
    for (int x = 30; x < 290; ++x) ASSERT_TRUE(Dark(At(x, y))) << x << "," << y;
  EXPECT_GT(list.ActiveCells().size(), 3u);
}

}  // namespace
}  // namespace engine
