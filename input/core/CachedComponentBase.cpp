/*
 * Creates the component cache and looks up the owner on first use, then answers from the stored
 * copies.
 */
#include "input/core/CachedComponentBase.h"

namespace CoreModules::InputManagerSystem {

ComponentCache& CachedComponentBase::Cache() {
  if (!_cache) _cache = std::make_unique<ComponentCache>(Owner());
  return *_cache;
}

engine::Object& CachedComponentBase::CachedOwner() {
  if (!_cachedOwner) _cachedOwner = Owner().GetHandle();
  return *_cachedOwner;
}

engine::Transform& CachedComponentBase::CachedTransform() { return CachedOwner().Transform(); }

void CachedComponentBase::OnDestroy() {
  if (_cache) _cache->ClearAll();
  // The shared entry is keyed by the owner's handle, so clearing _cache does not touch it.
  ComponentCacheExtensions::ClearComponentCache(Owner());
}

}  // namespace CoreModules::InputManagerSystem
