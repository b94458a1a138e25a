/*
 * Looks up one migration for each version from fromVersion up to, but not including, targetVersion
 * and feeds the result of each Upgrade into the next.
 */
#include "kits/save/MigrationRunner.h"

#include <cstdint>

#include "kits/save/DebugLogger.h"

namespace CoreModules::SaveLoadSystem {

MigrationRunner& MigrationRunner::Register(std::shared_ptr<iSaveMigration> migration) {
  if (migration) {
    const int from = migration->FromVersion();
    _byFromVersion[from] = std::move(migration);
  }
  return *this;
}

std::string MigrationRunner::Run(std::string payload, int fromVersion, int targetVersion, bool& ok) const {
  ok = true;
  // Going from 2 to 5 takes three steps, at 2, 3 and 4; an equal or lower target takes none and
  // leaves ok true. The difference is taken in 64 bits because two int versions can lie further
  // apart than an int can hold.
  const std::int64_t steps =
      fromVersion < targetVersion ? static_cast<std::int64_t>(targetVersion) - fromVersion : 0;
  std::int64_t v = fromVersion;
  std::int64_t done = 0;
  for (std::int64_t i = 0; i < steps; ++i) {
    const auto it = v >= INT32_MIN && v <= INT32_MAX ? _byFromVersion.find(static_cast<int>(v)) : _byFromVersion.end();
    if (it == _byFromVersion.end()) {
      DebugLogger::Error("Thiếu migration cho version " + std::to_string(v) + " → " + std::to_string(v + 1) +
                         ". Dừng nâng cấp.");
      ok = false;
      return payload;
    }
    payload = it->second->Upgrade(payload);
    ++v;
    if (++done > MaxSteps) {
      DebugLogger::Error("MigrationRunner: vượt 1000 bước — nghi ngờ vòng lặp. Dừng.");
      ok = false;
      return payload;
    }
  }
  return payload;
}

}  // namespace CoreModules::SaveLoadSystem
