#pragma once
// Remote overrides read from stored preferences at every use, so whoever writes the keys (an
// integration receiving remote configuration, a debug tool) changes the kit at once.

#include "kits/haptics/IHapticRemoteConfig.h"

namespace HapticKit::RemoteConfig {

class PlayerPrefsRemoteConfig final : public IHapticRemoteConfig {
 public:
  static constexpr const char* KeyIntensity = "HapticKit.Remote.Intensity";
  static constexpr const char* KeyCooldown = "HapticKit.Remote.Cooldown";
  static constexpr const char* KeyForceOff = "HapticKit.Remote.ForceOff";
  static constexpr float DefaultIntensity = 1.0f;
  static constexpr float DefaultCooldown = -1.0f;

  float GlobalIntensityMultiplier() override;
  float GlobalCooldownOverrideMs() override;
  bool ForceDisableHaptics() override;
  // Fetches nothing; calls back at once.
  void FetchAsync(engine::Action<> onComplete) override;

  static void SetIntensityOverride(float value);  // kept within 0..2
  static void SetCooldownOverride(float ms);
  static void SetForceDisable(bool value);
  static void ResetAll();
};

}  // namespace HapticKit::RemoteConfig
