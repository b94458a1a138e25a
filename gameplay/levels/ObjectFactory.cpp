/*
 * Builds level objects from pooled templates: Create maps type and size to a template through the
 * database, has the pool spawn it, then configures the result with a profile and the shared
 * registry, bus and bounds. Prewarm and ReserveForLevel use the same mapping to announce demand to
 * the pool. Create logs its failures and returns null, whereas the other two silently pass over
 * what they cannot resolve.
 */
#include "gameplay/levels/ObjectFactory.h"

#include <algorithm>

#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "gameplay/levels/BaseObject.h"

namespace Quorvel::Objects {

ObjectFactory::ObjectFactory(std::shared_ptr<ObjectDatabase> database, std::shared_ptr<ObjectProfileDatabase> profiles,
                             Core::Pooling::IPoolService* pools, IObjectRegistry* registry, Core::IEventBus* bus,
                             const StageBounds& bounds)
    : _database(std::move(database)),
      _profiles(std::move(profiles)),
      _pools(pools),
      _registry(registry),
      _bus(bus),
      _bounds(bounds) {
  _demandByPrefab.reserve(32);
}

BaseObject* ObjectFactory::Create(ObjectType type, const Util::FloatTriplet& size, const engine::Vector3& position,
                                  const engine::Quaternion& rotation, engine::Transform* parent) {
  engine::Object* prefab = nullptr;
  // TryGetPrefab answers true only with a non-null template, which the prefab->Name() calls below
  // rely on.
  if (!_database || !_database->TryGetPrefab(type, size, prefab)) {
    engine::Log::Error(engine::Format("[ObjectFactory] No prefab for {0} at size {1}. Check ObjectData.asset.", type,
                                      size.ToString()));
    return nullptr;
  }
  if (!_pools) {
    engine::Log::Error("[ObjectFactory] No pool service; cannot create '" + prefab->Name() + "'.");
    return nullptr;
  }
  // Rotations from level rows are normalised where they are applied.
  BaseObject* object = _pools->Spawn<BaseObject>(prefab, position, rotation.normalized(), parent);
  if (!object) {
    engine::Log::Error("[ObjectFactory] Prefab '" + prefab->Name() + "' has no BaseObject component.");
    return nullptr;
  }
  std::shared_ptr<ObjectProfile> profile;
  if (_profiles) {
    profile = _profiles->Get(type);
  } else {
    if (!_warnedNoProfiles) {
      engine::Log::Warning("[ObjectFactory] No profile database; objects use the coded default profile.");
      _warnedNoProfiles = true;
    }
    // Made on first need and then shared by all later objects of this factory that fall back to
    // it.
    if (!_defaultProfile) _defaultProfile = std::make_shared<ObjectProfile>();
    profile = _defaultProfile;
  }
  // Runs after every successful spawn, not just the first one of a template.
  object->Configure(profile, _registry, _bus, _bounds);
  return object;
}

void ObjectFactory::Prewarm(ObjectType type, const Util::FloatTriplet& size, int count) {
  engine::Object* prefab = nullptr;
  if (count <= 0 || !_pools || !_database || !_database->TryGetPrefab(type, size, prefab)) return;
  _pools->GetOrCreate(prefab, count, 0);
}

void ObjectFactory::ReserveForLevel(const std::map<TypeSizeKey, int>* countsByVariant) {
  if (!countsByVariant) return;
  _demandByPrefab.clear();
  for (const auto& [key, count] : *countsByVariant) {
    engine::Object* prefab = nullptr;
    if (count < 1 || !_database || !_database->TryGetPrefab(key.type, key.size, prefab)) continue;
    // Several variants can resolve to one template, so their counts are summed first: 4 and 6
    // become a single Reserve of 10.
    auto it = std::find_if(_demandByPrefab.begin(), _demandByPrefab.end(),
                           [&](const auto& pair) { return pair.first == prefab; });
    if (it == _demandByPrefab.end()) {
      _demandByPrefab.emplace_back(prefab, count);
    } else {
      it->second += count;
    }
  }
  if (_pools) {
    for (const auto& [prefab, total] : _demandByPrefab) _pools->Reserve(prefab, total, 0);
  }
  // Leaves no template pointers behind between calls, while the list keeps its capacity for the
  // next level.
  _demandByPrefab.clear();
}

}  // namespace Quorvel::Objects
