#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiText.h"
#include "bench/support/AllocationCounter.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::UiLayout;

// Ten rows of twenty graphics under nested panels, a router and a resting mouse over them.
class StaticFrameTest : public uitest::UiScene {
 protected:
  StaticFrameTest() {
    Router();
    int count = 0;
    for (int row = 0; row < 10; ++row) {
      engine::UiRect& panel =
          Node("Row", {{0, row / 10.0f}, {1, (row + 1) / 10.0f}, {.5f, .5f}, {0, 0}, {0, 0}});
      ++count;
      for (int i = 0; i < 19; ++i, ++count) {
        Node("Cell", panel.Transform(), {{i / 19.0f, 0}, {(i + 1) / 19.0f, 1}, {.5f, .5f}, {0, 0}, {-4, -4}});
      }
    }
    nodes = count;
    engine::Input::Script().MouseMove({333, 444});
  }
  int nodes = 0;
};

TEST_F(StaticFrameTest, AFrameWith200StaticNodesLaysNothingOutAndAllocatesNothing) {
  ASSERT_EQ(nodes, 200);
  runtime.StepFrames(3);  // lay out once and warm the reusable lists up
  ASSERT_TRUE(engine::UiEventRouter::PointerOverUi());
  const auto rebuilt = engine::UiRenderer::Current().MeshesRebuilt();
  const auto laidOut = UiLayout::Current().NodesLaidOut();
  const auto passes = UiLayout::Current().PassCount();
  const std::uint64_t before = bench::AllocationCount();
  runtime.StepFrames(10);
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  EXPECT_EQ(UiLayout::Current().NodesLaidOut(), laidOut);
  EXPECT_EQ(UiLayout::Current().PassCount(), passes);
  EXPECT_EQ(engine::UiRenderer::Current().MeshesRebuilt(), rebuilt);  // no mesh rebuilt
  EXPECT_EQ(engine::UiRenderer::Current().GraphicsDrawn(), 200);      // yet all drawn
}

TEST_F(StaticFrameTest, StaticImagesAndTextsRebuildNothingAndAllocateNothing) {
  int i = 0;
  for (engine::Graphic* g : runtime.FindAll<engine::Graphic>()) {
    engine::Object& o = g->Owner();
    if (++i % 2 == 0) {
      o.AddComponent<engine::UiText>().text = "Cell " + std::to_string(i);
    } else {
      auto& img = o.AddComponent<engine::UiImage>();
      img.type = engine::ImageType::Filled;
      img.fillAmount = 0.5f;
    }
    engine::Object::DestroyImmediate(*g);
  }
  runtime.StepFrames(3);
  const auto rebuilt = engine::UiRenderer::Current().MeshesRebuilt();
  const std::uint64_t before = bench::AllocationCount();
  runtime.StepFrames(10);
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  EXPECT_EQ(engine::UiRenderer::Current().MeshesRebuilt(), rebuilt);
}

}  // namespace
