/*
 * Pins how objects are classified. A type yields its family, shape, set and display name, the
 * family yields a material, and the material decides the behaviour flags, so changing a family's
 * material changes the behaviour of every type in that family. The tests compare these lookups
 * with literal tables and cast in numbers without an enumerator to fix the fallbacks. The closing
 * tests cover which footprints the ice item accepts and when another object may be replaced by it.
 */
#include "core/ObjectTaxonomy.h"

#include <gtest/gtest.h>

#include "core/IceSkus.h"

namespace {

using namespace Quorvel::Objects;
using Quorvel::Util::FloatTriplet;
using T = ObjectTaxonomy;

// The expected answers for one type. The name is the display text, which can differ from the
// enumerator: PC1_01 is shown as "PC1-01". A new enumerator needs a row here, because nothing in
// the loop notices a missing one.
struct TypeRow {
  ObjectType type;
  ObjectFamily family;
  ObjectShape shape;
  ObjectSet set;
  const char* name;
};

// Every member of the enumeration.
const TypeRow kTypes[] = {
    {ObjectType::CanCylinder, ObjectFamily::Can, ObjectShape::Cylinder, ObjectSet::Classic, "CanCylinder"},
    {ObjectType::CanCone, ObjectFamily::Can, ObjectShape::Cone, ObjectSet::Classic, "CanCone"},
    {ObjectType::CanSquare, ObjectFamily::Can, ObjectShape::Square, ObjectSet::Classic, "CanSquare"},
    {ObjectType::JamJarBlue, ObjectFamily::JamJar, ObjectShape::Square, ObjectSet::Classic, "JamJarBlue"},
    {ObjectType::JamJarPink, ObjectFamily::JamJar, ObjectShape::Square, ObjectSet::Classic, "JamJarPink"},
    {ObjectType::JamJarYellow, ObjectFamily::JamJar, ObjectShape::Square, ObjectSet::Classic, "JamJarYellow"},
    {ObjectType::JamJarRed, ObjectFamily::JamJar, ObjectShape::Square, ObjectSet::Classic, "JamJarRed"},
    {ObjectType::JamJarOrange, ObjectFamily::JamJar, ObjectShape::Square, ObjectSet::Classic, "JamJarOrange"},
    {ObjectType::JamJarPurple, ObjectFamily::JamJar, ObjectShape::Square, ObjectSet::Classic, "JamJarPurple"},
    {ObjectType::StoneSquare, ObjectFamily::Stone, ObjectShape::Square, ObjectSet::Classic, "StoneSquare"},
    {ObjectType::StoneCylinder, ObjectFamily::Stone, ObjectShape::Cylinder, ObjectSet::Classic, "StoneCylinder"},
    {ObjectType::Wormhole, ObjectFamily::Wormhole, ObjectShape::Square, ObjectSet::Classic, "Wormhole"},
    {ObjectType::BoxSquare, ObjectFamily::Box, ObjectShape::Square, ObjectSet::Classic, "BoxSquare"},
    {ObjectType::BoxCylinder, ObjectFamily::Box, ObjectShape::Cylinder, ObjectSet::Classic, "BoxCylinder"},
    {ObjectType::Tnt, ObjectFamily::Tnt, ObjectShape::Square, ObjectSet::Classic, "Tnt"},
    {ObjectType::IceSquare, ObjectFamily::Ice, ObjectShape::Square, ObjectSet::Classic, "IceSquare"},
    {ObjectType::IceCylinder, ObjectFamily::Ice, ObjectShape::Cylinder, ObjectSet::Classic, "IceCylinder"},
    {ObjectType::Disc, ObjectFamily::Disc, ObjectShape::Disc, ObjectSet::Classic, "Disc"},
    {ObjectType::PC1_01, ObjectFamily::Paper, ObjectShape::Cylinder, ObjectSet::Supermarket, "PC1-01"},
    {ObjectType::PC1_02, ObjectFamily::Paper, ObjectShape::Cylinder, ObjectSet::Supermarket, "PC1-02"},
    {ObjectType::PS1_01, ObjectFamily::Paper, ObjectShape::Square, ObjectSet::Supermarket, "PS1-01"},
    {ObjectType::PS1_02, ObjectFamily::Paper, ObjectShape::Square, ObjectSet::Supermarket, "PS1-02"},
    {ObjectType::GC1_01, ObjectFamily::JamJar, ObjectShape::Cylinder, ObjectSet::Supermarket, "GC1-01"},
    {ObjectType::GC1_02, ObjectFamily::JamJar, ObjectShape::Cylinder, ObjectSet::Supermarket, "GC1-02"},
    {ObjectType::GC1_03, ObjectFamily::JamJar, ObjectShape::Cylinder, ObjectSet::Supermarket, "GC1-03"},
    {ObjectType::GC1_04, ObjectFamily::JamJar, ObjectShape::Cylinder, ObjectSet::Supermarket, "GC1-04"},
    {ObjectType::GC1_05, ObjectFamily::JamJar, ObjectShape::Cylinder, ObjectSet::Supermarket, "GC1-05"},
    {ObjectType::MS1_01, ObjectFamily::Can, ObjectShape::Square, ObjectSet::Supermarket, "MS1-01"},
    {ObjectType::MS1_02, ObjectFamily::Can, ObjectShape::Square, ObjectSet::Supermarket, "MS1-02"},
    {ObjectType::LT1_01, ObjectFamily::Plastic, ObjectShape::Cone, ObjectSet::Supermarket, "LT1-01"},
    {ObjectType::IS1, ObjectFamily::Ice, ObjectShape::Square, ObjectSet::Supermarket, "IS1"},
};

TEST(ObjectTaxonomyTest, EveryTypeHasItsFamilyShapeSetAndName) {
  for (const TypeRow& r : kTypes) {
    // All rows share the same check lines, so the trace tells which row failed.
    SCOPED_TRACE(r.name);
    EXPECT_EQ(T::GetFamily(r.type), r.family);
    EXPECT_EQ(T::GetShape(r.type), r.shape);
    EXPECT_EQ(T::GetSet(r.type), r.set);
    EXPECT_EQ(T::GetDisplayName(r.type), r.name);
    // Only the agreement of the two overloads is checked here. The material belonging to each
    // family is pinned by its own table further down.
    EXPECT_EQ(T::GetMaterial(r.type), T::GetMaterial(r.family));
    // Expects true for the Tnt row and false for all others, so marking a second type as explosive
    // fails here.
    EXPECT_EQ(T::IsExplosive(r.type), r.type == ObjectType::Tnt);
  }
}

TEST(ObjectTaxonomyTest, ValuesWithoutAMemberAreExoticDiscsNamedByNumber) {
  // The fallbacks are chosen separately per lookup. An unknown number lands in the Disc family but
  // gets the Square shape, whereas the real Disc type has the Disc shape, so the family alone does
  // not reveal an unknown type.
  for (int v : {0, 4, 99, 100, 105, 200, -7}) {
    const auto type = static_cast<ObjectType>(v);
    EXPECT_EQ(T::GetFamily(type), ObjectFamily::Disc) << v;
    EXPECT_EQ(T::GetMaterial(type), ObjectMaterial::Exotic) << v;
    EXPECT_EQ(T::GetShape(type), ObjectShape::Square) << v;
    EXPECT_EQ(T::GetDisplayName(type), std::to_string(v));
  }
  // The set follows from the number alone, even where no enumerator exists: 99 is still Classic,
  // while 100 and above count as Supermarket.
  EXPECT_EQ(T::GetSet(static_cast<ObjectType>(99)), ObjectSet::Classic);
  EXPECT_EQ(T::GetSet(static_cast<ObjectType>(100)), ObjectSet::Supermarket);
  EXPECT_EQ(T::GetSet(static_cast<ObjectType>(200)), ObjectSet::Supermarket);
}

TEST(ObjectTaxonomyTest, FamiliesMapToTheirMaterials) {
  // Families are written as plain integers so that -1 and 10 can sit beside 0 to 9; both fall back
  // to Exotic. Wood and Exotic each appear for more than one family, so a material does not lead
  // back to a single family.
  const std::pair<int, ObjectMaterial> rows[] = {
      {0, ObjectMaterial::Metal},   {1, ObjectMaterial::Glass},    {2, ObjectMaterial::Stone},
      {3, ObjectMaterial::Exotic},  {4, ObjectMaterial::Wood},     {5, ObjectMaterial::Wood},
      {6, ObjectMaterial::Ice},     {7, ObjectMaterial::Exotic},   {8, ObjectMaterial::Paper},
      {9, ObjectMaterial::Plastic}, {10, ObjectMaterial::Exotic},  {-1, ObjectMaterial::Exotic},
  };
  for (const auto& [family, material] : rows) {
    EXPECT_EQ(T::GetMaterial(static_cast<ObjectFamily>(family)), material) << family;
  }
}

TEST(ObjectTaxonomyTest, BehaviourFollowsTheMaterialTable) {
  // The flags are separate questions, and one cannot be derived from another. Material 4 shatters
  // on landing but not from a blast, and materials 4 and 5 both keep their shape until landing
  // though only 4 is knocked off until the ground.
  struct Row {
    int material;
    bool shattersOnLanding, shattersFromBlast, canCrumple, keepsShape, knocksOff, brittle, hard;
    const char* name;
  };
  // The last two rows, 8 and 42, show the fallback for unknown materials: they can crumple and
  // every other flag is false. Crumpling is refused just for 1, 4 and 7, so it behaves like a list
  // of exclusions, while the other flags behave like lists of members. Row 7 therefore differs
  // from row 8 in crumpling although both have the same name.
  const Row rows[] = {
      {0, false, false, true, false, false, true, false, "Kim loại / hộp sắt"},
      {1, true, true, false, false, false, true, false, "Thuỷ tinh"},
      {2, false, false, true, false, false, false, true, "Đá"},
      {3, false, false, true, false, false, false, false, "Gỗ"},
      {4, true, false, false, true, true, true, false, "Băng"},
      {5, false, false, true, true, false, true, false, "Giấy"},
      {6, false, false, true, false, false, true, false, "Nhựa"},
      {7, false, false, false, false, false, false, false, "Khác"},
      {8, false, false, true, false, false, false, false, "Khác"},
      {42, false, false, true, false, false, false, false, "Khác"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.material);
    const auto m = static_cast<ObjectMaterial>(r.material);
    EXPECT_EQ(T::ShattersOnLanding(m), r.shattersOnLanding);
    EXPECT_EQ(T::ShattersFromBlast(m), r.shattersFromBlast);
    EXPECT_EQ(T::CanCrumpleOnLanding(m), r.canCrumple);
    EXPECT_EQ(T::KeepsShapeUntilLanding(m), r.keepsShape);
    EXPECT_EQ(T::KnocksOffUntilGround(m), r.knocksOff);
    EXPECT_EQ(T::IsBrittle(m), r.brittle);
    EXPECT_EQ(T::IsHard(m), r.hard);
    // The names contain Vietnamese letters and are compared as stored, so this source and the
    // table it checks must use the same encoding and the same composed form of each letter.
    EXPECT_EQ(T::GetVietnameseName(m), r.name);
  }
}

TEST(ObjectTaxonomyTest, RoundShapesRollOnLanding) {
  // Going through GetShape ties the rule to real types: the disc rolls and the square jar does
  // not.
  EXPECT_TRUE(T::RollsOnLanding(T::GetShape(ObjectType::Disc)));
  EXPECT_TRUE(T::RollsOnLanding(ObjectShape::Cylinder));
  EXPECT_TRUE(T::RollsOnLanding(ObjectShape::Cone));
  EXPECT_FALSE(T::RollsOnLanding(T::GetShape(ObjectType::JamJarBlue)));
}

TEST(IceSkusTest, KnownFootprintsAreOneDeepRowsOrColumnsOfUpToFive) {
  // Each dimension is rounded to a whole number first, with halves going to the even neighbour.
  // The third must then be 1, the first two must lie between 1 and 5, and at least one of those
  // two must be 1. So (1.4, 2.6, 0.6) counts as 1 x 3 x 1 and is known, while 0.5 rounds to 0 and
  // is refused.
  const std::pair<FloatTriplet, bool> cases[] = {
      {{1, 1, 1}, true},   {{5, 1, 1}, true},   {{1, 5, 1}, true},  {{1.4f, 2.6f, 0.6f}, true},
      {{2.5f, 1, 1}, true},  // 2.5 rounds to the even 2
      {{2, 2, 1}, false},  {{6, 1, 1}, false},  {{1, 1, 2}, false}, {{0.5f, 1, 1}, false},
      {{1, 1, 1.5f}, false},  // 1.5 rounds to 2
  };
  for (const auto& [size, known] : cases) EXPECT_EQ(IceSkus::IsKnownFootprint(size), known) << size.ToString();
}

TEST(IceSkusTest, TryReplaceAlwaysNamesTheIceItem) {
  // Starts as an unrelated type, so the check after the call proves that the out parameter is
  // written even when the answer is false.
  ObjectType out = ObjectType::CanCone;
  // A 1 x 1 x 1 footprint is known, so the refusal comes from the cylinder type. Since the out
  // value is IS1 either way, only the return value tells whether the replacement applies.
  EXPECT_FALSE(IceSkus::TryReplace(ObjectType::IceCylinder, {1, 1, 1}, out));
  EXPECT_EQ(out, ObjectType::IS1);
  out = ObjectType::CanCone;
  EXPECT_TRUE(IceSkus::TryReplace(ObjectType::StoneSquare, {3, 1, 1}, out));
  EXPECT_EQ(out, ObjectType::IS1);
  // The same type is accepted at 1 x 2 x 1 and refused at 2 x 2 x 1, so here the footprint
  // decides.
  EXPECT_TRUE(IceSkus::TryReplace(ObjectType::IceSquare, {1, 2, 1}, out));
  EXPECT_FALSE(IceSkus::TryReplace(ObjectType::IceSquare, {2, 2, 1}, out));
}

}  // namespace
