/*
 * A star click locks the stars and runs a sequence that lights them; when it completes, Settled
 * either reveals the store button or starts the delay that closes the popup. The store button, the
 * close button and that delay end in Answer, which lets one answer through per showing by means of
 * _answered. ShowView resets that state, so the same instance can be shown again. Tweens and
 * delays run unscaled and are stopped whenever the popup hides.
 */
#include "ui/screens/menu/RatePopupView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTweens.h"
#include "kits/haptics/HapticHelper.h"
#include "sdk/Bridge.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

using engine::Vector3;
using Panels::Stop;

void RatePopupView::OnCreate() {
  for (std::size_t i = 0; i < starButtons.size(); ++i)
    if (engine::UiButton* b = starButtons[i].Get()) {
      const int index = static_cast<int>(i);
      // Handle-held: a click cannot outlive the popup.
      engine::Handle<RatePopupView> self = engine::HandleOf(*this);
      b->OnClick().Add(engine::Action<>([self, index] {
        if (RatePopupView* p = self.Get()) p->PickStar(index);
      }));
    }
  if (engine::UiButton* b = rateButton.Get()) b->OnClick().Add(engine::Action<>(this, &RatePopupView::OnStore));
  if (engine::UiButton* b = closeButton.Get()) b->OnClick().Add(engine::Action<>(this, &RatePopupView::OnClose));
}

void RatePopupView::OnDestroy() {
  KillLocal();
  // Clear drops every listener of the star buttons, also ones added elsewhere; the two buttons
  // below lose this popup's handler only.
  for (auto& h : starButtons)
    if (engine::UiButton* b = h.Get()) b->OnClick().Clear();
  if (engine::UiButton* b = rateButton.Get()) b->OnClick().Remove(engine::Action<>(this, &RatePopupView::OnStore));
  if (engine::UiButton* b = closeButton.Get()) b->OnClick().Remove(engine::Action<>(this, &RatePopupView::OnClose));
  Answered().Clear();
  StoreOpened().Clear();
  BaseView::OnDestroy();
}

void RatePopupView::KillLocal() {
  Stop(_starSequence);
  Stop(_ctaTween);
  Stop(_closeDelay);
}

void RatePopupView::SetStarsInteractable(bool on) {
  for (auto& h : starButtons)
    if (engine::UiButton* b = h.Get()) b->SetInteractable(on);
}

// The time scale argument is ignored: the base gets true, in line with the unscaled tweens here.
void RatePopupView::ShowView(engine::Action<> onCompleted, bool) {
  _picked = 0;
  _answered = false;
  for (auto& h : starImages)
    if (engine::UiImage* i = h.Get()) {
      i->sprite = starOff;
      i->Transform().SetLocalScale(Vector3::one());
    }
  SetStarsInteractable(true);
  if (engine::UiButton* b = rateButton.Get()) b->Owner().SetActive(false);
  BaseView::ShowView(std::move(onCompleted), true);
}

void RatePopupView::PickStar(int index) {
  if (_answered) return;
  const int stars = index + 1;
  _picked = stars;
  SetStarsInteractable(false);
  HapticKit::HapticHelper::GemSelect();
  Stop(_starSequence);
  _starSequence = engine::Tweens::MakeSequence();
  _starSequence.Unscaled().BindTo(*this);
  for (int k = 0; k < stars && k < static_cast<int>(starImages.size()); ++k) {
    engine::UiImage* image = starImages[static_cast<std::size_t>(k)].Get();
    if (!image) continue;
    const float at = starStagger * static_cast<float>(k);
    // The callback runs later, so it holds a handle and looks the image up again instead of
    // keeping the raw pointer.
    engine::Handle<engine::UiImage> h = starImages[static_cast<std::size_t>(k)];
    _starSequence.CallAt(at, engine::Action<>([this, h] {
      if (engine::UiImage* i = h.Get(); i && !starOn.empty()) i->sprite = starOn;
    }));
    if (starPunch > 0.0f)
      _starSequence.At(at, engine::Tweens::PunchScale(image->Transform(), Vector3::one() * starPunch, 0.28f, 6, 0.6f));
  }
  _starSequence.WhenCompleted(engine::Action<>([this, stars] {
    // The finished sequence is let go before Settled, which may go on to hide the popup.
    _starSequence.Reset();
    Settled(stars);
  }));
}

void RatePopupView::Settled(int stars) {
  if (_answered) return;
  // With the default threshold of 4, picks of 4 and 5 bring up the store button and wait for the
  // player, while 1 to 3 answer by themselves after lowRatingCloseDelay.
  if (stars >= minStarsForStore) {
    engine::UiButton* b = rateButton.Get();
    if (!b) return;
    b->Owner().SetActive(true);
    Stop(_ctaTween);
    b->Transform().SetLocalScale(Vector3::zero());
    _ctaTween = engine::Tweens::ScaleTo(b->Transform(), Vector3::one(), 0.3f)
                    .WithEase(engine::Ease::OutBack)
                    .Unscaled()
                    .BindTo(*this);
    return;
  }
  Stop(_closeDelay);
  _closeDelay = engine::Tweens::After(lowRatingCloseDelay, engine::Action<>([this, stars] {
                  _closeDelay.Reset();
                  Answer(stars);
                }))
                    .Unscaled()
                    .BindTo(*this);
}

void RatePopupView::OnStore() {
  StoreOpened().Invoke();
  // The reported answer is never below the store threshold, even if the pick was.
  Answer(std::max(_picked, minStarsForStore));
  if (Bridge* bridge = Bridge::Instance()) bridge->OpenRate();
}

void RatePopupView::Answer(int stars) {
  if (_answered) return;
  // Set before hiding and invoking, so a listener that leads back here cannot send a second
  // answer.
  _answered = true;
  HideView();
  Answered().Invoke(stars);
}

void RatePopupView::HideView(engine::Action<> onCompleted, bool) {
  // Stopping the close delay matters here: left running, it could answer for a popup that is
  // already hidden.
  KillLocal();
  BaseView::HideView(std::move(onCompleted), true);
}

void RatePopupView::HideViewInstant() {
  KillLocal();
  BaseView::HideViewInstant();
}

}  // namespace Quorvel::UI
