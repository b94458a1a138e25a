/*
 * Loads each numbered level file of a folder through the themed repository and prints a verdict,
 * theming statistics and content bounds for it, then a total. RunLevelCheck parses the arguments,
 * mounts the folder, builds a plain repository with a themed one around it, and takes the levels
 * through both in number order. Results go to out, warnings and usage errors to err. Two scope
 * guards hold the process-wide resource and log settings for the length of the call and put them
 * back on every return.
 */
#include "tools/levelcheck/LevelCheck.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/format/Format.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/levels/LevelContentBounds.h"
#include "gameplay/levels/ObjectDatabase.h"
#include "gameplay/levels/ObjectSubstitutionResolver.h"
#include "gameplay/levels/ObjectThemeLevelTransform.h"
#include "gameplay/levels/ResourcesLevelRepository.h"
#include "gameplay/levels/SupermarketThemeConfig.h"
#include "gameplay/levels/ThemedLevelRepository.h"

namespace Quorvel::Tools {

namespace {

namespace fs = std::filesystem;
using Level::LevelPtr;

constexpr const char* Usage = "usage: levelcheck DIR [--assets ROOT]";

// The level number of a file named exactly "Level<N>.json" (N without leading zeros).
std::optional<int> LevelNumberOf(const std::string& name) {
  const std::string prefix = "Level";
  const std::string suffix = ".json";
  // "Level.json" has exactly the 5 + 5 characters of prefix and suffix and so no number. The test
  // also keeps the subtractions below from wrapping around.
  if (name.size() <= prefix.size() + suffix.size()) return std::nullopt;
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
  const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Nine digits at most keep std::stoi within a 32-bit int, as 999999999 is below 2147483647.
  // Refusing a leading zero leaves one file name per number: Level7.json counts, Level07.json and
  // Level0.json do not.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::stoi(digits);
}

std::string VectorText(const engine::Vector3& v) {
  return engine::Format("({0:0.###}, {1:0.###}, {2:0.###})", v.x, v.y, v.z);
}

// Engine log entries written while it lives; the tool prints them in its own words.
class EntryCollector {
 public:
  EntryCollector() {
    // The sink captures this object's address, so the collector must stay where it is and remove
    // the sink before it dies. A copy would remove the same sink a second time.
    sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { entries_.push_back(e); });
  }
  ~EntryCollector() { engine::Log::RemoveSink(sink_); }
  EntryCollector(const EntryCollector&) = delete;
  EntryCollector& operator=(const EntryCollector&) = delete;

  // The swap leaves the collector empty, so each call returns just the entries logged since the
  // one before. RunLevelCheck relies on this to tie messages to a level.
  std::vector<engine::LogEntry> Take() {
    std::vector<engine::LogEntry> taken;
    taken.swap(entries_);
    return taken;
  }

 private:
  int sink_ = 0;
  std::vector<engine::LogEntry> entries_;
};

// Restores the process-wide state the check changes.
class ResourceScope {
 public:
  // The old root is saved in the initialiser list, before the body replaces it. The theme cache is
  // reset here and again in the destructor, because rules cached under one assets root must not be
  // used under another.
  explicit ResourceScope(fs::path root) : previousRoot_(engine::Resources::AssetsRoot()) {
    engine::Resources::SetAssetsRoot(std::move(root));
    previousEcho_ = engine::Log::EchoToStderr();
    engine::Log::SetEchoToStderr(false);
    Theming::SupermarketThemeConfig::ResetCache();
  }
  ~ResourceScope() {
    // RunLevelCheck mounts its folder after building this scope; that mount is undone here.
    engine::Resources::UnmountAll();
    engine::Resources::SetAssetsRoot(previousRoot_);
    engine::Log::SetEchoToStderr(previousEcho_);
    Theming::SupermarketThemeConfig::ResetCache();
  }
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  fs::path previousRoot_;
  bool previousEcho_ = true;
};

}  // namespace

int RunLevelCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<std::string> dir;
  std::optional<std::string> assets;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--assets") {
      if (i + 1 >= args.size()) {
        err << Usage << "\n";
        return 1;
      }
      // Takes the next argument whatever it looks like, and a repeated --assets replaces the
      // earlier value. A second folder, an empty argument or an unknown option ends in the usage
      // text.
      assets = args[++i];
    } else if (!dir && !args[i].empty() && args[i][0] != '-') {
      dir = args[i];
    } else {
      err << Usage << "\n";
      return 1;
    }
  }
  if (!dir) {
    err << Usage << "\n";
    return 1;
  }
  std::error_code ec;
  // The error_code overloads report a bad path through ec instead of throwing, so it ends in a
  // message and exit code 1.
  const fs::path levelDir = fs::absolute(*dir, ec);
  if (ec || !fs::is_directory(levelDir, ec)) {
    err << "levelcheck: not a folder: " << *dir << "\n";
    return 1;
  }
  const fs::path root = assets ? fs::absolute(*assets, ec) : engine::Resources::AssetsRoot();
  if (!fs::is_directory(root, ec)) {
    err << "levelcheck: not an assets folder: " << root.string() << "\n";
    return 1;
  }

  // Levels named exactly Level<N>.json, in number order.
  std::map<int, std::string> files;
  // The map sorts by number, so Level10 follows Level2, which sorting by name would not give. If
  // the folder cannot be opened, ec is set and the body never runs.
  for (const fs::directory_entry& entry : fs::directory_iterator(levelDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (const std::optional<int> n = LevelNumberOf(name)) files.emplace(*n, name);
  }
  if (ec) {
    err << "levelcheck: cannot list " << levelDir.string() << "\n";
    return 1;
  }
  if (files.empty()) {
    err << "levelcheck: no Level<N>.json files in " << levelDir.string() << "\n";
    return 1;
  }

  // Destroyed in reverse order: the collector removes its sink, the scope restores the settings,
  // and the runtime goes last, after everything below that uses its objects.
  engine::Runtime runtime;
  ResourceScope scope(root);
  EntryCollector log;
  // The folder is mounted as the game mounts --levels DIR; paths stay confined to it.
  if (!engine::Resources::Mount(Level::ResourcesLevelRepository::DefaultFolder, levelDir)) {
    err << "levelcheck: cannot mount " << levelDir.string() << "\n";
    return 1;
  }

  // The catalogue only needs to know which templates exist: stand-ins carry the names.
  std::map<std::string, engine::Object*, std::less<>> standIns;
  // A name gets its template on first request and the same pointer afterwards. The lookup never
  // returns null, so to the catalogue every template it asks for exists.
  auto lookup = [&](std::string_view name) -> engine::Object* {
    auto it = standIns.find(name);
    if (it == standIns.end()) it = standIns.emplace(std::string(name), &engine::Object::CreateTemplate(std::string(name))).first;
    return it->second;
  };
  std::shared_ptr<Objects::ObjectDatabase> database = Objects::ObjectDatabase::Load(lookup);
  if (!database) {
    err << "levelcheck: warning: no object database under " << root.string() << "; nothing can be themed\n";
    // An empty database lets the run go on, so the levels are still loaded and validated.
    database = std::make_shared<Objects::ObjectDatabase>();
  }
  const auto rules = Theming::SupermarketThemeConfig::LoadRules();
  // The resolver gets a raw pointer, so database must outlive it; being declared earlier, it is
  // destroyed later.
  auto resolver = std::make_shared<Theming::ObjectSubstitutionResolver>(database.get(), rules);
  auto transform = std::make_shared<Theming::ObjectThemeLevelTransform>(
      resolver, [&err](const std::string& warning) { err << "warning: " << warning << "\n"; });
  // Passes the highest level number, not the number of files: a folder with only Level1 and Level7
  // gives 7, so gaps do not cut off the last level.
  auto inner = std::make_shared<Level::ResourcesLevelRepository>(Level::ResourcesLevelRepository::DefaultFolder,
                                                                 files.rbegin()->first, 4);
  Theming::ThemedLevelRepository repository(inner, transform, 4);
  // Prints what the setup logged now, so that it is not taken for messages of the first level.
  for (const engine::LogEntry& e : log.Take()) err << "warning: " << e.message << "\n";

  int invalid = 0;
  for (const auto& [number, name] : files) {
    LevelPtr themed;
    const bool loaded = repository.TryLoad(number, themed);
    // Taken straight after the load, so the entries belong to this level. If the load failed,
    // errors and exceptions join the verdict line and other entries are not printed; otherwise all
    // go to err as warnings.
    std::vector<engine::LogEntry> entries = log.Take();
    if (!loaded) {
      ++invalid;
      out << "Level" << number << ": INVALID";
      for (const engine::LogEntry& e : entries) {
        if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) out << " " << e.message;
      }
      out << "\n";
      continue;
    }
    for (const engine::LogEntry& e : entries) err << "warning: " << e.message << "\n";

    LevelPtr source;
    // Validation looks at the level before theming, so the problems it lists come from the file
    // and not from substituted objects. If this load fails, source stays null and the level counts
    // as invalid.
    inner->TryLoad(number, source);  // the inner cache's copy
    std::string problems;
    const bool valid = source && source->Validate(problems);
    if (valid) {
      out << "Level" << number << ": ok\n";
    } else {
      ++invalid;
      out << "Level" << number << ": INVALID " << problems << "\n";
    }
    Theming::LevelThemeStats stats;
    // TryLoad hands out no statistics, so the theming runs once more on the source level to fill
    // stats.
    transform->Apply(source, &stats);
    out << "  theme: " << (stats.ThemedLevels > 0 ? rules->ThemeId() : std::string("off")) << ", "
        << stats.ObjectsBefore << " -> " << stats.ObjectsAfter << " objects, " << stats.Summary() << "\n";
    engine::Bounds bounds;
    float lowest = 0.0f;
    // Only the first stage of the themed level is measured; the pointer is null when there are no
    // stages.
    const Level::LevelStageData* stage =
        themed->stages && !themed->stages->empty() ? themed->stages->front().get() : nullptr;
    if (Level::LevelContentBounds::TryEstimate(stage, bounds, lowest)) {
      out << "  bounds: centre " << VectorText(bounds.center) << " extents " << VectorText(bounds.extents)
          << ", lowest target y " << engine::Format("{0:0.###}", lowest) << "\n";
    } else {
      out << "  bounds: none\n";
    }
    // Collects what validation, statistics and bounds logged, which would otherwise show up under
    // the next level.
    for (const engine::LogEntry& e : log.Take()) err << "warning: " << e.message << "\n";
  }
  out << files.size() << " levels, " << invalid << " invalid\n";
  // One bad level is enough for a failing exit code: with three files and one of them bad, the
  // total reads "3 levels, 1 invalid" and the result is 1, the same as for a usage error.
  return invalid == 0 ? 0 : 1;
}

}  // namespace Quorvel::Tools
