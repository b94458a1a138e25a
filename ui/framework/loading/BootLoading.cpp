/*
 * Two bus signals and a real-time clock drive one loading task on the overlay that Open builds.
 * The level start and the timeout both end in Finish, after which OnUpdate has nothing left to
 * count.
 */
#include "ui/framework/loading/BootLoading.h"

#include <algorithm>

#include "core/IEventBus.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "ui/framework/loading/Loading.h"

BootLoading& BootLoading::Open(Quorvel::Core::IEventBus& bus, float timeoutSeconds, const LoadingOverlaySettings& settings) {
  LoadingOverlayParts parts = LoadingOverlay::Build(settings);
  BootLoading& boot = parts.root->AddComponent<BootLoading>();
  boot._parts = parts;
  boot._timeout = std::max(0.0f, timeoutSeconds);
  boot._task = parts.loading->BeginTask("boot", 1.0f);
  // The listeners capture a handle, so a signal that arrives after this component is gone finds
  // null and does nothing.
  engine::Handle<BootLoading> self = engine::HandleOf(boot);
  boot._loaded = bus.Listen(engine::Action<Quorvel::Signals::LevelLoadedSignal>([self](Quorvel::Signals::LevelLoadedSignal) {
    BootLoading* b = self.Get();
    if (b && b->_task) b->_task->Report(LevelLoadedProgress);
  }));
  boot._started = bus.Listen(engine::Action<Quorvel::Signals::LevelStartedSignal>([self](Quorvel::Signals::LevelStartedSignal) {
    if (BootLoading* b = self.Get()) b->Finish();
  }));
  return boot;
}

bool BootLoading::TaskOpen() const { return _task && !_task->IsComplete(); }

// Completing the task does not lift the cover at once: the bar still fills, holds and fades, so
// IsShown is asked too.
bool BootLoading::Covered() const {
  const Loading* l = _parts.loading.Get();
  return TaskOpen() || (l && l->IsShown());
}

void BootLoading::Finish() {
  _loaded = {};
  _started = {};
  if (_task) _task->Complete();
}

void BootLoading::OnUpdate() {
  if (!TaskOpen()) return;
  _waited += engine::Time::UnscaledDeltaTime();
  // Open clamps a negative timeout to 0, and with 0 the first update ends the wait.
  if (_waited < _timeout) return;
  engine::Log::Warning(engine::Format("[Boot] The level did not start within {0} s; the loading cover lifts anyway.", _timeout),
                       this);
  Finish();
}
