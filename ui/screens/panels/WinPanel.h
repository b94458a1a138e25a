/*
 * Declares the win panel's scene fields, its tuning values and the state that carries one win from
 * Present to exit. Present must come before ShowView, because it sets the amount that the show's
 * completion publishes. The public queries read the same timers and flags that drive the
 * animation, so they cannot drift from what is on screen.
 */
#pragma once
// The panel after a won level: level and headline, the coin reward counting up, doubling
// through a rewarded ad, unlock progress, the share button's states, replay and next. It
// never pays: it publishes CoinsAwardedSignal ("level_win" once shown, "level_win_x2" after
// the doubling) and the screen flow pays and flies the coins from its coin icon.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "engine/ui/PointerHandlers.h"
#include "ui/screens/contracts/Panels.h"

namespace engine {
class Object;
class ParticleSystem;
class UiText;
class UiImage;
class UiButton;
class CanvasGroup;
}  // namespace engine

// Declared at global scope on purpose of lookup: moved inside Quorvel::UI, these would name
// different types.
class ViewMotion;
class IdleLoopMotion;

namespace Quorvel::Core {
class IEventBus;
}

namespace Quorvel::UI {

// Takes pointer clicks itself, apart from its buttons, so that a tap on the panel can skip the
// entrance.
class WinPanel : public WinPanelView, public engine::IUiPointerClick {
 public:
  // Scene fields.
  engine::Handle<engine::UiText> levelText;
  engine::Handle<engine::UiImage> heroImage;
  std::string heroPerfectSprite, heroCompleteSprite;
  engine::Handle<engine::UiText> headlineText;
  // Optional; when it is not wired, the coin icon's own object is shown or hidden instead.
  engine::Handle<engine::Object> coinGroup;
  engine::Handle<engine::UiText> coinText;
  engine::Handle<engine::UiRect> coinIconRect;
  std::string coinIconDoubledSprite;
  engine::Handle<engine::UiImage> unlockProgressFill;
  engine::Handle<engine::UiText> unlockProgressText;
  engine::Handle<engine::UiButton> nextButton, replayButton, doubleRewardButton, shareButton;
  float sharePopSeconds = 0.28f;
  float sharePendingTimeoutSeconds = 8.0f;
  // The longest hide among these sets the length of the exit.
  std::vector<engine::Handle<ViewMotion>> motions;
  engine::Handle<engine::ParticleSystem> confetti;  // restarted on show
  float doubleRewardCollapseSeconds = 0.22f;
  int baseCoins = 10;
  // Used with baseCoins only by the Present overload without a quote; a supplied quote brings its
  // own amount.
  int coinsPerBallLeft = 0;
  float rewardEmphasisPerTier = 0.35f;
  float coinCountUpSeconds = 0.6f;
  float coinLandPunch = 0.22f;
  bool tapToSkipEntrance = true;

  void Present(const Signals::LevelWonSignal& won, const Meta::WinReward::WinRewardQuote& quote) override;
  void Present(const Signals::LevelWonSignal& won);
  void SetUnlockProgress(int completed, int required) override;
  void SetSharePending() override;
  void HideSharePending() override;
  void SetShareAvailable() override;
  void NotifyShareFinished() override;
  RectHandle coinIcon() const override { return coinIconRect; }
  // True only while the exit timer runs, and button presses are ignored during that time.
  bool IsExiting() const { return _exit.IsActive(); }

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideViewInstant() override;
  void OnPointerClick(const engine::PointerEvent& e) override;

  float Emphasis() const;
  int AwardedCoins() const { return _awardedCoins; }
  bool IsCountingUp() const { return _coinElapsed >= 0.0f; }
  bool SharePending() const { return _sharePending; }
  bool ShareAvailable() const { return _shareAvailable; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnNext();
  void OnReplay();
  void OnDoubleReward();
  void OnShare();
  void OnShowCompleted();
  void PayBeforeLeaving();
  void OnDoubleRewarded(int extra);
  void CollapseDouble();
  void CoinPunch();
  void ShowCoins(int n);
  void CancelExit();
  void SetShareAlpha(float a);
  void Publish(const Signals::CoinsAwardedSignal& s);

  // Looked up on each Present and not owned; it may be null.
  Core::IEventBus* _bus = nullptr;
  // The total for this win: the base coins, then the base plus the bonus after doubling. It is
  // also the number the count ends on.
  int _awardedCoins = 0;
  // Where the current count starts: 0 for the base reward, the base amount for the doubling.
  int _countFrom = 0;
  Meta::WinReward::WinRewardQuote _quote;
  bool _warnedNoLabel = false;
  int _shownCoins = -1;
  // Seconds into the count, or negative when no count is running. Zero already counts as running.
  float _coinElapsed = -1.0f;
  bool _rewardPublished = false;
  // Never both true: becoming available ends the wait, and a wait cannot begin while available.
  bool _shareAvailable = false, _sharePending = false;
  float _sharePopElapsed = -1.0f, _sharePendingElapsed = -1.0f;
  engine::Handle<engine::CanvasGroup> _shareGroup;
  engine::Tween _exit, _fadeOut, _coinPunch, _labelPunch, _x2Collapse;
  // Authored scales, taken in OnCreate, to which punches and the collapse return.
  engine::Vector3 _coinIconRestScale = engine::Vector3::one();
  engine::Vector3 _x2RestScale = engine::Vector3::one();
  engine::Handle<engine::UiImage> _coinIconImage;
  std::string _coinIconBaseSprite;
  engine::Handle<IdleLoopMotion> _x2Idle;
};

}  // namespace Quorvel::UI
