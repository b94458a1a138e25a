#pragma once
// Physics settings every object collider shares.

namespace Quorvel::Objects {

class ObjectPhysicsDefaults {
 public:
  // The contact offset of object colliders; 0 until the gameplay controller sets it from
  // its configuration when it builds its services.
  static inline float ContactOffset = 0.0f;
};

}  // namespace Quorvel::Objects
