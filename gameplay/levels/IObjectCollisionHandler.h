#pragma once
// Receives the contacts of an object's body, wherever the body sits.

namespace engine {
struct Collision;
}

namespace Quorvel::Objects {

class IObjectCollisionHandler {
 public:
  virtual ~IObjectCollisionHandler() = default;
  virtual void HandleBodyCollision(const engine::Collision& collision) = 0;
};

}  // namespace Quorvel::Objects
