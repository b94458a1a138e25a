#pragma once
// The effect service as gameplay plays through it: break, id and impact effects, the
// level's prewarm, the per-frame tick and the teardown.

#include <vector>

#include "core/BreakCause.h"
#include "core/FloatTriplet.h"
#include "core/GroundFinish.h"
#include "core/ObjectType.h"
#include "engine/math/Vector.h"
#include "feel/contracts/FxTypes.h"

namespace Quorvel::Fx {

class IFxService {
 public:
  virtual ~IFxService() = default;
  // As the next with GroundFinish::Shatter.
  virtual void PlayBreak(Objects::ObjectType type, const Util::FloatTriplet& size, Objects::BreakCause cause,
                         const engine::Vector3& position, const engine::Quaternion& rotation,
                         const engine::Vector3& inheritedVelocity) = 0;
  virtual void PlayBreak(Objects::ObjectType type, const Util::FloatTriplet& size, Objects::BreakCause cause,
                         Objects::GroundFinish finish, const engine::Vector3& position,
                         const engine::Quaternion& rotation, const engine::Vector3& inheritedVelocity) = 0;
  virtual void PlayById(int particleId, const engine::Vector3& position, const engine::Quaternion& rotation,
                        FxRole role) = 0;
  virtual void PlayImpact(int particleId, Objects::ObjectType surface, const engine::Vector3& position,
                          const engine::Quaternion& rotation, FxRole role) = 0;
  // Nothing for a null list.
  virtual void PrewarmForLevel(const std::vector<Objects::ObjectType>* types) = 0;
  virtual void Tick() = 0;
  virtual void ReturnAll() = 0;
};

}  // namespace Quorvel::Fx
