#pragma once
// Four samples on the proximity component: a status view with a sensor switch and near
// actions, a debugger with statistics, history and log export, a privacy cover shown when
// something comes near, and a call that switches between speaker and ear mode.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/delegates/Subscription.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiText.h"
#include "input/gestures/ProximityInput.h"

namespace CoreModules::InputManagerSystem::Examples {

using ProximityState = iProximityInput::ProximityState;

// Finds the sensor at start and drops every subscription when destroyed.
class ProximitySampleBase : public engine::Component {
 public:
  engine::Handle<ProximityInput> _proximityInput;

 protected:
  ProximityInput* Sensor();
  void OnDestroy() override { _subs->clear(); }
  engine::Fresh<std::vector<engine::Subscription>> _subs;
};

class BasicProximityDemo : public ProximitySampleBase {
 public:
  engine::Handle<engine::UiText> _statusText, _sensorInfoText;
  engine::Handle<engine::UiImage> _stateIndicator;
  engine::Handle<engine::UiButton> _toggleButton;
  engine::Color _nearColor{1, 0, 0, 1}, _farColor{0, 1, 0, 1}, _unavailableColor{0.5f, 0.5f, 0.5f, 1};

  // The near action. Black-outs and pauses are the sample's own, so that each is undone on
  // far, on disabling and on destruction; a pause is a ticket of the time authority.
  void SetProximityAction(int actionIndex);
  void ToggleSensor();
  bool IsSensorOn() const { return _isEnabled; }
  bool ActionApplied() const { return _actionApplied; }

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void OnNear();
  void UndoAction();
  bool _isEnabled = true;
  ProximityInput::ProximityAction _action = ProximityInput::ProximityAction::None;
  bool _actionApplied = false;
  float _brightnessBefore = 1;
  int _pauseTicket = 0;
};

class ProximityDebugger : public ProximitySampleBase {
 public:
  engine::Handle<engine::UiText> _statusText, _statisticsText, _historyText;
  engine::Handle<engine::UiScrollRect> _historyScrollRect;
  engine::Handle<engine::UiImage> _statusIndicator;
  int _maxHistoryEntries = 20;
  bool _autoScroll = true;
  // The local clock for export names (100 ns ticks); the wall clock when empty.
  std::function<std::int64_t()> _localTicks;

  static constexpr const char* kExportFolder = "ProximitySamples";

  void ResetStatistics();
  void ClearHistory();
  // The name written (inside kExportFolder), empty on failure.
  std::string ExportLog();
  const std::deque<std::string>& History() const { return _historyQueue; }
  int NearCount() const { return _nearCount; }
  int FarCount() const { return _farCount; }
  int StateChangeCount() const { return _stateChangeCount; }
  float TotalNearTime() const { return _totalNearTime; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Log(const std::string& message);
  void RefreshDisplays();
  std::deque<std::string> _historyQueue;
  int _nearCount = 0, _farCount = 0, _stateChangeCount = 0;
  float _sessionStartTime = 0, _totalNearTime = 0, _lastNearStartTime = 0;
  bool _isCurrentlyNear = false;
};

class PrivacyModeController : public ProximitySampleBase {
 public:
  engine::Handle<engine::Object> _sensitiveContentPanel, _privacyOverlay;
  engine::Handle<engine::UiText> _privacyMessageText;
  float _activationDelay = 0.5f;
  bool _showWarning = true;
  engine::Color _warningColor{1, 0.92156863f, 0.015686275f, 1}, _privacyColor{1, 0, 0, 1};
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _privacyAlertSound;

  static constexpr const char* kEnabledKey = "PrivacyModeEnabled";

  void TogglePrivacyMode();
  void SetPrivacyModeEnabled(bool enabled);
  bool IsPrivacyModeActive() const { return _isPrivacyModeActive; }
  bool IsActivationPending() const { return _activationPending; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnNear();
  void OnFar();
  void ShowWarning();
  void Enter();
  void Leave();
  bool _isPrivacyModeActive = false;
  bool _activationPending = false;
  float _activationTime = 0;
};

class CallSimulator : public ProximitySampleBase {
 public:
  engine::Handle<engine::CanvasGroup> _callUICanvasGroup;
  engine::Handle<engine::UiText> _callStatusText;
  engine::Handle<engine::Object> _speakerIcon, _earIcon;
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<engine::AudioClip> _callTone;
  float _fadeDuration = 0.3f;
  float _speakerVolume = 1.0f;
  float _earVolume = 0.5f;

  void StartCall();
  void EndCall();
  bool IsInCall() const { return _isInCall; }
  bool IsEarMode() const { return _isEarMode; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Fade {
    bool volume;  // else the group's alpha
    float start, target, elapsed;
  };
  void OnNear();
  void OnFar();
  void SetUiLive(bool live);
  void StartFade(bool volume, float target);
  void Refresh();
  bool _isInCall = false;
  bool _isEarMode = false;
  float _originalBrightness = 1;
  std::vector<Fade> _fades;
};

}  // namespace CoreModules::InputManagerSystem::Examples
