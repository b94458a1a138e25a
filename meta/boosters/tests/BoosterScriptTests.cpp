/*
 * Covers the booster script from its JSON text to the activations it causes. Parsing drops bad
 * entries one by one with a log line, but refuses the whole text when it is no usable list;
 * loading adds the checks on the file itself. The player then walks the sorted entries as time
 * advances and asks the hub to activate each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "meta/boosters/BoosterService.h"
#include "meta/boosters/BoosterScript.h"
#include "meta/boosters/tests/BoosterStage.h"

namespace {

using namespace Quorvel::Boosters;
using boosters_test::LogCapture;

TEST(BoosterScript, ReadsEntriesInTimeOrderAndSkipsBadOnesWithALogLine) {
  LogCapture log;
  std::vector<ScriptedBooster> entries;
  std::string problem;
  ASSERT_TRUE(BoosterScript::Parse(R"([
      {"t": 2.5, "booster": "Bomb"},
      {"t": 0.5, "booster": "rocketstrike"},
      {"t": -1, "booster": "Bomb"},
      {"t": "soon", "booster": "Bomb"},
      {"booster": "Bomb"},
      {"t": 1, "booster": "Laser"},
      {"t": 1, "booster": 3},
      7,
      {"t": 1.0, "booster": "TripleShot", "extra": true},
      {"t": 0.5, "booster": "BigCannon"}])",
                                   entries, problem));
  // Ten elements go in, six are dropped and four stay. The lower-case booster name is accepted and
  // the unknown "extra" member does no harm.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].booster, BoosterId::RocketStrike);
  EXPECT_EQ(entries[1].booster, BoosterId::BigCannon);  // ties keep their order
  EXPECT_EQ(entries[2].booster, BoosterId::TripleShot);
  EXPECT_EQ(entries[3].booster, BoosterId::Bomb);
  EXPECT_DOUBLE_EQ(entries[3].t, 2.5);
  EXPECT_EQ(log.Count("[Boosters] Booster script entry"), 6);
  // Entries are numbered from zero, so entry 7 is the bare number 7, the eighth element.
  EXPECT_TRUE(log.Has("entry 7 skipped: not an object"));
}

TEST(BoosterScript, RefusesTextThatIsNotAListOrTooDeepOrTooLarge) {
  struct Case {
    std::string text;
    const char* problem;
  };
  // The forty nested brackets are well-formed JSON, yet they are refused for their depth with the
  // same message as broken text.
  const Case cases[] = {
      {"{\"t\": 1}", "not a list"},
      {"[1, 2", "not JSON"},
      {std::string(40, '[') + std::string(40, ']'), "not JSON"},
      {std::string(BoosterScript::MaxBytes + 1, ' '), "not JSON"},
  };
  for (const Case& c : cases) {
    // The list starts with one entry so that the check below proves a failed parse empties it and
    // leaves no old script to play.
    std::vector<ScriptedBooster> entries{{1.0, BoosterId::Bomb}};
    std::string problem;
    EXPECT_FALSE(BoosterScript::Parse(c.text, entries, problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_TRUE(entries.empty());
  }
}

TEST(BoosterScript, CapsTheNumberOfEntries) {
  LogCapture log;
  std::string text = "[";
  for (std::size_t i = 0; i < BoosterScript::MaxEntries + 5; ++i) {
    if (i > 0) text += ',';
    text += R"({"t":1,"booster":"Bomb"})";
  }
  text += "]";
  std::vector<ScriptedBooster> entries;
  std::string problem;
  ASSERT_TRUE(BoosterScript::Parse(text, entries, problem));
  // Too many entries are no failure: the parse succeeds, keeps the first MaxEntries and logs that
  // the rest were cut.
  EXPECT_EQ(entries.size(), BoosterScript::MaxEntries);
  EXPECT_TRUE(log.Has("more than 1000 entries"));
}

TEST(BoosterScript, LoadsAFile) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "boosters-script";
  std::filesystem::create_directories(dir);
  std::vector<ScriptedBooster> entries;
  std::string problem;
  EXPECT_FALSE(BoosterScript::LoadFile(dir / "missing.json", entries, problem));
  EXPECT_NE(problem.find("no file"), std::string::npos);
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir / "big.json") << std::string(BoosterScript::MaxBytes + 1, ' ');
  EXPECT_FALSE(BoosterScript::LoadFile(dir / "big.json", entries, problem));
  // An oversized file gets its own message, unlike oversized text given straight to the parser,
  // which is reported as not JSON.
  EXPECT_NE(problem.find("larger"), std::string::npos);
  std::ofstream(dir / "ok.json") << R"([{"t": 0.25, "booster": "InfiniteAmmo"}])";
  ASSERT_TRUE(BoosterScript::LoadFile(dir / "ok.json", entries, problem));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].booster, BoosterId::InfiniteAmmo);
  std::filesystem::remove_all(dir);
}

TEST(BoosterScriptPlayer, FiresEachEntryOnceItsTimeHasComeAndLogsRefusals) {
  boosters_test::BoosterStage stage;
  stage.Place(engine::Vector3(4.0f, 0.0f, 0.0f));
  boosters_test::TestGate gate;
  BoosterService hub(BoosterConfig::WithDefaults(), std::make_unique<MemoryBoosterInventory>(), &stage.bus, &gate);
  hub.ResetForLevel();
  LogCapture log;
  BoosterScriptPlayer player({{0.5, BoosterId::InfiniteAmmo}, {0.5, BoosterId::InfiniteAmmo}, {1.0, BoosterId::Bomb}});
  EXPECT_EQ(player.Advance(0.49, hub), 0);
  // An entry is due at exactly its time, and the return value counts accepted activations only.
  EXPECT_EQ(player.Advance(0.5, hub), 1);  // the second is refused: already running
  EXPECT_TRUE(log.Has("[Boosters] Scripted InfiniteAmmo at 0.500 s refused."));
  EXPECT_TRUE(hub.IsActive(BoosterId::InfiniteAmmo));
  EXPECT_FALSE(player.Finished());
  EXPECT_EQ(player.Advance(3.0, hub), 1);
  EXPECT_TRUE(hub.AwaitingTargetTap());
  EXPECT_TRUE(player.Finished());
  // The refused entry is used up like the others and is not tried again.
  EXPECT_EQ(player.Advance(9.0, hub), 0);
  // A new attempt plays the list again.
  player.Restart();
  // Restarting rewinds only the list. Without this reset the infinite ammo of the first attempt
  // would still be running and both entries at 0.5 s would be refused.
  hub.ResetForLevel();
  stage.tape.order.clear();
  EXPECT_EQ(player.Advance(0.5, hub), 1);
  EXPECT_EQ(stage.tape.order.back(), "activated 1");
}

}  // namespace
