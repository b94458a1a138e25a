#pragma once
// Task-returning forms of any slot service. Only a SaveManager saves asynchronously; for
// any other service, and for every load, the task comes back already completed (the work
// ran synchronously on the caller's thread). A null service throws
// std::invalid_argument("service").

#include <stdexcept>
#include <string_view>

#include "engine/tasks/Task.h"
#include "kits/save/SaveManager.h"
#include "kits/save/iSaveService.h"

namespace CoreModules::SaveLoadSystem {

class SaveManagerAsyncExtensions {
 public:
  template <class T>
  static engine::Task<SaveResult> SaveAsync(iSaveService* service, const T& data, std::string_view slot = {}) {
    Check(service);
    if (auto* manager = dynamic_cast<SaveManager*>(service)) return manager->SaveAsync(data, slot);
    return engine::Task<SaveResult>::FromResult(service->Save(data, slot));
  }
  template <class T>
  static engine::Task<T> LoadAsync(iSaveService* service, std::string_view slot = {}) {
    Check(service);
    return engine::Task<T>::FromResult(service->Load<T>(slot));
  }
  static engine::Task<SaveResult> SaveAllAsync(iSaveService* service, std::string_view slot = {}) {
    Check(service);
    return engine::Task<SaveResult>::FromResult(service->SaveAll(slot));
  }
  static engine::Task<SaveResult> LoadAllAsync(iSaveService* service, std::string_view slot = {}) {
    Check(service);
    return engine::Task<SaveResult>::FromResult(service->LoadAll(slot));
  }

 private:
  static void Check(const iSaveService* service) {
    if (!service) throw std::invalid_argument("service");
  }
};

}  // namespace CoreModules::SaveLoadSystem
