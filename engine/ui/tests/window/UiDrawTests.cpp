#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/gl/GlCallCounter.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlScreenPass.h"
#include "engine/ui/UiRenderer.h"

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


// A UI that does not change sends the device nothing; a change sends about what changed.
// Drawn from the buffer so updated, the UI looks exactly as its whole list drawn afresh
// (in the right half of the window, beside it).
TEST_F(UiDrawTest, TheUiSendsOnlyWhatChangedAndDrawsAsItsWholeList) {
  Transform& root = Object::Create("Canvas").AddComponent<UiCanvas>().Transform();
  std::vector<UiImage*> boxes;
  for (int i = 0; i < 4; ++i) {
    UiImage& box = Box("Box", root, 10, 20 + 60.0f * static_cast<float>(i), 120, 40).Owner().AddComponent<UiImage>();
    box.sprite = i % 2 ? "pill" : "white";
    box.type = i % 2 ? ImageType::Sliced : ImageType::Simple;
    box.color = Color(0.2f * static_cast<float>(i + 1), 1.0f - 0.2f * static_cast<float>(i), 0.5f, 1);
    boxes.push_back(&box);
  }
  UiText& label = Box("Label", root, 10, 300, 140, 50).Owner().AddComponent<UiText>();
  label.text = "Score 10";
  label.fontSize = 28;
  label.alignment = TextAlignment::Left;
  ASSERT_TRUE(rig.Frames(3));
  GlRenderer& renderer = rig.Runner().Renderer();
  const ScreenDrawList& list = UiRenderer::Current().DrawList();
  gl::GlCallCounter counter;

  counter.Reset();
  ASSERT_TRUE(rig.Frame());
  EXPECT_EQ(counter.Counts().bufferUploads, 0) << "nothing changed";

  struct Change {
    const char* name;
    std::function<void()> apply;
    std::int64_t mostBytes;  // sent at most
  };
  const std::int64_t quad = 4 * sizeof(ScreenVertex) + 6 * sizeof(std::uint32_t);
  const std::vector<Change> changes = {
      {"one box's colour", [&] { boxes[1]->color = Color(1, 0, 0, 1); }, 9 * quad},
      {"a text of the same length", [&] { label.text = "Score 11"; }, 8 * quad},
      {"a longer text", [&] { label.text = "Score 1000"; }, 10 * quad},
      {"the first box hidden", [&] { boxes[0]->Owner().SetActive(false); }, 40 * quad},
      {"the first box back", [&] { boxes[0]->Owner().SetActive(true); }, 40 * quad},
      {"a box moved", [&] { boxes[2]->GetComponent<UiRect>()->SetAnchoredPosition({30, 140}); }, 9 * quad},
      {"the last one gone", [&] { label.Owner().SetActive(false); }, 0},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply();
    counter.Reset();
    ASSERT_TRUE(rig.Frame());
    EXPECT_LE(counter.Counts().bufferUploadBytes, change.mostBytes);
    EXPECT_LE(counter.Counts().bufferUploads, 2);
    // The list as it is now, moved by half the window and sent whole by a pass of its own.
    ScreenDrawList whole = list;
    whole.revision = 0;
    for (ScreenVertex& v : whole.vertices) v.position.x += W / 2;
    auto reference = GlScreenPass::Attach(renderer, &whole).lock();
    std::vector<Color32> screen;
    int width = 0, height = 0;
    const int read = renderer.AddOverlayPass([&] { screen = renderer.ReadScreen(width, height); });
    ASSERT_TRUE(rig.Frame());
    renderer.RemoveOverlayPass(read);
    reference->Detach();
    ASSERT_EQ(width, W);
    ASSERT_EQ(screen.size(), static_cast<std::size_t>(W * H));
    int differ = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W / 2; ++x) {
        const Color32 a = screen[static_cast<std::size_t>(y * W + x)], b = screen[static_cast<std::size_t>(y * W + x + W / 2)];
        differ += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
      }
    }
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
}  // namespace engine
