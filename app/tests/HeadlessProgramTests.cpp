// The game program's command line: help, the quiet default log and --verbose, arguments
// refused before anything plays, what a level number or level folder that does not fit says,
// and the start order (this machine's device profile, the load hooks before the first scene).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Headless.h"
#include "app/ProgramStart.h"
#include "app/tests/HeadlessFixture.h"
#include "engine/core/Runtime.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/log/Log.h"
#include "feel/effects/FxPaletteConfig.h"
#include "feel/performance/DeviceTierProbe.h"
#include "feel/performance/PerformanceBootstrap.h"

namespace {

using Quorvel::App::Headless;

using Quorvel::App::test::Levels;
using Quorvel::App::test::TwoTaps;

struct Process {
  int code = -1;
  std::string out, err;
};

class HeadlessProgramTest : public Quorvel::App::test::HeadlessFixture {
 protected:
  ~HeadlessProgramTest() override {
    // Writable again, so the fixture can remove it.
    std::error_code ec;
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all, ec);
  }

  // The program itself, with its standard output and error; `env` goes before it ("NAME=value ").
  Process Program(const std::string& args, const std::string& env = "") {
    const std::string command = env + std::string(QV_QUORVEL_EXE) + " " + args + " > '" + (dir / "out.txt").string() + "' 2> '" +
                                (dir / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    Process p;
    if (WIFEXITED(status)) p.code = WEXITSTATUS(status);
    p.out = Read("out.txt");
    p.err = Read("err.txt");
    return p;
  }

  // The program in a child process on a long autoplay run of the fixture level, its output
  // and errors in files (or /dev/null); returns once it has won a level, as its signals show.
  // With `ignoringHangup` it starts as under nohup.
  pid_t StartLongRun(const std::filesystem::path& data, const std::filesystem::path& signals,
                     const std::filesystem::path& outFile = "/dev/null", const std::filesystem::path& errFile = "/dev/null",
                     bool ignoringHangup = false) {
    const std::string levels = Levels("two-objects");
    const pid_t child = ::fork();
    if (child == 0) {
      std::FILE* o = std::freopen(outFile.c_str(), "w", stdout);
      std::FILE* e = std::freopen(errFile.c_str(), "w", stderr);
      if (!o || !e) ::_exit(120);
      if (ignoringHangup) std::signal(SIGHUP, SIG_IGN);
      ::execl(QV_QUORVEL_EXE, "quorvel", "--headless", "--levels", levels.c_str(), "--autoplay", "--count", "1000",
              "--data", data.c_str(), "--signals", signals.c_str(), static_cast<char*>(nullptr));
      ::_exit(121);
    }
    for (int i = 0; child > 0 && i < 6000 && Read(signals.filename().string()).find("LevelWonSignal") == std::string::npos; ++i) {
      ::usleep(10000);
    }
    return child;
  }
};

TEST_F(HeadlessProgramTest, HelpPrintsTheUsageToStandardOutputAndSucceeds) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--headless", "--help"}, {"--headless", "--frobnicate", "--help"}}) {
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(out.str(), Headless::Usage());
    EXPECT_EQ(err.str(), "");
  }
  EXPECT_NE(Headless::Usage().find("quorvel --help\n"), std::string::npos);
  EXPECT_NE(Headless::Usage().find("[--verbose]"), std::string::npos);
  // The program, with and without --headless (the window's arguments): nothing is opened.
  for (const char* args : {"--help", "--headless --help"}) {
    const Process p = Program(args);
    EXPECT_EQ(p.code, 0) << args << p.err;
    EXPECT_EQ(p.out, Headless::Usage()) << args;
    EXPECT_EQ(p.err, "") << args;
  }
}

TEST_F(HeadlessProgramTest, AScreenshotOfAHeadlessRunIsRefused) {
  const std::string shot = (dir / "shot.png").string();
  EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--frames", "10", "--screenshot", shot, "--data", Data()}), 2);
  EXPECT_EQ(err.str(), "quorvel: --screenshot needs the window: a headless run draws no frame\n" + Headless::Usage());
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(HeadlessProgramTest, ADataFolderThatCannotHoldTheSaveIsRefusedBeforePlaying) {
  const std::string file = Write("file.txt", "not a folder");
  std::filesystem::create_directories(dir / "locked");
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  struct Case {
    std::string data, problem;
  };
  std::vector<Case> cases = {
      {file, "--data: not a folder: " + file},
      {file + "/sub", "--data: cannot make the folder " + file + "/sub"},
      // No one may make files here, not even the superuser.
      {"/proc", "--data: cannot write in /proc: "},
  };
  // Permission bits stop everyone but the superuser.
  if (::access((dir / "locked").c_str(), W_OK) != 0) {
    cases.push_back({(dir / "locked").string(), "--data: cannot write in " + (dir / "locked").string() + ": Permission denied"});
  }
  const std::string taps = Write("taps.json", TwoTaps);
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--taps", taps, "--data", c.data}), 2) << c.data;
    std::string expected = "quorvel: ";  // appended: GCC 12 warns falsely on a literal plus a string
    expected += c.problem;
    EXPECT_EQ(err.str().rfind(expected, 0), 0u) << err.str();
    std::string usage = "\n";
    usage += Headless::Usage();
    EXPECT_NE(err.str().find(usage), std::string::npos);
    EXPECT_EQ(out.str(), "") << "nothing played";
  }
  // A folder that is not there yet is made, and the run plays and saves into it.
  const std::string fresh = (dir / "new" / "data").string();
  EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--taps", taps, "--data", fresh}), 0) << err.str();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(fresh) / "preferences.json"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fresh), std::filesystem::directory_iterator()), 1)
      << "the write probe leaves nothing behind";
}

TEST_F(HeadlessProgramTest, ALevelNumberOutsideTheLevelsSaysWhichLevelPlays) {
  // "two-objects" holds levels 1 and 2.
  const std::string taps = Write("taps.json", TwoTaps);
  struct Case {
    const char* level;
    std::string said;
    std::string played;
  } cases[] = {
      {"0", "quorvel: --level 0 is below 1; playing level 1\n", "level 1 "},
      {"-4", "quorvel: --level -4 is below 1; playing level 1\n", "level 1 "},
      {"7", "quorvel: --level 7 is past the last level (2); playing level 2\n", "level 2 "},
      {"1", "", "level 1 "},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir / "data");
    Run({"--headless", "--levels", Levels("two-objects"), "--level", c.level, "--taps", taps, "--max-seconds", "4", "--data", Data()});
    EXPECT_EQ(err.str(), c.said) << c.level;
    EXPECT_EQ(out.str().rfind(c.played, 0), 0u) << out.str();
  }
}

TEST_F(HeadlessProgramTest, AMissingLevelNamesTheFolderGiven) {
  struct Case {
    const char* folder;
    std::string said;
  } cases[] = {
      {"missing-file", "quorvel: --levels: no Level1.json in " + Levels("missing-file") + "\n"},
      {"empty", "quorvel: --levels: no Level1.json in " + Levels("empty") + "\n"},
      {"bad-json", "quorvel: --levels: " + Levels("bad-json") + "/Level1.json is not a level that can be played\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({"--headless", "--levels", Levels(c.folder), "--level", "1", "--autoplay", "--data", Data()}), 2);
    EXPECT_EQ(out.str(), "level 1 failed to load\n");
    EXPECT_EQ(err.str(), c.said);
  }
}

TEST_F(HeadlessProgramTest, StandardErrorHoldsWarningsAndErrorsUnlessVerbose) {
  // A booster entry that is skipped is a warning; hits and the performance boot are information.
  const std::string args = "--headless --levels " + Levels("two-objects") + " --taps " + Write("taps.json", TwoTaps) +
                           " --boosters " + Write("boosters.json", R"([{"t": 0.2, "booster": "Laser"}])") + " --data ";
  const Process quiet = Program(args + (dir / "quiet").string());
  EXPECT_EQ(quiet.code, 0) << quiet.err;
  EXPECT_EQ(quiet.out.rfind("level 1 won shots=2 balls_left=1", 0), 0u) << quiet.out;
  EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
  EXPECT_NE(quiet.err.find("[warning] "), std::string::npos) << quiet.err;

  const Process verbose = Program(args + (dir / "verbose").string() + " --verbose");
  EXPECT_EQ(verbose.code, 0) << verbose.err;
  EXPECT_EQ(verbose.out, quiet.out) << "the log's level changes nothing of the run";
  EXPECT_NE(verbose.err.find("[info] [HapticKit] "), std::string::npos) << verbose.err;
  EXPECT_NE(verbose.err.find("[warning] "), std::string::npos);

  // The program boots on this machine's profile, not the headless placeholder.
  const engine::DeviceProfile host = engine::DeviceInfo::HostProfile();
  const std::string machine = " | " + std::to_string(host.processorCount) + " nhân | " + std::to_string(host.systemMemoryMB) + " MB RAM | ";
  const std::size_t boot = verbose.err.find("[info] [Perf] Boot ở bậc ");
  ASSERT_NE(boot, std::string::npos) << verbose.err;
  const std::string line = verbose.err.substr(boot, verbose.err.find('\n', boot) - boot);
  EXPECT_NE(line.find(machine), std::string::npos) << line;
  EXPECT_EQ(line.find(Quorvel::Performance::DeviceTierProbe::Describe(engine::DeviceProfile{})), std::string::npos) << line;
}

TEST_F(HeadlessProgramTest, TheProgramPlaysAsTheRunnerDoesInProcess) {
  // The start order (device profile, load hooks) leaves the run byte for byte as it was.
  const std::string taps = Write("taps.json", TwoTaps);
  for (const std::string level : {"two-objects", "single-box"}) {
    std::filesystem::remove_all(dir / "a");
    std::filesystem::remove_all(dir / "b");
    Run({"--headless", "--levels", Levels(level), "--autoplay", "--count", "2", "--data", (dir / "a").string(),
         "--signals", (dir / "a.txt").string()});
    const Process p = Program("--headless --levels " + Levels(level) + " --autoplay --count 2 --data " + (dir / "b").string() +
                              " --signals " + (dir / "b.txt").string());
    EXPECT_EQ(p.out, out.str()) << level;
    EXPECT_EQ(Read("b.txt"), Read("a.txt")) << level;
  }
}

TEST_F(HeadlessProgramTest, ATapsScriptPlaysAsWrittenFromADataFolderThatHasPlayedTheLessons) {
  // What the README tells a script's author: a fresh folder plays the first-play lessons.
  const std::string readme = Read(std::filesystem::path(QV_APP_TEST_LEVELS) / ".." / ".." / "README.md");
  const std::size_t taps = readme.find("- `--taps FILE`");
  ASSERT_NE(taps, std::string::npos);
  const std::string entry = readme.substr(taps, readme.find("\n- ", taps + 1) - taps);
  for (const char* part : {"fresh data folder", "first-play lessons", "does not play as written", "qv.tut.",
                           "--autoplay --data DIR", "--taps FILE --data DIR"}) {
    EXPECT_NE(entry.find(part), std::string::npos) << part;
  }
  // And what it advises works: the lessons played once, the script's shots leave at its times.
  const std::string data = (dir / "played").string();
  for (int run = 0; run < 2; ++run)  // the bomb lesson the first run's last break ended comes again
    ASSERT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--level", "1", "--autoplay", "--data", data}), 0)
        << err.str();
  ASSERT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--level", "1", "--taps", Write("taps.json", TwoTaps),
                 "--data", data, "--signals", (dir / "signals.txt").string()}),
            0)
      << err.str();
  std::istringstream log(Read("signals.txt"));
  std::string line;
  double presented = -1.0;
  std::vector<double> shots;
  while (std::getline(log, line)) {
    const double t = std::stod(line);
    if (line.find(" LevelPresentedSignal ") != std::string::npos) presented = t;
    if (line.find(" ShotFiredSignal ") != std::string::npos) shots.push_back(t - presented);
  }
  ASSERT_EQ(shots.size(), 2u) << Read("signals.txt");
  // Each within a few frames of its tap (the cannon turns to the point first).
  EXPECT_NEAR(shots[0], 0.5, 0.15);
  EXPECT_NEAR(shots[1], 2.5, 0.15);
}

// Ctrl+C, SIGTERM or a hang-up on a run whose output goes to files: it stops at the end of a
// frame, and its output, its signals file and its progress are whole.
TEST_F(HeadlessProgramTest, ASignalStopsARunWithItsFilesWhole) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    const std::filesystem::path data = dir / ("stopped-" + std::to_string(signal));
    const std::filesystem::path signals = dir / ("signals-" + std::to_string(signal) + ".txt");
    // Stopped once a level has been won, which a buffered output would still hold back.
    const pid_t child = StartLongRun(data, signals, dir / "out.txt", dir / "err.txt");
    ASSERT_GT(child, 0);
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find("level 1 won"), std::string::npos) << out;
    EXPECT_EQ(out.back(), '\n') << "no line is cut";
    const std::string written = Read(signals.filename().string());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n') << "no line is cut";
    const char* name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
    EXPECT_NE(Read("err.txt").find(std::string("quorvel: stopped by ") + name), std::string::npos);
    EXPECT_NE(Read("stopped-" + std::to_string(signal) + "/preferences.json").find("CurrentLevelKey"), std::string::npos);
  }
}

// Started without the game's assets, headless or in the window (which it never opens), the
// program says where it looked and stores nothing.
TEST_F(HeadlessProgramTest, WithoutItsAssetsTheProgramSaysWhereItLookedAndExitsTwo) {
  std::filesystem::create_directories(dir / "empty" / "levels");
  const struct {
    const char* assets;
    const char* missing;
  } cases[] = {{"nowhere", "levels"}, {"empty", "shaders"}};
  for (const auto& c : cases) {
    for (const char* mode : {"--headless --autoplay --count 1", "--frames 10"}) {
      SCOPED_TRACE(std::string(c.assets) + " " + mode);
      const std::filesystem::path assets = dir / c.assets;
      const Process p = Program(std::string(mode) + " --data '" + Data() + "'", "QV_ASSETS_DIR='" + assets.string() + "' ");
      EXPECT_EQ(p.code, 2);
      EXPECT_EQ(p.err, "quorvel: the game's assets are not in " + assets.string() + " (it has no " + c.missing +
                           " folder); set QV_ASSETS_DIR to the game's assets folder\n");
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Data()) / "preferences.json"));
    }
  }
}

// Started under nohup, a run plays on through the hang-up it was started ignoring.
TEST_F(HeadlessProgramTest, ARunStartedIgnoringHangUpsPlaysOnThroughOne) {
  const std::filesystem::path signals = dir / "nohup.txt";
  const pid_t child = StartLongRun(dir / "nohup", signals, dir / "out.txt", dir / "err.txt", true);
  ASSERT_GT(child, 0);
  const auto wins = [&] {
    const std::string text = Read(signals.filename().string());
    std::size_t n = 0;
    for (std::size_t at = text.find("LevelWonSignal"); at != std::string::npos; at = text.find("LevelWonSignal", at + 1)) ++n;
    return n;
  };
  ::kill(child, SIGHUP);
  const std::size_t before = wins();
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 3000 && !ended && wins() <= before; ++i) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    ::usleep(10000);
  }
  ASSERT_FALSE(ended) << "stopped by the hang-up: " << Read("err.txt");
  EXPECT_GT(wins(), before) << "it plays on";
  ::kill(child, SIGTERM);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_NE(Read("err.txt").find("quorvel: stopped by SIGTERM"), std::string::npos);
}

// The game started a second time on one data folder (a double click too many) would save
// over the first copy's progress: it is refused before it writes anything, as the window
// would be, and the folder is free again once the first copy is gone, however it ended.
TEST_F(HeadlessProgramTest, ASecondCopyOnOneDataFolderIsRefused) {
  const std::filesystem::path data = dir / "shared";
  const std::filesystem::path signals = dir / "first.txt";
  const std::string levels = Levels("two-objects");
  const pid_t first = StartLongRun(data, signals);
  ASSERT_GT(first, 0);
  const std::string refused = "quorvel: another copy of the game is using the data folder " + data.string() +
                              "; close it, or give this one another folder with --data DIR\n";
  EXPECT_EQ(Run({"--headless", "--levels", levels, "--autoplay", "--data", data.string(), "--signals",
                 (dir / "second.txt").string()}),
            2);
  EXPECT_EQ(err.str(), refused);
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "second.txt")) << "refused before it wrote anything";
  // The window's copy is refused before it looks for a display.
  const Process window = Program("--data " + data.string());
  EXPECT_EQ(window.code, 2);
  EXPECT_EQ(window.err, refused);

  ::kill(first, SIGKILL);
  ASSERT_EQ(::waitpid(first, nullptr, 0), first);
  EXPECT_EQ(Run({"--headless", "--levels", levels, "--autoplay", "--data", data.string()}), 0) << err.str();
}

// A balance at the int limit (coin sums saturate there; an edited file may hold it too)
// stays there through a won level's award and its flight to the coin bar.
TEST_F(HeadlessProgramTest, ABalanceAtTheIntLimitStaysThereThroughAWin) {
  const std::filesystem::path data = dir / "rich";
  std::filesystem::create_directories(data);
  std::ofstream(data / "preferences.json") << R"({"version": 1, "values": {"CoinKey": {"int": 2147483647}}})";
  ASSERT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--autoplay", "--data", data.string()}), 0)
      << err.str();
  EXPECT_NE(out.str().find("level 1 won"), std::string::npos);
  EXPECT_NE(Read("rich/preferences.json").find("\"CoinKey\": {\n      \"int\": 2147483647"), std::string::npos)
      << Read("rich/preferences.json");
}

// A run whose progress cannot be stored fails with a clear line, whatever its levels did:
// the save's temporary or the file itself a folder, an unreadable file, a file-size limit
// (as a full disk: the process lives on and leaves no temporary). A save that fails once
// and lands later is fine.
TEST_F(HeadlessProgramTest, ARunWhoseProgressCannotBeStoredFails) {
  const std::string taps = Write("taps.json", TwoTaps);
  const std::string line = "quorvel: the progress could not be saved in ";
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
  };
  std::vector<Case> cases = {
      {"the temporary is a folder",
       [](const std::filesystem::path& d) { std::filesystem::create_directories(d / "preferences.json.tmp" / "x"); }},
      {"the file is a folder",
       [](const std::filesystem::path& d) { std::filesystem::create_directories(d / "preferences.json" / "x"); }},
  };
  std::filesystem::create_directories(dir / "probe");
  std::filesystem::permissions(dir / "probe", std::filesystem::perms::none);
  // Permission bits stop everyone but the superuser.
  if (::access((dir / "probe").c_str(), R_OK) != 0) {
    cases.push_back({"the file cannot be read", [](const std::filesystem::path& d) {
                       std::ofstream(d / "preferences.json") << R"({"version": 1, "values": {}})";
                       std::filesystem::permissions(d / "preferences.json", std::filesystem::perms::none);
                     }});
  }
  std::filesystem::permissions(dir / "probe", std::filesystem::perms::owner_all);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path data = dir / "spoiled";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    c.spoil(data);
    EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--taps", taps, "--data", data.string()}), 2);
    EXPECT_NE(out.str().find("level 1 won"), std::string::npos) << "it played";
    EXPECT_NE(err.str().find(line + (data / "preferences.json").string()), std::string::npos) << err.str();
    std::error_code ec;
    std::filesystem::permissions(data / "preferences.json", std::filesystem::perms::owner_all, ec);
  }

  // A stray temporary that leads elsewhere (here to /dev/full) is removed, never written
  // through: the save lands, and the run succeeds with its progress stored. (A save that
  // fails once and lands later is the storage module's own test.)
  const std::filesystem::path once = dir / "full-once";
  std::filesystem::create_directories(once);
  std::filesystem::create_symlink("/dev/full", once / "preferences.json.tmp");
  EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--taps", taps, "--data", once.string()}), 0)
      << err.str();
  EXPECT_EQ(err.str().find(line), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(once / "preferences.json.tmp")));
  EXPECT_NE(Read("full-once/preferences.json").find("\"CurrentLevelKey\": {\n      \"int\": 2"), std::string::npos);

  // A file-size limit below the stored file's size: every save fails, the process lives.
  const std::filesystem::path limited = dir / "limited";
  std::filesystem::create_directories(limited);
  const std::string stored =
      R"({"version": 1, "values": {"Big": {"string": ")" + std::string(16 * 1024, 'x') + R"("}}})" "\n";
  std::ofstream(limited / "preferences.json", std::ios::binary) << stored;
  const std::string command = "ulimit -f 8; exec " + std::string(QV_QUORVEL_EXE) + " --headless --levels " +
                              Levels("two-objects") + " --taps " + taps + " --data " + limited.string() + " > '" +
                              (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
  const int status = std::system(("sh -c \"" + command + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << Read("err.txt");
  EXPECT_NE(Read("err.txt").find(line), std::string::npos) << Read("err.txt");
  EXPECT_EQ(Read("limited/preferences.json"), stored);
  EXPECT_FALSE(std::filesystem::exists(limited / "preferences.json.tmp"));
}

// The signals file on a full disk fails when the buffer is flushed: an error, as a file
// that cannot be opened is.
TEST_F(HeadlessProgramTest, ASignalsFileThatCannotBeWrittenFailsTheRun) {
  const std::string taps = Write("taps.json", TwoTaps);
  EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--taps", taps, "--data", Data(), "--signals", "/dev/full"}),
            2);
  EXPECT_NE(err.str().find("quorvel: cannot write the signals file /dev/full\n"), std::string::npos) << err.str();
  EXPECT_EQ(Run({"--headless", "--levels", Levels("two-objects"), "--taps", taps, "--data", (dir / "fresh").string(),
                 "--signals", (dir / "signals.txt").string()}),
            0)
      << err.str();
  EXPECT_NE(Read("signals.txt").find("LevelWonSignal"), std::string::npos);
}

class ProgramStartTest : public ::testing::Test {
 protected:
  ~ProgramStartTest() override {
    for (const char* hook : {"PerformanceBootstrap.Install"}) {
      engine::LoadHooks::Remove(hook);
    }
    engine::DeviceInfo::Reset();
  }
};

TEST_F(ProgramStartTest, TheMachinesProfileAndTheLoadHooksAreInPlaceBeforeTheFirstScene) {
  engine::LogCapture quiet;
  Quorvel::App::ProgramStart::Prepare();
  const engine::DeviceProfile host = engine::DeviceInfo::HostProfile();
  EXPECT_EQ(engine::DeviceInfo::ProcessorCount(), host.processorCount);
  EXPECT_EQ(engine::DeviceInfo::SystemMemorySize(), host.systemMemoryMB);
  EXPECT_NE(engine::DeviceInfo::DeviceModel(), engine::DeviceProfile{}.deviceModel);

  const auto before = Quorvel::Fx::FxPaletteConfig::LoadSource();
  {
    engine::Runtime runtime;
    runtime.RegisterScene("Empty", [] {});
    runtime.LoadScene("Empty");
    // Installed by its hook, with no gameplay controller in the scene.
    EXPECT_NE(Quorvel::Performance::PerformanceBootstrap::Instance(), nullptr);
    // No palette source of the earlier run is carried into this one.
    EXPECT_NE(Quorvel::Fx::FxPaletteConfig::LoadSource(), before);
  }
}

}  // namespace
