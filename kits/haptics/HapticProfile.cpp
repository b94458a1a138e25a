/*
 * Answers a profile's lookups and fills a profile from JSON. The lookups scan their lists from the
 * front, so the first of two entries for the same key wins. Loading writes into whatever profile
 * it is given, field by field, and parses the flash colour by hand because it may come in two
 * shapes.
 */
#include "kits/haptics/HapticProfile.h"

#include "engine/log/Log.h"

namespace HapticKit {

// Default is -1 and must leave before the multiplication, where it would be clamped up to Low.
// With 0.5 and High, 127.5 rounds to 128 and gives Medium.
HapticIntensity HapticProfile::ApplyIntensity(HapticIntensity base) const {
  if (base == HapticIntensity::Default || MultiplierCountsAsOne(globalIntensityMultiplier)) return base;
  return SnapIntensity(globalIntensityMultiplier, base);
}

float HapticProfile::GetTypeCooldown(HapticType type) const {
  for (const auto& c : typeCooldowns) {
    if (c.type == type) return c.cooldownMs;
  }
  // A negative answer keeps "no entry" apart from a listed cooldown of 0.
  return -1.0f;
}

bool HapticProfile::TryGetEventOverride(GameHapticEvent gameEvent, HapticType& overrideType) const {
  for (const auto& o : eventOverrides) {
    if (o.gameEvent == gameEvent) {
      overrideType = o.overrideType;
      return true;
    }
  }
  // The output is written on a miss too, so only the return value tells a miss from a real
  // override to Light.
  overrideType = HapticType::Light;
  return false;
}

void FromJson(const nlohmann::json& j, HapticProfile& p) {
  engine::ReadConfigField(j, "globalIntensityMultiplier", p.globalIntensityMultiplier);
  engine::ReadConfigField(j, "overridePlayerSettings", p.overridePlayerSettings);
  engine::ReadConfigField(j, "eventOverrides", p.eventOverrides);
  engine::ReadConfigField(j, "typeCooldowns", p.typeCooldowns);
  engine::ReadConfigField(j, "enableCombo", p.enableCombo);
  engine::ReadConfigField(j, "comboThresholds", p.comboThresholds);
  engine::ReadConfigField(j, "comboMaxPattern", p.comboMaxPattern);
  engine::ReadConfigField(j, "comboResetSeconds", p.comboResetSeconds);
  engine::ReadConfigField(j, "enableAccessibilityFlash", p.enableAccessibilityFlash);
  engine::ReadConfigField(j, "accessibilityFlashDuration", p.accessibilityFlashDuration);
  if (!j.is_object()) return;
  const auto it = j.find("accessibilityFlashColor");
  if (it == j.end()) return;
  std::vector<float> channels;
  bool ok = true;
  if (it->is_array() && it->size() == 4) {
    for (const auto& c : *it) {
      if (!c.is_number()) {
        ok = false;
        break;
      }
      channels.push_back(c.get<float>());
    }
  } else if (it->is_object()) {
    // The fixed key order lines the channels up with the colour's constructor, whatever order the
    // object lists them in.
    for (const char* k : {"r", "g", "b", "a"}) {
      const auto c = it->find(k);
      if (c == it->end() || !c->is_number()) {
        ok = false;
        break;
      }
      channels.push_back(c->get<float>());
    }
  } else {
    ok = false;
  }
  if (!ok) {
    engine::Log::Warning("[HapticKit] HapticProfile: 'accessibilityFlashColor' is not a colour; the default is kept");
    return;
  }
  // Both accepted shapes have delivered exactly four numbers here, so the indices are in range; a
  // partly read colour never reaches the profile.
  p.accessibilityFlashColor = engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace HapticKit
