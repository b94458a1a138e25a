// The runtime's scenes: load hooks, loading by name, and finding objects in the loaded scenes.

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

struct LoadHookEntry {
  LoadHooks::Stage stage;
  std::string name;
  std::function<void()> hook;
};

// A static inside the function is built on first use, so hooks can be added from static
// initialisers in other files whatever order those run in.
std::vector<LoadHookEntry>& LoadHookList() {
  static std::vector<LoadHookEntry> list;
  return list;
}

}  // namespace

// --- load hooks ----------------------------------------------------------------------------

void LoadHooks::Add(Stage stage, std::string name, std::function<void()> hook) {
  auto& list = LoadHookList();
  for (auto& e : list) {
    // A name is held once. Adding it again replaces the stage and hook but keeps the place in the
    // list, and so its turn within a stage.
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
  // Works on a copy, so a hook may add or remove hooks while the list is walked. Such changes do
  // not affect this run.
  const auto list = LoadHookList();
  // Goes through the list once per stage, so every StaticReset hook runs before the first Install
  // hook, whatever order they were added in.
  for (auto stage : {LoadHooks::Stage::StaticReset, LoadHooks::Stage::Install}) {
    for (const auto& e : list) {
      if (e.stage == stage) Guard(nullptr, e.hook);
    }
  }
}

void Runtime::EnsureStarted() {
  if (loadHooksRan_) return;
  // Set before the hooks run, so a hook that loads a scene does not start them again.
  loadHooksRan_ = true;
  RunLoadHooks();
}

// --- scenes ----------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, std::function<void()> builder) {
  // The name is copied here before the next line moves it away. Registering a name again swaps its
  // builder but keeps its position, and with it its build index.
  if (std::find(sceneOrder_.begin(), sceneOrder_.end(), name) == sceneOrder_.end()) sceneOrder_.push_back(name);
  sceneBuilders_[std::move(name)] = std::move(builder);
}

void Runtime::LoadScene(const std::string& name, SceneLoadMode mode) {
  if (!sceneBuilders_.count(name)) {
    Log::Error("[Engine] Scene '" + name + "' is not registered");
    return;
  }
  // A load asked for during a frame is queued, because a Single load tears down objects the frame
  // may still be working on.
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
  // Queued even outside a frame, and always as a Single load, so the caller gets its handle before
  // the scene is built.
  pendingLoads_.push_back({name, SceneLoadMode::Single, load});
  return load;
}

void Runtime::ProcessPendingLoads() {
  // Moved to a local list because entries can be put back, and builders may ask for more loads,
  // while this loop runs. Those wait for the next call.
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
    // The roots are gathered first, since TearDownMany removes entries from roots_ as it works.
    std::vector<Object*> doomed;
    for (Object* r : roots_) {
      if (!r->persistent_ && !r->template_) doomed.push_back(r);
    }
    TearDownMany(doomed);
    // Changed before the builder runs, so the builder already finds its own scene active. Other
    // modes leave the active scene as it was.
    activeScene_.name = name;
    const auto it = std::find(sceneOrder_.begin(), sceneOrder_.end(), name);
    // The build index is the position in registration order: the third scene registered gets 2.
    activeScene_.buildIndex = static_cast<int>(it - sceneOrder_.begin());
  }
  // A copy, so a builder that registers its own scene name again does not replace the function
  // while it runs.
  const auto builder = sceneBuilders_[name];
  Guard(nullptr, builder);
  SceneInfo loaded{name, static_cast<int>(std::find(sceneOrder_.begin(), sceneOrder_.end(), name) - sceneOrder_.begin())};
  sceneLoaded_.InvokeCatching([](std::exception_ptr e) { Log::Exception(e); }, loaded, mode);
}

// --- finding ---------------------------------------------------------------------------------

namespace {
// Visits active objects parent first, in sibling order, until pred returns false. An inactive or
// doomed object hides its whole subtree.
template <class Pred>
void VisitActive(const std::vector<Object*>& roots, Pred&& pred) {
  std::vector<const Object*> stack;
  // Pushed in reverse because the stack hands back the last entry first. Roots A and B, with C and
  // D under A, are visited as A, C, D, B.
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

// Returns the first match in hierarchy order, or null if no active object carries the tag.
Object* Runtime::FindWithTag(std::string_view tag) const {
  const Object* found = nullptr;
  VisitActive(roots_, [&](const Object& o) {
    if (o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  // The walk sees const objects, but callers get one they may change, hence the cast.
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

// Unlike the searches above, this includes inactive roots; templates and objects marked for
// destruction are left out.
std::vector<Object*> Runtime::RootObjects() const {
  std::vector<Object*> out;
  for (Object* r : roots_) {
    if (!r->template_ && !r->destroyRequested_) out.push_back(r);
  }
  return out;
}

}  // namespace engine
