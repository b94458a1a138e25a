/*
 * Clamps the replay settings to their ranges, loads them from the config asset, and keeps two
 * yes-or-no switches in the stored preferences. Loading yields a shared config or null, while each
 * change of a switch is saved at once.
 */
#include "meta/replay/ReplayCaptureConfig.h"

#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"

namespace Quorvel::Replay {

using engine::StoredPreferences;

void SanitizeConfig(ReplayCaptureConfig& c) {
  using engine::ClampConfigField;
  ClampConfigField("minLevelIndex", c.minLevelIndex, 0, 100000);
  // A value of 5000 seconds, for example, becomes 3600.
  ClampConfigField("maxRecordSeconds", c.maxRecordSeconds, 0.0f, 3600.0f);
  ClampConfigField("maxRecordingsPerSession", c.maxRecordingsPerSession, 0, 100000);  // 0: no cap
  ClampConfigField("minSystemMemoryMB", c.minSystemMemoryMB, 0, 1048576);
  // The share-waiting popup holds the player this long.
  ClampConfigField("minWaitPopupSeconds", c.minWaitPopupSeconds, 0.0f, 10.0f);
  // The same range as ClampThumbnailWidth in the header; change both together.
  ClampConfigField("previewThumbnailWidth", c.previewThumbnailWidth, 120, 1440);
}

std::shared_ptr<ReplayCaptureConfig> ReplayCaptureConfig::Load() {
  // Starts from the struct's defaults, so fields the asset leaves out keep them.
  auto config = std::make_shared<ReplayCaptureConfig>();
  if (!engine::Resources::TryLoadConfig(ResourceName, *config)) return nullptr;
  return config;
}

// A key never stored reads as 0, so both switches start off.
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

// Removes both keys before a single save, after which both switches read false.
void ReplayPreferences::Clear() {
  StoredPreferences::DeleteKey(DisabledKey);
  StoredPreferences::DeleteKey(DeniedKey);
  StoredPreferences::Save();
}

}  // namespace Quorvel::Replay
