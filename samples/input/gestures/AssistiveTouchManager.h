#pragma once
// The assistive touch panel: holding four fingers still for 1.5 s opens a panel of large
// buttons (Home, Back, Menu, Gestures, Settings, Close). While the hold runs a pulsing
// progress bar and the finger count show; announcements can replace the status line, the
// device can vibrate, the buttons can be enlarged and a high-contrast theme applied.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Event.h"
#include "engine/delegates/Subscription.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "input/gestures/MultiHoldInput.h"

namespace CoreModules::InputManagerSystem::Examples::Accessibility {

class AssistiveTouchManager : public engine::Component {
 public:
  static constexpr float kPositionTolerance = 200.0f;

  engine::Handle<MultiHoldInput> _assistiveGesture;
  int _activationFingerCount = 4;
  float _activationDuration = 1.5f;
  engine::Handle<engine::Object> _assistiveTouchOverlay;
  engine::Handle<engine::Object> _largeButtonContainer;
  engine::Handle<engine::Object> _gestureHelperPanel;
  engine::Handle<engine::Object> _settingsPanel;
  engine::Handle<engine::UiButton> _homeButton, _backButton, _menuButton, _gesturesButton, _settingsButton,
      _closeAssistiveButton;
  bool _enableVoiceOver = true;
  bool _enableHaptics = true;
  bool _enableHighContrast = false;
  float _buttonSizeMultiplier = 1.5f;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _activationSound, _buttonPressSound, _navigationSound, _errorSound;
  engine::Handle<engine::UiSlider> _activationProgressSlider;
  engine::Handle<engine::UiText> _fingerCountDisplay;
  engine::Handle<engine::UiText> _statusMessageDisplay;
  engine::Handle<engine::Object> _activationHintPanel;

  // The Menu button asks the host for its menu; whoever listens opens it.
  engine::Event<> OnMenuRequested;

  void SetAssistiveTouchEnabled(bool enabled);
  void ConfigureAccessibility(bool voiceOver, bool haptics, bool highContrast, float buttonSize);
  bool IsAssistiveTouchActive() const { return _assistiveTouchActive; }
  bool ActivationInProgress() const { return _activationInProgress; }
  bool PulseRunning() const { return _activationFeedbackCoroutine.has_value(); }

  void ShowAssistiveTouch();
  void HideAssistiveTouch();
  void ShowGestureHelper();
  void ShowSettings();
  // Home: back to the button page. Back: closes the open page, or the panel when none is.
  void SimulateHomeAction();
  void SimulateBackAction();
  void SimulateMenuAction();

  void OnAssistiveGestureStart(int fingerCount);
  void OnAssistiveGestureProgress(int fingerCount, float progress);
  void OnAssistiveTouchRequested(int fingerCount, float duration);
  void OnAssistiveGestureCanceled(int fingerCount);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void ApplyAccessibilitySettings();
  void ApplyHighContrastTheme();
  void ExecuteAssistiveAction(const std::string& actionName, void (AssistiveTouchManager::*action)());
  void Bind(std::size_t slot, const engine::Handle<engine::UiButton>& button, const char* name,
            void (AssistiveTouchManager::*action)());
  void Announce(const std::string& text);
  void SetStatus(const std::string& text);
  void SetFingerText(int fingerCount);
  void HidePages();
  bool AnyPageShown() const;
  void ShowActivationFeedback();
  void HideActivationFeedback();
  void Vibrate() const;
  engine::Routine ActivationFeedbackAnimation();

  bool _assistiveTouchActive = false;
  bool _activationInProgress = false;
  std::optional<engine::RoutineHandle> _activationFeedbackCoroutine;
  bool _systemVoiceOverEnabled = false;
  bool _systemHighContrastEnabled = false;
  engine::Handle<engine::Camera> _mainCamera;
  engine::Subscription _start, _progress, _complete, _canceled;
  std::vector<engine::Subscription> _buttons;
};

}  // namespace CoreModules::InputManagerSystem::Examples::Accessibility
