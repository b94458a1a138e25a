/*
 * Implements the rules of the build configuration: cleaning versions and symbol lists, switching
 * modes, and producing version texts. The setters change the field, stamp the time and then raise
 * the event, so listeners read the new state. Version texts are put together from dotted numbers
 * and kept in a memo, whose entries remember the numbers they were built from. Validation and
 * repair fill in empty optionals and bring bad values back into range. Reading the version
 * resource can replace the current platform's build number.
 */
#include "kits/presentation/buildconfig/BuildConfiguration.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <set>

#include "engine/resources/Resources.h"
#include "kits/presentation/buildconfig/BuildLog.h"

namespace CoreModules::BuildPipelineSystem {

namespace {

// Succeeds only if the whole text is a number that fits an int: "42" passes, while "", "+4", " 4"
// and "4a" fail. Use the output only on success, because "4a" has already written 4 to it by the
// time the end check fails.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n\f\v");
  // Text made only of whitespace ends here as an empty string, so the second search below is sure
  // to find a character.
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r\n\f\v");
  // Both positions are inclusive, hence the + 1: for " ab " they are 1 and 2, which gives a length
  // of 2.
  return s.substr(a, b - a + 1);
}

// Digits left-padded with "0" to the padding, a "." between every two characters.
std::string Dotted(std::string digits, int padding) {
  if (static_cast<int>(digits.size()) < padding) digits.insert(0, static_cast<std::size_t>(padding) - digits.size(), '0');
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0) out.push_back('.');
    out.push_back(digits[i]);
  }
  return out;
}

// Rebuilds the list with trimmed platform names and normalized symbols, dropping empty entries and
// unnamed platforms. The first entry for a name wins; a later one is dropped along with its
// symbols, not merged. Names are compared with case.
void NormalizeEntries(std::vector<std::optional<PlatformScriptingDefineSymbols>>& list, bool rejectDedicated) {
  std::vector<std::optional<PlatformScriptingDefineSymbols>> kept;
  std::set<std::string> seen;
  for (auto& entry : list) {
    if (!entry) continue;
    const std::string name = Trim(entry->platform);
    if (name.empty() || seen.count(name)) continue;
    // Android and iOS have symbol lists of their own, so the extra list may not carry them. The
    // list of last applied symbols may, and passes false.
    if (rejectDedicated && (name == "Android" || name == "iOS")) continue;
    seen.insert(name);
    PlatformScriptingDefineSymbols e;
    e.platform = name;
    e.symbols = BuildConfiguration::NormalizeSymbols(&entry->symbols);
    kept.emplace_back(std::move(e));
  }
  list = std::move(kept);
}

}  // namespace

const char* DisplayName(BuildMode mode) {
  switch (mode) {
    case BuildMode::Development: return "Development";
    case BuildMode::Testing: return "Testing";
    case BuildMode::Marketing: return "Marketing";
    case BuildMode::Production: return "Production";
    default: return "Unknown";
  }
}

std::string VersionInfo::FormatFromBuildNumber(int padding) const {
  // A negative number gives this fixed text whatever the padding is.
  if (buildNumber < 0) return "0.0.0";
  return Dotted(std::to_string(buildNumber), padding);
}

std::string VersionInfo::ToString() const { return FormatVersion() + " (" + std::to_string(buildNumber) + ")"; }

bool VersionInfo::IsValidVersionFormat(const std::string& version) {
  if (version.empty() || version.find('.') == std::string::npos) return false;
  std::size_t start = 0;
  for (;;) {
    const auto dot = version.find('.', start);
    const std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    int value;
    if (!ParseInt(part, value)) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

void VersionInfo::Validate() {
  // Goes first because an empty name is built from this number below: -5 becomes 0 and then
  // "0.0.0", and 42 gives "0.4.2". A name that is present but malformed becomes "1.0.0" instead.
  if (buildNumber < 0) buildNumber = 0;
  if (versionName.empty()) {
    versionName = FormatFromBuildNumber(3);
  } else if (!IsValidVersionFormat(versionName)) {
    versionName = "1.0.0";
  }
}

void BuildConfiguration::Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format yields 19 characters and a terminator, so 32 bytes are enough.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  lastModifiedTimestamp = text;
}

std::optional<std::tm> BuildConfiguration::LastModified() const {
  if (!lastModifiedTimestamp || lastModifiedTimestamp->empty()) return std::nullopt;
  std::tm t{};
  int y, mo, d, h, mi, s;
  // All six fields must be read; a text that stops after the day gives no value.
  if (std::sscanf(lastModifiedTimestamp->c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so month 4 is stored as 3.
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return t;
}

void BuildConfiguration::SetBuildMode(BuildMode mode) {
  // Setting the current mode again neither stamps the time nor raises the event, so a listener
  // that sets the same mode does not start a loop.
  if (mode == buildMode) return;
  const BuildMode old = buildMode;
  buildMode = mode;
  Stamp();
  OnBuildModeChanged.Invoke(old, mode);
}

void BuildConfiguration::SetIsTestMode(bool value) {
  if (value == isTestMode) return;
  isTestMode = value;
  Stamp();
  OnTestModeChanged.Invoke(value);
}

bool BuildConfiguration::ShouldShowDebugUI() const {
  // The test flag is enough by itself: a Production configuration with isTestMode on still shows
  // the debug UI, and logs too if enableLogging is set.
  return buildMode == BuildMode::Development || buildMode == BuildMode::Testing || isTestMode;
}
bool BuildConfiguration::ShouldEnableLogging() const { return enableLogging && ShouldShowDebugUI(); }

const VersionInfo* BuildConfiguration::GetPlatformVersion(engine::Platform platform) const {
  // Every platform other than iOS reads the Android version. The result points into this object,
  // and is null when that version is empty.
  const auto& v = platform == engine::Platform::Ios ? iosVersion : androidVersion;
  return v ? &*v : nullptr;
}

VersionInfo* BuildConfiguration::CurrentVersionMutable() {
  auto& v = engine::DeviceInfo::Platform() == engine::Platform::Ios ? iosVersion : androidVersion;
  // Fills an empty version with the defaults, so callers need no null check, but even asking for a
  // version text can change the configuration.
  if (!v) v = VersionInfo{};
  return &*v;
}

std::string BuildConfiguration::FormatNumber(int number, int padding) {
  // The key holds both inputs, so an entry cannot go stale and needs no check against the stored
  // numbers, which stay at -1.
  const std::string key = "fmt_" + std::to_string(number) + "_" + std::to_string(padding);
  if (cacheVersionStrings) {
    if (auto it = memo_.find(key); it != memo_.end()) return it->second.text;
  }
  std::string text = Dotted(std::to_string(number), padding);
  if (cacheVersionStrings) memo_[key] = {text, -1, -1};
  return text;
}

std::string BuildConfiguration::GetVersionString(int padding) {
  VersionInfo* v = CurrentVersionMutable();
  const std::string key = "version_" + std::to_string(padding);
  if (cacheVersionStrings) {
    // The key holds only the padding, so the stored build number decides whether the text is still
    // current. After a change from 100 to 101 the entry is rebuilt and overwritten.
    if (auto it = memo_.find(key); it != memo_.end() && it->second.build == v->buildNumber) return it->second.text;
  }
  std::string text = v->versionName + "." + FormatNumber(v->buildNumber, padding);
  if (cacheVersionStrings) memo_[key] = {text, v->buildNumber, -1};
  return text;
}

std::string BuildConfiguration::GetVersionWithLocalString(int b, int l) {
  VersionInfo* v = CurrentVersionMutable();
  const std::string key = "full_" + std::to_string(b) + "_" + std::to_string(l);
  if (cacheVersionStrings) {
    // Both numbers must match the stored ones. With build 100, local version 12 and paddings 3 and
    // 2 the text is "1.0.0.1.2".
    if (auto it = memo_.find(key); it != memo_.end() && it->second.build == v->buildNumber && it->second.local == localVersion)
      return it->second.text;
  }
  std::string text = FormatNumber(v->buildNumber, b) + "." + FormatNumber(localVersion, l);
  if (cacheVersionStrings) memo_[key] = {text, v->buildNumber, localVersion};
  return text;
}

int BuildConfiguration::GetLocalResourceVersion() {
  try {
    const auto text = engine::Resources::LoadText(std::string(VERSION_FOLDER) + "/" + VERSION_FILE_NAME);
    int value;
    // Trimming lets a file that ends in a newline parse. A missing or unparsable file falls back
    // to the local counter, with a negative counter read as 0.
    if (text && ParseInt(Trim(*text), value)) return value;
    return localVersion < 0 ? 0 : localVersion;
  } catch (const std::exception& e) {
    BuildLog::Error(std::string("[BuildConfig] Error loading local version: ") + e.what());
    return localVersion;
  }
}

bool BuildConfiguration::LoadVersionFromResource() {
  try {
    const int value = GetLocalResourceVersion();
    // Build numbers start at 1 here. A fresh configuration has local version 0, so without a
    // usable file it stops at this line and nothing is changed or stamped.
    if (value < 1) return false;
    VersionInfo* v = CurrentVersionMutable();
    const int old = v->buildNumber;
    v->buildNumber = value;
    Stamp();
    OnBuildNumberChanged.Invoke(old, value);
    ClearVersionCache();
    return true;
  } catch (const std::exception& e) {
    BuildLog::Error(std::string("[BuildConfig] ❌ Failed to load version: ") + e.what());
    OnVersionLoadFailed.Invoke(e.what());
    return false;
  }
}

bool BuildConfiguration::IsValid() const {
  // Both platforms must be filled in, not just the one that is running. The local version and the
  // symbol lists are not looked at.
  for (const auto* v : {&androidVersion, &iosVersion})
    if (!*v || (*v)->versionName.empty() || (*v)->buildNumber < 0) return false;
  return true;
}

void BuildConfiguration::ValidateVersionInfo() {
  try {
    ValidateScriptingDefineSymbols();
    if (localVersion < 0) localVersion = 0;
    for (auto* v : {&androidVersion, &iosVersion}) {
      if (!*v) *v = VersionInfo{};
      (*v)->Validate();
    }
  } catch (const std::exception& e) {
    BuildLog::Error(std::string("[BuildConfig] Error during validation: ") + e.what() + "\n");
  }
}

void BuildConfiguration::OnValidate() {
  ValidateVersionInfo();
  // Edits can change fields without going through a setter, so the remembered texts are dropped as
  // well.
  ClearVersionCache();
}

void BuildConfiguration::RepairConfiguration() {
  for (auto* v : {&androidVersion, &iosVersion}) {
    if (!*v) *v = VersionInfo{};
    (*v)->Validate();
  }
  // A negative counter becomes 1 here, while ValidateVersionInfo turns it into 0.
  if (localVersion < 0) localVersion = 1;
  SafeClearCache();
  ValidateScriptingDefineSymbols();
}

void BuildConfiguration::ResetToDefaults() {
  // Outside development builds the reset lands on the production-safe values.
  buildMode = FreshBuildMode;
  isTestMode = DevelopmentBuild;
  androidVersion = VersionInfo{"0.0.1", 100};
  iosVersion = VersionInfo{"0.0.1", 100};
  localVersion = 1;
  enableLogging = DevelopmentBuild;
  enableDebugUI = DevelopmentBuild;
  androidScriptingDefineSymbols = std::vector<std::string>{};
  iosScriptingDefineSymbols = std::vector<std::string>{};
  Stamp();
  ClearVersionCache();
}

void BuildConfiguration::ClearVersionCache() { memo_.clear(); }

void BuildConfiguration::SafeClearCache() {
  try {
    memo_.clear();
  } catch (...) {
  }
}

std::vector<std::string> BuildConfiguration::GetScriptingDefineSymbols(engine::Platform platform) const {
  const auto& list = platform == engine::Platform::Ios ? iosScriptingDefineSymbols : androidScriptingDefineSymbols;
  // Returns a copy, and an empty list when the optional is empty, so a const reader does not have
  // to create the list.
  return list ? *list : std::vector<std::string>{};
}

std::vector<std::string> BuildConfiguration::GetSharedScriptingDefineSymbols() const {
  return sharedScriptingDefineSymbols ? *sharedScriptingDefineSymbols : std::vector<std::string>{};
}

const std::vector<std::string>& BuildConfiguration::SharedScriptingDefineSymbols() {
  // Creates the list on first use, so there is always something to refer to. The reference points
  // at the member and sees later changes to it.
  if (!sharedScriptingDefineSymbols) sharedScriptingDefineSymbols.emplace();
  return *sharedScriptingDefineSymbols;
}

const std::vector<std::optional<PlatformScriptingDefineSymbols>>& BuildConfiguration::ExtraPlatformScriptingDefineSymbols() {
  if (!extraPlatformScriptingDefineSymbols) extraPlatformScriptingDefineSymbols.emplace();
  return *extraPlatformScriptingDefineSymbols;
}

const std::vector<std::optional<PlatformScriptingDefineSymbols>>& BuildConfiguration::LastAppliedManagedSymbolEntries() {
  if (!lastAppliedManagedSymbols) lastAppliedManagedSymbols.emplace();
  return *lastAppliedManagedSymbols;
}

// Trims, drops empty and repeated symbols, then sorts, so lists with the same symbols compare
// equal: " B", "A", "B" becomes "A", "B". Null gives an empty list.
std::vector<std::string> BuildConfiguration::NormalizeSymbols(const std::vector<std::string>* symbols) {
  std::vector<std::string> out;
  if (!symbols) return out;
  for (const std::string& s : *symbols) {
    std::string t = Trim(s);
    if (t.empty()) continue;
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(std::move(t));
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool BuildConfiguration::ReplaceSymbolList(std::vector<std::string>* target, const std::vector<std::string>* symbols) {
  std::vector<std::string> normal = NormalizeSymbols(symbols);
  // Tells the caller whether the stored list really changed. Null symbols count as an empty list,
  // so they clear a target that has entries.
  if (!target || *target == normal) return false;
  *target = std::move(normal);
  return true;
}

void BuildConfiguration::ValidateScriptingDefineSymbols() {
  for (auto* list : {&androidScriptingDefineSymbols, &iosScriptingDefineSymbols, &sharedScriptingDefineSymbols}) {
    // An empty optional must be filled before it is dereferenced. The normalized copy is complete
    // before it is assigned, so a list can be its own source.
    if (!*list) list->emplace();
    **list = NormalizeSymbols(&**list);
  }
  if (!extraPlatformScriptingDefineSymbols) extraPlatformScriptingDefineSymbols.emplace();
  if (!lastAppliedManagedSymbols) lastAppliedManagedSymbols.emplace();
  NormalizeEntries(*extraPlatformScriptingDefineSymbols, true);
  NormalizeEntries(*lastAppliedManagedSymbols, false);
}

}  // namespace CoreModules::BuildPipelineSystem
