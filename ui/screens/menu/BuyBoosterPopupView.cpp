/*
 * Runs one booster offer from display to payout. Present caches the price, the charge counts and
 * whether coins are accepted; ShowView then rearms the popup and subscribes to the wallet so the
 * price colour follows the balance. The ad and coin buttons take separate routes that meet in
 * GrantAndClose, where the _resolved flag lets one payout through per showing. A coin tap that
 * cannot be paid goes to Deny, which may ask for the coin shop after a delay. Hiding or destroying
 * the popup ends the wallet subscription.
 */
#include "ui/screens/menu/BuyBoosterPopupView.h"

#include <algorithm>

#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "kits/haptics/HapticHelper.h"
#include "meta/boosters/BoosterCatalog.h"
#include "meta/boosters/BoosterCopy.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/ResourceAnalytics.h"
#include "meta/economy/RewardedAds.h"
#include "ui/framework/contracts/UiSfx.h"
#include "ui/screens/contracts/CoinBarDenial.h"
#include "ui/screens/menu/MenuMotions.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

using Boosters::BoosterId;
using engine::Vector2;
using engine::Vector3;
using Panels::Stop;

void BuyBoosterPopupView::OnCreate() {
  if (engine::UiButton* b = adButton.Get()) b->OnClick().Add(engine::Action<>(this, &BuyBoosterPopupView::OnAdClicked));
  if (engine::UiButton* b = coinButton.Get())
    b->OnClick().Add(engine::Action<>(this, &BuyBoosterPopupView::OnCoinClicked));
  if (engine::UiButton* b = closeButton.Get())
    b->OnClick().Add(engine::Action<>(this, &BuyBoosterPopupView::OnCloseButtonCLick));
  // Without an assigned label, the first text under the ad button is adopted, inactive children
  // included. This must come before the original caption is saved below.
  if (!adLabelText)
    if (engine::UiButton* b = adButton.Get()) {
      auto texts = b->Owner().GetComponentsInChildren<engine::UiText>(true);
      if (!texts.empty()) adLabelText = engine::HandleOf(*texts.front());
    }
  // Present may overwrite this label, so the authored caption is kept here to be put back for a
  // later booster.
  if (engine::UiText* l = adLabelText.Get()) _adLabelOriginal = l->text;
}

void BuyBoosterPopupView::OnDestroy() {
  // Each removal builds its action from the same object and method that OnCreate used, which is
  // what identifies the listener.
  if (engine::UiButton* b = adButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &BuyBoosterPopupView::OnAdClicked));
  if (engine::UiButton* b = coinButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &BuyBoosterPopupView::OnCoinClicked));
  if (engine::UiButton* b = closeButton.Get())
    b->OnClick().Remove(engine::Action<>(this, &BuyBoosterPopupView::OnCloseButtonCLick));
  HookWallet(false);
  Stop(_iconTween);
  Stop(_shakeTween);
  Stop(_handoff);
  BaseView::OnDestroy();
}

const Boosters::BoosterCatalog* BuyBoosterPopupView::Catalog() const {
  return catalog ? catalog : Boosters::BoosterCatalog::Default();
}

// This only picks the price colour; whether a purchase goes through is decided by TrySpend at the
// moment of the tap.
bool BuyBoosterPopupView::CanAfford() const { return Meta::PlayerWallet::StoredCoins() >= _coinCost; }

void BuyBoosterPopupView::Present(BoosterId booster) {
  _booster = booster;
  Boosters::IBoosterService* service = nullptr;
  // Charge counts are raised to at least 1, so a zero from the service never shows or grants
  // nothing. Without a service the cost of 0 closes the coin route and leaves just the ad offer.
  if (Core::GameServices::TryGet(service)) {
    _coinCost = service->CoinCostFor(booster);
    _chargesPerPurchase = std::max(1, service->ChargesPerPurchaseFor(booster));
    _adCharges = std::max(1, service->AdChargesFor(booster));
  } else {
    _coinCost = 0;
    _chargesPerPurchase = _adCharges = 1;
  }
  // Must be settled before the texts are filled, since HeroCharges, the ad label and RefreshPrice
  // all depend on it.
  _coinRouteOpen = _coinCost >= 1 && Meta::CoinEconomy::Enabled();
  const Boosters::BoosterCatalog* c = Catalog();
  if (engine::UiText* t = titleText.Get())
    t->text = c ? c->DisplayNameOf(booster) : Boosters::BoosterCopy::DisplayName(booster);
  if (engine::UiText* t = descriptionText.Get())
    t->text = c ? c->DescriptionOf(booster) : Boosters::BoosterCopy::Description(booster);
  if (engine::UiText* t = amountText.Get()) t->text = engine::Format(amountFormat, HeroCharges());
  // The hero amount shows the coin purchase when that route is open, so the ad label states its
  // own count only if it differs. With 3 charges for coins and 1 for an ad, the hero reads x3 and
  // the label ends in x1; with equal counts the authored caption returns.
  if (engine::UiText* l = adLabelText.Get(); l && !adLabelFormat.empty()) {
    if (_coinRouteOpen && _adCharges != _chargesPerPurchase)
      l->text = engine::Format(adLabelFormat, _adCharges);
    else if (l->text != _adLabelOriginal)
      l->text = _adLabelOriginal;
  }
  // Exactly one of icon and glyph is shown: an empty icon name, or no catalogue, switches the
  // image off and the text glyph on. PunchIcon relies on this to find its target.
  const std::string icon = c ? c->IconOf(booster) : std::string();
  if (engine::UiImage* i = iconImage.Get()) {
    i->Owner().SetActive(!icon.empty());
    if (!icon.empty()) {
      i->sprite = icon;
      i->color = engine::Color::white();
      i->preserveAspect = true;
    }
  }
  if (engine::UiText* g = glyphText.Get()) {
    g->Owner().SetActive(icon.empty());
    if (icon.empty()) g->text = Boosters::BoosterCopy::Glyph(booster);
  }
  RefreshPrice();
}

void BuyBoosterPopupView::RefreshPrice() {
  engine::UiButton* b = coinButton.Get();
  if (b) b->Owner().SetActive(_coinRouteOpen);
  if (!_coinRouteOpen) return;
  if (engine::UiText* price = coinCostText.Get()) {
    price->text = engine::Format(coinCostFormat, _coinCost);
    price->color = CanAfford() ? affordableColor : shortOfCoinsColor;
  }
}

void BuyBoosterPopupView::OnCoinsChanged(int) {
  // Once an offer is resolved its price no longer matters, so late balance changes are ignored.
  if (!_resolved) RefreshPrice();
}

void BuyBoosterPopupView::HookWallet(bool on) {
  if (!on) {
    _walletWatch->Reset();
    return;
  }
  // An existing subscription is kept, so showing the popup twice does not listen twice. With no
  // wallet yet, nothing is hooked until a later ShowView tries again.
  if (*_walletWatch) return;
  Meta::IWallet* wallet = Meta::PlayerWallet::Current();
  if (!wallet) return;
  *_walletWatch = wallet->CoinsChanged().Listen(engine::Action<int>(this, &BuyBoosterPopupView::OnCoinsChanged));
}

void BuyBoosterPopupView::SetBuyButtons(bool interactable) {
  for (auto* h : {&adButton, &coinButton})
    if (engine::UiButton* b = h->Get()) b->SetInteractable(interactable);
}

void BuyBoosterPopupView::ShowView(engine::Action<> onCompleted, bool) {
  // Sampled before the base class changes the state, so the offer sound plays on a real opening
  // and not when an already visible popup is shown again.
  const bool wasShown = IsShow();
  _resolved = false;
  _shopPending = false;
  // Cancels a coin shop request left from an earlier showing; its callback would otherwise fire
  // into the new offer. _shopPending is cleared with it because that callback would have done so.
  Stop(_handoff);
  SetBuyButtons(true);
  HookWallet(true);
  BaseView::ShowView(std::move(onCompleted), true);
  if (!wasShown && IsShow()) UiSfx::Play(UiSound::BoosterOffer);
  PunchIcon(iconPunchDelay);
}

void BuyBoosterPopupView::PunchIcon(float delay) {
  if (iconPunch <= 0.0f) return;
  engine::Transform* target = nullptr;
  if (engine::UiImage* i = iconImage.Get(); i && i->Owner().ActiveSelf())
    target = &i->Transform();
  else if (engine::UiText* g = glyphText.Get())
    target = &g->Transform();
  if (!target) return;
  // A running punch is finished and the scale put back to one before the next starts; starting
  // from a half-punched scale would leave the icon at the wrong size.
  _iconTween.Complete();
  _iconTween.Reset();
  target->SetLocalScale(Vector3::one());
  _iconTween = engine::Tweens::PunchScale(*target, Vector3::one() * iconPunch, iconPunchDuration, 8, 0.7f)
                   .WithDelay(delay)
                   .Unscaled()
                   .BindTo(*this);
}

void BuyBoosterPopupView::OnAdClicked() {
  if (_resolved) return;
  UiSfx::Play(UiSound::Tap);
  // Both routes stay locked while the ad is pending, so the player cannot start a second ad or pay
  // coins meanwhile. The failure callback unlocks them unless the offer has been resolved.
  SetBuyButtons(false);
  // The answer may come after the popup is gone: it holds a handle, never `this`.
  engine::Handle<BuyBoosterPopupView> self = engine::HandleOf(*this);
  // For BigCannon this gives "booster_BigCannon"; a value without an enum name falls back to the
  // same string.
  const std::string placement = "booster_" + std::string(engine::EnumName(_booster).value_or("BigCannon"));
  Meta::AdServices::Rewarded().Show(
      [self] {
        if (BuyBoosterPopupView* p = self.Get()) p->GrantAndClose(p->_adCharges, Paid::Ad);
      },
      [self] {
        if (BuyBoosterPopupView* p = self.Get(); p && !p->_resolved) p->SetBuyButtons(true);
      },
      placement);
}

void BuyBoosterPopupView::OnCoinClicked() {
  if (_resolved || !_coinRouteOpen) return;
  // A missing wallet is treated like a short balance and ends in Deny. The spend is recorded only
  // after TrySpend has succeeded.
  if (Meta::PlayerWallet* wallet = Meta::PlayerWallet::Current(); wallet && wallet->TrySpend(_coinCost)) {
    UiSfx::Play(UiSound::PurchaseClick);
    Meta::ResourceAnalytics::SpendCoins(_coinCost, Meta::ResourceAnalytics::ReasonBuyBooster,
                                        Meta::ResourceAnalytics::BoosterName(_booster));
    GrantAndClose(_chargesPerPurchase, Paid::Coins);
    return;
  }
  Deny();
}

void BuyBoosterPopupView::Deny() {
  if (ICoinBarDenial* bar = ICoinBarDenial::Find()) bar->NotifyDenied();
  HapticKit::HapticHelper::Nope();
  engine::UiButton* b = coinButton.Get();
  engine::UiRect* r = b ? b->Owner().GetComponent<engine::UiRect>() : nullptr;
  if (r && denyShake > 0.0f) {
    // Completing the previous shake first lets quick repeated taps each start from the button's
    // resting position, so no offset builds up.
    _shakeTween.Complete();
    _shakeTween = Menu::ShakeSideways(*r, denyShake, 14, 0.0f, *this);
  }
  // Repeated taps still shake and buzz, but while one shop request is pending no second one is
  // queued.
  if (!openShopWhenShort || _shopPending) return;
  _shopPending = true;
  _handoff = engine::Tweens::After(shopHandoffDelay, engine::Action<>([this] {
               _handoff.Reset();
               _shopPending = false;
               // Checked again at the end of the delay, because the player may have closed the
               // popup or taken the ad offer in the meantime.
               if (_resolved || !IsShow()) return;
               if (Core::IEventBus* bus = Panels::RegisteredBus()) bus->Publish(Signals::CoinShopRequestedSignal{});
             }))
                 .Unscaled()
                 .BindTo(*this);
}

void BuyBoosterPopupView::GrantAndClose(int charges, Paid paid) {
  if (_resolved) return;
  // Set before any outside call, so a callback that leads back here finds the offer closed. The
  // wallet is unhooked next, so a refund below does not repaint the price.
  _resolved = true;
  HookWallet(false);
  charges = std::max(1, charges);
  Boosters::IBoosterService* service = nullptr;
  if (!Core::GameServices::TryGet(service)) {
    // Nothing can hold the charges: give the coins back and announce no purchase.
    if (Meta::PlayerWallet* wallet = Meta::PlayerWallet::Current(); wallet && paid == Paid::Coins) wallet->Add(_coinCost);
    engine::Log::Error(engine::Format("[BuyBoosterPopup] No booster service; {0} charges of {1} not granted{2}.",
                                      charges, engine::EnumName(_booster).value_or("?"),
                                      paid == Paid::Coins ? engine::Format(", {0} coins refunded", _coinCost)
                                                          : std::string()),
                       this);
    HideView();
    return;
  }
  service->GrantCharges(_booster, charges);
  if (paid == Paid::Coins)
    Meta::ResourceAnalytics::BuyBooster(_booster, charges, Meta::ResourceAnalytics::ReasonCoins, -1);
  else
    Meta::ResourceAnalytics::EarnBooster(_booster, charges, Meta::ResourceAnalytics::ReasonAd, -1);
  // The hero amount may have been showing the coin count; after an ad it must show what was really
  // granted.
  if (engine::UiText* t = amountText.Get()) t->text = engine::Format(amountFormat, charges);
  UiSfx::Play(UiSound::Reward);
  HapticKit::HapticHelper::Pop();
  PunchIcon(0.0f);
  HideView();
  // Announced last, so listeners run when the charges are already granted and the popup has been
  // told to hide.
  if (Core::IEventBus* bus = Panels::RegisteredBus()) bus->Publish(Signals::BoosterPurchasedSignal(_booster, charges));
}

void BuyBoosterPopupView::HideView(engine::Action<> onCompleted, bool) {
  HookWallet(false);
  BaseView::HideView(std::move(onCompleted), true);
}

// This path bypasses HideView, so it has to drop the wallet subscription itself.
void BuyBoosterPopupView::HideViewInstant() {
  HookWallet(false);
  BaseView::HideViewInstant();
}

}  // namespace Quorvel::UI
