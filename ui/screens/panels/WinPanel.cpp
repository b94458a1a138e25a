/*
 * Runs a won level's panel from result to exit. Present resets the state left by an earlier win,
 * ShowView plays the entrance, and the show's completion publishes the base coins and starts the
 * count that OnUpdate advances frame by frame. Pressing next or replay pays first if that
 * completion has not run, then hides the panel and sends the navigation request. The coin count,
 * the share pop and the share wait each use an elapsed-seconds field in which a negative value
 * means idle. The exit is a timer, and its being active is what marks the panel as leaving.
 */
#include "ui/screens/panels/WinPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameServices.h"
#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "meta/economy/CoinEconomy.h"
#include "meta/economy/RewardedAds.h"
#include "ui/framework/views/AttentionCues.h"
#include "ui/framework/views/ViewMotion.h"
#include "ui/screens/panels/PanelHelpers.h"

namespace Quorvel::UI {

using Core::GameServices;
using Meta::WinReward::WinRewardQuote;
using engine::Vector3;

namespace {

// Ease-out with overshoot: 0 gives 0, about 0.58 gives the peak of 1.10, and 1 gives 1. The share
// button therefore swells a tenth past its size before it settles.
float OutBack01(float t) {
  const float u = t - 1.0f;
  return 1.0f + 2.70158f * u * u * u + 1.70158f * u * u;
}

}  // namespace

// Besides wiring the buttons, this records the authored scales and coin sprite before any tween
// touches them. Present and the tween callbacks restore these values, so reading them later could
// capture a half-animated scale as the rest pose.
void WinPanel::OnCreate() {
  if (engine::UiButton* b = nextButton.Get()) b->OnClick().Add(engine::Action<>(this, &WinPanel::OnNext));
  if (engine::UiButton* b = replayButton.Get()) b->OnClick().Add(engine::Action<>(this, &WinPanel::OnReplay));
  if (engine::UiButton* b = doubleRewardButton.Get()) {
    b->OnClick().Add(engine::Action<>(this, &WinPanel::OnDoubleReward));
    _x2RestScale = b->Transform().localScale();
    if (auto* idle = b->Owner().GetComponent<IdleLoopMotion>()) _x2Idle = engine::HandleOf(*idle);
  }
  if (engine::UiButton* b = shareButton.Get()) b->OnClick().Add(engine::Action<>(this, &WinPanel::OnShare));
  if (engine::UiRect* icon = coinIconRect.Get()) {
    _coinIconRestScale = icon->Transform().localScale();
    if (auto* image = icon->Owner().GetComponent<engine::UiImage>()) {
      _coinIconImage = engine::HandleOf(*image);
      _coinIconBaseSprite = image->sprite;
    }
  }
  // A fading view needs a canvas group, so one already on the object is reused and otherwise one
  // is added. HideView also depends on it: without a group it skips the timed exit.
  if (Type == ViewType::Fade && !CanvasGroup) {
    auto* g = Owner().GetComponent<engine::CanvasGroup>();
    CanvasGroup = engine::HandleOf(g ? *g : Owner().AddComponent<engine::CanvasGroup>());
  }
}

// Stops the tweens and drops the continue subscribers before the base class tears down, so none of
// them outlives the panel's own state.
void WinPanel::OnDestroy() {
  ContinueClicked().Clear();
  CancelExit();
  _coinPunch.Kill();
  _labelPunch.Kill();
  _x2Collapse.Kill();
  BaseView::OnDestroy();
}

// Scales both the length of the count and the strength of the punch by difficulty. With 0.35 per
// tier the factors are 1.0, 1.35 and 1.7; a tier outside 0 to 2 is clamped, so a larger enum value
// cannot stretch the animation further.
float WinPanel::Emphasis() const {
  return 1.0f + rewardEmphasisPerTier * static_cast<float>(std::clamp(static_cast<int>(_quote.Difficulty), 0, 2));
}

// Builds a quote from the panel's own fields when the coin economy is on, and a default quote
// otherwise. A negative ball count adds nothing: baseCoins 10 and coinsPerBallLeft 5 with -1 balls
// still give 10.
void WinPanel::Present(const Signals::LevelWonSignal& won) {
  Present(won, Meta::CoinEconomy::Enabled()
                   ? WinRewardQuote(baseCoins + coinsPerBallLeft * std::max(0, won.BallsLeft), true, 2,
                                    Level::LevelDifficulty::Normal)
                   : WinRewardQuote());
}

void WinPanel::ShowCoins(int n) {
  _shownCoins = n;
  if (engine::UiText* t = coinText.Get()) t->text = engine::Format("+{0}", n);
}

void WinPanel::Present(const Signals::LevelWonSignal& won, const WinRewardQuote& quote) {
  // Cleared first, so a failed lookup does not leave the bus of an earlier level in place.
  _bus = nullptr;
  GameServices::TryGet(_bus);
  if (engine::UiText* t = levelText.Get()) t->text = engine::Format("LEVEL {0}", won.LevelIndex);
  // One ball left is enough for the perfect headline and art. Without a sprite for the plain win
  // the perfect one stands in, and when that is empty too the image keeps what it has.
  const bool perfect = won.BallsLeft > 0;
  const std::string& hero =
      perfect ? heroPerfectSprite : (heroCompleteSprite.empty() ? heroPerfectSprite : heroCompleteSprite);
  if (engine::UiImage* h = heroImage.Get(); h && !hero.empty()) h->sprite = hero;
  if (engine::UiText* t = headlineText.Get()) t->text = perfect ? "PERFECT!" : "COMPLETE!";
  _quote = quote;
  // The group is preferred because it covers the whole coin block; the icon is switched alone only
  // when no group is wired. The label is switched separately below, since it need not sit inside
  // the group.
  if (engine::Object* g = coinGroup.Get())
    g->SetActive(quote.HasCoins());
  else if (engine::UiRect* icon = coinIconRect.Get())
    icon->Owner().SetActive(quote.HasCoins());
  if (engine::UiText* t = coinText.Get()) t->Owner().SetActive(quote.HasCoins());
  _countFrom = 0;
  // Arms the base payment again. Whichever of OnShowCompleted and PayBeforeLeaving runs first sets
  // this flag, and the other then does nothing.
  _rewardPublished = false;
  _awardedCoins = quote.BaseCoins;
  if (!coinText && _awardedCoins > 0 && !_warnedNoLabel) {
    _warnedNoLabel = true;
    engine::Log::Warning(engine::Format("[WinPanel] coinText chưa nối — icon bake sẵn '+10' nhưng thưởng thật là +{0}. "
                                        "Chạy Quorvel ▸ UI ▸ Popups ▸ Win Panel ▸ Wire Reward Label.",
                                        _awardedCoins),
                         this);
  }
  // Leaves the count idle at +0 until the show completes, so the number does not climb during the
  // entrance.
  _coinElapsed = -1.0f;
  ShowCoins(0);
  // The punches are killed before the scales are written, otherwise a running tween would
  // overwrite them on its next step. The sprite is put back as well, because a doubled reward may
  // have swapped it.
  _coinPunch.Kill();
  _labelPunch.Kill();
  if (engine::UiRect* icon = coinIconRect.Get()) icon->Transform().SetLocalScale(_coinIconRestScale);
  if (engine::UiText* t = coinText.Get()) t->Transform().SetLocalScale(Vector3::one());
  if (engine::UiImage* image = _coinIconImage.Get()) image->sprite = _coinIconBaseSprite;
  // A collapse stopped midway leaves the button partly shrunk, so its rest scale is restored here
  // along with the interactable state that OnDoubleReward turned off.
  _x2Collapse.Kill();
  if (engine::UiButton* b = doubleRewardButton.Get()) {
    b->Transform().SetLocalScale(_x2RestScale);
    b->SetInteractable(true);
    b->Owner().SetActive(quote.HasCoins() && quote.CanDouble);
  }
  // The share button starts hidden at full scale and alpha, with both timers idle. SetSharePending
  // or SetShareAvailable brings it up later.
  _shareAvailable = _sharePending = false;
  _sharePopElapsed = _sharePendingElapsed = -1.0f;
  if (engine::UiButton* b = shareButton.Get()) {
    b->Transform().SetLocalScale(Vector3::one());
    SetShareAlpha(1.0f);
    b->Owner().SetActive(false);
  }
}

// Finds or adds the button's canvas group on first use and keeps the handle, so the pulse in
// OnUpdate does not search for the component each frame.
void WinPanel::SetShareAlpha(float a) {
  engine::UiButton* b = shareButton.Get();
  if (!b) return;
  if (!_shareGroup) {
    auto* g = b->Owner().GetComponent<engine::CanvasGroup>();
    _shareGroup = engine::HandleOf(g ? *g : b->Owner().AddComponent<engine::CanvasGroup>());
  }
  _shareGroup->alpha = a;
}

void WinPanel::SetUnlockProgress(int completed, int required) {
  // A requirement of at least 1 keeps the division valid, and the clamp keeps text and bar in
  // agreement: 7 of 5 shows 5/5 with a full bar, and 3 of 0 shows 1/1.
  const int req = std::max(1, required);
  const int done = std::clamp(completed, 0, req);
  if (engine::UiImage* f = unlockProgressFill.Get()) f->fillAmount = static_cast<float>(done) / static_cast<float>(req);
  if (engine::UiText* t = unlockProgressText.Get()) t->text = engine::Format("{0}/{1}", done, req);
}

void WinPanel::CancelExit() {
  Panels::Stop(_exit);
  Panels::Stop(_fadeOut);
}

void WinPanel::ShowView(engine::Action<> onCompleted, bool) {
  // Both states are read before CancelExit, because stopping the exit timer also ends what
  // IsExiting reports.
  const bool wasShown = IsShow();
  const bool wasExiting = IsExiting();
  CancelExit();
  if (engine::CanvasGroup* g = CanvasGroup.Get()) {
    // HideView turns raycasts off for the exit, so a panel shown again in the middle of it has to
    // take input back. Its alpha returns to 1 because the stopped fade left it partway, while a
    // fresh show starts from 0 and a panel already up is left alone.
    g->blocksRaycasts = true;
    if (!wasShown)
      g->alpha = 0.0f;
    else if (wasExiting)
      g->alpha = 1.0f;
  }
  // The coins are published before the caller's callback runs, so that callback can rely on the
  // reward having been announced.
  BaseView::ShowView(engine::Action<>([this, done = std::move(onCompleted)] {
                       OnShowCompleted();
                       if (done) done();
                     }),
                     true);
  // A repeated call on a panel already up and not leaving does not restart its motions or the
  // confetti.
  if (IsShow() && (!wasShown || wasExiting)) {
    Panels::EachMotion(motions, [](ViewMotion& m) { m.PlayShow(); });
    if (engine::ParticleSystem* ps = confetti.Get()) {
      ps->Clear(true);
      ps->Play(true);
    }
  }
}

void WinPanel::Publish(const Signals::CoinsAwardedSignal& s) {
  // The bus resolved at Present may be gone since; publish only to the one registered now.
  Core::IEventBus* bus = nullptr;
  // The stored pointer is only compared until the lookup returns the same bus, and only then is it
  // used. With no match the signal is dropped.
  if (_bus && GameServices::TryGet(bus) && bus == _bus) _bus->Publish(s);
}

void WinPanel::OnShowCompleted() {
  if (_rewardPublished || _awardedCoins <= 0) return;
  // Starts the count from zero seconds; OnUpdate does the rest. The reward is announced in full
  // now rather than when the number lands, so closing the panel during the count does not change
  // the amount.
  _coinElapsed = 0.0f;
  _rewardPublished = true;
  Publish(Signals::CoinsAwardedSignal(_awardedCoins, _awardedCoins, "level_win", "", false));
}

// A button pressed before the show completed hides the panel, and the hide drops the show's
// completion: the level's coins are paid here instead of being lost.
void WinPanel::PayBeforeLeaving() {
  if (_rewardPublished || _awardedCoins <= 0) return;
  // Set before publishing, so a listener that calls back into the panel cannot trigger a second
  // payment. No count is started, as the panel is about to hide.
  _rewardPublished = true;
  Publish(Signals::CoinsAwardedSignal(_awardedCoins, _awardedCoins, "level_win", "", false));
}

void WinPanel::OnUpdate() {
  // Unscaled time keeps the count and the share animations going while the game's time scale is
  // zero.
  const float dt = engine::Time::UnscaledDeltaTime();
  if (_coinElapsed >= 0.0f) {
    _coinElapsed += dt;
    const float d = coinCountUpSeconds * Emphasis();
    const float t = d <= 0.0f ? 1.0f : std::clamp(_coinElapsed / d, 0.0f, 1.0f);
    // Cubic ease-out, quick at first and slow near the end. Counting 0 to 10 over 0.6 s, at 0.3 s
    // t is 0.5 and e is 0.875, so 8.75 rounds to 9. A duration of zero or less lands on the final
    // value in the first frame.
    const float e = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const int value = static_cast<int>(
        std::nearbyint(static_cast<double>(_countFrom) + static_cast<double>(_awardedCoins - _countFrom) * e));
    // The label is rewritten only when the rounded number changes, which avoids formatting the
    // same text every frame.
    if (value != _shownCoins) ShowCoins(value);
    if (t >= 1.0f) {
      _coinElapsed = -1.0f;
      CoinPunch();
    }
  }
  engine::UiButton* share = shareButton.Get();
  // While waiting, the alpha swings between 0.45 and 0.75 once every 1.2 s. At the timeout the
  // button is hidden, though SetShareAvailable can still bring it back.
  if (_sharePendingElapsed >= 0.0f) {
    _sharePendingElapsed += dt;
    if (_sharePendingElapsed >= sharePendingTimeoutSeconds)
      HideSharePending();
    else
      SetShareAlpha(0.6f + 0.15f * std::sin(_sharePendingElapsed * 5.2359877f));
  }
  if (_sharePopElapsed >= 0.0f && share) {
    _sharePopElapsed += dt;
    const float t = sharePopSeconds <= 0.0f ? 1.0f : std::clamp(_sharePopElapsed / sharePopSeconds, 0.0f, 1.0f);
    // The last step writes exactly 1 instead of the curve's value, so no rounding error remains in
    // the scale.
    const float scale = t >= 1.0f ? 1.0f : OutBack01(t);
    share->Transform().SetLocalScale({scale, scale, scale});
    if (t >= 1.0f) _sharePopElapsed = -1.0f;
  }
}

// Bounces the coin icon, and the label at 80 percent of its strength, when a count lands. With
// coinLandPunch 0.22 and tier 1 the icon gets 0.297 and the label about 0.238. Zero or less turns
// both off.
void WinPanel::CoinPunch() {
  if (coinLandPunch <= 0.0f) return;
  const float s = coinLandPunch * Emphasis();
  if (engine::UiRect* icon = coinIconRect.Get()) {
    // The old punch ends and the rest scale is written before the new one starts, so repeated
    // punches do not build on a distorted scale. The callback holds a handle and a copy of the
    // scale, and so needs neither the panel nor a living icon.
    _coinPunch.Kill();
    icon->Transform().SetLocalScale(_coinIconRestScale);
    engine::Handle<engine::UiRect> h = coinIconRect;
    const Vector3 rest = _coinIconRestScale;
    _coinPunch = engine::Tweens::PunchScale(icon->Transform(), {s, s, s}, 0.3f, 6, 0.6f)
                     .Unscaled()
                     .BindTo(icon->Owner())
                     .WhenKilled(engine::Action<>([h, rest] {
                       if (h) h->Transform().SetLocalScale(rest);
                     }));
  }
  if (engine::UiText* t = coinText.Get(); t && t->Owner().ActiveInHierarchy()) {
    _labelPunch.Kill();
    t->Transform().SetLocalScale(Vector3::one());
    engine::Handle<engine::UiText> h = coinText;
    const float k = 0.8f * s;
    _labelPunch = engine::Tweens::PunchScale(t->Transform(), {k, k, k}, 0.3f, 6, 0.6f)
                      .Unscaled()
                      .BindTo(t->Owner())
                      .WhenKilled(engine::Action<>([h] {
                        if (h) h->Transform().SetLocalScale(Vector3::one());
                      }));
  }
}

void WinPanel::OnPointerClick(const engine::PointerEvent&) {
  if (!tapToSkipEntrance || !IsShow() || IsExiting()) return;
  // This goes first: if it fires the show's completion, the count begins inside the call and the
  // last line can skip that as well.
  CompleteShowTweens();
  Panels::EachMotion(motions, [](ViewMotion& m) { m.FinishShow(); });
  // A huge elapsed time clamps to t = 1 whatever the duration, so the next OnUpdate shows the
  // final number and punches through its normal path. A count that has not started stays idle.
  if (_coinElapsed >= 0.0f) _coinElapsed = std::numeric_limits<float>::max() * 0.5f;
}

// Locks the button while the ad is open and fixes the bonus at the moment of the press. A failed
// ad unlocks it again only if the panel is still up and not leaving.
void WinPanel::OnDoubleReward() {
  if (IsExiting() || !_quote.CanDouble) return;
  engine::UiButton* b = doubleRewardButton.Get();
  if (b) b->SetInteractable(false);
  const int extra = _quote.DoubleBonus();
  // The answer may come after the panel is gone: it holds a handle, never `this`.
  engine::Handle<WinPanel> self = engine::HandleOf(*this);
  Meta::AdServices::Rewarded().Show(
      [self, extra] {
        if (WinPanel* p = self.Get()) p->OnDoubleRewarded(extra);
      },
      [self] {
        WinPanel* p = self.Get();
        if (!p || !p->IsShow() || p->IsExiting()) return;
        if (engine::UiButton* button = p->doubleRewardButton.Get()) button->SetInteractable(true);
      },
      "win_double");
}

void WinPanel::OnDoubleRewarded(int extra) {
  if (!IsShow() || IsExiting()) {
    engine::Log::Warning(
        engine::Format("[WinPanel] The doubling reward came after the panel began to hide; {0} coins not granted.", extra),
        this);
    return;
  }
  // The second count starts from the base reward rather than from zero. With 10 coins and 10 extra
  // the label runs from 10 to 20, and the signal carries 10 as the amount and 20 as the total, so
  // the base is not announced twice.
  _countFrom = _awardedCoins;
  _awardedCoins += extra;
  _coinElapsed = 0.0f;
  if (engine::UiImage* image = _coinIconImage.Get(); image && !coinIconDoubledSprite.empty())
    image->sprite = coinIconDoubledSprite;
  Publish(Signals::CoinsAwardedSignal(extra, _awardedCoins, "level_win_x2", "", false));
  CollapseDouble();
}

void WinPanel::CollapseDouble() {
  engine::UiButton* b = doubleRewardButton.Get();
  if (!b) return;
  // The idle loop is stopped before the shrink starts, so the two do not animate the button
  // together.
  if (IdleLoopMotion* idle = _x2Idle.Get()) idle->StopAndRest();
  _x2Collapse.Kill();
  if (doubleRewardCollapseSeconds <= 0.0f) {
    b->Owner().SetActive(false);
    return;
  }
  engine::Handle<engine::UiButton> h = doubleRewardButton;
  const Vector3 rest = _x2RestScale;
  _x2Collapse = engine::Tweens::ScaleTo(b->Transform(), Vector3{}, doubleRewardCollapseSeconds)
                    .WithEase(engine::Ease::InBack)
                    .Unscaled()
                    .BindTo(b->Owner())
                    .WhenCompleted(engine::Action<>([h, rest] {
                      if (!h) return;
                      // Hidden before the scale is restored, so the button does not flash at full
                      // size after shrinking away.
                      h->Owner().SetActive(false);
                      h->Transform().SetLocalScale(rest);
                    }));
}

void WinPanel::OnNext() {
  if (IsExiting()) return;
  // Payment comes before the hide, and the hide before the request, so listeners are told once the
  // exit is under way. Continue subscribers take precedence; the bus signal goes out only when
  // there are none.
  PayBeforeLeaving();
  HideView({}, false);
  if (ContinueClicked().Count() > 0)
    ContinueClicked().Invoke();
  else if (_bus)
    _bus->Publish(Signals::NextLevelRequestedSignal{});
}

void WinPanel::OnReplay() {
  if (IsExiting()) return;
  PayBeforeLeaving();
  HideView({}, false);
  if (_bus) _bus->Publish(Signals::ReplayLevelRequestedSignal{});
}

void WinPanel::OnShare() {
  if (IsExiting()) return;
  // Stays locked until NotifyShareFinished, so one share is asked for at a time.
  if (engine::UiButton* b = shareButton.Get()) b->SetInteractable(false);
  if (_bus) _bus->Publish(Signals::ReplayShareButtonClickedSignal{});
}

// Shows the button dimmed and locked while the share is being prepared. Repeated calls change
// nothing, so they do not restart the timeout, and a button already available does not fall back
// to waiting.
void WinPanel::SetSharePending() {
  engine::UiButton* b = shareButton.Get();
  if (!b || _shareAvailable || _sharePending) return;
  _sharePending = true;
  _sharePendingElapsed = 0.0f;
  b->SetInteractable(false);
  b->Transform().SetLocalScale(Vector3::one());
  b->Owner().SetActive(true);
}

// Acts only on a waiting button, so a late call cannot hide one that has become available.
void WinPanel::HideSharePending() {
  if (!_sharePending || _shareAvailable) return;
  _sharePending = false;
  _sharePendingElapsed = -1.0f;
  SetShareAlpha(1.0f);
  if (engine::UiButton* b = shareButton.Get()) b->Owner().SetActive(false);
}

void WinPanel::SetShareAvailable() {
  engine::UiButton* b = shareButton.Get();
  if (!b || _shareAvailable) return;
  _sharePending = false;
  _shareAvailable = true;
  _sharePendingElapsed = -1.0f;
  SetShareAlpha(1.0f);
  b->SetInteractable(true);
  b->Owner().SetActive(true);
  // Scaled to zero as it is activated, so the pop grows from nothing instead of showing the button
  // at full size first.
  b->Transform().SetLocalScale(Vector3{});
  _sharePopElapsed = 0.0f;
}

void WinPanel::NotifyShareFinished() {
  engine::UiButton* b = shareButton.Get();
  if (b && _shareAvailable && IsShow() && !IsExiting()) b->SetInteractable(true);
}

void WinPanel::HideView(engine::Action<> onCompleted, bool) {
  // A call on a hidden or already leaving panel returns without running onCompleted.
  if (!IsShow() || IsExiting()) return;
  const float duration = Panels::LongestHide(motions);
  Panels::EachMotion(motions, [](ViewMotion& m) { m.PlayHide(); });
  // Only emission stops here, so confetti already in the air lives out its time during the exit.
  if (engine::ParticleSystem* ps = confetti.Get()) ps->Stop(true, engine::ParticleStopMode::StopEmitting);
  engine::CanvasGroup* g = CanvasGroup.Get();
  // With no hide motion to wait for, or no group to fade, the base hide runs at once and IsExiting
  // does not turn true.
  if (duration <= 0.0f || !g) {
    BaseView::HideView(std::move(onCompleted), true);
    return;
  }
  // Blocks presses for the length of the exit. The fade lasts as long as the longest hide motion,
  // so both end together.
  g->blocksRaycasts = false;
  _fadeOut = engine::UiTweens::Fade(*g, 0.0f, duration).WithEase(engine::Ease::InQuad).Unscaled();
  _exit = engine::Tweens::After(duration, engine::Action<>([this, done = std::move(onCompleted)]() mutable {
            // Cleared before the base hide, so IsExiting is already false when the caller's
            // callback runs and it may show the panel again. The motions return to rest first,
            // ready for the next entrance.
            _exit.Reset();
            _fadeOut.Reset();
            Panels::EachMotion(motions, [](ViewMotion& m) { m.CancelAndRest(); });
            BaseView::HideView(std::move(done), true);
          }))
              .Unscaled()
              .BindTo(*this);
}

// Cuts a running exit short; the callback given to that HideView is dropped with its timer. Unlike
// the timed hide it also clears particles already in the air.
void WinPanel::HideViewInstant() {
  CancelExit();
  Panels::EachMotion(motions, [](ViewMotion& m) { m.CancelAndRest(); });
  if (engine::ParticleSystem* ps = confetti.Get()) ps->Stop(true, engine::ParticleStopMode::StopEmittingAndClear);
  BaseView::HideViewInstant();
}

}  // namespace Quorvel::UI
