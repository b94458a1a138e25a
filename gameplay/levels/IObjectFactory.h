#pragma once
// Pooled creation of breakable objects by type and size.

#include "core/FloatTriplet.h"
#include "core/ObjectType.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "gameplay/levels/StageBounds.h"

namespace Quorvel::Objects {

class BaseObject;

class IObjectFactory {
 public:
  virtual ~IObjectFactory() = default;
  // The stage bounds handed to every object created from now on.
  virtual const StageBounds& Bounds() const = 0;
  virtual void SetBounds(const StageBounds& bounds) = 0;
  // Null (with an error logged) when no template or no breakable object serves.
  virtual BaseObject* Create(ObjectType type, const Util::FloatTriplet& size, const engine::Vector3& position,
                             const engine::Quaternion& rotation, engine::Transform* parent) = 0;
  virtual void Prewarm(ObjectType type, const Util::FloatTriplet& size, int count) = 0;
};

}  // namespace Quorvel::Objects
