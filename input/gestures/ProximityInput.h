#pragma once
// Whether something is near the device, polled at an interval with debouncing, through the
// engine's Android bridge (the sensor service's proximity sensor). While something is near it
// can dim the screen, black it out or pause the game clock. Whatever it changed it puts back:
// the brightness read at start and the time scale it replaced return when the state turns
// far, when the sensor is switched off, and when the component is disabled or destroyed, so
// the screen is never left black. Main thread only.

#include "engine/core/Component.h"
#include "engine/delegates/Event.h"
#include "engine/input/Key.h"

namespace CoreModules::InputManagerSystem {

class ProximityInput;

class iProximityInput {
 public:
  enum class ProximityState { Far = 0, Near = 1, Unavailable = 2 };
  virtual ~iProximityInput() = default;
  virtual ProximityState CurrentState() const = 0;
  virtual bool IsSensorAvailable() const = 0;
  virtual bool IsNear() const = 0;
  virtual engine::Event<ProximityState>& OnProximityChanged() = 0;
  virtual engine::Event<>& OnObjectNear() = 0;
  virtual engine::Event<>& OnObjectFar() = 0;
  virtual void EnableProximitySensor() = 0;
  virtual void DisableProximitySensor() = 0;
  virtual void SetNearThreshold(float thresholdCm) = 0;
};

class ProximityInput : public engine::Component, public iProximityInput {
 public:
  using ProximityState = iProximityInput::ProximityState;
  enum class ProximityAction { None = 0, DimScreen = 1, TurnOffScreen = 2, PauseApp = 3, Custom = 4 };

  static constexpr float DEFAULT_POLL_INTERVAL = 0.5f;
  static constexpr float DEFAULT_NEAR_THRESHOLD = 5.0f;
  static constexpr const char* PlayerClass = "com.quorvel.engine.PlayerActivity";

  bool _enableOnStart = true;
  float _pollInterval = DEFAULT_POLL_INTERVAL;
  float _nearThreshold = DEFAULT_NEAR_THRESHOLD;
  ProximityAction _proximityAction = ProximityAction::None;
  float _actionDelay = 0.5f;
  float _dimBrightness = 0.2f;
  bool _enableDebounce = true;
  float _debounceTime = 0.3f;
  bool _simulateInEditor = true;
  engine::Key _simulateNearKey = engine::Key::P;
  bool _showDebugLogs = false;

  ProximityInput() = default;
  ProximityInput(const ProximityInput& other);

  ProximityState CurrentState() const override { return _currentState; }
  bool IsSensorAvailable() const override { return _isProximitySensorAvailable; }
  bool IsNear() const override { return _currentState == ProximityState::Near; }
  engine::Event<ProximityState>& OnProximityChanged() override { return _onChanged; }
  engine::Event<>& OnObjectNear() override { return _onNear; }
  engine::Event<>& OnObjectFar() override { return _onFar; }
  engine::Event<float>& OnDistanceChanged() { return _onDistance; }
  void EnableProximitySensor() override;
  void DisableProximitySensor() override;
  void SetNearThreshold(float thresholdCm) override { _nearThreshold = std::max(1.0f, thresholdCm); }
  void SetProximityAction(ProximityAction action) { _proximityAction = action; }
  float PollInterval() const { return _pollInterval; }
  void SetPollInterval(float seconds) { _pollInterval = std::clamp(seconds, 0.1f, 5.0f); }
  // The property; SetNearThreshold (the interface's) has no upper clamp.
  float NearThreshold() const { return _nearThreshold; }
  void SetNearThresholdClamped(float cm) { _nearThreshold = std::clamp(cm, 1.0f, 50.0f); }
  void OnValidate();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool QuerySensor();
  ProximityState ReadState();
  void Poll();
  void RunAction();
  // Puts back what an action changed (the brightness read at start, the time scale it
  // replaced).
  void Restore();

  ProximityState _currentState = ProximityState::Far;
  ProximityState _previousState = ProximityState::Far;
  float _lastPollTime = 0.0f;
  float _lastStateChangeTime = 0.0f;
  float _originalBrightness = 1.0f;
  bool _isProximitySensorAvailable = false;
  bool _actionPending = false;
  float _actionTriggerTime = 0.0f;
  bool _simulatedNear = false;
  bool _brightnessChanged = false;
  bool _paused = false;
  float _scaleBeforePause = 1.0f;
  engine::Event<ProximityState> _onChanged;
  engine::Event<> _onNear, _onFar;
  engine::Event<float> _onDistance;
};

}  // namespace CoreModules::InputManagerSystem
