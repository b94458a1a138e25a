/*
 * Assigns the player to a test group once, stores it in the preferences and scales vibration
 * intensity by the group's multiplier.
 */
#include "kits/haptics/HapticABTest.h"

#include "engine/math/Random.h"
#include "engine/storage/StoredPreferences.h"

namespace HapticKit::ABTest {

void HapticABTest::Initialize() {
  if (!engine::StoredPreferences::HasKey(PrefsKey)) {
    // Drawn only when no group is stored, then saved at once, so later launches read the same
    // group back.
    _group = static_cast<HapticABGroup>(engine::Random::Default().Range(0, 3));
    engine::StoredPreferences::SetInt(PrefsKey, static_cast<int>(_group));
    engine::StoredPreferences::Save();
    return;
  }
  _group = static_cast<HapticABGroup>(engine::StoredPreferences::GetInt(PrefsKey, 0));
}

std::string HapticABTest::GroupName() const {
  const auto name = engine::EnumName(_group);
  return name ? std::string(*name) : std::to_string(static_cast<int>(_group));
}

float HapticABTest::IntensityMultiplier() const {
  const auto index = static_cast<std::int32_t>(_group);
  // A stored number without a multiplier leaves the intensity unscaled.
  if (index < 0 || index >= static_cast<std::int32_t>(GroupMultipliers.size())) return 1.0f;
  return GroupMultipliers[static_cast<std::size_t>(index)];
}

void HapticABTest::ForceGroup(HapticABGroup group) {
  _group = group;
  engine::StoredPreferences::SetInt(PrefsKey, static_cast<int>(group));
  engine::StoredPreferences::Save();
}

// Only the stored value goes; the current group stays in use until Initialize draws a new one.
void HapticABTest::Reset() { engine::StoredPreferences::DeleteKey(PrefsKey); }

HapticIntensity HapticABTest::ApplyToIntensity(HapticIntensity base) const {
  const float m = IntensityMultiplier();
  // Default is returned untouched, as is any base when the multiplier counts as one.
  if (base == HapticIntensity::Default || MultiplierCountsAsOne(m)) return base;
  return SnapIntensity(m, base);
}

}  // namespace HapticKit::ABTest
