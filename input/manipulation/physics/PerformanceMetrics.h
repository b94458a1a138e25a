#pragma once
// The interaction manager's counters of the last frame.

#include <string>

namespace CoreModules::InputManagerSystem::PhysicsInteraction {

class PerformanceMetrics {
 public:
  float FrameTime = 0.0f;  // milliseconds
  int ActiveObjectCount = 0;
  int InteractingObjectCount = 0;
  int ActiveTouchCount = 0;
  int PooledObjectCount = 0;

  // "Frame: 16.50ms | Active: 3 | Interacting: 1 | Touches: 2 | Pooled: 20"
  std::string ToString() const;
};

}  // namespace CoreModules::InputManagerSystem::PhysicsInteraction
