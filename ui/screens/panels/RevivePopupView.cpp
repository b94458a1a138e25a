/*
 * Offers the player more moves for coins or an ad, and takes one answer per showing. ShowView
 * resolves the offer, fills in the texts and buttons and starts the count-up; a click then leads
 * to Grant or Decline. Coins leave the wallet at the click and are tracked in `_pendingRefund`
 * until FinishGrant publishes the grant, and closing the popup before that returns them.
 * `_resolved` blocks a second answer, while StopFeel puts animated parts back at rest.
 */
#include "ui/screens/panels/RevivePopupView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "core/Signals.h"
#include "ui/screens/contracts/CoinBarDenial.h"
#include "ui/screens/panels/PanelHelpers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "kits/haptics/HapticHelper.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/ResourceAnalytics.h"
#include "meta/economy/RewardedAds.h"
#include "ui/framework/contracts/UiSfx.h"

namespace Quorvel::UI {

using Core::GameServices;
using Meta::Revive::RevivePayment;
using Meta::Revive::ReviveOffer;
using engine::Vector2;
using engine::Vector3;

void RevivePopupView::OnCreate() {
  if (engine::UiButton* b = adButton.Get()) b->OnClick().Add(engine::Action<>(this, &RevivePopupView::OnAdClicked));
  if (engine::UiButton* b = coinButton.Get()) b->OnClick().Add(engine::Action<>(this, &RevivePopupView::OnCoinClicked));
  if (engine::UiButton* b = declineButton.Get()) b->OnClick().Add(engine::Action<>(this, &RevivePopupView::Decline));
  // Without an assigned label, the first text under the ad button is used, inactive ones included.
  if (!adLabelText)
    if (engine::UiButton* b = adButton.Get()) {
      auto texts = b->Owner().GetComponentsInChildren<engine::UiText>(true);
      if (!texts.empty()) adLabelText = engine::HandleOf(*texts.front());
    }
  // Remembered so that ApplyOffer can put the plain wording back after an earlier offer replaced
  // it.
  if (engine::UiText* l = adLabelText.Get()) _adLabelOriginal = l->text;
  // The frame defaults to the direct parent of the moves text; it is the part that breathes.
  if (!movesFrame)
    if (engine::UiText* t = ballsText.Get())
      if (engine::Transform* parent = t->Transform().parent())
        if (auto* r = parent->Owner().GetComponent<engine::UiRect>()) movesFrame = engine::HandleOf(*r);
}

void RevivePopupView::OnDestroy() {
  _claim.Kill();  // its hold may already be gone with the object: the pending coins tell
  RefundPending("the popup was destroyed");
  HookWallet(false);
  StopFeel();
  BaseView::OnDestroy();
}

// Having exactly the price is enough. In this code it only chooses the price wording; the purchase
// itself is decided by TrySpend.
bool RevivePopupView::CanAfford() const { return Meta::PlayerWallet::StoredCoins() >= _offer.CoinCost; }

void RevivePopupView::ShowView(engine::Action<> onCompleted, bool) {
  if (IsShow()) return;
  // Taken once, before the first animation. Reading the scales at a later show could catch a punch
  // or breath halfway and make it the new rest size.
  if (!_restCaptured) {
    _restCaptured = true;
    if (engine::UiText* t = ballsText.Get()) _ballsRestScale = t->Transform().localScale();
    if (engine::UiRect* f = movesFrame.Get()) _frameRestScale = f->Transform().localScale();
  }
  _resolved = false;
  // Settles a hold left from an earlier showing while `_pendingRefund` still belongs to it, before
  // a new offer is resolved.
  CancelHold("the popup was shown again before the grant");
  ResolveOffer();
  ApplyOffer();
  SetButtons(true);
  HookWallet(true);
  BaseView::ShowView(std::move(onCompleted), true);
  PlayIntro();
}

// A registered service has the final word: an invalid offer from it becomes None and is not
// replaced by the view's own values. Those serve only when no service is registered.
void RevivePopupView::ResolveOffer() {
  Meta::Revive::IReviveService* service = nullptr;
  if (GameServices::TryGet(service)) {
    _offer = service->CurrentOffer();
    if (!_offer.IsValid()) {
      engine::Log::Warning("[RevivePopup] Mở khi IReviveService không còn lời mời — chỉ còn nút chơi lại.", this);
      _offer = ReviveOffer::None;
    }
    return;
  }
  _offer = ReviveOffer(reviveBalls, adReviveBalls, coinCost, true, 1, 0);
}

void RevivePopupView::ShowMoves(int n) {
  if (engine::UiText* t = ballsText.Get()) t->text = engine::Format(movesFormat, n);
}

void RevivePopupView::ApplyOffer() {
  // Coins are an option only with the economy enabled, a price above zero and at least one move to
  // sell.
  _coinPathOpen = Meta::CoinEconomy::Enabled() && _offer.CoinCost > 0 && _offer.Moves >= 1;
  const int hero = HeroMoves();
  if (engine::UiText* t = ballsText.Get()) {
    t->Owner().SetActive(hero > 0);
    // With the count-up on, the text starts at 0 and PlayIntro raises it; otherwise the final
    // number stands from the start.
    ShowMoves(countUp ? 0 : hero);
    t->Transform().SetLocalScale(_ballsRestScale);
  }
  if (engine::UiText* c = captionText.Get()) {
    // An empty last-chance format falls back to the ordinary caption, and an empty caption format
    // leaves the existing text alone.
    const std::string& format =
        _offer.IsLastChance() && !lastChanceFormat.empty() ? lastChanceFormat : captionFormat;
    if (!format.empty()) c->text = engine::Format(format, hero);
  }
  const bool adOpen = _offer.AdAllowed && _offer.AdMoves > 0;
  if (engine::UiButton* b = adButton.Get()) b->Owner().SetActive(adOpen);
  if (engine::UiText* l = adLabelText.Get(); l && !adLabelFormat.empty()) {
    // The ad button names its own number only when both ways are open and give different amounts.
    // With 3 moves for the ad and 5 for coins it says 3; with 5 and 5 the original wording
    // returns.
    if (adOpen && _coinPathOpen && _offer.AdMoves != _offer.Moves)
      l->text = engine::Format(adLabelFormat, _offer.AdMoves);
    else if (l->text != _adLabelOriginal)
      l->text = _adLabelOriginal;
  }
  if (engine::UiButton* b = coinButton.Get()) b->Owner().SetActive(_coinPathOpen);
  RefreshPrice();
}

void RevivePopupView::RefreshPrice() {
  engine::UiText* price = coinCostText.Get();
  if (!_coinPathOpen || !price) return;
  // Without a separate wording for too few coins, the normal price format is used in both cases.
  const std::string& format = CanAfford() || shortOfCoinsFormat.empty() ? coinCostFormat : shortOfCoinsFormat;
  price->text = engine::Format(format, _offer.CoinCost);
}

// The passed amount is ignored because RefreshPrice reads the balance again. Once an answer is
// taken the price stays as it is.
void RevivePopupView::OnCoinsChanged(int) {
  if (!_resolved) RefreshPrice();
}

// Can be called repeatedly: an existing subscription is kept, so coin changes are not heard twice.
// With no wallet present it stays unhooked and a later call can try again.
void RevivePopupView::HookWallet(bool on) {
  if (!on) {
    _walletWatch->Reset();
    return;
  }
  if (*_walletWatch) return;
  Meta::IWallet* wallet = Meta::PlayerWallet::Current();
  if (!wallet) return;
  *_walletWatch = wallet->CoinsChanged().Listen(engine::Action<int>(this, &RevivePopupView::OnCoinsChanged));
}

void RevivePopupView::SetButtons(bool interactable) {
  for (auto* h : {&adButton, &coinButton, &declineButton})
    if (engine::UiButton* b = h->Get()) b->SetInteractable(interactable);
}

void RevivePopupView::PlayIntro() {
  // Clears leftovers from an earlier run, so the new sequence starts with text and frame at their
  // rest scales.
  StopFeel();
  const int target = HeroMoves();
  if (!ballsText || target <= 0) return;
  _intro = engine::Tweens::MakeSequence();
  _intro.Unscaled().BindTo(*this);
  _intro.Wait(countUpDelay);
  if (countUp) {
    // Shared because the tween's callbacks go on using the value after this method has returned.
    auto value = std::make_shared<float>(0.0f);
    auto shown = std::make_shared<int>(0);
    engine::Tween count =
        engine::Tweens::To([value] { return *value; },
                           [this, value, shown, target](float v) {
                             *value = v;
                             // Rounding up makes the first move appear at once and the last one
                             // early: for a target of 5, 0.2 shows 1 and 4.1 already shows 5. The
                             // clamp keeps the number within 0 and the target.
                             const int n = std::clamp(static_cast<int>(std::ceil(v)), 0, target);
                             // Rewrites the text only when the whole number changes, not on every
                             // tween step.
                             if (n == *shown) return;
                             *shown = n;
                             ShowMoves(n);
                           },
                           static_cast<float>(target), countUpDuration)
            .WithEase(engine::Ease::OutCubic);
    _intro.Then(count);
  }
  _intro.ThenCall(engine::Action<>([this, target] {
    // Sets the exact number whether or not there was a count-up, before the landing punch and the
    // breathing begin.
    ShowMoves(target);
    Land();
    StartBreathing();
  }));
}

void RevivePopupView::Land() {
  HapticKit::HapticHelper::Peek();
  Punch(landPunch);
}

// Scales the text relative to its rest size, so punches in quick succession do not add up. The
// previous one is killed and the scale reset before the new one starts.
void RevivePopupView::Punch(float strength) {
  engine::UiText* t = ballsText.Get();
  if (!t || strength <= 0.0f) return;
  _punch.Kill();
  t->Transform().SetLocalScale(_ballsRestScale);
  engine::Handle<engine::UiText> h = ballsText;
  const Vector3 rest = _ballsRestScale;
  _punch = engine::Tweens::PunchScale(t->Transform(), rest * strength, 0.35f, 7, 0.6f)
               .Unscaled()
               .BindTo(*this)
               .WhenKilled(engine::Action<>([h, rest] {
                 // A punch killed halfway would leave the text at an odd size. The callback holds
                 // a handle and a copied scale, so it needs neither the popup nor a text that
                 // still exists.
                 if (h) h->Transform().SetLocalScale(rest);
               }));
}

void RevivePopupView::StartBreathing() {
  engine::UiRect* f = movesFrame.Get();
  if (!f || idleBreath <= 0.0f) return;
  f->Transform().SetLocalScale(_frameRestScale);
  // Each direction of the yoyo takes half the period: with a period of 2 s and a breath of 0.03
  // the frame grows to 1.03 times its rest size in 1 s and returns in the next.
  _breath = engine::UiTweens::Scale(*f, _frameRestScale * (1.0f + idleBreath), idleBreathPeriod * 0.5f)
                .WithEase(engine::Ease::InOutSine)
                .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo)
                .Unscaled()
                .BindTo(*this);
}

void RevivePopupView::StopFeel() {
  _intro.Kill();
  _breath.Kill();
  _punch.Kill();
  // Completed rather than killed: no rest position is stored for the button, so the shake has to
  // run to its end to put it back. The scales are restored from the captured values below.
  _shake.Complete();
  _intro.Reset();
  _breath.Reset();
  _punch.Reset();
  _shake.Reset();
  if (engine::UiText* t = ballsText.Get()) t->Transform().SetLocalScale(_ballsRestScale);
  if (engine::UiRect* f = movesFrame.Get()) f->Transform().SetLocalScale(_frameRestScale);
}

void RevivePopupView::OnCoinClicked() {
  if (_resolved || !_coinPathOpen) return;
  Meta::PlayerWallet* wallet = Meta::PlayerWallet::Current();
  if (wallet && wallet->TrySpend(_offer.CoinCost)) {
    Meta::ResourceAnalytics::SpendCoins(_offer.CoinCost, "revive", "");
    // Recorded before Grant, which may find the popup closed and has to know what to give back.
    _pendingRefund = _offer.CoinCost;
    Grant(RevivePayment::Coins);
    return;
  }
  // Reached when the wallet is missing or refuses the price; the popup stays open and the other
  // answers remain available.
  if (ICoinBarDenial* bar = ICoinBarDenial::Find()) bar->NotifyDenied();
  HapticKit::HapticHelper::Nope();
  engine::UiButton* b = coinButton.Get();
  engine::UiRect* r = b ? b->Owner().GetComponent<engine::UiRect>() : nullptr;
  if (!r || denyShake <= 0.0f) return;
  // Ends a running shake first, so the next one starts from the button's resting place and
  // repeated taps do not move it away.
  _shake.Complete();
  engine::Handle<engine::UiRect> h = engine::HandleOf(*r);
  _shake = engine::Tweens::Shake([h] { return h ? h->anchoredPosition() : Vector2{}; },
                                 [h](Vector2 v) {
                                   if (h) h->SetAnchoredPosition(v);
                                 },
                                 0.35f, Vector2{denyShake, 0.0f}, 14, 0.0f, false, true)
               .Unscaled()
               .BindTo(*this);
}

void RevivePopupView::OnAdClicked() {
  if (_resolved || !_offer.AdAllowed || _offer.AdMoves <= 0) return;
  // Locked while the ad is up, so no other answer can be given; the second callback unlocks the
  // buttons if nothing has been decided by then.
  SetButtons(false);
  // The answer may come after the popup is gone: it holds a handle, never `this`.
  engine::Handle<RevivePopupView> self = engine::HandleOf(*this);
  Meta::AdServices::Rewarded().Show(
      [self] {
        if (RevivePopupView* p = self.Get()) p->Grant(RevivePayment::Ad);
      },
      [self] {
        if (RevivePopupView* p = self.Get(); p && !p->_resolved) p->SetButtons(true);
      },
      "revive");
}

// Takes the first valid payment. One that arrives after an answer or after closing is dropped,
// with coins going back to the wallet.
void RevivePopupView::Grant(RevivePayment payment) {
  if (_resolved || !IsShow()) {
    if (payment == RevivePayment::Coins) RefundPending("the popup was no longer open");
    return;
  }
  _resolved = true;
  SetButtons(false);
  HookWallet(false);
  // Stopped so that a running count-up cannot overwrite the granted number, which depends on the
  // payment and can differ from the one shown so far.
  _intro.Kill();
  _breath.Kill();
  ShowMoves(_offer.MovesFor(payment));
  UiSfx::Play(UiSound::Reward);
  HapticKit::HapticHelper::LevelComplete();
  Punch(landPunch * 1.3f);
  // Copied so that the delivery uses the offer that was paid for, independent of `_offer`.
  const ReviveOffer offer = _offer;
  if (claimHold <= 0.0f) {
    FinishGrant(offer, payment);
    return;
  }
  // Holds the result on screen for a moment before delivery; a claimHold of zero or less delivers
  // at once.
  _claim = engine::Tweens::After(claimHold, engine::Action<>([this, offer, payment] {
             // Emptied first, because FinishGrant hides the popup and HideView kills whatever
             // `_claim` still holds, which would be this very callback's tween.
             _claim.Reset();
             if (IsShow()) {
               FinishGrant(offer, payment);
             } else {
               RefundPending("the popup was closed during the hold");
             }
           }))
               .Unscaled()
               .BindTo(*this);
}

void RevivePopupView::FinishGrant(ReviveOffer offer, RevivePayment payment) {
  // The amount has to be zero before HideView runs, since its CancelHold would otherwise refund
  // coins for a grant about to be delivered.
  const int paid = std::exchange(_pendingRefund, 0);  // delivered below, else refunded
  HideView({}, false);
  if (Core::IEventBus* bus = Panels::RegisteredBus()) {
    bus->Publish(Signals::ReviveGrantedSignal(offer.MovesFor(payment), payment, offer.ReviveNumber));
    return;
  }
  // Nobody can receive the grant, so the amount is put back for RefundPending to return.
  _pendingRefund = paid;
  RefundPending("no event bus is registered");
}

void RevivePopupView::RefundPending(const char* why) {
  if (_pendingRefund <= 0) return;
  const int coins = _pendingRefund;
  // Cleared before the coins are added, so a call made in response to the wallet change cannot
  // refund them twice.
  _pendingRefund = 0;
  if (Meta::PlayerWallet* wallet = Meta::PlayerWallet::Current()) wallet->Add(coins);
  engine::Log::Warning(engine::Format("[RevivePopup] Revive not granted ({0}); {1} coins refunded.", why, coins), this);
}

void RevivePopupView::Decline() {
  if (_resolved) return;
  // Set before hiding and publishing, so an ad reward that comes in later is turned away by Grant.
  _resolved = true;
  HideView({}, false);
  if (Core::IEventBus* bus = Panels::RegisteredBus()) bus->Publish(Signals::ReviveDeclinedSignal{});
}

// The plain kill drops the hold without delivering, and the coins go back. With no hold and no
// pending coins it has no effect.
void RevivePopupView::CancelHold(const char* why) {
  _claim.Kill();
  _claim.Reset();
  RefundPending(why);
}

// The second argument is ignored and the base view is given true, as in ShowView.
void RevivePopupView::HideView(engine::Action<> onCompleted, bool) {
  // A grant still holding is never delivered once the popup closes (FinishGrant hides after
  // the hold has ended): its coins come back whatever way the popup is closed.
  CancelHold("the popup was hidden during the hold");
  StopFeel();
  HookWallet(false);
  BaseView::HideView(std::move(onCompleted), true);
}

// Repeats the cleanup of HideView because this path goes straight to the base view; the refund is
// due here as well.
void RevivePopupView::HideViewInstant() {
  CancelHold("the popup was hidden during the hold");
  StopFeel();
  HookWallet(false);
  BaseView::HideViewInstant();
}

}  // namespace Quorvel::UI
