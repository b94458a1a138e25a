#pragma once
// Turns its transform about a local axis each frame.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

class Rotator : public engine::Component {
 public:
  float degreesPerSecond = 90.0f;
  engine::Vector3 axis{0.0f, 1.0f, 0.0f};
  bool ignoreTimeScale = false;

 protected:
  void OnUpdate() override;
};

}  // namespace Quorvel::Gameplay
