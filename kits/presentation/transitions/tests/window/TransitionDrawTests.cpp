/*
 * Draws transition effects in a real window and checks the pixels read back from it. The effect
 * tests go past the transition service: Draw prepares, applies and presents one effect at a fixed
 * progress, Capture runs the frames that bring back its picture, and Coverage turns that into the
 * share of red pixels. The last test plays a whole scene change through the default service
 * instead. Without a display the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/window/testing/WindowTestRig.h"
#include "kits/presentation/transitions/Transitions.h"
#include "kits/presentation/transitions/effects/TransitionEffectFactory.h"
#include "kits/presentation/transitions/effects/TransitionMaterials.h"
#include "kits/presentation/transitions/samples/TransitionDemo.h"

namespace CoreModules::TransitionSystem {
namespace {

constexpr int W = 320, H = 480;

// Each effect drawn at progress 0.5 in red over a black screen, and read back.
class TransitionDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // gtest calls TearDown after a skip too, so the clean-up there also runs on a rig that was
    // never opened.
    if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
    ASSERT_TRUE(rig.Open({.width = W, .height = H}));
    Effects::TransitionMaterials::Reset();
  }
  void TearDown() override {
    Transitions::SetDefault(nullptr);
    rig.Close();
    Effects::TransitionMaterials::Reset();
  }
  // Runs frames until the UI pass has joined, then reads what the next frame shows.
  void Capture() {
    ASSERT_TRUE(rig.Runner().RunFrame());
    rig.ReadBack();
    ASSERT_TRUE(rig.Runner().RunFrame());
    ASSERT_EQ(rig.Width(), W);
    ASSERT_EQ(rig.Height(), H);
  }
  // Works for a red curtain over black. A pixel counts from 128 up, so a half-transparent one,
  // near 127.5, may fall on either side.
  float Coverage() const {
    int covered = 0;
    for (const auto& c : rig.Screen()) covered += c.r > 127 ? 1 : 0;
    return static_cast<float>(covered) / static_cast<float>(rig.Screen().size());
  }
  void Draw(TransitionType type, float progress, Direction direction = Direction::Left) {
    // Made on first use, when the rig is open, and then shared by the later draws of the same
    // test.
    if (!overlay) overlay = &TransitionOverlay::Create(Transitions::OverlaySortingOrder);
    auto effect = factory.Get(type);
    const auto request = TransitionRequest::Of(type).WithColor(engine::Color(1, 0, 0, 1)).WithDirection(direction, false);
    overlay->Show();
    effect->Prepare(*overlay, request);
    effect->Apply(*overlay, progress, request);
    overlay->Present();
    // Has to come before Cleanup and Hide, or the captured frame would not show the curtain.
    Capture();
    effect->Cleanup(*overlay);
    overlay->Hide();
  }
  engine::Color32 At(int x, int y) const { return rig.At(x, y); }

  engine::testing::WindowTestRig rig;
  TransitionOverlay* overlay = nullptr;
  Effects::TransitionEffectFactory factory;
};

TEST_F(TransitionDrawTest, TheLinearLeftWipeCoversHalfTheScreen) {
  Draw(TransitionType::Wipe, 0.5f, Direction::Left);
  // Half is 160 of the 320 columns; the tolerance lets the edge be off by 16.
  EXPECT_NEAR(Coverage(), 0.5f, 0.05f);
  // Nothing at 0 and everything at 1.
  Draw(TransitionType::Wipe, 0.0f);
  EXPECT_FLOAT_EQ(Coverage(), 0.0f);
  Draw(TransitionType::Wipe, 1.0f);
  // One black pixel among the 153600 is enough to fail this.
  EXPECT_FLOAT_EQ(Coverage(), 1.0f);
}

TEST_F(TransitionDrawTest, AFadeIsTheCurtainColourAtHalfAlphaEverywhere) {
  Draw(TransitionType::Fade, 0.5f);
  // The darkest and the brightest pixel are both compared with 0.5, so an uneven curtain fails
  // even if its average is right.
  float lo = 1, hi = 0;
  for (const auto& c : rig.Screen()) {
    const float r = static_cast<float>(c.r) / 255.0f;
    lo = std::min(lo, r);
    hi = std::max(hi, r);
    ASSERT_LT(c.g, 8);
  }
  EXPECT_NEAR(lo, 0.5f, 0.03f);
  EXPECT_NEAR(hi, 0.5f, 0.03f);
}

TEST_F(TransitionDrawTest, EveryOtherEffectCoversBetweenAFifthAndFourFifths) {
  for (int i = 0; i < TransitionTypeCount; ++i) {
    const auto type = static_cast<TransitionType>(i);
    // A half-way fade lies near Coverage's threshold everywhere and could count as almost nothing
    // or almost everything; the wipe has its own test.
    if (type == TransitionType::Fade || type == TransitionType::Wipe) continue;
    Draw(type, 0.5f);
    const float c = Coverage();
    EXPECT_GE(c, 0.2f) << ToString(type);
    EXPECT_LE(c, 0.8f) << ToString(type);
  }
}

TEST_F(TransitionDrawTest, TheCostlyEffectsCoverEverythingAtOneAndNothingAtZero) {
  for (TransitionType type : {TransitionType::Bubbles, TransitionType::CannonZoom}) {
    Draw(type, 1.0f);
    EXPECT_FLOAT_EQ(Coverage(), 1.0f) << ToString(type);
    Draw(type, 0.0f);
    EXPECT_FLOAT_EQ(Coverage(), 0.0f) << ToString(type);
  }
}

TEST_F(TransitionDrawTest, TheDemoSceneMovesFromOneSceneToAnotherUnderTheCurtain) {
  rig.Runtime().RegisterScene("First", [] {
    engine::Object& o = engine::Object::Create("DemoRoot");
    auto& demo = o.AddComponent<Samples::TransitionDemo>();
    demo.SceneToLoad = "Second";
    demo.Duration = 0.25f;
  });
  rig.Runtime().RegisterScene("Second", [] {
    engine::Object& canvas = engine::Object::Create("SecondScene");
    canvas.AddComponent<engine::UiCanvas>();
    engine::Object& image = engine::Object::Create("Green", canvas.Transform());
    auto& r = image.AddComponent<engine::UiRect>();
    // Anchors at opposite corners and no extra size stretch the image over the whole canvas.
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    image.AddComponent<engine::UiImage>().color = engine::Color(0, 1, 0, 1);
  });
  rig.Runtime().LoadScene("First");
  Capture();
  // The demo paints its screen in its first colour.
  const engine::Color32 first = At(W / 2, H / 2);
  EXPECT_GT(first.b, 150);
  auto* demo = rig.Runtime().FindFirst<Samples::TransitionDemo>();
  ASSERT_NE(demo, nullptr);
  demo->PressLoadScene();
  ASSERT_TRUE(Transitions::Default().IsPlaying());
  // Needs one frame with the cover closed; neither the blue start nor the green end has its three
  // channels below 10.
  bool sawCurtain = false;
  for (int i = 0; i < 240 && Transitions::Default().IsPlaying(); ++i) {
    ASSERT_TRUE(rig.Runner().RunFrame());
    const engine::Color32 c = At(W / 2, H / 2);
    if (c.r < 10 && c.g < 10 && c.b < 10) sawCurtain = true;  // the black fade closed over the screen
  }
  EXPECT_FALSE(Transitions::Default().IsPlaying());
  EXPECT_TRUE(sawCurtain);
  EXPECT_NE(rig.Runtime().FindByName("SecondScene"), nullptr);
  // The old demo went with its scene, so the pointer demo must not be used from here on.
  EXPECT_EQ(rig.Runtime().FindFirst<Samples::TransitionDemo>(), nullptr);
  Capture();
  const engine::Color32 after = At(W / 2, H / 2);
  EXPECT_GT(after.g, 200);
  EXPECT_LT(after.r, 40);
}

}  // namespace
}  // namespace CoreModules::TransitionSystem
