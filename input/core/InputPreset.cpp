/*
 * Checks a preset's values and copies them into an input manager's configuration. The two steps
 * are independent: ApplyToInputManager does not call Validate, so a caller that wants bad
 * thresholds stopped validates first, as InputPresetApplier does.
 */
#include "input/core/InputPreset.h"

#include "engine/devices/Screen.h"
#include "input/core/InputManager.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Configuration {

// The screen size is read once, here; the rectangle does not follow a later change of resolution.
InputPreset::InputPreset()
    : boundsRect(0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())) {}

bool InputPreset::Validate(std::string& errorMessage) const {
  // Cleared first, so a message left by an earlier call cannot outlive a successful check.
  errorMessage.clear();
  const auto fail = [&errorMessage](const char* message) {
    errorMessage = message;
    return false;
  };
  if (enableTap) {
    if (tapMaxDuration <= 0.0f) return fail("Tap max duration phải > 0!");
    if (tapMaxDistance <= 0.0f) return fail("Tap max distance phải > 0!");
  } else if (!enableDrag && !enableSwipe && !enableHold && !enablePinch && !enableRotate) {
    // Reached only with tap off, because an enabled tap already meets the rule that at least one
    // gesture is on.
    return fail("Ít nhất một gesture phải được enable!");
  }
  if (enableSwipe) {
    if (swipeMinDistance <= 0.0f) return fail("Swipe min distance phải > 0!");
    if (swipeMaxTime <= 0.0f) return fail("Swipe max time phải > 0!");
  }
  // Thresholds count only while their gesture is on: a hold duration of 0 passes with hold
  // disabled.
  if (enableHold && holdDuration <= 0.0f) return fail("Hold duration phải > 0!");
  return true;
}

void InputPreset::ApplyToInputManager(InputManager* manager) const {
  if (!manager) {
    InputManagerSystemLog::Error("[InputPreset] InputManager is null!");
    return;
  }
  // The writes below go through the shared pointer into the object the manager handed out, before
  // ApplyConfigurationPartial runs. When there is none, a default configuration is filled instead
  // and keeps its defaults in the fields not written here.
  std::shared_ptr<InputManagerConfig> target = manager->GetConfiguration();
  if (!target) target = InputManagerConfig::CreateDefault();
  target->maxTapDuration = tapMaxDuration;
  target->maxTapDistance = tapMaxDistance;
  target->dragThreshold = dragThreshold;
  target->swipeThreshold = swipeMinDistance;
  target->swipeMaxDuration = swipeMaxTime;
  target->holdThreshold = holdDuration;
  target->holdMaxMovement = holdMaxMoveDistance;
  target->enableTapGestures = enableTap;
  target->enableDragGestures = enableDrag;
  target->enableSwipeGestures = enableSwipe;
  target->enableHoldGestures = enableHold;
  target->enablePinchGestures = enablePinch;
  target->enableRotateGestures = enableRotate;
  // The scale is multiplied by a hundred: the default 0.5 becomes a threshold of 50.
  target->pinchThreshold = pinchMinScale * 100.0f;
  target->maxSimultaneousTouches = maxTouches;
  target->enableMouseInput = enableMouseInput;
  manager->ApplyConfigurationPartial(target);
}

}  // namespace CoreModules::InputManagerSystem::Configuration
