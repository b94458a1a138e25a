#pragma once
// The rule by which level tools turn classic ice and stone squares into the supermarket
// ice item.

#include "core/FloatTriplet.h"
#include "core/ObjectType.h"

namespace Quorvel::Objects {

class IceSkus {
 public:
  static constexpr ObjectType Type = ObjectType::IS1;
  static constexpr int MaxAxis = 5;

  // A single row or column of at most MaxAxis cells, one cell deep (each side rounded to
  // the nearest whole number, halves to the even one).
  static bool IsKnownFootprint(const Util::FloatTriplet& size);
  static bool IsClassicIceOrRockSquare(ObjectType type);
  // Always sets `ice` to IS1; true when the type is a classic ice or stone square of a
  // known footprint.
  static bool TryReplace(ObjectType type, const Util::FloatTriplet& size, ObjectType& ice);
};

}  // namespace Quorvel::Objects
