#pragma once
// Counts successes in a row and turns the streak into a vibration that escalates: a medium
// tap, a heavy tap, and at the top level a pattern. The streak expires after a quiet spell.

#include <array>
#include <vector>

#include "kits/haptics/HapticTypes.h"

namespace HapticKit {

struct HapticComboResult {
  int Streak = 0;
  int Level = 0;
  bool UsePattern = false;
  HapticType Type = HapticType::Light;
  HapticIntensity Intensity = HapticIntensity::Default;
  HapticPattern Pattern;
};

class HapticComboTracker {
 public:
  static constexpr std::array<HapticType, 3> ComboTypes{HapticType::Light, HapticType::Medium, HapticType::Heavy};
  static const std::vector<int>& DefaultThresholds();
  static constexpr float DefaultResetSeconds = 5.0f;

  int Streak() const { return _streak; }
  // Null thresholds mean the built-in 1, 3, 6.
  void Configure(const std::vector<int>* thresholds, float resetSeconds);
  HapticComboResult RecordCorrect(const HapticPattern& maxPattern);
  void Reset();

 private:
  void CheckAutoReset(float now);
  int GetComboLevel() const;
  static HapticIntensity IntensityForLevel(int level);

  int _streak = 0;
  float _lastCorrectTime = 0.0f;
  float _resetSeconds = DefaultResetSeconds;
  std::vector<int> _thresholds = DefaultThresholds();
};

}  // namespace HapticKit
