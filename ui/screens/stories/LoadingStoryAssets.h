#pragma once
// The logo's configuration from the assets: "config/LoadingStoryConfig.json" over the shared
// code defaults, and one definition per story whose asset exists
// ("config/CannonShotStoryConfig.json", "config/ShatterRewindStoryConfig.json",
// "config/FireworksParadeStoryConfig.json"). Colours and 2D points keep their code defaults.

#include <memory>

#include "ui/screens/stories/LoadingStoryConfig.h"

class LoadingStoryAssets {
 public:
  static std::shared_ptr<LoadingStoryConfig> Load();
};
