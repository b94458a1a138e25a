#pragma once
// Turns level entries into live breakable objects: the template from the object database,
// an instance from the level's pools, the type's profile, the registry, the bus and the
// current stage bounds. Also turns a level's object counts into pool demand.

#include <map>
#include <memory>

#include "core/IEventBus.h"
#include "gameplay/levels/IObjectFactory.h"
#include "gameplay/levels/IObjectRegistry.h"
#include "gameplay/levels/ObjectDatabase.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "gameplay/levels/TypeSizeKey.h"
#include "core/pooling/PoolServiceInterfaces.h"

namespace Quorvel::Objects {

class ObjectFactory final : public IObjectFactory {
 public:
  // Without an object database nothing can be created (each Create logs an error); without
  // a profile database objects are configured with a profile of the coded constructor
  // defaults (warned about once). The pool service, registry and bus must outlive it.
  ObjectFactory(std::shared_ptr<ObjectDatabase> database, std::shared_ptr<ObjectProfileDatabase> profiles,
                Core::Pooling::IPoolService* pools, IObjectRegistry* registry, Core::IEventBus* bus,
                const StageBounds& bounds);

  const StageBounds& Bounds() const override { return _bounds; }
  void SetBounds(const StageBounds& bounds) override { _bounds = bounds; }
  BaseObject* Create(ObjectType type, const Util::FloatTriplet& size, const engine::Vector3& position,
                     const engine::Quaternion& rotation, engine::Transform* parent) override;
  void Prewarm(ObjectType type, const Util::FloatTriplet& size, int count) override;
  // Raises this level's demand for each template by the instances the level can need;
  // several (type, size) pairs of one template add up.
  void ReserveForLevel(const std::map<TypeSizeKey, int>* countsByVariant);

 private:
  std::shared_ptr<ObjectDatabase> _database;
  std::shared_ptr<ObjectProfileDatabase> _profiles;
  Core::Pooling::IPoolService* _pools;
  IObjectRegistry* _registry;
  Core::IEventBus* _bus;
  StageBounds _bounds;
  std::vector<std::pair<engine::Object*, int>> _demandByPrefab;  // in first-met order
  std::shared_ptr<ObjectProfile> _defaultProfile;
  bool _warnedNoProfiles = false;
};

}  // namespace Quorvel::Objects
