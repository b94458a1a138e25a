#pragma once
// A breakable object that breaks on any ground contact, however slow: a jar never ends a
// life by merely leaving play on the ground.

#include "gameplay/levels/BaseObject.h"

namespace Quorvel::Objects {

class JarObject : public BaseObject {
 public:
  void HandleBodyCollision(const engine::Collision& collision) override;

 protected:
  void OnBeforeBreak(BreakCause /*cause*/) override {}
};

}  // namespace Quorvel::Objects
