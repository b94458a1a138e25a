/*
 * Keeps three overrides in stored preferences under fixed keys. The getters supply a default for a
 * missing key, and the setters save straight after writing.
 */
#include "kits/haptics/PlayerPrefsRemoteConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/StoredPreferences.h"

namespace HapticKit::RemoteConfig {

using engine::StoredPreferences;

float PlayerPrefsRemoteConfig::GlobalIntensityMultiplier() {
  return StoredPreferences::GetFloat(KeyIntensity, DefaultIntensity);
}

float PlayerPrefsRemoteConfig::GlobalCooldownOverrideMs() {
  return StoredPreferences::GetFloat(KeyCooldown, DefaultCooldown);
}

// Only a stored 1 forces haptics off; a missing key or another number leaves them on.
bool PlayerPrefsRemoteConfig::ForceDisableHaptics() { return StoredPreferences::GetInt(KeyForceOff, 0) == 1; }

void PlayerPrefsRemoteConfig::FetchAsync(engine::Action<> onComplete) {
  if (onComplete) onComplete();
}

void PlayerPrefsRemoteConfig::SetIntensityOverride(float value) {
  // NaN is caught first because the clamp would let it through; it is stored as 1, while 3 becomes
  // 2 and -1 becomes 0.
  StoredPreferences::SetFloat(KeyIntensity, std::isnan(value) ? DefaultIntensity : std::clamp(value, 0.0f, 2.0f));
  StoredPreferences::Save();
}

void PlayerPrefsRemoteConfig::SetCooldownOverride(float ms) {
  StoredPreferences::SetFloat(KeyCooldown, ms);
  StoredPreferences::Save();
}

void PlayerPrefsRemoteConfig::SetForceDisable(bool value) {
  StoredPreferences::SetInt(KeyForceOff, value ? 1 : 0);
  StoredPreferences::Save();
}

// Deleting the keys brings the getters back to their own defaults: 1, -1 and false.
void PlayerPrefsRemoteConfig::ResetAll() {
  StoredPreferences::DeleteKey(KeyIntensity);
  StoredPreferences::DeleteKey(KeyCooldown);
  StoredPreferences::DeleteKey(KeyForceOff);
  StoredPreferences::Save();
}

}  // namespace HapticKit::RemoteConfig
