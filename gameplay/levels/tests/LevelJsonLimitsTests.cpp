// Hostile level files: nesting and size past the reader's limits fail that level's load
// with its parse line; they never take the process down.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/LevelJson.h"
#include "gameplay/levels/ResourcesLevelRepository.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using Quorvel::Level::LevelJson;
using Quorvel::Level::LevelParseError;
using Quorvel::Level::LevelPtr;
using Quorvel::Level::ResourcesLevelRepository;

// The brackets balance, so Nested(3) is "[[[]]]" and parses as valid JSON; a rejection can then
// come from the depth alone, not from a syntax error.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(LevelJsonLimits, NestingPastTheLimitFailsTheLoad) {
  engine::Log::SetEchoToStderr(false);
  engine::testing::TempFolder tmp;
  engine::Resources::SetAssetsRoot(tmp / "assets");
  const fs::path dir = tmp / "assets" / "levels" / "prod-14";
  fs::create_directories(dir);
  // The root object is left open on purpose: each user appends one more member and the closing
  // brace itself.
  const std::string playable =
      R"({"levelIndex": 3, "moveCount": 3, "stages": [{"tables": [{"id": 1}], "objects": [{"tableId": 1, "type": 41}]}])";
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      // 100,000 brackets in one member, then another: a recursive reader overflows its stack.
      {"nesting bomb", R"({"levelIndex": 3, "extra": )" + Nested(100000) + R"(, "moveCount": 3})",
       "[Levels] Failed to parse Level3: JSON nests deeper than 256 levels"},
      {"deep unknown member", playable + R"(, "extra": )" + Nested(300) + "}",
       "[Levels] Failed to parse Level3: JSON nests deeper than 256 levels"},
      {"over the size cap", playable + R"(, "pad": ")" + std::string(17 * 1024 * 1024, ' ') + "\"}",
       "[Levels] Failed to parse Level3: JSON text of "},
  };
  // One repository and one Level3.json serve the three cases and the final load. If a failure were
  // remembered, the last load, which must succeed, would fail too.
  ResourcesLevelRepository repository(ResourcesLevelRepository::DefaultFolder, 1000, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // TryLoad reads it.
    std::ofstream(dir / "Level3.json", std::ios::binary) << c.text;
    LogCapture capture;
    LevelPtr level;
    EXPECT_FALSE(repository.TryLoad(3, level));
    EXPECT_EQ(level, nullptr);
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, c.error)) << capture.Entries()[0].message;
    EXPECT_FALSE(repository.IsCached(3));
  }
  // Nesting within the limit in a member the reader ignores still loads.
  std::ofstream(dir / "Level3.json", std::ios::binary) << playable + R"(, "extra": )" + Nested(200) + "}";
  // 200 arrays inside the root object stay below the limit of 256, while the 300 used above exceed
  // it.
  LevelPtr level;
  EXPECT_TRUE(repository.TryLoad(3, level));
  // Called directly, the parser reports the limit by throwing; TryLoad above turned the same
  // failure into false and a log line.
  EXPECT_THROW(LevelJson::Parse(Nested(100000)), LevelParseError);

  engine::Resources::UnloadAll();
  engine::Resources::SetAssetsRoot({});
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
