/*
 * Runs one tutorial step at a time through a cycle of arming, presenting and completing.
 * OnLevelReady rewinds the cursor and AdvanceAndArm walks it to a step that may play; that step's
 * trigger calls OnTriggerFired, and its completion calls OnStepCompleted, which moves the cursor
 * on and walks again. The stages share _runtime, and isRunning tells a presented step from one
 * that is only armed. Triggers, completions and listeners may call back synchronously, so state is
 * stored before they are called. Until Initialize has received all four dependencies, OnLevelReady
 * arms nothing.
 */
#include "tutorial/engine/TutorialEngine.h"

#include <exception>

#include "engine/format/Format.h"
#include "engine/log/Log.h"

namespace BaseUI::Tutorial {

namespace {
void LogHandlerException(std::exception_ptr e) { engine::Log::Exception(e); }
}  // namespace

TutorialEngine::TutorialEngine() = default;

// LogEnabled silences only these progress messages; the warnings and errors of Initialize and
// OnLevelReady bypass it. Callers build the text before the switch is tested.
void TutorialEngine::Log(const std::string& message) const {
  if (LogEnabled) engine::Log::Info("[TutorialEngine] " + message);
}

// The raw pointer may outlive its object, so a tracked presenter whose liveness token has expired
// reads as null. Callers ask again after running outside code instead of keeping an earlier
// answer.
ITutorialPresenter* TutorialEngine::Presenter() const {
  if (_presenterTracked && _presenterLiveness.expired()) return nullptr;
  return _presenter;
}

int TutorialEngine::StepCount() const { return _sequence ? static_cast<int>(_sequence->steps.size()) : 0; }

// StepRuntime::Reset leaves these two fields alone, so this call is what replaces a presenter
// pointer that has since expired with null.
void TutorialEngine::WriteRuntimeDependencies() {
  _runtime.Context = _context;
  _runtime.Presenter = Presenter();
}

void TutorialEngine::Initialize(std::shared_ptr<TutorialSequence> sequence, ITutorialContext* context,
                                ITutorialPresenter* presenter, ITutorialFlags* flags) {
  _sequence = std::move(sequence);
  _context = context;
  _presenter = presenter;
  _presenterTracked = false;
  _presenterLiveness.reset();
  if (const auto* source = dynamic_cast<const engine::LivenessSource*>(presenter)) {
    _presenterLiveness = source->Liveness();
    _presenterTracked = true;
  }
  _flags = flags;
  WriteRuntimeDependencies();
  initialized = _sequence && _context && _presenter && _flags;
  if (!initialized) {
    engine::Log::Error(engine::Format(
        "[TutorialEngine] Initialize THIẾU dependency — engine sẽ không chạy. sequence={0}, context={1}, "
        "presenter={2}, flags={3}",
        _sequence != nullptr, _context != nullptr, _presenter != nullptr, _flags != nullptr));
    return;
  }
  if (_sequence->steps.empty()) {
    engine::Log::Warning(
        "[TutorialEngine] Sequence KHÔNG có step nào — kiểm tra đã kéo Step SO vào Sequence.steps chưa.");
  }
}

void TutorialEngine::OnLevelReady(int levelIndex) {
  if (!initialized) {
    engine::Log::Warning("[TutorialEngine] OnLevelReady bị bỏ qua — engine chưa Initialize đủ dependency.");
    return;
  }
  Log(engine::Format("OnLevelReady(level={0}) — {1} step trong sequence.", levelIndex, StepCount()));
  // Must come before the new walk: a step still marked as running would make OnTriggerFired ignore
  // the next trigger.
  Abort();
  cursor = 0;
  AdvanceAndArm(levelIndex);
}

void TutorialEngine::AdvanceAndArm(int levelIndex) {
  // With steps for levels 3, 5 and 7 and level 5 loaded, the first is skipped and the second
  // armed; once that completes, the walk stops at the third with cursor 2. A levelIndex of 0 or
  // less passes both level tests.
  while (cursor < StepCount()) {
    const StepPtr step = _sequence->steps[static_cast<std::size_t>(cursor)];
    if (!step) {
      Log(engine::Format("cursor {0}: step NULL → skip", cursor));
      ++cursor;
      continue;
    }
    const std::string id = step->ResolvedStepId();
    if (step->levelIndex > 0 && step->levelIndex < levelIndex) {
      Log(engine::Format("'{0}': levelIndex {1} < {2} → SKIP (đã lỡ level)", id, step->levelIndex, levelIndex));
      ++cursor;
      continue;
    }
    // Stops the walk instead of skipping, so steps placed after a later level's step are not
    // considered, even if they belong to this level.
    if (step->levelIndex > levelIndex) {
      Log(engine::Format("'{0}': levelIndex {1} > {2} → DỪNG (chờ tới level đó)", id, step->levelIndex, levelIndex));
      return;
    }
    if (!ShouldPlay(*step)) {
      Log("'" + id + "': đã xem (Once, flag set) → SKIP. Đặt playMode=EveryTime hoặc reset flag để chạy lại.");
      ++cursor;
      continue;
    }
    if (step->CanPlay(_context)) {
      Log(engine::Format("'{0}': ARM tại level {1} (playMode={2}).", id, levelIndex,
                         _sequence->ResolvePlayMode(step.get())));
      ArmStep(step);
      return;
    }
    Log(engine::Format("'{0}': CanPlay=false (vd cần first-play; IsFirstPlay={1}) → SKIP", id,
                       _context->IsFirstPlay()));
    ++cursor;
  }
  Log(engine::Format("AdvanceAndArm: không còn step nào hợp lệ cho level {0} (cursor={1}/{2}).", levelIndex, cursor,
                     StepCount()));
}

// An EveryTime step never consults the flags, so a flag stored earlier does not hold it back.
bool TutorialEngine::ShouldPlay(const TutorialStep& step) {
  if (_sequence->ResolvePlayMode(&step) == StepPlayMode::EveryTime) return true;
  return !_flags->WasShown(step.ResolvedStepId());
}

// The runtime is filled before Arm because a trigger may fire inside that call, and OnTriggerFired
// gives up when it finds no step there.
void TutorialEngine::ArmStep(const StepPtr& step) {
  _runtime.Reset();
  WriteRuntimeDependencies();
  _runtime.Step = step;
  // Stored before Arm, and held here, so a trigger that fires inside Arm is dropped safely.
  const std::shared_ptr<IStepTrigger> trigger = step->CreateTrigger();
  _armedTrigger = trigger;
  if (trigger) trigger->Arm(_runtime, engine::Action<>(this, &TutorialEngine::OnTriggerFired));
}

void TutorialEngine::DropArmedTrigger() {
  // Moving the pointer out empties the member before Disarm runs, so a nested call finds nothing
  // to disarm twice, while the local keeps the trigger alive until Disarm returns.
  if (const std::shared_ptr<IStepTrigger> trigger = std::move(_armedTrigger)) trigger->Disarm();
}

void TutorialEngine::OnTriggerFired() {
  if (isRunning) return;
  DropArmedTrigger();
  // This copy keeps the step alive and comparable even if a listener resets the runtime.
  const StepPtr step = _runtime.Step;
  if (!step) return;
  ITutorialPresenter* presenter = Presenter();
  WriteRuntimeDependencies();
  // Set before the hook and StepStarted, so that an Abort from either sees a running step and
  // reports its end.
  isRunning = true;
  const std::string id = step->ResolvedStepId();
  if (auto* hook = dynamic_cast<ITutorialStepPresentationHook*>(presenter)) hook->OnStepPresentationBegin(step.get());
  if (presenter) presenter->SetRaycastBlocked(step->blockRaycasts, step->allowBoosterRaycasters);
  Log("'" + id + "': BẮT ĐẦU (trigger fired).");
  _stepStarted.InvokeCatching(LogHandlerException, step);
  // A handler may have aborted the step.
  if (!isRunning || _runtime.Step != step) return;

  const std::shared_ptr<IHighlightTargetProvider> highlight = step->CreateHighlight();
  // Stored before Apply so that RefreshLayout can reapply it and DropActiveParts can clear it.
  _activeHighlight = highlight;
  if (highlight) highlight->Apply(_runtime);
  if (step->showHand && !_runtime.HasWorldTarget && !_runtime.UITarget) {
    Log("'" + id +
        "': showHand=true NHƯNG highlight KHÔNG tìm thấy target (container/region/nút chưa sẵn sàng?) → objHand sẽ ẩn. "
        "Kiểm tra màu/manager/level data.");
  }
  // ClearTargets does not touch this list, so RefreshLayout presents the same extra highlights
  // without asking the context again.
  _runtime.ExtraHighlights = _context->GetExtraHighlights(id);

  presenter = Presenter();
  if (presenter) {
    PresentHighlight(*step, *presenter);
    ShowOrHideHand(*step);
    presenter->ShowHint(step.get(), _runtime.UITarget);
  }

  // Begin stays last because it may complete the step at once: OnStepCompleted then runs nested,
  // drops these parts and may already arm the next step. The local pointer keeps the completion
  // alive meanwhile.
  const std::shared_ptr<IStepCompletion> completion = step->CreateCompletion();
  _activeCompletion = completion;
  if (completion) completion->Begin(_runtime, engine::Action<>(this, &TutorialEngine::OnStepCompleted));
}

void TutorialEngine::PresentHighlight(TutorialStep& step, ITutorialPresenter& presenter) {
  auto* focusPresenter = dynamic_cast<ITutorialFocusPresenter*>(&presenter);
  // Holes need an overlay mode, at least one focus entry and a presenter that can draw them.
  // Otherwise ShowOverlay gets the single target, and it is called for mode None too.
  if (step.overlayMode != TutorialOverlayMode::None && !_runtime.Focus.empty() && focusPresenter) {
    focusPresenter->ShowFocus(&step, _runtime.Focus);
  } else {
    presenter.ShowOverlay(step.overlayMode, step.spotlightPadding, _runtime.UITarget, _runtime.HasWorldTarget,
                          _runtime.WorldTarget, _runtime.WorldSize, _runtime.ExtraHighlights);
  }
}

void TutorialEngine::RefreshLayout() {
  if (!isRunning) return;
  const StepPtr step = _runtime.Step;
  if (!step) return;
  // Highlights may append to Focus, so without clearing, two holes would become four after one
  // refresh.
  _runtime.ClearTargets();
  if (_activeHighlight) _activeHighlight->Reapply(_runtime);
  ITutorialPresenter* presenter = Presenter();
  if (!presenter) return;
  PresentHighlight(*step, *presenter);
  if (auto* relayout = dynamic_cast<ITutorialRelayoutPresenter*>(presenter)) {
    relayout->Relayout(step.get(), HandHasTarget(*step), _runtime.UITarget);
  } else {
    ShowOrHideHand(*step);
    presenter->ShowHint(step.get(), _runtime.UITarget);
  }
}

bool TutorialEngine::HandHasTarget(const TutorialStep& step) const {
  return step.showHand && (_runtime.HasWorldTarget || _runtime.UITarget);
}

void TutorialEngine::ShowOrHideHand(TutorialStep& step) {
  ITutorialPresenter* presenter = Presenter();
  if (!presenter) return;
  if (HandHasTarget(step)) {
    presenter->ShowHand(&step, _runtime.HasWorldTarget, _runtime.WorldTarget, _runtime.WorldSize, _runtime.UITarget);
  } else {
    presenter->HideHand();
  }
}

void TutorialEngine::HidePresentation(ITutorialPresenter* presenter) {
  if (!presenter) return;
  presenter->HideHand();
  presenter->HideHint();
  presenter->HideOverlay();
  presenter->SetRaycastBlocked(false, false);
}

void TutorialEngine::DropActiveParts() {
  // Both members are emptied before the call on their object, so a nested drop does not end or
  // clear the same part again.
  if (const std::shared_ptr<IStepCompletion> completion = std::move(_activeCompletion)) completion->End();
  if (const std::shared_ptr<IHighlightTargetProvider> highlight = std::move(_activeHighlight)) highlight->Clear();
}

void TutorialEngine::OnStepCompleted() {
  if (!isRunning) return;
  // Cleared first, so a repeated completion is ignored and an Abort from a StepEnded listener does
  // not report a second end.
  isRunning = false;
  const StepPtr step = _runtime.Step;
  DropActiveParts();
  ITutorialPresenter* presenter = Presenter();
  HidePresentation(presenter);
  if (auto* hook = dynamic_cast<ITutorialStepPresentationHook*>(presenter)) hook->OnStepPresentationEnd(step.get());
  // Recorded before StepEnded, so a listener that restarts the walk already finds this Once step
  // shown.
  if (step && _sequence->ResolvePlayMode(step.get()) == StepPlayMode::Once) _flags->MarkShown(step->ResolvedStepId());
  _stepEnded.InvokeCatching(LogHandlerException, step, true);
  // A handler may have restarted the walk (a level load inside the end signal).
  if (isRunning || _armedTrigger) return;
  // Read after the listeners have run, so a level change made by one of them is respected.
  const int level = _context->CurrentLevelIndex();
  ++cursor;
  _runtime.Reset();
  WriteRuntimeDependencies();
  AdvanceAndArm(level);
}

// Hides the presentation even when nothing was running. Only a running step gets the end hook and
// StepEnded with false, and it is not marked as shown, so a Once step can play again.
void TutorialEngine::Abort() {
  if (!initialized) return;
  const bool wasRunning = isRunning;
  const StepPtr step = _runtime.Step;
  DropArmedTrigger();
  DropActiveParts();
  ITutorialPresenter* presenter = Presenter();
  HidePresentation(presenter);
  if (wasRunning) {
    if (auto* hook = dynamic_cast<ITutorialStepPresentationHook*>(presenter)) hook->OnStepPresentationEnd(step.get());
    isRunning = false;
    _stepEnded.InvokeCatching(LogHandlerException, step, false);
  }
  _runtime.Reset();
  WriteRuntimeDependencies();
}

}  // namespace BaseUI::Tutorial
