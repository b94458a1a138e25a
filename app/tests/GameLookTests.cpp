// What the window will draw, checked headless: every type has its own colour and shape, the
// built objects carry them, and a table's top and foot sit where the physics has them.

#include <cmath>
#include <string>
#include <vector>

#include "app/scene/GameLook.h"
#include "app/tests/GameplayScene.h"
#include "core/ObjectTaxonomy.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/levels/BaseObject.h"
#include "gameplay/levels/Table.h"

namespace {

using namespace app_test;
using Quorvel::App::GameLook;
using Quorvel::App::GameScene;
using Quorvel::Objects::ObjectType;

// A hand-kept list, not derived from the enum: a type added to ObjectType goes unchecked until it
// is named here. Its 31 entries give 465 pairs to compare.
const ObjectType AllTypes[] = {
    ObjectType::CanCylinder, ObjectType::CanCone,      ObjectType::CanSquare,    ObjectType::JamJarBlue,
    ObjectType::JamJarPink,  ObjectType::JamJarYellow, ObjectType::JamJarRed,    ObjectType::JamJarOrange,
    ObjectType::JamJarPurple, ObjectType::StoneSquare, ObjectType::StoneCylinder, ObjectType::Wormhole,
    ObjectType::BoxSquare,   ObjectType::BoxCylinder,  ObjectType::Tnt,          ObjectType::IceSquare,
    ObjectType::IceCylinder, ObjectType::Disc,         ObjectType::PC1_01,       ObjectType::PC1_02,
    ObjectType::PS1_01,      ObjectType::PS1_02,       ObjectType::GC1_01,       ObjectType::GC1_02,
    ObjectType::GC1_03,      ObjectType::GC1_04,       ObjectType::GC1_05,       ObjectType::MS1_01,
    ObjectType::MS1_02,      ObjectType::LT1_01,       ObjectType::IS1};

// Straight-line distance in RGB, alpha left out: two colours 0.06 apart in red and 0.08 apart in
// green are 0.1 apart.
float Distance(const engine::Color& a, const engine::Color& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The tolerance absorbs float rounding. Colours that differ only in alpha count as the same.
bool SameColor(const engine::Color& a, const engine::Color& b) { return Distance(a, b) < 1e-4f; }

TEST(GameLookTest, EveryTypeHasItsOwnColourApartFromTheStage) {
  const engine::Color stage[] = {GameLook::Sky, GameLook::Floor, GameLook::TableTop, GameLook::Ball};
  for (std::size_t i = 0; i < std::size(AllTypes); ++i) {
    const engine::Color a = GameLook::ColorFor(AllTypes[i]);
    // Starting at i + 1 compares each pair once and never a type with itself, whose distance of 0
    // would fail.
    for (std::size_t j = i + 1; j < std::size(AllTypes); ++j) {
      EXPECT_GT(Distance(a, GameLook::ColorFor(AllTypes[j])), 0.1f)
          << static_cast<int>(AllTypes[i]) << " and " << static_cast<int>(AllTypes[j]);
    }
    for (const engine::Color& s : stage) EXPECT_GT(Distance(a, s), 0.15f) << static_cast<int>(AllTypes[i]);
  }
  // The listed colours all have to differ, so this match pins value 99 to Disc's colour and not to
  // one of its own.
  EXPECT_TRUE(SameColor(GameLook::ColorFor(static_cast<ObjectType>(99)), GameLook::ColorFor(ObjectType::Disc)));
}

TEST(GameLookTest, ShapesAreDrawnWithTheirOwnMeshes) {
  EXPECT_EQ(GameScene::MeshNameFor(ObjectType::BoxSquare), "box");
  EXPECT_EQ(GameScene::MeshNameFor(ObjectType::CanCylinder), "cylinder");
  EXPECT_EQ(GameScene::MeshNameFor(ObjectType::CanCone), "Quorvel/Frustum");
  // The comparison above proves only the string; this proves that a mesh is registered under it.
  ASSERT_TRUE(engine::Mesh::Find(GameScene::MeshNameFor(ObjectType::CanCone)));
  // Two units tall and centred on its origin, so a y scale of 0.5 draws it one unit high.
  const engine::Bounds frustum = GameLook::Frustum()->LocalBounds();
  EXPECT_NEAR(frustum.min().y, -1.0f, 1e-4f);
  EXPECT_NEAR(frustum.max().y, 1.0f, 1e-4f);
  // The slab hangs from its origin: at a y scale of 0.2 it spans -0.2 to 0, and changing the
  // thickness leaves the top where it is.
  const engine::Bounds slab = GameLook::Slab()->LocalBounds();
  EXPECT_NEAR(slab.max().y, 0.0f, 1e-4f) << "a slice's top is the table's surface";
  EXPECT_NEAR(slab.min().y, -1.0f, 1e-4f);
}

class GameLookSceneTest : public GameplayScene {};

TEST_F(GameLookSceneTest, BuiltObjectsWearTheirTypeColourAndTheTableStandsOnTheGround) {
  Build("two-objects", 2);
  ASSERT_TRUE(StepUntilHeard("LevelStarted", 120));
  const auto& stage = Controller().Stage();
  // Without this check the loop below would pass on an empty stage.
  ASSERT_FALSE(stage.Objects.empty());
  for (Quorvel::Objects::BaseObject* object : stage.Objects) {
    engine::MeshRenderer* body = object->Visual();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Owner().Name(), "Visual") << "the object tints its body, not a detail";
    ASSERT_TRUE(body->SharedMaterial());
    EXPECT_TRUE(SameColor(body->SharedMaterial()->GetColor("_Color"), GameLook::ColorFor(object->Type())));
  }
  ASSERT_EQ(stage.Tables.size(), 1u);
  Quorvel::Gameplay::Table& table = *stage.Tables[0];
  const float surface = table.Transform().position().y;
  // Relies on the first part transform being the drawn top; another part in that place would be
  // measured against the surface instead.
  engine::Bounds top = table.partTransforms[0]->GetComponent<engine::MeshRenderer>()->WorldBounds();
  EXPECT_NEAR(top.max().y, surface, 1e-3f) << "objects stand on the drawn top";
  EXPECT_NEAR(top.size().x, table.Width(), 1e-3f);
  engine::Bounds foot;
  // The bounds are an out-parameter, so the test stops here when there is no foot to measure.
  ASSERT_TRUE(table.TryGetFootBounds(foot));
  EXPECT_NEAR(foot.min().y, GameScene::GroundTop, 0.02f) << "the pole reaches the ground";
  // With a surface at 2.0 and a thickness of 0.2 the pole would have to end at 1.8, leaving no
  // visible gap.
  EXPECT_NEAR(foot.max().y, surface - GameScene::TableThickness, 0.02f) << "... from the top's underside";
  ASSERT_TRUE(parts.sun);
  EXPECT_TRUE(parts.sun->castsShadows);
}

}  // namespace
