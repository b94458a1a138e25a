/*
 * Turns pointer and simulated presses into timed button events for two components that have
 * similar timing rules but no common state. A press records its time, each update compares the
 * clock with that time to raise the hold and its repeats, and a release closes the press. In
 * VirtualButton the look and sound handlers are told before the listeners, and a short press also
 * yields a tap. The base class drives both through PointerPressed and PointerReleased, and
 * PointerHeld tells it whether a press is open.
 */
#pragma once
// The on-screen button: press, release, hold and repeated-hold events, short presses
// reported as taps, look and sounds through its two strategies.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "input/controls/ButtonHandlers.h"
#include "input/controls/ControlSupport.h"
#include "input/controls/PointerControl.h"

namespace CoreModules::InputManagerSystem::UI {

class VirtualButton : public engine::Component,
                      public GestureSwitch,
                      public iTapInput,
                      public InspectorEventSource,
                      public PointerPressControl {
 public:
  VirtualButton() : PointerPressControl(true) {}

  // Limits for _holdDuration, applied by SetTapThreshold and OnValidate; a direct write to the
  // field stays unclamped until one of them runs.
  static constexpr float MIN_HOLD_DURATION = 0.1f;
  static constexpr float MAX_HOLD_DURATION = 10.0f;
  // Longest press that still counts as a tap; Release rejects only longer ones, so the limit
  // itself is included.
  static constexpr float QUICK_TAP_THRESHOLD = 0.3f;
  static constexpr float LERP_SPEED_MULTIPLIER = 10.0f;
  static constexpr float TRANSITION_EPSILON = 0.001f;

  std::string _buttonId = "Button1";
  bool _detectHold = false;
  float _holdDuration = 0.5f;
  // Has an effect only together with _detectHold, because repeats wait for _holdTriggered and only
  // the hold check sets that flag.
  bool _continuousHold = false;
  float _holdInterval = 0.1f;
  std::string _normalSprite, _pressedSprite, _disabledSprite;
  float _pressedScale = 0.95f;
  engine::Color _pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
  engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 0.5f};
  float _transitionSpeed = 0.1f;
  std::shared_ptr<engine::AudioClip> _pressSound, _releaseSound;
  // May be left empty: OnCreate then finds or adds a source, provided there is an image and at
  // least one of the two clips.
  engine::Handle<engine::AudioSource> _audioSource;

  struct SceneEvents {
    engine::Event<> OnPressed, OnReleased, OnHold, OnHolding;
  } Events;

  const std::string& ButtonId() const { return _buttonId; }
  void SetButtonId(std::string id) { _buttonId = std::move(id); }
  bool IsPressed() const { return _isPressed; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  void SimulatePress();
  void SimulateRelease();
  // Drops an open press without raising OnReleased or a tap, so a listener that pairs presses with
  // releases gets no second half.
  void ResetButton();
  // Call this after OnCreate, which installs its own two handlers over whatever was set before.
  // Null is accepted, since each use of a handler is guarded.
  void SetVisualHandler(std::shared_ptr<IButtonVisualizer> handler) { _visualHandler = std::move(handler); }
  void SetAudioHandler(std::shared_ptr<IButtonAudioPlayer> handler) { _audioHandler = std::move(handler); }
  const std::shared_ptr<IButtonVisualizer>& VisualHandler() const { return _visualHandler; }

  PayloadEvent<TapData>& OnTap() override { return _onTap; }
  PayloadEvent<TapData>& OnDoubleTap() override { return _onDoubleTap; }  // never raised
  PayloadEvent<TapData>& OnTripleTap() override { return _onTripleTap; }  // never raised
  void SetTapThreshold(float duration) override;
  // Ignored, because Release judges a tap by its duration alone.
  void SetTapMaxDistance(float) override {}
  void SetMultiTapInterval(float) override {}
  bool IsGestureEnabled() const override { return _interactable; }
  void EnableGesture() override;
  void DisableGesture() override { SetInteractable(false); }
  // The editor's check of a changed setting.
  void OnValidate();

 protected:
  bool PointerHeld() const override { return _isPressed; }
  void PointerPressed(const engine::PointerEvent& e) override;
  void PointerReleased(const engine::PointerEvent* release) override;
  void DescribeInspectorEvents(InspectorEventTable& table) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Press();
  void Release();
  void RefreshVisual();

  std::shared_ptr<IButtonVisualizer> _visualHandler;
  std::shared_ptr<IButtonAudioPlayer> _audioHandler;
  engine::Handle<engine::UiImage> _image;
  engine::Handle<engine::UiRect> _rectTransform;
  bool _isPressed = false;
  float _pressTime = 0.0f;
  // Time of the last hold event, or of the press before there was one; the next OnHolding is
  // measured from here.
  float _lastHoldEventTime = 0.0f;
  bool _holdTriggered = false;
  engine::Fresh<std::shared_ptr<TapData>> _cachedTapData;  // a copy makes its own on its first tap
  // Linked from the tap data and created together with it, so either both exist or neither does.
  engine::Fresh<std::shared_ptr<InputData>> _cachedInputData;
  // A simulated press leaves this as it was, so its tap reports the last real pointer position.
  engine::Vector2 _lastPointerPosition;
  PayloadEvent<TapData> _onTap, _onDoubleTap, _onTripleTap;
};

// The lean twin: the same press and hold timing with plain code events; no look, sounds
// or taps. Its repeats are timed from the press.
class VirtualButtonHandler : public engine::Component, public PointerPressControl {
 public:
  VirtualButtonHandler() : PointerPressControl(true) {}

  std::string _buttonId = "Button1";
  bool _detectHold = false;
  float _holdDuration = 0.5f;
  bool _continuousHold = false;
  float _holdInterval = 0.1f;

  engine::Event<>& OnPressed() { return _onPressed; }
  engine::Event<>& OnReleased() { return _onReleased; }
  engine::Event<>& OnHold() { return _onHold; }
  engine::Event<float>& OnHolding() { return _onHolding; }

  const std::string& ButtonId() const { return _buttonId; }
  bool IsPressed() const { return _isPressed; }
  float PressedTime() const;
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool value) { _interactable = value; }
  void SimulatePress() { Press(); }
  void SimulateRelease() { Release(); }
  // Clears the press without raising OnReleased; SimulateRelease is the call that tells listeners.
  void ResetButton() { _isPressed = _holdTriggered = false; }

 protected:
  bool PointerHeld() const override { return _isPressed; }
  void PointerPressed(const engine::PointerEvent& e) override;
  void PointerReleased(const engine::PointerEvent* release) override;
  void OnUpdate() override;

 private:
  void Press();
  void Release();

  bool _isPressed = false;
  float _pressTime = 0.0f;
  // Set by the press and by each repeat but not by the hold. With a hold of 0.5 and an interval of
  // 0.1, the first repeat therefore comes in the same update as the hold.
  float _lastHoldEventTime = 0.0f;
  bool _holdTriggered = false;
  engine::Event<> _onPressed, _onReleased, _onHold;
  engine::Event<float> _onHolding;
};

}  // namespace CoreModules::InputManagerSystem::UI
