#pragma once
// Puts each install into one of three test groups for good (stored) and scales explicit
// intensities by the group's multiplier.

#include <array>
#include <cstdint>
#include <string>

#include "engine/format/EnumNames.h"
#include "kits/haptics/HapticTypes.h"

namespace HapticKit::ABTest {

enum class HapticABGroup : std::int32_t { Control = 0, SoftHaptics = 1, StrongHaptics = 2 };
QV_ENUM_NAMES(HapticABGroup, Control, SoftHaptics, StrongHaptics)

class HapticABTest {
 public:
  static constexpr const char* PrefsKey = "HapticKit.ABGroup";
  static constexpr std::array<float, 3> GroupMultipliers{1.0f, 0.6f, 1.4f};

  // Loads the stored group, or draws one, stores it and saves at once.
  void Initialize();
  HapticABGroup Group() const { return _group; }
  std::string GroupName() const;
  float IntensityMultiplier() const;
  void ForceGroup(HapticABGroup group);
  // Deletes the stored key; the group in memory stays.
  void Reset();
  HapticIntensity ApplyToIntensity(HapticIntensity base) const;

 private:
  HapticABGroup _group = HapticABGroup::Control;
};

}  // namespace HapticKit::ABTest
