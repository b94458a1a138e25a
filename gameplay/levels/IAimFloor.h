#pragma once
// The lowest tabletop height, below which a tap on empty space is refused.

namespace Quorvel::Gameplay {

class IAimFloor {
 public:
  virtual ~IAimFloor() = default;
  // Writes the height in every case; true only when the stage was measured with tables.
  virtual bool TryGetAimFloorY(float& worldY) const = 0;
};

}  // namespace Quorvel::Gameplay
