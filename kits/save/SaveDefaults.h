#pragma once
// Load a record or start from a deep copy of a template, so the caller may change what it
// gets without touching the template. Nothing is logged here: a failed load has already
// been reported by the save service.

#include <memory>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "kits/save/iSaveService.h"

namespace CoreModules::SaveLoadSystem {

class SaveDefaults {
 public:
  // A copy through the engine's JSON form: members it does not write take their defaults.
  template <engine::Reflected T>
  static std::shared_ptr<T> Clone(const std::shared_ptr<T>& source) {
    if (!source) return nullptr;
    auto copy = std::make_shared<T>();
    engine::FromJson(engine::ToJson(*source), *copy);
    return copy;
  }

  // The stored record when it loads Ok, else a copy of the defaults (null defaults: null).
  template <engine::Reflected T>
  static std::shared_ptr<T> LoadOrDefault(iSaveService* service, const std::shared_ptr<T>& defaults,
                                          std::string_view slot = {}) {
    if (service && service->Exists(slot)) {
      SaveResult result;
      auto loaded = service->Load<std::shared_ptr<T>>(slot, result);
      if (result.Ok() && loaded) return loaded;
    }
    return Clone(defaults);
  }
};

}  // namespace CoreModules::SaveLoadSystem
