#pragma once
// Short-lived effect instances rented from the level's pools: each is kept for its
// lifetime (at least 0.1 s) and then returned. When no instance can be had the effect
// service's particle plays instead. The rocket strike, the bomb and the impact players
// each own one.

#include <utility>
#include <vector>

#include "core/pooling/PoolServiceInterfaces.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace Quorvel::Boosters {

class ExplosionFxPool {
 public:
  static constexpr int FallbackParticleId = 2001;

  ExplosionFxPool() { _live.reserve(6); }

  static int PoolCapFor(int expectedCount);
  static void Declare(Core::Pooling::IPoolService* pools, engine::Object* prefab, int expectedCount);
  void Prewarm(engine::Object* prefab, int expectedCount);
  engine::Object* TrySpawn(engine::Object* prefab, bool keepLights, const engine::Vector3& position,
                           const engine::Quaternion& rotation, float scale, float lifetime);
  void Spawn(engine::Object* prefab, const engine::Vector3& position, float scale, float lifetime,
             int fallbackParticleId);
  void Tick(float deltaTime);
  void Clear();
  bool HasLiveFx() const { return !_live.empty(); }
  int LiveCount() const { return static_cast<int>(_live.size()); }
  // Seconds left of the entry holding `instance`; -1 without one.
  float SecondsLeftOf(const engine::Object* instance) const;

 private:
  std::vector<std::pair<engine::Handle<engine::Object>, float>> _live;
};

}  // namespace Quorvel::Boosters
