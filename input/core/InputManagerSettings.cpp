/*
 * Builds, resets, clamps and checks the settings. OnValidate silently repairs values in place,
 * while Validate changes no setting and only reports. The two are independent: neither calls the
 * other, and Validate accepts some values that OnValidate would raise.
 */
#include "input/core/InputManagerSettings.h"

#include <algorithm>

namespace CoreModules::InputManagerSystem {

std::shared_ptr<InputManagerSettings> InputManagerSettings::CreateDefault() {
  return std::make_shared<InputManagerSettings>();
}

// Assigning a fresh object restores every field to its initializer in the header, including the
// camera handle and the layer mask, while references to this instance stay valid.
void InputManagerSettings::ResetToDefault() { *this = InputManagerSettings{}; }

void InputManagerSettings::OnValidate() {
  _raycastDistance = std::max(1.0f, _raycastDistance);
  // Clamped at both ends: 0 becomes 0.05 and 2 becomes 1. Fields that go through std::max have a
  // floor but no ceiling.
  _tapMaxDuration = std::clamp(_tapMaxDuration, 0.05f, 1.0f);
  _tapMaxDistance = std::max(5.0f, _tapMaxDistance);
  _multiTapInterval = std::clamp(_multiTapInterval, 0.1f, 0.5f);
  _dragThreshold = std::max(5.0f, _dragThreshold);
  _dragSmoothTime = std::max(0.01f, _dragSmoothTime);
  _swipeMinDistance = std::max(50.0f, _swipeMinDistance);
  _swipeMaxDuration = std::max(0.1f, _swipeMaxDuration);
  _swipeMinVelocity = std::max(100.0f, _swipeMinVelocity);
  _swipeDirectionTolerance = std::clamp(_swipeDirectionTolerance, 15.0f, 45.0f);
  _holdMinDuration = std::max(0.3f, _holdMinDuration);
  _holdMaxDistance = std::max(5.0f, _holdMaxDistance);
  _holdMaxDuration = std::max(0.0f, _holdMaxDuration);
  _pinchThreshold = std::max(5.0f, _pinchThreshold);
  _pinchSmoothTime = std::max(0.01f, _pinchSmoothTime);
  _rotateThreshold = std::max(1.0f, _rotateThreshold);
  _rotateSmoothTime = std::max(0.01f, _rotateSmoothTime);
}

bool InputManagerSettings::Validate(std::string& errorMessage) const {
  struct Rule {
    bool broken;
    const char* message;
  };
  // All conditions are evaluated up front, and table order decides which message wins when several
  // are broken. The limits are looser than the clamps above: a tap duration of 0.01 passes here,
  // though OnValidate would lift it to 0.05.
  const Rule rules[] = {
      {_tapMaxDuration <= 0.0f, "Tap max duration phải lớn hơn 0"},
      {_tapMaxDistance < 0.0f, "Tap max distance không được âm"},
      {_dragThreshold < 0.0f, "Drag threshold không được âm"},
      {_swipeMinDistance <= 0.0f, "Swipe min distance phải lớn hơn 0"},
      {_swipeMinVelocity < 0.0f, "Swipe min velocity không được âm"},
      {_holdMinDuration <= 0.0f, "Hold min duration phải lớn hơn 0"},
  };
  for (const Rule& rule : rules) {
    if (rule.broken) {
      errorMessage = rule.message;
      return false;
    }
  }
  // Success wipes any text left from an earlier failure.
  errorMessage.clear();
  return true;
}

}  // namespace CoreModules::InputManagerSystem
