/*
 * Checks the spotlight graphic, whose holes are animated and filter taps, and the silhouette mask
 * that draws an object's renderers into a small texture. Graphic tests call Show with one or more
 * focuses, drive time by hand through Advance, and compare the target holes with the current,
 * animated ones. Mask tests call Begin to collect renderers and then Render to draw them.
 * Everything runs without a real graphics device, so results are read from hole values, material
 * properties and draw counters, not from pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/Graphics.h"
#include "engine/render/gl/ShaderAsset.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "tutorial/spotlight/TutorialSilhouetteMask.h"
#include "tutorial/spotlight/TutorialSpotlightGraphic.h"

namespace {

using namespace BaseUI::Tutorial;
using Hole = TutorialSpotlightGraphic::Hole;

// Supplies a graphic stretched over a 400 x 300 canvas. Shaders are registered before the graphic
// is created, since the first test requires its shader to be usable.
class SpotlightTest : public ::testing::Test {
 protected:
  SpotlightTest() {
    engine::Log::SetEchoToStderr(false);
    engine::Screen::SetSize(400, 300);
    engine::ShaderAssets::RegisterAll();
    engine::Object& canvasObject = engine::Object::Create("Canvas");
    canvasObject.AddComponent<engine::UiCanvas>();
    engine::Object& layer = engine::Object::Create("Spotlight", canvasObject.Transform());
    auto& rect = layer.AddComponent<engine::UiRect>();
    rect.SetAnchorMin(engine::Vector2(0, 0));
    rect.SetAnchorMax(engine::Vector2(1, 1));
    rect.SetSizeDelta(engine::Vector2(0, 0));
    spot = &layer.AddComponent<TutorialSpotlightGraphic>();
    runtime.Step(1.0 / 60.0);
  }
  ~SpotlightTest() override { engine::Log::SetEchoToStderr(true); }

  void Advance(float seconds) {
    // Small steps let the animation pass through its intermediate states as it would over frames.
    // The 1e-6 margin keeps rounding in t from adding an extra step when the sum lands just below
    // the requested time.
    for (float t = 0; t < seconds - 1e-6f; t += 0.01f) spot->Advance(0.01f);
  }
  // Takes a screen rectangle by corner and size, so Circle(100, 100, 40, 20) is centred on (120,
  // 110).
  static TutorialFocus Circle(float x, float y, float w, float h, bool pass = true) {
    return TutorialFocus::Circle(engine::Rect(x, y, w, h), pass, 1);
  }

  engine::Runtime runtime;
  TutorialSpotlightGraphic* spot = nullptr;
};

TEST_F(SpotlightTest, HolesIrisInFromLargeAfterAFadeAndMorphWhileShowing) {
  ASSERT_TRUE(spot->ShaderUsable());
  spot->Show({Circle(100, 100, 40, 20)}, engine::Vector2(6, 4));
  // Circle: r = max(pad) + max(half) = 6 + 20.
  EXPECT_FLOAT_EQ(spot->TargetHoles()[0].Radius, 26.0f);
  EXPECT_FLOAT_EQ(spot->TargetHoles()[0].Half.y, 26.0f);
  EXPECT_FLOAT_EQ(spot->MorphDuration(), spot->irisSeconds);
  // A zero step computes the current holes for the start of the animation without moving time on.
  spot->Advance(0.0f);
  EXPECT_NEAR(spot->CurrentHoles()[0].Radius, 26.0f * 3.2f, 1e-3) << "the iris starts 3.2 times larger";
  Advance(0.21f);
  // At 0.21 s of 0.42 s, u is 0.5 and e is 0.875, so the expected radius is 83.2 - 57.2 * 0.875 =
  // 33.15. The 4% tolerance leaves room for the 3.5% breathing.
  const float u = 1.0f - 0.21f / 0.42f;
  const float e = 1.0f - u * u * u;
  const float expected = 26.0f * 3.2f + (26.0f - 26.0f * 3.2f) * e;
  EXPECT_NEAR(spot->CurrentHoles()[0].Radius / expected, 1.0f, 0.04f) << "ease-out cubic, within the breathing";
  Advance(0.3f);
  EXPECT_EQ(spot->MorphProgress(), 1.0f);

  // Shown again while visible: a morph in morphSeconds from where the hole is.
  const engine::Vector2 before = spot->CurrentHoles()[0].Center;
  spot->Show({Circle(200, 150, 40, 20)}, engine::Vector2(6, 4));
  EXPECT_FLOAT_EQ(spot->MorphDuration(), spot->morphSeconds);
  spot->Advance(0.0f);
  EXPECT_NEAR(spot->CurrentHoles()[0].Center.x, before.x, 1e-3);
  Advance(0.3f);
  // The new rectangle starts at 200 and is 40 wide, so its centre is 220. Breathing changes the
  // size of a hole, not its centre, hence the tight tolerance.
  EXPECT_NEAR(spot->CurrentHoles()[0].Center.x, 220.0f, 1e-3);
}

TEST_F(SpotlightTest, BreathingScalesTheRestingHoleBySine) {
  spot->Show({Circle(100, 100, 40, 40)}, engine::Vector2());
  Advance(0.5f);  // iris done (0.42 s)
  float lo = 1e9f, hi = 0;
  // Samples 1.25 s so that both a crest and a trough are seen. With a resting radius of 20 the
  // extremes are 20.7 and 19.3; the tolerance covers a peak that falls between two samples.
  for (int i = 0; i < 125; ++i) {
    spot->Advance(0.01f);
    lo = std::min(lo, spot->CurrentHoles()[0].Radius);
    hi = std::max(hi, spot->CurrentHoles()[0].Radius);
  }
  EXPECT_NEAR(hi, 20.0f * 1.035f, 0.02f);
  EXPECT_NEAR(lo, 20.0f * 0.965f, 0.02f);
}

TEST_F(SpotlightTest, FromTwoHolesToOneTheSecondShrinksAndTheCountDropsAtTheEnd) {
  spot->Show({Circle(50, 50, 20, 20), Circle(250, 150, 20, 20)}, engine::Vector2());
  Advance(0.5f);
  ASSERT_EQ(spot->HoleCount(), 2);
  spot->Show({Circle(50, 50, 20, 20)}, engine::Vector2());
  // The count stays at two during the morph because the vanishing hole must still be drawn while
  // its radius goes to zero. Dropping it at once would make it disappear abruptly.
  EXPECT_EQ(spot->HoleCount(), 2);
  EXPECT_FLOAT_EQ(spot->TargetHoles()[1].Radius, 0.0f);
  EXPECT_NEAR(spot->TargetHoles()[1].Center.x, 260.0f, 1.0f) << "shrinks where it was";
  Advance(0.15f);
  EXPECT_EQ(spot->HoleCount(), 2);
  Advance(0.2f);
  EXPECT_EQ(spot->HoleCount(), 1);
}

TEST_F(SpotlightTest, TapFilterTable) {
  const Hole rounded{engine::Vector2(100, 100), engine::Vector2(30, 20), 5.0f, true};
  struct Case {
    engine::Vector2 p;
    float distance;
  };
  const Case cases[] = {
      {{100, 100}, -20.0f},  // centre: the nearer edge is 20 away
      {{130, 100}, 0.0f},    // on the right edge
      {{140, 100}, 10.0f},
      {{100, 125}, 5.0f},
      {{130, 120}, 5.0f * std::sqrt(2.0f) - 5.0f},  // the rounded corner
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TutorialSpotlightGraphic::SignedDistance(rounded, c.p), c.distance, 1e-4) << c.p.x << "," << c.p.y;
  }

  // Rounded-rect hole from a screen rect: corner radius kept, capped by the half sizes.
  spot->Show({TutorialFocus::Rounded(engine::Rect(70, 80, 60, 40), 5.0f, true, 1)}, engine::Vector2());
  // The second Show keeps the first hole and adds one that does not let taps through. No time is
  // advanced before the taps, so the filter must already answer for the resting holes.
  spot->Show({TutorialFocus::Rounded(engine::Rect(70, 80, 60, 40), 5.0f, true, 1),
              TutorialFocus::Rounded(engine::Rect(300, 200, 40, 40), 8.0f, false, 1)},
             engine::Vector2());
  EXPECT_FALSE(spot->AcceptsRaycast(engine::Vector2(10, 10), nullptr)) << "not blocking: everything passes";
  spot->SetBlocking(true);
  struct Tap {
    engine::Vector2 screen;
    bool taken;
  };
  // A tap is taken by the layer unless it falls in a pass-through hole. The first hole reaches
  // from x = 70 to 130, so 130 still passes and 131 does not.
  const Tap taps[] = {
      {{100, 100}, false},  // inside the pass-through hole
      {{130, 100}, false},  // exactly on its edge: distance 0 passes
      {{131, 100}, true},
      {{320, 220}, true},  // inside a hole that is not pass-through
      {{10, 290}, true},
  };
  for (const Tap& t : taps) EXPECT_EQ(spot->AcceptsRaycast(t.screen, nullptr), t.taken) << t.screen.x;
  spot->Hide();
  // Blocking ends with the call to Hide, before any fade has run, so a disappearing layer does not
  // hold up input.
  EXPECT_FALSE(spot->Blocking());
  EXPECT_FALSE(spot->AcceptsRaycast(engine::Vector2(10, 290), nullptr));
}

TEST_F(SpotlightTest, PropertiesReachTheMaterialAndTheLayerFadesOut) {
  spot->Show({Circle(100, 100, 40, 20)}, engine::Vector2(), true);
  // 0.11 s brings the opacity to one half; a different fade time would change this expectation.
  spot->Advance(0.11f);
  EXPECT_NEAR(spot->Opacity(), 0.5f, 1e-4);
  EXPECT_NEAR(spot->renderAlpha, 0.5f, 1e-4);
  const engine::Material& m = *spot->material;
  EXPECT_EQ(m.GetInt("_HoleCount"), 1);
  // The shader receives the hole centre, 100 + 40 / 2 = 120, and the layer size in the same units.
  EXPECT_NEAR(m.GetVector("_Holes0").x, 120.0f, 1e-3);
  EXPECT_EQ(m.GetVector("_RectSize"), engine::Vector4(400, 300, 0, 0));
  EXPECT_FLOAT_EQ(m.GetColor("_RimColor").a, 0.9f) << "ring on";
  spot->Hide();
  Advance(0.3f);
  EXPECT_EQ(spot->Opacity(), 0.0f);
  EXPECT_FALSE(spot->Owner().ActiveSelf()) << "deactivated once faded out";
}

TEST_F(SpotlightTest, SilhouetteFallsBackToARoundedHoleHeadless) {
  engine::LogCapture capture;
  engine::Object& cam = engine::Object::Create("Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  engine::Object& root = engine::Object::Create("Cannon");
  // The root has a drawable mesh, so an empty object is not what causes the fallback.
  root.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Find("sphere");
  root.AddComponent<engine::MeshRenderer>();
  const auto sil = TutorialFocus::Silhouette(engine::Rect(100, 100, 80, 40), root.GetHandle(), engine::HandleOf(camera),
                                             true, 1);
  spot->Show({sil, sil}, engine::Vector2());
  EXPECT_FALSE(spot->SilhouetteWanted());
  ASSERT_EQ(spot->HoleCount(), 2);
  // The smaller side of 80 x 40 is 40, and a quarter of it is 10.
  EXPECT_FLOAT_EQ(spot->TargetHoles()[0].Radius, 10.0f) << "a quarter of the smaller side";
  EXPECT_TRUE(capture.Messages(engine::LogLevel::Warning).empty())
      << "nothing is drawn headless: the rounded hole is expected, not a fault";
}

struct MaskSize {
  int w, h, downsample, mw, mh;
};

TEST(SilhouetteMaskTest, TextureSizesFollowTheScreenAndTheDownsample) {
  // Each side is divided by the clamped factor but never goes below 16: 60 / 4 = 15 becomes 16. A
  // factor of 99 is held at 8, giving 1080 / 8 = 135 and 1920 / 8 = 240.
  const MaskSize cases[] = {
      {60, 40, 4, 16, 16}, {1080, 1920, 4, 270, 480}, {1080, 1920, 1, 1080, 1920}, {1080, 1920, 99, 135, 240},
  };
  for (const MaskSize& c : cases) {
    const int d = TutorialSilhouetteMask::ClampDownsample(c.downsample);
    EXPECT_EQ(TutorialSilhouetteMask::MaskSide(c.w, d), c.mw);
    EXPECT_EQ(TutorialSilhouetteMask::MaskSide(c.h, d), c.mh);
  }
  EXPECT_EQ(TutorialSilhouetteMask::ClampDownsample(0), 1);
  EXPECT_EQ(TutorialSilhouetteMask::ClampDownsample(-3), 1);
}

TEST(SilhouetteMaskTest, RenderDrawsTheKeptRenderersIntoAnR8TextureHeadless) {
  engine::Runtime runtime;
  engine::Screen::SetSize(60, 40);
  engine::Object& cam = engine::Object::Create("Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  // Moves the camera away from the origin, where the sphere sits, so that the sphere can cover an
  // area of the screen.
  cam.Transform().SetPosition(engine::Vector3(0, 0, -5));
  engine::Object& root = engine::Object::Create("Root");
  root.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Find("sphere");
  root.AddComponent<engine::MeshRenderer>();
  engine::Object& child = engine::Object::Create("Bare", root.Transform());
  child.AddComponent<engine::MeshRenderer>();  // no mesh: left out

  auto shader = std::make_shared<engine::Shader>("Hidden/BaseUI/Tutorial Silhouette Mask");
  TutorialSilhouetteMask mask(shader, 4);
  EXPECT_FALSE(TutorialSilhouetteMask::IsSupported(shader)) << "the null device";
  ASSERT_TRUE(mask.Begin(root.GetHandle(), engine::HandleOf(camera)));
  EXPECT_EQ(mask.RendererCount(), 1);
  // The counter is shared by all drawing, so the test compares it with its earlier value instead
  // of a fixed number.
  const int before = engine::Graphics::RendererDrawCount();
  ASSERT_TRUE(mask.Render());
  ASSERT_TRUE(mask.Texture());
  // The 60 x 40 screen at factor 4 would give 15 x 10, so both sides rise to the minimum of 16.
  EXPECT_EQ(mask.Texture()->Width(), 16);
  EXPECT_EQ(mask.Texture()->Height(), 16);
  EXPECT_EQ(mask.Texture()->Format(), engine::RenderTextureFormat::R8);
  EXPECT_EQ(engine::Graphics::RendererDrawCount(), before + 1);
  EXPECT_EQ(engine::Graphics::LastRendererDraw().renderers, 1);
  EXPECT_GT(mask.ScreenRect().width, 0.0f);
  // Begin may be called again without ending the previous use. The failing call below then shows
  // that a root without renderers leaves the mask inactive, even after a successful Begin.
  EXPECT_TRUE(mask.Begin(root.GetHandle(), engine::HandleOf(camera)));

  engine::Object& empty = engine::Object::Create("Empty");
  EXPECT_FALSE(mask.Begin(empty.GetHandle(), engine::HandleOf(camera)));
  EXPECT_FALSE(mask.IsActive());
}

}  // namespace
