#include "feel/effects/DebrisRuntime.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "feel/effects/DebrisScheduler.h"

namespace Quorvel::Fx {

DebrisRuntimeHost& DebrisRuntimeHost::Install() {
  engine::Object& o = engine::Object::Create(ObjectName);
  o.KeepAcrossLoads();
  o.SetHidden(true);
  return o.AddComponent<DebrisRuntimeHost>();
}

void DebrisRuntimeHost::OnCreate() {
  _runtime = engine::Runtime::CurrentOrNull();
  if (_runtime) {
    _runtime->SceneLoaded().Add(engine::Action<const engine::SceneInfo&, engine::SceneLoadMode>(
        this, &DebrisRuntimeHost::OnSceneLoaded));
  }
}

void DebrisRuntimeHost::OnDestroy() {
  if (_runtime) {
    _runtime->SceneLoaded().Remove(engine::Action<const engine::SceneInfo&, engine::SceneLoadMode>(
        this, &DebrisRuntimeHost::OnSceneLoaded));
  }
  _runtime = nullptr;
}

void DebrisRuntimeHost::OnUpdate() {
  if (IDebrisScheduler* scheduler = DebrisRuntime::Existing()) {
    scheduler->Tick(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
  }
}

void DebrisRuntimeHost::OnSceneLoaded(const engine::SceneInfo&, engine::SceneLoadMode mode) {
  if (mode != engine::SceneLoadMode::Single) return;
  if (IDebrisScheduler* scheduler = DebrisRuntime::Existing()) scheduler->Clear();
}

IDebrisScheduler& DebrisRuntime::Current() {
  if (!_current) _current = std::make_shared<DebrisScheduler>();
  EnsureHost();
  return *_current;
}

void DebrisRuntime::SetCurrent(std::shared_ptr<IDebrisScheduler> scheduler) {
  _current = std::move(scheduler);
  if (_current) EnsureHost();
}

void DebrisRuntime::ResetStatics() {
  _current.reset();
  _host.Reset();
}

void DebrisRuntime::EnsureHost() {
  if (_host.IsAlive() || !engine::Runtime::CurrentOrNull()) return;
  // A new host means the old one went with its runtime: what the scheduler still holds
  // belongs to that runtime's objects and pools.
  if (_current) _current->Clear();
  _host = engine::HandleOf(DebrisRuntimeHost::Install());
}

void DebrisRuntime::RegisterLoadHooks() {
  engine::LoadHooks::Add(engine::LoadHooks::Stage::StaticReset, "Fx.DebrisRuntime.ResetStatics", [] { ResetStatics(); });
  engine::LoadHooks::Add(engine::LoadHooks::Stage::Install, "Fx.DebrisRuntime.Install", [] { Install(); });
}

}  // namespace Quorvel::Fx
