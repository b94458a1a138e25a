/*
 * Classifies object types by their numeric ids. GetFamily and GetShape each test the id on their
 * own, while the material follows from the family, and the behaviour flags are read from a table
 * row chosen by the material. A caller holding a type therefore goes type, family, material, flag.
 * Nothing is stored, so the answers depend only on the argument.
 */
#include "core/ObjectTaxonomy.h"

#include <algorithm>

#include "engine/format/Format.h"

namespace Quorvel::Objects {

namespace {

int V(ObjectType type) { return static_cast<int>(type); }

// One row of the behaviour table per material; values outside the enumeration share
// the last row.
struct MaterialTraits {
  bool shattersOnLanding;
  bool shattersFromBlast;
  bool canCrumpleOnLanding;
  bool keepsShapeUntilLanding;
  bool knocksOffUntilGround;
  bool isBrittle;
  bool isHard;
  const char* name;
};

// Indexed by the numeric value of ObjectMaterial, so the rows must keep the enumeration's order
// and a new material needs a row at its own position. Landing and blast are separate flags: glass
// shatters from both, ice only on landing.
constexpr MaterialTraits kMaterials[] = {
    {false, false, true, false, false, true, false, "Kim loại / hộp sắt"},  // Metal
    {true, true, false, false, false, true, false, "Thuỷ tinh"},            // Glass
    {false, false, true, false, false, false, true, "Đá"},                  // Stone
    {false, false, true, false, false, false, false, "Gỗ"},                 // Wood
    {true, false, false, true, true, true, false, "Băng"},                  // Ice
    {false, false, true, true, false, true, false, "Giấy"},                 // Paper
    {false, false, true, false, false, true, false, "Nhựa"},                // Plastic
    {false, false, false, false, false, false, false, "Khác"},              // Exotic
};
// Differs from the Exotic row in one flag: a material outside the table can crumple on landing,
// while Exotic cannot.
constexpr MaterialTraits kUnknownMaterial = {false, false, true, false, false, false, false, "Khác"};

const MaterialTraits& Traits(ObjectMaterial material) {
  const int m = static_cast<int>(material);
  // The lower bound matters because a cast enumeration value can be negative.
  return m >= 0 && m < static_cast<int>(std::size(kMaterials)) ? kMaterials[m] : kUnknownMaterial;
}

}  // namespace

// Ids that match no range end as Disc, so a new type needs its id added here. For example, 115 is
// a JamJar but 116 falls through to Disc.
ObjectFamily ObjectTaxonomy::GetFamily(ObjectType type) {
  const int v = V(type);
  if ((v >= 1 && v <= 3) || v == 121 || v == 122) return ObjectFamily::Can;
  if ((v >= 11 && v <= 16) || (v >= 111 && v <= 115)) return ObjectFamily::JamJar;
  if (v == 21 || v == 22) return ObjectFamily::Stone;
  if (v == 31) return ObjectFamily::Wormhole;
  if (v == 41 || v == 42) return ObjectFamily::Box;
  if (v == 51) return ObjectFamily::Tnt;
  if (v == 61 || v == 62 || v == 141) return ObjectFamily::Ice;
  if (v >= 101 && v <= 104) return ObjectFamily::Paper;
  if (v == 131) return ObjectFamily::Plastic;
  return ObjectFamily::Disc;
}

// Independent of the family: 61 and 62 are both Ice, yet 61 is a Square and 62 a Cylinder. The
// fallback differs too, so an unlisted id such as 200 has family Disc but shape Square.
ObjectShape ObjectTaxonomy::GetShape(ObjectType type) {
  const int v = V(type);
  if (v == 1 || v == 22 || v == 42 || v == 62 || v == 101 || v == 102 || (v >= 111 && v <= 115)) {
    return ObjectShape::Cylinder;
  }
  if (v == 2 || v == 131) return ObjectShape::Cone;
  if (v == 71) return ObjectShape::Disc;
  return ObjectShape::Square;
}

bool ObjectTaxonomy::RollsOnLanding(ObjectShape shape) {
  return shape == ObjectShape::Cylinder || shape == ObjectShape::Cone || shape == ObjectShape::Disc;
}

ObjectMaterial ObjectTaxonomy::GetMaterial(ObjectFamily family) {
  switch (family) {
    case ObjectFamily::Can: return ObjectMaterial::Metal;
    case ObjectFamily::JamJar: return ObjectMaterial::Glass;
    case ObjectFamily::Stone: return ObjectMaterial::Stone;
    case ObjectFamily::Wormhole: return ObjectMaterial::Exotic;
    case ObjectFamily::Box: return ObjectMaterial::Wood;
    // Tnt shares Wood with Box, so the material flags cannot tell them apart; IsExplosive looks at
    // the type instead.
    case ObjectFamily::Tnt: return ObjectMaterial::Wood;
    case ObjectFamily::Ice: return ObjectMaterial::Ice;
    case ObjectFamily::Disc: return ObjectMaterial::Exotic;
    case ObjectFamily::Paper: return ObjectMaterial::Paper;
    case ObjectFamily::Plastic: return ObjectMaterial::Plastic;
  }
  // Reached only by a family value outside the enumeration.
  return ObjectMaterial::Exotic;
}

// An unlisted type becomes family Disc and so Exotic; it does not reach the unknown-material row.
ObjectMaterial ObjectTaxonomy::GetMaterial(ObjectType type) { return GetMaterial(GetFamily(type)); }

ObjectSet ObjectTaxonomy::GetSet(ObjectType type) {
  return V(type) >= SupermarketFirstId ? ObjectSet::Supermarket : ObjectSet::Classic;
}

std::string ObjectTaxonomy::GetDisplayName(ObjectType type) {
  const auto name = engine::EnumName(type);
  // A type without an enumerator name is shown as its number.
  if (!name) return engine::Format("{0}", V(type));
  // A copy, because the underscores are replaced in place. Only supermarket names change: an
  // enumerator ending in A_1 would read A-1, while classic names keep their underscores.
  std::string text(*name);
  if (V(type) >= SupermarketFirstId) std::replace(text.begin(), text.end(), '_', '-');
  return text;
}

bool ObjectTaxonomy::ShattersOnLanding(ObjectMaterial m) { return Traits(m).shattersOnLanding; }
bool ObjectTaxonomy::ShattersFromBlast(ObjectMaterial m) { return Traits(m).shattersFromBlast; }
bool ObjectTaxonomy::CanCrumpleOnLanding(ObjectMaterial m) { return Traits(m).canCrumpleOnLanding; }
bool ObjectTaxonomy::KeepsShapeUntilLanding(ObjectMaterial m) { return Traits(m).keepsShapeUntilLanding; }
bool ObjectTaxonomy::KnocksOffUntilGround(ObjectMaterial m) { return Traits(m).knocksOffUntilGround; }
bool ObjectTaxonomy::IsBrittle(ObjectMaterial m) { return Traits(m).isBrittle; }
bool ObjectTaxonomy::IsHard(ObjectMaterial m) { return Traits(m).isHard; }
std::string ObjectTaxonomy::GetVietnameseName(ObjectMaterial m) { return Traits(m).name; }

bool ObjectTaxonomy::IsExplosive(ObjectType type) { return type == ObjectType::Tnt; }

}  // namespace Quorvel::Objects
