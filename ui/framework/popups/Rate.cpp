/*
 * Takes the rating prompt from its delayed opening to the stored answer. A show turns all stars
 * off and scales the rate button to zero, so it stays out of sight until a high star grows it. A
 * star tap repaints the row and leads either to a timed hide or to the button, whose press ends
 * the prompt.
 */
#include "ui/framework/popups/Rate.h"

#include "core/PlayerPrefsX.h"
#include "engine/core/Object.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiImage.h"
#include "sdk/Bridge.h"
#include "ui/framework/popups/RateController.h"
#include "ui/framework/views/Utility.h"

void Rate::SetRateButtonScale(float s) {
  if (engine::Object* b = _btnRate.Get()) b->Transform().SetLocalScale(engine::Vector3::one() * s);
}

void Rate::ShowView(engine::Action<> onCompleted, bool ignoreTimeScale) {
  BaseView::ShowView(std::move(onCompleted), ignoreTimeScale);
  for (auto& star : _starButtons) {
    if (engine::UiImage* s = star.Get()) s->sprite = _starOff;
  }
  SetRateButtonScale(0.0f);
}

void Rate::HideView(engine::Action<> onCompleted, bool ignoreTimeScale) {
  SetRateButtonScale(0.0f);
  BaseView::HideView(std::move(onCompleted), ignoreTimeScale);
}

void Rate::OnStarClicked(engine::UiImage* star) {
  for (auto& s : _starButtons) {
    if (engine::UiImage* img = s.Get()) img->sprite = _starOff;
  }
  // Lights the row up to the tapped star, then acts on its index: the fourth star lights indices 0
  // to 3, and 3 fails i < 3, so the button grows.
  for (std::size_t i = 0; i < _starButtons.size(); ++i) {
    engine::UiImage* img = _starButtons[i].Get();
    if (img) img->sprite = _starOn;
    if (!img || img != star) continue;
    if (i < 3) {
      // The delayed call goes through a handle, so it does nothing if the popup is gone by then.
      engine::Handle<Rate> self = HandleAs<Rate>();
      Utility::Delay(*this, [self] {
        if (Rate* r = self.Get()) r->HideView();
      }, 0.3f);
    } else if (engine::Object* b = _btnRate.Get()) {
      engine::Tweens::ScaleTo(b->Transform(), 1.0f, 0.25f).BindTo(*this);
    }
    return;
  }
}

void Rate::OnRateButtonClick() {
  // Stored before the bridge is looked up, so the flag is set even when there is none.
  RateController::SetHasRate(true);
  if (Bridge* bridge = Bridge::Instance()) bridge->OpenRate();
  HideView();
}

bool RateController::HasRate() { return PlayerPrefsX::GetBool(HasRateKey, false); }
void RateController::SetHasRate(bool value) { PlayerPrefsX::SetBool(HasRateKey, value); }
int RateController::RateLevel() { return engine::StoredPreferences::GetInt(RateLevelKey, 0); }
void RateController::SetRateLevel(int value) { engine::StoredPreferences::SetInt(RateLevelKey, value); }

void RateController::ShowRatePopup() {
  engine::Handle<Rate> popup = ratePopup;
  Utility::Delay(*this, [popup] {
    if (Rate* r = popup.Get()) r->ShowView({}, false);
  }, 0.5f);
}
