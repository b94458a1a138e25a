#pragma once
// Two step guards of the ball: the tunnelling guard pulls a long step back to the first
// solid surface it crossed; unsticking finds the horizontal way out of objects a slow ball
// overlaps. Both query into buffers of their own.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace Quorvel::Gameplay {

class BallTunnelGuard {
 public:
  explicit BallTunnelGuard(int maxHits);

  // Whether the sphere crossed a table, ground or obstacle surface between from and to
  // (steps no longer than radius x minStepRadii are left alone); corrected is the point
  // where it first touched, else `to`.
  bool TryFindCrossing(const engine::Vector3& from, const engine::Vector3& to, float radius, float minStepRadii,
                       engine::Vector3& corrected);

 private:
  std::vector<engine::RaycastHit> _hits;
};

class BallUnstick {
 public:
  BallUnstick(engine::Handle<engine::Collider> collider, int maxOverlaps);

  bool Enabled() const { return static_cast<bool>(_collider); }
  // A horizontal vector that moves a ball at (position, rotation) out of the objects it
  // overlaps; zero when it overlaps none.
  engine::Vector3 ExitVector(const engine::Vector3& position, const engine::Quaternion& rotation, float radius);

 private:
  engine::Handle<engine::Collider> _collider;
  std::vector<engine::Collider*> _overlaps;
};

}  // namespace Quorvel::Gameplay
