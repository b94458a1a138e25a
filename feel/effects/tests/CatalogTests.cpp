// Particle ids: the classic table picked by cause and size, the computed supermarket
// scheme, and the database's lookup.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "feel/effects/ParticleCatalog.h"
#include "feel/effects/ParticleDatabase.h"

namespace {

using Quorvel::Fx::ParticleCatalog;
using Quorvel::Fx::ParticleDatabase;
using Quorvel::Fx::SupermarketParticleIds;
using Quorvel::Objects::BreakCause;
using Quorvel::Objects::GroundFinish;
using Quorvel::Objects::ObjectType;
using Quorvel::Util::FloatTriplet;

struct BreakCase {
  ObjectType type;
  FloatTriplet size;
  BreakCause cause;
  GroundFinish finish;
  int id;
};

// The classic rows state list ids directly, while the product rows spell out the computed form:
// Base, a part for the type, ten times the size code and the variant digit. For GC1_01 at 2 by 3
// on the ground that is 100000 + 111000 + 230 + 2 = 211232. The paper type ends in 1 or 4 on
// landing, 201111 or 201114, depending on the finish alone.
TEST(ParticleCatalogTest, BreaksResolveToTheirIds) {
  const int base = SupermarketParticleIds::Base;
  const BreakCase cases[] = {
      {ObjectType::JamJarBlue, {2, 1, 1}, BreakCause::Ball, GroundFinish::Shatter, 212},
      {ObjectType::JamJarBlue, {9, 1, 1}, BreakCause::Ground, GroundFinish::Shatter, 216},
      {ObjectType::JamJarBlue, {1, 1, 1}, BreakCause::Explosion, GroundFinish::Shatter, 281},
      // No explosion list: the normal one.
      {ObjectType::Tnt, {1, 1, 1}, BreakCause::Explosion, GroundFinish::Shatter, 611},
      // No ground list: the normal id of the step; a crumple finish never applies to classic types.
      {ObjectType::CanCylinder, {3, 1, 1}, BreakCause::Ground, GroundFinish::Crumple, 313},
      {ObjectType::IceSquare, {7, 1, 1}, BreakCause::Chain, GroundFinish::Shatter, 722},
      {ObjectType::Disc, {1, 1, 1}, BreakCause::Ball, GroundFinish::Shatter, 0},
      // Glass cannot crumple: the ground variant.
      {ObjectType::GC1_01, {2, 3, 1}, BreakCause::Ground, GroundFinish::Crumple, base + 111000 + 23 * 10 + 2},
      // Paper does not shatter on landing: no ground variant, the normal one.
      {ObjectType::PC1_01, {1, 1, 1}, BreakCause::Ground, GroundFinish::Shatter, base + 101000 + 11 * 10 + 1},
      {ObjectType::PC1_01, {1, 1, 1}, BreakCause::Ground, GroundFinish::Crumple, base + 101000 + 11 * 10 + 4},
      {ObjectType::MS1_01, {1, 2, 1}, BreakCause::Explosion, GroundFinish::Shatter, base + 121000 + 12 * 10 + 3},
  };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(ParticleCatalog::ResolveBreak(c.type, c.size, c.cause, c.finish), c.id)
        << "type " << static_cast<int>(c.type) << " cause " << static_cast<int>(c.cause);
  }
}

TEST(ParticleCatalogTest, PickClampsTheStepAndSizeCodesRoundHalfToEven) {
  const int ids[] = {1, 2, 3};
  // Steps below 1 give the first id and steps past the end the last, so step 9 of three ids gives
  // 3; an empty list gives 0.
  EXPECT_EQ(ParticleCatalog::Pick(ids, 0), 1);
  EXPECT_EQ(ParticleCatalog::Pick(ids, -4), 1);
  EXPECT_EQ(ParticleCatalog::Pick(ids, 9), 3);
  EXPECT_EQ(ParticleCatalog::Pick({}, 2), 0);
  // 0.4 rounds to 0 and is raised to 1, and 7.6 rounds to 8: 18. The halves 2.5 and 3.5 go to the
  // even 2 and 4: 24. 12 is cut to 9 and NaN counts as 1: 91.
  EXPECT_EQ(SupermarketParticleIds::SizeCode({0.4f, 7.6f, 3.0f}), 18);
  EXPECT_EQ(SupermarketParticleIds::SizeCode({2.5f, 3.5f, 1.0f}), 24);
  EXPECT_EQ(SupermarketParticleIds::SizeCode({12.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f}), 91);
  // The last digit alone does not make a crumple id: 4 ends in the right digit but lies below
  // Base.
  EXPECT_FALSE(SupermarketParticleIds::IsCrumple(4));
  EXPECT_TRUE(SupermarketParticleIds::IsCrumple(100004));
  EXPECT_FALSE(SupermarketParticleIds::HasVariant(ObjectType::CanCylinder, 1)) << "classic types have no computed ids";
}

// The 25 sizes are 5 by 5 cells, MaxAxisCells on each axis, and both product types here have two
// variants to collect, hence 50.
TEST(ParticleCatalogTest, CollectAllGathersEachSizeOnceWithoutExplosions) {
  std::vector<int> ids;
  SupermarketParticleIds::CollectAll(ObjectType::PC1_01, &ids, GroundFinish::Crumple);
  EXPECT_EQ(ids.size(), 50u) << "25 normal and 25 crumple ids; paper has no ground variant";
  SupermarketParticleIds::CollectAll(ObjectType::PC1_01, &ids, GroundFinish::Crumple);
  EXPECT_EQ(ids.size(), 50u) << "ids are added once";
  std::vector<int> glass;
  SupermarketParticleIds::CollectAll(ObjectType::GC1_02, &glass, GroundFinish::Crumple);
  EXPECT_EQ(glass.size(), 50u) << "25 normal and 25 ground ids; glass never crumples";
  // Digit 3 is VariantExplosion, which CollectAll leaves out.
  for (int id : glass) EXPECT_NE(id % 10, 3) << id;
  SupermarketParticleIds::CollectAll(ObjectType::BoxSquare, &glass);
  EXPECT_EQ(glass.size(), 50u) << "nothing for a classic type";
  SupermarketParticleIds::CollectAll(ObjectType::GC1_02, nullptr);  // a missing list is ignored
}

TEST(ParticleDatabaseTest, TheLaterEntryOfAnIdWinsAndDestroyedTemplatesReadAsMissing) {
  engine::Runtime runtime;
  engine::Object& a = engine::Object::CreateTemplate("A");
  engine::Object& b = engine::Object::CreateTemplate("B");
  engine::Object& gone = engine::Object::CreateTemplate("Gone");
  // The two entries for 13 test precedence; 11 gets a template that is destroyed below, and 12 has
  // an empty handle from the start.
  ParticleDatabase db({{13, a.GetHandle()}, {13, b.GetHandle()}, {11, gone.GetHandle()}, {12, {}}});
  // The lookup is not built yet: the first TryGetPrefab does that, after the template is gone.
  engine::Object::DestroyImmediate(gone);
  runtime.Step(1.0f / 60.0f);
  engine::Object* prefab = nullptr;
  ASSERT_TRUE(db.TryGetPrefab(13, prefab));
  EXPECT_EQ(prefab->GetHandle(), b.GetHandle());
  EXPECT_FALSE(db.TryGetPrefab(11, prefab));
  EXPECT_FALSE(db.TryGetPrefab(12, prefab));
  EXPECT_FALSE(db.TryGetPrefab(0, prefab));
  std::vector<int> ids{13, 11, 13};
  std::vector<engine::Object*> found;
  // 13 appears twice and 11 has no live template, so three ids yield one result.
  db.CollectPrefabs(&ids, &found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->GetHandle(), b.GetHandle());
}

}  // namespace
