/*
 * Checks how the level builder turns stage data into tables, objects and blockers, using small
 * hand-made rows instead of level files. The fixture supplies a table template, one box template
 * and a root, and each test builds into its own StageInstance. Log captures pin down the exact
 * messages for bad rows, and pool counters show that rebuilding reuses instances.
 */
#include <algorithm>
#include <memory>

#include "gameplay/levels/Blocker.h"
#include "gameplay/levels/Table.h"
#include "gameplay/loop/LevelBuilder.h"
#include "gameplay/levels/tests/LevelsTestScene.h"

namespace {

using namespace levels_test;
using Quorvel::Flow::LevelBuilder;
using Quorvel::Flow::StageInstance;
using Quorvel::Level::LevelBlockerData;
using Quorvel::Level::LevelObjectData;
using Quorvel::Level::LevelStageData;
using Quorvel::Level::LevelTableData;

class LevelBuilderTest : public levels_test::LevelsScene {
 protected:
  LevelBuilderTest() {
    tablePrefab = &TableTemplate();
    // The type and size here must match those in ObjectRow, since this is the only object template
    // the fixture registers.
    Register(ObjectType::BoxSquare, FloatTriplet(1, 1, 1), ObjectTemplate(ObjectType::BoxSquare));
    root = &Object::Create("Stages");
  }

  // The blocker template is null by default, and the blocker test depends on that to reach the
  // error path.
  LevelBuilder Builder(Object* blocker = nullptr) {
    return LevelBuilder(&Factory(), pools.get(), tablePrefab, blocker, &root->Transform(), nullptr);
  }

  // The horizontal range is one unit to each side of x, so x = -5 gives -6 to -4. A table that
  // does not move also gets speed 0.
  static std::shared_ptr<LevelTableData> TableRow(int id, float x, bool moving = false) {
    auto row = std::make_shared<LevelTableData>();
    row->id = id;
    row->pos = FloatTriplet(x, 2.0f, 6.0f);
    row->scl = FloatTriplet(1, 1, 1);
    row->dim = FloatTriplet(4, 2, -0.5f);
    row->movH = moving;
    row->movHMin = x - 1.0f;
    row->movHMax = x + 1.0f;
    row->movSpdH = moving ? 1.0f : 0.0f;
    return row;
  }
  // The position is relative to the table named by tableId, not to the world.
  static std::shared_ptr<LevelObjectData> ObjectRow(int tableId, float x) {
    auto row = std::make_shared<LevelObjectData>();
    row->tableId = tableId;
    row->type = ObjectType::BoxSquare;
    row->size = FloatTriplet(1, 1, 1);
    row->pos = FloatTriplet(x, 0.5f, -0.5f);
    return row;
  }
  // Leaves blockers unset; a test that needs them adds its own.
  static LevelStageData Stage(std::vector<std::shared_ptr<LevelTableData>> tables,
                              std::vector<std::shared_ptr<LevelObjectData>> objects) {
    LevelStageData stage;
    stage.tables = std::make_shared<Quorvel::Level::TableRows>(std::move(tables));
    stage.objects = std::make_shared<Quorvel::Level::ObjectRows>(std::move(objects));
    return stage;
  }

  Object* tablePrefab = nullptr;
  Object* root = nullptr;
};

TEST_F(LevelBuilderTest, ObjectsStandInTheirTablesSpaceAndMissingTablesAreSkipped) {
  LevelBuilder builder = Builder();
  StageInstance stage;
  // Mixes one good row of each kind with null rows and an object pointing at table 5, which does
  // not exist.
  const LevelStageData data = Stage({TableRow(1, 0.0f), nullptr}, {ObjectRow(1, 1.0f), ObjectRow(5, 0.0f), nullptr});
  engine::LogCapture capture;
  builder.Build(&data, stage);
  ASSERT_EQ(stage.Tables.size(), 1u);
  ASSERT_EQ(stage.Objects.size(), 1u);
  EXPECT_EQ(stage.Objects[0]->Owner().Transform().parent(), &root->Transform()) << "objects hang under the stages root";
  // Runs the row's local position through the table's transform, so the check holds wherever the
  // table was placed.
  const Vector3 expected = stage.Tables[0]->Transform().TransformPoint(Vector3(1.0f, 0.5f, -0.5f));
  EXPECT_LT(Vector3(stage.Objects[0]->Position() - expected).magnitude(), 1e-4f);
  // The object number in the message is the row's zero-based position. Comparing the whole list
  // also proves that the null rows log no error.
  EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"[LevelBuilder] Object 1 references missing tableId 5."});
  EXPECT_FALSE(stage.HasMovingTable);
}

TEST_F(LevelBuilderTest, TheFirstTableOfADuplicateIdCarriesTheObjects) {
  LevelBuilder builder = Builder();
  StageInstance stage;
  // The two tables sit on opposite sides of x = 0 and the object has local x = 0, so the sign of
  // its world x tells which table carries it.
  const LevelStageData data = Stage({TableRow(1, -5.0f), TableRow(1, 5.0f)}, {ObjectRow(1, 0.0f)});
  engine::LogCapture capture;
  builder.Build(&data, stage);
  EXPECT_EQ(stage.Tables.size(), 2u);
  ASSERT_EQ(stage.Objects.size(), 1u);
  EXPECT_LT(stage.Objects[0]->Position().x, 0.0f);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "[LevelBuilder] Duplicate table id 1; the first wins."));
}

TEST_F(LevelBuilderTest, BlockersWithoutATemplateAreReportedOnceAndTheRestIsBuilt) {
  LevelBuilder builder = Builder();
  StageInstance stage;
  LevelStageData data = Stage({TableRow(1, 0.0f)}, {ObjectRow(1, 0.0f)});
  // Two blocker rows must give a single message that carries the count, not one message per row.
  data.blockers = std::make_shared<Quorvel::Level::BlockerRows>(
      Quorvel::Level::BlockerRows{std::make_shared<LevelBlockerData>(), std::make_shared<LevelBlockerData>()});
  engine::LogCapture capture;
  builder.Build(&data, stage);
  EXPECT_EQ(stage.Objects.size(), 1u);
  EXPECT_TRUE(stage.Blockers.empty());
  EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"[LevelBuilder] Stage has 2 blockers but no blocker prefab is assigned."});
}

TEST_F(LevelBuilderTest, OnlyObjectsOnAMovingTableRideIt) {
  LevelBuilder builder = Builder();
  StageInstance stage;
  // Both objects have the same local position, so only the table under them can explain the
  // difference in riding.
  const LevelStageData data = Stage({TableRow(1, -5.0f, true), TableRow(2, 5.0f)}, {ObjectRow(1, 0.0f), ObjectRow(2, 0.0f)});
  builder.Build(&data, stage);
  ASSERT_TRUE(stage.HasMovingTable);
  EXPECT_EQ(stage.Tables[0]->RiderCount(), 1);
  EXPECT_EQ(stage.Tables[1]->RiderCount(), 0);
  EXPECT_TRUE(stage.Objects[0]->IsRidingPlatform());
  EXPECT_FALSE(stage.Objects[1]->IsRidingPlatform());
}

TEST_F(LevelBuilderTest, RebuildingReturnsEverythingToThePoolsFirst) {
  LevelBuilder builder = Builder();
  StageInstance stage;
  const LevelStageData data = Stage({TableRow(1, 0.0f, true)}, {ObjectRow(1, -1.0f), ObjectRow(1, 1.0f)});
  builder.Build(&data, stage);
  // Taken after the first build. If a later round had to create an instance instead of renting a
  // returned one, the total would rise above this.
  const int made = pools->TotalInstantiated();
  for (int i = 0; i < 3; ++i) {
    builder.Teardown(&stage);
    EXPECT_TRUE(stage.Objects.empty());
    EXPECT_EQ(pools->TotalLive(), 0);
    builder.Build(&data, stage);
  }
  EXPECT_EQ(pools->TotalInstantiated(), made);
  EXPECT_EQ(stage.Objects.size(), 2u);
  // No Teardown comes before this call, so the empty result shows that Build itself clears the
  // previous stage, even when the data is null.
  builder.Build(nullptr, stage);
  EXPECT_TRUE(stage.Tables.empty());
}

}  // namespace
