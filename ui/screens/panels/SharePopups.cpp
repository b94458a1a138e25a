/*
 * Present fills each popup and sets its clock, and OnUpdate then advances it on unscaled time, so
 * the motion goes on even at a time scale of zero. The preview has one clock, _dropElapsed: zero
 * starts the photo's drop and a negative value means the photo is at rest. The waiting popup
 * borrows a spinner from ShareWaitSpinBag and feeds it the seconds since Present; the same clock
 * decides when a requested close may take effect.
 */
#include "ui/screens/panels/SharePopups.h"

#include <algorithm>
#include <cmath>

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace Quorvel::UI {

void ReplaySharePopupView::OnCreate() {
  if (engine::UiButton* b = shareButton.Get()) b->OnClick().Add(engine::Action<>(this, &ReplaySharePopupView::OnShare));
  if (engine::UiButton* b = closeButton.Get()) b->OnClick().Add(engine::Action<>(this, &ReplaySharePopupView::OnClose));
}

void ReplaySharePopupView::OnDestroy() {
  if (engine::UiButton* b = shareButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &ReplaySharePopupView::OnShare));
  if (engine::UiButton* b = closeButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &ReplaySharePopupView::OnClose));
  BaseView::OnDestroy();
}

void ReplaySharePopupView::Present(int levelIndex, const std::string& url, const engine::Texture2D* thumbnail) {
  // Cleared first, so a lookup that fills nothing leaves null, which OnShare checks, and not the
  // bus of an earlier Present.
  _bus = nullptr;
  Core::GameServices::TryGet(_bus);
  if (engine::UiText* t = headlineText.Get()) t->text = engine::Format("Level {0} smashed!", levelIndex);
  if (engine::UiText* t = urlText.Get()) t->text = url;
  if (engine::UiRawImage* photo = thumbnailImage.Get()) {
    photo->Owner().SetActive(thumbnail != nullptr);
    if (thumbnail) {
      auto copy = std::make_shared<engine::Texture2D>(thumbnail->Width(), thumbnail->Height());
      copy->SetPixels32(thumbnail->GetPixels32());
      photo->texture = copy;
      FitPhoto();
    } else {
      photo->texture = nullptr;
    }
  }
  if (engine::Object* placeholder = thumbnailPlaceholder.Get()) placeholder->SetActive(thumbnail == nullptr);
  if (engine::UiButton* b = shareButton.Get()) b->SetInteractable(true);
  _dropElapsed = 0.0f;
}

// Fits the whole photo inside the frame without cropping, centred. A 1600x900 photo (a = 1.78) in
// a 300x300 frame is wider than the frame, so it becomes 300 x 168.75; a 900x1600 one becomes
// 168.75 x 300.
void ReplaySharePopupView::FitPhoto() {
  engine::UiRawImage* photo = thumbnailImage.Get();
  engine::UiRect* frame = thumbnailFrame.Get();
  if (!photo || !frame || !photo->texture || photo->texture->Width() < 1) return;
  const engine::Rect r = frame->rect();
  const float w = r.width, h = r.height;
  if (w <= 0.0f || h <= 0.0f) return;
  engine::UiRect* pr = photo->Owner().GetComponent<engine::UiRect>();
  if (!pr) return;
  pr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  pr->SetPivot({0.5f, 0.5f});
  pr->SetAnchoredPosition({0.0f, 0.0f});
  const float a = static_cast<float>(photo->texture->Width()) / static_cast<float>(std::max(1, photo->texture->Height()));
  pr->SetSizeDelta(a > w / h ? engine::Vector2{w, w / a} : engine::Vector2{h * a, h});
}

void ReplaySharePopupView::OnUpdate() {
  engine::UiRawImage* photo = thumbnailImage.Get();
  if (_dropElapsed < 0.0f || !photo) return;
  _dropElapsed += engine::Time::UnscaledDeltaTime();
  const float p = photoDropSeconds <= 0.0f ? 1.0f : std::clamp(_dropElapsed / photoDropSeconds, 0.0f, 1.0f);
  const float u = p - 1.0f;
  // Ease-out with overshoot: e is 0 at p = 0, peaks near 1.1 at about p = 0.58 and settles at 1.
  const float e = 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
  engine::Transform& t = photo->Transform();
  if (p >= 1.0f) {
    t.SetLocalScale(engine::Vector3::one());
    t.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
    _dropElapsed = -1.0f;
    return;
  }
  // The clamp keeps the overshoot out of the scale, which stops at 1. The tilt below uses the raw
  // e, so 5 degrees swings past upright to about -0.5 before it settles.
  const float s = 0.86f + 0.14f * std::clamp(e, 0.0f, 1.0f);
  t.SetLocalScale({s, s, s});
  t.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, (1.0f - e) * photoTiltDegrees));
}

void ReplaySharePopupView::OnShare() {
  // Disabled before publishing, so a handler that calls NotifyShareFinished during Publish has the
  // last word on the button.
  if (engine::UiButton* b = shareButton.Get()) b->SetInteractable(false);
  if (_bus) _bus->Publish(Signals::ReplayShareRequestedSignal{});
}

void ReplaySharePopupView::NotifyShareFinished() {
  if (!IsShow()) return;
  if (engine::UiButton* b = shareButton.Get()) b->SetInteractable(true);
}

void ShareWaitingPopupView::Present(float minDisplaySeconds) {
  _spin = ShareWaitSpinBag::Next();
  _closeRequested = false;
  _elapsed = 0.0f;
  // No real dot count is -1, so SetDots(0) below gets past its equality check and writes the bare
  // caption.
  _shownDots = -1;
  // NaN, infinite and negative times all become 0, which lets a close request act at once.
  _minDisplaySeconds = std::max(0.0f, std::isfinite(minDisplaySeconds) ? minDisplaySeconds : 0.0f);
  // All three parts are reset and hidden because the last spinner may have left its part moved,
  // scaled or turned; Begin then switches on just the one it needs.
  auto reset = [](engine::UiRect* r) {
    if (!r) return;
    r->SetAnchoredPosition({0.0f, 0.0f});
    r->Transform().SetLocalScale(engine::Vector3::one());
    r->Transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 0.0f));
    r->Owner().SetActive(false);
  };
  reset(orbitDot.Get());
  reset(centerIcon.Get());
  if (engine::UiImage* fill = radialFill.Get()) {
    reset(fill->Owner().GetComponent<engine::UiRect>());
    fill->fillAmount = 1.0f;
  }
  const float radius = ring ? ring->rect().width * 0.5f - 18.0f : 70.0f;
  _parts = ShareSpinnerParts{orbitDot, radialFill, centerIcon, radius};
  _spin->Begin(_parts);
  SetDots(0);
}

void ShareWaitingPopupView::RequestClose() {
  if (!IsShow()) return;
  if (_elapsed >= _minDisplaySeconds)
    HideView();
  else
    _closeRequested = true;
}

void ShareWaitingPopupView::OnUpdate() {
  if (!IsShow() || !_spin) return;
  _elapsed += engine::Time::UnscaledDeltaTime();
  // Tested first, so the automatic close wins even over a longer minimum display time.
  if (_elapsed >= autoDismissSeconds) {
    HideView();
  } else if (_closeRequested && _elapsed >= _minDisplaySeconds) {
    _closeRequested = false;
    HideView();
  } else {
    _spin->Tick(_parts, _elapsed);
    // With a 0.4 s cycle, 0.1 s gives one dot, 0.5 s two, 0.9 s three and 1.3 s one again. The
    // 0.15 floor also keeps a zero setting from dividing by zero.
    SetDots(static_cast<int>(std::floor(_elapsed / std::max(dotCycleSeconds, 0.15f))) % 3 + 1);
  }
}

void ShareWaitingPopupView::SetDots(int dots) {
  engine::UiText* caption = captionText.Get();
  if (!caption || dots == _shownDots) return;
  _shownDots = dots;
  const char* suffix = dots == 1 ? "." : dots == 2 ? ".." : dots == 3 ? "..." : "";
  caption->text = std::string(Caption) + suffix;
}

}  // namespace Quorvel::UI
