#pragma once
// One step of schema migration: upgrades a payload from FromVersion to FromVersion + 1.

#include <string>

namespace CoreModules::SaveLoadSystem {

class iSaveMigration {
 public:
  virtual ~iSaveMigration() = default;
  virtual int FromVersion() const = 0;
  virtual std::string Upgrade(const std::string& payload) = 0;
};

class SaveMigrationBase : public iSaveMigration {
 public:
  int FromVersion() const override = 0;
  std::string Upgrade(const std::string& payload) override = 0;
};

}  // namespace CoreModules::SaveLoadSystem
