/*
 * Shows a vibration as a brief flash by driving an image's alpha from routines. A trigger stops
 * the flash under way and starts Flash, which runs Fade up, an optional hold and Fade down. The
 * image is looked up again after each wait, since it may have gone in the meantime.
 */
#include "kits/haptics/ScreenFlashFeedback.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "kits/haptics/HapticManager.h"

namespace HapticKit::Accessibility {

void ScreenFlashFeedback::OnCreate() {
  // An image set by the scene wins over the one on the same object; with neither, the triggers do
  // nothing.
  if (!_flashImage) {
    if (auto* image = GetComponent<engine::UiImage>()) _flashImage = engine::HandleOf(*image);
  }
  if (engine::UiImage* image = _flashImage.Get()) image->color.a = 0.0f;
  HapticManager::EnsureInitialized();
  if (HapticManager* m = HapticManager::Instance()) m->RegisterAccessibilityFeedback(this);
}

engine::Color ScreenFlashFeedback::GetColorForType(HapticType type) const {
  switch (type) {
    case HapticType::Light:
    case HapticType::Soft:
    case HapticType::Peek:
      return _colorLight;
    case HapticType::Heavy:
    case HapticType::Rigid:
      return _colorHeavy;
    case HapticType::Success:
      return _colorSuccess;
    case HapticType::Warning:
      return _colorWarning;
    case HapticType::Error:
    case HapticType::Nope:
      return _colorError;
    case HapticType::Selection:
      return _colorSelect;
    default:
      // Medium, Pop, CustomLong and values outside the enumeration end up here.
      return _colorMedium;
  }
}

void ScreenFlashFeedback::TriggerFeedback(HapticType type) {
  if (_isActive && _flashImage) TriggerFeedback(type, GetColorForType(type), _fadeOutDuration);
}

void ScreenFlashFeedback::TriggerFeedback(HapticType, const engine::Color& flashColor, float) {
  if (!_isActive || !_flashImage) return;
  // Without this, the old and new flash would both write the same image's colour.
  StopAllRoutines();
  StartRoutine(Flash(flashColor));
}

engine::Routine ScreenFlashFeedback::Fade(float from, float to, engine::Color base, float duration) {
  // Jumps straight to the end value, which also keeps a zero duration out of the division below.
  if (duration <= 0.0f) {
    if (engine::UiImage* image = _flashImage.Get()) image->color = engine::Color(base.r, base.g, base.b, to);
    co_return;
  }
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    elapsed += engine::Time::UnscaledDeltaTime();
    engine::UiImage* image = _flashImage.Get();
    if (!image) co_return;
    // A frame of 80 ms in a 50 ms fade is clamped to 1, and the end value is then used itself,
    // free of interpolation rounding.
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    image->color = engine::Color(base.r, base.g, base.b, t >= 1.0f ? to : from + (to - from) * t);
  }
}

// The colour is taken by value because the routine outlives the trigger call, whose reference may
// no longer be valid.
engine::Routine ScreenFlashFeedback::Flash(engine::Color color) {
  co_await Fade(0.0f, color.a, color, _fadeInDuration);
  if (_holdDuration > 0.0f) co_await engine::WaitRealSeconds(_holdDuration);
  co_await Fade(color.a, 0.0f, color, _fadeOutDuration);
  if (engine::UiImage* image = _flashImage.Get()) image->color.a = 0.0f;
}

}  // namespace HapticKit::Accessibility
