/*
 * Checks the panel overlay and, in one separate test, the tutorial hands. The fixture builds a
 * canvas with a stretched overlay, four hole panels, a single dark panel and a border, then runs
 * one frame so that creation has finished before a test body starts. Tests call an operation, step
 * the runtime past the fade or move time, and compare offsets, opacity or sorting. The exact
 * numbers depend on the 400 x 300 screen set by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/ui/UiImage.h"
#include "tutorial/spotlight/TutorialConfig.h"
#include "tutorial/spotlight/TutorialHands.h"
#include "tutorial/spotlight/TutorialSpotlightOverlay.h"

namespace {

using engine::Vector2;

class OverlayTest : public ::testing::Test {
 protected:
  OverlayTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Screen::SetSize(400, 300);
    engine::Object& canvasObject = engine::Object::Create("Canvas");
    canvasObject.AddComponent<engine::UiCanvas>();
    engine::Object& o = engine::Object::Create("Overlay", canvasObject.Transform());
    // The overlay stays inactive while its handles are assigned below. Creation prepares the
    // panels, so activating it earlier would let that run with empty handles.
    o.SetActive(false);
    Stretch(o.AddComponent<engine::UiRect>());
    overlay = &o.AddComponent<TutorialSpotlightOverlay>();
    auto panel = [&](const char* name) {
      engine::Object& p = engine::Object::Create(name, o.Transform());
      auto& r = p.AddComponent<engine::UiRect>();
      Stretch(r);
      p.AddComponent<engine::UiImage>();
      return engine::HandleOf(r);
    };
    overlay->_panelTop = panel("Top");
    overlay->_panelBottom = panel("Bottom");
    overlay->_panelLeft = panel("Left");
    overlay->_panelRight = panel("Right");
    overlay->_singleDarkPanel = panel("Single");
    engine::Object& b = engine::Object::Create("Border", o.Transform());
    overlay->_border = engine::HandleOf(b.AddComponent<engine::UiRect>());
    o.SetActive(true);
    runtime.Step(1.0 / 60.0);
  }
  ~OverlayTest() override {
    // The sorting layers are static state, and the highlight test replaces them. Without the
    // reset, a later test would find a highlight layer that it expects to be absent.
    engine::UiCanvas::ResetSortingLayers();
    engine::Log::SetEchoToStderr(true);
  }
  // Anchors at opposite corners with a zero size delta make the rect as large as its parent, which
  // the offset arithmetic in the tests relies on.
  static void Stretch(engine::UiRect& r) {
    r.SetAnchorMin(Vector2(0, 0));
    r.SetAnchorMax(Vector2(1, 1));
    r.SetSizeDelta(Vector2(0, 0));
  }

  // As a member, the runtime exists before the constructor body creates objects and outlives the
  // destructor body.
  engine::Runtime runtime;
  TutorialSpotlightOverlay* overlay = nullptr;
};

TEST_F(OverlayTest, CreationPreparesAndHides) {
  EXPECT_FALSE(overlay->Owner().ActiveSelf());
  EXPECT_EQ(overlay->Opacity(), 0.0f);
  EXPECT_FALSE(overlay->_panelTop.Get()->GetComponent<engine::UiImage>()->raycastTarget);
  auto* single = overlay->_singleDarkPanel.Get()->GetComponent<engine::UiCanvas>();
  ASSERT_TRUE(single);
  EXPECT_TRUE(single->overrideSorting);
  EXPECT_EQ(single->sortingOrder, 100);
  EXPECT_FALSE(overlay->_singleDarkPanel.Get()->Owner().ActiveSelf());
}

TEST_F(OverlayTest, TheFourPanelsFrameTheHoleAndTheHideFadesOut) {
  // Local space of a 400 x 300 rect with its pivot in the middle: -200..200, -150..150.
  const engine::Rect hole = engine::Rect::MinMaxRect(-50, -20, 30, 40);
  overlay->ShowHole(hole, true);
  EXPECT_TRUE(overlay->Owner().ActiveSelf());
  // Offsets count from the parent's edges. Top starts at 40 + 150 = 190, bottom ends at -20 - 150
  // = -170, left ends at -50 - 200 = -250 and right starts at 30 + 200 = 230. The side panels span
  // only the height of the hole, so the four do not overlap.
  EXPECT_EQ(overlay->_panelTop.Get()->offsetMin(), Vector2(0, 190));
  EXPECT_EQ(overlay->_panelBottom.Get()->offsetMax(), Vector2(0, -170));
  EXPECT_EQ(overlay->_panelLeft.Get()->offsetMin(), Vector2(0, 130));
  EXPECT_EQ(overlay->_panelLeft.Get()->offsetMax(), Vector2(-250, -110));
  EXPECT_EQ(overlay->_panelRight.Get()->offsetMin(), Vector2(230, 130));
  // The border takes the centre and size of the hole: (-50 + 30) / 2 = -10 and 30 + 50 = 80
  // across.
  EXPECT_EQ(overlay->_border.Get()->anchoredPosition(), Vector2(-10, 10));
  EXPECT_EQ(overlay->_border.Get()->sizeDelta(), Vector2(80, 60));
  // Longer than the 0.35 s fade, so the opacity has settled; the 0.3 s below likewise outlasts the
  // 0.22 s move.
  runtime.StepSeconds(0.5);
  EXPECT_NEAR(overlay->Opacity(), 0.75f, 1e-4);

  overlay->MoveToHole(engine::Rect::MinMaxRect(0, 0, 10, 10));
  runtime.StepSeconds(0.3);
  EXPECT_EQ(overlay->_border.Get()->sizeDelta(), Vector2(10, 10));

  overlay->Hide();
  runtime.StepSeconds(0.5);
  EXPECT_FALSE(overlay->Owner().ActiveSelf());
  EXPECT_FALSE(overlay->IsVisible());
}

TEST_F(OverlayTest, TargetsWithoutCanvasOrCameraGetTheFallbackHole) {
  EXPECT_EQ(overlay->HoleFor({}, Vector2()), engine::Rect(-100, -100, 200, 200));
  EXPECT_EQ(overlay->HoleForWorld(engine::Vector3(), engine::Vector3(1, 1, 1), Vector2()),
            engine::Rect(-100, -100, 200, 200));
  // A UI target: its corners, grown by the default padding of 32.
  auto& target = engine::Object::Create("Target", overlay->Owner().Transform()).AddComponent<engine::UiRect>();
  target.SetSizeDelta(Vector2(40, 20));
  runtime.Step(1.0 / 60.0);
  // Half of 40 x 20 is 20 and 10; with 32 added this gives 52 and 42. The zero padding passed in
  // selects the default.
  EXPECT_EQ(overlay->HoleFor(engine::HandleOf(target), Vector2()), engine::Rect::MinMaxRect(-52, -42, 52, 42));
}

TEST_F(OverlayTest, HighlightsLiftTheirTargetsAndAreRestored) {
  engine::LogCapture capture;
  engine::Object& sprite = engine::Object::Create("Sprite");
  auto& sr = sprite.AddComponent<engine::SpriteRenderer>();
  sr.sortingOrder = 3;
  engine::Object& ui = engine::Object::Create("Ui", overlay->Owner().Transform());
  ui.AddComponent<engine::UiRect>();
  overlay->HighlightObjects({sprite.GetHandle(), ui.GetHandle()});
  // The dark panels sit at 100, so a lifted object gets 101 even when its layer cannot be changed.
  EXPECT_EQ(sr.sortingOrder, 101);
  EXPECT_EQ(sr.sortingLayerName, "Default") << "the highlight layer does not exist";
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "[TutorialSpotlightOverlay] Sorting Layer 'TutorialHighlight' chưa tồn tại."));
  ASSERT_TRUE(ui.GetComponent<engine::UiCanvas>());
  EXPECT_EQ(ui.GetComponent<engine::UiCanvas>()->sortingOrder, 101);
  overlay->ClearHighlights();
  // The added canvas is checked only after a frame, so its removal need not be complete when
  // ClearHighlights returns.
  runtime.Step(1.0 / 60.0);
  EXPECT_EQ(sr.sortingOrder, 3);
  EXPECT_FALSE(ui.GetComponent<engine::UiCanvas>()) << "the added canvas is removed";

  // With the layer registered, the same call changes the sprite's layer too, and clearing must
  // restore both.
  engine::UiCanvas::SetSortingLayers({"Default", "TutorialDark", "TutorialHighlight"});
  overlay->HighlightObjects({sprite.GetHandle()});
  EXPECT_EQ(sr.sortingLayerName, "TutorialHighlight");
  overlay->ClearHighlights();
  EXPECT_EQ(sr.sortingLayerName, "Default");
}

TEST(TutorialHandsTest, HandsPlayTheirIdleAnimationThroughTheStandIn) {
  engine::Runtime runtime;
  engine::Object& hand = engine::Object::Create("Hand");
  auto& ui = hand.AddComponent<BaseUI::Tutorial::TutorialHandUI>();
  auto& skeleton = engine::Object::Create("Skeleton", hand.Transform()).AddComponent<BaseUI::Tutorial::SkeletonAnimationStandIn>();
  ui.Show();
  EXPECT_TRUE(skeleton.History().empty()) << "no skeleton data: nothing plays";
  skeleton.skeletonData = "hand_tap";
  ui.Show();
  ASSERT_TRUE(skeleton.Current());
  EXPECT_EQ(skeleton.Current()->name, "tap");
  EXPECT_TRUE(skeleton.Current()->loop);
  // An empty name adds nothing to the history, so the two entries counted below are \"tap\" from
  // Show and \"press\".
  ui.Play("", false);
  ui.Play("press", false);
  EXPECT_EQ(skeleton.History().size(), 2u);
  ui.Hide();
  EXPECT_FALSE(hand.ActiveSelf());
  EXPECT_EQ(TutorialConfig().levelUnlockRocket, 16);
}

}  // namespace
