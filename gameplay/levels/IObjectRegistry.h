#pragma once
// The live objects of a stage as the objects report to it (implemented by the stage
// tracker): what is still in play, and the combo index of each break.

#include <vector>

#include "core/BreakCause.h"
#include "engine/math/Vector.h"

namespace Quorvel::Objects {

class BaseObject;

class IObjectRegistry {
 public:
  virtual ~IObjectRegistry() = default;
  virtual int RemainingCount() const = 0;
  virtual void Register(BaseObject* object) = 0;
  // The break's combo index.
  virtual int NotifyBroken(BaseObject* object, BreakCause cause) = 0;
  virtual void Unregister(BaseObject* object) = 0;
  virtual void NotifyLeftPlay(BaseObject* object) = 0;
  virtual void QueryRadius(const engine::Vector3& center, float radius, std::vector<BaseObject*>& results) = 0;
};

}  // namespace Quorvel::Objects
