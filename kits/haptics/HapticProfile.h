#pragma once
// A haptic profile: the configuration asset a scene assigns to the manager. The member
// initialisers are the defaults; an asset overrides them field by field (FromJson).

#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/ConfigFields.h"
#include "kits/haptics/GameHapticMapping.h"
#include "kits/haptics/HapticTypes.h"

namespace HapticKit {

struct HapticEventOverride {
  GameHapticEvent gameEvent = GameHapticEvent::GemSelect;
  HapticType overrideType = HapticType::Light;
};
QV_CONFIG_FIELDS(HapticEventOverride, gameEvent, overrideType);

struct HapticTypeCooldown {
  HapticType type = HapticType::Light;
  float cooldownMs = 0.0f;
};
QV_CONFIG_FIELDS(HapticTypeCooldown, type, cooldownMs);

struct HapticProfile {
  float globalIntensityMultiplier = 1.0f;
  bool overridePlayerSettings = false;
  std::vector<HapticEventOverride> eventOverrides;
  std::vector<HapticTypeCooldown> typeCooldowns;
  bool enableCombo = true;
  std::vector<int> comboThresholds{1, 3, 6};
  HapticPattern comboMaxPattern = HapticPattern::Combo();
  float comboResetSeconds = 5.0f;
  bool enableAccessibilityFlash = true;
  engine::Color accessibilityFlashColor{1.0f, 1.0f, 1.0f, 0.35f};
  float accessibilityFlashDuration = 0.12f;

  // Default stays Default; a multiplier that counts as 1 leaves the value alone.
  HapticIntensity ApplyIntensity(HapticIntensity base) const;
  // The first entry's milliseconds for the type, else -1.
  float GetTypeCooldown(HapticType type) const;
  bool TryGetEventOverride(GameHapticEvent gameEvent, HapticType& overrideType) const;
};

// Reads the asset's fields; the colour is a list [r, g, b, a] or an object {"r", "g", "b", "a"}.
void FromJson(const nlohmann::json& json, HapticProfile& profile);

}  // namespace HapticKit
