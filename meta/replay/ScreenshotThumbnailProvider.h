#pragma once
// The cleared-stage thumbnail: at the end of the frame it was asked in, the screen goes
// into a render target of the screen's size and, scaled, into one of the thumbnail's size;
// once the renderer has drawn the frame the pixels are read into an RGB texture. In a
// window that is the drawn frame; headless the renderer draws nothing and the offscreen
// targets stay as the headless graphics leave them (cleared), so the thumbnail is a black
// stand-in image of the right size.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "meta/contracts/ReplayServices.h"

namespace Quorvel::Replay {

class ScreenshotThumbnailProvider final : public engine::Component {
 public:
  int targetWidth = 480;

  // Keeps the width within 120..1440.
  void Configure(int width);
  engine::Texture2D* Thumbnail() const { return _thumbnail.get(); }
  std::shared_ptr<engine::Texture2D> SharedThumbnail() const { return _thumbnail; }
  void CaptureNow();
  void Clear() { _thumbnail.reset(); }
  bool Capturing() const { return _capturing; }
  // The thumbnail as PNG (empty without one).
  std::vector<std::uint8_t> EncodePng() const;

  // width = max(16, target); height = width × screenHeight / screenWidth, halves to even,
  // at least 16.
  static void ThumbnailSize(int target, int screenWidth, int screenHeight, int& width, int& height);

 protected:
  void OnDestroy() override { Clear(); }

 private:
  engine::Routine Capture();

  std::shared_ptr<engine::Texture2D> _thumbnail;
  bool _capturing = false;
};

// The provider as the locator holds it: forwards to the component while it lives.
class ThumbnailProviderLink final : public IReplayThumbnailProvider {
 public:
  explicit ThumbnailProviderLink(ScreenshotThumbnailProvider& provider) : _provider(engine::HandleOf(provider)) {}
  engine::Texture2D* Thumbnail() const override { return _provider ? _provider->Thumbnail() : nullptr; }
  void CaptureNow() override {
    if (_provider) _provider->CaptureNow();
  }
  void Clear() override {
    if (_provider) _provider->Clear();
  }
  ScreenshotThumbnailProvider* Provider() const { return _provider.Get(); }

 private:
  engine::Handle<ScreenshotThumbnailProvider> _provider;
};

}  // namespace Quorvel::Replay
