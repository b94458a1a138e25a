#pragma once
// The migration steps of one schema, by the version they upgrade from.

#include <map>
#include <memory>
#include <string>

#include "kits/save/iSaveMigration.h"

namespace CoreModules::SaveLoadSystem {

class MigrationRunner {
 public:
  static constexpr int MaxSteps = 1000;

  // A later step for the same version replaces an earlier one; null is ignored.
  MigrationRunner& Register(std::shared_ptr<iSaveMigration> migration);
  bool HasAny() const { return !_byFromVersion.empty(); }

  // Upgrades step by step; on a missing step or a run-away chain logs why, sets ok false
  // and returns the payload as far as it got.
  std::string Run(std::string payload, int fromVersion, int targetVersion, bool& ok) const;

 private:
  std::map<int, std::shared_ptr<iSaveMigration>> _byFromVersion;
};

}  // namespace CoreModules::SaveLoadSystem
