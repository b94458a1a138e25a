#include "app/ProgramStart.h"

#include "engine/core/Runtime.h"
#include "engine/devices/DeviceInfo.h"
#include "feel/effects/DebrisRuntime.h"
#include "feel/performance/PerformanceBootstrap.h"

namespace Quorvel::App {

void ProgramStart::Prepare() {
  // The tier probe reads the profile when the bootstrap installs, at the first scene.
  engine::DeviceInfo::Set(engine::DeviceInfo::HostProfile());
  Performance::PerformanceBootstrap::RegisterLoadHooks();
  Fx::DebrisRuntime::RegisterLoadHooks();
}

}  // namespace Quorvel::App
