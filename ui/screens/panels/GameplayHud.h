#pragma once
// The display over a level being played: level label and difficulty badge, the ball counter
// with its pulse and free-shot flash, the progress bar, the settings button. It is also the
// authority on where a tap may fire (IShooterArea) and moves that area's floor
// (IShooterAreaLayout); the tutorial reads its anchors (ITutorialHudAnchors). All three are
// registered for the display's whole life.
//
// Everything shown is driven by bus signals; all motion runs on unscaled time.

#include <optional>
#include <vector>

#include "core/BoosterId.h"
#include "core/LevelDifficulty.h"
#include "core/Signals.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "tutorial/contracts/ITutorialHudAnchors.h"
#include "ui/framework/views/BaseView.h"
#include "ui/screens/contracts/IShooterArea.h"
#include "ui/screens/contracts/IShooterAreaLayout.h"
#include "ui/screens/panels/LevelIntroCard.h"

namespace engine {
class UiText;
class UiImage;
class UiRect;
class UiButton;
}  // namespace engine

namespace Quorvel::Core {
class IEventBus;
}

namespace Quorvel::UI {

class BoosterButtonView;
class BoosterNoticeView;

class GameplayHud : public BaseView,
                    public IShooterArea,
                    public IShooterAreaLayout,
                    public Tutorial::ITutorialHudAnchors {
 public:
  static constexpr const char* DifficultyBadgeName = "Difficult";

  // Scene fields.
  engine::Handle<engine::UiText> levelText;
  engine::Handle<engine::UiText> ballCountText;
  engine::Handle<engine::UiRect> movesCounterFrame;
  engine::Handle<engine::UiImage> progressFill;
  engine::Handle<engine::UiButton> settingsButton;
  engine::Handle<engine::UiImage> difficultyBadge;
  engine::Handle<engine::UiText> difficultyText;
  float badgePunchSeconds = 0.35f;
  engine::Handle<engine::UiImage> AreaShooter;
  bool pulseOnChange = true;
  engine::Color freeShotFlashColor{1.0f, 0.82f, 0.18f, 1.0f};
  float freeShotFlashSeconds = 0.45f;
  float freeShotPulse = 0.6f;
  float fadeOutSeconds = 0.25f;
  std::vector<engine::Handle<engine::UiRect>> animatedTopElements;
  std::vector<engine::Handle<engine::UiRect>> animatedBottomElements;
  float slideDistance = 170.0f;
  float showSlideSeconds = 0.4f;
  float showStagger = 0.05f;
  float showOvershoot = 1.2f;
  float boosterStagger = 0.045f;
  LevelIntroSettings levelIntro;
  engine::Handle<LevelIntroCard> levelIntroCard;

  // IShooterArea / IShooterAreaLayout.
  bool AllowsShot(const engine::Vector2& screenPosition) const override;
  void SetFloor(float viewportY) override;
  void ResetFloor() override;

  // ITutorialHudAnchors. The counter's frame for highlights (resolved once when unset).
  engine::Handle<engine::UiRect> MovesCounter() override;
  // The first active collected button of that booster.
  engine::Handle<engine::UiRect> BoosterButton(Boosters::BoosterId id) override;
  bool IsSettled() override;
  void PunchMovesCounter() override { _pulse = 1.0f; }

  void SetBallCount(int count);
  void SetProgress(float normalized);
  void SetRemaining(int remaining);
  void ShowHud();

  void ShowView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;
  void HideView(engine::Action<> onCompleted = {}, bool ignoreTimeScale = false) override;

  // Read-outs for tests and the tutorial.
  float PulseLevel() const { return _pulse; }
  float FlashLevel() const { return _freeFlash; }
  bool IsHiding() const { return _fadeOut.IsActive(); }
  bool IsChoreographyPlaying() const { return _choreo.IsActive(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded(Signals::LevelLoadedSignal s);
  void OnBallCountChanged(Signals::BallCountChangedSignal s);
  void OnFreeShotFired(Signals::FreeShotFiredSignal s);
  void OnObjectBroken(Signals::ObjectBrokenSignal s);
  void OnObjectCleared(Signals::ObjectClearedSignal s);
  void OnLevelDecided(Signals::LevelWonSignal s);
  void OnLevelDecidedLost(Signals::LevelLostSignal s);
  void OnReviveGranted(Signals::ReviveGrantedSignal s);
  void OnLevelPresented(Signals::LevelPresentedSignal s);
  void OnSettingsPressed();
  void OnShotFired(Signals::ShotFiredSignal s);
  void OnTutorialStep(Signals::TutorialStepSignal s);
  void OnLevelIntroLanded();
  void CancelIntro();
  void Subscribe(bool on);

  void ResolveBadge();
  void ApplyBadge(Level::LevelDifficulty difficulty);
  void ApplyFloor(float y);
  void PlayChoreography(bool deferBadge);
  void PlaceAtRest();
  void StopFlash();

  Core::IEventBus* _bus = nullptr;
  bool _subscribed = false;
  int _totalObjects = 1;
  int _lastShownCount = -1;
  engine::Vector3 _counterBaseScale = engine::Vector3::one();
  float _pulse = 0.0f;
  engine::Color _counterBaseColor = engine::Color::white();
  float _freeFlash = 0.0f;
  engine::Tween _fadeOut;
  engine::Sequence _choreo;
  std::vector<engine::Vector2> _topRestPositions;
  std::vector<engine::Vector2> _bottomRestPositions;
  engine::Vector3 _badgeRestScale = engine::Vector3::one();
  engine::Vector3 _levelTextRestScale = engine::Vector3::one();
  engine::Sequence _introLand;
  Level::LevelDifficulty _difficulty = Level::LevelDifficulty::Normal;
  std::optional<Level::LevelDifficulty> _badgeTextDifficulty;
  float _authoredAreaFloor = 0.0f;
  engine::Handle<engine::UiRect> _movesBlock;
  std::vector<engine::Handle<BoosterButtonView>> _boosterButtons;
  engine::Handle<BoosterNoticeView> _notice;

 public:
  const std::vector<engine::Handle<BoosterButtonView>>& BoosterButtons() const { return _boosterButtons; }
  engine::Handle<BoosterNoticeView> Notice() const { return _notice; }
};

}  // namespace Quorvel::UI
