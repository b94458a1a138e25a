#include "meta/replay/ReplayCaptureConfig.h"

#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"

namespace Quorvel::Replay {

using engine::StoredPreferences;

std::shared_ptr<ReplayCaptureConfig> ReplayCaptureConfig::Load() {
  auto config = std::make_shared<ReplayCaptureConfig>();
  if (!engine::Resources::TryLoadConfig(ResourceName, *config)) return nullptr;
  return config;
}

bool ReplayPreferences::DisabledByPlayer() { return StoredPreferences::GetInt(DisabledKey, 0) == 1; }
bool ReplayPreferences::PermissionDenied() { return StoredPreferences::GetInt(DeniedKey, 0) == 1; }

void ReplayPreferences::SetDisabledByPlayer(bool value) {
  StoredPreferences::SetInt(DisabledKey, value ? 1 : 0);
  StoredPreferences::Save();
}

void ReplayPreferences::SetPermissionDenied(bool value) {
  StoredPreferences::SetInt(DeniedKey, value ? 1 : 0);
  StoredPreferences::Save();
}

void ReplayPreferences::Clear() {
  StoredPreferences::DeleteKey(DisabledKey);
  StoredPreferences::DeleteKey(DeniedKey);
  StoredPreferences::Save();
}

}  // namespace Quorvel::Replay
