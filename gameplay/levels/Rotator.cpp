/*
 * Adds a turn scaled by frame time, so the speed does not depend on the frame rate.
 */
#include "gameplay/levels/Rotator.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Quorvel::Gameplay {

void Rotator::OnUpdate() {
  const float dt = ignoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
  engine::Transform& t = Transform();
  // Multiplying on the right turns about the object's own axis; 90 degrees per second over 0.02
  // seconds adds 1.8 degrees.
  t.SetLocalRotation(t.localRotation() * engine::Quaternion::AngleAxis(degreesPerSecond * dt, axis));
}

}  // namespace Quorvel::Gameplay
