#pragma once
// Puts pooled decals (bullet holes, blood, scorch marks) on surfaces: a little off the
// surface, facing into it, turned and scaled at random, with their fader's times set.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit.h"
#include "kits/pooler/OrderedMap.h"
#include "kits/pooler/PoolID.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

enum class DecalType : std::int32_t { BulletHole = 0, Blood = 1, Scorch = 2 };

class DecalPlacer final : public engine::Component {
 public:
  std::shared_ptr<Managers::PoolID> _bulletHolePoolID;
  std::shared_ptr<Managers::PoolID> _bloodPoolID;
  std::shared_ptr<Managers::PoolID> _scorchPoolID;
  float _surfaceOffset = 0.005f;
  bool _randomRotation = true;
  engine::Vector2 _scaleRange{0.9f, 1.1f};  // (min, max) of the uniform scale
  float _displayTime = 5.0f;
  float _fadeTime = 2.0f;

  // The registered placer; none once the application is quitting. Nothing creates one.
  static DecalPlacer* Instance();

  engine::Object* PlaceDecal(const engine::RaycastHit& hit, DecalType type);
  engine::Object* PlaceDecal(const engine::RaycastHit2D& hit, DecalType type);
  engine::Object* PlaceDecal(const engine::Vector3& position, const engine::Vector3& normal, DecalType type);
  engine::Object* PlaceCustomDecal(const Managers::PoolID* poolId, const engine::RaycastHit& hit);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  const Managers::PoolID* PoolIdOf(DecalType type) const;
  engine::Object* Place(const Managers::PoolID* poolId, const engine::Vector3& position,
                        const engine::Quaternion& rotation);
  engine::Quaternion FacingInto(const engine::Vector3& unitNormal) const;

  engine::Fresh<Managers::OrderedMap<DecalType, std::shared_ptr<Managers::PoolID>>> _poolIdCache{
      Managers::OrderedMap<DecalType, std::shared_ptr<Managers::PoolID>>(4)};
  engine::Fresh<bool> _cacheBuilt;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
