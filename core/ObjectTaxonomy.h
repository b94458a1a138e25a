#pragma once
// Pure rules over object types: family, shape, material, set, behaviour by material and
// display names. Values without a member are answered too (an unknown type is a Disc of
// Exotic material).

#include <string>

#include "core/ObjectType.h"

namespace Quorvel::Objects {

class ObjectTaxonomy {
 public:
  static constexpr int SupermarketFirstId = 100;

  static ObjectFamily GetFamily(ObjectType type);
  static ObjectShape GetShape(ObjectType type);
  static bool RollsOnLanding(ObjectShape shape);
  static ObjectMaterial GetMaterial(ObjectFamily family);
  static ObjectMaterial GetMaterial(ObjectType type);
  static ObjectSet GetSet(ObjectType type);
  // The member's name, with "_" shown as "-" for supermarket types; a value without a
  // member shows as its number.
  static std::string GetDisplayName(ObjectType type);

  static bool ShattersOnLanding(ObjectMaterial material);
  static bool ShattersFromBlast(ObjectMaterial material);
  static bool CanCrumpleOnLanding(ObjectMaterial material);
  static bool KeepsShapeUntilLanding(ObjectMaterial material);
  static bool KnocksOffUntilGround(ObjectMaterial material);
  static bool IsBrittle(ObjectMaterial material);
  static bool IsHard(ObjectMaterial material);
  static std::string GetVietnameseName(ObjectMaterial material);

  static bool IsExplosive(ObjectType type);
};

}  // namespace Quorvel::Objects
