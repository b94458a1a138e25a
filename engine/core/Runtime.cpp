#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/MainThread.h"
#include "engine/core/RoutineRecord.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;
std::uint64_t g_nextRuntimeId = 1;

struct LoadHookEntry {
  LoadHooks::Stage stage;
  std::string name;
  std::function<void()> hook;
};

std::vector<LoadHookEntry>& LoadHookList() {
  static std::vector<LoadHookEntry> list;
  return list;
}

// Time comparisons tolerate the rounding of summed frame times.
constexpr double TimeEpsilon = 1e-9;

}  // namespace

// --- handles -----------------------------------------------------------------------------

bool detail::SlotAlive(const SlotRef& ref) {
  const Runtime* rt = g_current;
  return rt && ref.generation != 0 && ref.runtime == rt->Id() && rt->SlotAlive(ref);
}

bool Runtime::SlotAlive(const SlotRef& ref) const {
  if (ref.index >= slots_.size()) return false;
  const Slot& s = slots_[ref.index];
  return s.live && s.generation == ref.generation;
}

SlotRef Runtime::AllocSlot(void* p) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.ptr = p;
  s.live = true;
  return SlotRef{index, s.generation, id_};
}

void Runtime::FreeSlot(const SlotRef& ref) {
  if (!SlotAlive(ref)) return;
  Slot& s = slots_[ref.index];
  s.live = false;
  s.ptr = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  freeSlots_.push_back(ref.index);
}

// --- load hooks ----------------------------------------------------------------------------

void LoadHooks::Add(Stage stage, std::string name, std::function<void()> hook) {
  auto& list = LoadHookList();
  for (auto& e : list) {
    if (e.name == name) {
      e = {stage, std::move(name), std::move(hook)};
      return;
    }
  }
  list.push_back({stage, std::move(name), std::move(hook)});
}

void LoadHooks::Remove(const std::string& name) {
  std::erase_if(LoadHookList(), [&](const LoadHookEntry& e) { return e.name == name; });
}

void Runtime::RunLoadHooks() {
  const auto list = LoadHookList();
  for (auto stage : {LoadHooks::Stage::StaticReset, LoadHooks::Stage::Install}) {
    for (const auto& e : list) {
      if (e.stage == stage) Guard(nullptr, e.hook);
    }
  }
}

void Runtime::EnsureStarted() {
  if (loadHooksRan_) return;
  loadHooksRan_ = true;
  RunLoadHooks();
}

// --- construction ----------------------------------------------------------------------------

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options)
    : id_(g_nextRuntimeId++),
      previous_(g_current),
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
  g_current = this;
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
  while (!extensions_.empty()) extensions_.pop_back();
  StoredPreferences::NotifyQuit();
  g_current = previous_;
}

Runtime& Runtime::Current() {
  if (!g_current) throw std::logic_error("no engine runtime exists");
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

bool Runtime::Guard(const ILogContext* context, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, context);
  } catch (...) {
    Log::Exception(std::current_exception(), context);
  }
  return false;
}

// --- extensions ------------------------------------------------------------------------------

RuntimeExtension* Runtime::FindExtensionByType(std::type_index t) const {
  for (const auto& [type, ext] : extensions_) {
    if (type == t) return ext.get();
  }
  return nullptr;
}

void Runtime::AddExtension(std::type_index t, std::unique_ptr<RuntimeExtension> e) {
  extensions_.emplace_back(t, std::move(e));
}

// --- objects and components ----------------------------------------------------------------

Object& Runtime::NewObject(std::string name, bool isTemplate) {
  std::unique_ptr<Object> o(new Object(std::move(name), isTemplate));
  Object& ref = *o;
  ref.slot_ = AllocSlot(&ref);
  ref.instanceId_ = nextInstanceId_++;
  ref.sequence_ = nextSequence_++;
  ref.persistent_ = isTemplate;
  ref.storeIndex_ = objects_.size();
  objects_.push_back(std::move(o));
  roots_.push_back(&ref);
  ++liveObjects_;
  return ref;
}

void Runtime::RegisterComponent(Object& /*owner*/, Component& c) {
  c.slot_ = AllocSlot(&c);
  c.instanceId_ = nextInstanceId_++;
  c.sequence_ = nextSequence_++;
  c.order_ = c.ExecutionOrder();
  components_.push_back(&c);
  orderedDirty_ = true;
}

Component* Runtime::CloneComponent(const Component& source, Object& into) {
  if (!source.cloner_) {
    Log::Warning("[Engine] " + std::string(source.ConcreteType().name()) + " on " + source.Owner().Name() +
                     " cannot be copied; the clone goes without it",
                 &source);
    return nullptr;
  }
  std::unique_ptr<Component> copy = source.cloner_(source);
  Component* raw = copy.get();
  into.AttachComponent(std::move(copy), source.cloner_);
  return raw;
}

void Runtime::AddRoot(Object& o) {
  if (std::find(roots_.begin(), roots_.end(), &o) == roots_.end()) roots_.push_back(&o);
}

void Runtime::RemoveRoot(Object& o) { std::erase(roots_, &o); }

void Runtime::ActivateComponent(Component& c) {
  if (c.destroyRequested_ || c.owner_->destroyRequested_ || c.owner_->IsTemplate()) return;
  if (!c.created_) {
    c.created_ = true;
    Guard(&c, [&] { c.OnCreate(); });
  }
  if (c.destroyRequested_ || c.owner_->destroyRequested_ || !c.owner_->ActiveInHierarchy()) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    Guard(&c, [&] { c.OnEnable(); });
  }
}

void Runtime::Activate(Object& root) {
  if (!root.ActiveInHierarchy() || root.destroyRequested_) return;
  ScratchLists<Component*>::Lease comps(componentLists_);
  for (const auto& c : root.components_) comps->push_back(c.get());
  for (Component* c : *comps) {
    if (SlotAlive(c->slot_)) ActivateComponent(*c);
  }
  ScratchLists<Object*>::Lease children(objectLists_);
  children->assign(root.transform_.children_.begin(), root.transform_.children_.end());
  for (Object* child : *children) {
    if (SlotAlive(child->slot_)) Activate(*child);
  }
}

void Runtime::CollectSubtree(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (Object* child : o.transform_.children_) CollectSubtree(*child, out);
}

void Runtime::Deactivate(Object& root) {
  ScratchLists<Object*>::Lease subtree(objectLists_);
  CollectSubtree(root, *subtree);
  ScratchLists<Component*>::Lease comps(componentLists_);
  for (Object* o : *subtree) {
    for (const auto& c : o->components_) comps->push_back(c.get());
  }
  for (Component* c : *comps) {
    if (!SlotAlive(c->slot_) || !c->enableCalled_) continue;
    c->enableCalled_ = false;
    Guard(c, [&] { c->OnDisable(); });
  }
  for (Component* c : *comps) StopRoutinesOf(*c);
}

void Runtime::ComponentEnabledChanged(Component& c) {
  if (!c.created_ || !c.owner_->ActiveInHierarchy() || c.owner_->destroyRequested_) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    Guard(&c, [&] { c.OnEnable(); });
  } else if (!c.enabled_ && c.enableCalled_) {
    c.enableCalled_ = false;
    Guard(&c, [&] { c.OnDisable(); });
  }
}

// --- destroy ---------------------------------------------------------------------------------

void Runtime::RequestDestroy(Object& o) {
  if (o.destroyRequested_ || !SlotAlive(o.slot_)) return;
  ScratchLists<Object*>::Lease subtree(objectLists_);
  CollectSubtree(o, *subtree);
  for (Object* s : *subtree) s->destroyRequested_ = true;
  pendingDestroyObjects_.push_back(&o);
}

void Runtime::RequestDestroy(Component& c) {
  if (c.destroyRequested_ || !SlotAlive(c.slot_)) return;
  c.destroyRequested_ = true;
  pendingDestroyComponents_.push_back(&c);
}

void Runtime::RequestDestroyDelayed(Object& o, float seconds) {
  if (seconds <= 0.0f) {
    RequestDestroy(o);
    return;
  }
  delayedDestroys_.push_back({o.slot_, time_.time + seconds});
}

void Runtime::TearDown(Object& root) { TearDownMany({&root}); }

void Runtime::TearDownMany(const std::vector<Object*>& roots) {
  std::vector<Object*> subtree;
  for (Object* r : roots) {
    if (SlotAlive(r->slot_)) CollectSubtree(*r, subtree);
  }
  if (subtree.empty()) return;
  for (Object* o : subtree) o->destroyRequested_ = true;
  std::vector<Component*> comps;
  for (Object* o : subtree) {
    for (const auto& c : o->components_) comps.push_back(c.get());
  }
  TearDownComponents(comps);
  for (Object* r : roots) {
    if (!SlotAlive(r->slot_)) continue;
    if (Transform* p = r->transform_.parent_) {
      std::erase(p->children_, r);
      r->transform_.parent_ = nullptr;
    } else {
      RemoveRoot(*r);
    }
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) DeleteObject(*it);
}

void Runtime::DeleteObject(Object* o) {
  if (!SlotAlive(o->slot_)) return;
  FreeSlot(o->slot_);
  --liveObjects_;
  const std::size_t index = o->storeIndex_;
  std::unique_ptr<Object> owned = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->storeIndex_ = index;
  }
  objects_.pop_back();
  // Freed at the end of the frame, so pointers held by the running phase stay valid.
  graveyard_.push_back(std::move(owned));
}

void Runtime::TearDownComponents(const std::vector<Component*>& comps) {
  // Every disable call first, then every destroy call, in hierarchy order.
  for (Component* c : comps) {
    if (!c->enableCalled_) continue;
    c->enableCalled_ = false;
    Guard(c, [&] { c->OnDisable(); });
  }
  for (Component* c : comps) {
    c->destroyRequested_ = true;
    if (c->created_) Guard(c, [&] { c->OnDestroy(); });
  }
  for (Component* c : comps) {
    StopRoutinesOf(*c);
    CancelInvoke(*c, {}, true);
    FreeSlot(c->slot_);
    c->EndLiveness();
  }
  componentsDirty_ = true;
  orderedDirty_ = true;
}

void Runtime::DeleteComponent(Component* c) {
  if (!SlotAlive(c->slot_)) return;
  TearDownComponents({c});
  auto& list = c->owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      componentGraveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
}

void Runtime::DestroyNow(Object& o) {
  if (!SlotAlive(o.slot_)) return;
  TearDown(o);
}

void Runtime::DestroyNow(Component& c) { DeleteComponent(&c); }

void Runtime::RunDeferredDestroys() {
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].due <= time_.time + TimeEpsilon) {
      const SlotRef ref = delayedDestroys_[i].object;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      if (SlotAlive(ref)) RequestDestroy(*static_cast<Object*>(slots_[ref.index].ptr));
    } else {
      ++i;
    }
  }
  // Destroy calls may request more destroys; those go in this same pass.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (Component* c : comps) DeleteComponent(c);
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (Object* o : objs) {
      if (SlotAlive(o->slot_)) TearDown(*o);
    }
  }
}

void Runtime::CompactComponents() {
  if (!componentsDirty_) return;
  std::erase_if(components_, [this](Component* c) { return !SlotAlive(c->slot_); });
  componentsDirty_ = false;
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

// Phases walk a snapshot: calls may add or destroy components (and hooks) mid-pass.
template <class Fn>
void Runtime::ForEachOrdered(Fn&& fn) {
  ScratchLists<Component*>::Lease snapshot(componentLists_);
  *snapshot = Ordered();
  for (Component* c : *snapshot) fn(c);
}

template <class Fn>
void Runtime::ForEachRunnable(Fn&& fn) {
  ForEachOrdered([&](Component* c) {
    if (Runnable(c)) fn(*c);
  });
}

void Runtime::RunPhase(FramePhase phase, void (Component::*call)()) {
  RunHooks(phase, true);
  if (call) {
    ForEachRunnable([&](Component& c) { Guard(&c, [&] { (c.*call)(); }); });
  }
  RunHooks(phase, false);
}

void Runtime::RunPendingStarts() {
  ForEachOrdered([&](Component* c) {
    if (!SlotAlive(c->slot_) || c->started_ || !c->enableCalled_ || c->destroyRequested_ ||
        c->owner_->destroyRequested_)
      return;
    c->started_ = true;
    Guard(c, [&] { c->OnStart(); });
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
  return id;
}

void Runtime::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const std::shared_ptr<Hook>& h) {
    if (h->id != id) return false;
    h->removed = true;  // a pass holding it in its snapshot skips it
    return true;
  });
}

template <class Select, class Call>
void Runtime::EachHook(Select&& select, Call&& call) {
  ScratchLists<std::shared_ptr<Hook>>::Lease list(hookLists_);
  for (const auto& h : hooks_) {
    if (select(*h)) list->push_back(h);
  }
  for (const auto& h : *list) {
    if (!h->removed) call(*h);
  }
}

void Runtime::RunHooks(FramePhase phase, bool before) {
  EachHook([&](const Hook& h) { return h.phase == phase && (h.order < 0) == before && h.fn; },
           [](const Hook& h) { Guard(nullptr, h.fn); });
}

void Runtime::RunPhysicsHooks(float dt, bool before) {
  EachHook(
      [&](const Hook& h) { return h.phase == FramePhase::PhysicsStep && (h.order < 0) == before && h.physics; },
      [dt](const Hook& h) { Guard(nullptr, [&] { h.physics(dt); }); });
}

void Runtime::PhysicsStep(float dt, bool componentCalls) {
  time_.inPhysicsStep = true;
  time_.stepDelta = dt;
  time_.fixedTime += dt;
  RunPhysicsHooks(dt, true);
  if (componentCalls) {
    ForEachRunnable([&](Component& c) { Guard(&c, [&] { c.OnPhysicsStep(); }); });
  }
  RunPhysicsHooks(dt, false);
  ResumeRoutines(RoutineWaitKind::PhysicsStep);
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
  if (inFrame_) throw std::logic_error("a frame is already running");
  if (frameSeconds < 0) frameSeconds = 0;
  EnsureStarted();
  inFrame_ = true;
  clock_->OnFrameStep(frameSeconds);

  TimeState& t = time_;
  t.unscaledDeltaTime = frameSeconds;
  t.deltaTime = std::min(frameSeconds, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += frameSeconds;
  ++t.frameCount;

  RunPhase(FramePhase::Input, nullptr);
  RunPhase(FramePhase::UiEvents, nullptr);

  RunPendingStarts();
  t.accumulator += t.deltaTime;
  while (t.fixedDeltaTime > 0 && t.accumulator + TimeEpsilon >= t.fixedDeltaTime) {
    t.accumulator -= t.fixedDeltaTime;
    PhysicsStep(static_cast<float>(t.fixedDeltaTime), true);
  }
  if (t.accumulator < 0) t.accumulator = 0;

  MainThreadQueue::Drain();
  RunPendingStarts();
  RunPhase(FramePhase::Update, &Component::OnUpdate);
  ResumeRoutines(RoutineWaitKind::Frames);
  RunDelayedCalls();
  SweepRoutines();
  RunPhase(FramePhase::Tweens, nullptr);
  RunPhase(FramePhase::LateUpdate, &Component::OnLateUpdate);
  RunPhase(FramePhase::Gui, &Component::OnGui);
  ResumeRoutines(RoutineWaitKind::EndOfFrame);
  SweepRoutines();
  RunPhase(FramePhase::EndOfFrame, nullptr);
  // Values set during the frame reach the disk within a second even if nobody saves.
  StoredPreferences::NotifyEndOfFrame(clock_->RealSeconds());
  RunDeferredDestroys();
  ProcessPendingLoads();
  RunPhase(FramePhase::Draw, nullptr);

  CompactComponents();
  graveyard_.clear();
  componentGraveyard_.clear();
  inFrame_ = false;
}

// --- routines --------------------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!SlotAlive(owner.slot_) || owner.destroyRequested_ || !owner.owner_->ActiveInHierarchy()) {
    Log::Warning("[Engine] A routine cannot start on " + owner.Owner().Name() + ": the object is inactive",
                 &owner);
    return {};
  }
  auto record = std::make_unique<detail::RoutineRecord>();
  record->id = nextRoutineId_++;
  record->owner = &owner;
  record->ownerSlot = owner.slot_;
  record->root = std::move(routine);
  record->current = record->root.RawHandle();
  record->root.RawHandle().promise().record = record.get();
  detail::RoutineRecord* r = record.get();
  routines_.push_back(std::move(record));
  Resume(*r);
  return RoutineHandle{r->id};
}

void Runtime::StopRoutine(RoutineHandle h) {
  if (!h) return;
  for (auto& r : routines_) {
    if (r->id == h.id) r->stopped = true;
  }
  if (!inFrame_) SweepRoutines();
}

void Runtime::StopRoutinesOf(const Component& owner) {
  bool any = false;
  for (auto& r : routines_) {
    if (r->owner == &owner && r->ownerSlot == owner.slot_ && !r->stopped) {
      r->stopped = true;
      any = true;
    }
  }
  if (any && !inFrame_) SweepRoutines();
}

void Runtime::SetWait(detail::RoutineRecord& r, RoutineWaitKind kind, double until, std::uint64_t frames,
                      std::function<bool()> predicate) {
  r.wait = kind;
  r.waitFrame = time_.frameCount;
  r.waitSerial = nextWaitSerial_++;
  r.predicate = std::move(predicate);
  switch (kind) {
    case RoutineWaitKind::Frames:
      r.resumeFrame = time_.frameCount + frames;
      break;
    case RoutineWaitKind::ScaledSeconds:
      r.until = time_.time + until;
      break;
    case RoutineWaitKind::RealSeconds:
      r.until = clock_->RealSeconds() + until;
      break;
    default:
      break;
  }
}

void Runtime::Resume(detail::RoutineRecord& r) {
  r.wait = RoutineWaitKind::None;
  r.predicate = nullptr;
  ++r.resuming;
  detail::RoutineRecord* previous = running_;
  running_ = &r;
  r.current.resume();
  running_ = previous;
  --r.resuming;
  auto h = r.root.RawHandle();
  if (h.done()) {
    r.done = true;
    if (h.promise().error) {
      const ILogContext* ctx = SlotAlive(r.ownerSlot) ? r.owner : nullptr;
      Log::Exception(h.promise().error, ctx);
    }
  }
}

void Runtime::ResumeRoutines(RoutineWaitKind phase) {
  const std::uint64_t passSerial = nextWaitSerial_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineRecord& r = *routines_[i];
    if (r.stopped || r.done || r.resuming > 0 || r.waitSerial >= passSerial) continue;
    if (!SlotAlive(r.ownerSlot) || r.owner->destroyRequested_ || r.owner->owner_->destroyRequested_) {
      r.stopped = true;  // a destroyed owner gets no further calls
      continue;
    }
    bool ready = false;
    switch (r.wait) {
      case RoutineWaitKind::Frames:
        ready = phase == RoutineWaitKind::Frames && time_.frameCount >= r.resumeFrame;
        break;
      case RoutineWaitKind::ScaledSeconds:
        ready = phase == RoutineWaitKind::Frames && time_.frameCount > r.waitFrame &&
                time_.time + TimeEpsilon >= r.until;
        break;
      case RoutineWaitKind::RealSeconds:
        ready = phase == RoutineWaitKind::Frames && time_.frameCount > r.waitFrame &&
                clock_->RealSeconds() + TimeEpsilon >= r.until;
        break;
      case RoutineWaitKind::Until:
        if (phase == RoutineWaitKind::Frames && time_.frameCount > r.waitFrame) {
          bool holds = false;
          if (!Guard(r.owner, [&] { holds = r.predicate && r.predicate(); })) {
            r.stopped = true;  // a throwing condition ends its routine
            continue;
          }
          ready = holds;
        }
        break;
      case RoutineWaitKind::PhysicsStep:
        ready = phase == RoutineWaitKind::PhysicsStep;
        break;
      case RoutineWaitKind::EndOfFrame:
        ready = phase == RoutineWaitKind::EndOfFrame;
        break;
      case RoutineWaitKind::None:
        break;
    }
    if (ready) Resume(r);
  }
}

void Runtime::SweepRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<detail::RoutineRecord>& r) {
    return (r->stopped || r->done) && r->resuming == 0;
  });
}

// --- delayed calls ---------------------------------------------------------------------------

void Runtime::Invoke(Component& owner, std::string name, float delay, std::function<void()> call) {
  if (!call) return;
  delayed_.push_back({owner.slot_, &owner, std::move(name), time_.time + std::max(0.0f, delay), nextDelayedSeq_++,
                      std::move(call)});
}

void Runtime::CancelInvoke(const Component& owner, std::string_view name, bool all) {
  std::erase_if(delayed_, [&](const Delayed& d) { return d.owner == owner.slot_ && (all || d.name == name); });
}

bool Runtime::IsInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const Delayed& d) { return d.owner == owner.slot_ && d.name == name; });
}

void Runtime::RunDelayedCalls() {
  const std::uint64_t passSeq = nextDelayedSeq_;
  for (;;) {
    auto best = delayed_.end();
    for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
      if (it->seq >= passSeq || it->due > time_.time + TimeEpsilon) continue;
      if (best == delayed_.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
    }
    if (best == delayed_.end()) return;
    Delayed d = std::move(*best);
    delayed_.erase(best);
    if (SlotAlive(d.owner) && !d.component->destroyRequested_ && !d.component->owner_->destroyRequested_) {
      Guard(d.component, d.call);
    }
  }
}

// --- scenes ----------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, std::function<void()> builder) {
  if (std::find(sceneOrder_.begin(), sceneOrder_.end(), name) == sceneOrder_.end()) sceneOrder_.push_back(name);
  sceneBuilders_[std::move(name)] = std::move(builder);
}

void Runtime::LoadScene(const std::string& name, SceneLoadMode mode) {
  if (!sceneBuilders_.count(name)) {
    Log::Error("[Engine] Scene '" + name + "' is not registered");
    return;
  }
  if (inFrame_) {
    pendingLoads_.push_back({name, mode, nullptr});
    return;
  }
  EnsureStarted();
  DoLoadScene(name, mode);
}

std::shared_ptr<AsyncSceneLoad> Runtime::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncSceneLoad>();
  if (!sceneBuilders_.count(name)) {
    Log::Error("[Engine] Scene '" + name + "' is not registered");
    load->done_ = true;
    return load;
  }
  pendingLoads_.push_back({name, SceneLoadMode::Single, load});
  return load;
}

void Runtime::ProcessPendingLoads() {
  auto pending = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& p : pending) {
    // An asynchronous load reports progress for one frame before it completes.
    if (p.async && p.framesWaited++ == 0) {
      p.async->progress_ = 0.9f;
      pendingLoads_.push_back(std::move(p));
      continue;
    }
    DoLoadScene(p.name, p.mode);
    if (p.async) {
      p.async->progress_ = 1.0f;
      p.async->done_ = true;
      p.async->completed_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); });
    }
  }
}

void Runtime::DoLoadScene(const std::string& name, SceneLoadMode mode) {
  if (mode == SceneLoadMode::Single) {
    std::vector<Object*> doomed;
    for (Object* r : roots_) {
      if (!r->persistent_ && !r->template_) doomed.push_back(r);
    }
    TearDownMany(doomed);
    activeScene_.name = name;
    const auto it = std::find(sceneOrder_.begin(), sceneOrder_.end(), name);
    activeScene_.buildIndex = static_cast<int>(it - sceneOrder_.begin());
  }
  const auto builder = sceneBuilders_[name];
  Guard(nullptr, builder);
  SceneInfo loaded{name, static_cast<int>(std::find(sceneOrder_.begin(), sceneOrder_.end(), name) - sceneOrder_.begin())};
  sceneLoaded_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); }, loaded, mode);
}

// --- application notices ---------------------------------------------------------------------

void Runtime::SendApplicationPause(bool paused) {
  ForEachOrdered([&](Component* c) {
    if (SlotAlive(c->slot_) && c->enableCalled_) Guard(c, [&] { c->OnApplicationPause(paused); });
  });
  pausedEvent_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); }, paused);
  if (paused) StoredPreferences::NotifyPause();
}

void Runtime::SendApplicationFocus(bool focused) {
  ForEachOrdered([&](Component* c) {
    if (SlotAlive(c->slot_) && c->enableCalled_) Guard(c, [&] { c->OnApplicationFocus(focused); });
  });
  focusEvent_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); }, focused);
  if (!focused) StoredPreferences::NotifyFocusLost();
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
  StoredPreferences::NotifyQuit();
}

// --- finding ---------------------------------------------------------------------------------

namespace {
template <class Pred>
void VisitActive(const std::vector<Object*>& roots, Pred&& pred) {
  std::vector<const Object*> stack;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy() || o->DestroyRequested()) continue;
    if (!pred(*o)) return;
    const auto& kids = o->Transform().Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
}
}  // namespace

Object* Runtime::FindWithTag(std::string_view tag) const {
  const Object* found = nullptr;
  VisitActive(roots_, [&](const Object& o) {
    if (o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  return const_cast<Object*>(found);
}

std::vector<Object*> Runtime::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  VisitActive(roots_, [&](const Object& o) {
    if (o.CompareTag(tag)) out.push_back(const_cast<Object*>(&o));
    return true;
  });
  return out;
}

Object* Runtime::FindByName(std::string_view name) const {
  const Object* found = nullptr;
  VisitActive(roots_, [&](const Object& o) {
    if (o.Name() == name) found = &o;
    return found == nullptr;
  });
  return const_cast<Object*>(found);
}

std::vector<Object*> Runtime::RootObjects() const {
  std::vector<Object*> out;
  for (Object* r : roots_) {
    if (!r->template_ && !r->destroyRequested_) out.push_back(r);
  }
  return out;
}

}  // namespace engine
