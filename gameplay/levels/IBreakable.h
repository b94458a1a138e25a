#pragma once
// An object that takes blows and breaks.

#include "core/BreakCause.h"
#include "core/ObjectType.h"
#include "engine/math/Vector.h"

namespace Quorvel::Objects {

class IBreakable {
 public:
  virtual ~IBreakable() = default;
  virtual ObjectType Type() const = 0;
  virtual bool IsBroken() const = 0;
  virtual float BallSpeedRetained() const = 0;
  // True when the blow broke the object.
  virtual bool ApplyImpact(const engine::Vector3& point, const engine::Vector3& impulse, BreakCause cause) = 0;
  virtual void Break(BreakCause cause) = 0;
};

}  // namespace Quorvel::Objects
