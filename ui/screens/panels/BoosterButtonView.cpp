/*
 * Shows one booster's state on its HUD button and turns presses into an activation, a rewarded ad
 * or a purchase request. The booster service is polled every frame, and Refresh compares its
 * answers with the values last shown so that mostly only differences are written; a forced refresh
 * redraws regardless. The icon's scale is shared by two tweens: _enter, used for the entrance and
 * the activation punch, takes precedence over the looping _pulse. While _enter runs, SetPulse only
 * remembers the wanted amount, and ResumePulse hands the scale back when it completes.
 */
#include "ui/screens/panels/BoosterButtonView.h"

#include <algorithm>
#include <cmath>

#include "core/FormatUtils.h"
#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "core/Signals.h"
#include "ui/screens/panels/PanelHelpers.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/EnumNames.h"
#include "engine/format/Format.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "kits/haptics/HapticHelper.h"
#include "meta/boosters/BoosterCatalog.h"
#include "meta/contracts/IBoosterService.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/ResourceAnalytics.h"
#include "meta/economy/RewardedAds.h"

namespace Quorvel::UI {

using Core::GameServices;
using engine::Vector2;
using engine::Vector3;

namespace {

// An empty handle is ignored, and an object already in the wanted state is left alone, so this can
// be called on every redraw.
void SetActive(const engine::Handle<engine::Object>& h, bool on) {
  if (engine::Object* o = h.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}


}  // namespace

void BoosterButtonView::OnCreate() {
  // A button wired in advance wins; otherwise the one on the same object is used, if there is one.
  if (!button)
    if (auto* b = Owner().GetComponent<engine::UiButton>()) button = engine::HandleOf(*b);
  if (engine::UiButton* b = button.Get()) b->OnClick().Add(engine::Action<>(this, &BoosterButtonView::OnPressed));
  // The rest scale is read before any tween has touched the icon. Every later animation starts
  // from it or returns to it, so an interrupted one leaves no lasting offset. The lock's rest
  // position below serves the same purpose.
  if (engine::UiImage* icon = iconImage.Get()) _iconRestScale = icon->Transform().localScale();
  if (engine::Object* lock = lockedOverlay.Get())
    if (auto* r = lock->GetComponent<engine::UiRect>()) {
      _lockRect = engine::HandleOf(*r);
      _lockRest = r->anchoredPosition();
    }
}

void BoosterButtonView::OnStart() {
  ApplyCatalogIcon();
  Resolve();
  // If the service is not registered yet this does nothing, and OnUpdate keeps trying. The first
  // refresh that finds it is complete even without force, because _lockedShownOnce is still false.
  Refresh(true);
}

// A sprite already set on the icon is kept. Otherwise this button's own catalog is asked, or the
// default one when it has none. The glyph label is hidden only once a sprite is found, so without
// one it remains as the picture.
void BoosterButtonView::ApplyCatalogIcon() {
  engine::UiImage* icon = iconImage.Get();
  if (!icon || !icon->sprite.empty()) return;
  const Boosters::BoosterCatalog* source = catalog ? catalog.get() : Boosters::BoosterCatalog::Default();
  const std::string sprite = source ? source->IconOf(booster) : std::string();
  if (sprite.empty()) return;
  icon->sprite = sprite;
  icon->preserveAspect = true;
  SetActive(glyphLabel, false);
}

void BoosterButtonView::OnUpdate() {
  if (Resolve()) Refresh(false);
}

void BoosterButtonView::OnDestroy() {
  if (engine::UiButton* b = button.Get()) b->OnClick().Remove(engine::Action<>(this, &BoosterButtonView::OnPressed));
  _pulse.Kill();
  _enter.Kill();
  _lockShakeTween.Kill();
  _badgePunch.Kill();
}

// Looks the service up until it is found, then keeps the pointer and does not ask again.
bool BoosterButtonView::Resolve() {
  if (!_boosters) GameServices::TryGet(_boosters);
  return _boosters != nullptr;
}

// The value is recorded even when there is no button, because Refresh compares against it to
// decide whether to write.
void BoosterButtonView::SetInteractable(bool on) {
  _shownInteractable = on;
  if (engine::UiButton* b = button.Get()) b->SetInteractable(on);
}

// The lock state is settled first, since a locked booster shows nothing but its lock, unlock level
// and dimmed icon. Any change of lock state takes the first branch; on unlocking, full is set so
// that everything hidden while locked is evaluated again.
void BoosterButtonView::Refresh(bool force) {
  if (!_boosters) return;
  const bool locked = !_boosters->IsUnlocked(booster);
  bool full = force;
  if (locked != _shownLocked || force || !_lockedShownOnce) {
    _lockedShownOnce = true;
    _shownLocked = locked;
    SetActive(lockedOverlay, locked);
    if (locked) {
      if (engine::UiText* t = lockLevelText.Get()) t->text = engine::Format("Lv {0}", _boosters->UnlockLevelFor(booster));
      SetActive(chargeBadge, false);
      SetActive(plusBadge, false);
      if (engine::UiImage* f = activeFill.Get()) f->Owner().SetActive(false);
      if (engine::UiText* r = remainingText.Get()) r->Owner().SetActive(false);
      if (engine::UiImage* icon = iconImage.Get()) icon->color = spentTint;
      SetPulse(0.0f);
      SetInteractable(false);
      return;
    }
    full = true;
  } else if (locked) {
    return;
  }

  const bool active = _boosters->IsActive(booster);
  const int charges = _boosters->Charges(booster);
  const bool canActivate = _boosters->CanActivate(booster);
  // An active booster still waiting for its target pulses by armedPulse, any other active one by
  // activePulse, and an idle one not at all.
  SetPulse(active ? (_boosters->IsAwaitingTarget(booster) ? armedPulse : activePulse) : 0.0f);

  const bool activeChanged = active != _shownActive;
  if (full || activeChanged) {
    _shownActive = active;
    if (engine::UiImage* f = activeFill.Get()) f->Owner().SetActive(active);
    if (engine::UiText* r = remainingText.Get()) r->Owner().SetActive(active);
  }
  const bool countChanged = charges != _shownCharges;
  if (full || countChanged) {
    // The badge punches only on a gain: 2 to 3 does, 3 to 2 does not. A negative _shownCharges
    // stands for no count shown yet, so the first draw stays quiet. The test must come before the
    // new count is stored.
    if (_shownCharges >= 0 && _shownCharges < charges) PunchBadge();
    _shownCharges = charges;
    if (engine::UiText* t = chargeText.Get()) t->text = Util::FormatUtils::Count(charges);
  }
  if (full || activeChanged || countChanged) {
    // At most one badge shows: the count with charges in hand, the plus with none, and neither
    // while the booster is active. The plus carries its own icon when coins are enabled and the
    // video icon when they are not.
    SetActive(chargeBadge, charges >= 1 && !active);
    const bool plus = charges < 1 && !active;
    SetActive(plusBadge, plus);
    if (plus) {
      const bool coins = Meta::CoinEconomy::Enabled();
      SetActive(plusIcon, coins);
      SetActive(videoIcon, !coins);
    }
  }
  // With no charges and nothing active the button stays pressable although the booster cannot
  // activate, because that press leads to the ad or the purchase. With 2 charges and canActivate
  // false it is disabled.
  const bool interactable = _boosters->BoostersAllowed() && !_adRunning && !((charges > 0 || active) && !canActivate);
  if (full || interactable != _shownInteractable) {
    SetInteractable(interactable);
    if (engine::UiImage* icon = iconImage.Get()) icon->color = (active || canActivate) ? readyTint : spentTint;
  }
  if (active) {
    const float fill = _boosters->RemainingNormalized(booster);
    // The fill is compared with the value last drawn, not with the previous frame, so a slow drain
    // made of tiny steps still shows once they add up to more than 1e-4.
    if (engine::UiImage* f = activeFill.Get(); f && (full || std::fabs(fill - _shownFill) > 1e-4f)) {
      _shownFill = fill;
      f->fillAmount = fill;
    }
    std::string label = _boosters->RemainingLabel(booster);
    if (engine::UiText* r = remainingText.Get(); r && (full || label != _shownRemaining)) {
      r->text = label;
      _shownRemaining = std::move(label);
    }
  }
}

// Activation is tried first. When it fails, the press goes on to the ad or purchase only if
// boosters are allowed, none are left and none is active; otherwise having charges that cannot be
// used now would offer more of them.
void BoosterButtonView::OnPressed() {
  if (!Resolve() || !_boosters->IsUnlocked(booster)) return;
  if (_boosters->TryActivate(booster)) {
    OnActivated();
    Refresh(true);
    return;
  }
  if (!_boosters->BoostersAllowed() || _boosters->Charges(booster) > 0 || _boosters->IsActive(booster)) return;
  if (!Meta::CoinEconomy::Enabled()) {
    RunRewardedAd();
    return;
  }
  if (Core::IEventBus* bus = Panels::RegisteredBus()) bus->Publish(Signals::BoosterPurchaseRequestedSignal(booster));
}

void BoosterButtonView::RunRewardedAd() {
  if (_adRunning) return;
  // Set before Show, so that an answer arriving during the call itself finds the flag on and
  // clears it. While it is on, Refresh keeps the button disabled.
  _adRunning = true;
  SetInteractable(false);
  const Boosters::BoosterId id = booster;
  // The answer may come after the button is gone: it holds a handle, never `this`.
  engine::Handle<BoosterButtonView> self = engine::HandleOf(*this);
  Meta::AdServices::Rewarded().Show(
      [self, id] {
        Boosters::IBoosterService* service = nullptr;
        GameServices::TryGet(service);
        // An ad grants at least one charge, even if the service answers 0.
        const int amount = std::max(1, service ? service->AdChargesFor(id) : 1);
        if (service) service->GrantCharges(id, amount);
        Meta::ResourceAnalytics::EarnBooster(id, amount, "ad", service ? service->Charges(id) : -1);
        // The charges are granted above, before the view is looked up, so the reward is paid even
        // when the button no longer exists. Only the haptic, the signal and the redraw depend on
        // the view.
        BoosterButtonView* view = self.Get();
        if (!view) return;
        view->_adRunning = false;
        HapticKit::HapticHelper::Pop();
        if (Core::IEventBus* bus = Panels::RegisteredBus()) bus->Publish(Signals::BoosterPurchasedSignal(id, amount));
        view->Refresh(true);
      },
      [self] {
        BoosterButtonView* view = self.Get();
        if (!view) return;
        view->_adRunning = false;
        view->Refresh(true);
      },
      "booster_hud_" + std::string(engine::EnumName(id).value_or("BigCannon")));
}

// Answers taps on a locked booster. Refresh disables the button while locked, so such taps are
// handled here and not in OnPressed.
void BoosterButtonView::OnPointerClick(const engine::PointerEvent&) {
  if (!answerLockedTaps || !Resolve()) return;
  if (_boosters->IsUnlocked(booster) || !_boosters->BoostersAllowed()) return;
  const double now = engine::Time::UnscaledNowPrecise();
  if (now < _lockedTapReadyAt) return;
  // Moved only by an accepted tap, so rapid tapping does not extend the wait. With a guard of 0.5,
  // a tap at 10.0 blocks those before 10.5. The time is unscaled, so it also runs while the game
  // is paused.
  _lockedTapReadyAt = now + lockedRepeatGuard;
  if (Core::IEventBus* bus = Panels::RegisteredBus())
    bus->Publish(Signals::BoosterLockedTappedSignal(booster, _boosters->UnlockLevelFor(booster),
                                                    _boosters->PlayerProgressLevel()));
  HapticKit::HapticHelper::InvalidMove();
  engine::UiRect* lock = _lockRect.Get();
  if (!lock || lockedShake <= 0.0f) return;
  _lockShakeTween.Kill();
  // Puts the lock back before shaking again; a shake cut short would otherwise leave it displaced
  // and the next would start from there.
  lock->SetAnchoredPosition(_lockRest);
  engine::Handle<engine::UiRect> h = _lockRect;
  _lockShakeTween = engine::Tweens::Shake([h] { return h ? h->anchoredPosition() : Vector2{}; },
                                          [h](Vector2 v) {
                                            if (h) h->SetAnchoredPosition(v);
                                          },
                                          lockedShakeSeconds, Vector2{lockedShake, 0.0f}, 14, 0.0f, false, true)
                        .Unscaled()
                        .BindTo(*this);
}

// The icon grows from 55% of its rest scale to full size. The pulse is stopped first because both
// drive the same scale, and ResumePulse restarts it at the end. A negative delay counts as none.
void BoosterButtonView::PlayEnter(float delay) {
  engine::UiImage* icon = iconImage.Get();
  engine::UiRect* r = icon ? icon->Owner().GetComponent<engine::UiRect>() : nullptr;
  if (!r || enterSeconds <= 0.0f) return;
  _enter.Kill();
  _pulse.Kill();
  _pulse.Reset();
  icon->Transform().SetLocalScale(_iconRestScale * 0.55f);
  _enter = engine::UiTweens::Scale(*r, _iconRestScale, enterSeconds)
               .WithEase(engine::Ease::OutBack, 1.4f)
               .WithDelay(std::max(0.0f, delay))
               .Unscaled()
               .BindTo(*this)
               .WhenCompleted(engine::Action<>(this, &BoosterButtonView::ResumePulse));
}

void BoosterButtonView::OnActivated() {
  HapticKit::HapticHelper::BoosterActivate();
  ActivationPunch();
}

void BoosterButtonView::ActivationPunch() {
  engine::UiImage* icon = iconImage.Get();
  if (!icon || activatePunch <= 0.0f) return;
  _enter.Kill();
  _pulse.Kill();
  _pulse.Reset();
  icon->Transform().SetLocalScale(_iconRestScale);
  engine::Handle<engine::UiImage> h = iconImage;
  // The punch is kept in _enter, so the Refresh that follows an activation cannot start the pulse
  // over it; SetPulse just stores the new amount.
  _enter = engine::Tweens::Punch([h] { return h ? h->Transform().localScale() : Vector3::one(); },
                                 [h](Vector3 v) {
                                   if (h) h->Transform().SetLocalScale(v);
                                 },
                                 _iconRestScale * activatePunch, 0.35f, 8, 0.6f)
               .Unscaled()
               .BindTo(*this)
               .WhenCompleted(engine::Action<>(this, &BoosterButtonView::ResumePulse));
}

void BoosterButtonView::ResumePulse() {
  _enter.Reset();
  // No real amount is negative, so -1 makes the next SetPulse see a change and start the tween
  // again. _enter is reset first, or SetPulse would still hold back.
  _pulseAmount = -1.0f;
  if (engine::UiImage* icon = iconImage.Get()) icon->Transform().SetLocalScale(_iconRestScale);
  Refresh(false);
}

void BoosterButtonView::SetPulse(float amount) {
  // Refresh calls this every frame; without this check the loop would restart each time and never
  // get past its beginning.
  if (std::fabs(amount - _pulseAmount) < 1e-5f) return;
  _pulseAmount = amount;
  if (_enter.IsActive()) return;  // resumes when the entrance or punch ends
  _pulse.Kill();
  _pulse.Reset();
  engine::UiImage* icon = iconImage.Get();
  if (!icon) return;
  icon->Transform().SetLocalScale(_iconRestScale);
  engine::UiRect* r = icon->Owner().GetComponent<engine::UiRect>();
  if (amount <= 0.0f || !r) return;
  // Yoyo plays each leg in half of pulseSeconds, so a full swell and return takes pulseSeconds. An
  // amount of 0.1 swings between the rest scale and 1.1 times it.
  _pulse = engine::UiTweens::Scale(*r, _iconRestScale * (1.0f + amount), pulseSeconds * 0.5f)
               .WithEase(engine::Ease::InOutSine)
               .Repeat(engine::Tween::Forever, engine::LoopMode::Yoyo)
               .Unscaled()
               .BindTo(*this);
}

void BoosterButtonView::PunchBadge() {
  engine::Transform* target = nullptr;
  if (engine::Object* badge = chargeBadge.Get())
    target = &badge->Transform();
  else if (engine::UiButton* b = button.Get())
    target = &b->Transform();
  if (!target) return;
  ++_badgePunches;
  _badgePunch.Kill(true);
  // Returning to scale one before each punch keeps quick successive gains from adding up.
  target->SetLocalScale(Vector3::one());
  _badgePunch = engine::Tweens::PunchScale(*target, Vector3{0.25f, 0.25f, 0.25f}, 0.35f, 8, 0.7f).Unscaled().BindTo(*this);
}

}  // namespace Quorvel::UI
