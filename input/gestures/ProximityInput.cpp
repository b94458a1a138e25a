#include "input/gestures/ProximityInput.h"

#include "engine/core/Time.h"
#include "engine/devices/AndroidBridge.h"
#include "engine/devices/Screen.h"
#include "input/core/InputManagerSystemLog.h"
#include "input/gestures/GestureEvents.h"

namespace CoreModules::InputManagerSystem {

namespace {
constexpr std::string_view kTag = "ProximityInput";
constexpr std::int32_t kProximitySensorType = 8;

// Unscaled: with the game clock paused by the component's own action it must still see the
// object go away.
float Clock() { return engine::Time::UnscaledNow(); }

// Releases every handle it was given when it goes.
class Refs {
 public:
  explicit Refs(engine::IAndroidBridge& bridge) : bridge_(bridge) {}
  ~Refs() {
    for (auto it = refs_.rbegin(); it != refs_.rend(); ++it) bridge_.Release(*it);
  }
  engine::IAndroidBridge::Ref Keep(engine::IAndroidBridge::Ref r) {
    if (r != 0) refs_.push_back(r);
    return r;
  }

 private:
  engine::IAndroidBridge& bridge_;
  std::vector<engine::IAndroidBridge::Ref> refs_;
};

// The proximity sensor object (0 when the device has none); throws when the service fails.
engine::IAndroidBridge::Ref Sensor(engine::IAndroidBridge& bridge, Refs& refs) {
  const auto player = refs.Keep(bridge.FindClass(ProximityInput::PlayerClass));
  const auto activity = refs.Keep(bridge.GetStaticObjectField(player, "currentActivity"));
  const auto manager = refs.Keep(bridge.CallObjectMethod(activity, "getSystemService", {std::string("sensor")}));
  return refs.Keep(bridge.CallObjectMethod(manager, "getDefaultSensor", {kProximitySensorType}));
}
}  // namespace

ProximityInput::ProximityInput(const ProximityInput& other)
    : engine::Component(other),
      _enableOnStart(other._enableOnStart),
      _pollInterval(other._pollInterval),
      _nearThreshold(other._nearThreshold),
      _proximityAction(other._proximityAction),
      _actionDelay(other._actionDelay),
      _dimBrightness(other._dimBrightness),
      _enableDebounce(other._enableDebounce),
      _debounceTime(other._debounceTime),
      _simulateInEditor(other._simulateInEditor),
      _simulateNearKey(other._simulateNearKey),
      _showDebugLogs(other._showDebugLogs) {}

void ProximityInput::OnValidate() {
  _actionDelay = std::max(0.0f, _actionDelay);
  _pollInterval = std::max(0.1f, _pollInterval);
  _nearThreshold = std::max(1.0f, _nearThreshold);
  _debounceTime = std::max(0.1f, _debounceTime);
}

bool ProximityInput::QuerySensor() {
  const auto bridge = engine::AndroidBridge::Current();
  try {
    Refs refs(*bridge);
    return Sensor(*bridge, refs) != 0;
  } catch (const std::exception& e) {
    if (_showDebugLogs) InputManagerSystemLog::Error(std::string("[ProximityInput] Error checking sensor: ") + e.what());
    return false;
  }
}

ProximityInput::ProximityState ProximityInput::ReadState() {
  const auto bridge = engine::AndroidBridge::Current();
  try {
    Refs refs(*bridge);
    const auto sensor = Sensor(*bridge, refs);
    if (sensor == 0) return ProximityState::Unavailable;
    return bridge->CallBoolMethod(sensor, "isNear", {}) ? ProximityState::Near : ProximityState::Far;
  } catch (const std::exception&) {
    return ProximityState::Unavailable;
  }
}

void ProximityInput::OnStart() {
  _originalBrightness = engine::Screen::Brightness();
  _isProximitySensorAvailable = QuerySensor();
  if (!_isProximitySensorAvailable) {
    _currentState = ProximityState::Unavailable;
    SetEnabled(false);
  } else if (_enableOnStart) {
    SetEnabled(true);
  }
}

void ProximityInput::EnableProximitySensor() {
  if (_isProximitySensorAvailable) SetEnabled(true);
}

void ProximityInput::DisableProximitySensor() {
  _actionPending = false;
  Restore();
  SetEnabled(false);
}

void ProximityInput::OnDisable() { Restore(); }

void ProximityInput::OnDestroy() { Restore(); }

void ProximityInput::Restore() {
  if (_brightnessChanged) {
    engine::Screen::SetBrightness(_originalBrightness);
    _brightnessChanged = false;
  }
  // Only the scale this component wrote is put back: a host that changed it since keeps its own.
  if (_paused) {
    if (engine::Time::TimeScale() == 0.0f) engine::Time::SetTimeScale(_scaleBeforePause);
    _paused = false;
  }
}

void ProximityInput::OnUpdate() {
  const float now = Clock();
  if (now - _lastPollTime >= _pollInterval) {
    Poll();
    _lastPollTime = Clock();
  }
  if (_actionPending && Clock() >= _actionTriggerTime) {
    _actionPending = false;
    RunAction();
  }
}

void ProximityInput::Poll() {
  const ProximityState reading = ReadState();
  const float now = Clock();
  if (_enableDebounce && now - _lastStateChangeTime < _debounceTime) return;
  if (reading == _currentState) return;
  _previousState = _currentState;
  _currentState = reading;
  _lastStateChangeTime = now;
  detail::RaiseGuarded(_onChanged, kTag, "OnProximityChanged", reading);
  if (reading == ProximityState::Far) {
    detail::RaiseGuarded(_onFar, kTag, "OnObjectFar");
    _actionPending = false;
    Restore();
  } else if (reading == ProximityState::Near) {
    detail::RaiseGuarded(_onNear, kTag, "OnObjectNear");
    if (_proximityAction != ProximityAction::None) {
      _actionPending = true;
      _actionTriggerTime = now + _actionDelay;
    }
  }
}

void ProximityInput::RunAction() {
  switch (_proximityAction) {
    case ProximityAction::DimScreen:
    case ProximityAction::TurnOffScreen:
      engine::Screen::SetBrightness(_proximityAction == ProximityAction::DimScreen ? _dimBrightness : 0.0f);
      _brightnessChanged = true;
      break;
    case ProximityAction::PauseApp:
      if (!_paused) {
        _scaleBeforePause = engine::Time::TimeScale();
        _paused = true;
      }
      engine::Time::SetTimeScale(0.0f);
      break;
    case ProximityAction::None:
    case ProximityAction::Custom: break;
  }
}

}  // namespace CoreModules::InputManagerSystem
