#pragma once
// The runtime: owns the scene's objects, runs the frame loop and the physics steps,
// resumes routines, and hosts the engine services (physics, tweens, GUI, input ...) as
// extensions that hook into the phases of a frame.
//
// Frame order: Input, UiEvents, physics steps (each: components, then hooks such as
// simulate and contact notices, then routines waiting for the step), main-thread queue,
// per-frame calls, routines and delayed calls, Tweens, late calls, Gui, end-of-frame
// routines, EndOfFrame hooks, deferred destroys, a pending scene load, Draw.
//
// Hooks of a phase with order < 0 run before the components' calls of that phase, the
// others after. One runtime exists at a time; engine statics reach it through Current().

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RunList.h"
#include "engine/core/ScratchLists.h"
#include "engine/core/TimeState.h"
#include "engine/delegates/Event.h"

namespace engine {

enum class FramePhase { Input, UiEvents, PhysicsStep, Update, Tweens, LateUpdate, Gui, EndOfFrame, Draw };

enum class SceneLoadMode { Single = 0, Additive = 1 };

// Application notices a service can follow with a notice hook.
enum class ApplicationNotice { Pause, FocusLost, Quit };

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class AsyncSceneLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  Event<>& Completed() { return completed_; }

 private:
  friend class Runtime;
  float progress_ = 0.0f;
  bool done_ = false;
  Event<> completed_;
};

// Base of services that live as long as the runtime.
class RuntimeExtension {
 public:
  virtual ~RuntimeExtension() = default;
};

// Hooks that run before the first scene of each runtime: static resets first, then installs.
class LoadHooks {
 public:
  enum class Stage { StaticReset = 0, Install = 1 };
  static void Add(Stage stage, std::string name, std::function<void()> hook);
  static void Remove(const std::string& name);
};

class Runtime {
 public:
  struct Options {
    bool headless = true;
    float headlessFrameSeconds = 1.0f / 60.0f;
    std::unique_ptr<IClock> clock;  // default: ManualClock when headless, else SystemClock
  };

  Runtime();
  explicit Runtime(Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current() {  // throws std::logic_error without a runtime
    if (!current_) NoRuntime();
    return *current_;
  }
  static Runtime* CurrentOrNull() { return current_; }
  std::uint64_t Id() const { return id_; }

  // Runs one frame; without an argument a headless frame (1/60 s by default).
  void Step();
  void Step(double frameSeconds);
  void StepFrames(int frames);
  void StepSeconds(double seconds);  // whole headless frames covering the span
  // Steps physics by hand (script-driven simulation): the PhysicsStep hooks run with dt,
  // component physics-step calls do not.
  void SimulatePhysics(float dt);
  bool Headless() const { return headless_; }
  float HeadlessFrameSeconds() const { return headlessFrameSeconds_; }
  IClock& Clock() { return *clock_; }
  ManualClock* ManualClockOrNull() { return dynamic_cast<ManualClock*>(clock_.get()); }

  // Phase hooks; the id removes them.
  int AddHook(FramePhase phase, int order, std::function<void()> hook);
  void RemoveHook(int id);
  // Physics hooks receive the step length (the fixed step, or Simulate's dt).
  int AddPhysicsHook(int order, std::function<void(float)> hook);
  // Runs after the components' calls and the event's handlers of the notice (pause with
  // paused = true, focus loss, quit); RemoveHook removes it.
  int AddNoticeHook(ApplicationNotice notice, std::function<void()> hook);

  // Services that join every runtime as it is created, in registration order: a service
  // registers once per process (from its own source file), and its installer typically
  // creates its extension, which adds the service's hooks. A later registration under the
  // same name replaces the earlier one.
  static void AddServiceInstaller(std::string name, std::function<void(Runtime&)> install);

  template <class T>
  T& Extension();
  template <class T>
  T* FindExtension() const;

  // Scenes are composed in code: a builder creates the scene's objects.
  void RegisterScene(std::string name, std::function<void()> builder);
  // Loads at the end of the current frame (at once when no frame is running).
  void LoadScene(const std::string& name, SceneLoadMode mode = SceneLoadMode::Single);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
  const SceneInfo& ActiveScene() const { return activeScene_; }
  Event<const SceneInfo&, SceneLoadMode>& SceneLoaded() { return sceneLoaded_; }

  // Application notices: they reach every active, enabled component and the events.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendLowMemory();
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  Event<bool>& ApplicationPaused() { return pausedEvent_; }
  Event<bool>& FocusChanged() { return focusEvent_; }
  Event<>& LowMemory() { return lowMemoryEvent_; }
  Event<>& Quitting() { return quittingEvent_; }

  // Finding things in the loaded scenes (templates are never found).
  template <class T>
  T* FindFirst(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;
  Object* FindWithTag(std::string_view tag) const;  // active objects only
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  Object* FindByName(std::string_view name) const;  // active objects only
  std::vector<Object*> RootObjects() const;
  std::size_t ObjectCount() const { return liveObjects_; }
  // Moves whenever an object or component is asked to be destroyed or torn down at once:
  // caches of what DestroyRequested and GetComponent answer compare it.
  static std::uint64_t DestroyRequestEpoch() { return destroyRequestEpoch_; }
  // Components the phase's pass calls (Update, PhysicsStep, LateUpdate, Gui): started and
  // enabled ones whose type overrides the phase's call; 0 for the other phases.
  std::size_t ListedComponents(FramePhase phase) const;

  // Time state (read through engine::Time).
  using TimeState = detail::TimeState;
  TimeState& TimeData() { return time_; }

  // Runs fn, logging an exception as an entry with the context; answers false if it threw.
  static bool Guard(const ILogContext* context, const std::function<void()>& fn);

 private:
  // The scene classes reach the runtime's bookkeeping through these; game code goes
  // through Object, Component and Transform.
  friend class Object;
  friend class Component;
  friend class Transform;
  friend void detail::SetWait(Routine::Handle h, RoutineWaitKind kind, double until, std::uint64_t frames,
                              std::function<bool()> predicate);

  Object& NewObject(std::string name, bool isTemplate);
  void RegisterComponent(Object& owner, Component& c);
  void Activate(Object& root);  // creation and enable calls for a subtree now active
  void ActivateComponent(Component& c);
  Component* CloneComponent(const Component& source, Object& into);
  void Deactivate(Object& root);  // disable calls and routine stops for a subtree
  void ComponentEnabledChanged(Component& c);
  void RequestDestroy(Object& o);
  void RequestDestroy(Component& c);
  void RequestDestroyDelayed(Object& o, float seconds);
  void DestroyNow(Object& o);
  void DestroyNow(Component& c);
  void AddRoot(Object& o);
  void RemoveRoot(Object& o);
  std::vector<Object*>& Roots() { return roots_; }
  bool SlotAlive(const SlotRef& ref) const {
    return ref.generation != 0 && ref.index < liveGenerations_.size() &&
           liveGenerations_[ref.index] == ref.generation;
  }
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle h);
  void StopRoutinesOf(const Component& owner);
  void Invoke(Component& owner, std::string name, float delay, std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view name, bool all);
  bool IsInvoking(const Component& owner, std::string_view name) const;
  void SetWait(detail::RoutineRecord& record, RoutineWaitKind kind, double until, std::uint64_t frames,
               std::function<bool()> predicate);


  // Time comparisons tolerate the rounding of summed frame times.
  static constexpr double TimeEpsilon = 1e-9;

  // A slot's target and the generation it is issued with next; whether it is live sits in
  // liveGenerations_, the table handles read.
  struct Slot {
    void* ptr = nullptr;
    std::uint32_t generation = 1;
  };
  // A pass reads the removed flag and the call: a plain hook's both lie in its first line.
  struct alignas(64) Hook {
    bool removed = false;
    FramePhase phase = FramePhase::Update;
    int id = 0;
    int order = 0;
    std::function<void()> fn;
    std::function<void(float)> physics;
  };
  struct Delayed {
    SlotRef owner;
    Component* component;
    std::string name;
    double due;
    std::uint64_t seq;
    std::function<void()> call;
  };
  struct DelayedDestroy {
    SlotRef object;
    double due;
  };

  [[noreturn]] static void NoRuntime();
  void BecomeCurrent();
  void PublishSlots() const;
  SlotRef AllocSlot(void* p);
  void FreeSlot(const SlotRef& ref);
  void RunHooks(FramePhase phase, bool before);
  // A pass's hooks: one phase's, before or after the components' calls, of one kind.
  static constexpr int HookChoices = 2 * 2 * (static_cast<int>(FramePhase::Draw) + 1);
  static int HookChoice(FramePhase phase, bool before, bool physics) {
    return (static_cast<int>(phase) * 2 + (before ? 1 : 0)) * 2 + (physics ? 1 : 0);
  }
  void RebuildHookRuns();
  // A change of the hooks: every pass looks into its run again, which re-splits the runs.
  void HookRunsChanged() {
    hookRunsDirty_ = true;
    hookMask_ = ~std::uint64_t{0};
  }
  // Whether a pass's plain hooks may be there: true also while the runs await a re-split.
  bool HasHooks(FramePhase phase, bool before) const {
    return hookMask_ & (std::uint64_t{1} << HookChoice(phase, before, false));
  }
  // A pass of a phase without component calls: its hooks, before and after, when it has any.
  void RunHookPhase(FramePhase phase) {
    const std::uint64_t bits = (std::uint64_t{1} << HookChoice(phase, true, false)) |
                               (std::uint64_t{1} << HookChoice(phase, false, false));
    if (hookMask_ & bits) RunPhase(phase, nullptr);
  }
  template <class Call>
  void EachHook(int choice, Call&& call);
  void RunPhysicsHooks(float dt, bool before);
  void PhysicsStep(float dt, bool componentCalls);
  void RunPendingStarts();
  const std::vector<Component*>& Ordered();
  template <class Fn>
  void ForEachOrdered(Fn&& fn);
  // The per-phase lists and the start queue follow a component's enable calls.
  static RunList::Key KeyOf(const Component& c) { return {c.order_, c.sequence_}; }
  void EnableCalled(Component& c);
  void DisableCalled(Component& c);
  void JoinPhases(Component& c);
  template <void (Component::*Call)()>
  static RunList::Call PassCall(Component& c);
  void LeavePhases(Component& c);
  void Unqueue(Component& c);
  int InsertHook(FramePhase phase, int order, std::function<void()> fn, std::function<void(float)> physics);
  void ResumeRoutines(RoutineWaitKind phase);
  void Resume(detail::RoutineRecord& r);
  void SweepRoutines();
  void RunDelayedCalls();
  void RunDeferredDestroys();
  void RunLoadHooks();
  void DoLoadScene(const std::string& name, SceneLoadMode mode);
  void CollectSubtree(Object& o, std::vector<Object*>& out);
  void TearDown(Object& root);
  void DeleteObject(Object* o);
  void DeleteComponent(Component* c);
  RuntimeExtension* FindExtensionByType(std::type_index t) const;
  void AddExtension(std::type_index t, std::unique_ptr<RuntimeExtension> e);
  void ExtensionsChanged();
  template <class T>
  RuntimeExtension* MemoExtension() const;

  void EnsureStarted();
  void RunPhase(FramePhase phase, RunList* list);
  void TearDownMany(const std::vector<Object*>& roots);
  void TearDownComponents(const std::vector<Component*>& comps);
  void CompactComponents();
  void ProcessPendingLoads();
  bool Runnable(const Component* c) const;
  static std::vector<Object*> Snapshot(const std::vector<Object*>& v) { return v; }

  static Runtime* current_;

  std::uint64_t id_;
  // Names this runtime's set of services among every state of every runtime: FindExtension's
  // per-type memo compares it, so a new service or runtime invalidates every memo at once.
  std::uint64_t extensionsKey_ = 0;
  Runtime* previous_ = nullptr;
  bool headless_ = true;
  float headlessFrameSeconds_ = 1.0f / 60.0f;
  std::unique_ptr<IClock> clock_;
  TimeState time_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool loadHooksRan_ = false;
  // What every frame reads comes first and together, up to the delayed calls.

  // Started, enabled components whose type overrides the phase's call (update, physics step,
  // late update, GUI), and the enabled ones waiting for their start call.
  RunList updateList_, physicsList_, lateList_, guiList_;
  RunList startQueue_;
  std::size_t liveObjects_ = 0;
  static inline std::uint64_t destroyRequestEpoch_ = 1;
  std::uint64_t nextSequence_ = 1;
  std::int64_t nextInstanceId_ = 1;

  std::vector<Object*> pendingDestroyObjects_;
  std::vector<Component*> pendingDestroyComponents_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::shared_ptr<Hook>> hooks_;  // sorted by phase, then order, then age
  // The hooks of each pass choice in call order, as runs of hookRuns_; rebuilt after a change.
  std::vector<Hook*> hookRuns_;
  std::array<std::uint32_t, HookChoices + 1> hookRunStart_{};
  bool hookRunsDirty_ = false;
  // Bit per pass choice: its run holds hooks (every bit while the runs await a re-split).
  std::uint64_t hookMask_ = 0;
  static_assert(HookChoices <= 64);
  struct NoticeHook {
    int id = 0;
    ApplicationNotice notice = ApplicationNotice::Pause;
    std::function<void()> fn;
  };
  std::vector<NoticeHook> noticeHooks_;  // in the order added
  void RunNoticeHooks(ApplicationNotice notice);
  // A pass walks plain pointers to the hooks it took; a hook removed while passes run is
  // kept here until the outermost one ends, and so are the runs they walk.
  std::vector<std::shared_ptr<Hook>> retiredHooks_;
  std::vector<std::vector<Hook*>> retiredRuns_;
  int hookPasses_ = 0;
  int nextHookId_ = 1;

  std::vector<std::unique_ptr<detail::RoutineRecord>> routines_;
  std::uint64_t nextRoutineId_ = 1;
  detail::RoutineRecord* running_ = nullptr;

  std::uint64_t nextWaitSerial_ = 1;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  bool componentsDirty_ = false;

  std::vector<Delayed> delayed_;
  std::uint64_t nextDelayedSeq_ = 1;

  // Read by creation, activation and destroys, not by every frame.
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> liveGenerations_;  // per slot: its target's generation, 0 when free
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Object*> roots_;
  std::vector<std::unique_ptr<Object>> objects_;  // ownership, creation order
  std::vector<Component*> components_;           // creation order
  std::vector<Component*> ordered_;
  bool orderedDirty_ = true;
  ScratchLists<Component*> componentLists_;
  ScratchLists<Object*> objectLists_;

  std::map<std::string, std::function<void()>> sceneBuilders_;
  std::vector<std::string> sceneOrder_;
  SceneInfo activeScene_;
  struct PendingLoad {
    std::string name;
    SceneLoadMode mode;
    std::shared_ptr<AsyncSceneLoad> async;
    int framesWaited = 0;
  };
  std::vector<PendingLoad> pendingLoads_;
  Event<const SceneInfo&, SceneLoadMode> sceneLoaded_;

  Event<bool> pausedEvent_;
  Event<bool> focusEvent_;
  Event<> lowMemoryEvent_;
  Event<> quittingEvent_;

  std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeExtension>>> extensions_;
};

// Makes every runtime created from now on get its T as it starts; written at namespace scope
// of T's own source file: `[[maybe_unused]] const bool kJoins = JoinEveryRuntime<T>("name");`.
template <class T>
bool JoinEveryRuntime(std::string name);
// The current runtime's T; null without a runtime or when it has none.
template <class T>
T* CurrentExtensionOrNull();

// --- templates ---------------------------------------------------------------------------

template <class T>
bool JoinEveryRuntime(std::string name) {
  Runtime::AddServiceInstaller(std::move(name), [](Runtime& runtime) { runtime.Extension<T>(); });
  return true;
}

template <class T>
T* CurrentExtensionOrNull() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime ? runtime->FindExtension<T>() : nullptr;
}

namespace detail {
// The last find of T's service: valid while the runtime's extensionsKey_ matches.
template <class T>
struct ExtensionMemo {
  static inline std::uint64_t key = 0;
  static inline RuntimeExtension* extension = nullptr;
};
}  // namespace detail

template <class T>
RuntimeExtension* Runtime::MemoExtension() const {
  using Memo = detail::ExtensionMemo<T>;
  if (Memo::key == extensionsKey_) return Memo::extension;
  RuntimeExtension* found = FindExtensionByType(typeid(T));
  Memo::key = extensionsKey_;
  Memo::extension = found;
  return found;
}

template <class T>
T& Runtime::Extension() {
  if (auto* e = MemoExtension<T>()) return static_cast<T&>(*e);
  auto created = std::make_unique<T>(*this);
  T& ref = *created;
  AddExtension(typeid(T), std::move(created));
  return ref;
}

template <class T>
T* Runtime::FindExtension() const {
  return static_cast<T*>(MemoExtension<T>());
}

template <class T>
T* Runtime::FindFirst(bool includeInactive) const {
  for (Component* c : components_) {
    if (!c || c->DestroyRequested() || c->Owner().IsTemplate()) continue;
    if (!includeInactive && !c->IsActiveAndEnabled()) continue;
    if (auto* t = detail::ComponentCast<T>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!c || c->DestroyRequested() || c->Owner().IsTemplate()) continue;
    if (!includeInactive && !c->IsActiveAndEnabled()) continue;
    if (auto* t = detail::ComponentCast<T>(c)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
