#pragma once
// The two popups around sharing a won level: the preview (a photo that drops into its frame,
// the headline, the link, a share button that asks for the share) and the waiting popup (a
// spinner and "Preparing video" with cycling dots, a minimum display time, closing by itself
// after 15 s).

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "ui/screens/contracts/Panels.h"
#include "ui/screens/panels/ShareWaitSpin.h"

namespace engine {
class Object;
class UiText;
class UiImage;
class UiRawImage;
class UiButton;
class UiRect;
}  // namespace engine

namespace Quorvel::Core {
class IEventBus;
}

namespace Quorvel::UI {

class ReplaySharePopupView : public ReplaySharePopup {
 public:
  engine::Handle<engine::UiRawImage> thumbnailImage;
  engine::Handle<engine::UiRect> thumbnailFrame;
  engine::Handle<engine::Object> thumbnailPlaceholder;
  engine::Handle<engine::UiText> headlineText;
  engine::Handle<engine::UiText> urlText;
  engine::Handle<engine::UiButton> shareButton, closeButton;
  float photoDropSeconds = 0.35f;
  float photoTiltDegrees = 5.0f;

  // The photo keeps its own copy of the thumbnail.
  void Present(int levelIndex, const std::string& url, const engine::Texture2D* thumbnail) override;
  void NotifyShareFinished() override;
  bool IsDropping() const { return _dropElapsed >= 0.0f; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnShare();
  void OnClose() { HideView(); }
  void FitPhoto();

  Core::IEventBus* _bus = nullptr;
  float _dropElapsed = -1.0f;
};

class ShareWaitingPopupView : public ShareWaitingPopup {
 public:
  static constexpr const char* Caption = "Preparing video";

  engine::Handle<engine::UiRect> ring;
  engine::Handle<engine::UiRect> orbitDot;
  engine::Handle<engine::UiImage> radialFill;
  engine::Handle<engine::UiRect> centerIcon;
  engine::Handle<engine::UiText> captionText;
  float autoDismissSeconds = AutoCloseSeconds;
  float dotCycleSeconds = 0.4f;

  void Present(float minDisplaySeconds) override;
  void RequestClose() override;
  const IShareWaitSpin* Spinner() const { return _spin; }

 protected:
  void OnUpdate() override;

 private:
  void SetDots(int dots);

  IShareWaitSpin* _spin = nullptr;
  ShareSpinnerParts _parts;
  float _elapsed = 0.0f;
  int _shownDots = -1;
  float _minDisplaySeconds = 0.0f;
  bool _closeRequested = false;
};

}  // namespace Quorvel::UI
