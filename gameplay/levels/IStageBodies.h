#pragma once
// The rigid bodies of the stage's live objects.

#include <vector>

namespace engine {
class RigidBody;
}

namespace Quorvel::Objects {

class IStageBodies {
 public:
  virtual ~IStageBodies() = default;
  virtual void CollectBodies(std::vector<engine::RigidBody*>& into, int max) = 0;
};

}  // namespace Quorvel::Objects
