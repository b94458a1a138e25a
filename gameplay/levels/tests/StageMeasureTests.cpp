/*
 * Checks how a stage is measured for framing and aiming, how damage shows on an object, how
 * developer sheets break, and how the gameplay configuration loads. The plane tests place loose
 * objects and tables in a scene, fit a plane to lists of pointers, then read the boxes and floors
 * the fit left in it. The sheet tests hand collision records straight to the breakable component,
 * so impact speeds are exact, and run steps only to let replacements appear and time pass. The
 * configuration test changes the shared log echo and assets root and sets both again at its end.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/camera/Camera.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/BoundingPlane.h"
#include "gameplay/levels/DamageStateVisual.h"
#include "gameplay/levels/QuorvelDevSheetBreakable.h"
#include "gameplay/levels/QuorvelDevSheetCatalog.h"
#include "gameplay/levels/QuorvelDevSheetIdentity.h"
#include "gameplay/levels/QuorvelDevSheetMaterialPhysics.h"
#include "gameplay/levels/VisualDeform.h"
#include "gameplay/levels/config/GameplayConfig.h"
#include "gameplay/levels/tests/LevelsTestScene.h"

namespace {

using namespace levels_test;
using Quorvel::Gameplay::BoundingPlane;
using Quorvel::Gameplay::Table;

class BoundingPlaneTest : public LevelsScene {
 protected:
  BoundingPlane& Plane() { return Object::Create("Plane").AddComponent<BoundingPlane>(); }
  BaseObject* Loose(const Vector3& p) {
    Object& o = Object::Create("Loose");
    o.Transform().SetPosition(p);
    return &o.AddComponent<BaseObject>();
  }
};

// The null entry in the list adds nothing to the fit. A lone position still gives a box, because 2
// is added around it on each axis, while the lowest target stays at the bare position: 1.0, not
// the box's bottom at -1.0.
TEST_F(BoundingPlaneTest, OneObjectAndNoTable) {
  BoundingPlane& plane = Plane();
  float floor = 5.0f;
  EXPECT_FALSE(plane.TryGetAimFloorY(floor)) << "before a fit";
  const std::vector<BaseObject*> objects{Loose(Vector3(0, 1, 0)), nullptr};
  plane.Fit(&objects, nullptr, nullptr);
  ASSERT_TRUE(plane.IsFitted());
  EXPECT_EQ(plane.StageBounds().center, Vector3(0, 1, 0));
  EXPECT_EQ(plane.StageBounds().extents, Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(plane.LowestTargetY(), 1.0f);
  EXPECT_FALSE(plane.HasFootBounds());
  EXPECT_FALSE(plane.TryGetAimFloorY(floor));
  EXPECT_EQ(plane.AimBounds(), plane.StageBounds()) << "without a camera the aim bounds are the stage's";

  // A null list counts as an empty stage. The old boxes stay readable after it, so a caller has to
  // ask IsFitted before relying on them.
  plane.Fit(nullptr, nullptr, nullptr);
  EXPECT_FALSE(plane.IsFitted()) << "an empty stage unfits";
  EXPECT_EQ(plane.StageBounds().center, Vector3(0, 1, 0)) << "and keeps the last boxes";
}

// Both tables come from one row that differs only in its travel, and neither takes a step. Fit
// must therefore measure a table over its whole travel: with a lowest offset of -1.5, the lowest
// target, the aim floor and the foot's bottom each sink by 1.5.
TEST_F(BoundingPlaneTest, ATableTravellingDownLowersTargetsAndTheAimFloor) {
  Quorvel::Level::LevelTableData row = Row(1, Vector3(0, 2, 0));
  Table& still = MakeTable(row);
  row.movV = true;
  row.movVMin = -1.5f;
  Table& moving = MakeTable(row);
  // At y 3 the object stands above the tables, so the lowest target comes from the table and shows
  // its travel.
  const std::vector<BaseObject*> objects{Loose(Vector3(0, 3, 0))};
  BoundingPlane& a = Plane();
  const std::vector<Table*> stillTables{&still};
  a.Fit(&objects, &stillTables, nullptr);
  BoundingPlane& b = Plane();
  const std::vector<Table*> movingTables{&moving};
  b.Fit(&objects, &movingTables, nullptr);
  EXPECT_NEAR(b.LowestTargetY(), a.LowestTargetY() - 1.5f, 1e-5f);
  float floorA = 0.0f;
  float floorB = 0.0f;
  ASSERT_TRUE(a.TryGetAimFloorY(floorA));
  ASSERT_TRUE(b.TryGetAimFloorY(floorB));
  EXPECT_NEAR(floorA, still.GetFramingBounds().max().y, 1e-5f);
  EXPECT_NEAR(floorB, floorA - 1.5f, 1e-5f);
  EXPECT_TRUE(b.HasFootBounds());
  EXPECT_NEAR(b.FootBounds().min().y, a.FootBounds().min().y - 1.5f, 1e-5f);
}

TEST_F(BoundingPlaneTest, ATurningTableWidensTheStageInXAndTheContentInXAndZ) {
  Quorvel::Level::LevelTableData row = Row(1, Vector3(0, 0, 0), 0.5f, 0.5f);
  row.doRot = true;
  row.rotSpd = 10.0f;
  Table& turning = MakeTable(row);
  std::vector<BaseObject*> objects;
  for (float x : {-4.0f, 4.0f}) {
    for (float z : {-2.0f, 2.0f}) objects.push_back(Loose(Vector3(x, 1, z)));
  }
  BoundingPlane& plane = Plane();
  const std::vector<Table*> tables{&turning};
  plane.Fit(&objects, &tables, nullptr);
  // The objects reach 4 in x and 2 in z; with the margin of 2 the stage's half sizes are 6 and 4.
  // A turning table can swing the corner round to sqrt(36 + 16), about 7.21, so x widens to that
  // while z keeps its 4.
  const float corner = std::sqrt(36.0f + 16.0f);
  EXPECT_NEAR(plane.StageBounds().min().x, -corner, 1e-4f);
  EXPECT_NEAR(plane.StageBounds().max().x, corner, 1e-4f);
  EXPECT_NEAR(plane.StageBounds().max().z, 4.0f, 1e-4f) << "z alone is left";
  // The content box has no margin, so its corner lies at sqrt(16 + 4), about 4.47, and here both x
  // and z take that radius.
  const float contentCorner = std::sqrt(16.0f + 4.0f);
  EXPECT_NEAR(plane.ContentBounds().max().x, contentCorner, 1e-4f);
  EXPECT_NEAR(plane.ContentBounds().min().z, -contentCorner, 1e-4f);
}

TEST_F(BoundingPlaneTest, RaysMeetTheBackPlaneClampedToTheAimBounds) {
  Object& cameraObject = Object::Create("Camera");
  cameraObject.Transform().SetPosition(Vector3(0, 1, -10));
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetAspect(0.5f);
  const std::vector<BaseObject*> objects{Loose(Vector3(0, 1, 0))};
  BoundingPlane& plane = Plane();
  plane.Fit(&objects, nullptr, &camera);
  const float aimHalfWidth = plane.AimBounds().extents.x;
  EXPECT_GT(aimHalfWidth, 2.0f) << "the camera sees more of the plane than the stage spans";

  struct Case {
    engine::Ray ray;
    bool hit;
  } cases[] = {
      {engine::Ray(Vector3(0, 1, -10), Vector3(1, 0, 0)), false},   // parallel
      {engine::Ray(Vector3(0, 1, -10), Vector3(0, 0, -1)), false},  // away
      {engine::Ray(Vector3(0, 1, -10), Vector3(0, 0, 1)), true},
  };
  for (const Case& c : cases) {
    // Starting away from zero proves that a miss writes the output instead of leaving the caller's
    // value in it.
    Vector3 point(9, 9, 9);
    EXPECT_EQ(plane.TryRaycast(c.ray, point), c.hit);
    if (!c.hit) {
      EXPECT_EQ(point, Vector3::zero());
    }
  }
  Vector3 point;
  // This ray gains 100 in x for each unit of z, so from z -10 it would meet the plane at x -1000.
  // It still counts as a hit, and the point is pulled back to the edge of the aim bounds.
  ASSERT_TRUE(plane.TryRaycast(engine::Ray(Vector3(0, 1, -10), Vector3(-100, 0, 1)), point));
  EXPECT_NEAR(point.x, plane.AimBounds().min().x, 1e-4f) << "far left clamps to the left edge";
  EXPECT_FLOAT_EQ(point.z, 0.0f);

  // No second Fit follows: the plane goes on using the camera it was fitted with, and the aim
  // bounds read after the next raycast already have the new aspect's width.
  camera.SetAspect(2.0f);  // the screen turned
  ASSERT_TRUE(plane.TryRaycast(engine::Ray(Vector3(0, 1, -10), Vector3(0, 0, 1)), point));
  EXPECT_GT(plane.AimBounds().extents.x, aimHalfWidth * 1.5f);
  float edge = -1.0f;
  EXPECT_FALSE(plane.TryGetTableEdgeViewportY(edge)) << "no tabletops";
  EXPECT_FLOAT_EQ(edge, 0.0f);
}

// --- damage visuals -----------------------------------------------------------------------

TEST(VisualDeformTest, SquashesTheDominantAxisAndSpringsBack) {
  // Declared first so that it is destroyed last: the deform goes on using the two transforms
  // between calls, and they must not go before it.
  engine::Runtime rt;
  Object& body = Object::Create("Body");
  Object& visual = Object::Create("Visual", body.Transform());
  visual.Transform().SetLocalScale(Vector3(2, 2, 2));
  Quorvel::Objects::VisualDeform deform;
  deform.Bind(&visual.Transform(), &body.Transform());
  // A strength of 2 is held to 0.9. The squashed axis keeps 1 - 0.9 = 0.1 of its rest scale and
  // the others grow by half the strength, to 1.45; from a rest scale of 2 that makes 0.2 and 2.9.
  deform.Punch(Vector3(1, 0, 0), 2.0f, 0.2f);
  ASSERT_TRUE(deform.IsActive());
  EXPECT_FLOAT_EQ(deform.Strength(), 0.9f);
  deform.Tick(0.0001f);
  EXPECT_NEAR(visual.Transform().localScale().x, 2.0f * 0.1f, 5e-3f) << "never below a tenth";
  EXPECT_NEAR(visual.Transform().localScale().y, 2.0f * 1.45f, 5e-3f);
  // About half of the 0.2 s has passed, so (1 - 0.5) squared = 0.25 of the squash is left: 2 * (1
  // - 0.225) = 1.55.
  deform.Tick(0.1f);
  EXPECT_NEAR(visual.Transform().localScale().x, 2.0f * (1.0f - 0.25f * 0.9f), 1e-2f) << "eases back quadratically";
  // The time now runs past the end. The rest scale must return exactly, hence the plain equality:
  // a remainder would add up over repeated punches.
  deform.Tick(0.2f);
  EXPECT_FALSE(deform.IsActive());
  EXPECT_EQ(visual.Transform().localScale(), Vector3(2, 2, 2));

  struct Tie {
    Vector3 direction;
    int axis;
  } ties[] = {{Vector3(1, 1, 0), 0}, {Vector3(0, 1, 1), 1}, {Vector3(0, 0.5f, 1), 2}};
  // When two components are equally large the earlier axis wins, so (1, 1, 0) gives 0 and (0, 1,
  // 1) gives 1. No tick runs in between, so each punch also replaces one that is still active.
  for (const Tie& t : ties) {
    deform.Punch(t.direction, 0.5f, 1.0f);
    EXPECT_EQ(deform.Axis(), t.axis);
  }
  Quorvel::Objects::VisualDeform own;
  own.Bind(&body.Transform(), &body.Transform());
  own.Punch(Vector3(1, 0, 0), 0.5f, 1.0f);
  EXPECT_FALSE(own.IsActive()) << "the body's own transform is never deformed";
}

TEST(DamageStateVisualTest, StagesShowAsBlowsAreSurvived) {
  engine::Runtime rt;
  auto intact = std::make_shared<engine::Mesh>();
  auto a = std::make_shared<engine::Mesh>();
  auto c = std::make_shared<engine::Mesh>();
  Object& o = Object::Create("Jar");
  auto& filter = o.AddComponent<engine::MeshFilter>(intact);
  auto& damage = o.AddComponent<Quorvel::Objects::DamageStateVisual>();
  damage.stages = {a, nullptr, c};
  EXPECT_EQ(damage.StageCount(), 2);
  // Blow n looks at slot n - 1. Blow 2 meets the empty slot and still shows the first stage; blow
  // 4 is past the end of the list and shows the last one.
  const std::shared_ptr<engine::Mesh> expected[] = {a, a, c, c};
  for (int blow = 1; blow <= 4; ++blow) {
    damage.ShowDamage(blow);
    EXPECT_EQ(filter.sharedMesh, expected[blow - 1]) << blow;
  }
  damage.ResetVisual();
  EXPECT_EQ(filter.sharedMesh, intact);
  damage.ResetVisual();
  EXPECT_EQ(filter.sharedMesh, intact);

  // Under this policy the first blow picks a stage and later blows keep it, and a blow of 0 does
  // not clear it. The test does not fix which stage is picked.
  damage.policy = Quorvel::Objects::DamageStateVisual::DamageStagePolicy::RandomOnce;
  damage.ShowDamage(1);
  const auto picked = filter.sharedMesh;
  for (int blow = 2; blow < 6; ++blow) {
    damage.ShowDamage(blow);
    EXPECT_EQ(filter.sharedMesh, picked) << "the pick stays";
  }
  damage.ShowDamage(0);
  EXPECT_EQ(filter.sharedMesh, picked);
}

// --- developer sheets ---------------------------------------------------------------------

TEST(DevSheetCatalogTest, CodesNormaliseAndResolve) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"PS31-01_Milk(Clone)", "PR31-01"}, {"PS1_01", "PS1-01"},          {"Assets/Sheets/GC1-03_Jar.prefab", "GC1-03"},
      {"  IR15  ", "IR15"},               {"", ""},                      {"MR13-02 (Clone)", "MR13-02"},
  };
  // A code loses its folder path, extension, trailing name, clone suffix and outer spaces, and an
  // underscore before the second number becomes a dash. The first case also changes its prefix
  // from PS31 to PR31, whereas PS1 keeps its own.
  for (const Case& c : cases) EXPECT_EQ(QuorvelDevSheetCatalog::Normalize(c.in), c.out) << c.in;
  EXPECT_EQ(QuorvelDevSheetCatalog::Items().size(), 35u);
  QuorvelDevSheetCatalog::Entry entry;
  // The lookup accepts a full folder name as well as a bare code. This entry takes its material
  // from a different code, so the two must not be assumed equal.
  ASSERT_TRUE(QuorvelDevSheetCatalog::TryGet("PR21-02_Cereal_Box", entry));
  EXPECT_EQ(entry.folder, "PR21-02_Cereal_Box");
  EXPECT_EQ(entry.sharedMaterialCode, "PS1-02");
  EXPECT_EQ(entry.nominalSize, Vector3(1.3f, 0.65f, 0.65f));
  EXPECT_EQ(QuorvelDevSheetMaterialPhysics::Detect("IS1_Ice_Square"), MaterialKind::Glass);
  // An unknown code is an error, but a material kind outside the enum is not: the mass falls back
  // to 0.45.
  EXPECT_THROW(QuorvelDevSheetMaterialPhysics::Detect("XX9"), std::invalid_argument);
  EXPECT_FLOAT_EQ(QuorvelDevSheetMaterialPhysics::TotalMass(MaterialKind::Rock), 4.0f);
  EXPECT_FLOAT_EQ(QuorvelDevSheetMaterialPhysics::TotalMass(static_cast<MaterialKind>(9)), 0.45f);
}

class DevSheetTest : public LevelsScene {
 protected:
  // The clone suffix in the name makes the breakable work from an instance name rather than a bare
  // code. A null template leaves its slot unset, which is how a test switches off the damaged or
  // the broken outcome.
  Object& Sheet(const std::string& code, Object* damaged, Object* brokenTemplate) {
    Object& o = Object::Create(code + "(Clone)");
    o.Transform().SetPosition(Vector3(0, 5, 0));
    o.AddComponent<engine::BoxCollider>();
    o.AddComponent<engine::RigidBody>();
    auto& physics = o.AddComponent<QuorvelDevSheetMaterialPhysics>();
    (void)physics;
    auto& breakable = o.AddComponent<QuorvelDevSheetBreakable>();
    breakable.randomSeed = 7;
    if (damaged) breakable.damagedPrefabs = {damaged->GetHandle()};
    if (brokenTemplate) breakable.brokenPrefab = brokenTemplate->GetHandle();
    return o;
  }
  // Only the relative velocity is filled in, so the breakable judges these hits by speed alone.
  static engine::Collision Hit(float speed) {
    engine::Collision c;
    c.relativeVelocity = Vector3(0, -speed, 0);
    return c;
  }
};

TEST_F(DevSheetTest, HardHitsBreakAndMediumHitsDamageOnce) {
  // This template has no breakable of its own; the one found on the replacement later is added
  // during the swap.
  Object& damagedTemplate = Object::CreateTemplate("GC1-01_Damaged");
  damagedTemplate.AddComponent<engine::BoxCollider>();
  damagedTemplate.AddComponent<engine::RigidBody>();
  Object& brokenTemplate = Object::CreateTemplate("GC1-01_Broken");
  for (int i = 0; i < 2; ++i) {
    Object& piece = Object::Create("Piece", brokenTemplate.Transform());
    piece.Transform().SetLocalPosition(Vector3(i == 0 ? -0.25f : 0.25f, 0, 0));
    piece.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f, 1, 1));
    piece.AddComponent<engine::RigidBody>();
    piece.AddComponent<engine::MeshFilter>(engine::Mesh::Find("box"));
    piece.AddComponent<engine::MeshRenderer>();
  }
  Object& jar = Sheet("GC1-01", &damagedTemplate, &brokenTemplate);
  auto* breakable = jar.GetComponent<QuorvelDevSheetBreakable>();
  breakable->OnCollisionEnter(Hit(1.0f));
  EXPECT_FALSE(breakable->Transitioned()) << "below the damage threshold";
  // The speeds bracket two thresholds: 1.0 does nothing, 2.0 damages, 3.5 breaks. The first jar
  // reacts before any step has run, so the wait for contacts tested below concerns the
  // replacement. Its collider goes off within the call, before the replacement is looked up.
  breakable->OnCollisionEnter(Hit(2.0f));
  ASSERT_TRUE(breakable->Transitioned());
  EXPECT_FALSE(jar.GetComponent<engine::BoxCollider>()->Enabled());
  Steps(1);
  Object* replacement = rt.FindByName("GC1-01_Damaged");
  ASSERT_NE(replacement, nullptr);
  auto* second = replacement->GetComponent<QuorvelDevSheetBreakable>();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->AlreadyDamaged());
  EXPECT_EQ(second->brokenPrefab.Get(), &brokenTemplate) << "the replacement carries the same templates";
  second->OnCollisionEnter(Hit(9.0f));
  EXPECT_FALSE(second->Transitioned()) << "contacts are ignored for 0.15 s";
  // Ten steps of 0.02 s make 0.2 s, enough to pass the 0.15 s during which contacts are ignored.
  Steps(10);
  second->OnCollisionEnter(Hit(2.0f));
  EXPECT_FALSE(second->Transitioned()) << "never damaged a second time";
  second->OnCollisionEnter(Hit(3.5f));
  EXPECT_TRUE(second->Transitioned());
  Steps(1);
  Object* debris = rt.FindByName("GC1-01_Broken");
  ASSERT_NE(debris, nullptr);
  for (engine::RigidBody* piece : debris->GetComponentsInChildren<engine::RigidBody>()) {
    EXPECT_GT(piece->Velocity().magnitude(), 0.5f) << "the burst pushes every piece";
  }
  // The template bears this name too, so a null result means both that the damaged object is gone
  // and that the search by name does not return templates.
  EXPECT_EQ(rt.FindByName("GC1-01_Damaged"), nullptr);
}

TEST_F(DevSheetTest, AnUnknownCodeEndsTheBreakLeavingTheObjectWhole) {
  Object& brokenTemplate = Object::CreateTemplate("Broken");
  Object& odd = Sheet("ZZ1-99", nullptr, &brokenTemplate);
  auto* breakable = odd.GetComponent<QuorvelDevSheetBreakable>();
  // The transition is marked before the material lookup throws, and the collider is switched off
  // only after it. A failed break therefore leaves the object solid, yet still marked as
  // transitioned.
  EXPECT_THROW(breakable->Break(), std::invalid_argument);
  EXPECT_TRUE(breakable->Transitioned());
  EXPECT_TRUE(odd.GetComponent<engine::BoxCollider>()->Enabled());
  Object& plain = Sheet("PS1-01", nullptr, nullptr);
  plain.GetComponent<QuorvelDevSheetBreakable>()->OnCollisionEnter(Hit(9.0f));
  EXPECT_FALSE(plain.GetComponent<QuorvelDevSheetBreakable>()->Transitioned()) << "no templates: it stays whole";
  EXPECT_FLOAT_EQ(plain.GetComponent<engine::RigidBody>()->LinearDamping(), 0.8f)
      << "the material's damping (Snack is the component's default kind)";
}

// --- gameplay configuration ---------------------------------------------------------------

TEST(GameplayConfigTest, CodeDefaultsAndTheShippedAsset) {
  // Nothing below may return early: an ASSERT that failed would skip the last lines, and later
  // tests would run with a silent log and this test's assets root.
  engine::Log::SetEchoToStderr(false);
  const Quorvel::Flow::GameplayConfig defaults;
  EXPECT_FALSE(defaults.coinsEnabled);
  EXPECT_EQ(defaults.levelFolder, "levels/prod-14");
  EXPECT_EQ(defaults.levelCount, 1000);
  EXPECT_EQ(defaults.buildSettleMaxSteps, 40);
  EXPECT_FLOAT_EQ(defaults.objectContactOffset, 0.004f);
  EXPECT_EQ(defaults.winReward.hardCoins, 40);
  EXPECT_TRUE(defaults.dailyCoinReward.empty());

  engine::testing::TempFolder tmp;
  std::filesystem::create_directories(tmp / "config");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // Load reads it. A value of the wrong type costs only its own field, which keeps its default and
  // logs a warning; an object with one member given keeps the defaults of the others.
  std::ofstream(tmp / "config" / "GameplayConfig.json")
      << R"({"levelCount": 12, "killPlaneY": "deep", "winReward": {"normalCoins": 3}, "revive": "Revive"})";
  engine::Resources::SetAssetsRoot(tmp.Path());
  engine::LogCapture capture;
  const auto loaded = Quorvel::Flow::GameplayConfig::Load();
  EXPECT_EQ(loaded.levelCount, 12);
  EXPECT_FLOAT_EQ(loaded.killPlaneY, -20.0f);
  EXPECT_EQ(loaded.winReward.normalCoins, 3);
  EXPECT_EQ(loaded.winReward.superHardCoins, 50);
  EXPECT_EQ(loaded.revive, "Revive");
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "killPlaneY"));
  std::filesystem::remove(tmp / "config" / "GameplayConfig.json");
  // Emptied so that the next check can only match a warning from the load without a file.
  capture.Clear();
  EXPECT_EQ(Quorvel::Flow::GameplayConfig::Load().levelCount, 1000);
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Warning, "[Gameplay] GameplayConfig asset missing"));

  engine::Resources::SetAssetsRoot({});
  EXPECT_EQ(Quorvel::Flow::GameplayConfig::Load().levelCount, 1000) << "the shipped levels";
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
