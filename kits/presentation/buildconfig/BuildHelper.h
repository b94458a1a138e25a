#pragma once
// The build's configuration asset "BuildConfiguration", loaded once from the engine's
// resources, and the mode and version texts read from it.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "kits/presentation/buildconfig/BuildConfiguration.h"

namespace CoreModules::BuildPipelineSystem {

class BuildHelper {
 public:
  static constexpr const char* CONFIG_RESOURCE_PATH = "BuildConfiguration";

  // Null (logged, tried again on the next call) when the asset is missing.
  static std::shared_ptr<BuildConfiguration> GetConfig();
  static void SetConfig(std::shared_ptr<BuildConfiguration> config);
  // A missing asset reads the fresh mode: Development in development builds, else Production.
  static BuildMode GetBuildMode();
  static bool IsDevelopment() { return GetBuildMode() == BuildMode::Development; }
  static bool IsTesting() { return GetBuildMode() == BuildMode::Testing; }
  static bool IsMarketing() { return GetBuildMode() == BuildMode::Marketing; }
  static bool IsProduction() { return GetBuildMode() == BuildMode::Production; }
  static bool IsTestMode();
  static std::string GetVersionString();
  static std::string GetVersionWithLocal();
  static void ClearCache();

  // Reads an asset's JSON over a configuration's defaults (field by field).
  static void ReadJson(const nlohmann::json& json, BuildConfiguration& config);
};

}  // namespace CoreModules::BuildPipelineSystem
