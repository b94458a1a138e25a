/*
 * Runs the headless game through its command line and judges each run by its exit code, its
 * printed text, its signal log and the preferences it leaves on disk. Most tests write their input
 * into the fixture's folder, call Run, then search the log with the small text helpers defined
 * among the tests. The data folder is the state that links runs: tests that model a returning
 * player reuse it, and tests that need a fresh start delete it or pick another. Across the tests,
 * exit code 0 stands for a win or a completed soak, 1 for a lost level, and 2 for bad arguments, a
 * failed load or a timeout. A few tests call the argument and taps parsers directly, and one
 * starts the built program as a separate process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/tests/HeadlessFixture.h"
#include "engine/log/Log.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Quorvel::App::Headless;

using Quorvel::App::test::Levels;
using Quorvel::App::test::TwoTaps;

// Adds nothing to the fixture; the local class gives the tests their suite name.
class HeadlessTest : public Quorvel::App::test::HeadlessFixture {};

// Splits each log line into a time, a name and the rest, and keeps the name. "1.250 LevelWonSignal
// LevelIndex=1 BallsLeft=1" yields "LevelWonSignal". The stream reads skip whitespace, line ends
// included, so each line must hold at least a time and a name or the columns would slip into the
// next line.
std::vector<std::string> SignalNames(const std::string& log) {
  std::vector<std::string> names;
  std::istringstream in(log);
  std::string time, name, rest;
  while (in >> time >> name) {
    names.push_back(name);
    // Drops the fields so that the next read starts at a time. When the name ends its line, this
    // reads an empty remainder.
    std::getline(in, rest);
  }
  return names;
}

// Whether each part turns up in the text, in this order.
bool InOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
    // Moves past the match, so a part listed twice needs two separate occurrences. Other text may
    // lie between the parts, so extra or repeated signals go unnoticed here; tests that care about
    // those use CountOf or a search for absent text.
    at += part.size();
  }
  return true;
}

TEST_F(HeadlessTest, TwoTapsAtTheObjectsWinTheLevelAndRaiseTheStoredLevel) {
  const std::string taps = Write("taps.json", TwoTaps);
  const int code = Run({"--headless", "--levels", Levels("two-objects"), "--taps", taps, "--data", Data(), "--signals",
                        (dir / "signals.txt").string()});
  EXPECT_EQ(code, 0) << out.str() << err.str();
  // rfind with position 0 can match only at the start of the text, which makes this a prefix test.
  // The prefix stops before the seconds, so the test does not fix how long the level takes.
  EXPECT_EQ(out.str().rfind("level 1 won shots=2 balls_left=1 seconds=", 0), 0u) << out.str();
  const std::string log = Read("signals.txt");
  std::vector<std::string> verdict;
  for (const std::string& name : SignalNames(log)) {
    // Keeping just these three names allows an exact comparison: a third broken object or a second
    // win would fail it, while the other signals in the log do not matter.
    if (name == "ObjectBrokenSignal" || name == "StageSettledSignal" || name == "LevelWonSignal") verdict.push_back(name);
  }
  EXPECT_EQ(verdict, (std::vector<std::string>{"ObjectBrokenSignal", "ObjectBrokenSignal", "StageSettledSignal",
                                               "LevelWonSignal"}))
      << log;
  EXPECT_NE(log.find("StageSettledSignal RemainingObjects=0 BrokenThisShot=2"), std::string::npos) << log;
  EXPECT_NE(log.find("LevelWonSignal LevelIndex=1 BallsLeft=1"), std::string::npos) << log;
  // The searched text spans a line break and its indentation, so it depends on the layout in which
  // the preferences are written. Winning level 1 must leave 2 as the stored level.
  EXPECT_NE(Read("data/preferences.json").find("\"CurrentLevelKey\": {\n      \"int\": 2"), std::string::npos)
      << Read("data/preferences.json");
}

TEST_F(HeadlessTest, AWonLevelPaysItsCoinsIntoTheStoredWalletAndARestartKeepsThem) {
  // Both runs share one data folder and nothing is cleared between them, so the stored balance
  // must go from 15 to 30.
  for (int run = 1; run <= 2; ++run) {
    const std::string name = "coins" + std::to_string(run) + ".txt";
    ASSERT_EQ(Run({"--headless", "--levels", Levels("single-box"), "--autoplay", "--data", Data(), "--signals",
                   (dir / name).string()}),
              0)
        << out.str() << err.str();
    const std::string log = Read(name);
    // Total is expected to be 15 in the second run as well, when the stored balance reaches 30, so
    // it must not be read as the wallet's balance.
    EXPECT_NE(log.find("CoinsAwardedSignal Amount=15 Total=15 Source=level_win ItemId= Purchased=false"),
              std::string::npos)
        << log;
    // The second run starts from the stored level and balance.
    EXPECT_NE(Read("data/preferences.json").find("\"CoinKey\": {\n      \"int\": " + std::to_string(15 * run)),
              std::string::npos)
        << Read("data/preferences.json");
  }
}

// The seconds of the first line that starts with `line`; -1 without one.
double TimeOf(const std::string& log, const std::string& line) {
  std::istringstream in(log);
  std::string text;
  while (std::getline(in, text)) {
    const std::size_t space = text.find(' ');
    // The text before the first space is the time, and the match must begin right after it. For
    // "3.250 LevelWonSignal LevelIndex=1" and the line "LevelWonSignal" the result is 3.25. Only a
    // matching line has its time parsed, and std::stod throws if that text is not a number.
    if (space != std::string::npos && text.compare(space + 1, line.size(), line) == 0) return std::stod(text.substr(0, space));
  }
  return -1.0;
}

// Counts occurrences that do not overlap: "aa" is found twice in "aaaa". The part must not be
// empty, because the search would then stay at one position and never end.
int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST_F(HeadlessTest, TheFlowBootsUnderTheCoverAndTheWinPanelLeadsToTheNextLevel) {
  ASSERT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--level", "1", "--count", "2", "--autoplay", "--data",
                 Data(), "--signals", (dir / "signals.txt").string()}),
            0)
      << out.str() << err.str();
  // The spaces on both sides tie the count to the word as it stands in a result line, one for each
  // level won.
  EXPECT_EQ(CountOf(out.str(), " won "), 2) << out.str();
  const std::string log = Read("signals.txt");
  // The two ShotFiredSignal entries sit on either side of the first win, so each level needs a
  // shot of its own before it is won.
  EXPECT_TRUE(InOrder(log, {"LevelLoadedSignal LevelIndex=1", "LevelStartedSignal LevelIndex=1",
                            "LevelPresentedSignal LevelIndex=1 Cause=Boot", "ShotFiredSignal", "LevelWonSignal LevelIndex=1",
                            "CoinsAwardedSignal Amount=15 Total=15 Source=level_win", "LevelLoadedSignal LevelIndex=2",
                            "LevelStartedSignal LevelIndex=2", "LevelPresentedSignal LevelIndex=2 Cause=NextLevel",
                            "ShotFiredSignal", "LevelWonSignal LevelIndex=2", "CoinsAwardedSignal Amount=40"}))
      << log;
  // The level starts under the boot cover and is shown once the cover lifts.
  EXPECT_GT(TimeOf(log, "LevelPresentedSignal LevelIndex=1"), TimeOf(log, "LevelStartedSignal LevelIndex=1") + 0.5) << log;
  // InOrder would accept a further presentation, such as a replay; the exact count rules that out.
  EXPECT_EQ(CountOf(log, "LevelPresentedSignal"), 2) << log;
  // Each win panel pays once (the second level is a hard one), into the stored wallet.
  EXPECT_EQ(CountOf(log, "CoinsAwardedSignal"), 2) << log;
  // 15 for the first level and 40 for the second make 55. The line break after the number keeps a
  // longer one such as 550 from matching.
  EXPECT_NE(Read("data/preferences.json").find("\"CoinKey\": {\n      \"int\": 55\n"), std::string::npos)
      << Read("data/preferences.json");
}

TEST_F(HeadlessTest, PastTheMenuGateAWinLeadsThroughTheMainMenuAndARestartBootsIntoIt) {
  // The shipped levels 11 and 12: past level 10 the win panel's NEXT goes to the main menu,
  // whose play button (pressed by the bot) presents the next level.
  ASSERT_EQ(Run({"--headless", "--level", "11", "--count", "2", "--autoplay", "--data", Data(), "--signals",
                 (dir / "first.txt").string()}),
            0)
      << out.str() << err.str();
  EXPECT_EQ(CountOf(out.str(), " won "), 2) << out.str();
  // The first run names its level with --level and is presented from the boot, while level 12 must
  // come through the menu.
  EXPECT_TRUE(InOrder(Read("first.txt"), {"LevelPresentedSignal LevelIndex=11 Cause=Boot", "LevelWonSignal LevelIndex=11",
                                          "LevelPresentedSignal LevelIndex=12 Cause=FromMenu", "LevelWonSignal LevelIndex=12"}))
      << Read("first.txt");
  // A returning player boots into the menu and plays on from there.
  ASSERT_EQ(Run({"--headless", "--count", "1", "--autoplay", "--data", Data(), "--signals", (dir / "again.txt").string()}), 0)
      << out.str() << err.str();
  // No --level is passed here, so level 13 comes from what the first run stored after winning
  // level 12. The level has already started when the menu presents it, hence the order of the
  // first two signals.
  EXPECT_TRUE(InOrder(Read("again.txt"), {"LevelStartedSignal LevelIndex=13", "LevelPresentedSignal LevelIndex=13 Cause=FromMenu",
                                          "LevelWonSignal LevelIndex=13"}))
      << Read("again.txt");
}

// Warning and error lines of a run, without the one a run that cannot draw must log: the
// tutorial spotlight's mask falls back to its plain silhouette there.
std::vector<std::string> Complaints(const engine::LogCapture& log) {
  // Collects the message texts that remain, so a failed comparison with an empty list prints the
  // offending lines themselves.
  std::vector<std::string> out;
  for (const engine::LogEntry& e : log.Entries()) {
    if (e.level == engine::LogLevel::Information) continue;
    // Both the level and the start of the message must match. The same text logged as an error
    // would still be reported.
    if (e.level == engine::LogLevel::Warning && e.message.rfind("[TutorialSpotlight] Mask silhouette", 0) == 0) continue;
    out.push_back(e.message);
  }
  return out;
}

TEST_F(HeadlessTest, AFreshAndAReturningBootLogNoWarningOrError) {
  {
    // The inner block ends this capture before the second one is created, so each boot is judged
    // by its own log lines.
    engine::LogCapture log;
    // A fresh data folder, at a shipped level past the menu gate so the next boot opens the menu.
    ASSERT_EQ(Run({"--headless", "--level", "11", "--count", "1", "--autoplay", "--data", Data()}), 0)
        << out.str() << err.str();
    EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << "a fresh data folder";
  }
  // The data folder of the first run is kept on purpose: its stored progress makes this boot a
  // returning player's.
  engine::LogCapture log;
  ASSERT_EQ(Run({"--headless", "--count", "1", "--autoplay", "--data", Data()}), 0) << out.str() << err.str();
  EXPECT_EQ(Complaints(log), std::vector<std::string>{}) << "a returning player, through the menu";
}

TEST_F(HeadlessTest, ALostLevelOffersAReviveThatThePlayerDeclinesOrPaysFor) {
  // A miss loses the one ball; later taps at both objects win a revived level.
  const std::string taps = Write("taps.json", R"([{"t": 0.5, "x": 20, "y": 1000},
      {"t": 4.0, "world": {"x": -1.05, "y": 2.5, "z": 5.5}}, {"t": 6.0, "world": {"x": 1.05, "y": 2.5, "z": 5.5}}])");
  // One wallet and one answer to the revive offer, with the results they must give. Order is
  // checked with InOrder, which cannot prove that a signal is missing, so absent lists the texts
  // that must not occur at all.
  struct Case {
    const char* name;
    const char* revive;
    int coins;  // in the wallet before the run
    int exit;
    const char* line;
    std::vector<std::string> order;
    std::vector<std::string> absent;
    int coinsAfter;
  };
  // In the paid case the one ball is missed, the revive adds 5, and two hits leave 1 - 1 + 5 - 2 =
  // 3 balls after 3 shots. The wallet ends at 350 - 300 + 15 = 65. With 299 coins, one short of
  // the price, accepting ends as a decline and the wallet stays as it was. A declined level is
  // replayed once, and the run exits with 1 after the second loss.
  const std::vector<Case> cases = {
      {"declined", "decline", 350, 1, "level 1 lost shots=1 balls_left=0 seconds=",
       {"LevelLostSignal", "ReviveDeclinedSignal", "LevelLoadedSignal LevelIndex=1",
        "LevelPresentedSignal LevelIndex=1 Cause=Replay", "ShotFiredSignal", "LevelLostSignal", "ReviveDeclinedSignal"},
       {"ReviveGrantedSignal", "LevelWonSignal"},
       350},
      {"paid", "accept", 350, 0, "level 1 won shots=3 balls_left=3 seconds=",
       {"LevelLostSignal", "ReviveGrantedSignal ExtraBalls=5 Payment=Coins ReviveNumber=1", "ShotFiredSignal",
        "ShotFiredSignal", "LevelWonSignal", "CoinsAwardedSignal Amount=15"},
       {"ReviveDeclinedSignal", "Cause=Replay"},
       350 - 300 + 15},
      {"too poor to pay", "accept", 299, 1, "level 1 lost shots=1 balls_left=0 seconds=",
       {"LevelLostSignal", "ReviveDeclinedSignal", "LevelPresentedSignal LevelIndex=1 Cause=Replay"},
       {"ReviveGrantedSignal"},
       299},
  };
  for (const Case& c : cases) {
    // Each case needs its own starting balance, so what the previous case stored is removed before
    // the new preferences are written.
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir / "data");
    Write("data/preferences.json", "{\"version\":1,\"values\":{\"CoinKey\":{\"int\":" + std::to_string(c.coins) + "}}}");
    EXPECT_EQ(Run({"--headless", "--levels", Levels("one-ball"), "--taps", taps, "--revive", c.revive, "--data", Data(),
                   "--signals", (dir / "signals.txt").string()}),
              c.exit)
        << c.name << '\n'
        << out.str() << err.str();
    EXPECT_EQ(out.str().rfind(c.line, 0), 0u) << c.name << '\n' << out.str();
    const std::string log = Read("signals.txt");
    EXPECT_TRUE(InOrder(log, c.order)) << c.name << '\n' << log;
    // Covers what the ordered list cannot, for example that a paid revive carries on with the same
    // attempt and never shows a replay.
    for (const std::string& part : c.absent) EXPECT_EQ(log.find(part), std::string::npos) << c.name << ": " << part;
    // The closing line break makes this the whole number: 65 does not match a stored 650.
    EXPECT_NE(Read("data/preferences.json").find("\"CoinKey\": {\n      \"int\": " + std::to_string(c.coinsAfter) + "\n"),
              std::string::npos)
        << c.name << '\n'
        << Read("data/preferences.json");
  }
}

TEST_F(HeadlessTest, TheSameInputsGiveTheSameBytes) {
  std::string first, firstLog;
  for (int run = 0; run < 2; ++run) {
    // The first run stores coins and progress. Without this the second run would start from
    // different inputs, and a difference in its output would prove nothing.
    std::filesystem::remove_all(dir / "data");
    const std::string signals = (dir / ("signals" + std::to_string(run) + ".txt")).string();
    EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--level", "1", "--count", "2", "--autoplay",
                   "--seed", "7", "--data", Data(), "--signals", signals}),
              0)
        << out.str();
    // The first pass only records the output and the log; the second must reproduce both exactly,
    // times included.
    if (run == 0) {
      first = out.str();
      firstLog = Read("signals0.txt");
    } else {
      EXPECT_EQ(out.str(), first);
      EXPECT_EQ(Read("signals1.txt"), firstLog);
    }
  }
  // Makes sure the compared text reaches the second level, so that the match covers the passage
  // between levels too.
  EXPECT_NE(first.find("level 2 won"), std::string::npos) << first;
}

TEST_F(HeadlessTest, ASingleMissedBallLosesTheLevelAfterItsReplay) {
  const std::string taps = Write("miss.json", R"([{"t": 0.5, "x": 20, "y": 1000}])");
  EXPECT_EQ(Run({"--headless", "--levels", Levels("one-ball"), "--taps", taps, "--data", Data()}), 1) << err.str();
  EXPECT_EQ(out.str().rfind("level 1 lost shots=1 balls_left=0 seconds=", 0), 0u) << out.str();
  const std::string text = out.str();
  // The level is lost twice, once before and once after the replay, yet only the final result may
  // be printed.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line after the last attempt";
}

TEST_F(HeadlessTest, LevelsThatCannotBeLoadedExitWithTwo) {
  for (const char* folder : {"no-stages", "bad-json", "missing-file", "empty"}) {
    EXPECT_EQ(Run({"--headless", "--levels", Levels(folder), "--level", "1", "--autoplay", "--data", Data()}), 2)
        << folder;
    // The whole output is compared on every pass, which relies on out holding the text of the
    // latest run alone.
    EXPECT_EQ(out.str(), "level 1 failed to load\n") << folder;
  }
}

TEST_F(HeadlessTest, ALevelThatNeverEndsTimesOut) {
  // Neither taps nor autoplay are given, so nothing plays the level and the limit of 2 seconds
  // ends it, printed with three decimals.
  EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--max-seconds", "2", "--data", Data()}), 2);
  EXPECT_EQ(out.str(), "level 1 timed out seconds=2.000\n");
}

TEST_F(HeadlessTest, BadArgumentsNameTheProblemAndWriteNothing) {
  // Arguments and the message they must cause, without the program's prefix and the usage text
  // that follow the same pattern in every case. The value 1e9 is above 0 and still refused, so the
  // accepted seconds have an upper end as well.
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {{"--headless", "--frobnicate"}, "unknown argument --frobnicate"},
      {{"--headless", "--level", "two"}, "--level: not a level number: two"},
      {{"--headless", "--count", "0"}, "--count: not a count of 1 or more: 0"},
      {{"--headless", "--max-seconds", "1e9"}, "--max-seconds: not a number of seconds above 0: 1e9"},
      {{"--headless", "--screen", "800by600"}, "--screen: not a size WxH: 800by600"},
      {{"--headless", "--taps", "/nonexistent/taps.json"}, "--taps: no file /nonexistent/taps.json"},
      {{"--headless", "--levels", "/nonexistent/levels"}, "--levels: no folder /nonexistent/levels"},
      {{"--headless", "--autoplay", "--taps", "x"}, "--taps and --autoplay cannot be combined"},
      {{"--headless", "--seed", "3"}, "--seed needs --autoplay"},
      {{"--headless", "--level"}, "--level needs a value"},
      {{"--autoplay"}, "there is no window yet; run with --headless"},
      {{"--headless", "--frames", "0"}, "--frames: not a count of 1 or more: 0"},
      {{"--headless", "--screenshot"}, "--screenshot needs a value"},
      {{"--headless", "--soak", "10"}, "--soak needs --autoplay"},
      {{"--headless", "--autoplay", "--soak", "-1"}, "--soak: not a number of seconds above 0: -1"},
      {{"--headless", "--revive", "maybe"}, "--revive: not decline or accept: maybe"},
  };
  for (Case& c : cases) {
    // The data folder goes in front because some cases end with an option that lacks its value.
    // Added at the end, "--data" would follow "--level" and could be taken for that value.
    c.args.insert(c.args.begin(), {"--data", Data()});
    EXPECT_EQ(Run(c.args), 2) << c.problem;
    EXPECT_EQ(err.str(), "quorvel: " + c.problem + "\n" + Headless::Usage());
    EXPECT_TRUE(out.str().empty());
  }
  // Checked once after the loop, since every case was pointed at this same data folder.
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "preferences.json"));
}

TEST_F(HeadlessTest, TheWindowArgumentsParseWithOrWithoutHeadless) {
  for (bool headless : {true, false}) {
    std::vector<std::string> args{"--frames", "120", "--level", "3"};
    if (headless) args.insert(args.begin(), "--headless");
    Quorvel::App::HeadlessOptions options;
    std::string problem;
    ASSERT_TRUE(Headless::ParseArguments(args, options, problem)) << problem;
    EXPECT_EQ(options.headless, headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.level, 3);
    // The screenshot is the window's: a headless run draws no frame to write.
    args.insert(args.end(), {"--screenshot", (dir / "shot.png").string()});
    // The same arguments parse or fail depending on the headless flag alone: they are accepted for
    // the window and refused for a headless run.
    EXPECT_EQ(Headless::ParseArguments(args, options, problem), !headless) << problem;
    if (!headless) {
      // Stops the test here if no path was parsed, because the next line dereferences the
      // optional.
      ASSERT_TRUE(options.screenshot.has_value());
      EXPECT_EQ(*options.screenshot, dir / "shot.png");
    }
  }
  Quorvel::App::HeadlessOptions defaults;
  std::string problem;
  ASSERT_TRUE(Headless::ParseArguments({"--headless"}, defaults, problem));
  // -1 marks that no frame count was given. It cannot clash with a given one, as --frames takes
  // only 1 or more.
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_FALSE(defaults.screenshot.has_value());
  EXPECT_FALSE(defaults.soakSeconds.has_value());
}

TEST_F(HeadlessTest, ASoakPlaysTheLevelsRoundAndReportsBodiesErrorsAndMemory) {
  EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--autoplay", "--soak", "0.2", "--data", Data()}), 0)
      << out.str() << err.str();
  const std::string text = out.str();
  // Looks for the last occurrence, as the summary is expected after whatever the levels printed.
  // The counters are then searched from this point on.
  const std::size_t summary = text.rfind("soak levels=");
  ASSERT_NE(summary, std::string::npos) << text;
  EXPECT_NE(text.find(" failed=0 bad_bodies=0 errors=0 rss_first_minute_kib=", summary), std::string::npos) << text;
  // The space after the zero matters: it matches a reading of exactly 0 and not one that merely
  // begins with that digit.
  EXPECT_EQ(text.find("rss_first_minute_kib=0 "), std::string::npos) << "resident memory is read";
  EXPECT_EQ(text.find("soak error:"), std::string::npos) << text;
}

TEST_F(HeadlessTest, ASoakOverLevelsThatCannotLoadFails) {
  // A soak does not hide a load failure: the exit code is that of a plain run, and the output
  // carries both the level's own line and the soak's error line.
  EXPECT_EQ(Run({"--headless", "--levels", Levels("no-stages"), "--autoplay", "--soak", "0.2", "--data", Data()}), 2);
  EXPECT_NE(out.str().find("level 1 failed to load"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("soak error: "), std::string::npos) << "the load error is reported\n" << out.str();
}

TEST_F(HeadlessTest, ATapsFileMustHoldTaps) {
  // A taps file and the start of the message that must reject it. 1e308 is valid JSON and fits a
  // double but not a float, so it is refused both as a time and as a coordinate. The 100000 open
  // brackets must stop at the nesting limit. A "screen" name without "from": "screen" is an error,
  // and so is an empty name.
  struct Case {
    std::string text, problem;
  } cases[] = {
      {"[{\"t\": 1, \"x\": 3", "the taps file is not valid JSON: "},
      {"{\"t\": 1}", "the taps file must hold a JSON array"},
      {"[{\"x\": 1, \"y\": 2}]", "tap 0 needs a time \"t\" of 0 or more seconds"},
      {"[{\"t\": -1, \"x\": 1, \"y\": 2}]", "tap 0 needs a time \"t\" of 0 or more seconds"},
      {"[{\"t\": 1e308, \"x\": 1, \"y\": 2}]", "tap 0 needs a time \"t\" of 0 or more seconds"},
      {"[{\"t\": 1, \"world\": {\"x\": 1e308, \"y\": 2, \"z\": 3}}]", "tap 0 needs a \"world\" point with numbers x, y and z"},
      {"[{\"t\": 1, \"x\": 1}]", "tap 0 needs pixel numbers \"x\" and \"y\" or a \"world\" point"},
      {"[{\"t\": 1, \"world\": {\"x\": 1, \"y\": \"2\", \"z\": 3}}]", "tap 0 needs a \"world\" point with numbers x, y and z"},
      {std::string(100000, '['), "the taps file is not valid JSON: JSON nests deeper than 8 levels"},
      {"[{\"t\": 1, \"x\": 1, \"y\": 2, \"from\": \"menu\"}]", "tap 0 counts \"from\" \"level\", \"start\" or \"screen\""},
      {"[{\"t\": 1, \"x\": 1, \"y\": 2, \"from\": 3}]", "tap 0 counts \"from\""},
      {"[{\"t\": 1, \"x\": 1, \"y\": 2, \"screen\": \"CoinShop\"}]", "tap 0 names a \"screen\""},
      {"[{\"t\": 1, \"x\": 1, \"y\": 2, \"from\": \"screen\", \"screen\": \"\"}]", "tap 0 names a \"screen\""},
      {"[{\"t\": 1, \"x\": 1, \"y\": 2, \"mouse\": 1}]", "tap 0 needs true or false for \"mouse\""},
  };
  for (const Case& c : cases) {
    std::vector<Quorvel::App::ScriptedTap> taps;
    std::string problem;
    // Shows only the first 40 characters of the input, since one case is 100000 characters long.
    EXPECT_FALSE(Headless::ParseTaps(c.text, taps, problem)) << c.text.substr(0, 40);
    // Compares the start of the message only, which leaves room for the parser's details after it.
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
  }
  std::vector<Quorvel::App::ScriptedTap> taps;
  std::string problem;
  ASSERT_TRUE(Headless::ParseTaps(R"([{"t": 2, "x": 5, "y": 6}, {"t": 1, "world": {"x": 1, "y": 2, "z": 3}}])", taps, problem));
  ASSERT_EQ(taps.size(), 2u);
  // The world tap stands second in the file but has t 1 against t 2, so it must come first.
  EXPECT_TRUE(taps[0].isWorld) << "sorted by time";
  EXPECT_FLOAT_EQ(taps[1].screen.x, 5.0f);

  // The run's entries keep the file's order after the level's, which go by time.
  ASSERT_TRUE(Headless::ParseTaps(R"([{"t": 2, "x": 1, "y": 1, "from": "screen", "screen": "CoinShop"},
                                      {"t": 3, "x": 2, "y": 2},
                                      {"t": 0.5, "x": 3, "y": 3, "from": "start", "mouse": true},
                                      {"t": 1, "x": 4, "y": 4, "from": "level"}])",
                                  taps, problem))
      << problem;
  // The list still held two taps from the parse before. A size of 4 shows that parsing replaces
  // the contents instead of adding to them.
  ASSERT_EQ(taps.size(), 4u);
  // The level's taps come first by time: t 1 (x 4), then t 3 (x 2), which has no "from" and so
  // counts from the level. The other two follow in file order, the screen tap with t 2 before the
  // start tap with t 0.5, although its time is later.
  EXPECT_FLOAT_EQ(taps[0].screen.x, 4.0f);
  EXPECT_FLOAT_EQ(taps[1].screen.x, 2.0f);
  EXPECT_EQ(taps[2].from, Quorvel::App::TapClock::Screen);
  EXPECT_EQ(taps[2].screenName, "CoinShop");
  // The entry did not mention "mouse", so this checks the default.
  EXPECT_FALSE(taps[2].mouse);
  EXPECT_EQ(taps[3].from, Quorvel::App::TapClock::Start);
  EXPECT_TRUE(taps[3].mouse);
}

TEST_F(HeadlessTest, TheProgramRunsAsItsOwnProcess) {
  const std::string taps = Write("taps.json", TwoTaps);
  const std::string command = std::string(QV_QUORVEL_EXE) + " --headless --levels " + Levels("two-objects") +
                              " --taps " + taps + " --data " + Data() + " > " + (dir / "out.txt").string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  // The exit code can be read from the status only if the process ended normally, so this has to
  // hold before WEXITSTATUS is used.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read("out.txt").rfind("level 1 won shots=2 balls_left=1", 0), 0u) << Read("out.txt");
  const std::string missing = std::string(QV_QUORVEL_EXE) + " --headless --levels " + Levels("bad-json") + " --data " +
                              Data() + " > /dev/null 2>&1";
  const int failed = std::system(missing.c_str());
  ASSERT_TRUE(WIFEXITED(failed));
  EXPECT_EQ(WEXITSTATUS(failed), 2);
}

TEST_F(HeadlessTest, ScriptedBoostersFireAndClearTheLevelWithoutAShot) {
  // Rockets on their own, then a bomb thrown at the tapped point; neither costs a ball.
  struct Case {
    // Boosters and taps are the texts of two separate script files, and signals lists what must
    // follow in this order.
    const char* boosters;
    const char* taps;
    std::vector<std::string> signals;
  };
  // The first script lists its later entry first and has no taps. SalvoIndex=2 there requires a
  // projectile with that index, while the bomb case starts at index 0. The script's "bomb" appears
  // in the log as "Bomb".
  const Case cases[] = {
      {R"([{"t": 1.0, "booster": "RocketStrike"}, {"t": 0.5, "booster": "laser"}])", "[]",
       {"BoosterActivatedSignal BoosterId=RocketStrike", "BoosterProjectileLaunchedSignal BoosterId=RocketStrike",
        "SalvoIndex=2", "BoosterDetonatedSignal BoosterId=RocketStrike", "ObjectBrokenSignal", "LevelWonSignal"}},
      {R"([{"t": 0.5, "booster": "bomb"}])", R"([{"t": 1.0, "world": {"x": 0, "y": 2.6, "z": 5.5}}])",
       {"BoosterActivatedSignal BoosterId=Bomb", "BoosterProjectileLaunchedSignal BoosterId=Bomb", "SalvoIndex=0",
        "ObjectBrokenSignal", "BoosterDetonatedSignal BoosterId=Bomb", "LevelWonSignal"}},
  };
  int run = 0;
  for (const Case& c : cases) {
    const std::string signals = (dir / ("signals" + std::to_string(run) + ".txt")).string();
    // The counter moves on only here, after the line above has used it, so both paths carry the
    // same number. A separate data folder keeps the first case's progress and spent charges out of
    // the second.
    const std::string data = (dir / ("data" + std::to_string(run++))).string();
    EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--level", "1", "--boosters",
                   Write("boosters.json", c.boosters), "--taps", Write("taps.json", c.taps), "--data", data,
                   "--signals", signals}),
              0)
        << out.str() << err.str();
    // All 3 balls must be left: the tap that throws the bomb may not count as a shot.
    EXPECT_EQ(out.str().rfind("level 1 won shots=0 balls_left=3 seconds=", 0), 0u) << out.str();
    std::ifstream in(signals);
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_TRUE(InOrder(log.str(), c.signals)) << log.str();
    // Expected in both cases, so the bomb's state must be logged even when only the other boosters
    // are scripted.
    EXPECT_NE(log.str().find("BoosterStateChangedSignal BoosterId=Bomb ChargesLeft=1 IsActive=false"), std::string::npos);
  }
  // The file holds a JSON object where a list is needed, which must end the run as an argument
  // error before a level is played.
  EXPECT_EQ(Run({"--headless", "--boosters", Write("bad.json", R"({"t": 1})")}), 2);
  EXPECT_NE(err.str().find("--boosters: not a list"), std::string::npos) << err.str();
}

}  // namespace
