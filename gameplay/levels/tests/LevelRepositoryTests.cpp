/*
 * Checks how a level travels from JSON text to usable data, and the passes that run over it
 * afterwards. The fixture tests write files under a temporary assets root, load them through
 * ResourcesLevelRepository and judge the result by the returned pointer, the cache and the
 * captured log lines. The remaining tests skip the disk: they parse a string with LevelJson::Parse
 * and call validation, queries, the ice rewrite or the bounds estimate on the result. Resources
 * and the log are process-wide, so the fixture sets them before a test and puts them back after
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/IceLevelRewrite.h"
#include "gameplay/levels/LevelContentBounds.h"
#include "gameplay/levels/LevelJson.h"
#include "gameplay/levels/ResourcesLevelRepository.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using Quorvel::Level::LevelData;
using Quorvel::Level::LevelJson;
using Quorvel::Level::LevelPtr;
using Quorvel::Level::ResourcesLevelRepository;
using Quorvel::Objects::ObjectType;

// The smallest level that validates: a positive moveCount and one stage whose single object stands
// on its single table. declaredIndex is what the file claims about itself, kept apart from the
// number in its file name so a test can make the two disagree.
std::string Playable(int declaredIndex, int moveCount = 3) {
  return "{\"levelIndex\": " + std::to_string(declaredIndex) + ", \"moveCount\": " + std::to_string(moveCount) +
         R"(, "stages": [{"tables": [{"id": 1}], "objects": [{"tableId": 1, "type": 41}]}]})";
}

// Gives each test its own empty assets folder. tmp is a member, so it outlives TearDown, and
// Resources has let go of the folder before it is destroyed.
class RepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetAssetsRoot(tmp / "assets");
  }
  // Mounts, loaded assets and the root would otherwise carry over into the next test in the
  // process.
  void TearDown() override {
    engine::Resources::UnmountAll();
    engine::Resources::UnloadAll();
    engine::Resources::SetAssetsRoot({});
    engine::Log::SetEchoToStderr(true);
  }
  // Without a folder the file goes to levels/prod-14, where the repository's DefaultFolder looks.
  // An existing file of that level is replaced, which lets a test edit a level between two loads.
  void Put(int level, const std::string& text, const fs::path& folder = {}) {
    const fs::path dir = folder.empty() ? tmp / "assets" / "levels" / "prod-14" : folder;
    fs::create_directories(dir);
    std::ofstream(dir / ("Level" + std::to_string(level) + ".json"), std::ios::binary) << text;
  }

  engine::testing::TempFolder tmp;
};

// These problems refuse the level outright: missing or unreadable text, a value of the wrong type,
// no stages, or a first stage without tables or objects. OtherProblemsLoadWithAWarning holds the
// milder ones.
TEST_F(RepositoryTest, FailuresAreLoggedOnceAndNeverCached) {
  // Errors are matched as substrings. The bad JSON row stops after "Level5: " and leaves the
  // parser's wording open, while the type errors pin the full path to the value, such as
  // stages[0].tables[0].pos.x.
  struct Case {
    const char* name;
    int level;
    const char* text;  // null: no file
    const char* error;
  } cases[] = {
      {"missing file", 1001, nullptr, "[Levels] No level asset at Resources/levels/prod-14/Level1001"},
      {"bad JSON", 5, "{\"levelIndex\": 5, ", "[Levels] Failed to parse Level5: "},
      {"null", 6, "null", "[Levels] Level6 parsed to null."},
      {"wrong type", 7, R"({"levelIndex": 7, "moveCount": "3"})", "[Levels] Failed to parse Level7: field 'moveCount' is not an integer"},
      {"row of wrong type", 8, R"({"levelIndex": 8, "stages": [{"objects": [5]}]})",
       "[Levels] Failed to parse Level8: field 'stages[0].objects[0]' is not an object"},
      {"vector of wrong type", 9, R"({"stages": [{"tables": [{"id": 1, "pos": {"x": "left"}}]}]})",
       "[Levels] Failed to parse Level9: field 'stages[0].tables[0].pos.x' is not a number"},
      {"root not an object", 10, "[1, 2]", "[Levels] Failed to parse Level10: the level is not a JSON object"},
      {"no stages", 11, R"({"levelIndex": 11, "moveCount": 3})", "[Levels] Level11 is invalid: no stages. "},
      {"empty stages", 12, R"({"levelIndex": 12, "moveCount": 3, "stages": []})", "[Levels] Level12 is invalid: no stages. "},
      {"no tables", 13, R"({"levelIndex": 13, "moveCount": 3, "stages": [{"objects": [{"tableId": 1}]}]})",
       "[Levels] Level13 is invalid: stage 0 has no tables. "},
      {"no objects", 14, R"({"levelIndex": 14, "moveCount": 3, "stages": [{"tables": [{"id": 1}], "objects": []}]})",
       "[Levels] Level14 is invalid: stage 0 has no objects. "},
  };
  ResourcesLevelRepository repository(ResourcesLevelRepository::DefaultFolder, 1000, 4);
  for (const Case& c : cases) {
    if (c.text) Put(c.level, c.text);
    LogCapture capture;
    // Starts non-null, so the null check below proves that a failed load clears the caller's
    // pointer instead of leaving the old level in it.
    LevelPtr level = std::make_shared<LevelData>();
    EXPECT_FALSE(repository.TryLoad(c.level, level)) << c.name;
    EXPECT_EQ(level, nullptr) << c.name;
    // An ASSERT, because the message of the next check reads the first captured entry and needs
    // one to exist.
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u) << c.name;
    EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, c.error)) << c.name << ": " << capture.Entries()[0].message;
    EXPECT_FALSE(repository.IsCached(c.level)) << c.name;
    // A parse never leaves the text asset loaded: an edited file is read afresh.
    Put(c.level, Playable(c.level));
    // For the missing file this is the first moment one exists, so a failed lookup must not be
    // remembered any more than a failed parse.
    EXPECT_TRUE(repository.TryLoad(c.level, level)) << c.name << ": a failure is retried next time";
  }
}

// The number asked for, which is also the one in the file name, wins over the number inside the
// file. The level is corrected before it is handed out and is cached under 12, not 7.
TEST_F(RepositoryTest, DeclaredIndexIsOverwrittenWithAWarning) {
  Put(12, Playable(7));
  ResourcesLevelRepository repository(ResourcesLevelRepository::DefaultFolder, 1000, 4);
  LogCapture capture;
  LevelPtr level;
  ASSERT_TRUE(repository.TryLoad(12, level));
  EXPECT_EQ(level->levelIndex, 12);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[Levels] Level12.json declares levelIndex 7. Using 12."));
  EXPECT_TRUE(repository.IsCached(12));
}

// The text after "is invalid: " comes from validation, but here it only warns. Position matters: a
// stage 1 without tables still loads, while the same gap in stage 0 refuses the level in
// FailuresAreLoggedOnceAndNeverCached.
TEST_F(RepositoryTest, OtherProblemsLoadWithAWarning) {
  struct Case {
    const char* name;
    const char* text;
    const char* warning;
  } cases[] = {
      {"no balls", R"({"levelIndex": 1, "moveCount": 0, "stages": [{"tables": [{"id": 1}], "objects": [{"tableId": 1}]}]})",
       "[Levels] Level1 is invalid: moveCount must be positive. "},
      {"missing table", R"({"levelIndex": 1, "moveCount": 2, "stages": [{"tables": [{"id": 1}], "objects": [{"tableId": 1}, {"tableId": 3}]}]})",
       "[Levels] Level1 is invalid: stage 0 object 1 references missing tableId 3. "},
      {"empty later stage", R"({"levelIndex": 1, "moveCount": 2, "stages": [{"tables": [{"id": 1}], "objects": [{"tableId": 1}]}, {}]})",
       "[Levels] Level1 is invalid: stage 1 has no tables. "},
  };
  for (const Case& c : cases) {
    // A new repository for each case: they all write Level1, so a shared one would answer the
    // second case from its cache and not look at the new text.
    ResourcesLevelRepository repository(ResourcesLevelRepository::DefaultFolder, 1000, 4);
    Put(1, c.text);
    LogCapture capture;
    LevelPtr level;
    EXPECT_TRUE(repository.TryLoad(1, level)) << c.name;
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.warning)) << c.name;
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << c.name;
    engine::Resources::UnloadAll();
  }
}

// With room for four, the loads 1, 2, 1, 3, 4 fill the cache with 1, 2, 3, 4, and loading 5 pushes
// out 1, the oldest entry. Had the second load of 1 refreshed it, 2 would have gone instead.
TEST_F(RepositoryTest, CacheIsFirstInFirstOutAndAHitDoesNotRefresh) {
  for (int n = 1; n <= 6; ++n) Put(n, Playable(n));
  ResourcesLevelRepository repository(ResourcesLevelRepository::DefaultFolder, 1000, 4);
  LevelPtr level;
  for (int n : {1, 2, 1, 3, 4, 5}) ASSERT_TRUE(repository.TryLoad(n, level));
  EXPECT_FALSE(repository.IsCached(1)) << "the hit on 1 did not refresh it";
  for (int n : {2, 3, 4, 5}) EXPECT_TRUE(repository.IsCached(n)) << n;

  // A hit hands out the cached instance and reads no asset.
  LevelPtr first;
  LevelPtr again;
  // Level 5 is still cached from the loop. Its file is deleted between the two loads, so the
  // second can succeed only from memory, and the equal pointers show that both callers share one
  // instance.
  ASSERT_TRUE(repository.TryLoad(5, first));
  fs::remove(tmp / "assets" / "levels" / "prod-14" / "Level5.json");
  ASSERT_TRUE(repository.TryLoad(5, again));
  EXPECT_EQ(first, again);

  // Loading 1 again reads the asset again and evicts 2.
  ASSERT_TRUE(repository.TryLoad(1, level));
  EXPECT_FALSE(repository.IsCached(2));
  repository.ClearCache();
  EXPECT_EQ(repository.CachedCount(), 0);
}

// A limit of 0 or -3 acts as 1: loading level 2 evicts level 1, but the level just loaded stays.
// Without that floor the cache would hold nothing, or compare its size with a negative number.
TEST_F(RepositoryTest, ACacheLimitBelowOneKeepsOneLevel) {
  for (int n = 1; n <= 2; ++n) Put(n, Playable(n));
  for (int limit : {0, -3}) {
    ResourcesLevelRepository repository(ResourcesLevelRepository::DefaultFolder, 1000, limit);
    LevelPtr level;
    ASSERT_TRUE(repository.TryLoad(1, level));
    ASSERT_TRUE(repository.TryLoad(2, level));
    EXPECT_FALSE(repository.IsCached(1)) << limit;
    EXPECT_TRUE(repository.IsCached(2)) << limit;
  }
}

TEST_F(RepositoryTest, PathsNeverLeaveTheirRoot) {
  // A file outside the assets root, reachable by "..".
  Put(1, Playable(1), tmp / "outside");
  fs::create_directories(tmp / "mounted");
  Put(2, Playable(2), tmp / "mounted");
  Put(3, Playable(3), tmp / "elsewhere");
  // The link leads to an existing, playable level, so the refusal expected below comes from where
  // the target lies and not from a missing file.
  fs::create_symlink(tmp / "elsewhere" / "Level3.json", tmp / "mounted" / "Level3.json");
  ASSERT_TRUE(engine::Resources::Mount("levels/custom", tmp / "mounted"));

  struct Case {
    const char* folder;
    int level;
    bool loads;
  } cases[] = {
      {"../outside", 1, false},
      {"levels/custom", 2, true},             // the mounted --levels folder
      {"levels/custom/../../outside", 1, false},
      {"levels/custom", 3, false},            // a link out of the mounted folder
      {"/etc", 1, false},
  };
  for (const Case& c : cases) {
    ResourcesLevelRepository repository(c.folder, 1000, 4);
    LogCapture capture;
    LevelPtr level;
    EXPECT_EQ(repository.TryLoad(c.level, level), c.loads) << c.folder;
    // A refused path is logged in the same words as an absent file, so the caller sees an ordinary
    // failed load.
    if (!c.loads) {
      EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "[Levels] No level asset at Resources/")) << c.folder;
    }
  }
}

// Problems are listed with moveCount first and the stages after it, and each sentence ends in ". "
// so they join without a separator. Within a stage the cases expect a single entry: with objects 0
// and 1 both on missing tables just object 0 is named, and a stage without tables is not also
// blamed for its object's tableId 1.
TEST(LevelDataTest, ValidateJoinsEveryProblemInOrder) {
  struct Case {
    const char* text;
    bool valid;
    const char* error;
  } cases[] = {
      {R"({"moveCount": 0})", false, "moveCount must be positive. no stages. "},
      {R"({"moveCount": 1, "stages": [{"tables": [{"id": 1}], "objects": [{"tableId": 2}, {"tableId": 3}]}]})", false,
       "stage 0 object 0 references missing tableId 2. "},
      {R"({"moveCount": 1, "stages": [{"tables": [{"id": 1}], "objects": []}]})", false, "stage 0 has no objects. "},
      {R"({"moveCount": 1, "stages": [{"objects": [{"tableId": 1}]}, {"tables": [{"id": 4}], "objects": [{"tableId": 4}]}]})",
       false, "stage 0 has no tables. "},
      {R"({"moveCount": 2, "stages": [{"tables": [{"id": 1}, {"id": 2}], "objects": [{"tableId": 2}]}]})", true, ""},
  };
  for (const Case& c : cases) {
    const auto level = LevelJson::Parse(c.text);
    // The old text must be gone afterwards even for the valid level, whose expected error is
    // empty: Validate replaces the string and does not append to it.
    std::string error = "stale";
    EXPECT_EQ(level->Validate(error), c.valid) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Null rows count but are not followed: the null stage makes the stage count 3, and the null
// object makes the object count 4 + 0 + 1 = 5. The distinct types leave the null out and list the
// repeated type 1 once.
TEST(LevelDataTest, QueriesOverStagesAndRows) {
  const auto level = LevelJson::Parse(R"({"stages": [
      {"objects": [{"type": 1}, {"type": 3}, null, {"type": 1}]},
      null,
      {"objects": [{"type": 41}], "blockers": [{"posHalfCycleDuration": 0.0001, "rotInSecEuler": -0.5},
                                               {"posHalfCycleDuration": 0.01, "rotInSecEuler": 0.0001}]}]})");
  EXPECT_EQ(level->GetStageCount(), 3);
  EXPECT_EQ(level->GetObjectCount(), 5);
  EXPECT_EQ(level->GetDistinctObjectTypes(),
            (std::vector<ObjectType>{ObjectType::CanCylinder, ObjectType::CanSquare, ObjectType::BoxSquare}));
  const auto& blockers = *(*level->stages)[2]->blockers;
  // Tiny values count as standing still: a half cycle of 0.0001 does not oscillate but 0.01 does,
  // and a turn rate of 0.0001 does not spin. The sign is ignored, since -0.5 spins.
  EXPECT_FALSE(blockers[0]->Oscillates());
  EXPECT_TRUE(blockers[0]->Spins());
  EXPECT_TRUE(blockers[1]->Oscillates());
  EXPECT_FALSE(blockers[1]->Spins());
  // A default LevelData has no stages array at all, and the queries answer 0 for it.
  EXPECT_EQ(LevelData().GetStageCount(), 0);
  EXPECT_EQ(LevelData().GetObjectCount(), 0);
}

// A number is judged by its value, so 3.0 is accepted for an integer. A null counts as a missing
// key, which leaves scl at 0, and a partly written vector keeps its defaults elsewhere: rot has y
// = 0.5 and w = 0, not the identity's w = 1.
TEST(LevelJsonTest, MissingKeysKeepDefaultsAndValuesAreTypedStrictly) {
  const auto level = LevelJson::Parse(R"({"levelIndex": 3.0, "difficulty": 2, "extra": "ignored",
      "stages": [{"tables": [{"id": 1, "doRot": true, "rotSpd": 12.5, "dirH": 7, "scl": null,
                              "rot": {"y": 0.5}}]}]})");
  EXPECT_EQ(level->levelIndex, 3);
  EXPECT_EQ(level->difficulty, Quorvel::Level::LevelDifficulty::SuperHard);
  const auto& table = *(*(*level->stages)[0]->tables)[0];
  EXPECT_TRUE(table.doRot);
  EXPECT_FLOAT_EQ(table.rotSpd, 12.5f);
  EXPECT_EQ(static_cast<int>(table.dirH), 7);
  EXPECT_FLOAT_EQ(table.scl.x, 0.0f);
  EXPECT_FLOAT_EQ(table.rot.y, 0.5f);
  EXPECT_FLOAT_EQ(table.rot.w, 0.0f);
  // The row sets neither movH nor movV, so turning alone is enough to count as moving.
  EXPECT_TRUE(table.IsMoving());
  EXPECT_EQ((*level->stages)[0]->objects, nullptr) << "an absent array stays absent";

  // In order: a fraction for an integer; 3,000,000,000, above the int maximum of 2,147,483,647; a
  // number for a bool; an object for an array; and 1e300, beyond a float's range of about 3.4e38.
  const char* bad[] = {
      R"({"levelIndex": 2.5})",
      R"({"levelIndex": 3000000000})",
      R"({"stages": [{"tables": [{"doRot": 1}]}]})",
      R"({"stages": {"objects": []}})",
      R"({"stages": [{"tables": [{"rotSpd": 1e300}]}]})",
  };
  for (const char* text : bad) EXPECT_THROW(LevelJson::Parse(text), Quorvel::Level::LevelParseError) << text;
}

// Of the five objects one is ice at the start, two qualify and two stay as they are. Apply edits
// the level in place, so the ice count goes from 1 to 1 + 2 = 3 and nothing is left to replace,
// which makes a second run harmless. The null stage is passed over, and a null level gives 0.
TEST(IceLevelRewriteTest, ClassicSquaresOfKnownFootprintBecomeIce) {
  const auto level = LevelJson::Parse(R"({"stages": [{"objects": [
      {"type": 61, "size": {"x": 3, "y": 1, "z": 1}},
      {"type": 21, "size": {"x": 1, "y": 5, "z": 1}},
      {"type": 62, "size": {"x": 1, "y": 1, "z": 1}},
      {"type": 61, "size": {"x": 2, "y": 2, "z": 1}},
      {"type": 141, "size": {"x": 1, "y": 1, "z": 1}}]}, null]})");
  EXPECT_EQ(Quorvel::Level::IceLevelRewrite::CountReplacements(level.get()), 2);
  EXPECT_EQ(Quorvel::Level::IceLevelRewrite::CountIce(level.get()), 1);
  EXPECT_EQ(Quorvel::Level::IceLevelRewrite::Apply(level.get()), 2);
  EXPECT_EQ(Quorvel::Level::IceLevelRewrite::CountIce(level.get()), 3);
  EXPECT_EQ(Quorvel::Level::IceLevelRewrite::CountReplacements(level.get()), 0);
  EXPECT_EQ(Quorvel::Level::IceLevelRewrite::Apply(nullptr), 0);
}

TEST(LevelContentBoundsTest, TablesObjectsTravelAndTurns) {
  // One table 4 x 2 at (0, 2, 0) travelling x -3..2; a 1 x 1 x 1 object on it.
  const auto level = LevelJson::Parse(R"({"stages": [{
      "tables": [{"id": 1, "pos": {"x": 0, "y": 2, "z": 0}, "scl": {"x": 1, "y": 1, "z": 1},
                  "dim": {"x": 4, "y": 2, "z": 0}, "movH": true, "movHMin": -3, "movHMax": 2,
                  "movV": true, "movVMin": -1, "movVMax": 0.5}],
      "objects": [{"tableId": 1, "size": {"x": 1, "y": 1, "z": 1}, "pos": {"x": 0, "y": 0.5, "z": 0},
                   "rot": {"x": 0, "y": 0, "z": 0, "w": 2}}]}]})");
  const auto* stage = (*level->stages)[0].get();
  engine::Bounds bounds;
  float lowest = 0.0f;
  ASSERT_TRUE(Quorvel::Level::LevelContentBounds::TryEstimate(stage, bounds, lowest));
  // Top with rim: x -2.5..2.5, then travel -3..+2; y from 2 - 0.675 - 1 to 3 + 0.5.
  EXPECT_NEAR(bounds.min().x, -5.5f, 1e-4f);
  EXPECT_NEAR(bounds.max().x, 4.5f, 1e-4f);
  EXPECT_NEAR(bounds.min().y, 2.0f - 0.675f - 1.0f, 1e-4f);
  // The object's pos is relative to its table: its centre is at 2 + 0.5 = 2.5 and its top at 3,
  // which the highest travel of 0.5 lifts to 3.5.
  EXPECT_NEAR(bounds.max().y, 3.5f, 1e-4f);
  // Half the depth of 2 plus a rim of 0.5; the table does not travel in z.
  EXPECT_NEAR(bounds.min().z, -1.5f, 1e-4f);
  EXPECT_NEAR(lowest, 1.0f, 1e-4f) << "the object's bottom (2) plus the lowest travel (-1); its w = 2 rotation is normalised";

  // The feet make the same journey as the top but form a smaller box. Taking the travel of -3 and
  // +2 off x leaves -1..1, against -2.5..2.5 for the top, and taking -1 and +0.5 off y leaves
  // 1.15..1.5.
  engine::Bounds feet;
  ASSERT_TRUE(Quorvel::Level::LevelContentBounds::TryEstimateFeet(stage, engine::Matrix4x4(1.0f), feet));
  EXPECT_NEAR(feet.min().x, -4.0f, 1e-4f);
  EXPECT_NEAR(feet.max().x, 3.0f, 1e-4f);
  EXPECT_NEAR(feet.min().y, 0.15f, 1e-4f);
  EXPECT_NEAR(feet.max().y, 2.0f, 1e-4f);

  // A turning table sweeps the box around its origin in x and z.
  const auto turning = LevelJson::Parse(R"({"stages": [{"tables": [{"id": 1, "doRot": true,
      "scl": {"x": 0, "y": 0, "z": 0}, "dim": {"x": 2, "y": 2, "z": 0}}]}]})");
  // The 2 x 2 table with its rim is 3 x 3, so a corner lies at sqrt(1.5² + 1.5²) = sqrt(4.5),
  // about 2.12. The zero scl does not shrink the box, and a stage with a table but no objects
  // still gives an estimate.
  ASSERT_TRUE(Quorvel::Level::LevelContentBounds::TryEstimate((*turning->stages)[0].get(), bounds));
  EXPECT_NEAR(bounds.max().x, std::sqrt(4.5f), 1e-4f) << "the distance to a corner of the 3 x 3 rim box";
  EXPECT_NEAR(bounds.max().z, std::sqrt(4.5f), 1e-4f);
  EXPECT_FALSE(Quorvel::Level::LevelContentBounds::TryEstimate(nullptr, bounds));
  // A stage that exists but holds nothing has no box, so both estimates report false, as the first
  // does for a null stage.
  Quorvel::Level::LevelStageData empty;
  EXPECT_FALSE(Quorvel::Level::LevelContentBounds::TryEstimate(&empty, bounds));
  EXPECT_FALSE(Quorvel::Level::LevelContentBounds::TryEstimateFeet(&empty, engine::Matrix4x4(1.0f), feet));
}

}  // namespace
