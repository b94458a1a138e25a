#pragma once
// Remote overrides of the haptic kit: a global intensity multiplier, a cooldown override
// (negative: none) and a force-off switch.

#include "engine/delegates/Delegate.h"

namespace HapticKit::RemoteConfig {

class IHapticRemoteConfig {
 public:
  virtual ~IHapticRemoteConfig() = default;
  virtual float GlobalIntensityMultiplier() = 0;
  virtual float GlobalCooldownOverrideMs() = 0;
  virtual bool ForceDisableHaptics() = 0;
  virtual void FetchAsync(engine::Action<> onComplete) = 0;
};

}  // namespace HapticKit::RemoteConfig
