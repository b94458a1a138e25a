#pragma once
// Asks for one to five stars. The picked stars light up one after the other; a high rating
// reveals the store button, a low one closes the popup by itself a moment later. The answer
// goes out through Answered (0 when closed without a pick) and the way to the store through
// StoreOpened; nothing is stored here.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tweens/Tween.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class UiButton;
class UiImage;
}  // namespace engine

namespace Quorvel::UI {

class RatePopupView : public RatePopup {
 public:
  // Scene fields.
  std::vector<engine::Handle<engine::UiButton>> starButtons = std::vector<engine::Handle<engine::UiButton>>(5);
  std::vector<engine::Handle<engine::UiImage>> starImages = std::vector<engine::Handle<engine::UiImage>>(5);
  std::string starOn, starOff;
  engine::Handle<engine::UiButton> rateButton;
  engine::Handle<engine::UiButton> closeButton;
  int minStarsForStore = 4;
  float starStagger = 0.05f;
  float starPunch = 0.35f;
  float lowRatingCloseDelay = 0.45f;

  int MinStarsForStore() const { return minStarsForStore; }
  int Picked() const { return _picked; }
  bool IsAnswered() const { return _answered; }
  bool Lighting() const { return _starSequence.IsActive(); }

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;
  // The star handler for star i (0-based), as the star buttons call it.
  void PickStar(int index);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnStore();
  void OnClose() { Answer(_picked); }
  void Settled(int stars);
  void Answer(int stars);
  void SetStarsInteractable(bool on);
  void KillLocal();

  int _picked = 0;
  bool _answered = false;
  engine::Sequence _starSequence;
  engine::Tween _ctaTween;
  engine::Tween _closeDelay;
};

}  // namespace Quorvel::UI
