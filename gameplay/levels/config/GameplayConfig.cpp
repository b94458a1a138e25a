#include "gameplay/levels/config/GameplayConfig.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Quorvel::Flow {

GameplayConfig GameplayConfig::Load() {
  GameplayConfig config;
  if (!engine::Resources::TryLoadConfig(ResourceName, config)) {
    engine::Log::Warning("[Gameplay] GameplayConfig asset missing or unreadable; using the code defaults.");
  }
  return config;
}

}  // namespace Quorvel::Flow
