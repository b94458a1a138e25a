#pragma once
// Three game-side vibration strengths on the haptic kit with one shared cooldown: a heavy
// vibration and the level patterns always pass (and restart the cooldown); light and medium
// ones wait for it. Nothing plays, and the cooldown stays, while the player's switch is off.
// Unscaled time. On the desktop the kit plays on its logging provider.

#include "engine/format/EnumNames.h"

namespace Quorvel::Feel {

enum class HapticStrength : int { Light = 0, Medium = 1, Heavy = 2 };
QV_ENUM_NAMES(HapticStrength, Light, Medium, Heavy)

class HapticService {
 public:
  // Negative: 0.
  explicit HapticService(float cooldown);

  bool Enabled() const;
  void Prewarm();
  void Play(HapticStrength strength);
  void PlayPattern(bool success);
  float NextAllowedTime() const { return _nextAllowedTime; }

 private:
  float _cooldown;
  float _nextAllowedTime = 0.0f;
};

}  // namespace Quorvel::Feel
