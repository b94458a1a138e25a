#pragma once
// A scene component that takes part in the runner's whole-scene save: while enabled (and
// while the runner exists with a service) it is registered with the service's saveables.
// SaveKey is `saveKey`, or the object's name when that is empty. Derived components
// capture one State record of their own; a null state or one of another type restores
// nothing. SaveDefinitionBase is the base of an application's save-definition assets.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "kits/save/ConfigBase.h"
#include "kits/save/iSaveable.h"

namespace CoreModules::SaveLoadSystem {

class AutoSaveBehaviour : public engine::Component, public iSaveable {
 public:
  std::string saveKey;

  std::string SaveKey() const final;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The record of the derived type, or null.
  template <class S>
  static const S* StateAs(const engine::RecordBox* state) {
    return state ? state->As<S>() : nullptr;
  }
};

class SaveDefinitionBase : public ConfigBase {
 public:
  std::int32_t schemaVersion = 1;
  std::int32_t SchemaVersion() const { return schemaVersion; }
};

// Registers the State records of the kit's components with the shared type registry, so
// LoadAll can rebuild them by name. Idempotent; the runner calls it.
class AutoSaveTypes {
 public:
  static void Register();
};

}  // namespace CoreModules::SaveLoadSystem
