/*
 * Decides from an object's type and rounded size whether it may become the IS1 item.
 */
#include "core/IceSkus.h"

#include "engine/math/Maths.h"

namespace Quorvel::Objects {

bool IceSkus::IsKnownFootprint(const Util::FloatTriplet& size) {
  const int x = engine::RoundToInt(size.x);
  const int y = engine::RoundToInt(size.y);
  const int z = engine::RoundToInt(size.z);
  if (z != 1) return false;
  // A side of 5.4 rounds to 5 and passes; 5.5 rounds to 6 and fails.
  if (x < 1 || x > MaxAxis || y < 1 || y > MaxAxis) return false;
  return x == 1 || y == 1;
}

bool IceSkus::IsClassicIceOrRockSquare(ObjectType type) {
  return type == ObjectType::StoneSquare || type == ObjectType::IceSquare;
}

bool IceSkus::TryReplace(ObjectType type, const Util::FloatTriplet& size, ObjectType& ice) {
  // Set before the tests, so the caller's variable changes even when the result is false.
  ice = Type;
  return IsClassicIceOrRockSquare(type) && IsKnownFootprint(size);
}

}  // namespace Quorvel::Objects
