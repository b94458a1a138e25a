/*
 * Checks how a debris recipe is chosen from the cause of a break and the object's shape, how its
 * values are clamped, and when it asks for shards. The tests build recipes from one shared set of
 * settings or from raw numbers, then compare the public fields. No state passes from one test to
 * the next.
 */
#include <gtest/gtest.h>

#include "feel/contracts/DebrisSpawn.h"

namespace {

using Quorvel::Fx::DebrisSettings;
using Quorvel::Fx::DebrisSpawn;
using Quorvel::Objects::BreakCause;
using Quorvel::Objects::GroundFinish;
using Quorvel::Objects::ObjectFamily;
using Quorvel::Objects::ObjectType;

// The gameplay configuration's defaults.
const DebrisSettings Defaults(0.6f, 2.5f, 2.2f, 0.45f, 14.0f, 2.2f, 0.18f, 6.0f, 1.5f);

// Only a ground break leaves the plain burst values: glass and ice scatter at 0.65, a can at 0.18.
// The hold of 0.6 and hop of 2.5 come from the settings, and roll damping of 6 is given to the
// crumpling cylinder but not to the crumpling box.
TEST(DebrisSpawnTest, SelectionFollowsCauseFamilyAndShape) {
  struct Case {
    const char* name;
    DebrisSpawn got;
    float scatter, lifetime, hold, hop, roll;
    bool replaces;
  } cases[] = {
      {"ball break bursts", DebrisSpawn::For(BreakCause::Ball, ObjectType::JamJarBlue, GroundFinish::Shatter, Defaults),
       1.0f, 1.0f, 0.0f, 0.0f, 0.0f, false},
      {"chain bursts", DebrisSpawn::For(BreakCause::Chain, ObjectFamily::Stone, Defaults), 1.0f, 1.0f, 0, 0, 0, false},
      {"explosion bursts", DebrisSpawn::For(BreakCause::Explosion, Defaults), 1.0f, 1.0f, 0, 0, 0, false},
      {"glass on the ground shatters", DebrisSpawn::For(BreakCause::Ground, ObjectFamily::JamJar, Defaults), 0.65f,
       1.35f, 0.6f, 2.5f, 0, false},
      {"ice on the ground shatters", DebrisSpawn::For(BreakCause::Ground, ObjectFamily::Ice, Defaults), 0.65f, 1.35f,
       0.6f, 2.5f, 0, false},
      {"a can on the ground settles", DebrisSpawn::For(BreakCause::Ground, ObjectFamily::Can, Defaults), 0.18f, 1.6f,
       0.6f, 2.5f, 0, false},
      {"a square box crumples undamped",
       DebrisSpawn::For(BreakCause::Ground, ObjectType::BoxSquare, GroundFinish::Crumple, Defaults), 0.18f, 1.6f, 0.6f,
       2.5f, 0.0f, true},
      {"a cylinder crumples and rolls to a stop",
       DebrisSpawn::For(BreakCause::Ground, ObjectType::CanCylinder, GroundFinish::Crumple, Defaults), 0.18f, 1.6f,
       0.6f, 2.5f, 6.0f, true},
      {"a crumple finish in the air still bursts",
       DebrisSpawn::For(BreakCause::Ball, ObjectType::CanCylinder, GroundFinish::Crumple, Defaults), 1.0f, 1.0f, 0, 0,
       0, false},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, as the checks below are shared by all rows.
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.got.ScatterScale, c.scatter);
    EXPECT_FLOAT_EQ(c.got.LifetimeScale, c.lifetime);
    EXPECT_FLOAT_EQ(c.got.HoldSeconds, c.hold);
    EXPECT_FLOAT_EQ(c.got.HopSpeed, c.hop);
    EXPECT_FLOAT_EQ(c.got.RollDamping, c.roll);
    EXPECT_EQ(c.got.ReplacesBody, c.replaces);
    EXPECT_FLOAT_EQ(c.got.LidLingerSeconds, 2.2f) << "lids come from the settings";
  }
  // A burst made without settings has no lid time, unlike the 2.2 that the rows above take from
  // theirs.
  EXPECT_FLOAT_EQ(DebrisSpawn::Burst().LidLingerSeconds, 0.0f);
  EXPECT_FLOAT_EQ(DebrisSpawn::Burst().InheritScale, 0.6f);
}

TEST(DebrisSpawnTest, ValuesAreClampedAndShardsFollowTheFlags) {
  // Out-of-range arguments on purpose: scatter -1 and inherit -0.5 rise to 0, lifetime 0 to 0.05,
  // while a tail start of 1.5 falls to 1 and a stagger of 0.9 to 0.5.
  const DebrisSpawn s(-1, 2, -0.5f, 0.0f, 1.5f, -2, 3, 0, 0.45f, 14, 2.2f, 0.9f);
  EXPECT_FLOAT_EQ(s.ScatterScale, 0.0f);
  EXPECT_FLOAT_EQ(s.InheritScale, 0.0f);
  EXPECT_FLOAT_EQ(s.LifetimeScale, 0.05f);
  EXPECT_FLOAT_EQ(s.TailFadeStart, 1.0f);
  EXPECT_FLOAT_EQ(s.HoldSeconds, 0.0f);
  EXPECT_FLOAT_EQ(s.FadeStagger, 0.5f);
  EXPECT_FLOAT_EQ(DebrisSpawn(s, false, -3.0f, 2.0f, false).RollDamping, 0.0f);

  const DebrisSpawn crumple = DebrisSpawn::Crumpling(Defaults, true);
  // The argument says whether shards are wanted otherwise; a recipe that replaces the body asks
  // for them even when it is false.
  EXPECT_TRUE(crumple.WantsShards(false)) << "a crumple replaces the body";
  EXPECT_FALSE(DebrisSpawn::Bursting(Defaults).WantsShards(false));
  EXPECT_TRUE(DebrisSpawn::Bursting(Defaults).WantsShards(true));
  // Suppression keeps the replace flag and the roll damping. The flag still wins over it, so this
  // recipe goes on asking for shards, while a suppressed burst no longer does.
  const DebrisSpawn degraded = crumple.WithoutShards();
  EXPECT_TRUE(degraded.ShardsSuppressed);
  EXPECT_TRUE(degraded.ReplacesBody);
  EXPECT_FLOAT_EQ(degraded.RollDamping, 6.0f);
  EXPECT_TRUE(degraded.WantsShards(true));
  EXPECT_FALSE(DebrisSpawn::Bursting(Defaults).WithoutShards().WantsShards(true));
}

TEST(DebrisSpawnTest, TailScaleFadesAfterItsStart) {
  const DebrisSpawn burst = DebrisSpawn::Burst();  // tail from 0.75
  EXPECT_FLOAT_EQ(burst.TailScale(0.5f), 1.0f);
  // The tail falls linearly from its start to 1: (1 - 0.9) / (1 - 0.75) = 0.4.
  EXPECT_NEAR(burst.TailScale(0.9f), 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(burst.TailScale(2.0f), 0.0f);
  // The fifth value puts the tail start at 1, which leaves no span to fade over, so the scale
  // stays 1 even at time 5.
  const DebrisSpawn never(1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0);
  for (float t : {0.0f, 0.99f, 5.0f}) EXPECT_FLOAT_EQ(never.TailScale(t), 1.0f);
}

}  // namespace
