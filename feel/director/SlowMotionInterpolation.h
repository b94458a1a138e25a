#pragma once
// While slow motion runs, the stage's bodies move interpolated, so the slowed steps do not
// judder. Open switches the collected bodies that had no interpolation; Close puts back
// those that still exist. Bodies are kept as handles between the two. The bodies come from a
// collector the game hands in (its stage tracker), so the feel layer needs no level types.

#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class RigidBody;
}
namespace Quorvel::Feel {

class SlowMotionInterpolation {
 public:
  // Fills the list with at most `max` of the stage's bodies.
  using BodyCollector = std::function<void(std::vector<engine::RigidBody*>& into, int max)>;

  // maxBodies below 0 reads as 0 (nothing is ever switched); an empty collector switches nothing.
  SlowMotionInterpolation(BodyCollector bodies, int maxBodies);

  void Open();
  void Close();
  bool IsOpen() const { return _open; }
  int TouchedCount() const { return static_cast<int>(_touched.size()); }

 private:
  BodyCollector _bodies;
  int _maxBodies;
  std::vector<engine::RigidBody*> _collected;
  std::vector<engine::Handle<engine::RigidBody>> _touched;
  bool _open = false;
};

}  // namespace Quorvel::Feel
