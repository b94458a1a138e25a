#pragma once
// One solved aim: the barrel's world rotation, the launch point, the launch direction (the
// rotation's forward axis) and whether the wanted direction lay outside the limits.

#include "engine/math/Vector.h"

namespace Quorvel::Gameplay {

struct AimSolution {
  engine::Quaternion Rotation;
  engine::Vector3 Origin;
  engine::Vector3 Direction;
  bool Clamped = false;
};

}  // namespace Quorvel::Gameplay
