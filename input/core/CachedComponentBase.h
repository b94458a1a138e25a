#pragma once
// A base for scene components that look their siblings up once: its own component cache,
// the owning object and its transform. When destroyed it clears its cache and the object's
// entry in the process-wide cache map.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "input/core/ComponentCache.h"

namespace CoreModules::InputManagerSystem {

class CachedComponentBase : public engine::Component {
 public:
  // Created on first use; not entered in the shared map.
  ComponentCache& Cache();
  engine::Transform& CachedTransform();
  engine::Object& CachedOwner();

 protected:
  CachedComponentBase() = default;
  CachedComponentBase(const CachedComponentBase& other) : engine::Component(other) {}
  void OnDestroy() override;

 private:
  std::unique_ptr<ComponentCache> _cache;
  engine::Handle<engine::Object> _cachedOwner;
};

}  // namespace CoreModules::InputManagerSystem
