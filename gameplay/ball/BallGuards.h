#pragma once
// Two step guards of the ball: the tunnelling guard pulls a long step back to the first
// solid surface it crossed; unsticking finds the horizontal way out of objects a slow ball
// overlaps. Both query into buffers of their own; the guard's cast can also collect the
// layers the ball's sweep asks for next.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"

namespace Quorvel::Gameplay {

// One sphere cast of a step's segment for two askers that want different layers: the world
// walks its tree once instead of twice. A cast keeps every hit in visiting order and sorts
// them stably by distance, so the hits of some of its layers, taken in order, are what a cast
// of those layers alone finds, as long as neither that cast's buffer nor this one overflowed
// and every distance orders. Anything else reads as "not known" and the asker casts itself.
class SharedStepCast {
 public:
  SharedStepCast(std::uint32_t sharedLayers, int capacity);

  // Nothing cast (at the start of each step).
  void Forget() { _count = -1; }
  // Casts the segment for `layers` together with the shared layers, ignoring triggers.
  void Cast(const engine::Vector3& origin, float radius, const engine::Vector3& direction, float length,
            std::uint32_t layers);
  // The hits in `layers` (some of the last cast's) written to `out` as a trigger-ignoring cast
  // of this very segment into `out` would have left them; -1 when that is not known.
  int Read(const engine::Vector3& origin, float radius, const engine::Vector3& direction, float length,
           std::uint32_t layers, std::span<engine::RaycastHit> out) const;
  std::uint32_t SharedLayers() const { return _sharedLayers; }

 private:
  std::uint32_t _sharedLayers;
  std::uint32_t _castLayers = 0;
  std::vector<engine::RaycastHit> _hits;
  int _count = -1;
  engine::Vector3 _origin;
  engine::Vector3 _direction;
  float _radius = 0.0f;
  float _length = 0.0f;
};

class BallTunnelGuard {
 public:
  explicit BallTunnelGuard(int maxHits);

  // Whether a step of this length is long enough for TryFindCrossing to cast (its own test):
  // a shorter one is left alone without a look at the guard.
  static bool Watches(float stepLength, float radius, float minStepRadii) {
    return !(radius <= 1e-4f || stepLength <= radius * minStepRadii);
  }
  // Whether the sphere crossed a table, ground or obstacle surface between from and to
  // (steps no longer than radius x minStepRadii are left alone); corrected is the point
  // where it first touched, else `to`. With `shared`, the cast also collects its layers.
  bool TryFindCrossing(const engine::Vector3& from, const engine::Vector3& to, float radius, float minStepRadii,
                       engine::Vector3& corrected, SharedStepCast* shared = nullptr);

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
