#pragma once
// A plain breakable object whose inner parts spin about their own forward axis until it
// breaks.

#include <vector>

#include "gameplay/levels/BaseObject.h"

namespace Quorvel::Objects {

class WormholeObject : public BaseObject {
 public:
  std::vector<engine::Handle<engine::Object>> insideParts;
  float spinDegreesPerSecond = 90.0f;

 protected:
  void OnPhysicsStep() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Quorvel::Objects
