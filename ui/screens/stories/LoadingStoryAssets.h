#pragma once
// The logo's configuration from the assets: "config/LoadingStoryConfig.json" over the shared
// code defaults, and one definition per story whose asset exists
// ("config/CannonShotStoryConfig.json", "config/ShatterRewindStoryConfig.json",
// "config/FireworksParadeStoryConfig.json"). Colours and 2D points keep their code defaults.

#include <memory>

#include "ui/screens/stories/LoadingStoryConfig.h"

class CannonShotStoryConfig;
class ShatterRewindStoryConfig;
class FireworksParadeStoryConfig;

// Each number of an asset held to a sound range once read (warning when clamped).
void SanitizeConfig(LoadingStoryConfig& config);
void SanitizeConfig(CannonShotStoryConfig& config);
void SanitizeConfig(ShatterRewindStoryConfig& config);
void SanitizeConfig(FireworksParadeStoryConfig& config);

class LoadingStoryAssets {
 public:
  static std::shared_ptr<LoadingStoryConfig> Load();
};
