// The thumbnail in a window: what the renderer drew, read back from its targets. Needs a
// display (xvfb-run -a); skips itself without one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/render/gl/Graphics.h"
#include "engine/window/Window.h"
#include "engine/window/WindowRunner.h"
#include "meta/replay/ReplayServices.h"
#include "meta/replay/ScreenshotThumbnailProvider.h"

namespace {

using namespace Quorvel::Replay;

TEST(ReplayWindowTest, TheThumbnailHoldsTheDrawnFrameScaledToThePreviewWidth) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display: run the window tests under xvfb-run -a";
  engine::Runtime runtime;
  engine::WindowSettings settings;
  settings.width = 320;
  settings.height = 480;
  settings.vsync = false;
  auto window = engine::Window::Open(settings);
  ASSERT_TRUE(window);
  engine::WindowRunOptions options;
  options.timing = engine::FrameTiming::Fixed;
  options.gui = false;
  options.renderer.clearColor = engine::Color(0.0f, 0.8f, 0.2f, 1.0f);
  auto runner = std::make_unique<engine::WindowRunner>(runtime, *window, options);
  engine::Object::Create("Camera").AddComponent<engine::Camera>();
  runner->RunFrame();

  ReplayCaptureConfig config;
  config.previewThumbnailWidth = 160;
  engine::Object& host = engine::Object::Create("Gameplay");
  auto provider = ReplayCaptureServiceFactory::CreateThumbnailProvider(&config, &host);
  provider->CaptureNow();
  runner->RunFrame();
  runner->RunFrame();
  engine::Texture2D* picture = provider->Thumbnail();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 160);
  EXPECT_EQ(picture->Height(), 160 * engine::Screen::Height() / engine::Screen::Width());
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{80, 120}, std::pair{157, 200}}) {
    const engine::Color c = picture->GetPixel(x, y);
    EXPECT_NEAR(c.r, 0.0f, 0.02f) << x << "," << y;
    EXPECT_NEAR(c.g, 0.8f, 0.02f) << x << "," << y;
    EXPECT_NEAR(c.b, 0.2f, 0.02f) << x << "," << y;
  }
  runner.reset();
  window.reset();
  engine::Screen::Reset();
  engine::Graphics::ClearTemporaryPool();
}

}  // namespace
