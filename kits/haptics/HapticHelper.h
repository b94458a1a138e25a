#pragma once
// The one door game code uses for vibrations: every call fetches the manager (making it on
// first use) and forwards.

#include <string>

#include "kits/haptics/HapticManager.h"

namespace HapticKit {

class HapticHelper {
 public:
  static HapticManager* Manager() { return HapticManager::Instance(); }

  static void Play(HapticType type, HapticIntensity intensity = HapticIntensity::Default);
  static void PlayPattern(const HapticPattern& pattern);
  static void Cancel();
  static void Prewarm();
  static void StartContinuous(HapticType type = HapticType::Selection, float intervalMs = 50.0f,
                              HapticIntensity intensity = HapticIntensity::Low);
  static void StopContinuous();

  // The static mapping is read directly: a profile's event overrides do not apply here.
  static void GemSelect();
  static void GemDrop();
  static void GemCorrect();
  static void InvalidMove();
  static void ColorComplete();
  static void LevelFail();
  static void BoosterActivate();
  static void BoosterEffect();
  static void ButtonTap();
  static void MenuOpen();
  static void TabSwitch();
  static void LowMoves();
  static void LowTime();
  static void ComboGemCorrect();
  // The three-pulse pattern, not the mapping's Success.
  static void LevelComplete();
  static void Combo();
  static void Pop();
  static void Peek();
  static void Nope();

  static void SetEnabled(bool value);
  static void Toggle();
  static bool IsEnabled();
  static void SetProfile(std::shared_ptr<HapticProfile> profile);
  static void SetAccessibilityMode(bool enabled);
  static void SetRemoteConfig(std::shared_ptr<IHapticRemoteConfig> config);
  static void ResetCombo();
  // "Control", "SoftHaptics" or "StrongHaptics".
  static std::string GetABGroup();
  static void ForceABGroup(HapticABGroup group);
  static void Vibrate(int durationMs);
};

}  // namespace HapticKit
