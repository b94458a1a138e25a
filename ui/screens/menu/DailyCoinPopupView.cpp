/*
 * Runs one coin gift from reveal to close. Present and PresentWelcome both record the offer, go
 * through Open and then start the reveal; when the hero lands, OnCoinLanded counts the amount up.
 * A tap on either button raises ClaimRequested once and locks both buttons. The owner answers
 * through CompleteClaim or CompleteGift, which hides the popup at once on a refusal, or celebrates
 * and hides it after a short delay. The tweens started here run on unscaled time, so a paused game
 * does not hold them up.
 */
#include "ui/screens/menu/DailyCoinPopupView.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/FormatUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "kits/haptics/HapticHelper.h"
#include "ui/framework/contracts/UiSfx.h"
#include "ui/framework/views/HeroRevealViewMotion.h"
#include "ui/screens/effects/UiSparkleEmitter.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

using Meta::DailyCoins::DailyCoinClaim;
using Panels::Stop;

namespace {

// Nearest integer, halves to even (the default rounding mode).
int RoundEven(float v) { return static_cast<int>(std::lrint(v)); }

}  // namespace

void DailyCoinPopupView::OnCreate() {
  for (auto* h : {&okButton, &closeButton})
    if (engine::UiButton* b = h->Get()) b->OnClick().Add(engine::Action<>(this, &DailyCoinPopupView::OnClaim));
  if (HeroRevealViewMotion* r = reveal.Get())
    r->HeroLanded().Add(engine::Action<>(this, &DailyCoinPopupView::OnCoinLanded));
}

// Takes off the same handlers OnCreate added and stops the tweens whose callbacks use this object,
// leaving the base teardown for last.
void DailyCoinPopupView::OnDestroy() {
  for (auto* h : {&okButton, &closeButton})
    if (engine::UiButton* b = h->Get()) b->OnClick().Remove(engine::Action<>(this, &DailyCoinPopupView::OnClaim));
  if (HeroRevealViewMotion* r = reveal.Get())
    r->HeroLanded().Remove(engine::Action<>(this, &DailyCoinPopupView::OnCoinLanded));
  KillTweens3();
  ClaimRequested().Clear();
  BaseView::OnDestroy();
}

void DailyCoinPopupView::KillTweens3() {
  Stop(_countUp);
  Stop(_close);
  Stop(_punch);
}

// Without an icon the coins fly from the popup's own rect; an empty handle means there is neither.
RectHandle DailyCoinPopupView::CoinFlyOrigin() const {
  if (coinIcon) return coinIcon;
  if (auto* r = Owner().GetComponent<engine::UiRect>()) return engine::HandleOf(*r);
  return {};
}

// Clearing _claimRequested here is what lets a reused popup be claimed again. Old tweens are
// stopped first, so a close still pending from the last gift cannot hide the new one.
void DailyCoinPopupView::Open(const std::string& heading, int coins) {
  _offeredCoins = coins;
  _claimRequested = false;
  KillTweens3();
  BaseView::ShowView({}, true);
  if (engine::UiText* t = titleText.Get()) t->text = heading;
  _shownAmount = -1;  // "+0" is always written at opening
  SetAmount(0);
  SetButtons(true);
}

void DailyCoinPopupView::Present(const DailyCoinClaim& claim) {
  // Must be set before PlayReveal: OnCoinLanded picks its duration by this flag and may run at
  // once.
  _welcome = false;
  _offered = claim;
  Open(title, claim.TotalCoins());
  ApplyDetail(claim);
  PlayReveal();
}

void DailyCoinPopupView::PresentWelcome(int coins) {
  // No daily claim stands behind a welcome gift, so Offered() returns None for it.
  _offered = DailyCoinClaim::None;
  _welcome = true;
  Open(welcomeTitle, coins);
  if (engine::UiText* d = detailText.Get()) {
    d->text = welcomeDetail;
    d->Owner().SetActive(!welcomeDetail.empty());
  }
  PlayReveal();
}

// The line is shown only for several days. With Days at 3 and a capped claim, the default formats
// give "3 days x " and the per-day count, followed by "  (max 3)".
void DailyCoinPopupView::ApplyDetail(const DailyCoinClaim& claim) {
  engine::UiText* d = detailText.Get();
  if (!d) return;
  d->Owner().SetActive(claim.Days > 1);
  std::string text = engine::Format(multiDayFormat, claim.Days, Util::FormatUtils::Count(claim.CoinsPerDay));
  if (claim.WasCapped()) text += engine::Format(cappedSuffix, claim.Days);
  d->text = text;
}

// With no reveal motion there is no HeroLanded to wait for, so the landing is run directly and the
// amount still appears.
void DailyCoinPopupView::PlayReveal() {
  if (HeroRevealViewMotion* r = reveal.Get())
    r->PlayShow();
  else
    OnCoinLanded();
}

void DailyCoinPopupView::OnCoinLanded() {
  // A landing that arrives after the popup was hidden must not start a count-up or a sound.
  if (!IsShow()) return;
  const int target = _offeredCoins;
  const float duration = _welcome ? welcomeCountUpSeconds : countUpSeconds;
  Stop(_countUp);
  if (target < 1 || duration <= 0.0f) {
    SetAmount(target);
  } else {
    // Getter and setter share this heap value, which has to outlive the method for as long as the
    // tween runs.
    auto value = std::make_shared<float>(0.0f);
    _countUp = engine::Tweens::To([value] { return *value; },
                                  [this, value](float v) {
                                    *value = v;
                                    SetAmount(RoundEven(v));
                                  },
                                  static_cast<float>(target), duration)
                   .WithEase(engine::Ease::OutCubic)
                   .Unscaled()
                   .BindTo(*this)
                   .WhenCompleted(engine::Action<>([this] { _countUp.Reset(); }));
  }
  // Half the claim burst, 9 for the default 18; the lower bound keeps one sparkle when the setting
  // is 1 or less.
  Burst(std::max(1, claimSparkleBurst / 2));
  UiSfx::Play(UiSound::Pop);
  HapticKit::HapticHelper::ButtonTap();
}

void DailyCoinPopupView::SetAmount(int value) {
  engine::UiText* t = amountText.Get();
  // The easing slows towards the end, where many frames round to the same integer; those skip the
  // text rewrite. Zero is exempt.
  if (!t || (value != 0 && value == _shownAmount)) return;
  _shownAmount = value;
  std::string text = "+";
  text += Util::FormatUtils::Count(value);
  t->text = std::move(text);
}

void DailyCoinPopupView::SetButtons(bool interactable) {
  for (auto* h : {&okButton, &closeButton})
    if (engine::UiButton* b = h->Get()) b->SetInteractable(interactable);
}

void DailyCoinPopupView::OnClaim() {
  if (_claimRequested || !IsShow()) return;
  // Set before the event is raised, so a second tap or a handler that re-enters cannot ask twice.
  _claimRequested = true;
  SetButtons(false);
  HapticKit::HapticHelper::ButtonTap();
  ClaimRequested().Invoke();
}

void DailyCoinPopupView::CompleteClaim(bool granted, const DailyCoinClaim& committed) {
  // The committed claim may differ from the offered one, so the detail line is rewritten to match
  // what was paid.
  if (granted) ApplyDetail(committed);
  CompleteGift(granted, committed.TotalCoins());
}

void DailyCoinPopupView::CompleteGift(bool granted, int coins) {
  if (!granted) {
    HideView();
    return;
  }
  // A count-up still running would write over the final amount.
  Stop(_countUp);
  SetAmount(coins);
  if (engine::UiRect* icon = coinIcon.Get()) {
    Stop(_punch);
    // A punch stopped midway can leave the icon off its normal size, and the next one must start
    // from one.
    icon->SetLocalScale(engine::Vector3::one());
    _punch = engine::Tweens::PunchScale(icon->Transform(), engine::Vector3::one() * 0.18f, 0.4f, 6, 0.6f)
                 .Unscaled()
                 .BindTo(*this);
  }
  int count = claimSparkleBurst;
  // With the defaults 1.6 * 18 = 28.8, which rounds to 29 sparkles.
  if (_welcome) count = RoundEven(welcomeSparkleScale * static_cast<float>(count));
  Burst(count);
  HapticKit::HapticHelper::LevelComplete();
  Stop(_close);
  _close = engine::Tweens::After(closeDelayAfterClaim, engine::Action<>([this] {
             // Dropped before hiding, so ClosePending() is already false when HideView runs.
             _close.Reset();
             HideView();
           }))
               .Unscaled()
               .BindTo(*this);
}

void DailyCoinPopupView::Burst(int count) {
  if (UiSparkleEmitter* s = sparkles.Get()) s->Burst(count);
}

// A popup that is not shown returns without running onCompleted. The time-scale argument is
// ignored and the base is always given true.
void DailyCoinPopupView::HideView(engine::Action<> onCompleted, bool) {
  if (!IsShow()) return;
  if (HeroRevealViewMotion* r = reveal.Get()) r->PlayHide();
  BaseView::HideView(std::move(onCompleted), true);
}

void DailyCoinPopupView::HideViewInstant() {
  KillTweens3();
  if (HeroRevealViewMotion* r = reveal.Get()) r->CancelAndRest();
  BaseView::HideViewInstant();
}

}  // namespace Quorvel::UI
