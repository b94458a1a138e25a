/*
 * Checks the per-type tuning of level objects: the built-in defaults, edits to them, values that
 * depend on an object's size, and loading from JSON. The database finds a shared profile by type
 * and hands out a fallback when it has none. A profile answers a question about a size from its
 * footprint rows first and from its own fields if no row decides. The last test goes through
 * Resources and the log, which are process-wide, so it sets both and restores them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/ObjectProfileDatabase.h"

namespace {

using Quorvel::Objects::BreakMode;
using Quorvel::Objects::GroundFinish;
using Quorvel::Objects::GroundFinishOverride;
using Quorvel::Objects::ObjectFamily;
using Quorvel::Objects::ObjectProfile;
using Quorvel::Objects::ObjectProfileDatabase;
using Quorvel::Objects::ObjectType;
using Quorvel::Util::FloatTriplet;

// One row of expected values for a type. The table samples families rather than listing the types:
// CanCone and MS1_02 share identical numbers.
struct FamilyCase {
  ObjectType type;
  float massPerCell;
  float breakImpulse;
  int hitPoints;
  BreakMode mode;
  int groundOnlyMaxHits;
  float groundBreakSpeed;
  float angularDamping;
  float pushBonus;
  float feelWeight;
};

TEST(ObjectProfileDatabaseTest, EveryTypeGetsItsFamilysDefaults) {
  ObjectProfileDatabase db;
  db.PopulateDefaults();
  const FamilyCase cases[] = {
      {ObjectType::CanCone, 0.8f, 2.5f, 1, BreakMode::Immediate, 0, 2.0f, 0.3f, 0.5f, 0.6f},
      {ObjectType::MS1_02, 0.8f, 2.5f, 1, BreakMode::Immediate, 0, 2.0f, 0.3f, 0.5f, 0.6f},
      {ObjectType::GC1_03, 1.0f, 2.2f, 1, BreakMode::Immediate, 0, 1.2f, 0.3f, 0.2f, 0.9f},
      {ObjectType::StoneCylinder, 3.0f, 9.0f, 2, BreakMode::Immediate, 0, 5.0f, 0.45f, 0.1f, 2.0f},
      {ObjectType::Wormhole, 2.0f, 5.0f, 1, BreakMode::Immediate, 0, 3.5f, 0.4f, 0.1f, 1.5f},
      {ObjectType::BoxCylinder, 1.2f, 4.0f, 1, BreakMode::Immediate, 0, 2.8f, 0.35f, 0.3f, 1.2f},
      {ObjectType::Tnt, 1.0f, 1.5f, 1, BreakMode::Immediate, 0, 1.0f, 0.3f, 0.25f, 1.4f},
      {ObjectType::IS1, 1.0f, 1.8f, 1, BreakMode::GroundOnly, 2, 0.0f, 0.2f, 0.55f, 0.7f},
      {ObjectType::Disc, 0.6f, 3.0f, 1, BreakMode::Immediate, 0, 2.5f, 0.25f, 0.4f, 0.7f},
      {ObjectType::PS1_01, 0.5f, 2.2f, 1, BreakMode::Immediate, 0, 1.8f, 0.3f, 0.45f, 0.5f},
      {ObjectType::LT1_01, 0.3f, 2.0f, 1, BreakMode::Immediate, 0, 2.0f, 0.25f, 0.6f, 0.45f},
  };
  EXPECT_EQ(db.Profiles().size(), 31u);
  for (const FamilyCase& c : cases) {
    const auto p = db.Get(c.type);
    // Get answers an unknown type with the fallback, so without this check a type that lost its
    // profile would be compared with the fallback's values.
    ASSERT_EQ(p->type, c.type);
    EXPECT_FLOAT_EQ(p->massPerCell, c.massPerCell) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(p->breakImpulse, c.breakImpulse) << static_cast<int>(c.type);
    EXPECT_EQ(p->hitPoints, c.hitPoints) << static_cast<int>(c.type);
    EXPECT_EQ(p->breakMode, c.mode) << static_cast<int>(c.type);
    EXPECT_EQ(p->groundOnlyMaxHits, c.groundOnlyMaxHits) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(p->groundBreakSpeed, c.groundBreakSpeed) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(p->angularDamping, c.angularDamping) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(p->impact.pushBonus, c.pushBonus) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(p->impact.feelWeight, c.feelWeight) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(p->bounciness, 0.0f);
    EXPECT_EQ(p->solverIterations, 16);
  }
  // The impact response has a bounciness of its own: this type has 0.35 there, while the profile's
  // bounciness is 0 in the loop above.
  EXPECT_FLOAT_EQ(db.Get(ObjectType::LT1_01)->impact.bounciness, 0.35f);
}

TEST(ObjectProfileDatabaseTest, LookupsFallBackAndTheLastProfileOfATypeWins) {
  ObjectProfileDatabase db;
  // Get does not signal a miss, and the fallback's type differs from the one asked for. Callers
  // that must know whether a profile exists use TryGet.
  const auto fallback = db.Get(ObjectType::Tnt);
  EXPECT_EQ(fallback, db.Fallback());
  EXPECT_EQ(fallback->type, ObjectType::CanCylinder) << "a new database's fallback keeps the constructor type";
  ObjectProfileDatabase::ProfilePtr found;
  EXPECT_FALSE(db.TryGet(ObjectType::Tnt, found));

  auto first = std::make_shared<ObjectProfile>();
  first->type = ObjectType::Tnt;
  auto second = std::make_shared<ObjectProfile>(*first);
  second->hitPoints = 5;
  // The null row is dropped, leaving two profiles, and the null fallback keeps the current one, as
  // checked below.
  db.ReplaceAll({first, nullptr, second}, nullptr);
  EXPECT_EQ(db.Profiles().size(), 2u);
  EXPECT_EQ(db.Get(ObjectType::Tnt)->hitPoints, 5) << "a later profile replaces an earlier one in the lookup";
  EXPECT_EQ(db.IndexOf(ObjectType::Tnt), 0) << "editing acts on the first";
  EXPECT_EQ(db.Fallback(), fallback);

  // A type that already has a profile is refused with -1; otherwise the result is the new row's
  // index, here 2 after the two Tnt rows.
  EXPECT_EQ(db.AddProfile(ObjectType::Tnt), -1);
  EXPECT_EQ(db.AddProfile(ObjectType::JamJarRed), 2);
  // Copying creates the target if needed and keeps the target's own type; copying a type onto
  // itself is refused.
  EXPECT_TRUE(db.CopyProfile(ObjectType::Tnt, ObjectType::Disc));
  EXPECT_FALSE(db.CopyProfile(ObjectType::Disc, ObjectType::Disc));
  EXPECT_EQ(db.Get(ObjectType::Disc)->type, ObjectType::Disc);
  // Both Tnt rows go, or the lookup would still find one. That leaves JamJarRed and Disc, so 31 -
  // 2 = 29 defaults are missing.
  EXPECT_TRUE(db.RemoveProfile(ObjectType::Tnt));
  EXPECT_FALSE(db.TryGet(ObjectType::Tnt, found));
  EXPECT_EQ(db.AddMissingDefaults(), 29);
}

TEST(ObjectProfileTest, MassBouncinessAndFinishPerSize) {
  ObjectProfile p;
  p.massPerCell = 0.5f;
  // Mass is massPerCell times the size's volume: 0.5 x 2 x 3 x 1 = 3.
  EXPECT_FLOAT_EQ(p.GetMass(FloatTriplet(2, 3, 1)), 3.0f);
  EXPECT_FLOAT_EQ(p.GetMass(FloatTriplet(0.5f, 0.5f, 1)), 0.5f) << "the volume is raised to 1";
  // 0.01 comes back as 0.05, the least mass a footprint gets. The lookup tolerates small float
  // differences, so 2.00004 finds the row for 2.
  EXPECT_TRUE(p.SetFootprintMass(FloatTriplet(2, 3, 1), 0.01f));
  EXPECT_FLOAT_EQ(p.GetMass(FloatTriplet(2.00004f, 3, 1)), 0.05f);
  EXPECT_FALSE(p.SetFootprintMass(FloatTriplet(2, 3, 1), 0.05f)) << "approximately equal: no change";
  // The result counts the values changed: the one footprint row and massPerCell itself, which goes
  // from 0.5 to 1.
  EXPECT_EQ(p.ScaleFootprintMasses(2.0f, true), 2);
  EXPECT_FLOAT_EQ(p.massPerCell, 1.0f);
  EXPECT_TRUE(p.RemoveFootprintMass(FloatTriplet(2, 3, 1)));
  EXPECT_FALSE(p.RemoveFootprintMass(FloatTriplet(2, 3, 1)));

  p.bounciness = 0.2f;
  p.footprintOverrides.push_back({FloatTriplet(1, 1, 1), false, 0.9f, GroundFinishOverride::Inherit});
  p.footprintOverrides.push_back({FloatTriplet(2, 1, 1), true, 1.3f, GroundFinishOverride::Inherit});
  p.footprintOverrides.push_back({FloatTriplet(2, 1, 1), false, 0.0f, GroundFinishOverride::Crumple});
  EXPECT_FLOAT_EQ(p.GetBounciness(FloatTriplet(1, 1, 1)), 0.2f) << "the row's switch is off";
  // The first row for this size has its switch on and decides, so the third row is not consulted;
  // its 1.3 is cut to 1.
  EXPECT_FLOAT_EQ(p.GetBounciness(FloatTriplet(2, 1, 1)), 1.0f);
  // The ground finish skips the second row, which says Inherit, and takes Crumple from the third.
  // Size 1 x 1 x 1 has nothing but Inherit and falls back to the profile's Shatter.
  EXPECT_EQ(p.GetGroundFinish(FloatTriplet(2, 1, 1)), GroundFinish::Crumple) << "the first row that decides";
  EXPECT_EQ(p.GetGroundFinish(FloatTriplet(1, 1, 1)), GroundFinish::Shatter);
  // One size that crumples is enough, even though the profile's own finish is Shatter.
  EXPECT_EQ(p.PrewarmGroundFinish(), GroundFinish::Crumple);
}

// The setters return true only when something changed, and nullopt removes an override. A row
// exists as long as it overrides something: dropping the finish alone keeps it while bounciness is
// set, and dropping both deletes it.
TEST(ObjectProfileTest, EditingAFootprintRow) {
  ObjectProfile p;
  const FloatTriplet size(1, 2, 1);
  EXPECT_FALSE(p.SetFootprintGroundFinish(size, std::nullopt)) << "Inherit on no row changes nothing";
  EXPECT_TRUE(p.SetFootprintGroundFinish(size, GroundFinish::Crumple));
  EXPECT_FALSE(p.SetFootprintGroundFinish(size, GroundFinish::Crumple));
  EXPECT_TRUE(p.SetFootprintGroundFinish(size, std::nullopt));
  EXPECT_TRUE(p.footprintOverrides.empty()) << "a row that only overrode the finish is removed";

  EXPECT_TRUE(p.SetFootprintBounciness(size, 0.4f));
  // Shatter is also the profile's default, but naming it for a size is still an override and
  // counts as a change.
  EXPECT_TRUE(p.SetFootprintGroundFinish(size, GroundFinish::Shatter));
  EXPECT_TRUE(p.SetFootprintGroundFinish(size, std::nullopt));
  ASSERT_EQ(p.footprintOverrides.size(), 1u) << "the bounciness override keeps the row";
  EXPECT_EQ(p.footprintOverrides[0].groundFinish, GroundFinishOverride::Inherit);
  EXPECT_FALSE(p.SetFootprintBounciness(size, 0.4f));
  EXPECT_TRUE(p.SetFootprintBounciness(size, std::nullopt));
  EXPECT_TRUE(p.footprintOverrides.empty());
  EXPECT_FALSE(p.SetFootprintBounciness(size, std::nullopt));
}

TEST(ObjectProfileTest, BodyMaterialsAreCachedInFiveSlots) {
  ObjectProfile p;
  p.type = ObjectType::Tnt;
  // Zero or negative bounciness needs no material of its own, so callers must expect null.
  EXPECT_EQ(p.GetBodyMaterial(0.0f), nullptr);
  EXPECT_EQ(p.GetBodyMaterial(-1.0f), nullptr);
  const auto first = p.GetBodyMaterial(0.1f);
  EXPECT_EQ(first->name, "Tnt_Body_0.1");
  EXPECT_FLOAT_EQ(first->bounciness, 0.1f);
  EXPECT_EQ(first->bounceCombine, engine::CombineMode::Maximum);
  EXPECT_EQ(first->frictionCombine, engine::CombineMode::Average);
  EXPECT_EQ(p.GetBodyMaterial(0.1f), first);
  // With 0.1 these four fill the five slots, so the request for 0.6 has to displace the oldest,
  // 0.1.
  for (float r : {0.2f, 0.3f, 0.4f, 0.5f}) p.GetBodyMaterial(r);
  const auto sixth = p.GetBodyMaterial(0.6f);
  EXPECT_NE(p.GetBodyMaterial(0.1f), first) << "the sixth took the first one's slot";
  // Bounciness is capped at 1, the same limit GetBounciness applies.
  EXPECT_EQ(p.GetBodyMaterial(1.7f)->bounciness, 1.0f);
  const ObjectProfile copy(p);
  EXPECT_EQ(copy.type, ObjectType::Tnt);
  EXPECT_EQ(ObjectProfile(copy).GetBodyMaterial(0.6f) == sixth, false) << "a copy's cache starts empty";
}

TEST(ObjectProfileTest, GroundOnlyRulesAndDamageDisplay) {
  struct Case {
    int hitPoints;
    int maxHits;
    int allowance;
  } cases[] = {{1, 0, 2}, {0, 0, 2}, {3, 0, 4}, {3, 7, 7}};
  // A set maximum is used as it is, so 7 stays 7. With 0 the allowance is the hit points, at least
  // 1, plus one extra shot: 1 gives 2, 0 also gives 2, and 3 gives 4.
  for (const Case& c : cases) {
    ObjectProfile p;
    p.hitPoints = c.hitPoints;
    p.groundOnlyMaxHits = c.maxHits;
    EXPECT_EQ(p.ResolvedGroundOnlyAllowance(), c.allowance) << c.hitPoints << " " << c.maxHits;
  }
  ObjectProfileDatabase db;
  db.PopulateDefaults();
  // The 0 asks for no extra shots, but at least one is added to the two hit points.
  db.ApplyGroundOnlyToType(ObjectType::StoneSquare, 0);
  const auto stone = db.Get(ObjectType::StoneSquare);
  EXPECT_EQ(stone->breakMode, BreakMode::GroundOnly);
  EXPECT_EQ(stone->groundOnlyMaxHits, 3) << "hit points 2 plus at least one extra shot";
  EXPECT_FLOAT_EQ(stone->impact.survivedSpeedLoss, 0.55f) << "1 - ballSpeedRetained";
  EXPECT_FLOAT_EQ(stone->impact.deflectDegrees, 22.0f) << "not halved for a two-hit profile";
  EXPECT_TRUE(stone->ShowsDamageBeforeLanding(FloatTriplet(1, 1, 1)));
  // The finish decides here: the same ground-only stone shows damage while it shatters and stops
  // doing so once it crumples.
  stone->groundFinish = GroundFinish::Crumple;
  EXPECT_FALSE(stone->ShowsDamageBeforeLanding(FloatTriplet(1, 1, 1)));
  EXPECT_FALSE(stone->ShowsDamageBeforeLandingEverySize());

  db.ApplyGroundOnlyToType(ObjectType::BoxSquare, 2);
  EXPECT_FLOAT_EQ(db.Get(ObjectType::BoxSquare)->impact.deflectDegrees, 4.5f) << "halved for a one-hit profile";
  // Being ground-only is not sufficient: IS1 has that mode by default and still shows no damage
  // before landing.
  for (ObjectType t : {ObjectType::IceSquare, ObjectType::IS1, ObjectType::PS1_02, ObjectType::PC1_01}) {
    EXPECT_FALSE(db.Get(t)->ShowsDamageBeforeLanding(FloatTriplet(1, 1, 1))) << static_cast<int>(t);
  }
  EXPECT_TRUE(db.Get(ObjectType::JamJarBlue)->AllowsSurvivedImpactDeform(FloatTriplet(1, 1, 1)));
  EXPECT_FALSE(db.Get(ObjectType::CanCylinder)->AllowsSurvivedImpactDeform(FloatTriplet(1, 1, 1)));

  // Clears the break mode set above as well as the impact numbers, and does so for the whole
  // database.
  db.ClearImpactTuning();
  EXPECT_EQ(db.Get(ObjectType::StoneSquare)->breakMode, BreakMode::Immediate);
  EXPECT_EQ(db.Get(ObjectType::StoneSquare)->impact, Quorvel::Impact::ObjectImpactResponse());
}

TEST(ObjectProfileDatabaseTest, AssetOverridesFieldByFieldAndTheShippedOneLoads) {
  engine::Log::SetEchoToStderr(false);
  engine::testing::TempFolder tmp;
  std::filesystem::create_directories(tmp / "config");
  std::ofstream(tmp / "config" / "ObjectProfileDatabase.json") << R"({"profiles": [
      {"type": 51, "hitPoints": 3, "footprintMasses": [{"size": {"x": 2, "y": 1, "z": 1}, "mass": 0.01}],
       "impact": {"feelWeight": 1.5}}],
      "fallback": {"type": 41, "massPerCell": "heavy"}})";
  engine::Resources::SetAssetsRoot(tmp.Path());
  engine::LogCapture capture;
  const auto loaded = ObjectProfileDatabase::Load();
  ASSERT_NE(loaded, nullptr);
  const auto tnt = loaded->Get(ObjectType::Tnt);
  EXPECT_EQ(tnt->hitPoints, 3);
  // The minimum of 0.05 applies to loaded masses too.
  EXPECT_FLOAT_EQ(tnt->GetMass(FloatTriplet(2, 1, 1)), 0.05f);
  EXPECT_FLOAT_EQ(tnt->impact.feelWeight, 1.5f);
  // PopulateDefaults gives Tnt 1.5, so a loaded profile does not start from its family's defaults;
  // an asset has to spell out the values it relies on.
  EXPECT_FLOAT_EQ(tnt->breakImpulse, 4.0f) << "a missing field keeps the constructor default";
  EXPECT_EQ(loaded->Fallback()->type, ObjectType::BoxSquare);
  // A field of the wrong type costs a warning and keeps its default; the rest of the file still
  // loads.
  EXPECT_FLOAT_EQ(loaded->Fallback()->massPerCell, 1.0f);
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "fallback.massPerCell"));

  // Resetting the root makes the second load read the shipped asset. The capture is cleared so
  // that the warning count of 0 covers that load alone.
  engine::Resources::SetAssetsRoot({});
  capture.Clear();
  const auto shipped = ObjectProfileDatabase::Load();
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(shipped->Profiles().size(), 31u);
  ObjectProfileDatabase::ProfilePtr found;
  EXPECT_TRUE(shipped->TryGet(ObjectType::IS1, found));
  EXPECT_EQ(found->breakMode, BreakMode::GroundOnly);
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
