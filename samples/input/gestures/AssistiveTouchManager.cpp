/*
 * Opens an overlay of large buttons when a set number of fingers is held on the screen for a set
 * time. OnStart configures a MultiHoldInput and listens to its start, progress, complete and
 * canceled events, which drive the status texts, the progress slider and finally the overlay.
 * Button clicks all pass through ExecuteAssistiveAction, which gives feedback before it runs the
 * action. _activationInProgress links the gesture events to the pulsing slider routine. The
 * listeners capture this object, so OnDestroy drops them.
 */
#include "samples/input/gestures/AssistiveTouchManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/format/Format.h"
#include "engine/math/Color.h"
#include "engine/ui/UiImage.h"
#include "input/controls/ControlSupport.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"

namespace CoreModules::InputManagerSystem::Examples::Accessibility {

namespace {

// An unset or vanished object is skipped silently, so a scene may leave out panels it does not
// need.
void Show(const engine::Handle<engine::Object>& o, bool visible) {
  if (engine::Object* p = o.Get()) p->SetActive(visible);
}

bool Shown(const engine::Handle<engine::Object>& o) {
  const engine::Object* p = o.Get();
  return p && p->ActiveSelf();
}

}  // namespace

void AssistiveTouchManager::OnStart() {
  if (engine::Camera* camera = engine::Camera::Main()) _mainCamera = engine::HandleOf(*camera);
  ApplyAccessibilitySettings();
  // The hint follows the configured count, so it never asks for a hold that does nothing.
  SetStatus(engine::Format("Hold {0} fingers to activate Assistive Touch", _activationFingerCount));
  SetFingerText(0);
  Show(_activationHintPanel, true);

  // A component assigned from outside wins; the one on this object is just the fallback.
  if (!_assistiveGesture) {
    if (MultiHoldInput* own = Owner().GetComponent<MultiHoldInput>()) _assistiveGesture = engine::HandleOf(*own);
  }
  if (MultiHoldInput* input = _assistiveGesture.Get()) {
    // The settings go in before the listeners are attached, so no event arrives from a gesture
    // with other limits.
    input->SetHoldMode(MultiHoldInput::HoldMode::Exact);
    input->SetRequiredFingerCount(_activationFingerCount);
    input->SetHoldDuration(_activationDuration);
    input->SetPositionTolerance(kPositionTolerance);
    input->SetRequireClusteredHold(false);
    input->SetIgnoreUI(false);
    _start = input->OnMultiHoldStart().Listen([this](int n) { OnAssistiveGestureStart(n); });
    _progress = input->OnMultiHolding().Listen([this](int n, float p) { OnAssistiveGestureProgress(n, p); });
    _complete = input->OnMultiHoldComplete().Listen([this](int n, float d) { OnAssistiveTouchRequested(n, d); });
    _canceled = input->OnMultiHoldCanceled().Listen([this](int n) { OnAssistiveGestureCanceled(n); });
  } else {
    // Only the gesture is lost in this case: the buttons below are still bound and the overlay
    // still starts hidden.
    InputManagerSystemLog::Error("[AssistiveTouchManager] MultiHoldInput component not found!");
  }

  _buttons.clear();
  // One slot for each Bind below, numbered 0 to 5. Bind does not check its index, so a further
  // button needs a larger size here. Clearing first releases listeners left from an earlier start.
  _buttons.resize(6);
  Bind(0, _homeButton, "Home", &AssistiveTouchManager::SimulateHomeAction);
  Bind(1, _backButton, "Back", &AssistiveTouchManager::SimulateBackAction);
  Bind(2, _menuButton, "Menu", &AssistiveTouchManager::SimulateMenuAction);
  Bind(3, _gesturesButton, "Gestures", &AssistiveTouchManager::ShowGestureHelper);
  Bind(4, _settingsButton, "Settings", &AssistiveTouchManager::ShowSettings);
  Bind(5, _closeAssistiveButton, "Close", &AssistiveTouchManager::HideAssistiveTouch);
  _systemVoiceOverEnabled = false;
  _systemHighContrastEnabled = false;
  // Starting uses the same path as closing, so both leave the overlay and pages hidden and the
  // hint visible.
  HideAssistiveTouch();
}

void AssistiveTouchManager::OnDestroy() {
  _start.Reset();
  _progress.Reset();
  _complete.Reset();
  _canceled.Reset();
  _buttons.clear();
}

void AssistiveTouchManager::Bind(std::size_t slot, const engine::Handle<engine::UiButton>& button, const char* name,
                                 void (AssistiveTouchManager::*action)()) {
  if (engine::UiButton* b = button.Get()) {
    // The listener keeps the name as a bare pointer, so it must outlive the button; the string
    // literals passed by OnStart do. A missing button leaves its slot empty.
    _buttons[slot] = b->OnClick().Listen([this, name, action] { ExecuteAssistiveAction(name, action); });
  }
}

void AssistiveTouchManager::ExecuteAssistiveAction(const std::string& actionName,
                                                   void (AssistiveTouchManager::*action)()) {
  // Announced before the action so that an action with its own message has the last word: Gestures
  // ends on the helper text, while Home, which announces nothing, keeps \"Home activated\".
  Announce(actionName + " activated");
  Samples::PlaySound(_audioSource, _buttonPressSound);
  (this->*action)();
}

void AssistiveTouchManager::SetAssistiveTouchEnabled(bool enabled) {
  // The gesture source is a component of its own and would go on raising events if just this one
  // were switched off.
  if (MultiHoldInput* input = _assistiveGesture.Get()) input->SetEnabled(enabled);
  SetEnabled(enabled);
}

void AssistiveTouchManager::ConfigureAccessibility(bool voiceOver, bool haptics, bool highContrast, float buttonSize) {
  _enableVoiceOver = voiceOver;
  _enableHaptics = haptics;
  _enableHighContrast = highContrast;
  _buttonSizeMultiplier = buttonSize;
  ApplyAccessibilitySettings();
}

void AssistiveTouchManager::ApplyAccessibilitySettings() {
  if (engine::Object* container = _largeButtonContainer.Get()) {
    // Sets the scale outright and does not multiply the current one, so applying 1.5 twice still
    // gives 1.5.
    container->Transform().SetLocalScale({_buttonSizeMultiplier, _buttonSizeMultiplier, _buttonSizeMultiplier});
  }
  if (_enableHighContrast) ApplyHighContrastTheme();
}

void AssistiveTouchManager::ApplyHighContrastTheme() {
  engine::Object* overlay = _assistiveTouchOverlay.Get();
  if (!overlay) return;
  for (engine::UiImage* image : overlay->GetComponentsInChildren<engine::UiImage>()) {
    const std::string& name = image->Owner().Name();
    // Images are told apart by object name, case included, and the first match wins:
    // \"ButtonBackground\" turns black, not grey. An image with neither word keeps its colour.
    if (name.find("Background") != std::string::npos) {
      image->color = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    } else if (name.find("Button") != std::string::npos) {
      image->color = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    }
  }
  for (engine::UiText* text : overlay->GetComponentsInChildren<engine::UiText>()) text->color = engine::Color::white();
}

void AssistiveTouchManager::SetStatus(const std::string& text) {
  if (engine::UiText* t = _statusMessageDisplay.Get()) t->text = text;
}

void AssistiveTouchManager::Announce(const std::string& text) {
  // Announcements go to the same display as the status. With voice-over on, an announcement
  // replaces the status set just before it; with it off, the status stays.
  if (_enableVoiceOver) SetStatus(text);
}

void AssistiveTouchManager::SetFingerText(int fingerCount) {
  if (engine::UiText* t = _fingerCountDisplay.Get()) {
    t->text = engine::Format("Fingers: {0}/{1}", fingerCount, _activationFingerCount);
  }
}

void AssistiveTouchManager::Vibrate() const {
  if (_enableHaptics) UI::DeviceVibration::Vibrate();
}

void AssistiveTouchManager::OnAssistiveGestureStart(int fingerCount) {
  // Must be set before ShowActivationFeedback, because the routine started there runs only as long
  // as this is true.
  _activationInProgress = true;
  SetStatus(engine::Format("Activating Assistive Touch ({0}/{1} fingers)...", fingerCount, _activationFingerCount));
  SetFingerText(fingerCount);
  Announce(engine::Format("Assistive Touch activation started with {0} fingers. Continue holding.", fingerCount));
  ShowActivationFeedback();
  Samples::PlaySound(_audioSource, _activationSound);
  Vibrate();
}

void AssistiveTouchManager::OnAssistiveGestureProgress(int fingerCount, float progress) {
  if (engine::UiSlider* s = _activationProgressSlider.Get()) s->SetValue(progress);
  SetFingerText(fingerCount);
  // Bands are used because progress arrives in steps and may never equal 0.5 exactly. Several
  // calls within a band write the same text again; a step from 0.45 to 0.62 would skip the
  // message.
  if (progress >= 0.5f && progress < 0.6f) Announce("Halfway complete");
  if (progress >= 0.8f && progress < 0.9f) Announce("Almost ready");
}

void AssistiveTouchManager::OnAssistiveTouchRequested(int, float) {
  // Ends the pulse: the routine sees the flag at its next check and leaves its loop.
  _activationInProgress = false;
  ShowAssistiveTouch();
  Announce("Assistive Touch activated. Use large buttons for easier access.");
  Vibrate();
  Samples::PlaySound(_audioSource, _activationSound);
}

void AssistiveTouchManager::OnAssistiveGestureCanceled(int) {
  _activationInProgress = false;
  SetStatus("Assistive Touch activation canceled");
  Announce("Assistive Touch activation canceled");
  SetFingerText(0);
  HideActivationFeedback();
  Samples::PlaySound(_audioSource, _errorSound);
}

void AssistiveTouchManager::ShowAssistiveTouch() {
  _assistiveTouchActive = true;
  Show(_assistiveTouchOverlay, true);
  Show(_largeButtonContainer, true);
  Show(_activationHintPanel, false);
  SetStatus("Assistive Touch Active - Use buttons below");
  Announce("Assistive Touch interface is now active. Large buttons are available for easier interaction.");
}

void AssistiveTouchManager::HideAssistiveTouch() {
  _assistiveTouchActive = false;
  Show(_assistiveTouchOverlay, false);
  HidePages();
  Show(_activationHintPanel, true);
  SetStatus(engine::Format("Hold {0} fingers to activate Assistive Touch", _activationFingerCount));
  Announce("Assistive Touch deactivated");
}

void AssistiveTouchManager::HidePages() {
  Show(_gestureHelperPanel, false);
  Show(_settingsPanel, false);
}

bool AssistiveTouchManager::AnyPageShown() const { return Shown(_gestureHelperPanel) || Shown(_settingsPanel); }

void AssistiveTouchManager::ShowGestureHelper() {
  // Closes the other page first, so at most one is open. This happens even when the helper panel
  // is missing, in which case nothing is announced.
  HidePages();
  if (!_gestureHelperPanel) return;
  Show(_gestureHelperPanel, true);
  Announce("Gesture helper displayed. Learn common gestures for easier interaction.");
}

void AssistiveTouchManager::ShowSettings() {
  HidePages();
  if (!_settingsPanel) return;
  Show(_settingsPanel, true);
  Announce("Settings panel displayed. Customize accessibility options.");
}

void AssistiveTouchManager::SimulateHomeAction() { HidePages(); }

void AssistiveTouchManager::SimulateBackAction() {
  // Goes back one level at a time: with the settings open, the first press closes them and the
  // second hides the overlay.
  if (AnyPageShown()) {
    HidePages();
  } else {
    HideAssistiveTouch();
  }
}

// Does nothing by itself; what a menu request means is up to the listeners of the event.
void AssistiveTouchManager::SimulateMenuAction() { OnMenuRequested.Invoke(); }

void AssistiveTouchManager::ShowActivationFeedback() {
  if (engine::UiSlider* s = _activationProgressSlider.Get()) {
    s->Owner().SetActive(true);
    // Clears the progress left over from an earlier attempt.
    s->SetValue(0.0f);
  }
  // Stops a routine that is still running, or two of them would write the slider colour at the
  // same time.
  if (_activationFeedbackCoroutine) StopRoutine(*_activationFeedbackCoroutine);
  _activationFeedbackCoroutine = StartRoutine(ActivationFeedbackAnimation());
}

void AssistiveTouchManager::HideActivationFeedback() {
  if (engine::UiSlider* s = _activationProgressSlider.Get()) s->Owner().SetActive(false);
  if (_activationFeedbackCoroutine) StopRoutine(*_activationFeedbackCoroutine);
  // Forgets the stopped routine, so a later call does not try to stop it again.
  _activationFeedbackCoroutine.reset();
}

engine::Routine AssistiveTouchManager::ActivationFeedbackAnimation() {
  constexpr float kPulseSpeed = 2.0f;
  while (_activationInProgress) {
    if (engine::UiSlider* s = _activationProgressSlider.Get()) {
      // Shifts the sine from -1..1 to 0..1, so a sine of 0 gives 0.5, midway between white and
      // yellow. At a speed of 2 one pulse lasts about 3.14 s. The clamp guards against rounding.
      const float t = std::clamp((std::sin(engine::Time::Now() * kPulseSpeed) + 1.0f) / 2.0f, 0.0f, 1.0f);
      s->colors.normalColor = engine::Lerp(engine::Color::white(), engine::Color::yellow(), t);
    }
    co_await engine::NextFrame();
  }
  // Reached when the loop ends by itself, after which there is no running routine left to stop.
  _activationFeedbackCoroutine.reset();
}

}  // namespace CoreModules::InputManagerSystem::Examples::Accessibility
