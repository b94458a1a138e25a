#pragma once
// Scatters a burst of pooled instances around a point (in a disc or a ball) through the pool
// manager, and can throw them outward with their 3D or 2D rigid bodies.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "kits/pooler/PoolID.h"

namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers {

enum class BurstShape : std::int32_t { Circle = 0, Sphere = 1 };
enum class PhysicsType : std::int32_t { None = 0, Rigidbody3D = 1, Rigidbody2D = 2 };

class BurstSpawner final : public engine::Component {
 public:
  std::shared_ptr<Managers::PoolID> _poolId;  // wins over the key
  std::string _poolKey;
  int _count = 10;
  float _radius = 1.0f;  // scatter radius, also the explosion radius
  BurstShape _shape = BurstShape::Circle;
  bool _applyForce = true;
  float _forceStrength = 5.0f;
  float _upwardForce = 2.0f;  // upward impulse (2D) or upward modifier (3D)
  engine::Vector3 _offset;

  // _count instances around the component's position plus the offset.
  void Burst();
  void Burst(int count);
  // _count instances around the centre, without the offset.
  void BurstAt(const engine::Vector3& center);

  PhysicsType DetectedPhysicsType() const { return *_cachedPhysicsType; }

 private:
  void BurstAround(const engine::Vector3& center, int count);
  void Throw(engine::Object& instance, const engine::Vector3& center);

  engine::Fresh<PhysicsType> _cachedPhysicsType{PhysicsType::None};
  engine::Fresh<bool> _physicsTypeCached;
};

}  // namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers
