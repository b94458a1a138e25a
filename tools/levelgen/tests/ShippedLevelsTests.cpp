// The rules the shipped level set keeps, read from the files themselves (and from the
// generator's measurement record beside them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/LevelJson.h"
#include "gameplay/levels/config/GameplayConfig.h"

namespace {

namespace fs = std::filesystem;
using Quorvel::Level::LevelData;
using Quorvel::Level::LevelDifficulty;
using Quorvel::Level::LevelObjectData;
using Quorvel::Level::LevelStageData;
using Quorvel::Level::LevelTableData;

// Levels per block when the mean slack is compared; 1000 levels make 20 blocks.
constexpr int Block = 50;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

enum class Motion { Static, TravelX, TravelY, Turning, TravelTurning };

// The order of the tests decides the class: turning combined with any travel comes first. A table
// that travels both ways without turning counts as TravelX, because movH is tested before movV.
Motion MotionOf(const LevelTableData& t) {
  if (t.doRot && (t.movH || t.movV)) return Motion::TravelTurning;
  if (t.doRot) return Motion::Turning;
  if (t.movH) return Motion::TravelX;
  if (t.movV) return Motion::TravelY;
  return Motion::Static;
}

// Rounded to 0.1, for telling levels apart.
long long R(float v) { return std::llround(static_cast<double>(v) * 10.0); }

using Key = std::tuple<int, float, float, float>;  // type and size

// Sizes are rounded to 0.001 so that small float differences do not split equal sizes: 0.5004 and
// 0.4996 both become 0.5. Level objects and database items must both pass through here to be
// comparable.
Key KeyOf(const LevelObjectData& o) {
  return {static_cast<int>(o.type), std::round(o.size.x * 1000) / 1000, std::round(o.size.y * 1000) / 1000,
          std::round(o.size.z * 1000) / 1000};
}

// The two columns used from one row of the measurement record.
struct Record {
  int difficulty = 0;
  double winShare = 0.0;
};

// Levels are read once for the whole suite into static storage and then only read by the tests. A
// level that fails to parse leaves a null entry, so each test asserts that problems_ is empty
// before it calls the helpers, which dereference entries unchecked.
class ShippedLevelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Log::SetEchoToStderr(false);
    count_ = Quorvel::Flow::GameplayConfig::Load().levelCount;
    const fs::path folder = engine::Resources::AssetsRoot() / "levels" / "prod-14";
    levels_.clear();
    problems_.clear();
    for (int n = 1; n <= count_; ++n) {
      const fs::path file = folder / ("Level" + std::to_string(n) + ".json");
      try {
        levels_.push_back(Quorvel::Level::LevelJson::Parse(ReadText(file)));
      } catch (const std::exception& e) {
        problems_.push_back(file.filename().string() + ": " + e.what());
        // The null keeps the numbering: level n stays at index n - 1 even when an earlier file
        // failed.
        levels_.push_back(nullptr);
      }
    }
    // Only the number right after the configured count is looked for; a file further on would not
    // be noticed.
    extra_ = fs::exists(folder / ("Level" + std::to_string(count_ + 1) + ".json"));
    engine::Log::SetEchoToStderr(true);
  }

  // n counts from 1 to count_, and the entry must have parsed.
  static const LevelData& At(int n) { return *levels_[static_cast<std::size_t>(n - 1)]; }
  // Looks at the first stage only, which covers the whole level as long as the one-stage rule of
  // the first test holds.
  static const LevelStageData& Stage(int n) { return *(*At(n).stages)[0]; }
  static int Objects(int n) { return Stage(n).objects ? static_cast<int>(Stage(n).objects->size()) : 0; }
  // Balls left over if each ball cleared one object: 12 balls for 9 objects give 2 + 1 = 3. It is
  // negative when there are fewer balls than objects.
  static int Slack(int n) { return At(n).moveCount - Objects(n); }
  static bool HasMoving(int n) {
    const auto& tables = Stage(n).tables;
    return tables && std::any_of(tables->begin(), tables->end(), [](const auto& t) { return t->IsMoving(); });
  }
  static int Blockers(int n) { return Stage(n).blockers ? static_cast<int>(Stage(n).blockers->size()) : 0; }

  // The tallest pile of objects on one table: objects whose footprint holds another's centre.
  static int StackHeight(int n) {
    // For each object, counts the lower objects on the same table whose x and z extents contain
    // its centre, then adds the object itself. Three unit cubes at heights 0.5, 1.5 and 2.5 in one
    // column give 1, 2 and 3, so the result is 3. A stage with an empty object list gives 0.
    const auto& rows = *Stage(n).objects;
    int best = 0;
    for (const auto& o : rows) {
      int below = 0;
      for (const auto& other : rows) {
        // The 0.01 margin keeps objects resting side by side at nearly the same height from
        // counting as stacked.
        if (other == o || other->tableId != o->tableId || other->pos.y >= o->pos.y - 0.01f) continue;
        if (std::fabs(other->pos.x - o->pos.x) < other->size.x / 2 && std::fabs(other->pos.z - o->pos.z) < other->size.z / 2) {
          ++below;
        }
      }
      best = std::max(best, below + 1);
    }
    return best;
  }

  // Builds a comparable summary of a level's content: the ball count, then one row per object,
  // table and blocker, with measures rounded to 0.1. Level index and difficulty are left out, so
  // two levels that differ only in those count as the same. So do levels whose positions differ by
  // less than the rounding shows: 0.46 and 0.54 both become 5.
  static std::vector<long long> Fingerprint(int n) {
    std::vector<long long> key{At(n).moveCount};
    std::vector<std::vector<long long>> rows;
    for (const auto& o : *Stage(n).objects) {
      rows.push_back({o->tableId, static_cast<long long>(o->type), R(o->size.x), R(o->size.y), R(o->size.z), R(o->pos.x),
                      R(o->pos.y), R(o->pos.z), R(o->rot.x), R(o->rot.y), R(o->rot.z), R(o->rot.w)});
    }
    for (const auto& t : *Stage(n).tables) {
      // The offset of 1000 here and the 2000 for blockers keep the three kinds of row apart from
      // one another, provided table ids stay small.
      rows.push_back({1000 + t->id, R(t->pos.x), R(t->pos.y), R(t->pos.z), R(t->dim.x), R(t->dim.y), R(t->dim.z),
                      static_cast<long long>(MotionOf(*t)), R(t->movHMin), R(t->movHMax), R(t->movSpdH), R(t->movVMin),
                      R(t->movVMax), R(t->movSpdV), R(t->rotSpd)});
    }
    if (Stage(n).blockers) {
      for (const auto& b : *Stage(n).blockers) {
        rows.push_back({2000, R(b->width), R(b->initZ), R(b->minPos.x), R(b->minPos.y), R(b->maxPos.x), R(b->maxPos.y),
                        R(b->posHalfCycleDuration), R(b->rotInSecEuler)});
      }
    }
    // Sorting makes the order of entries in the file irrelevant, so a level with its objects
    // merely listed differently is still a duplicate.
    std::sort(rows.begin(), rows.end());
    for (const auto& row : rows) key.insert(key.end(), row.begin(), row.end());
    return key;
  }

  static int count_;
  static bool extra_;
  static std::vector<std::shared_ptr<LevelData>> levels_;
  static std::vector<std::string> problems_;
};

int ShippedLevelsTest::count_ = 0;
bool ShippedLevelsTest::extra_ = false;
std::vector<std::shared_ptr<LevelData>> ShippedLevelsTest::levels_;
std::vector<std::string> ShippedLevelsTest::problems_;

TEST_F(ShippedLevelsTest, EveryConfiguredLevelIsOnePlayableStage) {
  EXPECT_EQ(count_, 1000);
  EXPECT_FALSE(extra_) << "a file beyond the configured count";
  ASSERT_TRUE(problems_.empty()) << problems_.front();
  for (int n = 1; n <= count_; ++n) {
    const LevelData& level = At(n);
    EXPECT_EQ(level.levelIndex, n);
    // This stops the test because the stage helpers read element 0 without checking that it
    // exists.
    ASSERT_TRUE(level.stages && level.stages->size() == 1u) << "level " << n << " must have exactly one stage";
    std::string error;
    EXPECT_TRUE(level.Validate(error)) << "level " << n << ": " << error;
  }
}

TEST_F(ShippedLevelsTest, TheRulesOfTheFirstLevels) {
  ASSERT_TRUE(problems_.empty());
  bool movingBy10 = false;
  bool blockersBy20 = false;
  for (int n = 1; n <= count_; ++n) {
    if (n < 6) {
      EXPECT_FALSE(HasMoving(n)) << "level " << n << " has a moving table";
    }
    if (n < 11) {
      EXPECT_EQ(Blockers(n), 0) << "level " << n << " has blockers";
      EXPECT_EQ(At(n).difficulty, LevelDifficulty::Normal) << "level " << n << " marked hard";
    }
    if (n <= 10) {
      EXPECT_GE(Slack(n), 2) << "level " << n << ": balls less than 2 over objects";
    }
    // Together with the check for n < 6, this demands a moving table somewhere in levels 6 to 10;
    // likewise the next line demands a blocker in levels 11 to 20.
    movingBy10 = movingBy10 || (n <= 10 && HasMoving(n));
    blockersBy20 = blockersBy20 || (n <= 20 && Blockers(n) > 0);
  }
  EXPECT_TRUE(movingBy10) << "moving tables come from level 6";
  EXPECT_TRUE(blockersBy20) << "blockers come from level 11";
}

TEST_F(ShippedLevelsTest, TheCurveTightensAndHardLevelsStayRare) {
  ASSERT_TRUE(problems_.empty());
  // Starts far above any real slack so that the first block has nothing to fail against.
  double previous = 1e9;
  for (int first = 1; first <= count_; first += Block) {
    // The last block may be shorter than 50, so its end is clipped and the mean below divides by
    // the real number of levels.
    const int last = std::min(count_, first + Block - 1);
    double sum = 0;
    for (int n = first; n <= last; ++n) sum += Slack(n);
    const double mean = sum / (last - first + 1);
    // Equal means are allowed, and 1e-9 absorbs rounding in the division.
    EXPECT_LE(mean, previous + 1e-9) << "the mean slack of levels " << first << ".." << last << " rises";
    previous = mean;
  }
  int hard = 0;
  // The groups are fixed at 1 to 5, 6 to 10 and so on, not sliding, so levels 5 and 6 may both be
  // hard.
  for (int first = 1; first <= count_; first += 5) {
    int inGroup = 0;
    for (int n = first; n < first + 5 && n <= count_; ++n) inGroup += At(n).difficulty != LevelDifficulty::Normal;
    EXPECT_LE(inGroup, 1) << "levels " << first << ".." << first + 4 << " hold more than one hard level";
    hard += inGroup;
  }
  // At most one level in five overall: 200 of 1000.
  EXPECT_LE(hard * 5, count_);
}

TEST_F(ShippedLevelsTest, VarietyCoversEveryTemplateMotionAndStack) {
  ASSERT_TRUE(problems_.empty());
  nlohmann::json database;
  std::string error;
  ASSERT_TRUE(engine::JsonReader::TryParse(ReadText(engine::Resources::AssetsRoot() / "config" / "ObjectDatabase.json"),
                                           database, error))
      << error;
  std::set<Key> used;
  std::set<Motion> motions;
  std::set<int> heights;
  bool blockers = false;
  std::map<std::vector<long long>, int> seen;
  for (int n = 1; n <= count_; ++n) {
    for (const auto& o : *Stage(n).objects) used.insert(KeyOf(*o));
    for (const auto& t : *Stage(n).tables) motions.insert(MotionOf(*t));
    heights.insert(StackHeight(n));
    blockers = blockers || Blockers(n) > 0;
    // emplace keeps the first level stored under a fingerprint, so on a duplicate the iterator
    // names the earlier of the two levels.
    const auto [it, fresh] = seen.emplace(Fingerprint(n), n);
    EXPECT_TRUE(fresh) << "levels " << it->second << " and " << n << " have the same content";
  }
  // Checked in one direction: each database item must appear in some level, but an object missing
  // from the database is not reported here.
  for (const auto& item : database["items"]) {
    LevelObjectData o;
    o.type = static_cast<Quorvel::Objects::ObjectType>(item["type"].get<int>());
    o.size = {item["size"]["x"].get<float>(), item["size"]["y"].get<float>(), item["size"]["z"].get<float>()};
    EXPECT_TRUE(used.count(KeyOf(o))) << "no level uses " << item.dump();
  }
  for (Motion m : {Motion::Static, Motion::TravelX, Motion::TravelY, Motion::Turning, Motion::TravelTurning}) {
    EXPECT_TRUE(motions.count(m)) << "no table with motion " << static_cast<int>(m);
  }
  EXPECT_TRUE(blockers);
  // The set holds each level's tallest pile, so one level must peak at exactly 2 and another at
  // exactly 3; a pile of four satisfies neither.
  EXPECT_TRUE(heights.count(2) && heights.count(3)) << "stacks two and three high";
}

TEST_F(ShippedLevelsTest, HardMarksFollowTheMeasuredWinShare) {
  ASSERT_TRUE(problems_.empty());
  std::istringstream csv(ReadText(fs::path(QV_LEVELGEN_DIR) / "levels.csv"));
  std::string line;
  // Skips the header row.
  std::getline(csv, line);
  std::map<int, Record> records;
  while (std::getline(csv, line)) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    // Cells are split at plain commas, without quoting. An empty cell after the last comma is not
    // produced, so such a row fails the count of 12.
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 12u) << line;
    // Column 0 is the level number. A repeated number overwrites its earlier row and so shows up
    // as a shortfall in the size check below.
    records[std::stoi(cells[0])] = Record{std::stoi(cells[9]), std::stod(cells[10])};
  }
  ASSERT_EQ(static_cast<int>(records.size()), count_) << "every level is measured";
  for (int n = 1; n <= count_; ++n) {
    // If a number were missing, this lookup would insert a zero record, whose win share of 0 then
    // fails the check below.
    const Record& r = records[n];
    EXPECT_EQ(r.difficulty, static_cast<int>(At(n).difficulty)) << "level " << n << " differs from its record";
    EXPECT_GT(r.winShare, 0.0) << "level " << n << " is never won";
    if (At(n).difficulty != LevelDifficulty::Normal) {
      EXPECT_LE(r.winShare, 0.625) << "level " << n << " is marked hard but usually won";
    }
  }
}

}  // namespace
