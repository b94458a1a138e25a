#include "app/ProgramStart.h"

#include "engine/core/Runtime.h"
#include "engine/devices/DeviceInfo.h"
#include "feel/effects/DebrisRuntime.h"
#include "feel/effects/FxPaletteConfig.h"
#include "feel/performance/PerformanceBootstrap.h"

namespace Quorvel::App {

void ProgramStart::Prepare() {
  // The tier probe reads the profile when the bootstrap installs, at the first scene.
  engine::DeviceInfo::Set(engine::DeviceInfo::HostProfile());
  Performance::PerformanceBootstrap::RegisterLoadHooks();
  // A palette asset read in one runtime is not carried into the next.
  engine::LoadHooks::Add(engine::LoadHooks::Stage::StaticReset, PaletteCacheHook, &Fx::FxPaletteConfig::ResetCache);
  Fx::DebrisRuntime::RegisterLoadHooks();
}

}  // namespace Quorvel::App
