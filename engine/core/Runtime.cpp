#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/core/GuardedCall.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineRecord.h"
#include "engine/log/Log.h"

// The runtime's frame: construction and services, hooks, the phases of a frame and the
// application notices. Objects and components: RuntimeLifecycle.cpp; routines and delayed
// calls: RuntimeRoutines.cpp; scenes, load hooks and finding: RuntimeScenes.cpp.

namespace engine {

namespace {

std::uint64_t g_nextRuntimeId = 1;
std::uint64_t g_nextExtensionsKey = 1;

struct ServiceInstaller {
  std::string name;
  std::function<void(Runtime&)> install;
};

std::vector<ServiceInstaller>& ServiceInstallers() {
  static std::vector<ServiceInstaller> list;
  return list;
}

}  // namespace

// --- handles -----------------------------------------------------------------------------

detail::SlotTable detail::g_slotTable;
Runtime* Runtime::current_ = nullptr;

void Runtime::PublishSlots() const {
  if (current_ == this) detail::g_slotTable = {id_, liveGenerations_.data(), liveGenerations_.size()};
}

void Runtime::BecomeCurrent() {
  current_ = this;
  detail::g_currentTime = &time_;
  PublishSlots();
}

SlotRef Runtime::AllocSlot(void* p) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
    liveGenerations_.push_back(0);
    PublishSlots();
  }
  Slot& s = slots_[index];
  s.ptr = p;
  liveGenerations_[index] = s.generation;
  return SlotRef{index, s.generation, id_};
}

void Runtime::FreeSlot(const SlotRef& ref) {
  if (!SlotAlive(ref)) return;
  Slot& s = slots_[ref.index];
  liveGenerations_[ref.index] = 0;
  s.ptr = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  freeSlots_.push_back(ref.index);
}

// --- construction ----------------------------------------------------------------------------

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : id_(g_nextRuntimeId++),
      extensionsKey_(g_nextExtensionsKey++),
      previous_(current_),
      headless_(options.headless),
      headlessFrameSeconds_(options.headlessFrameSeconds),
      clock_(std::move(options.clock)) {
  if (!clock_) {
    if (headless_) {
      clock_ = std::make_unique<ManualClock>();
    } else {
      clock_ = std::make_unique<SystemClock>();
    }
  }
  BecomeCurrent();
  const auto installers = ServiceInstallers();
  for (const auto& s : installers) Guard(nullptr, [&] { s.install(*this); });
}

void Runtime::AddServiceInstaller(std::string name, std::function<void(Runtime&)> install) {
  auto& list = ServiceInstallers();
  for (auto& s : list) {
    if (s.name == name) {
      s.install = std::move(install);
      return;
    }
  }
  list.push_back({std::move(name), std::move(install)});
}

Runtime::~Runtime() {
  inFrame_ = true;  // late requests from tear-down calls must not load scenes
  std::vector<Object*> all;
  for (Object* r : roots_) all.push_back(r);
  TearDownMany(all);
  graveyard_.clear();
  componentGraveyard_.clear();
  routines_.clear();
  objects_.clear();
  // Services go last, newest first: components removed themselves from them above.
  while (!extensions_.empty()) {
    ExtensionsChanged();
    extensions_.pop_back();
  }
  ExtensionsChanged();
  if (previous_) {
    previous_->BecomeCurrent();
  } else {
    current_ = nullptr;
    detail::g_currentTime = nullptr;
    detail::g_slotTable = {};
  }
}

void Runtime::NoRuntime() { throw std::logic_error("no engine runtime exists"); }

bool Runtime::Guard(const ILogContext* context, const std::function<void()>& fn) {
  return detail::GuardedCall(context, fn);
}

// --- extensions ------------------------------------------------------------------------------

RuntimeExtension* Runtime::FindExtensionByType(std::type_index t) const {
  // Within one binary a type's name is one string: comparing its address finds it without
  // comparing the names of every extension before it.
  const char* name = t.name();
  for (const auto& [type, ext] : extensions_) {
    if (type.name() == name) return ext.get();
  }
  for (const auto& [type, ext] : extensions_) {
    if (type == t) return ext.get();
  }
  return nullptr;
}

void Runtime::AddExtension(std::type_index t, std::unique_ptr<RuntimeExtension> e) {
  extensions_.emplace_back(t, std::move(e));
  ExtensionsChanged();
}

void Runtime::ExtensionsChanged() {
  extensionsKey_ = g_nextExtensionsKey++;
}

// --- ordering and phases -----------------------------------------------------------------------

const std::vector<Component*>& Runtime::Ordered() {
  if (orderedDirty_) {
    CompactComponents();
    ordered_ = components_;
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    orderedDirty_ = false;
  }
  return ordered_;
}

bool Runtime::Runnable(const Component* c) const {
  return SlotAlive(c->slot_) && !c->destroyRequested_ && !c->owner_->destroyRequested_ && c->enableCalled_ &&
         c->started_;
}

// Notices walk a snapshot: calls may add or destroy components (and hooks) mid-pass.
template <class Fn>
void Runtime::ForEachOrdered(Fn&& fn) {
  ScratchLists<Component*>::Lease snapshot(componentLists_);
  *snapshot = Ordered();
  for (Component* c : *snapshot) fn(c);
}

// The phases walk their own lists; a component that leaves mid-walk (disabled, destroyed, its
// object asked to be destroyed) is skipped, so every member reached is runnable.
void Runtime::RunPhase(FramePhase phase, RunList* list) {
  if (HasHooks(phase, true)) RunHooks(phase, true);
  if (list) {
    list->Walk([&](Component* c, RunList::Call call) {
      assert(Runnable(c));
      detail::GuardedCall(c, [&] { call(c); });
    });
  }
  if (HasHooks(phase, false)) RunHooks(phase, false);
}

std::size_t Runtime::ListedComponents(FramePhase phase) const {
  switch (phase) {
    case FramePhase::Update: return updateList_.Size();
    case FramePhase::PhysicsStep: return physicsList_.Size();
    case FramePhase::LateUpdate: return lateList_.Size();
    case FramePhase::Gui: return guiList_.Size();
    default: return 0;
  }
}

// A pass's call: one thunk per pass, made as the component joins, that reaches the override
// of the component's own type through its vtable. It is standard C++, the same on every compiler.
template <void (Component::*Call)()>
RunList::Call Runtime::PassCall(Component&) {
  return [](Component* m) { (m->*Call)(); };
}

void Runtime::JoinPhases(Component& c) {
  const std::uint8_t missing = c.phases_ & static_cast<std::uint8_t>(~c.listed_);
  if (!missing) return;
  const RunList::Key key = KeyOf(c);
  if (missing & detail::PhaseUpdate) updateList_.Join(&c, PassCall<&Component::OnUpdate>(c), key);
  if (missing & detail::PhasePhysicsStep) physicsList_.Join(&c, PassCall<&Component::OnPhysicsStep>(c), key);
  if (missing & detail::PhaseLateUpdate) lateList_.Join(&c, PassCall<&Component::OnLateUpdate>(c), key);
  if (missing & detail::PhaseGui) guiList_.Join(&c, PassCall<&Component::OnGui>(c), key);
  c.listed_ |= missing;
}

void Runtime::LeavePhases(Component& c) {
  if (!c.listed_) return;
  const RunList::Key key = KeyOf(c);
  if (c.listed_ & detail::PhaseUpdate) updateList_.Leave(key);
  if (c.listed_ & detail::PhasePhysicsStep) physicsList_.Leave(key);
  if (c.listed_ & detail::PhaseLateUpdate) lateList_.Leave(key);
  if (c.listed_ & detail::PhaseGui) guiList_.Leave(key);
  c.listed_ = 0;
}

void Runtime::Unqueue(Component& c) {
  if (!c.pendingStart_) return;
  startQueue_.Leave(KeyOf(c));
  c.pendingStart_ = false;
}

void Runtime::EnableCalled(Component& c) {
  if (c.started_) {
    JoinPhases(c);
  } else if (!c.pendingStart_) {
    startQueue_.Join(&c, nullptr, KeyOf(c));
    c.pendingStart_ = true;
  }
}

void Runtime::DisableCalled(Component& c) {
  LeavePhases(c);
  Unqueue(c);
}

// A component that became startable during the pass is started in it when it comes later in
// the order and existed when the pass began, else in the next pass.
void Runtime::RunPendingStarts() {
  const std::uint64_t passStart = nextSequence_;
  startQueue_.Walk([&](Component* c, RunList::Call) {
    if (c->sequence_ >= passStart) return;
    Unqueue(*c);
    if (!SlotAlive(c->slot_) || c->started_ || !c->enableCalled_ || c->destroyRequested_ ||
        c->owner_->destroyRequested_)
      return;
    c->started_ = true;
    JoinPhases(*c);
    detail::GuardedCall(c, [&] { c->OnStart(); });
  });
}

int Runtime::AddHook(FramePhase phase, int order, std::function<void()> hook) {
  return InsertHook(phase, order, std::move(hook), nullptr);
}

int Runtime::AddPhysicsHook(int order, std::function<void(float)> hook) {
  return InsertHook(FramePhase::PhysicsStep, order, nullptr, std::move(hook));
}

int Runtime::InsertHook(FramePhase phase, int order, std::function<void()> fn, std::function<void(float)> physics) {
  auto hook = std::make_shared<Hook>();
  hook->id = nextHookId_++;
  hook->phase = phase;
  hook->order = order;
  hook->fn = std::move(fn);
  hook->physics = std::move(physics);
  const auto at = std::upper_bound(hooks_.begin(), hooks_.end(), hook, [](const auto& a, const auto& b) {
    return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
  });
  const int id = hook->id;
  hooks_.insert(at, std::move(hook));
  HookRunsChanged();
  return id;
}

int Runtime::AddNoticeHook(ApplicationNotice notice, std::function<void()> hook) {
  const int id = nextHookId_++;
  noticeHooks_.push_back({id, notice, std::move(hook)});
  return id;
}

void Runtime::RunNoticeHooks(ApplicationNotice notice) {
  const auto hooks = noticeHooks_;  // a hook may add or remove hooks
  for (const NoticeHook& h : hooks) {
    if (h.notice == notice && h.fn) Guard(nullptr, h.fn);
  }
}

void Runtime::RemoveHook(int id) {
  std::erase_if(noticeHooks_, [id](const NoticeHook& h) { return h.id == id; });
  for (auto it = hooks_.begin(); it != hooks_.end();) {
    if ((*it)->id != id) {
      ++it;
      continue;
    }
    (*it)->removed = true;  // a pass holding it in its snapshot skips it
    if (hookPasses_ > 0) retiredHooks_.push_back(std::move(*it));
    it = hooks_.erase(it);
    HookRunsChanged();
  }
}

// Sorts the hooks into their pass choices, keeping their order (phase, order, age) in each.
// A pass running now walks the old runs: they are kept until the outermost pass ends.
void Runtime::RebuildHookRuns() {
  if (hookPasses_ > 0) retiredRuns_.push_back(std::move(hookRuns_));
  hookRunStart_.fill(0);
  const auto eachChoice = [](const Hook& h, auto&& fn) {
    if (h.fn) fn(HookChoice(h.phase, h.order < 0, false));
    if (h.physics) fn(HookChoice(h.phase, h.order < 0, true));
  };
  for (const auto& h : hooks_) eachChoice(*h, [&](int choice) { ++hookRunStart_[choice + 1]; });
  for (int i = 0; i < HookChoices; ++i) hookRunStart_[i + 1] += hookRunStart_[i];
  hookRuns_.clear();
  hookRuns_.resize(hookRunStart_[HookChoices]);
  std::array<std::uint32_t, HookChoices> fill{};
  std::copy_n(hookRunStart_.begin(), HookChoices, fill.begin());
  for (const auto& h : hooks_) eachChoice(*h, [&](int choice) { hookRuns_[fill[choice]++] = h.get(); });
  hookRunsDirty_ = false;
  hookMask_ = 0;
  for (int i = 0; i < HookChoices; ++i) {
    if (hookRunStart_[i] != hookRunStart_[i + 1]) hookMask_ |= std::uint64_t{1} << i;
  }
}

// A pass walks its run in place: its hooks may add and remove hooks, which rebuilds the runs
// into a new list while this one stays until the outermost pass ends, so the pass sees the
// hooks it began with (skipping the removed ones) without copying them.
template <class Call>
void Runtime::EachHook(int choice, Call&& call) {
  if (hookRunsDirty_) RebuildHookRuns();
  const std::uint32_t begin = hookRunStart_[choice], end = hookRunStart_[choice + 1];
  if (begin == end) return;
  struct Pass {
    Runtime& rt;
    explicit Pass(Runtime& r) : rt(r) { ++rt.hookPasses_; }
    ~Pass() {
      if (--rt.hookPasses_ == 0 && (!rt.retiredHooks_.empty() || !rt.retiredRuns_.empty())) {
        rt.retiredHooks_.clear();
        rt.retiredRuns_.clear();
      }
    }
  };
  Pass pass(*this);
  Hook* const* const run = hookRuns_.data();
  for (std::uint32_t i = begin; i < end; ++i) {
    Hook* h = run[i];
    if (!h->removed) call(*h);
  }
}

// Called when the mask shows hooks (or a re-split pending): most passes have none, which the
// caller answers without entering here.
void Runtime::RunHooks(FramePhase phase, bool before) {
  EachHook(HookChoice(phase, before, false), [](const Hook& h) { detail::GuardedCall(nullptr, h.fn); });
}

void Runtime::RunPhysicsHooks(float dt, bool before) {
  EachHook(HookChoice(FramePhase::PhysicsStep, before, true),
           [dt](const Hook& h) { detail::GuardedCall(nullptr, [&] { h.physics(dt); }); });
}

void Runtime::PhysicsStep(float dt, bool componentCalls) {
  time_.inPhysicsStep = true;
  time_.stepDelta = dt;
  time_.fixedTime += dt;
  RunPhysicsHooks(dt, true);
  if (componentCalls) {
    physicsList_.Walk([&](Component* c, RunList::Call call) {
      assert(Runnable(c));
      detail::GuardedCall(c, [&] { call(c); });
    });
  }
  RunPhysicsHooks(dt, false);
  if (!routines_.empty()) ResumeRoutines(RoutineWaitKind::PhysicsStep);
  time_.inPhysicsStep = false;
}

void Runtime::SimulatePhysics(float dt) {
  const bool was = time_.inPhysicsStep;
  PhysicsStep(dt, false);
  time_.inPhysicsStep = was;
}

// --- the frame -------------------------------------------------------------------------------

void Runtime::Step() { Step(headlessFrameSeconds_); }

void Runtime::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
  const int frames = static_cast<int>(std::ceil(seconds / headlessFrameSeconds_ - 1e-6));
  StepFrames(frames);
}

void Runtime::Step(double frameSeconds) {
  if (inFrame_)
    throw std::logic_error("a frame is already running");
  if (frameSeconds < 0)
    frameSeconds = 0;
  if (!loadHooksRan_)
    EnsureStarted();
  inFrame_ = true;
  clock_->OnFrameStep(frameSeconds);

  TimeState& t = time_;
  t.unscaledDeltaTime = frameSeconds;
  t.deltaTime = std::min(frameSeconds, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += frameSeconds;
  ++t.frameCount;

  RunHookPhase(FramePhase::Input);
  RunHookPhase(FramePhase::UiEvents);

  // The work most frames skip is marked so: the frame's common path stays one run of code.
  if (startQueue_.Size() != 0)
    RunPendingStarts();
  t.accumulator += t.deltaTime;
  while (t.fixedDeltaTime > 0 && t.accumulator + TimeEpsilon >= t.fixedDeltaTime) {
    t.accumulator -= t.fixedDeltaTime;
    PhysicsStep(static_cast<float>(t.fixedDeltaTime), true);
  }
  if (t.accumulator < 0)
    t.accumulator = 0;

  MainThreadQueue::Drain();
  if (startQueue_.Size() != 0)
    RunPendingStarts();
  RunPhase(FramePhase::Update, &updateList_);
  // The passes below mostly find nothing to do: an empty list is seen here, so the frame does
  // not enter (and fetch) each of them.
  if (!routines_.empty())
    ResumeRoutines(RoutineWaitKind::Frames);
  if (!delayed_.empty())
    RunDelayedCalls();
  if (!routines_.empty())
    SweepRoutines();
  RunHookPhase(FramePhase::Tweens);
  RunPhase(FramePhase::LateUpdate, &lateList_);
  RunPhase(FramePhase::Gui, &guiList_);
  if (!routines_.empty()) {
    ResumeRoutines(RoutineWaitKind::EndOfFrame);
    SweepRoutines();
  }
  RunHookPhase(FramePhase::EndOfFrame);
  if (!delayedDestroys_.empty() || !pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty())
    RunDeferredDestroys();
  if (!pendingLoads_.empty())
    ProcessPendingLoads();
  RunHookPhase(FramePhase::Draw);

  if (componentsDirty_)
    CompactComponents();
  if (!graveyard_.empty())
    graveyard_.clear();
  if (!componentGraveyard_.empty())
    componentGraveyard_.clear();
  inFrame_ = false;
}

// --- application notices ---------------------------------------------------------------------

void Runtime::SendApplicationPause(bool paused) {
  ForEachOrdered([&](Component* c) {
    if (SlotAlive(c->slot_) && c->enableCalled_) Guard(c, [&] { c->OnApplicationPause(paused); });
  });
  pausedEvent_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); }, paused);
  if (paused) RunNoticeHooks(ApplicationNotice::Pause);
}

void Runtime::SendApplicationFocus(bool focused) {
  ForEachOrdered([&](Component* c) {
    if (SlotAlive(c->slot_) && c->enableCalled_) Guard(c, [&] { c->OnApplicationFocus(focused); });
  });
  focusEvent_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); }, focused);
  if (!focused) RunNoticeHooks(ApplicationNotice::FocusLost);
}

void Runtime::SendLowMemory() {
  ForEachOrdered([&](Component* c) {
    if (SlotAlive(c->slot_) && c->enableCalled_) Guard(c, [&] { c->OnLowMemory(); });
  });
  lowMemoryEvent_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); });
}

void Runtime::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  ForEachOrdered([&](Component* c) {
    if (SlotAlive(c->slot_) && c->enableCalled_) Guard(c, [&] { c->OnApplicationQuit(); });
  });
  quittingEvent_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); });
  RunNoticeHooks(ApplicationNotice::Quit);
}

}  // namespace engine
