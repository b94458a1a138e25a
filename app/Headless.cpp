#include "app/Headless.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/PanelBot.h"
#include "app/RunTaps.h"
#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "core/Signals.h"
#include "sdk/standins/HostNetwork.h"
#include "sdk/standins/MediationNetwork.h"
#include "ui/screens/stories/LoadingStoryLogo.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/files/DataFolder.h"
#include "engine/files/PersistentData.h"
#include "engine/format/Format.h"
#include "engine/input/Input.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "gameplay/loop/GameplayStates.h"
#include "meta/contracts/GameProgress.h"
#include "meta/economy/EconomyServices.h"
#include "meta/replay/ReplayServices.h"
#include "ui/screens/panels/PanelBuilders.h"
#include "ui/screens/panels/WinPanel.h"

namespace Quorvel::App {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr std::size_t MaxTapsFileBytes = 1024 * 1024;
constexpr std::size_t MaxTaps = 10000;

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && out >= min && out <= max;
}

bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && !text.empty();
}

bool ParseSeconds(const std::string& text, double& out) {
  // Plain decimal text only ("2", "0.5"): no signs, exponents or names.
  if (text.empty() || text.size() > 32) return false;
  if (text.find_first_not_of("0123456789.") != std::string::npos || std::count(text.begin(), text.end(), '.') > 1) {
    return false;
  }
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> out;
  return !in.fail() && std::isfinite(out) && out > 0.0;
}

// A number that a float holds: a tap's times and points are floats, and a larger one would
// read as infinity.
bool ReadNumber(const nlohmann::json& value, double& out) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return std::isfinite(out) && std::isfinite(static_cast<float>(out));
}

// A data folder the run can store its preferences in: an existing folder it can write in, or
// one it can make. False with the reason.
bool UsableDataFolder(const std::filesystem::path& folder, std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) {
      problem = "not a folder: " + folder.string();
      return false;
    }
  } else if (!fs::create_directories(folder, ec) && !fs::is_directory(folder)) {
    problem = "cannot make the folder " + folder.string() + (ec ? ": " + ec.message() : std::string());
    return false;
  }
  // Tried, not judged from the permission bits: what counts is whether a file can be made.
  std::string probe = (folder / ".quorvel-write-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    problem = "cannot write in " + folder.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// With --levels the engine's line names the mounted asset path; this names the folder given.
void ReportLevelFile(std::ostream& err, const std::filesystem::path& folder, int level) {
  const std::filesystem::path file = folder / ("Level" + std::to_string(level) + ".json");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    err << "quorvel: --levels: " << file.string() << " is not a level that can be played\n";
  } else {
    err << "quorvel: --levels: no Level" << level << ".json in " << folder.string() << '\n';
  }
}

std::uint64_t BotSeed(std::uint64_t seed, int level, int attempt) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(level) * 0xBF58476D1CE4E5B9ull ^
                    static_cast<std::uint64_t>(attempt + 1) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return z;
}

std::string F3(double value) { return engine::Format("{0:F3}", value); }
std::string V3(const engine::Vector3& v) { return "(" + F3(v.x) + "," + F3(v.y) + "," + F3(v.z) + ")"; }
std::string V2(const engine::Vector2& v) { return "(" + F3(v.x) + "," + F3(v.y) + ")"; }
std::string Q4(const engine::Quaternion& q) {
  return "(" + F3(q.x) + "," + F3(q.y) + "," + F3(q.z) + "," + F3(q.w) + ")";
}
std::string B(bool value) { return value ? "true" : "false"; }
template <class E>
std::string N(E value) {
  return engine::Format("{0}", value);
}

// Writes one line per gameplay signal to the signals file.
class SignalLog {
 public:
  // `clock`: the simulated seconds of the frame being run.
  SignalLog(std::ostream* out, const double* clock) : _out(out), _clock(clock) {}

  void Attach(Core::IEventBus& bus) {
    using namespace Signals;
    On<LevelLoadedSignal>(bus, [](const LevelLoadedSignal& s) {
      return "LevelLoadedSignal LevelIndex=" + std::to_string(s.LevelIndex) + " ObjectCount=" + std::to_string(s.ObjectCount) +
             " BallCount=" + std::to_string(s.BallCount) + " Difficulty=" + N(s.Difficulty);
    });
    On<LevelStartedSignal>(bus, [](const LevelStartedSignal& s) {
      return "LevelStartedSignal LevelIndex=" + std::to_string(s.LevelIndex);
    });
    On<ShotFiredSignal>(bus, [](const ShotFiredSignal& s) {
      return "ShotFiredSignal Origin=" + V3(s.Origin) + " Direction=" + V3(s.Direction) +
             " BallsRemaining=" + std::to_string(s.BallsRemaining) + " Kind=" + N(s.Kind);
    });
    On<ShotRefusedSignal>(bus, [](const ShotRefusedSignal& s) {
      return "ShotRefusedSignal ScreenPosition=" + V2(s.ScreenPosition) + " WorldPoint=" + V3(s.WorldPoint);
    });
    On<BallCountChangedSignal>(bus, [](const BallCountChangedSignal& s) {
      return "BallCountChangedSignal Remaining=" + std::to_string(s.Remaining);
    });
    On<FreeShotFiredSignal>(bus, [](const FreeShotFiredSignal& s) {
      return "FreeShotFiredSignal Remaining=" + std::to_string(s.Remaining);
    });
    On<SurfaceHitSignal>(bus, [](const SurfaceHitSignal& s) {
      return "SurfaceHitSignal Point=" + V3(s.Point) + " Impulse=" + F3(s.Impulse) + " Kind=" + N(s.Kind);
    });
    On<BallLandedSignal>(bus, [](const BallLandedSignal& s) {
      return "BallLandedSignal Point=" + V3(s.Point) + " HitAnythingFirst=" + B(s.HitAnythingFirst);
    });
    On<ObjectHitSignal>(bus, [](const ObjectHitSignal& s) {
      return "ObjectHitSignal Point=" + V3(s.Point) + " Impulse=" + F3(s.Impulse) + " Type=" + N(s.Type) +
             " IsFirstHit=" + B(s.IsFirstHit) + " FeelWeight=" + F3(s.FeelWeight);
    });
    On<ObjectBrokenSignal>(bus, [](const ObjectBrokenSignal& s) {
      return "ObjectBrokenSignal Position=" + V3(s.Position) + " Rotation=" + Q4(s.Rotation) + " Type=" + N(s.Type) +
             " Velocity=" + V3(s.Velocity) + " SizeSteps=" + std::to_string(s.SizeSteps) +
             " Size=" + V3(s.Size.ToVector3()) + " Cause=" + N(s.Cause) + " ComboIndex=" + std::to_string(s.ComboIndex) +
             " RemainingObjects=" + std::to_string(s.RemainingObjects) + " FeelWeight=" + F3(s.FeelWeight) +
             " IsPayoff=" + B(s.IsPayoff) + " Finish=" + N(s.Finish);
    });
    On<ObjectClearedSignal>(bus, [](const ObjectClearedSignal& s) {
      return "ObjectClearedSignal Position=" + V3(s.Position) + " Type=" + N(s.Type) +
             " RemainingObjects=" + std::to_string(s.RemainingObjects);
    });
    On<CoinsAwardedSignal>(bus, [](const CoinsAwardedSignal& s) {
      return "CoinsAwardedSignal Amount=" + std::to_string(s.Amount) + " Total=" + std::to_string(s.Total) +
             " Source=" + s.Source + " ItemId=" + s.ItemId + " Purchased=" + B(s.Purchased);
    });
    On<StageSettledSignal>(bus, [](const StageSettledSignal& s) {
      return "StageSettledSignal RemainingObjects=" + std::to_string(s.RemainingObjects) +
             " BrokenThisShot=" + std::to_string(s.BrokenThisShot);
    });
    On<LevelWonSignal>(bus, [](const LevelWonSignal& s) {
      return "LevelWonSignal LevelIndex=" + std::to_string(s.LevelIndex) + " BallsLeft=" + std::to_string(s.BallsLeft);
    });
    On<LevelLostSignal>(bus, [](const LevelLostSignal& s) {
      return "LevelLostSignal LevelIndex=" + std::to_string(s.LevelIndex) +
             " RemainingObjects=" + std::to_string(s.RemainingObjects);
    });
    On<BoosterActivatedSignal>(bus, [](const BoosterActivatedSignal& s) {
      return "BoosterActivatedSignal BoosterId=" + N(static_cast<Boosters::BoosterId>(s.BoosterId));
    });
    On<BoosterStateChangedSignal>(bus, [](const BoosterStateChangedSignal& s) {
      return "BoosterStateChangedSignal BoosterId=" + N(static_cast<Boosters::BoosterId>(s.BoosterId)) +
             " ChargesLeft=" + std::to_string(s.ChargesLeft) + " IsActive=" + B(s.IsActive);
    });
    On<BoosterProjectileLaunchedSignal>(bus, [](const BoosterProjectileLaunchedSignal& s) {
      return "BoosterProjectileLaunchedSignal BoosterId=" + N(static_cast<Boosters::BoosterId>(s.BoosterId)) +
             " Position=" + V3(s.Position) + " SalvoIndex=" + std::to_string(s.SalvoIndex);
    });
    On<BoosterDetonatedSignal>(bus, [](const BoosterDetonatedSignal& s) {
      return "BoosterDetonatedSignal BoosterId=" + N(static_cast<Boosters::BoosterId>(s.BoosterId)) +
             " Position=" + V3(s.Position);
    });
    // The screen flow's.
    On<LevelPresentedSignal>(bus, [](const LevelPresentedSignal& s) {
      return "LevelPresentedSignal LevelIndex=" + std::to_string(s.LevelIndex) + " Cause=" + N(s.Cause);
    });
    On<ReviveDeclinedSignal>(bus, [](const ReviveDeclinedSignal&) { return std::string("ReviveDeclinedSignal"); });
    On<AdFailedSignal>(bus, [](const AdFailedSignal& s) {
      return "AdFailedSignal Reason=" + N(s.Reason) + " Placement=" + s.Placement;
    });
    On<ReviveGrantedSignal>(bus, [](const ReviveGrantedSignal& s) {
      return "ReviveGrantedSignal ExtraBalls=" + std::to_string(s.ExtraBalls) + " Payment=" + N(s.Payment) +
             " ReviveNumber=" + std::to_string(s.ReviveNumber);
    });
    // The feel director's own signal.
    On<SlowMotionSignal>(bus, [](const SlowMotionSignal& s) {
      return "SlowMotionSignal Active=" + B(s.Active) + " Scale=" + F3(s.Scale);
    });
  }

 public:
  // The stand-in ad network's answers: an ad on screen, a reward paid, an ad that failed to open.
  void AttachAds() {
    if (!_out) return;
    namespace Standins = Olvane::Sdk::Standins;
    auto& network = Standins::MediationNetwork::Instance();
    for (Standins::MediationFormat format : {Standins::MediationFormat::Interstitial, Standins::MediationFormat::Rewarded}) {
      auto& events = network.Events(format);
      _detach.push_back([&events, id = events.Displayed.Add([this](const std::string& unit, const Standins::MediationAdInfo& info) {
                           Line("AdShown Format=" + info.AdFormat + " Unit=" + unit);
                         })] { events.Displayed.Remove(id); });
      _detach.push_back([&events, id = events.DisplayFailed.Add([this](const std::string& unit, const Standins::MediationError&,
                                                                         const Standins::MediationAdInfo& info) {
                           Line("AdDisplayFailed Format=" + info.AdFormat + " Unit=" + unit);
                         })] { events.DisplayFailed.Remove(id); });
    }
    auto& rewarded = network.Events(Standins::MediationFormat::Rewarded);
    _detach.push_back([&rewarded, id = rewarded.RewardReceived.Add([this](const std::string& unit, const Standins::MediationAdInfo&) {
                         Line("AdRewarded Unit=" + unit);
                       })] { rewarded.RewardReceived.Remove(id); });
  }
  ~SignalLog() {
    for (auto& detach : _detach) detach();
  }
  SignalLog(const SignalLog&) = delete;
  SignalLog& operator=(const SignalLog&) = delete;

 private:
  void Line(const std::string& text) { *_out << F3(*_clock) << ' ' << text << '\n'; }

  template <class T, class Fn>
  void On(Core::IEventBus& bus, Fn describe) {
    if (!_out) return;
    std::ostream* out = _out;
    const double* clock = _clock;
    bus.Subscribe<T>(engine::Action<T>([out, clock, describe](T signal) {
      *out << F3(*clock) << ' ' << describe(signal) << '\n';
    }));
  }

  std::ostream* _out;
  const double* _clock;
  std::vector<std::function<void()>> _detach;
};

// What the run hears of the level in play.
struct Watch {
  bool started = false;
  bool presented = false;
  bool revived = false;
  bool won = false;
  bool lost = false;
  int level = 0;
  int ballsLeft = 0;

  void Reset() { *this = Watch(); }
};

// Bodies with a position, rotation or velocity that is not a finite number.
int BadBodies(engine::Runtime& runtime) {
  auto finite3 = [](const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  int bad = 0;
  for (engine::RigidBody* body : runtime.FindAll<engine::RigidBody>()) {
    const engine::Quaternion q = body->Rotation();
    if (!finite3(body->Position()) || !finite3(body->Velocity()) || !finite3(body->AngularVelocity()) ||
        !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
      ++bad;
    }
  }
  return bad;
}

// Resident memory of this process in KiB, 0 where it cannot be read.
long long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<long long>(::sysconf(_SC_PAGESIZE)) / 1024;
}

struct SoakCounts {
  long long won = 0;
  long long lost = 0;
  long long failed = 0;
  long long badBodies = 0;
  long long errors = 0;
};

// Plays levels from `first` round and round for `seconds` of wall-clock time.
int Soak(double seconds, int first, int levelCount, std::ostream& out,
         const std::function<void(int, int, SoakCounts&)>& playLevel) {
  using Clock = std::chrono::steady_clock;
  SoakCounts counts;
  std::vector<std::string> errorLines;
  const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
    if (e.level != engine::LogLevel::Error && e.level != engine::LogLevel::Exception) return;
    ++counts.errors;
    if (errorLines.size() < 10) errorLines.push_back(e.message);
  });
  const auto begin = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - begin).count(); };
  long long firstMinute = 0;
  long long lastMinute = 0;
  int minute = 0;
  int level = first;
  int round = 0;
  long long played = 0;
  while (elapsed() < seconds) {
    playLevel(level, round, counts);
    ++played;
    if (level >= levelCount) {
      level = 1;
      ++round;
    } else {
      ++level;
    }
    lastMinute = ResidentKiB();
    if (elapsed() >= 60.0 * (minute + 1)) {
      ++minute;
      if (minute == 1) firstMinute = lastMinute;
      out << "soak minute=" << minute << " levels=" << played << " rss_kib=" << lastMinute << '\n' << std::flush;
    }
  }
  engine::Log::RemoveSink(sink);
  if (firstMinute == 0) firstMinute = lastMinute;
  for (const std::string& line : errorLines) out << "soak error: " << line << '\n';
  const double growth = firstMinute > 0 ? 100.0 * static_cast<double>(lastMinute - firstMinute) / static_cast<double>(firstMinute) : 0.0;
  out << "soak levels=" << played << " won=" << counts.won << " lost=" << counts.lost << " failed=" << counts.failed
      << " bad_bodies=" << counts.badBodies << " errors=" << counts.errors << " rss_first_minute_kib=" << firstMinute
      << " rss_last_minute_kib=" << lastMinute << " rss_growth=" << engine::Format("{0:F1}", growth) << "%\n";
  return counts.badBodies == 0 && counts.errors == 0 && counts.failed == 0 ? Headless::ExitWon : Headless::ExitFailure;
}

// A run fails when its signals file or its progress did not reach the disk, whatever its
// levels did (a save that failed once and landed later is fine).
int Stored(int result, std::ofstream* signalFile, const HeadlessOptions& o, std::ostream& err) {
  if (signalFile) {
    signalFile->close();  // a full disk shows at the flush
    if (signalFile->fail()) {
      err << "quorvel: cannot write the signals file " << o.signalsFile->string() << '\n';
      result = Headless::ExitFailure;
    }
  }
  if (!engine::StoredPreferences::Save()) {
    err << "quorvel: the progress could not be saved in " << engine::StoredPreferences::FilePath().string()
        << " (the log says why)\n";
    result = Headless::ExitFailure;
  }
  return result;
}

}  // namespace

int Headless::HighestLevelFile(const std::filesystem::path& folder) {
  int highest = 0;
  for (const std::string& name : engine::DataFolder(folder).List("", "Level*.json")) {
    const std::string digits = name.substr(5, name.size() - 5 - 5);
    long long n = 0;
    if (!digits.empty() && digits[0] != '0' && ParseInt(digits, 1, 1'000'000, n)) highest = std::max(highest, static_cast<int>(n));
  }
  return highest;
}

std::string Headless::Usage() {
  return "usage: quorvel --headless [--levels DIR] [--level N] [--count K] [--taps FILE | --autoplay [--seed N]]\n"
         "                [--max-seconds S] [--signals FILE] [--data DIR] [--screen WxH] [--soak SECONDS]\n"
         "                [--boosters FILE] [--revive decline|accept] [--verbose]\n"
         "       quorvel [--levels DIR] [--level N] [--taps FILE] [--data DIR] [--screen WxH]\n"
         "               [--frames N [--screenshot FILE]] [--verbose]\n"
         "       quorvel --help\n";
}

ProgramLog::ProgramLog(bool verbose, std::ostream& err) {
  if (verbose || !engine::Log::EchoToStderr()) return;
  engine::Log::SetEchoToStderr(false);
  std::ostream* to = &err;
  _sink = engine::Log::AddSink([to](const engine::LogEntry& e) {
    if (e.level == engine::LogLevel::Information) return;
    *to << '[' << engine::ToString(e.level) << "] " << e.message;
    if (!e.contextName.empty()) *to << " (context: " << e.contextName << ')';
    *to << '\n';
  });
}

ProgramLog::~ProgramLog() {
  if (_sink == 0) return;
  engine::Log::RemoveSink(_sink);
  engine::Log::SetEchoToStderr(true);
}

bool Headless::ParseTaps(const std::string& text, std::vector<ScriptedTap>& taps, std::string& problem) {
  nlohmann::json json;
  std::string error;
  if (!engine::JsonReader::TryParse(text, json, error, engine::JsonLimits{.maxDepth = 8, .maxBytes = MaxTapsFileBytes})) {
    problem = "the taps file is not valid JSON: " + error;
    return false;
  }
  if (!json.is_array()) {
    problem = "the taps file must hold a JSON array";
    return false;
  }
  if (json.size() > MaxTaps) {
    problem = "the taps file holds more than " + std::to_string(MaxTaps) + " taps";
    return false;
  }
  taps.clear();
  for (std::size_t i = 0; i < json.size(); ++i) {
    const nlohmann::json& entry = json[i];
    const std::string where = "tap " + std::to_string(i);
    ScriptedTap tap;
    double t = 0.0;
    if (!entry.is_object() || !entry.contains("t") || !ReadNumber(entry["t"], t) || t < 0.0) {
      problem = where + " needs a time \"t\" of 0 or more seconds";
      return false;
    }
    tap.t = static_cast<float>(t);
    if (entry.contains("world")) {
      const nlohmann::json& w = entry["world"];
      double x = 0, y = 0, z = 0;
      if (!w.is_object() || !w.contains("x") || !w.contains("y") || !w.contains("z") || !ReadNumber(w["x"], x) ||
          !ReadNumber(w["y"], y) || !ReadNumber(w["z"], z)) {
        problem = where + " needs a \"world\" point with numbers x, y and z";
        return false;
      }
      tap.isWorld = true;
      tap.world = engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    } else {
      double x = 0, y = 0;
      if (!entry.contains("x") || !entry.contains("y") || !ReadNumber(entry["x"], x) || !ReadNumber(entry["y"], y)) {
        problem = where + " needs pixel numbers \"x\" and \"y\" or a \"world\" point";
        return false;
      }
      tap.screen = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
    }
    if (entry.contains("from")) {
      const nlohmann::json& from = entry["from"];
      const std::string clock = from.is_string() ? from.get<std::string>() : std::string();
      if (clock == "level") {
        tap.from = TapClock::Level;
      } else if (clock == "start") {
        tap.from = TapClock::Start;
      } else if (clock == "screen") {
        tap.from = TapClock::Screen;
      } else {
        problem = where + " counts \"from\" \"level\", \"start\" or \"screen\"";
        return false;
      }
    }
    if (entry.contains("screen")) {
      const nlohmann::json& screen = entry["screen"];
      if (tap.from != TapClock::Screen || !screen.is_string() || screen.get<std::string>().empty() ||
          screen.get<std::string>().size() > 64) {
        problem = where + " names a \"screen\" (a name of up to 64 characters) only with \"from\": \"screen\"";
        return false;
      }
      tap.screenName = screen.get<std::string>();
    }
    if (entry.contains("mouse")) {
      if (!entry["mouse"].is_boolean()) {
        problem = where + " needs true or false for \"mouse\"";
        return false;
      }
      tap.mouse = entry["mouse"].get<bool>();
    }
    taps.push_back(tap);
  }
  // A level's entries first, by their times; the run's after them in the file's order.
  const auto runWide = std::stable_partition(taps.begin(), taps.end(), [](const ScriptedTap& t) { return t.from == TapClock::Level; });
  std::stable_sort(taps.begin(), runWide, [](const ScriptedTap& a, const ScriptedTap& b) { return a.t < b.t; });
  return true;
}

bool Headless::ParseArguments(const std::vector<std::string>& args, HeadlessOptions& o, std::string& problem) {
  o = HeadlessOptions();
  bool seedGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        problem = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--verbose") {
      o.verbose = true;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--revive") {
      if (!value(v)) return false;
      if (v == "decline") {
        o.revive = ReviveChoice::Decline;
      } else if (v == "accept") {
        o.revive = ReviveChoice::Accept;
      } else {
        problem = "--revive: not decline or accept: " + v;
        return false;
      }
    } else if (flag == "--levels") {
      if (!value(v)) return false;
      std::error_code ec;
      if (!std::filesystem::is_directory(v, ec)) {
        problem = "--levels: no folder " + v;
        return false;
      }
      o.levels = v;
    } else if (flag == "--level" || flag == "--count") {
      if (!value(v)) return false;
      if (!ParseInt(v, flag == "--count" ? 1 : -1'000'000'000, 1'000'000'000, n)) {
        problem = flag + ": not " + (flag == "--count" ? "a count of 1 or more" : "a level number") + ": " + v;
        return false;
      }
      if (flag == "--level") {
        o.level = static_cast<int>(n);
      } else {
        o.count = static_cast<int>(n);
      }
    } else if (flag == "--taps") {
      if (!value(v)) return false;
      o.tapsFile = v;
    } else if (flag == "--boosters") {
      if (!value(v)) return false;
      o.boostersFile = v;
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      if (!ParseUnsigned(v, o.seed)) {
        problem = "--seed: not a number: " + v;
        return false;
      }
      seedGiven = true;
    } else if (flag == "--max-seconds") {
      if (!value(v)) return false;
      if (!ParseSeconds(v, o.maxSeconds)) {
        problem = "--max-seconds: not a number of seconds above 0: " + v;
        return false;
      }
    } else if (flag == "--signals") {
      if (!value(v)) return false;
      o.signalsFile = v;
    } else if (flag == "--data") {
      if (!value(v)) return false;
      o.data = v;
    } else if (flag == "--screen") {
      if (!value(v)) return false;
      const std::size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 1, 16384, w) || !ParseInt(v.substr(x + 1), 1, 16384, h)) {
        problem = "--screen: not a size WxH: " + v;
        return false;
      }
      o.screenWidth = static_cast<int>(w);
      o.screenHeight = static_cast<int>(h);
    } else if (flag == "--soak") {
      if (!value(v)) return false;
      double seconds = 0.0;
      if (!ParseSeconds(v, seconds)) {
        problem = "--soak: not a number of seconds above 0: " + v;
        return false;
      }
      o.soakSeconds = seconds;
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      if (!ParseInt(v, 1, 1'000'000'000, n)) {
        problem = "--frames: not a count of 1 or more: " + v;
        return false;
      }
      o.frames = static_cast<int>(n);
    } else if (flag == "--screenshot") {
      if (!value(v)) return false;
      if (v.empty()) {
        problem = "--screenshot needs a value";
        return false;
      }
      o.screenshot = v;
    } else {
      problem = "unknown argument " + flag;
      return false;
    }
  }
  if (o.autoplay && o.tapsFile) {
    problem = "--taps and --autoplay cannot be combined";
    return false;
  }
  if (o.soakSeconds && !o.autoplay) {
    problem = "--soak needs --autoplay";
    return false;
  }
  if (seedGiven && !o.autoplay) {
    problem = "--seed needs --autoplay";
    return false;
  }
  if (o.headless && o.screenshot) {
    problem = "--screenshot needs the window: a headless run draws no frame";
    return false;
  }
  if (o.data && !UsableDataFolder(*o.data, problem)) {
    problem = "--data: " + problem;
    return false;
  }
  if (o.boostersFile) {
    // Bad entries are logged and skipped; only a file that is not a list at all is refused.
    std::string boostersProblem;
    if (!Boosters::BoosterScript::LoadFile(*o.boostersFile, o.boosters, boostersProblem)) {
      problem = "--boosters: " + boostersProblem;
      return false;
    }
  }
  if (o.tapsFile) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(*o.tapsFile, ec);
    if (ec || !std::filesystem::is_regular_file(*o.tapsFile, ec)) {
      problem = "--taps: no file " + o.tapsFile->string();
      return false;
    }
    if (size > MaxTapsFileBytes) {
      problem = "--taps: the file is larger than 1 MiB";
      return false;
    }
    std::ifstream in(*o.tapsFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
      problem = "--taps: cannot read " + o.tapsFile->string();
      return false;
    }
    std::string tapsProblem;
    if (!ParseTaps(text.str(), o.taps, tapsProblem)) {
      problem = "--taps: " + tapsProblem;
      return false;
    }
  }
  return true;
}

void Headless::RegisterUiAtlas() {
  auto atlas = engine::UiSpriteAtlas::Load("UiAtlas");
  if (!atlas) return;
  engine::UiAtlases::Register(atlas);
  // The texts' inline pictures: "<sprite=0>" is the coin in a price and the video in a
  // rewarded-ad label; each is a one-sprite atlas over the same texture.
  const struct {
    const char* name;
    const char* sprite;
  } inline_[] = {{UI::Panels::TextCoinAtlas, "coin"}, {UI::Panels::TextVideoAtlas, "icon_video"}};
  for (const auto& i : inline_) {
    auto one = std::make_shared<engine::UiSpriteAtlas>();
    one->name = i.name;
    one->texture = atlas->texture;
    if (auto sprite = atlas->Find(i.sprite)) one->sprites.push_back(sprite);
    engine::UiAtlases::Register(std::move(one));
  }
}

int Headless::Run(const HeadlessOptions& o, std::ostream& out, std::ostream& err) {
  std::unique_ptr<std::ofstream> signalFile;
  if (o.signalsFile) {
    signalFile = std::make_unique<std::ofstream>(*o.signalsFile, std::ios::binary | std::ios::trunc);
    if (!*signalFile) {
      err << "quorvel: cannot write the signals file " << o.signalsFile->string() << '\n';
      return ExitFailure;
    }
  }
  if (o.data) engine::PersistentData::SetRoot(*o.data);
  engine::StoredPreferences::UseFileBackend(engine::PersistentData::Root() / "preferences.json");

  auto config = std::make_shared<Flow::GameplayConfig>(Flow::GameplayConfig::Load());
  if (o.levels) {
    config->levelCount = Headless::HighestLevelFile(*o.levels);
    engine::Resources::Mount(config->levelFolder, *o.levels);
  }

  int result = ExitWon;
  {
    engine::Runtime runtime;
    GameSdk::ForgetProcessState();
    engine::Screen::SetSize(o.screenWidth, o.screenHeight);
    GameSceneSettings settings;
    settings.config = config;
    settings.useSavedProgress = !o.level.has_value();
    settings.startLevelIndex = o.level.value_or(1);
    Meta::EconomyServices::Install(settings.services);
    Replay::ReplayServices::Install(settings.services);
    RegisterUiAtlas();
    GameSceneParts parts;
    GameUiParts ui;
    GameUiSettings uiSettings;
    uiSettings.sdk = GameSdk::ForRun(o.ads, o.seed);
    if (o.hostNetwork) uiSettings.sdk.reachability = Olvane::Sdk::Standins::HostNetwork::Reachability;
    uiSettings.sdk.remoteValues = o.remoteValues;
    runtime.RegisterScene(GameScene::Name, [&] {
      parts = GameScene::Build(settings);
      ui = GameUi::Build(parts, uiSettings);
      // The animated logo on the boot cover, as in the window.
      LoadingStoryLogo::Attach(ui.loading);
    });
    runtime.LoadScene(GameScene::Name);
    Flow::GameplayController* controller = parts.controller.Get();
    if (!controller || !controller->Bus()) {
      err << "quorvel: the game scene could not be built\n";
      if (o.levels) engine::Resources::Unmount(config->levelFolder);
      return ExitFailure;
    }
    // Frame time of the run, not the engine's clock: inside a physics step that reads the
    // step's own time, which runs ahead of the frame.
    long long runFrames = 0;
    double clock = 0.0;
    auto step = [&] {
      clock = static_cast<double>(++runFrames) * FrameSeconds;
      runtime.Step(FrameSeconds);
    };
    SignalLog log(signalFile.get(), &clock);
    log.Attach(*controller->Bus());
    log.AttachAds();
    Watch watch;
    Core::IEventBus& bus = *controller->Bus();
    bus.Subscribe<Signals::LevelStartedSignal>(engine::Action<Signals::LevelStartedSignal>(
        [&](Signals::LevelStartedSignal s) {
          watch.started = true;
          watch.level = s.LevelIndex;
        }));
    // Presented after it started: a presentation under the previous level's cover is not this one.
    bus.Subscribe<Signals::LevelPresentedSignal>(engine::Action<Signals::LevelPresentedSignal>(
        [&](Signals::LevelPresentedSignal) { watch.presented = watch.started; }));
    bus.Subscribe<Signals::LevelWonSignal>(engine::Action<Signals::LevelWonSignal>([&](Signals::LevelWonSignal s) {
      watch.won = true;
      watch.ballsLeft = s.BallsLeft;
    }));
    bus.Subscribe<Signals::LevelLostSignal>(
        engine::Action<Signals::LevelLostSignal>([&](Signals::LevelLostSignal) { watch.lost = true; }));
    bus.Subscribe<Signals::ReviveGrantedSignal>(
        engine::Action<Signals::ReviveGrantedSignal>([&](Signals::ReviveGrantedSignal) { watch.revived = true; }));

    const int levelCount = std::max(1, controller->Repository()->LevelCount());
    int requested = o.level.value_or(Meta::GameProgress::CurrentLevel());
    if (o.level && *o.level < 1) {
      err << "quorvel: --level " << *o.level << " is below 1; playing level 1\n";
    } else if (o.level && *o.level > levelCount) {
      err << "quorvel: --level " << *o.level << " is past the last level (" << levelCount << "); playing level "
          << levelCount << '\n';
    }
    requested = std::clamp(requested, 1, levelCount);
    engine::Random random(o.seed);
    int finger = 0;
    const long long maxFrames = static_cast<long long>(std::ceil(o.maxSeconds / FrameSeconds - 1e-9));
    bool anyLost = false;
    bool anyFailed = false;
    bool timedOut = false;
    auto tapAt = [&](engine::Vector2 p) {
      ++finger;
      engine::Input::Script().BeginTouch(finger, p);
      engine::Input::Script().EndTouch(finger, p);
    };
    // A scripted entry, a touch or a mouse click, where its point appears.
    ScriptedPointer pointer;
    auto press = [&](const ScriptedTap& tap, engine::Camera* camera) {
      if (!tap.isWorld) {
        pointer.Press(tap, tap.screen);
      } else if (camera) {
        const engine::Vector3 p = camera->WorldToScreenPoint(tap.world);
        pointer.Press(tap, engine::Vector2(p.x, p.y));
      }
    };
    // The player's answers to the panels, by their buttons.
    PanelBot panels(ui, o.revive, tapAt, o.doubleReward);
    // The script's entries for the whole run, timed from the start or the screen showing.
    RunTapPlayer runTaps(o.taps, ui);
    auto frame = [&] {
      pointer.BeginFrame();
      runTaps.Advance(clock + FrameSeconds, [&](const ScriptedTap& tap) { press(tap, parts.camera.Get()); });
      panels.Frame(FrameSeconds);
      step();
    };
    // The bot: whenever the cannon can shoot, no ball flies and nothing covers the level (at
    // most one tap per 0.5 s) it taps a remaining object picked by the seeded generator, with
    // a little jitter.
    auto botFrame = [&](double upcoming, double& lastBotTap) {
      engine::Camera* camera = parts.camera.Get();
      Gameplay::Cannon* gun = controller->Cannon();
      const bool firing = controller->Machine().IsIn<Flow::FiringState>();
      if (!camera || !firing || !gun || !gun->CanShoot() || gun->HasBallsInFlight() || !controller->Budget()->HasShots() ||
          panels.Busy() || (lastBotTap >= 0.0 && upcoming - lastBotTap < 0.5)) {
        return;
      }
      std::vector<Objects::BaseObject*> targets;
      for (const auto& entry : controller->Tracker()->Alive()) {
        Objects::BaseObject* object = entry.Get();
        if (object && !object->IsBroken() && !object->HasLeftPlay()) targets.push_back(object);
      }
      if (targets.empty()) return;
      Objects::BaseObject* target = targets[static_cast<std::size_t>(random.Range(0, static_cast<int>(targets.size())))];
      engine::Vector3 aim = target->Position();
      aim.x += random.Range(-0.15f, 0.15f);
      aim.y += random.Range(-0.15f, 0.15f);
      const engine::Vector3 p = camera->WorldToScreenPoint(aim);
      tapAt(engine::Vector2(p.x, p.y));
      lastBotTap = upcoming;
    };
    // Follows the flow (answering its panels) until the level in play has started and been
    // presented; false when it failed to load or was not presented in time.
    auto awaitPresented = [&](long long& frames) {
      frames = 0;
      while (!(watch.started && watch.presented) && !controller->LoadFailed() && frames < maxFrames) {
        frame();
        ++frames;
      }
      return watch.started && watch.presented;
    };
    // Follows the flow until `done` (at most the time limit).
    auto follow = [&](const std::function<bool()>& done) {
      for (long long frames = 0; !done() && frames < maxFrames; ++frames) frame();
      return done();
    };
    // One attempt from the level's presentation to the verdict or the time limit. A revive
    // continues it where it stopped.
    struct Attempt {
      long long frames = 0;
      std::size_t nextTap = 0;
      double lastBotTap = -1.0;
    };
    Boosters::BoosterScriptPlayer boosterScript(o.boosters);
    auto beginAttempt = [&](int level, int attempt, Attempt& a) {
      random.SetSeed(BotSeed(o.seed, level, attempt));
      a = Attempt();
      boosterScript.Restart();
    };
    auto playAttempt = [&](Attempt& a, const std::function<void()>& eachFrame) {
      while (!watch.won && !watch.lost && a.frames < maxFrames) {
        const double upcoming = static_cast<double>(a.frames + 1) * FrameSeconds;
        engine::Camera* camera = parts.camera.Get();
        while (a.nextTap < o.taps.size() && o.taps[a.nextTap].from == TapClock::Level &&
               o.taps[a.nextTap].t <= upcoming + 1e-9) {
          press(o.taps[a.nextTap++], camera);
        }
        if (Boosters::IBoosterService* hub = controller->Boosters()) boosterScript.Advance(upcoming, *hub);
        if (o.autoplay) botFrame(upcoming, a.lastBotTap);
        frame();
        ++a.frames;
        if (eachFrame) eachFrame();
      }
    };
    // After a loss: the revive popup's answer, then either the revived level plays on (true)
    // or the flow replays it and presents it again (false).
    auto followLoss = [&] {
      watch.started = watch.presented = watch.revived = false;
      follow([&] { return watch.revived || (watch.started && watch.presented); });
      if (!watch.revived) return false;
      watch.lost = watch.revived = false;
      watch.started = watch.presented = true;
      return true;
    };

    if (o.soakSeconds) {
      result = Soak(*o.soakSeconds, requested, levelCount, out, [&](int level, int round, SoakCounts& counts) {
        watch.Reset();
        controller->LoadLevel(level);
        long long frames = 0;
        if (!awaitPresented(frames)) {
          if (++counts.failed <= 10) {
            out << "level " << level << (controller->LoadFailed() ? " failed to load\n" : " did not start\n");
          }
          return;
        }
        Attempt a;
        beginAttempt(level, round, a);
        playAttempt(a, [&] { counts.badBodies += BadBodies(runtime); });
        if (watch.won) {
          ++counts.won;
        } else {
          ++counts.lost;
        }
      });
      engine::StoredPreferences::Save();
      runtime.Quit();
      if (o.levels) engine::Resources::Unmount(config->levelFolder);
      return Stored(result, signalFile.get(), o, err);
    }

    // The scene loads the first level itself; the flow brings every later one (a won level
    // goes on to the next, a lost one is replayed), but for a level lost twice, which the run
    // leaves for the next one.
    for (int played = 0; played < o.count && !timedOut && !anyFailed; ++played) {
      const bool last = played + 1 == o.count;
      for (int attempt = 0; attempt < 2; ++attempt) {
        long long frames = 0;
        if (!awaitPresented(frames)) {
          if (controller->LoadFailed()) {
            out << "level " << requested << " failed to load\n";
            if (o.levels) ReportLevelFile(err, *o.levels, requested);
            anyFailed = true;
          } else {
            out << "level " << requested << " timed out seconds=" << F3(frames * FrameSeconds) << '\n';
            timedOut = true;
          }
          break;
        }
        requested = watch.level;
        // Each attempt draws from its own sequence, so a level plays the same whether it is
        // played alone or after others.
        watch.won = watch.lost = false;
        Attempt a;
        beginAttempt(requested, attempt, a);
        // Read at the verdict: the replay that follows a loss refills the budget.
        int shots = 0;
        int ballsLeft = 0;
        auto verdict = [&] {
          playAttempt(a, nullptr);
          shots = controller->Budget()->Spent();
          ballsLeft = controller->Budget()->Remaining();
        };
        verdict();
        while (watch.lost && followLoss()) verdict();
        const double seconds = static_cast<double>(a.frames) * FrameSeconds;
        if (watch.won) {
          out << "level " << watch.level << " won shots=" << shots << " balls_left=" << watch.ballsLeft
              << " seconds=" << F3(seconds) << '\n';
          // The win panel pays the coins; the bot continues from it.
          UI::WinPanel* win = ui.panels.win.Get();
          const int answered = panels.Answers();
          watch.Reset();
          requested = std::min(requested + 1, levelCount);  // what the flow brings next
          if (last) follow([&] { return panels.Answers() > answered && !(win && win->IsShow()); });
          break;
        }
        if (!watch.lost) {
          out << "level " << watch.level << " timed out seconds=" << F3(seconds) << '\n';
          timedOut = true;
          break;
        }
        if (attempt == 1) {
          out << "level " << watch.level << " lost shots=" << shots << " balls_left=" << ballsLeft
              << " seconds=" << F3(seconds) << '\n';
          anyLost = true;
          if (!last) {
            // The flow has replayed it; once its cover is gone the run moves on from there.
            follow([&] { return !panels.Busy(); });
            watch.Reset();
            requested = std::min(requested + 1, levelCount);
            controller->LoadLevel(requested);
          }
        }
      }
    }
    result = (timedOut || anyFailed) ? ExitFailure : anyLost ? ExitLost : ExitWon;
    engine::StoredPreferences::Save();
    runtime.Quit();
  }
  if (o.levels) engine::Resources::Unmount(config->levelFolder);
  return Stored(result, signalFile.get(), o, err);
}

int Headless::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool hostNetwork) {
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << Usage();
    return ExitWon;
  }
  HeadlessOptions options;
  std::string problem;
  if (!ParseArguments(args, options, problem)) {
    err << "quorvel: " << problem << '\n' << Usage();
    return ExitFailure;
  }
  if (!options.headless) {
    err << "quorvel: there is no window yet; run with --headless\n" << Usage();
    return ExitFailure;
  }
  options.hostNetwork = hostNetwork;
  return Run(options, out, err);
}

}  // namespace Quorvel::App
