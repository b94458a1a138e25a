/*
 * Turns a command line into one of three modes (listing, one scene, or a smoke run of every scene)
 * and into an exit code. Run handles --help first, then has Parse check the arguments without
 * touching the catalog, and only then looks up the scene and its script. A headless run goes
 * through SampleRun to a SampleReport, which is printed and, if asked, saved as JSON; a window run
 * is handed to RunInWindow. Refused arguments end in 2, a failed check or an unwritten report in
 * 1.
 */
#include "app/samples/SamplesApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/files/PersistentData.h"
#include "engine/log/Log.h"

namespace Quorvel::SamplesApp {

namespace {

// Accepts a value only if strtoll reads the string to its end and the result lies in low..high:
// "600x" stops at the x and is refused. On failure out keeps its old value. Nineteen characters
// are enough for the largest long long, 9223372036854775807.
bool ParseInt(const std::string& s, long long low, long long high, long long& out) {
  if (s.empty() || s.size() > 19) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
  // refuse a good number.
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

// Splits at the first x: "1280x720" gives "1280" and "720", while "1280x720x2" leaves "720x2",
// which ParseInt refuses. Both sides are parsed before w or h is written, so a bad height does not
// leave a new width behind.
bool ParseScreen(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  long long a = 0, b = 0;
  if (!ParseInt(s.substr(0, x), 16, 8192, a) || !ParseInt(s.substr(x + 1), 16, 8192, b)) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

constexpr const char* Usage =
    "usage: quorvel_samples --list\n"
    "       quorvel_samples --scene NAME [--headless] [--script FILE | --builtin NAME] [--frames N] [--seed N]\n"
    "                       [--screen WxH] [--report FILE] [--screenshot FILE]\n"
    "       quorvel_samples --all-smoke [--headless] [--frames N]\n"
    "       quorvel_samples --help\n";

bool WriteReport(const std::string& file, const Samples::SampleReport& report, std::ostream& err) {
  // No file asked for counts as success, so the caller can combine the result with the scene's
  // own.
  if (file.empty()) return true;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << ReportJson(report) << "\n";
  // A full disk shows only when the buffer is flushed, at the close.
  out.close();
  // A file that could not be opened also ends up here: the stream stays failed through the write
  // and the close, so one check covers both cases.
  if (out.fail()) {
    err << "quorvel_samples: cannot write the report to " << file << "\n";
    return false;
  }
  return true;
}

int RunHeadless(const Samples::SampleEntry& entry, const Arguments& a, const Samples::SampleScript* script,
                const Samples::BuiltinScript* builtin, std::ostream& out, std::ostream& err) {
  Samples::SampleRun run(entry, a.options);
  if (script) run.Play(*script);
  // With a script the default is 0, so the script alone sets the length; without one it is 600. A
  // given --frames is a minimum for the total: if the script ran 12 frames and 30 were asked, 18
  // more follow, and a longer script is not cut short.
  const int frames = a.frames >= 0 ? a.frames : (script ? 0 : 600);
  if (run.FramesRun() < frames) run.Step(frames - run.FramesRun());
  const Samples::SampleReport report = run.Report(builtin);
  out << report.Text();
  out << entry.name << ": " << (report.Passed() ? "passed" : "FAILED") << " after " << report.frames << " frames\n";
  const bool written = WriteReport(a.report, report, err);
  return report.Passed() && written ? 0 : 1;
}

int AllSmoke(const Samples::SampleCatalog& catalog, const Arguments& a, std::ostream& out) {
  const auto start = std::chrono::steady_clock::now();
  int failed = 0;
  // Unlike a single headless run, --frames 0 means the default of 600 here.
  const int frames = a.frames > 0 ? a.frames : 600;
  for (const Samples::SampleEntry& entry : catalog.Entries()) {
    const Samples::SampleReport report = Samples::RunSmoke(entry, frames, a.options);
    out << report.Text();
    // Both words are padded to seven characters so the names line up, and endl flushes so each
    // result shows as soon as its scene ends. A failure does not stop the scenes after it.
    out << (report.Passed() ? "ok     " : "FAILED ") << entry.name << " (" << report.frames << " frames)" << std::endl;
    failed += report.Passed() ? 0 : 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out << "smoke: " << catalog.Entries().size() << " scenes, " << failed << " failed, " << seconds << " s\n";
  return failed == 0 ? 0 : 1;
}

}  // namespace

std::optional<Arguments> Parse(const std::vector<std::string>& args, std::string& error) {
  Arguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it as an option. This is how "--frames -3" reaches the range check.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = k + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (k == "--list") a.list = true;
    else if (k == "--all-smoke") a.allSmoke = true;
    else if (k == "--headless") a.headless = true;
    else if (k == "--scene") {
      if (!value(a.scene)) return std::nullopt;
    } else if (k == "--script") {
      if (!value(a.scriptFile)) return std::nullopt;
    } else if (k == "--builtin") {
      if (!value(a.builtin)) return std::nullopt;
    } else if (k == "--report") {
      if (!value(a.report)) return std::nullopt;
    } else if (k == "--screenshot") {
      if (!value(a.screenshot)) return std::nullopt;
    } else if (k == "--frames") {
      if (!value(v)) return std::nullopt;
      // The lower limit of 0 keeps -1 free to mean that --frames was not given, and the upper one
      // fits an int.
      if (!ParseInt(v, 0, 10'000'000, n)) {
        error = "--frames takes a whole number from 0 to 10000000";
        return std::nullopt;
      }
      a.frames = static_cast<int>(n);
    } else if (k == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 0, 9'000'000'000'000'000'000LL, n)) {
        error = "--seed takes a whole number of at least 0";
        return std::nullopt;
      }
      a.options.seed = static_cast<std::uint64_t>(n);
    } else if (k == "--screen") {
      if (!value(v)) return std::nullopt;
      if (!ParseScreen(v, a.options.width, a.options.height)) {
        error = "--screen takes WxH, each 16 to 8192";
        return std::nullopt;
      }
      a.screenGiven = true;
    } else {
      error = "unknown argument " + k;
      return std::nullopt;
    }
  }
  // An empty scene name counts as no scene, so --scene "" alone gives 0 modes and is refused.
  const int modes = (a.list ? 1 : 0) + (a.allSmoke ? 1 : 0) + (a.scene.empty() ? 0 : 1);
  if (modes != 1) {
    error = "give one of --list, --scene NAME or --all-smoke";
    return std::nullopt;
  }
  if (!a.scriptFile.empty() && !a.builtin.empty()) {
    error = "give --script or --builtin, not both";
    return std::nullopt;
  }
  // Headless runs (and every smoke run) draw no frame to save.
  if (!a.screenshot.empty() && (a.headless || a.allSmoke)) {
    error = "--screenshot needs the window: a headless run draws no frame";
    return std::nullopt;
  }
  return a;
}

// ordered_json keeps the members in the order they are added, where plain json would sort them by
// name. Bytes that are not valid UTF-8 are replaced, because by default dump throws on them.
std::string ReportJson(const Samples::SampleReport& report) {
  nlohmann::ordered_json j;
  j["scene"] = report.scene;
  j["script"] = report.script;
  j["frames"] = report.frames;
  j["passed"] = report.Passed();
  j["failures"] = report.failures;
  j["errors"] = report.errors;
  j["nonFinite"] = report.nonFinite;
  return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Works from the root set at the moment of the call, so it must be read before the result becomes
// the root; a second round would append "-samples" twice.
std::filesystem::path DataFolder() {
  std::filesystem::path game = engine::PersistentData::Root().lexically_normal();
  if (!game.has_filename()) game = game.parent_path();  // a root given with a trailing slash
  return game.parent_path() / (game.filename().string() + "-samples");
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Searched for before parsing, so --help wins over any mistake elsewhere on the line.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << Usage;
    return 0;
  }
  std::string error;
  const std::optional<Arguments> parsed = Parse(args, error);
  if (!parsed) {
    err << "quorvel_samples: " << error << "\n" << Usage;
    return 2;
  }
  const Arguments& a = *parsed;
  const Samples::SampleCatalog catalog = BuildCatalog();
  if (a.list) {
    for (const Samples::SampleEntry& e : catalog.Entries()) {
      out << e.name << "\t" << e.family << "\t" << e.description;
      // Comparing addresses finds the first script, which gets the tab and label; this needs s to
      // be a reference, not a copy. A scene without scripts ends its row after the description.
      for (const Samples::BuiltinScript& s : e.scripts) out << (&s == &e.scripts.front() ? "\tscripts: " : ", ") << s.name;
      out << "\n";
    }
    return 0;
  }
  if (a.allSmoke) {
    // Smoke runs are headless whatever is asked: 600 fixed frames per scene.
    engine::Log::SetEchoToStderr(false);
    return AllSmoke(catalog, a, out);
  }
  const Samples::SampleEntry* entry = catalog.Find(a.scene);
  if (!entry) {
    err << "quorvel_samples: no scene named " << a.scene << " (see --list)\n";
    return 2;
  }
  // Declared outside the branch because script points into it until the run returns.
  std::optional<Samples::SampleScript> loaded;
  const Samples::BuiltinScript* builtin = nullptr;
  if (!a.builtin.empty()) {
    builtin = entry->FindScript(a.builtin);
    if (!builtin) {
      err << "quorvel_samples: " << a.scene << " has no built-in script " << a.builtin << "\n";
      return 2;
    }
  } else if (!a.scriptFile.empty()) {
    loaded = Samples::SampleScript::Load(a.scriptFile, error);
    if (!loaded) {
      err << "quorvel_samples: the script " << a.scriptFile << " cannot be used: " << error << "\n";
      return 2;
    }
  }
  // Null means that no script was asked for, since a script that was asked for but not found has
  // already returned 2.
  const Samples::SampleScript* script = builtin ? &builtin->script : loaded ? &*loaded : nullptr;
  if (a.headless) return RunHeadless(*entry, a, script, builtin, out, err);
  return RunInWindow(*entry, a, script, builtin, out, err);
}

}  // namespace Quorvel::SamplesApp
