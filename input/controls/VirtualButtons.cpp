/*
 * Runs the press cycle of both buttons on three values that each keeps for itself: the pressed
 * flag, the press time and the time of the last hold event. Pointer and simulated input meet in
 * Press and Release, while OnUpdate does the waiting in between, so hold events come only on an
 * update. State is written before listeners are called, so a callback that reads or resets the
 * button works on the new state.
 */
#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "input/controls/VirtualButton.h"

namespace CoreModules::InputManagerSystem::UI {

// ---- VirtualButton ----

void VirtualButton::DescribeInspectorEvents(InspectorEventTable& t) {
  t.owner = "VirtualButton";
  t.Add("OnPressed", Events.OnPressed);
  t.Add("OnReleased", Events.OnReleased);
  t.Add("OnHold", Events.OnHold);
  t.Add("OnHolding", Events.OnHolding);
}

// Without an image the component logs an error and disables itself, but both handlers are still
// built, with an empty image and rect. The rect is looked up only when there is an image.
void VirtualButton::OnCreate() {
  engine::Object& o = Owner();
  if (auto* image = o.GetComponent<engine::UiImage>()) {
    _image = engine::HandleOf(*image);
    if (auto* r = o.GetComponent<engine::UiRect>()) _rectTransform = engine::HandleOf(*r);
    // A source is sought only if a clip needs one, and one assigned beforehand is kept.
    if (!_audioSource && (_pressSound || _releaseSound)) _audioSource = FindOrAddAudioSource(*this, true);
  } else {
    InputManagerSystemLog::Error("[VirtualButton] Image component không tìm thấy trên " + o.Name() + "!");
    SetEnabled(false);
  }
  auto visual = std::make_shared<ButtonVisualHandler>(_image, _rectTransform);
  visual->Configure(_normalSprite, _pressedSprite, _disabledSprite, _pressedColor, _disabledColor, _pressedScale,
                    _transitionSpeed);
  _visualHandler = visual;
  auto audio = std::make_shared<ButtonAudioHandler>(_audioSource);
  audio->ConfigureSounds(_pressSound, _releaseSound, nullptr);
  _audioHandler = audio;
}

void VirtualButton::OnEnable() { RefreshVisual(); }

// The disabled look is tested first and so outranks the pressed one. Without a handler the call
// does nothing, which covers calls made before OnCreate.
void VirtualButton::RefreshVisual() {
  if (!_visualHandler) return;
  if (!_interactable) {
    _visualHandler->ApplyDisabledState();
  } else if (_isPressed) {
    _visualHandler->ApplyPressedState();
  } else {
    _visualHandler->ApplyNormalState();
  }
}

void VirtualButton::SetInteractable(bool value) {
  if (value == _interactable) return;
  _interactable = value;
  // The press is dropped before the refresh; the other way round, ResetImmediate would run after
  // the disabled look had been applied.
  if (!value && _isPressed) ResetButton();
  RefreshVisual();
}

void VirtualButton::EnableGesture() {
  if (_interactable) return;
  _interactable = true;
  RefreshVisual();
}

void VirtualButton::SetTapThreshold(float duration) {
  // The value becomes the hold time, while the tap limit stays QUICK_TAP_THRESHOLD. A duration of
  // 0.05 is raised to 0.1 and one of 20 is cut to 10.
  _holdDuration = std::clamp(duration, MIN_HOLD_DURATION, MAX_HOLD_DURATION);
}

void VirtualButton::OnValidate() { _holdDuration = std::clamp(_holdDuration, MIN_HOLD_DURATION, MAX_HOLD_DURATION); }

void VirtualButton::SimulatePress() {
  if (_interactable) Press();
}

void VirtualButton::SimulateRelease() {
  // Release does not test for an open press itself, so this check keeps an unmatched call from
  // raising OnReleased.
  if (_interactable && _isPressed) Release();
}

void VirtualButton::ResetButton() {
  _isPressed = false;
  _holdTriggered = false;
  if (_visualHandler) _visualHandler->ResetImmediate();
}

void VirtualButton::PointerPressed(const engine::PointerEvent& e) {
  _lastPointerPosition = e.position;
  Press();
}

void VirtualButton::PointerReleased(const engine::PointerEvent* release) {
  // With a null event there is no position to take, and the last known one is kept for the tap.
  if (release) _lastPointerPosition = release->position;
  Release();
}

void VirtualButton::Press() {
  const float now = engine::Time::Now();
  _isPressed = true;
  _pressTime = _lastHoldEventTime = now;
  _holdTriggered = false;
  if (_visualHandler) _visualHandler->ApplyPressedState();
  if (_audioHandler) _audioHandler->PlayPressSound();
  Events.OnPressed.Invoke();
}

void VirtualButton::Release() {
  // Measured before any handler or listener runs, since one that presses again would overwrite
  // _pressTime.
  const float duration = engine::Time::Now() - _pressTime;
  _holdTriggered = false;
  if (_visualHandler) _visualHandler->ApplyNormalState();
  if (_audioHandler) _audioHandler->PlayReleaseSound();
  // Cleared ahead of OnReleased so that listeners already read IsPressed() as false.
  _isPressed = false;
  Events.OnReleased.Invoke();
  // A press of 0.2 goes on to the tap and one of 0.4 ends here. Without a tap listener no data is
  // filled in.
  if (duration > QUICK_TAP_THRESHOLD || _onTap.Empty()) return;
  // The same two objects are refilled for every tap, so a listener that keeps the pointer sees its
  // values change at the next one and must copy what it needs.
  std::shared_ptr<TapData>& tap = _cachedTapData.get();
  std::shared_ptr<InputData>& input = _cachedInputData.get();
  if (!tap) {
    input = std::make_shared<InputData>();
    tap = std::make_shared<TapData>();
    tap->InputData = input;
  }
  tap->TapCount = 1;
  tap->TapDuration = duration;
  input->FingerID = -1;
  input->ScreenPosition = _lastPointerPosition;
  input->WorldPosition = _rectTransform ? Transform().position() : engine::Vector3::zero();
  input->StartTime = _pressTime;
  input->DeltaTime = duration;
  _onTap.Invoke(tap);
}

void VirtualButton::OnUpdate() {
  const float now = engine::Time::Now();
  // With a hold of 0.5 and an interval of 0.1, a press at time 2.0 gives OnHold from 2.5 and the
  // first OnHolding from 2.6, because the hold restarts _lastHoldEventTime.
  if (_isPressed && _detectHold && !_holdTriggered && now - _pressTime >= _holdDuration) {
    _holdTriggered = true;
    _lastHoldEventTime = now;
    Events.OnHold.Invoke();
  }
  // _isPressed is tested again because an OnHold listener may have released or reset the button.
  // The mark moves to the current time, so intervals missed during a long frame are not made up.
  if (_isPressed && _continuousHold && _holdTriggered && now - _lastHoldEventTime >= _holdInterval) {
    _lastHoldEventTime = now;
    Events.OnHolding.Invoke();
  }
  // Stands outside the press checks so that a transition can finish after the release.
  if (_visualHandler && _visualHandler->IsTransitioning()) _visualHandler->UpdateTransition(engine::Time::DeltaTime());
}

// ---- VirtualButtonHandler ----

float VirtualButtonHandler::PressedTime() const { return _isPressed ? engine::Time::Now() - _pressTime : 0.0f; }

void VirtualButtonHandler::Press() {
  if (!_interactable) return;
  _isPressed = true;
  _pressTime = _lastHoldEventTime = engine::Time::Now();
  _holdTriggered = false;
  _onPressed.Invoke();
}

void VirtualButtonHandler::Release() {
  // The test for an open press makes a second release do nothing, so the pointer and simulated
  // paths need no check of their own.
  if (!_interactable || !_isPressed) return;
  _isPressed = false;
  _holdTriggered = false;
  _onReleased.Invoke();
}

void VirtualButtonHandler::PointerPressed(const engine::PointerEvent&) { Press(); }
void VirtualButtonHandler::PointerReleased(const engine::PointerEvent*) { Release(); }

void VirtualButtonHandler::OnUpdate() {
  if (!_isPressed || !_interactable) return;
  const float now = engine::Time::Now();
  if (_detectHold && !_holdTriggered && now - _pressTime >= _holdDuration) {
    _holdTriggered = true;
    _onHold.Invoke();
  }
  if (_continuousHold && _holdTriggered && now - _lastHoldEventTime >= _holdInterval) {
    _lastHoldEventTime = now;
    // Listeners get the whole time since the press, not the time since the last repeat.
    _onHolding.Invoke(now - _pressTime);
  }
}

}  // namespace CoreModules::InputManagerSystem::UI
