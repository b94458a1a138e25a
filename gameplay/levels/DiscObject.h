#pragma once
// A breakable object whose mass follows its diameter instead of its size (per-size
// masses do not apply to discs).

#include "gameplay/levels/BaseObject.h"

namespace Quorvel::Objects {

class DiscObject : public BaseObject {
 public:
  float diameter = 1.0f;

  float Diameter() const { return diameter; }
  void Configure(std::shared_ptr<ObjectProfile> profile, IObjectRegistry* registry, Core::IEventBus* bus,
                 const StageBounds& bounds) override;
};

}  // namespace Quorvel::Objects
