// The thumbnail in a window: what the renderer drew, read back from its targets. Needs a
// display (xvfb-run -a); skips itself without one.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/window/testing/WindowTestRig.h"
#include "meta/replay/ReplayServices.h"
#include "meta/replay/ScreenshotThumbnailProvider.h"

namespace {

using namespace Quorvel::Replay;

TEST(ReplayWindowTest, TheThumbnailHoldsTheDrawnFrameScaledToThePreviewWidth) {
  if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
  engine::testing::WindowTestRig rig;
  ASSERT_TRUE(rig.Open({.width = 320, .height = 480, .clearColor = engine::Color(0.0f, 0.8f, 0.2f, 1.0f)}));
  // The scene holds nothing but this camera, so the clear colour set above is what the thumbnail
  // should show at each sampled point.
  engine::Object::Create("Camera").AddComponent<engine::Camera>();
  rig.Frame();

  ReplayCaptureConfig config;
  config.previewThumbnailWidth = 160;
  engine::Object& host = engine::Object::Create("Gameplay");
  auto provider = ReplayCaptureServiceFactory::CreateThumbnailProvider(&config, &host);
  provider->CaptureNow();
  // The picture is read only after two more frames, so the test does not demand that CaptureNow
  // deliver it at once.
  rig.Frames(2);
  engine::Texture2D* picture = provider->Thumbnail();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 160);
  // Multiplying before dividing matters in integer arithmetic: 160 * 480 / 320 gives 240, whereas
  // 480 / 320 taken first would truncate to 1.
  EXPECT_EQ(picture->Height(), 160 * engine::Screen::Height() / engine::Screen::Width());
  // In a picture of 160 by 240 these points lie near one corner, at the centre and close to the
  // far side edge.
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{80, 120}, std::pair{157, 200}}) {
    const engine::Color c = picture->GetPixel(x, y);
    EXPECT_NEAR(c.r, 0.0f, 0.02f) << x << "," << y;
    EXPECT_NEAR(c.g, 0.8f, 0.02f) << x << "," << y;
    EXPECT_NEAR(c.b, 0.2f, 0.02f) << x << "," << y;
  }
}

}  // namespace
