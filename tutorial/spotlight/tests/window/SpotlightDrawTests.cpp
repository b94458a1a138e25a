/*
 * Renders spotlight scenes into a 320 by 480 window and judges the result by reading pixels back.
 * The fixture owns the window rig, and each test builds its own objects, runs frames until the
 * layer or mask has something to show, then samples points whose expected colour follows from
 * geometry. The first test checks a round hole against a blend worked out by hand, the second
 * reads the silhouette mask's texture directly, and the third checks the silhouette in the
 * finished picture. The projected size of the sphere is calculated from the camera, so the checks
 * follow its field of view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Graphics.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/window/testing/WindowTestRig.h"
#include "tutorial/spotlight/TutorialSilhouetteMask.h"
#include "tutorial/spotlight/TutorialSpotlightGraphic.h"

namespace {

using BaseUI::Tutorial::TutorialFocus;
using BaseUI::Tutorial::TutorialSilhouetteMask;
using BaseUI::Tutorial::TutorialSpotlightGraphic;
using engine::Color;
using engine::Color32;
using engine::Object;

constexpr int W = 320, H = 480;

// Anchors on opposite corners with a zero size delta give the rect its parent's size, so the layer
// and the backdrop span the canvas.
void Stretch(engine::UiRect& r) {
  r.SetAnchorMin(engine::Vector2(0, 0));
  r.SetAnchorMax(engine::Vector2(1, 1));
  r.SetSizeDelta(engine::Vector2(0, 0));
}

bool Within(Color32 got, Color want, float tolerance) {
  const float g[3] = {got.r / 255.0f, got.g / 255.0f, got.b / 255.0f};
  const float w[3] = {want.r, want.g, want.b};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(g[i] - w[i]) > tolerance) return false;
  }
  return true;
}

class SpotlightDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a fatal assertion in SetUp keeps the test body from running, so the bodies can use
    // the rig without checking that it is open.
    if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
    ASSERT_TRUE(rig.Open({.width = W, .height = H}));
  }
  engine::testing::WindowTestRig rig;
};

TEST_F(SpotlightDrawTest, OutsideTheHolesTheLayerBlendsInTheDarkColourAndInsideTheSceneShows) {
  const Color c(0.8f, 0.6f, 0.2f, 1.0f);
  Object& canvas = Object::Create("Canvas");
  canvas.AddComponent<engine::UiCanvas>();
  // Created ahead of the spotlight under the same canvas, because the expected colour is the layer
  // blended over this image.
  Object& back = Object::Create("Back", canvas.Transform());
  Stretch(back.AddComponent<engine::UiRect>());
  back.AddComponent<engine::UiImage>().color = c;
  Object& layer = Object::Create("Spotlight", canvas.Transform());
  Stretch(layer.AddComponent<engine::UiRect>());
  auto& spot = layer.AddComponent<TutorialSpotlightGraphic>();
  ASSERT_TRUE(spot.ShaderUsable());
  spot.Show({TutorialFocus::Circle(engine::Rect(120, 200, 80, 80), true, 1)}, engine::Vector2());
  ASSERT_TRUE(rig.Frames(60));  // faded in, iris done
  // The blend below uses the dark colour's full alpha, so it only holds once the fade has reached
  // exactly 1.
  ASSERT_EQ(spot.Opacity(), 1.0f);

  const Color d = spot.darkColor;
  // Moves each channel from the backdrop towards the dark colour by the dark colour's alpha. A
  // backdrop of 0.8 under a dark channel of 0 at alpha 0.75 would give 0.8 - 0.8 * 0.75 = 0.2.
  const Color blend(c.r + (d.r - c.r) * d.a, c.g + (d.g - c.g) * d.a, c.b + (d.b - c.b) * d.a, 1.0f);
  // The focus rect spans x 120 to 200 and y 200 to 280. Two samples sit near opposite window
  // corners; the third shares the hole's centre height but lies 80 pixels left of the rect, so a
  // hole stretched sideways would show up.
  for (const auto& p : {engine::Vector2(10, 10), engine::Vector2(300, 460), engine::Vector2(40, 240)}) {
    const Color32 got = rig.At(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_TRUE(Within(got, blend, 0.05f)) << p.x << "," << p.y << ": " << int(got.r) << " " << int(got.g) << " "
                                           << int(got.b);
  }
  const Color32 inside = rig.At(160, 240);
  EXPECT_TRUE(Within(inside, c, 0.05f)) << int(inside.r) << " " << int(inside.g) << " " << int(inside.b);
}

TEST_F(SpotlightDrawTest, TheSilhouetteMaskCoversTheSpheresProjectedCircleOnly) {
  Object& cam = Object::Create("Camera");
  cam.Transform().SetPosition(engine::Vector3(0, 0, -5));
  auto& camera = cam.AddComponent<engine::Camera>();
  Object& sphere = Object::Create("Sphere");
  sphere.Transform().SetLocalScale(engine::Vector3(2, 2, 2));  // radius 1
  sphere.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Find("sphere");
  sphere.AddComponent<engine::MeshRenderer>();
  ASSERT_TRUE(rig.Frame());

  auto shader = engine::Shader::Find(TutorialSpotlightGraphic::MaskShaderName);
  ASSERT_TRUE(TutorialSilhouetteMask::IsSupported(shader));
  // The 4 divides the window size, so the mask is 80 by 120 texels and screen positions are
  // divided by 4 before they are compared with it.
  TutorialSilhouetteMask mask(shader, 4);
  ASSERT_TRUE(mask.Begin(sphere.GetHandle(), engine::HandleOf(camera)));
  ASSERT_TRUE(mask.Render());
  const auto& rt = *mask.Texture();
  ASSERT_EQ(rt.Width(), W / 4);
  ASSERT_EQ(rt.Height(), H / 4);
  engine::Texture2D read(rt.Width(), rt.Height(), engine::TextureFormat::RGBA32);
  engine::Graphics::ReadPixels(const_cast<engine::RenderTexture&>(rt), read,
                               engine::Rect(0, 0, static_cast<float>(rt.Width()), static_cast<float>(rt.Height())), 0, 0);

  // The projected circle in mask texels, from the sphere's centre and an edge point.
  const engine::Vector3 centre = camera.WorldToScreenPoint(engine::Vector3(0, 0, 0));
  const float distance = 5.0f;
  // A sphere of radius 1 seen from distance 5 has an outline whose half angle has sine 1/5 and so
  // tangent 1/sqrt(24), wider than the plain 1/5. Dividing by 360 rather than 180 turns the full
  // field of view into half of it in radians. At 60 degrees this would be 240 / 0.577 * 0.204,
  // about 85 pixels or 21 texels.
  const float radiusPx = static_cast<float>(H) * 0.5f / std::tan(camera.fieldOfView * 3.14159265f / 360.0f) *
                         (1.0f / std::sqrt(distance * distance - 1.0f));
  const float cx = centre.x / 4.0f, cy = centre.y / 4.0f, r = radiusPx / 4.0f;
  int inside = 0, insideBright = 0;
  for (int y = 0; y < rt.Height(); ++y) {
    for (int x = 0; x < rt.Width(); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Tests texel centres, hence the 0.5, and leaves out a band of 1.5 texels at the rim, where
      // rounding and the mesh's flat facets decide coverage.
      if (dx * dx + dy * dy > (r - 1.5f) * (r - 1.5f)) continue;
      ++inside;
      insideBright += read.GetPixel(x, y).r > 0.5f ? 1 : 0;
    }
  }
  // Without a minimum count, an empty circle would satisfy the equality below with zero on both
  // sides.
  ASSERT_GT(inside, 50);
  EXPECT_EQ(insideBright, inside) << "every texel inside the circle";
  // The corners of its bounding square lie outside the circle.
  for (const auto& [sx, sy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}}) {
    // Stepping r - 1 along both axes lands sqrt(2) * (r - 1) from the centre: for r = 21 that is
    // about 28 texels, clearly outside the circle while still inside its bounding square.
    const int x = static_cast<int>(cx + sx * (r - 1.0f)), y = static_cast<int>(cy + sy * (r - 1.0f));
    EXPECT_LT(read.GetPixel(x, y).r, 0.1f) << x << "," << y;
  }
  EXPECT_GT(mask.ScreenRect().width, 0.0f);
  // The rect is compared with the undivided centre, so it is in screen pixels and not in mask
  // texels.
  EXPECT_NEAR(mask.ScreenRect().center().x, centre.x, 2.0f);
}

// In a window the silhouette is drawn: the object's own outline is lifted out of the dark
// (not a rounded hole around its box), and nothing is reported missing.
TEST_F(SpotlightDrawTest, ASilhouetteEntryLiftsTheObjectsOutlineOutOfTheDark) {
  // Constructed ahead of the reopening and the scene setup, so the check for warnings covers those
  // steps as well as the drawn frames.
  engine::LogCapture capture;
  const Color back(0.85f, 0.85f, 0.85f, 1.0f);
  // SetUp has already opened a window with the default clear colour. It is reopened with a light
  // one because this scene has no backdrop image, and darkening has to be visible around the
  // sphere.
  rig.Close();
  ASSERT_TRUE(rig.Open({.width = W, .height = H, .clearColor = back}));
  Object& cam = Object::Create("Camera");
  cam.Transform().SetPosition(engine::Vector3(0, 0, -5));
  auto& camera = cam.AddComponent<engine::Camera>();
  Object& sphere = Object::Create("Sphere");
  sphere.Transform().SetLocalScale(engine::Vector3(2, 2, 2));
  sphere.AddComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::Find("sphere");
  sphere.AddComponent<engine::MeshRenderer>();
  Object& canvas = Object::Create("Canvas");
  canvas.AddComponent<engine::UiCanvas>();
  Object& layer = Object::Create("Spotlight", canvas.Transform());
  Stretch(layer.AddComponent<engine::UiRect>());
  auto& spot = layer.AddComponent<TutorialSpotlightGraphic>();
  ASSERT_TRUE(rig.Frame());
  // The sphere's box on the screen, as the cannon's highlight gives it.
  const engine::Vector3 c = camera.WorldToScreenPoint(engine::Vector3(0, 0, 0));
  // The same outline radius as in the mask test, kept in screen pixels: 24 is the squared distance
  // 25 minus the squared radius 1.
  const float r = static_cast<float>(H) * 0.5f / std::tan(camera.fieldOfView * 3.14159265f / 360.0f) / std::sqrt(24.0f);
  const engine::Rect box(c.x - r, c.y - r, 2 * r, 2 * r);
  spot.Show({TutorialFocus::Silhouette(box, sphere.GetHandle(), engine::HandleOf(camera), true, 1)}, engine::Vector2());
  ASSERT_TRUE(rig.Frames(60));
  EXPECT_TRUE(spot.SilhouetteWanted()) << "drawn as a silhouette, not a hole";
  EXPECT_TRUE(capture.Messages(engine::LogLevel::Warning).empty());
  // Averages the three channels into 0 to 1, so the final comparison does not depend on the
  // sphere's hue.
  auto lum = [this](float x, float y) {
    const Color32 p = rig.At(static_cast<int>(x), static_cast<int>(y));
    return (p.r + p.g + p.b) / (3.0f * 255.0f);
  };
  const float centre = lum(c.x, c.y);
  // A corner of the box lies outside the sphere: a rounded hole would light it, the
  // silhouette leaves it dark.
  const float corner = lum(c.x + 0.85f * r, c.y + 0.85f * r);
  // The corner sample is 0.85 * sqrt(2), about 1.2 radii from the centre. The margin of 0.15 keeps
  // small shading differences from passing as a lifted outline.
  EXPECT_GT(centre, corner + 0.15f) << centre << " vs " << corner;
}

}  // namespace
