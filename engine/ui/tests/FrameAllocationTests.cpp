#include <gtest/gtest.h>

#include <cstdio>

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

// What play does to the UI each shot: texts rewritten (a counter, a wrapped auto-sized line)
// and a tap by a finger the router has not seen (every tap is a new finger id). Once a few
// have warmed the kept lists (and the font has every glyph), neither allocates.
TEST_F(StaticFrameTest, RewrittenTextsAndTapsOfNewFingersAllocateNothingOnceWarm) {
  engine::UiText& counter = Box("Counter", 20, 700, 300, 80).Owner().AddComponent<engine::UiText>();
  engine::UiText& wrapped = Box("Wrapped", 20, 500, 220, 120).Owner().AddComponent<engine::UiText>();
  wrapped.enableAutoSizing = true;
  wrapped.alignment = engine::TextAlignment::Center;
  int finger = 0;
  char digits[16];
  auto frame = [&](int n) {
    std::snprintf(digits, sizeof digits, "Shots %d", 10 + n % 90);
    counter.text.assign(digits);
    wrapped.text.assign(n % 2 ? "Three <b>balls</b> left, aim well" : "Two <color=#ff0>balls</color> left, aim");
    ++finger;
    engine::Input::Script().BeginTouch(finger, {333, 444});
    engine::Input::Script().EndTouch(finger, {333, 444});
    runtime.StepFrames(1);
  };
  for (int n = 0; n < 10; ++n) frame(n);  // every digit's glyph is cached by then
  const auto rebuilt = engine::UiRenderer::Current().MeshesRebuilt();
  const std::uint64_t before = bench::AllocationCount();
  for (int n = 10; n < 20; ++n) frame(n);
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
  EXPECT_GE(engine::UiRenderer::Current().MeshesRebuilt() - rebuilt, 20u) << "both texts were rebuilt every frame";
  // A scripted tap ends in the frame after it began, and is forgotten in the next.
  EXPECT_NE(engine::UiEventRouter::Current()->Pointer(finger), nullptr) << "the last tap is tracked";
  EXPECT_EQ(engine::UiEventRouter::Current()->Pointer(finger - 2), nullptr) << "older taps are forgotten";
}

}  // namespace
