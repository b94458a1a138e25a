#pragma once
// The popup after a lost level: more balls for coins or for a rewarded ad, or give up. A
// grant shows the reward, holds a moment, hides and publishes ReviveGrantedSignal; a decline
// hides and publishes ReviveDeclinedSignal. Coins spent on a grant that never reaches the bus
// (the popup hidden in any way, shown again or destroyed during the hold, or no bus) are
// given back.

#include <string>

#include "core/RevivePayment.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "meta/contracts/IReviveService.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class UiText;
class UiRect;
class UiButton;
}  // namespace engine

namespace Quorvel::UI {

class RevivePopupView : public RevivePopup {
 public:
  // Scene fields.
  int reviveBalls = 5;
  int adReviveBalls = 3;
  int coinCost = 200;
  engine::Handle<engine::UiText> ballsText;
  engine::Handle<engine::UiRect> movesFrame;
  engine::Handle<engine::UiText> captionText;
  engine::Handle<engine::UiText> coinCostText;
  engine::Handle<engine::UiButton> adButton;
  engine::Handle<engine::UiText> adLabelText;
  engine::Handle<engine::UiButton> coinButton;
  engine::Handle<engine::UiButton> declineButton;
  std::string movesFormat = "+{0}";
  std::string captionFormat = "Add {0} balls to continue";
  std::string lastChanceFormat;
  std::string coinCostFormat = "Play on\n<sprite=0>{0}";
  std::string shortOfCoinsFormat = "Play on\n<sprite=0><color=#FF6A60>{0}</color>";
  std::string adLabelFormat = " <sprite=0> Free <size=75%>+{0}</size>";
  bool countUp = true;
  float countUpDelay = 0.2f;
  float countUpDuration = 0.45f;
  float landPunch = 0.28f;
  float idleBreath = 0.04f;
  float idleBreathPeriod = 1.1f;
  float claimHold = 0.22f;
  float denyShake = 14.0f;

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;

  const Meta::Revive::ReviveOffer& CurrentOffer() const { return _offer; }
  int HeroMoves() const { return _coinPathOpen ? _offer.Moves : _offer.AdMoves; }
  bool CanAfford() const;
  void Grant(Meta::Revive::RevivePayment payment);
  void Decline();

  bool IsResolved() const { return _resolved; }
  bool IsHolding() const { return _claim.IsActive(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnAdClicked();
  void OnCoinClicked();
  void ResolveOffer();
  void ApplyOffer();
  void RefreshPrice();
  void OnCoinsChanged(int balance);
  void HookWallet(bool on);
  void SetButtons(bool interactable);
  void PlayIntro();
  void Land();
  void Punch(float strength);
  void StartBreathing();
  void StopFeel();
  void FinishGrant(Meta::Revive::ReviveOffer offer, Meta::Revive::RevivePayment payment);
  void RefundPending(const char* why);
  // Kills a grant's hold and refunds its coins.
  void CancelHold(const char* why);
  void ShowMoves(int n);

  Meta::Revive::ReviveOffer _offer;
  bool _resolved = false;
  bool _coinPathOpen = false;
  std::string _adLabelOriginal;
  // The price follows the wallet while the popup is up.
  engine::Fresh<engine::Subscription> _walletWatch;
  engine::Vector3 _ballsRestScale = engine::Vector3::one();
  engine::Vector3 _frameRestScale = engine::Vector3::one();
  bool _restCaptured = false;
  engine::Sequence _intro;
  engine::Tween _breath;
  engine::Tween _punch;
  engine::Tween _shake;
  engine::Tween _claim;
  int _pendingRefund = 0;  // coins spent on the grant that is holding
};

}  // namespace Quorvel::UI
