#pragma once
// Advances the physics engine by one scripted step.

namespace Quorvel::Flow {

class IPhysicsStepper {
 public:
  virtual ~IPhysicsStepper() = default;
  virtual void Step(float deltaTime) = 0;
};

}  // namespace Quorvel::Flow
