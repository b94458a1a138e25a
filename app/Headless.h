#pragma once
// The game's headless interface for tests and soak runs:
//   quorvel --headless [--levels DIR] [--level N] [--count K] [--taps FILE | --autoplay [--seed N]]
//           [--max-seconds S] [--signals FILE] [--data DIR] [--screen WxH] [--soak SECONDS]
//           [--boosters FILE] [--revive decline|accept] [--verbose]
// Unpaced frames of 1/60 s simulated time with a fixed step of 0.02 s; the same inputs give
// byte-identical output. Exit 0 when every level played was won, 1 when one was lost, 2 on
// a load failure, a timeout or bad arguments, 128 + the signal when SIGINT, SIGTERM or SIGHUP
// stopped it (at the end of a frame: what it played is reported, its signals file and progress stored). `--soak SECONDS` (with --autoplay) plays the levels
// round and round for that much wall-clock time and checks every body, the log and the memory.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PanelBot.h"
#include "engine/files/FolderLock.h"
#include "engine/math/Vector.h"
#include "meta/boosters/BoosterScript.h"
#include "sdk/standins/StandinAdScript.h"

namespace Quorvel::App {

// What a --taps entry's time counts from: the level's presentation (replayed for each
// attempt), the program's start, or the screen that is showing (RunTaps.h).
enum class TapClock { Level, Start, Screen };

struct ScriptedTap {
  float t = 0.0f;  // seconds from its clock
  bool isWorld = false;
  engine::Vector2 screen;  // pixels from the bottom left
  engine::Vector3 world;   // tapped where it appears
  TapClock from = TapClock::Level;
  std::string screenName;  // with TapClock::Screen: wait for this screen (empty: the one showing)
  bool mouse = false;      // a left mouse click rather than a touch
};

struct HeadlessOptions {
  bool headless = false;
  std::optional<std::filesystem::path> levels;
  std::optional<int> level;
  int count = 1;
  std::optional<std::filesystem::path> tapsFile;
  std::vector<ScriptedTap> taps;
  // Booster activations from each level's start, {"t": s, "booster": "<BoosterId name>"}.
  std::optional<std::filesystem::path> boostersFile;
  std::vector<Boosters::ScriptedBooster> boosters;
  bool autoplay = false;
  // How the player answers the revive popup.
  ReviveChoice revive = ReviveChoice::Decline;
  // The win panel's doubled reward is taken by its rewarded ad before NEXT.
  bool doubleReward = false;
  std::uint64_t seed = 1;
  double maxSeconds = 120.0;
  std::optional<std::filesystem::path> signalsFile;
  std::optional<std::filesystem::path> data;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::optional<double> soakSeconds;
  // The stand-in ad network's script; unset: its defaults, seeded by `seed`.
  std::optional<Olvane::Sdk::Standins::StandinAdScriptSettings> ads;
  // What the stand-in remote configuration serves (key, value), over the SDK's defaults.
  std::vector<std::pair<std::string, std::string>> remoteValues;
  // For the window: stop after N frames (-1: run on) and save the last frame there.
  int frames = -1;
  std::optional<std::filesystem::path> screenshot;
  // Information lines on standard error too (else warnings and errors only).
  bool verbose = false;
  // The engine's reachability reads the machine's own network (the program sets it; in-process
  // runs keep the engine's settable value).
  bool hostNetwork = false;
};

// The program's log on standard error: warnings and errors only unless `verbose`, in the
// engine's own line format. Leaves a log that echoes nothing as it is; restores the echo when
// it ends.
class ProgramLog {
 public:
  ProgramLog(bool verbose, std::ostream& err);
  ~ProgramLog();
  ProgramLog(const ProgramLog&) = delete;
  ProgramLog& operator=(const ProgramLog&) = delete;

 private:
  int _sink = 0;
};

class Headless {
 public:
  static constexpr int ExitWon = 0;
  static constexpr int ExitLost = 1;
  static constexpr int ExitFailure = 2;

  static std::string Usage();
  // Highest N of the folder's Level<N>.json files; 0 without any.
  static int HighestLevelFile(const std::filesystem::path& folder);
  // Registers the game's UI atlas, so the panels of a run without a window name the same
  // sprites as the window's.
  static void RegisterUiAtlas();
  // Reads the arguments (and the taps file); false with a one-line problem. Accepts a run
  // without --headless too, so the window can read the same arguments.
  static bool ParseArguments(const std::vector<std::string>& args, HeadlessOptions& out, std::string& problem);
  // Reads a taps file's text; false with a one-line problem.
  static bool ParseTaps(const std::string& text, std::vector<ScriptedTap>& taps, std::string& problem);
  // True when the assets root holds the game's assets (its levels and shaders); false, with
  // one line on `err` naming where it looked, when the program was started without them.
  static bool FindAssets(std::ostream& err);
  // Holds the run's data folder (--data, else the default) for the run's length; null, with
  // one line on `err`, when another copy of the game holds it. A folder that cannot be
  // locked is used unheld, with a warning.
  static std::unique_ptr<engine::FolderLock> HoldDataFolder(const HeadlessOptions& options, std::ostream& err);
  // Plays the run; level lines go to `out`, problems to `err`.
  static int Run(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
  // The program: arguments, then the run; problems go to `err` with the usage, --help prints
  // the usage to `out`.
  // `hostNetwork`: the engine's reachability reads the machine's own network (the program).
  static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool hostNetwork = false);
};

}  // namespace Quorvel::App
