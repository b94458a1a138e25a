#pragma once
// The coin-gift popup: the daily reward of one or more days, or the one-time welcome gift. A
// coin hero is revealed, the amount counts up, and OK or close asks the owner to claim; the
// owner reports back whether the claim was granted and the popup celebrates and closes.

#include <string>

#include "engine/core/Handle.h"
#include "engine/tweens/Tween.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class UiButton;
class UiRect;
class UiText;
}  // namespace engine

class HeroRevealViewMotion;

namespace Quorvel::UI {

class UiSparkleEmitter;

class DailyCoinPopupView : public DailyCoinPopup {
 public:
  // Scene fields.
  engine::Handle<engine::UiButton> okButton;
  engine::Handle<engine::UiButton> closeButton;
  engine::Handle<engine::UiText> titleText;
  engine::Handle<engine::UiText> amountText;
  engine::Handle<engine::UiText> detailText;
  engine::Handle<engine::UiRect> coinIcon;
  engine::Handle<HeroRevealViewMotion> reveal;
  engine::Handle<UiSparkleEmitter> sparkles;
  std::string title = "Daily Reward";
  std::string multiDayFormat = "{0} days x {1}";
  std::string cappedSuffix = "  (max {0})";
  std::string welcomeTitle = "Welcome Gift!";
  std::string welcomeDetail = "Here's a little something to start smashing!";
  float welcomeCountUpSeconds = 1.1f;
  float welcomeSparkleScale = 1.6f;
  float countUpSeconds = 0.7f;
  float closeDelayAfterClaim = 0.45f;
  int claimSparkleBurst = 18;

  void Present(const Meta::DailyCoins::DailyCoinClaim& claim) override;
  void PresentWelcome(int coins) override;
  void CompleteClaim(bool granted, const Meta::DailyCoins::DailyCoinClaim& committed) override;
  void CompleteGift(bool granted, int coins) override;
  RectHandle CoinFlyOrigin() const override;
  Meta::DailyCoins::DailyCoinClaim Offered() const override { return _offered; }
  int OfferedCoins() const { return _offeredCoins; }
  bool IsWelcomeGift() const override { return _welcome; }
  bool CountingUp() const { return _countUp.IsActive(); }
  bool ClosePending() const { return _close.IsActive(); }

  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Open(const std::string& heading, int coins);
  void ApplyDetail(const Meta::DailyCoins::DailyCoinClaim& claim);
  void PlayReveal();
  void OnCoinLanded();
  void SetAmount(int value);
  void OnClaim();
  void SetButtons(bool interactable);
  void Burst(int count);
  void KillTweens3();

  Meta::DailyCoins::DailyCoinClaim _offered;
  int _offeredCoins = 0;
  bool _welcome = false;
  bool _claimRequested = false;
  int _shownAmount = 0;
  engine::Tween _countUp, _close, _punch;
};

}  // namespace Quorvel::UI
