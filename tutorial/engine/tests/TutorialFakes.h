/*
 * Stands in for the parts around TutorialEngine, so a test decides when a step fires or completes
 * and can read back what the engine did. FakeStep hands the engine new ManualTrigger,
 * ManualCompletion and FocusHighlight objects and keeps a pointer to the latest of each, which is
 * how a test reaches them. The context and flags live in memory, and the presenters turn calls
 * into short strings that can be compared as a list.
 */
#pragma once
// Hand-driven steps, triggers and completions, and a presenter that records its calls.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tutorial/engine/TutorialEngine.h"

namespace tutorial_test {

using namespace BaseUI::Tutorial;

// A trigger the test fires by hand (or at once inside Arm).
class ManualTrigger : public IStepTrigger {
 public:
  explicit ManualTrigger(bool fireInArm) : fireInArm_(fireInArm) {}
  // The armed flag is set before firing, because a synchronous Fire can bring the engine back into
  // Disarm; setting it afterwards would leave a released trigger looking armed.
  void Arm(StepRuntime&, engine::Action<> onFire) override {
    onFire_ = std::move(onFire);
    armed = true;
    if (fireInArm_) Fire();
  }
  void Disarm() override {
    onFire_ = nullptr;
    armed = false;
    ++disarms;
  }
  // Fires at most once per Arm. The callback is moved to a local and the member cleared before the
  // call, so the callback may disarm or re-arm this trigger without destroying the function that
  // is running. The armed flag is left for Disarm to reset.
  void Fire() {
    if (!onFire_) return;
    const engine::Action<> f = std::move(onFire_);
    onFire_ = nullptr;
    f();
  }
  bool armed = false;
  int disarms = 0;

 private:
  bool fireInArm_;
  engine::Action<> onFire_;
};

class ManualCompletion : public IStepCompletion {
 public:
  explicit ManualCompletion(bool completeInBegin) : completeInBegin_(completeInBegin) {}
  // The count goes up before a synchronous Complete, which may run the engine's whole ending of
  // the step, End included, before Begin returns.
  void Begin(StepRuntime&, engine::Action<> onComplete) override {
    onComplete_ = std::move(onComplete);
    ++begins;
    if (completeInBegin_) Complete();
  }
  // Only counts; the callback stays in place, so a test can send a completion after the step has
  // ended.
  void End() override { ++ends; }
  // One-shot like the trigger's Fire: a second call finds no callback and does nothing.
  void Complete() {
    const engine::Action<> f = std::move(onComplete_);
    onComplete_ = nullptr;
    if (f) f();
  }
  int begins = 0;
  int ends = 0;

 private:
  bool completeInBegin_;
  engine::Action<> onComplete_;
};

class FocusHighlight : public IHighlightTargetProvider {
 public:
  explicit FocusHighlight(int holes) : holes_(holes) {}
  // Appends without emptying the list, so two applications of 2 holes give 4 unless the caller
  // clears Focus between them. It sets no UI or world target, so holes alone give the hand nothing
  // to point at.
  void Apply(StepRuntime& rt) override {
    for (int i = 0; i < holes_; ++i) rt.Focus.push_back(TutorialFocus::Circle(engine::Rect(0, 0, 10, 10), true, 1));
  }
  void Clear() override { ++clears; }
  int clears = 0;

 private:
  int holes_;
};

// The switches are read when the engine asks for each object, so a test sets them before arming. A
// null last pointer means that object was never created, and each new arming replaces the pointer.
class FakeStep : public TutorialStep {
 public:
  FakeStep(std::string id, int level) {
    stepId = std::move(id);
    levelIndex = level;
  }
  bool CanPlay(ITutorialContext*) override { return canPlay; }
  std::shared_ptr<IStepTrigger> CreateTrigger() override {
    lastTrigger = std::make_shared<ManualTrigger>(fireInArm);
    return lastTrigger;
  }
  std::shared_ptr<IStepCompletion> CreateCompletion() override {
    lastCompletion = std::make_shared<ManualCompletion>(completeInBegin);
    return lastCompletion;
  }
  std::shared_ptr<IHighlightTargetProvider> CreateHighlight() override {
    lastHighlight = std::make_shared<FocusHighlight>(holes);
    return lastHighlight;
  }
  bool canPlay = true;
  bool fireInArm = false;
  bool completeInBegin = false;
  int holes = 0;
  std::shared_ptr<ManualTrigger> lastTrigger;
  std::shared_ptr<ManualCompletion> lastCompletion;
  std::shared_ptr<FocusHighlight> lastHighlight;
};

class FakeContext : public ITutorialContext {
 public:
  int CurrentLevelIndex() override { return level; }
  // Level 1, the starting value, counts as a first play; level 2 and up do not.
  bool IsFirstPlay() override { return level < 2; }
  TransformList GetExtraHighlights(const std::string&) override { return nullptr; }
  int level = 1;
};

class MemoryFlags : public ITutorialFlags {
 public:
  // The map lookup adds a false entry for an unknown id, so asking about a step leaves it unshown
  // but present in the map.
  bool WasShown(const std::string& id) override { return shown[id]; }
  void MarkShown(const std::string& id) override {
    shown[id] = true;
    // Counts calls, not distinct ids: marking the same step twice gives 2. The resets leave this
    // count alone.
    ++marks;
  }
  void Reset(const std::string& id) override { shown.erase(id); }
  // A null list resets nothing here.
  void ResetAll(const std::vector<std::string>* ids) override {
    if (ids)
      for (const auto& id : *ids) Reset(id);
  }
  std::map<std::string, bool> shown;
  int marks = 0;
};

class RecordingPresenter : public ITutorialPresenter, public ITutorialFocusPresenter, public ITutorialTapSource {
 public:
  engine::Event<engine::Vector2>& OverlayTapped() override { return tapped; }
  engine::Event<engine::Vector2> tapped;
  void ShowHint(TutorialStep*, UiTarget) override { calls.push_back("ShowHint"); }
  void HideHint() override { calls.push_back("HideHint"); }
  void ShowHand(TutorialStep*, bool, engine::Vector3, engine::Vector3, UiTarget) override { calls.push_back("ShowHand"); }
  void HideHand() override { calls.push_back("HideHand"); }
  void ShowOverlay(TutorialOverlayMode mode, engine::Vector2, UiTarget, bool, engine::Vector3, engine::Vector3,
                   TransformList) override {
    // Every mode other than None is recorded as Dark, so tests cannot tell those modes apart by
    // this string.
    calls.push_back(std::string("ShowOverlay:") + (mode == TutorialOverlayMode::None ? "None" : "Dark"));
  }
  void HideOverlay() override { calls.push_back("HideOverlay"); }
  void SetRaycastBlocked(bool blocked, bool) override { calls.push_back(blocked ? "Block" : "Unblock"); }
  void ShowFocus(TutorialStep*, const std::vector<TutorialFocus>& focus) override {
    calls.push_back("ShowFocus:" + std::to_string(focus.size()));
  }
  std::vector<std::string> calls;
};

// Behaves as its base but also offers Relayout, which makes the engine move the hand and hint on a
// layout refresh instead of sending HideHand and ShowHint.
class RelayoutPresenter : public RecordingPresenter, public ITutorialRelayoutPresenter {
 public:
  void Relayout(TutorialStep*, bool handHasTarget, UiTarget) override {
    // The suffix records whether the hand had a target.
    calls.push_back(handHasTarget ? "Relayout:hand" : "Relayout");
  }
};

}  // namespace tutorial_test
