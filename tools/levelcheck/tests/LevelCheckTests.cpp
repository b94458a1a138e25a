/*
 * Runs the checker in-process on small level folders written to a temporary directory and compares
 * its exit code and printed text with what each folder should give. The fixture's Put writes a
 * level file and Run checks the folder, keeping the output of the latest run only. Most cases vary
 * one valid stage, so a failure points at the one thing changed. The last test leaves the
 * temporary folder aside and checks the level set in the assets root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/files/tests/TempFolder.h"
#include "engine/resources/Resources.h"
#include "tools/levelcheck/LevelCheck.h"

namespace {

namespace fs = std::filesystem;

// One valid stage: a table and a can on it.
constexpr const char* ValidLevel = R"({"levelIndex": 1, "moveCount": 3, "stages": [{
  "tables": [{"id": 1, "pos": {"x": 0, "y": 2, "z": 6}, "scl": {"x": 1, "y": 1, "z": 1}, "dim": {"x": 4, "y": 2, "z": -0.5}}],
  "objects": [{"tableId": 1, "type": 1, "size": {"x": 1, "y": 1, "z": 1}, "pos": {"x": 0, "y": 0.5, "z": -0.5}}]}]})";

class LevelCheckTest : public ::testing::Test {
 protected:
  // The assets root is shared by the whole process and a run with --assets names another one, so
  // it is set back to empty before the next test reads it.
  void TearDown() override { engine::Resources::SetAssetsRoot({}); }

  // Writing a name again replaces the earlier text. The unnamed stream closes at the end of its
  // statement, so the file is complete before Run reads it.
  void Put(const std::string& name, const std::string& text) {
    fs::create_directories(tmp / "levels");
    std::ofstream(tmp / "levels" / name, std::ios::binary) << text;
  }
  // Both streams are emptied first, so a test that runs several times never matches text left by
  // an earlier run.
  int Run(std::vector<std::string> extra = {}) {
    std::vector<std::string> args{(tmp / "levels").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    out.str("");
    err.str("");
    return Quorvel::Tools::RunLevelCheck(args, out, err);
  }

  engine::testing::TempFolder tmp;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(LevelCheckTest, ValidLevelsPassWithTheirThemeAndBounds) {
  Put("Level1.json", ValidLevel);
  std::string themed = ValidLevel;
  // The 15 characters replaced are exactly the key, colon, space and digit 1; the index then
  // agrees with the file name Level26.
  themed.replace(themed.find("\"levelIndex\": 1"), 15, "\"levelIndex\": 26");
  Put("Level26.json", themed);
  Put("Level07.json", "not a level name");  // not canonical: not a level file
  Put("notes.txt", "ignored");
  ASSERT_EQ(Run(), 0) << out.str() << err.str();
  const std::string text = out.str();
  EXPECT_NE(text.find("Level1: ok"), std::string::npos) << text;
  EXPECT_NE(text.find("Level26: ok"), std::string::npos) << text;
  // Reading 07 as the number 7 would report the file as Level7, so that name must be absent. The
  // total of 2 levels below confirms that neither extra file was counted.
  EXPECT_EQ(text.find("Level7"), std::string::npos) << text;
  // Level 26 is inside the shipped theme: the can becomes a product.
  EXPECT_NE(text.find("theme: Supermarket, 1 -> 1 objects, 1 đổi thẳng"), std::string::npos) << text;
  EXPECT_NE(text.find("theme: off"), std::string::npos) << text;
  EXPECT_NE(text.find("bounds: centre"), std::string::npos) << text;
  EXPECT_NE(text.find("2 levels, 0 invalid"), std::string::npos) << text;
}

TEST_F(LevelCheckTest, EachBrokenLevelFailsTheRun) {
  struct Case {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"truncated", std::string(ValidLevel).substr(0, 80), "[Levels] Failed to parse Level1:"},
      {"null", "null", "[Levels] Level1 parsed to null."},
      {"no stages", R"({"levelIndex": 1, "moveCount": 3, "stages": []})", "[Levels] Level1 is invalid: no stages."},
      {"no tables", R"({"levelIndex": 1, "moveCount": 3, "stages": [{"objects": [{"tableId": 1}]}]})",
       "stage 0 has no tables."},
      {"missing tableId",
       R"({"levelIndex": 1, "moveCount": 3, "stages": [{"tables": [{"id": 1}], "objects": [{"tableId": 4}]}]})",
       "stage 0 object 0 references missing tableId 4."},
      {"no balls", R"({"levelIndex": 1, "stages": [{"tables": [{"id": 1}], "objects": [{"tableId": 1}]}]})",
       "moveCount must be positive."},
  };
  // Each case overwrites Level1.json, so the folder holds a single level and the exit code depends
  // on that case alone. The messages are expected in the report on out, not on err.
  for (const Case& c : cases) {
    Put("Level1.json", c.text);
    EXPECT_EQ(Run(), 1) << c.name;
    EXPECT_NE(out.str().find("Level1: INVALID"), std::string::npos) << c.name << "\n" << out.str();
    EXPECT_NE(out.str().find(c.expected), std::string::npos) << c.name << "\n" << out.str();
  }
}

TEST_F(LevelCheckTest, OneInvalidLevelAmongValidOnesStillFails) {
  Put("Level1.json", ValidLevel);
  Put("Level2.json", "{\"levelIndex\": 2, \"moveCount\": \"three\"}");
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(out.str().find("Level1: ok"), std::string::npos);
  EXPECT_NE(out.str().find("field 'moveCount' is not an integer"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("2 levels, 1 invalid"), std::string::npos);
}

TEST_F(LevelCheckTest, AssetsRootSuppliesTheThemeAndDatabase) {
  // A root with a theme that starts at level 1 and a database that knows only one product.
  fs::create_directories(tmp / "root" / "config");
  std::ofstream(tmp / "root" / "config" / "SupermarketTheme.json")
      << R"({"startLevel": 1, "rules": [{"source": 1, "candidates": [101]}]})";
  // The level's can has type 1, which the rule above maps to 101, the only type in this database.
  // Level 1 can therefore be themed only if both files come from the given root.
  std::ofstream(tmp / "root" / "config" / "ObjectDatabase.json")
      << R"({"items": [{"type": 101, "size": {"x": 1, "y": 1, "z": 1}, "prefab": "Can"}]})";
  Put("Level1.json", ValidLevel);
  ASSERT_EQ(Run({"--assets", (tmp / "root").string()}), 0) << err.str();
  EXPECT_NE(out.str().find("theme: Supermarket, 1 -> 1 objects, 1 đổi thẳng"), std::string::npos) << out.str();
}

TEST_F(LevelCheckTest, BadArgumentsAndFoldersAreRefused) {
  std::ostringstream o;
  std::ostringstream e;
  // These direct calls share o and e, which are not emptied between them; the usage text is
  // checked before the second call can add to it.
  EXPECT_EQ(Quorvel::Tools::RunLevelCheck({}, o, e), 1);
  EXPECT_NE(e.str().find("usage: levelcheck DIR [--assets ROOT]"), std::string::npos);
  EXPECT_EQ(Quorvel::Tools::RunLevelCheck({(tmp / "absent").string()}, o, e), 1);
  fs::create_directories(tmp / "levels");
  EXPECT_EQ(Run(), 1) << "a folder without level files";
  EXPECT_NE(err.str().find("no Level<N>.json files"), std::string::npos);
  // The option is given without its value.
  EXPECT_EQ(Run({"--assets"}), 1);
}

// The link's target is a valid level, so following it would make the run pass. The level must
// instead be reported as not found.
TEST_F(LevelCheckTest, ALinkLeavingTheFolderIsNotFollowed) {
  fs::create_directories(tmp / "outside");
  std::ofstream(tmp / "outside" / "Level1.json") << ValidLevel;
  fs::create_directories(tmp / "levels");
  fs::create_symlink(tmp / "outside" / "Level1.json", tmp / "levels" / "Level1.json");
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(out.str().find("[Levels] No level asset at Resources/levels/prod-14/Level1"), std::string::npos)
      << out.str();
}

TEST(LevelCheckShippedTest, ShippedLevelsAreAllValid) {
  std::ostringstream out;
  std::ostringstream err;
  const std::string dir = (engine::Resources::AssetsRoot() / "levels" / "prod-14").string();
  EXPECT_EQ(Quorvel::Tools::RunLevelCheck({dir}, out, err), 0) << out.str() << err.str();
  // A missing substitute is looked for separately because the exit code alone would not reveal it.
  EXPECT_EQ(err.str().find("Không có vật thay"), std::string::npos) << "every shipped themed object has a substitute\n"
                                                                     << err.str();
}

}  // namespace
