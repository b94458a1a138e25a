#pragma once
// The two booster moments the game feel hears: a projectile left the cannon, a projectile
// detonated. Published on the registered event bus; nothing without one.

#include "core/BoosterId.h"
#include "engine/math/Vector.h"

namespace Quorvel::Boosters {

class BoosterBeats {
 public:
  static void Launched(BoosterId id, const engine::Vector3& position, int salvoIndex);
  static void Detonated(BoosterId id, const engine::Vector3& position);
};

}  // namespace Quorvel::Boosters
