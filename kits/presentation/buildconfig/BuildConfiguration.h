/*
 * Holds the settings as public fields and declares the operations that keep them consistent.
 * Writing a field directly changes only the value, while the mode setters also stamp the time and
 * notify listeners. Versions and symbol lists are optional, so they can be absent: const readers
 * report that as null or an empty list, and the validating methods fill the gap. Version texts
 * pass through a private memo that can be switched off or cleared.
 */
#pragma once
// One configuration asset per build ("BuildConfiguration"): the build mode, the test-mode
// switch, each platform's version name and build number, a local version counter, the
// player settings and symbol lists the build step applies, and the version texts the
// settings screens show. Outside development builds a fresh configuration is a
// production one with logging, debug UI and test mode off.

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/delegates/Event.h"
#include "engine/devices/DeviceInfo.h"

namespace CoreModules::BuildPipelineSystem {

enum class BuildMode { Development = 0, Testing = 1, Marketing = 2, Production = 3 };
enum class AndroidArchitectureConfig { ARMv7Only = 0, ARMv7AndARMv8 = 1, Universal = 2 };
enum class BuildScreenOrientation { Portrait = 0, PortraitUpsideDown = 1, LandscapeLeft = 2, LandscapeRight = 3, AutoRotation = 4 };

// Returns a string literal, so the caller owns nothing; a value outside the enum gives "Unknown".
const char* DisplayName(BuildMode mode);

#ifdef QV_DEVELOPMENT
// All translation units must agree on QV_DEVELOPMENT, because an inline variable needs the same
// definition in each of them.
inline constexpr bool DevelopmentBuild = true;
#else
inline constexpr bool DevelopmentBuild = false;
#endif
// The mode a fresh configuration (or a missing one) reads.
inline constexpr BuildMode FreshBuildMode = DevelopmentBuild ? BuildMode::Development : BuildMode::Production;

// A version as shown to people and as counted by builds. The two parts are independent: changing
// the build number does not rewrite the name, and Validate derives the name from it only when the
// name is empty.
struct VersionInfo {
  std::string versionName = "1.0.0";
  int buildNumber = 100;

  // Built from the number, not from versionName: 100 gives "1.0.0" and 57 gives "0.5.7".
  std::string FormatVersion() const { return FormatFromBuildNumber(3); }
  std::string FormatFromBuildNumber(int padding) const;
  // Dotted build number followed by the plain one, such as "1.0.0 (100)".
  std::string ToString() const;
  void Validate();
  static bool IsValidVersionFormat(const std::string& version);
  VersionInfo Clone() const { return *this; }
  // Null is never equal. Names are compared as text, so "1.0" and "1.0.0" differ.
  bool Equals(const VersionInfo* other) const { return other && other->versionName == versionName && other->buildNumber == buildNumber; }
};

// The symbols of one platform, identified by its name. Validation keeps one entry for each trimmed
// name.
struct PlatformScriptingDefineSymbols {
  std::string platform;
  std::vector<std::string> symbols;
  PlatformScriptingDefineSymbols() = default;
  // A null platform becomes an empty name, and such an entry is dropped at the next validation.
  PlatformScriptingDefineSymbols(const std::string* platform_, std::vector<std::string> symbols_)
      : platform(platform_ ? *platform_ : std::string()), symbols(std::move(symbols_)) {}
};

class BuildConfiguration {
 public:
  // Joined with the file name by a slash, which makes the resource path "BuildConfig/version.txt".
  static constexpr const char* VERSION_FOLDER = "BuildConfig";
  static constexpr const char* VERSION_FILE_NAME = "version.txt";
  static constexpr int DEFAULT_BUILD_PADDING = 3;
  static constexpr int DEFAULT_LOCAL_PADDING = 2;

  BuildMode buildMode = FreshBuildMode;
  bool isTestMode = DevelopmentBuild;
  // Can be empty. GetPlatformVersion then returns null and IsValid returns false until a repair, a
  // validation or a version text for that platform fills it.
  std::optional<VersionInfo> androidVersion = VersionInfo{};
  std::optional<VersionInfo> iosVersion = VersionInfo{};
  // The second number in GetVersionWithLocalString, and the fallback when the version resource
  // gives no number.
  int localVersion = 0;
  AndroidArchitectureConfig architectureConfig = AndroidArchitectureConfig::ARMv7Only;
  bool buildAppBundle = false;
  std::string productName, companyName, androidPackageName, iosBundleIdentifier;
  BuildScreenOrientation defaultOrientation = BuildScreenOrientation::AutoRotation;
  bool allowAutorotateToPortrait = true, allowAutorotateToPortraitUpsideDown = true;
  bool allowAutorotateToLandscapeRight = false, allowAutorotateToLandscapeLeft = false;
  bool enableLogging = DevelopmentBuild;
  bool enableDebugUI = DevelopmentBuild;
  // When false, the memo is neither read nor written; entries already in it stay until they are
  // cleared.
  bool cacheVersionStrings = true;
  bool skipKeystoreValidation = false;
  std::optional<std::vector<std::string>> androidScriptingDefineSymbols = std::vector<std::string>{};
  std::optional<std::vector<std::string>> iosScriptingDefineSymbols = std::vector<std::string>{};
  std::optional<std::vector<std::string>> sharedScriptingDefineSymbols = std::vector<std::string>{};
  // Both the list and each entry can be empty. Validation creates the list and removes the empty
  // entries, as well as any for Android or iOS.
  std::optional<std::vector<std::optional<PlatformScriptingDefineSymbols>>> extraPlatformScriptingDefineSymbols =
      std::vector<std::optional<PlatformScriptingDefineSymbols>>{};
  std::optional<std::vector<std::optional<PlatformScriptingDefineSymbols>>> lastAppliedManagedSymbols =
      std::vector<std::optional<PlatformScriptingDefineSymbols>>{};
  bool emitBuildModeSymbol = false;
  // Local time as text, written by Stamp; empty until the first stamped change.
  std::optional<std::string> lastModifiedTimestamp;

  // Carries the old number, then the new one. The build mode event uses the same order.
  engine::Event<int, int> OnBuildNumberChanged;
  engine::Event<int, int> OnLocalVersionChanged;
  engine::Event<BuildMode, BuildMode> OnBuildModeChanged;
  engine::Event<bool> OnTestModeChanged;
  engine::Event<const std::string&> OnVersionSaved;
  engine::Event<const std::string&> OnVersionLoadFailed;

  BuildMode GetBuildMode() const { return buildMode; }
  void SetBuildMode(BuildMode mode);
  bool IsTestMode() const { return isTestMode; }
  void SetIsTestMode(bool value);
  bool IsDevelopment() const { return buildMode == BuildMode::Development; }
  bool IsMarketing() const { return buildMode == BuildMode::Marketing; }
  bool IsProduction() const { return buildMode == BuildMode::Production; }
  bool ShouldEnableLogging() const;
  bool ShouldShowDebugUI() const;
  std::string GetBuildModeDisplayName() const { return DisplayName(buildMode); }
  // May return null, so check it before use.
  const VersionInfo* GetCurrentPlatformVersion() const { return GetPlatformVersion(engine::DeviceInfo::Platform()); }
  const VersionInfo* GetPlatformVersion(engine::Platform platform) const;

  // Not const, because the result may be stored in the memo.
  std::string FormatNumber(int number, int padding);
  std::string GetVersionString(int buildNumberPadding);
  std::string GetVersionWithLocalString(int buildNumberPadding, int localVersionPadding);
  int GetLocalResourceVersion();
  bool LoadVersionFromResource();
  bool IsValid() const;
  void RepairConfiguration();
  void ValidateVersionInfo();
  // Run when the asset is edited: validation, then the memo is cleared.
  void OnValidate();
  void ResetToDefaults();
  void ClearVersionCache();
  void SafeClearCache();

  std::vector<std::string> GetScriptingDefineSymbols(engine::Platform platform) const;
  std::vector<std::string> GetSharedScriptingDefineSymbols() const;
  // Not const either: an absent list is created so that a reference can be returned.
  const std::vector<std::optional<PlatformScriptingDefineSymbols>>& ExtraPlatformScriptingDefineSymbols();
  const std::vector<std::optional<PlatformScriptingDefineSymbols>>& LastAppliedManagedSymbolEntries();
  const std::vector<std::string>& SharedScriptingDefineSymbols();
  void ValidateScriptingDefineSymbols();
  // Returns true only if the target's content was replaced; a null target gives false.
  static bool ReplaceSymbolList(std::vector<std::string>* target, const std::vector<std::string>* symbols);
  static std::vector<std::string> NormalizeSymbols(const std::vector<std::string>* symbols);
  // None when empty or unparsable; seconds since the epoch in local time otherwise.
  std::optional<std::tm> LastModified() const;
  std::size_t MemoSize() const { return memo_.size(); }

 private:
  // Never null: an absent version for the running platform is created with the defaults.
  VersionInfo* CurrentVersionMutable();
  void Stamp();
  // A text with the numbers it was built from. A value of -1 marks a number that plays no part in
  // that entry's check.
  struct MemoEntry {
    std::string text;
    int build = -1;
    int local = -1;
  };
  // The prefixes "fmt_", "version_" and "full_" keep the three kinds of text apart in this one
  // map.
  std::map<std::string, MemoEntry> memo_;
};

}  // namespace CoreModules::BuildPipelineSystem
