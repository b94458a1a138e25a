#include "gameplay/cannon/CannonConfig.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Gameplay {

void CannonTuning::OnValidate() {
  if (minElevation > maxElevation) minElevation = maxElevation;
}

std::shared_ptr<CannonConfig> CannonConfig::Load() {
  auto config = std::make_shared<CannonConfig>();
  if (!engine::Resources::TryLoadConfig(ResourceName, *config)) {
    engine::Log::Warning("[Cannon] CannonConfig asset missing or unreadable; using the code defaults.");
  }
  config->OnValidate();
  return config;
}

}  // namespace Quorvel::Gameplay
