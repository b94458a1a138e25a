/*
 * Ties one debris scheduler to one runtime and gives it a heartbeat. Scheduler and host handle sit
 * together in a runtime extension; asking for the current scheduler fills that slot and makes sure
 * of a living host, whose update then ticks whatever the slot holds. Lookups that must not create
 * anything go through Existing, which yields null without a runtime.
 */
#include "feel/effects/DebrisRuntime.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "feel/effects/DebrisScheduler.h"

namespace Quorvel::Fx {

namespace {

// The runtime's scheduler and the host that ticks it.
class DebrisState final : public engine::RuntimeExtension {
 public:
  explicit DebrisState(engine::Runtime&) {}
  std::shared_ptr<IDebrisScheduler> current;
  engine::Handle<DebrisRuntimeHost> host;
};

// Kept for its initializer alone, which signs the state up at static initialization; nothing reads
// the value.
[[maybe_unused]] const bool kJoinsEveryRuntime = engine::JoinEveryRuntime<DebrisState>("fx.debris");

DebrisState* StateOrNull() { return engine::CurrentExtensionOrNull<DebrisState>(); }

}  // namespace

DebrisRuntimeHost& DebrisRuntimeHost::Install() {
  engine::Object& o = engine::Object::Create(ObjectName);
  o.KeepAcrossLoads();
  o.SetHidden(true);
  return o.AddComponent<DebrisRuntimeHost>();
}

void DebrisRuntimeHost::OnCreate() {
  _runtime = engine::Runtime::CurrentOrNull();
  // Points at the slot, not at the scheduler in it, so one put there later by SetCurrent is ticked
  // without telling the host.
  if (DebrisState* state = StateOrNull()) _scheduler = &state->current;
  if (_runtime) {
    _runtime->SceneLoaded().Add(engine::Action<const engine::SceneInfo&, engine::SceneLoadMode>(
        this, &DebrisRuntimeHost::OnSceneLoaded));
  }
}

void DebrisRuntimeHost::OnDestroy() {
  if (_runtime) {
    // Built from the same object and method as in OnCreate, so that it matches the entry added
    // there; left in place, the event would call a destroyed component.
    _runtime->SceneLoaded().Remove(engine::Action<const engine::SceneInfo&, engine::SceneLoadMode>(
        this, &DebrisRuntimeHost::OnSceneLoaded));
  }
  _runtime = nullptr;
  _scheduler = nullptr;
}

void DebrisRuntimeHost::OnUpdate() {
  if (IDebrisScheduler* scheduler = _scheduler ? _scheduler->get() : DebrisRuntime::Existing()) {
    scheduler->Tick(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
  }
}

void DebrisRuntimeHost::OnSceneLoaded(const engine::SceneInfo&, engine::SceneLoadMode mode) {
  // An additive load keeps the scenes that running debris belongs to, so it clears nothing.
  if (mode != engine::SceneLoadMode::Single) return;
  if (IDebrisScheduler* scheduler = DebrisRuntime::Existing()) scheduler->Clear();
}

IDebrisScheduler& DebrisRuntime::Current() {
  DebrisState& state = engine::Runtime::Current().Extension<DebrisState>();
  // The slot is filled before EnsureHost, and a scheduler that outlived its host comes back from
  // here emptied.
  if (!state.current) state.current = std::make_shared<DebrisScheduler>();
  EnsureHost();
  return *state.current;
}

void DebrisRuntime::SetCurrent(std::shared_ptr<IDebrisScheduler> scheduler) {
  DebrisState* state = StateOrNull();
  if (!state) return;
  state->current = std::move(scheduler);
  // Null is accepted: it empties the slot, the host then finds nothing to tick, and the next
  // Current makes a fresh scheduler.
  if (state->current) EnsureHost();
}

IDebrisScheduler* DebrisRuntime::Existing() {
  DebrisState* state = StateOrNull();
  return state ? state->current.get() : nullptr;
}

void DebrisRuntime::ResetStatics() {
  if (DebrisState* state = StateOrNull()) {
    state->current.reset();
    state->host.Reset();
  }
}

void DebrisRuntime::EnsureHost() {
  DebrisState* state = StateOrNull();
  if (!state || state->host.IsAlive()) return;
  // A new host means the old one was destroyed: what the scheduler still holds belongs to
  // objects and pools that went with it.
  if (state->current) state->current->Clear();
  state->host = engine::HandleOf(DebrisRuntimeHost::Install());
}

void DebrisRuntime::RegisterLoadHooks() {
  engine::LoadHooks::Add(engine::LoadHooks::Stage::Install, "Fx.DebrisRuntime.Install", [] { Install(); });
}

}  // namespace Quorvel::Fx
