#pragma once
// An observer of the pool manager's notifications that ignores all of them; derive and
// override only what you need.

#include "kits/pooler/PoolManagerInterfaces.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Interfaces {

class PoolLifecycleObserverBase : public IPoolLifecycleObserver {
 public:
  void OnPoolCreated(const std::string& /*key*/, int /*initialSize*/) override {}
  void OnPoolDestroyed(const std::string& /*key*/) override {}
  void OnSpawn(const std::string& /*key*/, engine::Object* /*obj*/) override {}
  void OnDespawn(const std::string& /*key*/, engine::Object* /*obj*/) override {}
  void OnPoolResized(const std::string& /*key*/, int /*oldSize*/, int /*newSize*/) override {}

 protected:
  PoolLifecycleObserverBase() = default;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Interfaces
