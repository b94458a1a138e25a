// The runner's command line: listing, one scene headless with a built-in or JSON script and
// a report, the smoke run, and arguments it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/samples/SamplesApp.h"
#include "engine/files/PersistentData.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "samples/input/harness/SampleView.h"

namespace {

using Quorvel::SamplesApp::Run;

struct Result {
  int code;
  std::string out, err;
};

// Runs the command line inside the test process, so whatever Run changes in process-wide state,
// such as the log echo, lasts into later calls.
Result Call(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = Run(args, out, err);
  return {code, out.str(), err.str()};
}

// Gives each test a folder of its own, named from the process id and the test's name, so tests
// running in parallel processes do not share files.
class SamplesAppTest : public ::testing::Test {
 protected:
  SamplesAppTest() {
    dir = std::filesystem::temp_directory_path() / ("quorvel_samples_app_" + std::to_string(::getpid()) + "_" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  ~SamplesAppTest() override {
    // The overload with an error code does not throw; an exception leaving a destructor would end
    // the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  std::filesystem::path dir;
};

TEST_F(SamplesAppTest, ListNamesEveryRegisteredSceneWithItsScripts) {
  const Result r = Call({"--list"});
  EXPECT_EQ(r.code, 0);
  // The match runs across the tabs, so it fixes the order of the columns (name, family,
  // description, scripts) as well as their text.
  EXPECT_NE(r.out.find("HarnessExample\tharness\ta button that counts its clicks\tscripts: two-taps"), std::string::npos)
      << r.out;
}

TEST_F(SamplesAppTest, ABuiltinScriptRunsHeadlessAndWritesItsReport) {
  const auto report = dir / "report.json";
  const Result r = Call({"--scene", "HarnessExample", "--headless", "--builtin", "two-taps", "--report", report.string()});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  // The space after the colon comes from the indented form of dump; compact output would have
  // none.
  EXPECT_NE(text.str().find("\"passed\": true"), std::string::npos) << text.str();
}

// A report that cannot be written whole fails the run: on a full disk (/dev/full) the
// write fails only when the buffer is flushed.
TEST_F(SamplesAppTest, AReportThatCannotBeWrittenFailsTheRun) {
  // The first path opens and then fails at the close. The second cannot be opened at all, because
  // WriteReport does not create missing folders.
  for (const std::string& file : {std::string("/dev/full"), (dir / "no" / "folder.json").string()}) {
    SCOPED_TRACE(file);
    const Result r = Call({"--scene", "HarnessExample", "--headless", "--builtin", "two-taps", "--report", file});
    // The same scene and script pass in the test above, so the 1 here comes from the report alone.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("quorvel_samples: cannot write the report to " + file), std::string::npos) << r.err;
  }
}

TEST_F(SamplesAppTest, AJsonScriptWithAnUnknownOperationFailsTheRun) {
  const auto ok = Write("ok.json", R"({"Name": "", "Touches": [
      {"FingerID": 0, "Position": {"x": 200, "y": 150}, "Time": 0, "Phase": 0},
      {"FingerID": 0, "Position": {"x": 200, "y": 150}, "Time": 0.1, "Phase": 3}], "Duration": 0.2})");
  // The good script goes first to show that loading from a file works, so the failure below can be
  // put down to the operation's name.
  EXPECT_EQ(Call({"--scene", "HarnessExample", "--headless", "--script", ok.string(), "--frames", "30"}).code, 0);
  const auto bad = Write("bad.json", R"({"Steps": [{"op": "call", "name": "Nope"}]})");
  engine::LogCapture quiet;
  const Result r = Call({"--scene", "HarnessExample", "--headless", "--script", bad.string()});
  // 1 and not 2: the file loads as a script, and the unknown name comes to light only once the
  // scene runs. A file that Load refuses would give 2.
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("error: [Samples] Unknown operation: Nope"), std::string::npos) << r.out;
}

TEST_F(SamplesAppTest, BadArgumentsAreRefusedWithAReason) {
  const auto broken = Write("broken.json", "{\"Touches\": [");
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Some cases are refused by Parse and others by the lookups in Run after it. The ones that leave
  // out --headless must be of the first kind, or they would go on to open a window. "not both" is
  // decided before any file is opened, so y need not exist.
  const std::vector<Case> cases = {
      {{}, "give one of"},
      {{"--list", "--all-smoke"}, "give one of"},
      {{"--scene"}, "needs a value"},
      {{"--scene", "Nope", "--headless"}, "no scene named Nope"},
      {{"--scene", "HarnessExample", "--builtin", "x", "--script", "y"}, "not both"},
      {{"--scene", "HarnessExample", "--headless", "--builtin", "x"}, "no built-in script x"},
      {{"--scene", "HarnessExample", "--headless", "--script", broken.string()}, "cannot be used"},
      {{"--scene", "HarnessExample", "--frames", "-3"}, "--frames takes"},
      {{"--scene", "HarnessExample", "--screen", "10x99999"}, "--screen takes"},
      {{"--bogus"}, "unknown argument --bogus"},
      // A headless run draws no frame, so a screenshot would silently never be written.
      {{"--scene", "HarnessExample", "--headless", "--screenshot", (dir / "a.png").string()},
       "--screenshot needs the window: a headless run draws no frame"},
      {{"--all-smoke", "--screenshot", (dir / "a.png").string()}, "--screenshot needs the window"},
  };
  for (const Case& c : cases) {
    const Result r = Call(c.args);
    EXPECT_EQ(r.code, 2);
    // Looks for a part of the text only, since the usage follows the reason when Parse refuses.
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
}

TEST_F(SamplesAppTest, HelpPrintsTheUsageToStandardOutputAndSucceeds) {
  // The second line names a scene that does not exist and still succeeds, because --help is
  // answered before the scene is looked up.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--scene", "Nope", "--help"}}) {
    const Result r = Call(args);
    EXPECT_EQ(r.code, 0);
    // rfind with position 0 can match only at the very start, so nothing may be printed before the
    // usage.
    EXPECT_EQ(r.out.rfind("usage: quorvel_samples --list\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("quorvel_samples --help\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
  }
  // Without it the same usage goes to standard error with the problem.
  const Result bad = Call({"--bogus"});
  // Compares the whole text: the reason on one line, then exactly what --help prints.
  EXPECT_EQ(bad.err, "quorvel_samples: unknown argument --bogus\n" + Call({"--help"}).out);
}

TEST_F(SamplesAppTest, TheSmokeRunPassesEverySceneAndPrintsItsTime) {
  const Result r = Call({"--all-smoke", "--headless"});
  EXPECT_EQ(r.code, 0) << r.out;
  // 600 is the default, as no --frames is given. The five spaces are the padding that AllSmoke
  // puts after "ok".
  EXPECT_NE(r.out.find("ok     HarnessExample (600 frames)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" failed, "), std::string::npos);
  // The search is case-sensitive: the summary line says "failed" even when the count is 0, while
  // the capitals mark a scene that did not pass.
  EXPECT_EQ(r.out.find("FAILED"), std::string::npos) << r.out;
}

// The scenes place their UI in pixels of the 1280 x 720 design; on a smaller or taller
// screen the canvas fits that design inside, so every part of what a person must see lies
// on the screen: a gem at x 1100, a corner's Reset button, a stick at the right, a card
// near the edge.
TEST(SamplesScreenSizeTest, WhatAPersonMustSeeLiesOnTheScreenAtEveryScreenSize) {
  const Samples::SampleCatalog catalog = Quorvel::SamplesApp::BuildCatalog();
  const char* scenes[] = {"DoubleTapGems",  "BasicPinchZoom",     "JoystickAimCamera", "CardDeployment",
                          "MultiPlayerLobby", "PressureInstrument", "PinchCardZoom",     "LongTapQuickAction"};
  // Two smaller screens of the design's shape, a tall one, and the design itself. On the tall one
  // the width decides the scale, 720 / 1280 = 0.5625, so a gem at x 1100 lands near 619 and stays
  // inside 720.
  const struct {
    int width, height;
  } screens[] = {{960, 540}, {640, 360}, {720, 1280}, {1280, 720}};
  for (const auto& screen : screens) {
    for (const char* name : scenes) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
      const Samples::SampleEntry* entry = catalog.Find(name);
      ASSERT_NE(entry, nullptr);
      // With an empty list the corner loop below would check nothing and still pass.
      ASSERT_FALSE(entry->seen.empty());
      Samples::SampleOptions options;
      options.width = screen.width;
      options.height = screen.height;
      Samples::SampleRun run(*entry, options);
      run.Step(3);
      // Off the screen, wholly (the survey's word) or cut by its edge (read from the corners).
      for (const std::string& p : Samples::Survey(run.Context(), *entry).problems) {
        // Only these two phrases count here; any other problem the survey reports is left out of
        // this test.
        EXPECT_TRUE(p.find("outside the view") == std::string::npos && p.find("leaves the screen") == std::string::npos) << p;
      }
      const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
      for (const std::string& seen : entry->seen) {
        const engine::Object* o = run.Runtime().FindByName(seen);
        // A listed name with no object after the three frames is skipped, not failed.
        if (!o) continue;
        // Takes the graphics of the children too, so a part that sticks out of its parent is
        // caught even when the parent lies inside.
        for (const engine::Graphic* g : o->GetComponentsInChildren<engine::Graphic>()) {
          const auto* rect = g->Owner().GetComponent<engine::UiRect>();
          // A graphic that is switched off does not have to fit on the screen.
          if (!g->IsActiveAndEnabled() || !rect) continue;
          for (const engine::Vector3& c : rect->WorldCorners()) {
            // The corners are compared directly with screen pixels, with one pixel of slack on
            // each side: at 640x360, x may run from -1 to 641.
            EXPECT_TRUE(c.x >= -1.0f && c.x <= w + 1.0f && c.y >= -1.0f && c.y <= h + 1.0f)
                << g->Owner().Name() << " of " << seen << " has a corner at (" << c.x << ", " << c.y << ")";
          }
        }
      }
    }
  }
}

// The cases cover a plain root, one with a trailing slash, whose last part would otherwise be
// empty, and one with "..", which is resolved first: /data/a/../b becomes /data/b and then
// /data/b-samples.
TEST(SamplesDataFolderTest, TheRunnerKeepsItsFilesBesideTheGamesNeverInside) {
  const struct {
    const char* gameRoot;
    const char* samples;
  } cases[] = {
      {"/home/p/.local/share/quorvel", "/home/p/.local/share/quorvel-samples"},
      {"/data/run/", "/data/run-samples"},
      {"/data/a/../b", "/data/b-samples"},
  };
  for (const auto& c : cases) {
    engine::PersistentData::SetRoot(c.gameRoot);
    EXPECT_EQ(Quorvel::SamplesApp::DataFolder(), std::filesystem::path(c.samples)) << c.gameRoot;
  }
  // The root belongs to the whole process, so the last case's folder must not stay set for later
  // tests. The loop uses EXPECT and not ASSERT, so a mismatch does not skip this line.
  engine::PersistentData::SetRoot({});
}

}  // namespace
