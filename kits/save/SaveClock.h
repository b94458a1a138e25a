#pragma once
// The time the kit stamps on a write: the running runtime's clock (a manual clock in
// tests), else the system clock.

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace CoreModules::SaveLoadSystem::SaveClock {

inline std::int64_t UtcNowTicks() {
  if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) return rt->Clock().UtcTicks();
  return engine::SystemClock().UtcTicks();
}

}  // namespace CoreModules::SaveLoadSystem::SaveClock
