/*
 * Turns the progress of weighted tasks into a smoothed bar and takes the cover through show, fill,
 * hold and hide. BeginTask opens a session or joins the running one; SessionRoutine then polls the
 * tasks each frame, and a task calls back only when it completes. At the end of a session
 * EndSession drops the tasks and HideView plays the sequence that leads to FinishHide. Hide and
 * OnDisable cut this short, and these paths meet in NotifyHidden, which raises the events and runs
 * the queued actions. Callbacks may open a new session, so state is cleared before they run.
 */
#include "ui/framework/loading/Loading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTweens.h"
#include "ui/framework/views/ViewMotion.h"

using engine::Action;

// ---- tasks --------------------------------------------------------------------------

Loading::LoadingTaskImpl::LoadingTaskImpl(engine::Handle<Loading> owner, std::string id, float weight)
    : _owner(owner), _id(std::move(id)), _weight(std::max(0.0001f, weight)) {}

// A lower report is ignored: 0.6 followed by 0.4 stays at 0.6. Reporting 1 fills the task but does
// not complete it.
void Loading::LoadingTaskImpl::Report(float progress01) {
  if (_isComplete) return;
  _progress = std::max(_progress, engine::Clamp01(progress01));
}

void Loading::LoadingTaskImpl::Complete() {
  if (_isComplete) return;
  _progress = 1.0f;
  // Set before the owner is told, because OnTaskCompleted checks every task, this one included.
  _isComplete = true;
  if (Loading* owner = _owner.Get()) owner->OnTaskCompleted();
}

// ---- reads --------------------------------------------------------------------------

bool Loading::IsShown() const {
  const engine::Object* c = container.Get();
  return c && c->ActiveInHierarchy();
}

bool Loading::IsHiding() const { return _hideSeq.IsPlaying(); }

ILoadingPresentation* Loading::Presentation() const { return dynamic_cast<ILoadingPresentation*>(motion.Get()); }

// An exception is logged and goes no further, so EndSession still reaches HideView and FlushHidden
// still runs the remaining actions.
void Loading::Guarded(const Action<>& action) {
  if (!action) return;
  try {
    action();
  } catch (...) {
    engine::Log::Exception(std::current_exception(), this);
  }
}

// ---- lifecycle ----------------------------------------------------------------------

void Loading::OnCreate() {
  if (engine::UiSlider* s = slider.Get()) {
    s->SetInteractable(false);
    s->transition = engine::SelectableTransition::None;
    s->SetValueWithoutNotify(0.0f);
  }
  // Must precede ApplyProgress, which places the handle by a position measured from the parent's
  // left edge.
  PrepareHandle();
  BuildStatusFrames();
  ApplyProgress(0.0f, true);
}

void Loading::OnStart() {
  engine::UiRect* bg = bgRect.Get();
  if (!bg) return;
  const float h = static_cast<float>(engine::Screen::Height());
  // Only very narrow screens get the fixed size: 1080 by 2800 is about 0.39 and does, 1080 by 2400
  // is 0.45 and does not.
  if (h <= 0.0f || static_cast<float>(engine::Screen::Width()) / h < 0.4f) bg->SetSizeDelta({3152.0f, 3018.0f});
}

// Open tasks are dropped without being completed. NotifyHidden comes last, so listeners see the
// session already closed.
void Loading::OnDisable() {
  _sessionActive = false;
  _allDone = false;
  _tasks.clear();
  if (_fillRoutine) StopRoutine(_fillRoutine);
  _fillRoutine = {};
  KillPresentationTweens();
  if (ViewMotion* m = motion.Get()) m->CancelAndRest();
  NotifyHidden();
}

void Loading::OnDestroy() {
  KillPresentationTweens();
  if (engine::UiRect* h = handleRect.Get()) h->SetLocalScale(_handleRestScale);
}

void Loading::KillPresentationTweens() {
  for (engine::Tween* t : {&_showSeq, &_hideSeq, &_handlePunch}) {
    if (*t) t->Kill();
    t->Reset();
  }
}

// ---- tasks and sessions -------------------------------------------------------------

std::shared_ptr<ILoadingTask> Loading::BeginTask(const std::string& id, float weight) {
  // The owner must be active before StartSession, which starts the fill routine only on an active,
  // enabled component.
  if (!Owner().ActiveSelf()) Owner().SetActive(true);
  auto task = std::make_shared<LoadingTaskImpl>(HandleAs<Loading>(), id, weight);
  // Added before Rebase, so the new weight already counts in the baseline it takes.
  _tasks.push_back(task);
  if (_sessionActive) {
    Rebase();
  } else {
    StartSession();
  }
  return task;
}

void Loading::Rebase() {
  _rebaseAgg = Aggregate();
  _rebaseDisplay = _fillTarget;
}

// The mean is weighted: weights 1 and 3 at progress 1 and 0.5 give 2.5 / 4 = 0.625. An empty list
// counts as full.
float Loading::Aggregate() const {
  float sumW = 0.0f, sum = 0.0f;
  for (const auto& t : _tasks) {
    sumW += t->Weight();
    sum += t->Weight() * t->Progress();
  }
  if (sumW <= 0.0001f) return 1.0f;
  return sum / sumW;
}

// Maps the aggregate gained since the last rebase onto the part of the bar still empty, so a
// joining task does not pull the bar back. With one task at 0.6 and the bar heading for 0.6, a
// second of equal weight drops the aggregate to 0.3. When it climbs to 0.65, the target is 0.6 +
// 0.35 * 0.4 / 0.7 = 0.8.
float Loading::MappedTarget() const {
  const float agg = Aggregate();
  if (agg <= _rebaseAgg) return _rebaseDisplay;
  if (1.0f - _rebaseAgg <= 0.0001f) return 1.0f;
  return _rebaseDisplay + (agg - _rebaseAgg) * (1.0f - _rebaseDisplay) / (1.0f - _rebaseAgg);
}

void Loading::StartSession() {
  _sessionActive = true;
  _allDone = false;
  _statusFrame = 0;
  _statusTimer = 0.0f;
  // With both rebase values at 0, MappedTarget returns the plain aggregate until another task
  // joins.
  _fillTarget = _displayed = _fillVel = _creep = _elapsed = _rebaseAgg = _rebaseDisplay = 0.0f;
  ApplyProgress(0.0f, true);
  ShowView();
  if (_fillRoutine) StopRoutine(_fillRoutine);
  _fillRoutine = {};
  // On a disabled component no routine runs, and OnTaskCompleted ends the session itself.
  if (IsActiveAndEnabled()) _fillRoutine = StartRoutine(SessionRoutine());
}

engine::Routine Loading::SessionRoutine() {
  ILoadingPresentation* p = Presentation();
  const float presMin = p ? std::clamp(p->MinShowDuration(), 0.0f, MaxPresentationFloor) : 0.0f;
  const float minTime = std::max({0.05f, minLoadDuration, presMin});
  const float smooth = std::max(0.02f, fillSmoothTime);
  const float maxStep = std::max(0.005f, fillMaxStepDt);
  const float maxSpeed = 1.0f / minTime;
  for (;;) {
    // A long frame counts only up to maxStep, so a 0.5 s stall moves the bar by 0.04 s at the
    // default setting. The minimum time is measured in these capped steps and can therefore last
    // longer on the clock.
    const float dt = std::min(engine::Time::UnscaledDeltaTime(), maxStep);
    _elapsed += dt;
    float candidate = 1.0f;
    if (!_allDone) {
      // The creep keeps the bar moving while nothing reports: at 0.06 per second it needs 15 s to
      // reach the default cap of 0.9. Real progress takes over as soon as it is larger.
      _creep = std::min(creepCap, _creep + dt * creepRate);
      candidate = std::max(MappedTarget(), _creep);
    }
    _fillTarget = std::max(_fillTarget, candidate);
    _displayed = engine::SmoothDamp(_displayed, _fillTarget, _fillVel, smooth, dt, maxSpeed);
    ApplyProgress(_displayed, false);
    AdvanceStatus(dt);
    // SmoothDamp only closes in on its target, so 0.997 counts as full and the next line snaps the
    // bar to 1.
    if (_allDone && _displayed >= 0.997f && _elapsed >= minTime) {
      ApplyProgress(1.0f, true);
      PunchHandle();
      if (completeHold > 0.0f) {
        _holdWait.seconds = completeHold;
        co_await _holdWait;
      }
      // Cleared before EndSession, whose callback may begin a new session: StartSession stops
      // whatever this handle holds, and that would be this routine while it is still running.
      _fillRoutine = {};
      EndSession();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void Loading::OnTaskCompleted() {
  if (!_sessionActive || _tasks.empty()) return;
  for (const auto& t : _tasks) {
    if (!t->IsComplete()) return;
  }
  _allDone = true;
  if (!_fillRoutine) EndSession();
}

// The callback is moved out and the show task released first, so a callback that calls Show gets a
// fresh task and keeps its own new callback. If it opened a session, HideView sees that and leaves
// the cover up.
void Loading::EndSession() {
  _sessionActive = false;
  _allDone = false;
  _tasks.clear();
  Action<> filled = std::move(_onFilled);
  _onFilled = {};
  _showTask.reset();
  Guarded(filled);
  HideView();
}

// ---- drawing the value --------------------------------------------------------------

void Loading::ApplyProgress(float v, bool immediate) {
  if (engine::UiSlider* s = slider.Get()) {
    if (immediate || std::fabs(s->value() - v) >= SliderEpsilon) s->SetValueWithoutNotify(v);
  }
  if (engine::UiRect* h = handleRect.Get()) {
    engine::Transform* parentT = h->Transform().parent();
    engine::UiRect* parent = parentT ? parentT->Owner().GetComponent<engine::UiRect>() : nullptr;
    if (parent) {
      const float parentW = parent->rect().width;
      const float w = h->rect().width;
      const engine::Vector2 pivot = h->pivot();
      // The handle's edges stay inside the padding whatever its pivot. A 40 wide handle with pivot
      // 0.5 in a 400 wide parent, padding 4, travels from 24 to 376, and a value of 0.5 puts it at
      // 200. A parent too narrow for that centres it.
      const float lo = handleEdgePadding + w * pivot.x;
      const float hi = parentW - handleEdgePadding - w * (1.0f - pivot.x);
      const float x = hi < lo ? parentW * 0.5f : lo + (hi - lo) * engine::Clamp01(v);
      const engine::Vector2 at = h->anchoredPosition();
      if (immediate || std::fabs(x - at.x) >= HandleEpsilonPx) {
        if (w > 0.01f && handleRollScale > 0.0f) {
          // Rolls like a wheel of diameter w: moving right by w * pi turns it by -360 degrees at
          // roll scale 1.
          _handleRollDeg += (x - at.x) / (w * -std::numbers::pi_v<float>) * 360.0f * handleRollScale;
          h->SetZRotation(_handleRollDeg);
        }
        h->SetAnchoredPosition({x, at.y});
      }
    }
  }
  if (ILoadingPresentation* p = Presentation()) {
    if (immediate || std::fabs(v - _lastPresented) >= SliderEpsilon) {
      _lastPresented = v;
      p->OnLoadingProgress(engine::Clamp01(v));
    }
  }
}

// Takes the handle away from the slider, since ApplyProgress positions it from here on. The
// prepared flag is set only once a handle is found.
void Loading::PrepareHandle() {
  if (_handlePrepared) return;
  engine::UiSlider* s = slider.Get();
  if (!handleRect && s) handleRect = s->handleRect;
  engine::UiRect* h = handleRect.Get();
  if (!h) return;
  _handlePrepared = true;
  if (s) s->handleRect = {};
  if (h->anchorMin().x != 0.0f || h->anchorMax().x != 0.0f) {
    // Read before the anchors change, because a size delta is relative to them; the width is then
    // written back as a fixed size.
    const float width = h->rect().width;
    h->SetAnchors({0.0f, h->anchorMin().y}, {0.0f, h->anchorMax().y});
    h->SetSizeDelta({width, h->sizeDelta().y});
  }
  _handleRestScale = h->localScale();
  _handleRollDeg = h->zRotation();
}

void Loading::PunchHandle() {
  engine::UiRect* h = handleRect.Get();
  if (!h || handlePunchScale <= 0.0f) return;
  if (_handlePunch) _handlePunch.Kill();
  // Back to the rest scale first, so a punch that interrupts another does not start from a
  // distorted size.
  h->SetLocalScale(_handleRestScale);
  engine::Handle<engine::UiRect> target = engine::HandleOf(*h);
  const engine::Vector3 rest = _handleRestScale;
  _handlePunch = engine::Tweens::PunchScale(h->Transform(), engine::Vector3::one() * handlePunchScale, 0.28f, 6, 0.65f)
                     .Unscaled()
                     .WhenKilled([target, rest] {
                       if (engine::UiRect* r = target.Get()) r->SetLocalScale(rest);
                     });
  if (engine::Object* c = container.Get()) _handlePunch.BindTo(*c);
}

// Builds the texts once: "Loading" with 3 dots gives four frames, from no dots to three. A
// negative maximum leaves the bare label.
void Loading::BuildStatusFrames() {
  _statusFrames.clear();
  if (!statusText) return;
  const int dots = statusMaxDots < 0 ? 0 : statusMaxDots;
  for (int i = 0; i <= dots; ++i) _statusFrames.push_back(statusLabel + std::string(static_cast<std::size_t>(i), '.'));
}

void Loading::PutStatusFrame(int frame) {
  engine::UiText* text = statusText.Get();
  if (!text || _statusFrames.empty()) return;
  _statusFrame = frame % static_cast<int>(_statusFrames.size());
  text->text = _statusFrames[static_cast<std::size_t>(_statusFrame)];
}

void Loading::AdvanceStatus(float dt) {
  // A zero interval has to leave here, as the loop below would never end.
  if (_statusFrames.size() < 2 || statusDotInterval <= 0.0f) return;
  _statusTimer += dt;
  while (_statusTimer >= statusDotInterval) {
    _statusTimer -= statusDotInterval;
    PutStatusFrame(_statusFrame + 1);
  }
}

// ---- the cover ----------------------------------------------------------------------

engine::CanvasGroup* Loading::FadeGroup() {
  engine::Object* c = container.Get();
  if (!c) return nullptr;
  engine::CanvasGroup* g = c->GetComponent<engine::CanvasGroup>();
  return g ? g : &c->AddComponent<engine::CanvasGroup>();
}

// A show during a hide cancels the hide and lets Revealing fire again. Shown is not raised twice,
// as Hidden was not raised in between. A cover that is up and not hiding is left alone.
void Loading::ShowView() {
  if (IsHiding()) {
    _hideSeq.Kill();
    _hideSeq.Reset();
    if (engine::CanvasGroup* g = FadeGroup()) g->alpha = 1.0f;
    _revealNotified = false;
  } else if (IsShown()) {
    return;
  }
  PutStatusFrame(0);
  engine::Object* c = container.Get();
  if (!c) return;
  const bool wasShown = IsShown();
  c->SetActive(true);
  // Asked again after activation, because a container under an inactive parent is still not shown.
  if (!wasShown && IsShown()) {
    _shownNotified = true;
    _revealNotified = false;
    _shown.InvokeCatching([this](std::exception_ptr e) { engine::Log::Exception(e, this); });
  }
  engine::CanvasGroup* g = FadeGroup();
  g->blocksRaycasts = true;
  if (_showSeq) _showSeq.Kill();
  if (showFadeDuration > 0.0f) {
    g->alpha = 0.0f;
    _showSeq = engine::UiTweens::Fade(*g, 1.0f, showFadeDuration).WithEase(engine::Ease::OutQuad).Unscaled().BindTo(*c);
  } else {
    g->alpha = 1.0f;
  }
  if (ViewMotion* m = motion.Get()) m->PlayShow();
}

void Loading::HideView() {
  if (!IsShown() || IsHiding()) return;
  if (_sessionActive) {
    engine::Log::Warning("[Loading] HideView() gọi khi phiên còn task dở — bỏ qua. Complete task hoặc dùng Hide().", this);
    return;
  }
  if (_showSeq) _showSeq.Kill();
  ViewMotion* m = motion.Get();
  if (m) m->PlayHide();
  const float motionTime = m ? std::max(0.0f, m->HideDuration()) : 0.0f;
  const float fadeTime = hideFade ? std::max(0.0f, hideFadeDuration) : 0.0f;
  ILoadingPresentation* p = Presentation();
  const float delay = p ? std::clamp(p->HideFadeDelay(), 0.0f, MaxPresentationFloor) : 0.0f;
  const float fadePart = hideFade ? delay + fadeTime : 0.0f;
  // The longer of motion and fade decides. A 0.5 s motion with a 0.1 s delay and a 0.18 s fade
  // reveals at 0.1 and finishes fading at 0.28; a wait of 0.22 then holds FinishHide until 0.5.
  const float total = std::max(motionTime, fadePart);
  engine::Object* c = container.Get();
  if (total <= 0.0f || !c) {
    FinishHide();
    return;
  }
  engine::Handle<Loading> self = HandleAs<Loading>();
  engine::Sequence seq = engine::Tweens::MakeSequence();
  seq.Unscaled().BindTo(*c);
  const float revealAt = hideFade ? delay : 0.0f;
  seq.CallAt(revealAt, [self] {
    if (Loading* l = self.Get()) l->RaiseRevealing();
  });
  if (hideFade && fadeTime > 0.0f) seq.At(revealAt, engine::UiTweens::Fade(*FadeGroup(), 0.0f, fadeTime).WithEase(engine::Ease::OutQuad));
  const float placed = hideFade ? revealAt + fadeTime : 0.0f;
  if (placed < total) seq.Wait(total - placed);
  seq.WhenCompleted([self] {
    if (Loading* l = self.Get()) l->FinishHide();
  });
  _hideSeq = seq;
}

void Loading::FinishHide() {
  _hideSeq.Reset();
  // Alpha is restored for the next show, and the container is switched off before NotifyHidden, so
  // listeners find IsShown false.
  if (engine::CanvasGroup* g = FadeGroup()) g->alpha = 1.0f;
  if (ViewMotion* m = motion.Get()) m->CancelAndRest();
  if (engine::Object* c = container.Get()) c->SetActive(false);
  NotifyHidden();
}

void Loading::RaiseRevealing() {
  if (_revealNotified) return;
  _revealNotified = true;
  _revealing.InvokeCatching([this](std::exception_ptr e) { engine::Log::Exception(e, this); });
}

// Hidden is raised only for a show that raised Shown. RaiseRevealing covers hides that skipped the
// fade and does nothing if the sequence already raised it.
void Loading::NotifyHidden() {
  if (!_shownNotified) return;
  _shownNotified = false;
  RaiseRevealing();
  _hidden.InvokeCatching([this](std::exception_ptr e) { engine::Log::Exception(e, this); });
  FlushHidden();
}

// The queue is swapped out before it runs, so an action that starts a new session and queues
// another does not alter the list being walked; the new one waits for the next hide.
void Loading::FlushHidden() {
  _hiddenFlush.clear();
  std::swap(_hiddenFlush, _hiddenQueue);
  for (const Action<>& a : _hiddenFlush) Guarded(a);
  _hiddenFlush.clear();
}

void Loading::RunWhenHidden(Action<> action) {
  if (!action) return;
  if (!IsShown() && !_sessionActive) {
    Guarded(action);
    return;
  }
  _hiddenQueue.push_back(std::move(action));
}

// ---- the older interface ------------------------------------------------------------

void Loading::Show(Action<> onSliderComplete) {
  // The newest callback replaces the old one, even when the show task is already open and is kept.
  _onFilled = std::move(onSliderComplete);
  if (_showTask && !_showTask->IsComplete()) return;
  _showTask = BeginTask("show", 1.0f);
}

void Loading::SetProgress(float t01) {
  if (!_showTask || _showTask->IsComplete()) _showTask = BeginTask("show", 1.0f);
  // A local copy keeps the task alive, since completing it can reach EndSession, which resets
  // _showTask.
  std::shared_ptr<ILoadingTask> task = _showTask;
  task->Report(engine::Clamp01(t01));
  if (t01 >= 0.999f) task->Complete();
}

// Drops the cover at once, without the minimum time or the fade, and discards the fill callback
// unrun. The hidden queue still runs if the cover had been shown.
void Loading::Hide() {
  if (_fillRoutine) StopRoutine(_fillRoutine);
  _fillRoutine = {};
  _sessionActive = false;
  _allDone = false;
  _tasks.clear();
  _showTask.reset();
  _onFilled = {};
  KillPresentationTweens();
  if (ViewMotion* m = motion.Get()) m->CancelAndRest();
  if (engine::Object* c = container.Get()) c->SetActive(false);
  NotifyHidden();
}

engine::Routine Loading::ReportOverTime(std::shared_ptr<ILoadingTask> task, float from, float to, float seconds,
                                        bool complete) {
  if (seconds <= 0.0f) {
    task->Report(to);
    if (complete) task->Complete();
    co_return;
  }
  float elapsed = 0.0f;
  for (;;) {
    elapsed += engine::Time::UnscaledDeltaTime();
    if (elapsed >= seconds) {
      task->Report(to);
      if (complete) task->Complete();
      co_return;
    }
    float t = engine::Clamp01(elapsed / seconds);
    if (animationCurve.length() > 0) t = animationCurve.Evaluate(t);
    task->Report(from + t * (to - from));
    co_await engine::NextFrame{};
  }
}

void Loading::Run(Action<> onCompleteLoadingScreen) {
  std::shared_ptr<ILoadingTask> task = BeginTask("legacy-run", 1.0f);
  // Queued after BeginTask: with no cover and no session, RunWhenHidden would run the action
  // immediately.
  RunWhenHidden(std::move(onCompleteLoadingScreen));
  StartRoutine(ReportOverTime(task, 0.0f, 1.0f, duration, true));
}

void Loading::RunAffterLoad() {
  std::shared_ptr<ILoadingTask> task = BeginTask("legacy-after-load", 1.0f);
  StartRoutine(ReportOverTime(task, 0.0f, 1.0f, 2.0f, true));
}

void Loading::RunBeforeLoad(Action<> loadStartAction, Action<> loadAction, Action<> onComplete) {
  if (!Owner().ActiveSelf()) Owner().SetActive(true);
  StartRoutine(BeforeLoad(std::move(loadStartAction), std::move(loadAction), std::move(onComplete)));
}

// The start action runs before the cover is requested. The load action runs at the halfway report,
// and the task completes only after the second leg.
engine::Routine Loading::BeforeLoad(Action<> loadStartAction, Action<> loadAction, Action<> onComplete) {
  Guarded(loadStartAction);
  std::shared_ptr<ILoadingTask> task = BeginTask("legacy-before-load", 1.0f);
  RunWhenHidden(std::move(onComplete));
  co_await ReportOverTime(task, 0.0f, 0.5f, 1.0f, false);
  Guarded(loadAction);
  co_await ReportOverTime(task, 0.5f, 1.0f, 0.5f, true);
}

void Loading::RunBeforeLoadAsync(std::function<engine::Routine()> loadRoutine, Action<> onComplete) {
  if (!Owner().ActiveSelf()) Owner().SetActive(true);
  StartRoutine(BeforeLoadAsync(std::move(loadRoutine), std::move(onComplete)));
}

// While the inner routine runs the task stays at 0.5 and only the creep can move the bar. If
// creating that routine throws, the error is logged and the second leg still completes the task.
engine::Routine Loading::BeforeLoadAsync(std::function<engine::Routine()> loadRoutine, Action<> onComplete) {
  std::shared_ptr<ILoadingTask> task = BeginTask("legacy-before-load-async", 1.0f);
  RunWhenHidden(std::move(onComplete));
  co_await ReportOverTime(task, 0.0f, 0.5f, 1.0f, false);
  engine::Routine inner;
  bool haveInner = false;
  if (loadRoutine) {
    try {
      inner = loadRoutine();
      haveInner = true;
    } catch (...) {
      engine::Log::Exception(std::current_exception(), this);
    }
  }
  if (haveInner) co_await inner;
  co_await ReportOverTime(task, 0.5f, 1.0f, 0.5f, true);
}
