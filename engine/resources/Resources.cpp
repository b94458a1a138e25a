/*
 * Turns an asset path into a file below the assets root or a mounted folder and reads its text or
 * JSON. Locate picks the mount or the root, and TryResolve has the rest of the path checked
 * against that folder before a single asset is opened. Root, mounts and cache share one
 * function-local state, so a change of root or mounts also empties the cache: a kept path may now
 * name another file. LoadAllTexts and LoadConfigJson read the disk on each call. The last part
 * stacks asset and field names through scope objects, so a warning can name the config field it
 * concerns.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <system_error>

#include "engine/files/DataFolder.h"
#include "engine/files/PathText.h"
#include "engine/files/PersistentData.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"

#ifndef QV_ASSETS_DIR
// A relative fallback for builds that define no folder: it is then found from the current working
// directory.
#define QV_ASSETS_DIR "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

// The prefix is stored trimmed and checked by Mount, and no two mounts share one.
struct MountPoint {
  std::string prefix;
  fs::path folder;
};

struct State {
  // Unset means the environment or the build's folder decides, at each lookup.
  std::optional<fs::path> root;
  std::vector<MountPoint> mounts;
  // Keyed by the path as the caller wrote it, so "a" and "a.json" are separate entries even when
  // they name one file. Failed loads are not entered.
  std::map<std::string, std::string, std::less<>> cache;
};

// Built on first use, so a call made during static initialisation finds it ready.
State& S() {
  static State state;
  return state;
}

// The order is the preference: LoadText tries them in turn, and LoadAllTexts uses the position as
// a rank.
constexpr const char* kTextExtensions[] = {".json", ".txt"};

// Where a path lands: the folder it is confined to and the rest below that folder.
struct Located {
  fs::path base;
  // Empty when the path was empty or named the mounted folder itself.
  std::string rest;
};

// A prefix must end at a '/' or at the end of the path: with "levels" mounted, "levels/a" matches
// and "levelsx/a" does not. Of "levels" and "levels/deep", the path "levels/deep/a" takes the
// longer one and leaves "a".
Located Locate(std::string_view path) {
  const MountPoint* best = nullptr;
  for (const MountPoint& m : S().mounts) {
    const bool matches = path == m.prefix || (path.size() > m.prefix.size() && path.starts_with(m.prefix) &&
                                              path[m.prefix.size()] == '/');
    if (matches && (!best || m.prefix.size() > best->prefix.size())) best = &m;
  }
  if (!best) return {Resources::AssetsRoot(), std::string(path)};
  // Skips the '/' after the prefix as well. For a path equal to the prefix "levels" that would be
  // 7 of 6 characters, and substr would throw, so the cut is held to 6.
  const std::size_t cut = std::min(path.size(), best->prefix.size() + 1);
  return {best->folder, std::string(path.substr(cut))};
}

// A folder path may name the root (or a mounted folder) itself.
bool ResolveFolder(std::string_view path, fs::path& out) {
  Located at = Locate(path);
  if (at.rest.empty()) {
    out = at.base;
    return true;
  }
  return PersistentData::TryResolveConfined(at.base, at.rest, out);
}

std::optional<std::string> ReadAsset(const fs::path& full) {
  return DataFolder(full.parent_path()).ReadText(full.filename().string());
}

// The error_code form makes a missing file or a failed query answer false instead of throwing.
bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Only the prefix part is checked here; what follows it is checked on every use.
bool ValidPrefix(std::string_view prefix, std::string& reason) {
  if (prefix.empty()) {
    reason = "the prefix is empty (use SetAssetsRoot for the whole root)";
    return false;
  }
  if (prefix.find('\0') != std::string_view::npos) {
    reason = "the prefix holds a NUL character";
    return false;
  }
  if (prefix.front() == '/' || prefix.front() == '\\') {
    reason = "the prefix is absolute";
    return false;
  }
  // Checks piece by piece, splitting at both kinds of slash, so "a/../b" and "..\win" are refused
  // while "a..b" passes. After the last piece, start is one past the size, which ends the loop.
  std::size_t start = 0;
  while (start <= prefix.size()) {
    std::size_t stop = prefix.find_first_of("/\\", start);
    if (stop == std::string_view::npos) stop = prefix.size();
    if (prefix.substr(start, stop - start) == "..") {
      reason = "the prefix holds \"..\"";
      return false;
    }
    start = stop + 1;
  }
  return true;
}

// Mount, Unmount and LoadAllTexts share this, so "./levels/" and "levels" mean the same prefix or
// folder.
std::string TrimSlashes(std::string_view s) {
  while (!s.empty() && s.back() == '/') s.remove_suffix(1);
  while (s.starts_with("./")) s.remove_prefix(2);
  return std::string(s);
}

}  // namespace

void Resources::SetAssetsRoot(fs::path root) {
  State& s = S();
  if (root.empty()) {
    s.root.reset();
  } else {
    s.root = std::move(root);
  }
  s.cache.clear();
}

// Worked out anew at each call; an empty variable counts as unset. A change of the variable does
// not empty the cache, as SetAssetsRoot does.
fs::path Resources::AssetsRoot() {
  if (S().root) return *S().root;
  if (const char* env = std::getenv("QV_ASSETS_DIR"); env && *env) return fs::path(env);
  return fs::path(QV_ASSETS_DIR);
}

bool Resources::Mount(std::string_view prefix, fs::path folder) {
  const std::string clean = TrimSlashes(prefix);
  std::string reason;
  if (!ValidPrefix(clean, reason)) {
    Log::Warning("[Resources] Refused to mount \"" + PrintableName(prefix) + "\": " + reason);
    return false;
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  if (ec) absolute = folder;
  // Only a warning: the mount is still made, and a folder created later is then served.
  if (!fs::is_directory(absolute, ec)) {
    Log::Warning("[Resources] Mounted folder " + QuotedPath(absolute) + " for \"" + clean + "\" does not exist");
  }
  State& s = S();
  // Mounting a prefix again replaces its folder, which keeps the longest match in Locate unique.
  std::erase_if(s.mounts, [&](const MountPoint& m) { return m.prefix == clean; });
  s.mounts.push_back({clean, std::move(absolute)});
  s.cache.clear();
  return true;
}

void Resources::Unmount(std::string_view prefix) {
  const std::string clean = TrimSlashes(prefix);
  State& s = S();
  if (std::erase_if(s.mounts, [&](const MountPoint& m) { return m.prefix == clean; }) > 0) s.cache.clear();
}

void Resources::UnmountAll() {
  S().mounts.clear();
  S().cache.clear();
}

bool Resources::TryResolve(std::string_view path, fs::path& out) {
  const Located at = Locate(path);
  return PersistentData::TryResolveConfined(at.base, at.rest, out);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (path.empty()) {
    Log::Warning("[Resources] Refused an empty asset path");
    return std::nullopt;
  }
  State& s = S();
  // A hit skips the path check and the disk; the entry was made under the same root and mounts.
  if (const auto it = s.cache.find(path); it != s.cache.end()) return it->second;
  fs::path checked;
  // Checked once before the extensions are tried, so a refused path is not reported again for each
  // of them.
  if (!ResolveFolder(path, checked)) return std::nullopt;  // refused, and logged
  const std::string base(path);
  for (const char* ext : kTextExtensions) {
    fs::path full;
    // The extension is appended, not swapped: "d.json" is tried as "d.json.json" and "d.json.txt"
    // before the exact name below.
    if (!TryResolve(base + ext, full)) continue;
    if (!IsRegularFile(full)) continue;
    std::optional<std::string> text = ReadAsset(full);
    if (text) s.cache.emplace(base, *text);
    // A file that exists but cannot be read ends the search here; the next extension is not tried.
    return text;
  }
  fs::path exact;
  if (!Locate(base).rest.empty() && TryResolve(base, exact) && IsRegularFile(exact)) {
    std::optional<std::string> text = ReadAsset(exact);
    if (text) s.cache.emplace(base, *text);
    return text;
  }
  return std::nullopt;
}

// Walks a single folder on disk, so a mount for a longer prefix below it is not merged in.
std::vector<std::pair<std::string, std::string>> Resources::LoadAllTexts(std::string_view folder) {
  std::vector<std::pair<std::string, std::string>> result;
  fs::path dir;
  if (!ResolveFolder(TrimSlashes(folder), dir)) return result;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return result;

  // name → file below dir; ".json" wins over ".txt" as in LoadText.
  std::map<std::string, std::pair<int, std::string>> found;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, so one entry whose type cannot be read is skipped without ending the
    // walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string ext = it->path().extension().string();
    const auto rank = std::find(std::begin(kTextExtensions), std::end(kTextExtensions), ext);
    if (rank == std::end(kTextExtensions)) continue;
    const std::string relative = it->path().lexically_relative(dir).generic_string();
    const std::string name = relative.substr(0, relative.size() - ext.size());
    const int priority = static_cast<int>(rank - std::begin(kTextExtensions));
    // Directory order is unspecified, so the ranks are compared: if "d.txt" (1) came first,
    // "d.json" (0) takes its slot, and in the other order the slot stays.
    const auto [slot, inserted] = found.try_emplace(name, priority, relative);
    if (!inserted && priority < slot->second.first) slot->second = {priority, relative};
  }
  // A walk that broke off yields nothing rather than a partial list.
  if (ec) {
    Log::Error("[Resources] Listing " + QuotedPath(dir) + " failed: " + ec.message());
    return result;
  }
  const DataFolder assets(dir);
  for (const auto& [name, file] : found) {
    // Refuses a file that is a link leading outside the folder (and says so).
    std::optional<std::string> text = assets.ReadText(file.second);
    if (text) result.emplace_back(name, std::move(*text));
  }
  return result;
}

// Takes the same spelling LoadText was given: unloading "a.json" leaves "a" in place.
void Resources::Unload(std::string_view path) {
  State& s = S();
  if (const auto it = s.cache.find(path); it != s.cache.end()) s.cache.erase(it);
}

void Resources::UnloadAll() { S().cache.clear(); }

std::optional<nlohmann::json> Resources::LoadConfigJson(std::string_view name) {
  // The name becomes part of an ordinary asset path, so mounts apply to it and "../" is refused
  // like anywhere else.
  const std::string path = "config/" + std::string(name) + ".json";
  fs::path full;
  if (!TryResolve(path, full)) return std::nullopt;
  if (!IsRegularFile(full)) return std::nullopt;
  const std::optional<std::string> text = ReadAsset(full);
  if (!text) return std::nullopt;
  nlohmann::json json;
  std::string error;
  if (!JsonReader::TryParse(*text, json, error)) {
    Log::Warning("[Resources] Config '" + PrintableName(name) + "' is malformed (" + error +
                 "); the defaults are kept");
    return std::nullopt;
  }
  // An array or a plain string is valid JSON but has no fields to read.
  if (!json.is_object()) {
    Log::Warning("[Resources] Config '" + PrintableName(name) +
                 "' is malformed (the top level is not an object); the defaults are kept");
    return std::nullopt;
  }
  return json;
}

// ---- field paths named in config warnings

namespace config_detail {
namespace {

// For the scale of the first band, parts holds "bands", "[0]" and "scale".
struct ConfigPath {
  std::string asset;
  std::vector<std::string> parts;
};

ConfigPath& Path() {
  static ConfigPath path;
  return path;
}

}  // namespace

// The outer name is saved before it is overwritten, so a config loaded during another one gives it
// back.
AssetScope::AssetScope(std::string_view assetName) : previous_(Path().asset) { Path().asset = assetName; }
AssetScope::~AssetScope() { Path().asset = std::move(previous_); }

FieldScope::FieldScope(std::string part) { Path().parts.push_back(std::move(part)); }
FieldScope::FieldScope(std::size_t index) {
  std::string part(1, '[');
  part.append(std::to_string(index)).append(1, ']');
  Path().parts.push_back(std::move(part));
}
// Scopes end in reverse order of their start, so the last part is the one this scope pushed.
FieldScope::~FieldScope() { Path().parts.pop_back(); }

namespace {

// Joins with dots except before an index: "bands", "[0]", "scale" give "bands[0].scale".
std::string FieldPath() {
  std::string field;
  for (const std::string& part : Path().parts) {
    if (!field.empty() && !part.starts_with('[')) field += '.';
    field += part;
  }
  return field;
}

std::string Number(double value) {
  // Whole numbers in full (2147483648), others as an asset writes them (0.02, not 0.0199999996).
  char text[48];
  // Below 1e15 a double holds whole numbers exactly, and the text fits the buffer. Larger ones,
  // such as 1e30, take the short form "1e+30".
  const bool whole = std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15;
  std::snprintf(text, sizeof text, whole ? "%.0f" : "%.6g", value);
  return text;
}

}  // namespace

// Answers false so that a reader can report and fail in one return statement.
bool WrongType(std::string_view expected) {
  Log::Warning("[Resources] Config '" + PrintableName(Path().asset) + "': field '" + PrintableName(FieldPath()) +
               "' is not " + std::string(expected) + "; the default is kept");
  return false;
}

// Only reports; the caller has already chosen the value in `used`.
void OutOfRange(double value, double lo, double hi, double used) {
  Log::Warning("[Resources] Config '" + PrintableName(Path().asset) + "': field '" + PrintableName(FieldPath()) + "' " +
               Number(value) + " is outside " + Number(lo) + ".." + Number(hi) + "; using " + Number(used));
}

}  // namespace config_detail

}  // namespace engine
