/*
 * Turns the screen into a small RGB texture through a routine that spans two frames: capture and
 * scaled copy are requested at the end of one, the pixels are read in the next. The capturing flag
 * covers the whole stretch, so requests made meanwhile start nothing.
 */
#include "meta/replay/ScreenshotThumbnailProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/gl/Graphics.h"
#include "meta/replay/ReplayCaptureConfig.h"

namespace Quorvel::Replay {

void ScreenshotThumbnailProvider::Configure(int width) { targetWidth = ReplayCaptureConfig::ClampThumbnailWidth(width); }

void ScreenshotThumbnailProvider::ThumbnailSize(int target, int screenWidth, int screenHeight, int& width, int& height) {
  width = std::max(16, target);
  // Working in double keeps the product from overflowing an int. A target of 480 on a 1080 by 1920
  // screen gives 853.33, so 853.
  const double exact = static_cast<double>(width) * std::max(1, screenHeight) / std::max(1, screenWidth);
  height = std::max(16, static_cast<int>(std::nearbyint(exact)));  // the default rounding: halves to even
}

void ScreenshotThumbnailProvider::CaptureNow() {
  if (_capturing || !IsActiveAndEnabled()) return;
  _capturing = true;
  StartRoutine(Capture());
}

engine::Routine ScreenshotThumbnailProvider::Capture() {
  co_await engine::EndOfFrame{};
  // Declared outside the try so that the release below can still reach them after an exception.
  std::shared_ptr<engine::RenderTexture> screen;
  std::shared_ptr<engine::RenderTexture> scaled;
  try {
    const int screenWidth = std::max(1, engine::Screen::Width());
    const int screenHeight = std::max(1, engine::Screen::Height());
    int width = 0, height = 0;
    ThumbnailSize(targetWidth, screenWidth, screenHeight, width, height);
    screen = engine::Graphics::GetTemporary(screenWidth, screenHeight, 0, engine::RenderTextureFormat::ARGB32);
    scaled = engine::Graphics::GetTemporary(width, height, 0, engine::RenderTextureFormat::ARGB32);
    engine::Graphics::CaptureScreenIntoRenderTexture(screen);
    // The graphics here start texture coordinates at the bottom: the copy needs no flip.
    engine::Graphics::Blit(screen, scaled);
    // Reusing a texture of the right size keeps pointers handed out earlier on the current
    // picture.
    if (!_thumbnail || _thumbnail->Width() != width || _thumbnail->Height() != height) {
      _thumbnail = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24);
    }
    // The capture and the copy happen once the frame is drawn.
    co_await engine::NextFrame{};
    engine::Graphics::ReadPixels(*scaled, *_thumbnail, engine::Rect(0.0f, 0.0f, static_cast<float>(width),
                                                                    static_cast<float>(height)),
                                 0, 0);
  } catch (const std::exception& e) {
    engine::Log::Exception(e, this);
  }
  // Reached after success and after a caught exception alike; a target not yet obtained is still
  // null and is skipped.
  if (screen) engine::Graphics::ReleaseTemporary(screen);
  if (scaled) engine::Graphics::ReleaseTemporary(scaled);
  _capturing = false;
}

std::vector<std::uint8_t> ScreenshotThumbnailProvider::EncodePng() const {
  return _thumbnail ? _thumbnail->EncodeToPng() : std::vector<std::uint8_t>();
}

}  // namespace Quorvel::Replay
