/*
 * Sends vibrations to the haptic kit behind one shared time stamp, the next moment a light or
 * medium one may play. Every call asks the player's switch first, so a muted call leaves that
 * stamp untouched.
 */
#include "feel/director/HapticService.h"

#include "feel/director/MomentTable.h"
#include "kits/haptics/HapticHelper.h"

namespace Quorvel::Feel {

using HapticKit::HapticHelper;
using HapticKit::HapticIntensity;
using HapticKit::HapticType;

HapticService::HapticService(float cooldown) : _cooldown(cooldown > 0.0f ? cooldown : 0.0f) {}

bool HapticService::Enabled() const { return HapticHelper::IsEnabled(); }

void HapticService::Prewarm() { HapticHelper::Prewarm(); }

void HapticService::Play(HapticStrength strength) {
  if (!Enabled()) return;
  const float now = detail::UnscaledNow();
  // Handled before the cooldown test. With a cooldown of 0.06, a light one at 10.00 blocks a
  // medium one until 10.06; a heavy one at 10.03 still plays and moves the limit to 10.09.
  if (strength == HapticStrength::Heavy) {
    _nextAllowedTime = now + _cooldown;
    HapticHelper::Play(HapticType::Heavy, HapticIntensity::High);
    return;
  }
  if (now < _nextAllowedTime) return;
  _nextAllowedTime = now + _cooldown;
  if (strength == HapticStrength::Medium) {
    HapticHelper::Play(HapticType::Medium, HapticIntensity::Default);
  } else if (strength == HapticStrength::Light) {
    HapticHelper::Play(HapticType::Light, HapticIntensity::Low);
  }
}

void HapticService::PlayPattern(bool success) {
  if (!Enabled()) return;
  _nextAllowedTime = detail::UnscaledNow() + _cooldown;
  if (success) {
    HapticHelper::PlayPattern(HapticKit::HapticPattern::LevelComplete());
  } else {
    HapticHelper::Play(HapticType::Error, HapticIntensity::Default);
  }
}

}  // namespace Quorvel::Feel
