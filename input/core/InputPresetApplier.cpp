/*
 * Takes a preset through a null check and validation, then sends it down one of two paths, chosen
 * by _useLightweightComponents. Start-up and SetPresetAndApply both go through ApplyPreset, which
 * matters because the two private apply methods dereference _preset without testing it.
 */
#include "input/core/InputPresetApplier.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "input/core/InputManager.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Configuration {

namespace {
template <class I>
I* As(const engine::Handle<engine::Component>& handle) {
  // The cast gives null both for a null pointer and for a component that lacks the interface, so
  // callers need just one test.
  return dynamic_cast<I*>(handle.Get());
}
}  // namespace

void InputPresetApplier::OnStart() {
  if (_autoApplyOnStart) ApplyPreset();
}

void InputPresetApplier::SetPresetAndApply(std::shared_ptr<InputPreset> preset) {
  // Stored before any check, so a preset that fails validation still stays as the current one.
  _preset = std::move(preset);
  ApplyPreset();
}

void InputPresetApplier::ApplyPreset() {
  if (!_preset) {
    InputManagerSystemLog::Error("[InputPresetApplier] Preset is null! Assign preset in Inspector.");
    return;
  }
  std::string message;
  if (!_preset->Validate(message)) {
    InputManagerSystemLog::Error("[InputPresetApplier] Preset validation failed: " + message);
    return;
  }
  if (_useLightweightComponents) {
    ApplyToLightweightComponents();
  } else {
    ApplyToInputManager();
  }
}

void InputPresetApplier::ApplyToInputManager() {
  // The lookup stops at the first hit. A manager found by a fallback is not written back to
  // _targetInputManager, so the search runs again on the next apply.
  InputManager* target = _targetInputManager.Get();
  if (!target) target = Owner().GetComponent<InputManager>();
  if (!target) target = engine::Runtime::Current().FindFirst<InputManager>();
  if (!target) {
    InputManagerSystemLog::Error("[InputPresetApplier] Cannot find InputManager! Make sure it exists in scene.");
    return;
  }
  _preset->ApplyToInputManager(target);
}

void InputPresetApplier::ApplyToLightweightComponents() {
  const InputPreset& p = *_preset;
  // A gesture that is off in the preset is skipped, not switched off: its component keeps the
  // settings it had. The same holds for each block below.
  if (p.enableTap) {
    if (auto* tap = As<iSimpleTapInput>(_tapComponent)) {
      tap->SetMaxTapDuration(p.tapMaxDuration);
      tap->SetMaxTapDistance(p.tapMaxDistance);
    }
  }
  if (p.enableSwipe) {
    if (auto* swipe = As<iSimpleSwipeInput>(_swipeComponent)) {
      swipe->SetMinSwipeDistance(p.swipeMinDistance);
      swipe->SetMaxSwipeTime(p.swipeMaxTime);
      swipe->SetDetectDiagonals(p.swipeDetectDiagonals);
    }
  }
  if (p.enableHold) {
    if (auto* hold = As<iSimpleHoldInput>(_holdComponent)) hold->SetHoldDuration(p.holdDuration);
  }
  if (p.enablePinch) {
    if (auto* pinch = As<iSimplePinchInput>(_pinchComponent)) {
      pinch->SetScaleSensitivity(p.pinchSensitivity);
      // Without the constraints flag the component's existing limits stay; with it, the default
      // preset limits the scale to 0.5 through 3.0.
      if (p.pinchApplyConstraints) pinch->SetScaleConstraints(p.pinchMinScale, p.pinchMaxScale);
    }
  }
  if (p.enableRotate) {
    if (auto* rotate = As<iSimpleRotateInput>(_rotateComponent)) rotate->SetRotationSensitivity(p.rotateSensitivity);
  }
}

}  // namespace CoreModules::InputManagerSystem::Configuration
