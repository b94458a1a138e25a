// The program's arguments: the flags, the taps file and the data folder they name.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/Headless.h"
#include "engine/files/DataFolder.h"
#include "engine/json/JsonReader.h"
#include "meta/boosters/BoosterScript.h"

namespace Quorvel::App {

namespace {

// Applied twice: ParseArguments checks the file's size before reading it, and ParseTaps passes the
// limit on to the JSON reader for text that comes from elsewhere. The message for --taps spells
// the size out as 1 MiB, so it changes along with this value.
constexpr std::size_t MaxTapsFileBytes = 1024 * 1024;
constexpr std::size_t MaxTaps = 10000;

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails on end == last, and empty or overflowing text fails on ec. A leading minus is read,
// a plus or a space is not. `out` can already hold the parsed number when the range check fails,
// so it counts only after true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && out >= min && out <= max;
}

// from_chars takes no minus for an unsigned type, so "-1" is refused rather than wrapped to a huge
// seed. 0 and the full 64-bit range pass.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && end == last && !text.empty();
}

bool ParseSeconds(const std::string& text, double& out) {
  // Plain decimal text only ("2", "0.5"): no signs, exponents or names.
  if (text.empty() || text.size() > 32) return false;
  // This leaves digits and at most one dot, so the extraction below needs no check for leftover
  // text. A lone "." gets through here and fails at the extraction.
  if (text.find_first_not_of("0123456789.") != std::string::npos || std::count(text.begin(), text.end(), '.') > 1) {
    return false;
  }
  std::istringstream in(text);
  // The classic locale keeps the dot as the decimal point whatever global locale the process has
  // set.
  in.imbue(std::locale::classic());
  in >> out;
  // Zero is refused along with failures: "0" and "0.0" parse but are no length of time.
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
  // With an error code the call does not throw. A missing folder and one whose status cannot be
  // read both count as not existing below, so create_directories gets its try and supplies the
  // reason.
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) {
      problem = "not a folder: " + folder.string();
      return false;
    }
  } else if (!fs::create_directories(folder, ec) && !fs::is_directory(folder)) {
    // create_directories also returns false when the folder is already there, made by another
    // process since the status call, for one; the is_directory test lets that case pass. `ec` may
    // be empty here, so the reason is added only when there is one.
    problem = "cannot make the folder " + folder.string() + (ec ? ": " + ec.message() : std::string());
    return false;
  }
  // Tried, not judged from the permission bits: what counts is whether a file can be made.
  // A file without a name, where the folder's file system makes one, so a kill between the
  // making and the removal leaves nothing behind.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  // Reached when the nameless file was refused, either because the file system has no such files
  // or because the folder is not writable. This named probe tells the two apart. mkstemp writes
  // the real name over the X's in place, so `probe` is a mutable string and afterwards holds the
  // name to unlink.
  std::string probe = (folder / ".quorvel-write-XXXXXX").string();
  fd = ::mkstemp(probe.data());
  if (fd < 0) {
    problem = "cannot write in " + folder.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace

// The highest number, not the number of files: Level1.json and Level3.json give 3. Both the window
// and the headless run take it as their level count.
int Headless::HighestLevelFile(const std::filesystem::path& folder) {
  int highest = 0;
  for (const std::string& name : engine::DataFolder(folder).List("", "Level*.json")) {
    // Cuts the 5 letters of "Level" and the 5 characters of ".json": "Level12.json" is 12 long,
    // which leaves 2 characters from position 5, "12".
    const std::string digits = name.substr(5, name.size() - 5 - 5);
    long long n = 0;
    // A leading zero is skipped, so "Level007.json" does not count as level 7 and "Level0.json"
    // does not count at all. Names with other text between the two parts fail in ParseInt.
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

// The first bad entry refuses the whole file. `taps` is untouched until the array itself has been
// accepted, but may hold the entries before the bad one after a false.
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
    // contains comes before each [] because the entry is const: reading a missing key of a const
    // JSON object is undefined instead of giving null.
    if (!entry.is_object() || !entry.contains("t") || !ReadNumber(entry["t"], t) || t < 0.0) {
      problem = where + " needs a time \"t\" of 0 or more seconds";
      return false;
    }
    tap.t = static_cast<float>(t);
    // A "world" point wins: when an entry has one, its "x" and "y" are not read.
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
      // A "from" that is not a string becomes empty text, matches none of the clocks and is
      // refused below. An entry without "from" keeps the level clock.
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
      // Needs tap.from, so "from" has to be read first. The length is counted in bytes, not in
      // letters.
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
  // GameWindow::FeedTaps walks the level entries from the front and stops at the first one that is
  // not due or has another clock, so they must come first and in time order. Level 2.0, start 0.5,
  // level 1.0 becomes level 1.0, level 2.0, start 0.5. Both steps are stable, so taps at the same
  // time keep the file's order. Sorting last also lets the messages above number the taps as the
  // file does.
  std::stable_sort(taps.begin(), runWide, [](const ScriptedTap& a, const ScriptedTap& b) { return a.t < b.t; });
  return true;
}

// Works in three stages: the loop reads the flags, then the combinations are checked, then the
// disk is touched. A flag given twice keeps its last value. After a false, `o` may be partly
// filled.
bool Headless::ParseArguments(const std::vector<std::string>& args, HeadlessOptions& o, std::string& problem) {
  o = HeadlessOptions();
  // The seed has a default, so its value cannot tell whether --seed was given.
  bool seedGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Moves `i` on, so the loop steps over the value. The next argument is taken whatever it looks
    // like, which is how "--level -3" works. `flag` stays bound to the flag itself, so later
    // messages still name it.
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
      // A level of 0 or below is accepted here, and the headless run then says so and plays level
      // 1. Both ranges fit an int, so the casts below lose nothing.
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
      // The missing 'x' is tested first, since the second substr relies on its position.
      // "1080x1920" splits at 4 into "1080" and "1920"; in "1080x1920x2" the height is "1920x2",
      // which ParseInt refuses.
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
  // Checked after the loop, so the order of the flags on the command line does not matter.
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
  // Comes after the combination checks because it may create the folder: a refused combination
  // leaves the disk as it was.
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
    // file_size fails for a missing file; the second test refuses things that exist but are not
    // plain files, such as a folder or a device.
    if (ec || !std::filesystem::is_regular_file(*o.tapsFile, ec)) {
      problem = "--taps: no file " + o.tapsFile->string();
      return false;
    }
    // Before the read, so an oversized file is never loaded into memory.
    if (size > MaxTapsFileBytes) {
      problem = "--taps: the file is larger than 1 MiB";
      return false;
    }
    std::ifstream in(*o.tapsFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that is there but cannot be opened, for want of permission for one, leaves the stream
    // failed without having reached its end.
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

}  // namespace Quorvel::App
