/*
 * Writes the debug text of a cache and keeps the process-wide map, where GetComponentCache adds an
 * object's cache on first request and ClearComponentCache drops it.
 */
#include "input/core/ComponentCache.h"

#include "engine/format/Format.h"

namespace CoreModules::InputManagerSystem {

std::string ComponentCache::GetDebugInfo() const {
  const engine::Object* object = _object.Get();
  std::string text = "ComponentCache for '" + (object ? object->Name() : std::string()) + "':\n";
  const int count = CachedCount();
  text += engine::Format("Cached Components: {0}\n", count);
  for (const auto& [type, entry] : _cache) text += "  - " + entry.typeName + "\n";
  return text;
}

std::map<engine::SlotRef, ComponentCache, ComponentCacheExtensions::SlotLess>& ComponentCacheExtensions::Caches() {
  // Built on the first call, so it is ready even for callers that run during static
  // initialisation.
  static std::map<engine::SlotRef, ComponentCache, SlotLess> caches;
  return caches;
}

ComponentCache& ComponentCacheExtensions::GetComponentCache(engine::Object& object) {
  auto& caches = Caches();
  const engine::SlotRef key = object.GetHandle().Ref();
  auto it = caches.find(key);
  // Inserting into a std::map moves no elements, so references returned earlier hold until their
  // own entry is erased.
  if (it == caches.end()) it = caches.emplace(key, ComponentCache(object)).first;
  return it->second;
}

void ComponentCacheExtensions::ClearComponentCache(const engine::Object& object) { Caches().erase(object.GetHandle().Ref()); }

}  // namespace CoreModules::InputManagerSystem
