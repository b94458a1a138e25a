/*
 * Links the game's event bus to the tutorial engine in both directions. OnStart builds the
 * helpers, initializes the engine and subscribes; from then on level signals start or abort the
 * walk, and the engine's step events go back out on the bus. A completed booster lesson continues
 * from OnStepEnded into GiveLessonGift, which grants the charges and asks the presenter for the
 * reward pop. _started records that the wiring is complete, and OnDestroy undoes it only then.
 * Publishing and unsubscribing reach the bus through Bus(), never through _bus directly.
 */
#include "tutorial/game/QuorvelTutorialRunner.h"

#include "core/GameServices.h"
#include "engine/core/Object.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "tutorial/game/QuorvelTutorialDefaults.h"
#include "tutorial/game/QuorvelTutorialStep.h"

namespace Quorvel::Tutorial {

using BaseUI::Tutorial::TutorialEngine;
using BaseUI::Tutorial::TutorialStep;

QuorvelTutorialRunner::QuorvelTutorialRunner() : _engine(std::make_unique<TutorialEngine>()) {}

// Copies the settings only. The copy gets its own engine and starts unwired, with no bus, context
// or flags, until its own OnStart runs. The sequence is a shared pointer, so both runners refer to
// the same step objects.
QuorvelTutorialRunner::QuorvelTutorialRunner(const QuorvelTutorialRunner& other)
    : engine::Component(other),
      sequence(other.sequence),
      presenter(other.presenter),
      worldCamera(other.worldCamera),
      flagPrefix(other.flagPrefix),
      tutorialEnabled(other.tutorialEnabled),
      logFlow(other.logFlow),
      stageCovered(other.stageCovered),
      _engine(std::make_unique<TutorialEngine>()) {}

QuorvelTutorialRunner::~QuorvelTutorialRunner() = default;

// Compares addresses without dereferencing _bus, so it can be called after the bus has left the
// locator. Callers must handle null by skipping their publish or unsubscribe.
Core::IEventBus* QuorvelTutorialRunner::Bus() const {
  // The bus the runner subscribed to, while the locator still holds it.
  Core::IEventBus* current = nullptr;
  Core::GameServices::TryGet(current);
  return current == _bus ? _bus : nullptr;
}

void QuorvelTutorialRunner::OnStart() {
  if (!tutorialEnabled) {
    // Deactivates the whole owner, not just this component, so anything composed on the same
    // object goes with it.
    Owner().SetActive(false);
    return;
  }
  // A presenter assigned by the scene wins; the search runs only when the handle is empty.
  if (!presenter.Get()) {
    if (auto* found = Owner().GetComponentInChildren<QuorvelTutorialPresenter>(true)) presenter = engine::HandleOf(*found);
  }
  Core::IEventBus* bus = nullptr;
  Core::GameServices::TryGet(bus);
  if (!presenter.Get() || !bus) {
    engine::Log::Warning("[Tutorial] Thiếu presenter hoặc event bus — tutorial tắt.");
    // Leaves _started false, so OnDestroy has nothing to undo.
    return;
  }
  _bus = bus;
  // Stored in the public member, so Sequence() and ResetProgress see the default lessons too.
  if (!sequence) sequence = QuorvelTutorialDefaults::BuildSequence();
  _context = std::make_unique<QuorvelTutorialContext>(worldCamera, &stageCovered);
  _flags = std::make_unique<BaseUI::Tutorial::PlayerPrefsTutorialFlags>(flagPrefix);
  _giftLedger = std::make_unique<PlayerPrefsGiftLedger>(flagPrefix);
  _gift = std::make_unique<TutorialBoosterGift>(_giftLedger.get());
  _engine->LogEnabled = logFlow;
  // The engine gets raw pointers to the context and flags this runner owns, so neither may be
  // replaced while the engine is in use.
  _engine->Initialize(sequence, _context.get(), presenter.Get(), _flags.get());
  _engine->StepStarted().Add(engine::Action<TutorialEngine::StepPtr>(this, &QuorvelTutorialRunner::OnStepStarted));
  _engine->StepEnded().Add(engine::Action<TutorialEngine::StepPtr, bool>(this, &QuorvelTutorialRunner::OnStepEnded));
  _bus->Subscribe(this, &QuorvelTutorialRunner::OnLevelLoaded);
  _bus->Subscribe(this, &QuorvelTutorialRunner::OnLevelPresented);
  _bus->Subscribe(this, &QuorvelTutorialRunner::OnLevelWon);
  _bus->Subscribe(this, &QuorvelTutorialRunner::OnLevelLost);
  _bus->Subscribe(this, &QuorvelTutorialRunner::OnObjectBroken);
  _bus->Subscribe(this, &QuorvelTutorialRunner::OnObjectCleared);
  // Set last, once every handler is attached, because OnDestroy takes it as proof that there is
  // something to detach.
  _started = true;
}

void QuorvelTutorialRunner::OnDestroy() {
  if (!_started) return;
  _started = false;
  // Unsubscribed first: destroying the runner mid-step publishes no end signal.
  _engine->StepStarted().Remove(engine::Action<TutorialEngine::StepPtr>(this, &QuorvelTutorialRunner::OnStepStarted));
  _engine->StepEnded().Remove(engine::Action<TutorialEngine::StepPtr, bool>(this, &QuorvelTutorialRunner::OnStepEnded));
  _engine->Abort();
  if (Core::IEventBus* bus = Bus()) {
    bus->Unsubscribe(this, &QuorvelTutorialRunner::OnLevelLoaded);
    bus->Unsubscribe(this, &QuorvelTutorialRunner::OnLevelPresented);
    bus->Unsubscribe(this, &QuorvelTutorialRunner::OnLevelWon);
    bus->Unsubscribe(this, &QuorvelTutorialRunner::OnLevelLost);
    bus->Unsubscribe(this, &QuorvelTutorialRunner::OnObjectBroken);
    bus->Unsubscribe(this, &QuorvelTutorialRunner::OnObjectCleared);
  }
  _bus = nullptr;
}

void QuorvelTutorialRunner::OnLateUpdate() {
  const int width = engine::Screen::Width();
  const int height = engine::Screen::Height();
  if (width != _screenWidth || height != _screenHeight) {
    _screenWidth = width;
    _screenHeight = height;
    // Gives two relayouts, one on this frame and one on the next: the count drops to 1 below, then
    // to 0. The stored size starts at -1 by -1, so the first late update counts as a change as
    // well.
    _relayoutFrames = 2;
  }
  if (_relayoutFrames == 0) return;
  --_relayoutFrames;
  // A lesson's holes and hand stand where its targets were when it started; after a resize
  // they would light the wrong place and swallow the taps on the right one.
  if (_started) _engine->RefreshLayout();
}

void QuorvelTutorialRunner::OnLevelLoaded(Signals::LevelLoadedSignal) {
  _engine->Abort();
  if (QuorvelTutorialPresenter* p = presenter.Get()) p->HideAllInstant();
  // Lets the same level start its lessons again after a reload. Without it, presenting level 3,
  // reloading it and presenting it again would be dropped as a repeat.
  _presentedLevel = -1;
  if (_context) _context->SetBoosterLessonTaken(false);
}

void QuorvelTutorialRunner::OnLevelPresented(Signals::LevelPresentedSignal signal) {
  // A second presented signal for the same level must not restart the walk.
  if (signal.LevelIndex == _presentedLevel) return;
  _presentedLevel = signal.LevelIndex;
  _engine->OnLevelReady(signal.LevelIndex);
}

void QuorvelTutorialRunner::OnLevelWon(Signals::LevelWonSignal) { _engine->Abort(); }

void QuorvelTutorialRunner::OnLevelLost(Signals::LevelLostSignal) { _engine->Abort(); }

// The last product gone decides the level: its lesson ends there, not when the win is
// announced after the celebration.
void QuorvelTutorialRunner::OnObjectBroken(Signals::ObjectBrokenSignal signal) {
  // With one object left the lesson goes on; at zero it stops here, and OnLevelWon calls Abort
  // again later.
  if (signal.RemainingObjects <= 0) _engine->Abort();
}

void QuorvelTutorialRunner::OnObjectCleared(Signals::ObjectClearedSignal signal) {
  if (signal.RemainingObjects <= 0) _engine->Abort();
}

bool QuorvelTutorialRunner::LocksGameplay(const TutorialStep* step) {
  if (!step) return false;
  // Game steps may override the lock, so they are asked first. Other steps fall back to
  // blockRaycasts, which is also what a game step answers by default.
  if (const auto* game = dynamic_cast<const QuorvelTutorialStep*>(step)) return game->LocksGameplayInput();
  return step->blockRaycasts;
}

void QuorvelTutorialRunner::OnStepStarted(TutorialEngine::StepPtr step) {
  Core::IEventBus* bus = Bus();
  if (!bus) return;
  // A null step is still announced, with an empty id and no gameplay lock.
  bus->Publish(Signals::TutorialStepSignal(true, false, step ? step->ResolvedStepId() : std::string(),
                                           LocksGameplay(step.get())));
}

void QuorvelTutorialRunner::OnStepEnded(TutorialEngine::StepPtr step, bool completed) {
  Core::IEventBus* bus = Bus();
  if (!bus) return;
  bus->Publish(Signals::TutorialStepSignal(false, completed, step ? step->ResolvedStepId() : std::string(),
                                           LocksGameplay(step.get())));
  // Comes after the end signal, so listeners have been told the step is over before the gift is
  // granted. An aborted step earns nothing.
  if (completed) GiveLessonGift(step.get());
}

void QuorvelTutorialRunner::GiveLessonGift(const TutorialStep* step) {
  // Steps that are not booster lessons fail this cast and leave without a gift.
  const auto* lesson = dynamic_cast<const IBoosterLessonStep*>(step);
  if (!lesson || !_gift || !_context) return;
  const int granted = _gift->TryGrant(_context->Boosters(), lesson->Booster(), lesson->GiftCharges());
  if (granted < 1) return;
  ITutorialHudAnchors* hud = _context->Hud();
  const engine::Handle<engine::UiRect> button = hud ? hud->BoosterButton(lesson->Booster()) : engine::Handle<engine::UiRect>();
  // Shows the charges really added, not the amount the lesson offers: a gift of 3 that only raises
  // the count by 2 pops "+2".
  if (QuorvelTutorialPresenter* p = presenter.Get()) p->PlayRewardPop(button, std::to_string(granted).insert(0, 1, '+'));
}

bool QuorvelTutorialRunner::TryGetTapTarget(engine::Vector2& screenPoint) const {
  if (!_engine->IsRunning()) return false;
  for (const BaseUI::Tutorial::TutorialFocus& focus : _engine->Runtime().Focus) {
    // Holes that block taps are skipped, since tapping them would not move the step on. When none
    // qualifies, screenPoint is left untouched.
    if (!focus.PassThrough) continue;
    screenPoint = focus.ScreenRect.center();
    return true;
  }
  return false;
}

void QuorvelTutorialRunner::ResetProgress() {
  // Does nothing until OnStart has created the flags.
  if (!_flags || !sequence) return;
  std::vector<std::string> ids;
  for (const auto& step : sequence->steps) {
    if (step) ids.push_back(step->ResolvedStepId());
  }
  _flags->ResetAll(&ids);
  if (_giftLedger) {
    // The ledger is cleared id by id, so a booster absent from this list keeps its gift mark.
    for (const Boosters::BoosterId id : {Boosters::BoosterId::BigCannon, Boosters::BoosterId::InfiniteAmmo,
                                         Boosters::BoosterId::TripleShot, Boosters::BoosterId::RocketStrike,
                                         Boosters::BoosterId::Bomb}) {
      _giftLedger->Reset(id);
    }
  }
}

}  // namespace Quorvel::Tutorial
