#pragma once
// The sample runner: lists the sample scenes, runs one (headless with fixed frames, or in
// the window with live mouse, touch and keys) with a built-in or JSON script, or smoke-runs
// every scene.
//
//   quorvel_samples --list
//   quorvel_samples --scene NAME [--headless] [--script FILE | --builtin NAME] [--frames N]
//                   [--seed N] [--screen WxH] [--report FILE] [--screenshot FILE]
//   quorvel_samples --all-smoke [--headless] [--frames N]
//   quorvel_samples --help
//
// Exit 0 when every check holds, no error line outside the scene's allow-list was logged
// and every transform stayed finite; 1 otherwise; 2 for bad arguments.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleRun.h"

namespace Quorvel::SamplesApp {

// Every family's scenes (generated from the families that exist).
Samples::SampleCatalog BuildCatalog();

// The runner's own data folder, beside the game's and never inside it: the default data
// folder with "-samples" appended to its name ("~/.local/share/quorvel-samples").
std::filesystem::path DataFolder();

struct Arguments {
  bool list = false;
  bool allSmoke = false;
  bool headless = false;
  std::string scene;
  std::string scriptFile;
  std::string builtin;
  int frames = -1;
  Samples::SampleOptions options;
  bool screenGiven = false;
  std::string report;
  std::string screenshot;
};

// None (with the reason in `error`) for bad arguments.
std::optional<Arguments> Parse(const std::vector<std::string>& args, std::string& error);

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The report as JSON text (members in order: scene, script, frames, passed, failures,
// errors, nonFinite).
std::string ReportJson(const Samples::SampleReport& report);

// The window run (SampleWindow.cpp): answers the exit code; 1 with a line on `err` when no
// window can be opened.
// `afterFrame`, when given, runs after every frame (window tests read the scene there);
// `drawFrame`, when given, says which frames (1 = the first) are drawn: a check that looks
// at a few frames of a long run lets the others go by undrawn.
int RunInWindow(const Samples::SampleEntry& entry, const Arguments& a, const Samples::SampleScript* script,
                const Samples::BuiltinScript* builtin, std::ostream& out, std::ostream& err,
                const std::function<void(Samples::SampleContext&)>& afterFrame = {},
                const std::function<bool(int frame)>& drawFrame = {});

}  // namespace Quorvel::SamplesApp
