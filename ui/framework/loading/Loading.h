#pragma once
// The loading overlay: a full-screen cover with a progress bar, a rolling handle, a status
// line and an optional show / hide motion. Open tasks drive one progress value that only
// grows, moves smoothly, creeps while nothing reports, keeps the cover up for a minimum
// time and, once every task is complete and the bar is full, holds briefly and hides the
// cover. Revealing (at most once per show) and Hidden tell the screen flow what lies
// beneath is showing. Everything runs on real time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Event.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/tweens/Tween.h"
#include "ui/framework/loading/ILoadingPresentation.h"
#include "ui/framework/loading/ILoadingScreen.h"

namespace engine {
class Object;
class UiSlider;
class UiRect;
class UiText;
class CanvasGroup;
}  // namespace engine

class ViewMotion;

class Loading : public engine::Component, public ILoadingScreen {
 public:
  class LoadingTaskImpl final : public ILoadingTask {
   public:
    LoadingTaskImpl(engine::Handle<Loading> owner, std::string id, float weight);
    bool IsComplete() const override { return _isComplete; }
    void Report(float progress01) override;
    void Complete() override;
    // Disposing a task completes it.
    void Dispose() { Complete(); }
    const std::string& Id() const { return _id; }
    float Weight() const { return _weight; }
    float Progress() const { return _progress; }

   private:
    engine::Handle<Loading> _owner;
    std::string _id;
    float _weight;
    float _progress = 0.0f;
    bool _isComplete = false;
  };

  static constexpr float SliderEpsilon = 0.0005f;
  static constexpr float HandleEpsilonPx = 0.05f;
  static constexpr float MaxPresentationFloor = 6.0f;
  static constexpr float duration = 5.0f;

  // Scene settings.
  engine::Handle<engine::Object> container;
  engine::Handle<engine::UiSlider> slider;
  engine::Curve animationCurve;
  float minLoadDuration = 0.5f;
  float fillSmoothTime = 0.18f;
  float fillMaxStepDt = 0.04f;
  float creepRate = 0.06f;
  float creepCap = 0.9f;
  float completeHold = 0.12f;
  engine::Handle<engine::UiRect> handleRect;
  float handleEdgePadding = 4.0f;
  float handleRollScale = 1.0f;
  float handlePunchScale = 0.2f;
  engine::Handle<engine::UiText> statusText;
  std::string statusLabel = "Loading";
  float statusDotInterval = 0.35f;
  int statusMaxDots = 3;
  engine::Handle<ViewMotion> motion;
  float showFadeDuration = 0.0f;
  bool hideFade = true;
  float hideFadeDuration = 0.18f;
  engine::Handle<engine::UiRect> bgRect;

  engine::Event<>& Shown() { return _shown; }
  engine::Event<>& Revealing() { return _revealing; }
  engine::Event<>& Hidden() { return _hidden; }

  // ILoadingScreen
  bool IsShown() const override;
  bool HasActiveTasks() const override { return _sessionActive; }
  std::shared_ptr<ILoadingTask> BeginTask(const std::string& id, float weight) override;
  void RunWhenHidden(engine::Action<> action) override;

  bool IsHiding() const;
  void ShowView();
  void HideView();

  // What the bar shows now (0..1), and where it is heading.
  float DisplayedProgress() const { return _displayed; }
  float FillTarget() const { return _fillTarget; }
  const std::vector<std::shared_ptr<LoadingTaskImpl>>& Tasks() const { return _tasks; }

  // The older interface, thin wrappers over tasks.
  void Show(engine::Action<> onSliderComplete = {});
  void SetProgress(float t01);
  void Hide();
  void Run(engine::Action<> onCompleteLoadingScreen = {});
  void RunAffterLoad();
  void RunBeforeLoad(engine::Action<> loadStartAction, engine::Action<> loadAction, engine::Action<> onComplete);
  void RunBeforeLoadAsync(std::function<engine::Routine()> loadRoutine, engine::Action<> onComplete);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class LoadingTaskImpl;

  ILoadingPresentation* Presentation() const;
  void StartSession();
  void Rebase();
  float Aggregate() const;
  float MappedTarget() const;
  engine::Routine SessionRoutine();
  void OnTaskCompleted();
  void EndSession();
  void ApplyProgress(float v, bool immediate);
  void PrepareHandle();
  void PunchHandle();
  void BuildStatusFrames();
  void AdvanceStatus(float dt);
  void PutStatusFrame(int frame);
  engine::CanvasGroup* FadeGroup();
  void FinishHide();
  void NotifyHidden();
  void RaiseRevealing();
  void FlushHidden();
  void KillPresentationTweens();
  engine::Routine ReportOverTime(std::shared_ptr<ILoadingTask> task, float from, float to, float seconds, bool complete);
  engine::Routine BeforeLoad(engine::Action<> loadStartAction, engine::Action<> loadAction, engine::Action<> onComplete);
  engine::Routine BeforeLoadAsync(std::function<engine::Routine()> loadRoutine, engine::Action<> onComplete);
  void Guarded(const engine::Action<>& action);

  engine::Event<> _shown;
  engine::Event<> _revealing;
  engine::Event<> _hidden;

  std::vector<std::shared_ptr<LoadingTaskImpl>> _tasks;
  std::vector<engine::Action<>> _hiddenQueue;
  std::vector<engine::Action<>> _hiddenFlush;
  bool _sessionActive = false;
  bool _allDone = false;
  float _fillTarget = 0.0f, _displayed = 0.0f, _fillVel = 0.0f, _creep = 0.0f, _elapsed = 0.0f, _rebaseAgg = 0.0f,
        _rebaseDisplay = 0.0f;
  engine::RoutineHandle _fillRoutine;
  engine::Action<> _onFilled;
  std::shared_ptr<ILoadingTask> _showTask;
  engine::WaitRealSeconds _holdWait{0.12f};
  engine::Tween _showSeq, _hideSeq, _handlePunch;
  float _handleRollDeg = 0.0f;
  engine::Vector3 _handleRestScale = engine::Vector3::one();
  bool _handlePrepared = false;
  std::vector<std::string> _statusFrames;
  int _statusFrame = 0;
  float _statusTimer = 0.0f;
  float _lastPresented = -1.0f;
  bool _shownNotified = false;
  bool _revealNotified = true;
};
