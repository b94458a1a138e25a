/*
 * Prefixes messages and passes them to the engine log, with one process-wide switch that silences
 * information and warnings but not errors.
 */
#include "kits/save/DebugLogger.h"

#include <atomic>
#include <string>

#include "engine/log/Log.h"

namespace CoreModules::SaveLoadSystem {

namespace {
// Atomic so that one thread may flip it while others log. Relaxed order is enough because no other
// data is published through it.
std::atomic<bool> gEnabled{true};

std::string Tagged(std::string_view message) {
  std::string line = "[SaveLoad] ";
  line += message;
  return line;
}
}  // namespace

bool DebugLogger::Enabled() { return gEnabled.load(std::memory_order_relaxed); }
void DebugLogger::SetEnabled(bool enabled) { gEnabled.store(enabled, std::memory_order_relaxed); }

void DebugLogger::Log(std::string_view message) {
  if (Enabled()) engine::Log::Info(Tagged(message));
}

void DebugLogger::Warn(std::string_view message) {
  if (Enabled()) engine::Log::Warning(Tagged(message));
}

void DebugLogger::Error(std::string_view message) { engine::Log::Error(Tagged(message)); }

}  // namespace CoreModules::SaveLoadSystem
