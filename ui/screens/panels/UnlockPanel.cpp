/*
 * Runs the panel through show, guard, hero landing and exit, with tweens on unscaled time. The
 * base is not told to hide until the exit timer ends, so the methods check IsExiting beside IsShow
 * to tell a leaving panel from a live one. ShowView can interrupt an exit, which is why it cancels
 * the tweens first and starts the sequence again.
 */
#include "ui/screens/panels/UnlockPanel.h"

#include <algorithm>

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "feel/contracts/IPerformanceDirector.h"
#include "kits/audio/AudioHelper.h"
#include "kits/haptics/HapticHelper.h"
#include "ui/framework/views/HeroRevealViewMotion.h"
#include "ui/framework/views/ViewMotion.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

void UnlockPanel::OnCreate() {
  if (engine::UiButton* b = dismissButton.Get()) b->OnClick().Add(engine::Action<>(this, &UnlockPanel::OnDismiss));
  if (HeroRevealViewMotion* hero = heroReveal.Get())
    hero->HeroLanded().Add(engine::Action<>(this, &UnlockPanel::OnHeroLanded));
  if (engine::ParticleSystem* ps = sparkles.Get()) {
    // The authored rate is saved here because OnHeroLanded overwrites the multiplier, possibly
    // with 0.
    _ambientRate = ps->emission.rateOverTime.Multiplier();
    ps->main.playOnAwake = false;
    ps->main.useUnscaledTime = true;
  }
  if (Type == ViewType::Fade && !CanvasGroup) {
    auto* g = Owner().GetComponent<engine::CanvasGroup>();
    CanvasGroup = engine::HandleOf(g ? *g : Owner().AddComponent<engine::CanvasGroup>());
  }
}

void UnlockPanel::OnDestroy() {
  if (HeroRevealViewMotion* hero = heroReveal.Get())
    hero->HeroLanded().Remove(engine::Action<>(this, &UnlockPanel::OnHeroLanded));
  if (engine::UiButton* b = dismissButton.Get()) b->OnClick().Remove(engine::Action<>(this, &UnlockPanel::OnDismiss));
  CancelExit();
  _guard.Kill();
  _hintFade.Kill();
  BaseView::OnDestroy();
}

void UnlockPanel::Present(const Meta::Unlocks::UnlockReward& reward) {
  _bus = nullptr;
  Core::GameServices::TryGet(_bus);
  // Empty fields leave the text or sprite that is already there.
  if (engine::UiText* t = itemNameText.Get(); t && !reward.DisplayName.empty()) t->text = reward.DisplayName;
  if (engine::UiText* t = headlineText.Get(); t && !reward.Headline.empty()) t->text = reward.Headline;
  if (engine::UiImage* i = iconImage.Get(); i && !reward.Icon.empty()) i->sprite = reward.Icon;
}

void UnlockPanel::StopSparkles(bool clear) {
  if (engine::ParticleSystem* ps = sparkles.Get())
    ps->Stop(true, clear ? engine::ParticleStopMode::StopEmittingAndClear : engine::ParticleStopMode::StopEmitting);
}

// The timer and the fade are stopped together: a surviving timer would hide a panel that has just
// been shown again, and a surviving fade would go on dimming it.
void UnlockPanel::CancelExit() {
  Panels::Stop(_exit);
  Panels::Stop(_fadeOut);
}

void UnlockPanel::ShowView(engine::Action<> onCompleted, bool) {
  // Both flags are read before CancelExit, because IsExiting looks at the very tween it stops.
  const bool wasShown = IsShow();
  const bool wasExiting = IsExiting();
  CancelExit();
  if (engine::CanvasGroup* g = CanvasGroup.Get()) {
    g->interactable = true;
    g->blocksRaycasts = true;
    // A fresh show starts transparent. One that interrupts an exit goes back to full alpha, since
    // the fade-out may have left it anywhere between.
    if (!wasShown)
      g->alpha = 0.0f;
    else if (wasExiting)
      g->alpha = 1.0f;
  }
  BaseView::ShowView(std::move(onCompleted), true);
  // Showing a panel that is already up and not leaving stops here, so the guard, motions and
  // reveal do not run twice.
  if (!IsShow() || (wasShown && !wasExiting)) return;
  ArmGuard();
  StopSparkles(true);
  Panels::EachMotion(motions, [](ViewMotion& m) { m.PlayShow(); });
  // With no hero motion there is no landing to wait for, so the reveal happens now.
  if (!heroReveal) OnHeroLanded();
}

void UnlockPanel::ArmGuard() {
  _guard.Kill();
  _guard.Reset();
  if (engine::UiButton* b = dismissButton.Get()) b->SetInteractable(false);
  SetHintAlpha(0.0f);
  // No guard time means the button opens at once. With the defaults it opens after 0.35 s and the
  // hint is fully visible at 0.6 s.
  if (inputGuardSeconds <= 0.0f) {
    GuardPassed();
    return;
  }
  _guard = engine::Tweens::After(inputGuardSeconds, engine::Action<>(this, &UnlockPanel::GuardPassed))
               .Unscaled()
               .BindTo(*this);
}

void UnlockPanel::GuardPassed() {
  _guard.Reset();
  if (!IsShow() || IsExiting()) return;
  if (engine::UiButton* b = dismissButton.Get()) b->SetInteractable(true);
  FadeHint(1.0f, hintFadeSeconds);
}

void UnlockPanel::SetHintAlpha(float alpha) { FadeHint(alpha, 0.0f); }

void UnlockPanel::FadeHint(float alpha, float seconds) {
  // The old fade is stopped first so two tweens never pull on the same alpha. Only the group fades
  // over time; the plain text takes its new alpha at once, whatever the seconds.
  _hintFade.Kill();
  if (engine::CanvasGroup* g = continueHintGroup.Get()) {
    if (seconds <= 0.0f)
      g->alpha = alpha;
    else
      _hintFade = engine::UiTweens::Fade(*g, alpha, seconds).WithEase(engine::Ease::OutQuad).Unscaled();
  } else if (engine::UiText* t = continueHintText.Get()) {
    t->color.a = alpha;
  }
}

void UnlockPanel::OnHeroLanded() {
  if (!IsShow() || IsExiting()) return;
  ++_heroLandings;
  if (engine::ParticleSystem* ps = sparkles.Get()) {
    Performance::IPerformanceDirector* director = nullptr;
    // Without a director the sparkles run at the full rate. Below the minimum tier only the rate
    // over time drops to 0; the system is still played.
    const bool ambient =
        !Core::GameServices::TryGet(director) || director->CurrentTier() >= ambientSparklesMinTier;
    ps->emission.rateOverTime.SetMultiplier(ambient ? std::max(0.0f, _ambientRate) : 0.0f);
    ps->Play(true);
  }
  if (revealSfx != AudioKit::AudioEventId::None) AudioKit::AudioHelper::Play(revealSfx, revealSfxVolume);
  if (revealHaptic) HapticKit::HapticHelper::GemCorrect();
}

void UnlockPanel::OnDismiss() {
  if (!IsShow() || IsExiting()) return;
  if (dismissSfx != AudioKit::AudioEventId::None) AudioKit::AudioHelper::Play(dismissSfx, dismissSfxVolume);
  // The exit starts before the signal goes out, so a handler that dismisses or hides the panel
  // again is turned away by the checks at the top. The signal marks the start of the exit, not its
  // end.
  HideView({}, false);
  if (_bus) _bus->Publish(Signals::UnlockAcknowledgedSignal{});
}

void UnlockPanel::HideView(engine::Action<> onCompleted, bool) {
  // A call on a hidden or leaving panel is ignored, and its onCompleted is not kept.
  if (!IsShow() || IsExiting()) return;
  _guard.Kill();
  _guard.Reset();
  if (engine::UiButton* b = dismissButton.Get()) b->SetInteractable(false);
  const float duration = Panels::LongestHide(motions);
  Panels::EachMotion(motions, [](ViewMotion& m) { m.PlayHide(); });
  StopSparkles(false);  // what is out finishes its flight
  // The hint must be gone by the end of the exit: with a 0.25 s fade and a longest hide of 0.15 s,
  // it takes 0.15 s.
  FadeHint(0.0f, duration <= 0.0f ? 0.0f : std::min(hintFadeSeconds, duration));
  engine::CanvasGroup* g = CanvasGroup.Get();
  // With nothing to wait for, or no group to fade, the base hides the panel straight away.
  if (duration <= 0.0f || !g) {
    BaseView::HideView(std::move(onCompleted), true);
    return;
  }
  g->interactable = false;
  _fadeOut = engine::UiTweens::Fade(*g, 0.0f, duration).WithEase(engine::Ease::InQuad).Unscaled();
  _exit = engine::Tweens::After(duration, engine::Action<>([this, done = std::move(onCompleted)]() mutable {
            // Reset before the base call, so IsExiting is already false for whatever that call or
            // the callback reaches.
            _exit.Reset();
            _fadeOut.Reset();
            Panels::EachMotion(motions, [](ViewMotion& m) { m.CancelAndRest(); });
            SetHintAlpha(1.0f);
            BaseView::HideView(std::move(done), true);
          }))
              .Unscaled()
              .BindTo(*this);
}

void UnlockPanel::HideViewInstant() {
  // The pending exit goes first, or its timer could later run the base hide a second time.
  CancelExit();
  _guard.Kill();
  _guard.Reset();
  Panels::EachMotion(motions, [](ViewMotion& m) { m.CancelAndRest(); });
  StopSparkles(true);
  SetHintAlpha(1.0f);
  BaseView::HideViewInstant();
}

}  // namespace Quorvel::UI
