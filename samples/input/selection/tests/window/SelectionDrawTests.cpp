// The jigsaw board, its ghosts and its pieces are drawn where their rectangles say.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/window/testing/WindowTestRig.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"
#include "samples/input/selection/SelectionSamples.h"

namespace {

using engine::testing::WindowTestRig;

constexpr int W = 1280, H = 720;

TEST(SelectionDrawTest, TheJigsawBoardAndItsPiecesAreDrawnWhereTheirRectsSay) {
  if (!WindowTestRig::HasDisplay()) GTEST_SKIP() << WindowTestRig::NoDisplay;
  WindowTestRig rig;
  ASSERT_TRUE(rig.Open({.width = W, .height = H}));
  Samples::SampleCatalog catalog;
  RegisterSelectionSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find("DragPuzzle");
  ASSERT_NE(entry, nullptr);
  Samples::SampleContext context(rig.Runtime(), Samples::SampleOptions{W, H, 1});
  entry->build(context);
  ASSERT_TRUE(rig.Frames(4));

  engine::Object* board = rig.Runtime().FindByName("PuzzleBoard");
  ASSERT_NE(board, nullptr);
  const engine::Color wood = board->GetComponent<engine::Graphic>()->color;
  const engine::Rect box = WindowTestRig::ScreenBox(*board->GetComponent<engine::UiRect>());
  EXPECT_NEAR(box.x, 540.0f, 0.5f);
  EXPECT_NEAR(box.width, 600.0f, 0.5f);
  // The board fills its box but for the three faint ghosts (3 of its 100 cells).
  EXPECT_GT(rig.Coverage(box, [&](engine::Color32 c) { return WindowTestRig::Near(c, wood); }), 0.9f);
  EXPECT_TRUE(WindowTestRig::Near(rig.At(1020, 540), wood));
  EXPECT_TRUE(WindowTestRig::Near(rig.At(530, 360), engine::Color(0, 0, 0, 1)));  // just left of it
  // The first ghost lies on cell (2, 3): drawn over the wood, not wood.
  EXPECT_FALSE(WindowTestRig::Near(rig.At(660, 240), wood));
  // The pieces wait, each in its own skin, in the tray; between them the tray stays dark.
  for (int y : {560, 360, 160}) EXPECT_FALSE(WindowTestRig::Near(rig.At(150, y), engine::Color(0, 0, 0, 1))) << y;
  EXPECT_TRUE(WindowTestRig::Near(rig.At(150, 460), engine::Color(0, 0, 0, 1)));
}

}  // namespace
