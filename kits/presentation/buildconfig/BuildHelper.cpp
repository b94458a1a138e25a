/*
 * Fills a BuildConfiguration from JSON and serves it through one process-wide cached pointer.
 * GetConfig loads on first use, and the mode, test and version getters go through it, so any of
 * them can trigger the load. SetConfig and ClearCache replace or drop the cached pointer, while
 * callers that already hold the old configuration keep it alive. The getters have fallback values
 * for the case where GetConfig returns null.
 */
#include "kits/presentation/buildconfig/BuildHelper.h"

#include "engine/resources/ConfigFields.h"
#include "engine/resources/Resources.h"
#include "kits/presentation/buildconfig/BuildLog.h"

namespace CoreModules::BuildPipelineSystem {

QV_CONFIG_FIELDS(VersionInfo, versionName, buildNumber);

namespace {

// Returned by reference so that GetConfig, SetConfig and ClearCache all assign to the same slot;
// it starts null.
std::shared_ptr<BuildConfiguration>& Cached() {
  static std::shared_ptr<BuildConfiguration> config;
  return config;
}

// An absent key leaves the slot as it was, possibly empty. A present key starts from the existing
// value, or a default one, and always leaves the slot filled.
void ReadVersion(const nlohmann::json& json, const char* key, std::optional<VersionInfo>& slot) {
  if (!json.contains(key)) return;
  VersionInfo v = slot ? *slot : VersionInfo{};
  engine::ReadConfigField(json, key, v);
  slot = v;
}

// Works like ReadVersion: an absent key and an empty list stay distinct, since only a present key
// engages the optional.
void ReadList(const nlohmann::json& json, const char* key, std::optional<std::vector<std::string>>& slot) {
  if (!json.contains(key)) return;
  std::vector<std::string> list = slot ? *slot : std::vector<std::string>{};
  engine::ReadConfigField(json, key, list);
  slot = std::move(list);
}

}  // namespace

void BuildHelper::ReadJson(const nlohmann::json& j, BuildConfiguration& c) {
  engine::ReadConfigField(j, "buildMode", c.buildMode);
  engine::ReadConfigField(j, "isTestMode", c.isTestMode);
  ReadVersion(j, "androidVersion", c.androidVersion);
  ReadVersion(j, "iosVersion", c.iosVersion);
  engine::ReadConfigField(j, "localVersion", c.localVersion);
  engine::ReadConfigField(j, "architectureConfig", c.architectureConfig);
  engine::ReadConfigField(j, "buildAppBundle", c.buildAppBundle);
  engine::ReadConfigField(j, "productName", c.productName);
  engine::ReadConfigField(j, "companyName", c.companyName);
  engine::ReadConfigField(j, "androidPackageName", c.androidPackageName);
  engine::ReadConfigField(j, "iosBundleIdentifier", c.iosBundleIdentifier);
  engine::ReadConfigField(j, "defaultOrientation", c.defaultOrientation);
  engine::ReadConfigField(j, "enableLogging", c.enableLogging);
  engine::ReadConfigField(j, "enableDebugUI", c.enableDebugUI);
  engine::ReadConfigField(j, "cacheVersionStrings", c.cacheVersionStrings);
  engine::ReadConfigField(j, "emitBuildModeSymbol", c.emitBuildModeSymbol);
  ReadList(j, "androidScriptingDefineSymbols", c.androidScriptingDefineSymbols);
  ReadList(j, "iosScriptingDefineSymbols", c.iosScriptingDefineSymbols);
  ReadList(j, "sharedScriptingDefineSymbols", c.sharedScriptingDefineSymbols);
  if (j.contains("lastModifiedTimestamp")) {
    std::string stamp;
    // Read through a local string, because the configuration's own field is assigned only when the
    // key exists.
    engine::ReadConfigField(j, "lastModifiedTimestamp", stamp);
    c.lastModifiedTimestamp = stamp;
  }
  // What the asset says is checked like an edit would be.
  c.OnValidate();
}

// The returned object is the cached one, not a copy, so edits by one caller reach all later ones.
// Only success is cached; after a failure the next call tries the resource again and logs again.
std::shared_ptr<BuildConfiguration> BuildHelper::GetConfig() {
  auto& cached = Cached();
  if (cached) return cached;
  if (auto json = engine::Resources::LoadConfigJson(CONFIG_RESOURCE_PATH)) {
    auto config = std::make_shared<BuildConfiguration>();
    // JSON that is not an object, such as a bare list, counts as found: the default configuration
    // is cached and ReadJson, with its validation, is skipped.
    if (json->is_object()) ReadJson(*json, *config);
    cached = config;
    return cached;
  }
  BuildLog::Error("[BuildHelper] BuildConfiguration not found at Resources/BuildConfiguration");
  return nullptr;
}

// Passing null has the same effect as ClearCache: the next GetConfig loads the asset again.
void BuildHelper::SetConfig(std::shared_ptr<BuildConfiguration> config) { Cached() = std::move(config); }

BuildMode BuildHelper::GetBuildMode() {
  auto c = GetConfig();
  return c ? c->buildMode : FreshBuildMode;
}

bool BuildHelper::IsTestMode() {
  auto c = GetConfig();
  return c ? c->isTestMode : false;
}

std::string BuildHelper::GetVersionString() {
  auto c = GetConfig();
  return c ? c->GetVersionString(BuildConfiguration::DEFAULT_BUILD_PADDING) : "0.0.0";
}

std::string BuildHelper::GetVersionWithLocal() {
  auto c = GetConfig();
  return c ? c->GetVersionWithLocalString(BuildConfiguration::DEFAULT_BUILD_PADDING, BuildConfiguration::DEFAULT_LOCAL_PADDING)
           : "0.0.0";
}

void BuildHelper::ClearCache() { Cached() = nullptr; }

}  // namespace CoreModules::BuildPipelineSystem
