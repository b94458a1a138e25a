#pragma once
// The gameplay scene's tutorial: owns the engine, builds the default lessons when the
// scene gives no sequence, starts the walk when a level is presented, aborts it when a
// level loads, is won or lost (or its last product is gone), turns step starts and ends into TutorialStepSignal, and
// gives a booster lesson's one-time gift. Compose it inactive under (or with) its
// presenter, then activate it after the gameplay controller has registered its services.

#include <functional>
#include <memory>
#include <string>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "tutorial/engine/PlayerPrefsTutorialFlags.h"
#include "tutorial/engine/TutorialEngine.h"
#include "tutorial/game/QuorvelTutorialContext.h"
#include "tutorial/game/QuorvelTutorialPresenter.h"
#include "tutorial/game/TutorialBoosterGift.h"

namespace Quorvel::Tutorial {

class QuorvelTutorialRunner : public engine::Component {
 public:
  std::shared_ptr<BaseUI::Tutorial::TutorialSequence> sequence;  // null: the default lessons
  engine::Handle<QuorvelTutorialPresenter> presenter;            // null: the first among the children
  engine::Handle<engine::Camera> worldCamera;                    // null: the main camera
  std::string flagPrefix = "qv.tut.";
  bool tutorialEnabled = true;
  bool logFlow = false;
  // Whether a popup stands over the stage: no step starts meanwhile. Empty: never.
  std::function<bool()> stageCovered;

  QuorvelTutorialRunner();
  QuorvelTutorialRunner(const QuorvelTutorialRunner& other);
  ~QuorvelTutorialRunner() override;

  BaseUI::Tutorial::TutorialEngine& Engine() { return *_engine; }
  const std::shared_ptr<BaseUI::Tutorial::TutorialSequence>& Sequence() const { return sequence; }
  bool Started() const { return _started; }
  QuorvelTutorialContext* Context() { return _context.get(); }
  // While a step runs: the screen centre of its first pass-through hole (where a player, or a
  // bot, taps to go on). False without a running step or such a hole.
  bool TryGetTapTarget(engine::Vector2& screenPoint) const;
  // Forgets every step flag of the sequence and every booster gift (no caller in the game).
  void ResetProgress();

  // True when the step locks gameplay input while it runs.
  static bool LocksGameplay(const BaseUI::Tutorial::TutorialStep* step);

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  void OnLevelLoaded(Signals::LevelLoadedSignal signal);
  void OnLevelPresented(Signals::LevelPresentedSignal signal);
  void OnLevelWon(Signals::LevelWonSignal signal);
  void OnLevelLost(Signals::LevelLostSignal signal);
  void OnObjectBroken(Signals::ObjectBrokenSignal signal);
  void OnObjectCleared(Signals::ObjectClearedSignal signal);
  void OnStepStarted(BaseUI::Tutorial::TutorialEngine::StepPtr step);
  void OnStepEnded(BaseUI::Tutorial::TutorialEngine::StepPtr step, bool completed);
  void GiveLessonGift(const BaseUI::Tutorial::TutorialStep* step);
  Core::IEventBus* Bus() const;

  std::unique_ptr<BaseUI::Tutorial::TutorialEngine> _engine;
  std::unique_ptr<QuorvelTutorialContext> _context;
  std::unique_ptr<BaseUI::Tutorial::PlayerPrefsTutorialFlags> _flags;
  std::unique_ptr<TutorialBoosterGift> _gift;
  std::unique_ptr<IBoosterGiftLedger> _giftLedger;
  engine::LivenessToken _busLiveness;
  Core::IEventBus* _bus = nullptr;
  int _presentedLevel = -1;
  bool _started = false;
  // The screen size last seen, and the frames left to follow a change of it: the display's
  // layout and the camera's framing may settle a frame after the window's new size.
  int _screenWidth = -1, _screenHeight = -1;
  int _relayoutFrames = 0;
};

}  // namespace Quorvel::Tutorial
