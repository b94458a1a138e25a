#pragma once
// Sells charges of one booster for coins (with the coin economy on and a coin price) or for a
// rewarded ad. A coin purchase the player cannot afford flashes the coin bar, shakes the coin
// button and, a moment later, asks for the coin shop. A purchase grants the charges through
// the booster service and publishes BoosterPurchasedSignal; without a booster service nothing
// is granted or announced, spent coins come back and the popup closes.

#include <string>

#include "core/BoosterId.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/tweens/Tween.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace Quorvel::Boosters {
struct BoosterCatalog;
}

namespace Quorvel::UI {

class BuyBoosterPopupView : public BuyBoosterPopup {
 public:
  // Scene fields.
  // Not owned; the default catalogue when unset (looked up on every use).
  const Boosters::BoosterCatalog* catalog = nullptr;
  engine::Handle<engine::UiText> titleText;
  engine::Handle<engine::UiText> descriptionText;
  engine::Handle<engine::UiImage> iconImage;
  engine::Handle<engine::UiText> glyphText;
  engine::Handle<engine::UiText> amountText;
  engine::Handle<engine::UiText> coinCostText;
  engine::Handle<engine::UiButton> adButton;
  engine::Handle<engine::UiText> adLabelText;  // the ad button's first text when unset
  engine::Handle<engine::UiButton> coinButton;
  engine::Handle<engine::UiButton> closeButton;
  std::string coinCostFormat = "{0}";
  std::string amountFormat = "x{0}";
  std::string adLabelFormat = " <sprite=0> Free <size=75%>x{0}</size>";
  engine::Color affordableColor{1, 1, 1, 1};
  engine::Color shortOfCoinsColor{1, 0.42f, 0.38f, 1};
  float iconPunch = 0.22f;
  float iconPunchDuration = 0.4f;
  float iconPunchDelay = 0.16f;
  float denyShake = 14.0f;
  bool openShopWhenShort = true;
  float shopHandoffDelay = 0.3f;

  void Present(Boosters::BoosterId booster) override;
  Boosters::BoosterId CurrentBooster() const override { return _booster; }
  const Boosters::BoosterCatalog* Catalog() const;
  int HeroCharges() const { return _coinRouteOpen ? _chargesPerPurchase : _adCharges; }
  bool CanAfford() const;
  bool CoinRouteOpen() const { return _coinRouteOpen; }
  bool IsResolved() const { return _resolved; }
  bool ShopPending() const { return _shopPending; }

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  enum class Paid { Coins, Ad };

  void OnAdClicked();
  void OnCoinClicked();
  void Deny();
  void GrantAndClose(int charges, Paid paid);
  void RefreshPrice();
  void OnCoinsChanged(int balance);
  void HookWallet(bool on);
  void SetBuyButtons(bool interactable);
  void PunchIcon(float delay);

  Boosters::BoosterId _booster = Boosters::BoosterId::BigCannon;
  int _coinCost = 0;
  int _chargesPerPurchase = 1;
  int _adCharges = 1;
  bool _coinRouteOpen = false;
  std::string _adLabelOriginal;
  bool _resolved = false;
  // The price follows the wallet while the popup is up.
  engine::Fresh<engine::Subscription> _walletWatch;
  bool _shopPending = false;
  engine::Tween _iconTween, _shakeTween, _handoff;
};

}  // namespace Quorvel::UI
