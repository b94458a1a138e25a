/*
 * Turns the near and far events of a ProximityInput component into screen, sound, pause and text
 * reactions, in four independent components. Each one finds the sensor in OnStart through Sensor()
 * and keeps its listeners in _subs, which the base class clears on destruction, so an override of
 * OnDestroy has to end in the base call. The listeners mostly set flags and start work, while
 * OnUpdate carries what takes time: the privacy delay, the call's fades and the debugger's near
 * time. Screen brightness and the pause are shared with the rest of the program, so the old value
 * or ticket is kept and given back.
 */
#include "samples/input/regions/ProximitySamples.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/devices/Screen.h"
#include "engine/files/PersistentData.h"
#include "engine/format/Format.h"
#include "engine/storage/StoredPreferences.h"
#include "feel/performance/TimeAuthority.h"
#include "input/controls/ControlSupport.h"
#include "input/core/InputManagerSystemLog.h"
#include "samples/input/harness/SampleProbes.h"
#include "samples/input/regions/UniqueDataName.h"

namespace CoreModules::InputManagerSystem::Examples {

using Action = ProximityInput::ProximityAction;

namespace {

// An unset handle is skipped, so a sample runs with any of its text fields left unassigned.
void SetText(const engine::Handle<engine::UiText>& t, const std::string& value) {
  if (engine::UiText* text = t.Get()) text->text = value;
}

const char* StateName(ProximityState s) {
  switch (s) {
    case ProximityState::Far: return "Far";
    case ProximityState::Near: return "Near";
    case ProximityState::Unavailable: return "Unavailable";
  }
  return "Unknown";
}

// The colours are passed as near, far, unavailable. All three have one type, so the compiler does
// not notice swapped arguments.
engine::Color StateColour(ProximityState s, engine::Color near, engine::Color far, engine::Color unavailable) {
  switch (s) {
    case ProximityState::Far: return far;
    case ProximityState::Near: return near;
    case ProximityState::Unavailable: return unavailable;
  }
  return engine::Color::white();
}

}  // namespace

// A sensor assigned beforehand wins; otherwise the first one found is stored in the handle and
// reused. The result can be null, and then the next call searches again. Methods that read
// _proximityInput directly do no search and rely on OnStart having come here first.
ProximityInput* ProximitySampleBase::Sensor() {
  if (!_proximityInput.Get()) {
    if (auto* p = engine::Runtime::Current().FindFirst<ProximityInput>(true)) _proximityInput = engine::HandleOf(*p);
  }
  return _proximityInput.Get();
}

// --- status view --------------------------------------------------------------------------

void BasicProximityDemo::OnStart() {
  ProximityInput* p = Sensor();
  if (p) {
    // Written once at start, so later changes to the interval or threshold do not appear in this
    // text. An interval of 0.25 reads "0.25s" and a threshold of 5 reads "5.0 cm".
    SetText(_sensorInfoText, std::string("Platform: ") + engine::ToString(engine::DeviceInfo::Platform()) +
                                 "\nSensor Available: " + (p->IsSensorAvailable() ? "YES" : "NO") + "\n" +
                                 engine::Format("Poll Interval: {0:F2}s\n", p->PollInterval()) +
                                 engine::Format("Near Threshold: {0:F1} cm", p->NearThreshold()));
    // Both this listener and the far listener below undo the action. Whichever runs first does the
    // work, and the other stops at the _actionApplied flag.
    _subs->push_back(p->OnProximityChanged().Listen([this](ProximityState s) {
      Refresh();
      if (s == ProximityState::Far) UndoAction();
    }));
    _subs->push_back(p->OnObjectNear().Listen([this] { OnNear(); }));
    _subs->push_back(p->OnObjectFar().Listen([this] { UndoAction(); }));
  }
  if (engine::UiButton* b = _toggleButton.Get()) {
    _subs->push_back(b->OnClick().Listen([this] { ToggleSensor(); }));
    if (auto* label = b->Owner().GetComponentInChildren<engine::UiText>()) label->text = "Disable Sensor";
  }
  Refresh();
}

void BasicProximityDemo::OnDisable() { UndoAction(); }

// The undo is repeated here for destruction; after an earlier OnDisable it does nothing. It runs
// before the base class drops the subscriptions.
void BasicProximityDemo::OnDestroy() {
  UndoAction();
  ProximitySampleBase::OnDestroy();
}

// Reads the state from the component, not from an event, so it can be called at any time. With no
// sensor it shows the unavailable text and colour.
void BasicProximityDemo::Refresh() {
  ProximityInput* p = _proximityInput.Get();
  const ProximityState s = p ? p->CurrentState() : ProximityState::Unavailable;
  const char* line = s == ProximityState::Far    ? "FAR - No object detected"
                     : s == ProximityState::Near ? "NEAR - Object detected!"
                     : s == ProximityState::Unavailable ? "UNAVAILABLE - Sensor not supported"
                                                        : "UNKNOWN";
  SetText(_statusText, std::string("Status: ") + line);
  if (engine::UiImage* i = _stateIndicator.Get()) i->color = StateColour(s, _nearColor, _farColor, _unavailableColor);
}

void BasicProximityDemo::SetProximityAction(int actionIndex) {
  // Keeps the cast below within 0 to 4. An index of 7, for example, is logged and becomes 0.
  if (actionIndex < 0 || actionIndex > 4) {
    InputManagerSystemLog::Warning(engine::Format("[BasicProximityDemo] Unknown proximity action {0}; using None", actionIndex));
    actionIndex = 0;
  }
  // Must come before _action changes, because UndoAction reads _action to decide what to give
  // back. Going from PauseApp to DimScreen in the other order would set the brightness and leave
  // the pause held.
  UndoAction();
  _action = static_cast<Action>(actionIndex);
  // The component only runs None and Custom here; the rest is done (and undone) by the sample.
  if (ProximityInput* p = _proximityInput.Get()) p->SetProximityAction(_action == Action::None ? Action::None : Action::Custom);
}

// An action is applied once per near phase. Without the flag, a second near event would save the
// dimmed level as the old one: 0.8 is dimmed to 0.1, and 0.1 would then be restored. The Enabled
// test matters because the listeners stay subscribed while the component is disabled.
void BasicProximityDemo::OnNear() {
  if (_actionApplied || !Enabled()) return;
  switch (_action) {
    case Action::DimScreen:
    case Action::TurnOffScreen:
      _brightnessBefore = engine::Screen::Brightness();
      engine::Screen::SetBrightness(_action == Action::DimScreen ? 0.1f : 0.0f);
      _actionApplied = true;
      break;
    case Action::PauseApp:
      // The ticket is kept because ReleasePause needs it to give back this very request.
      _pauseTicket = Quorvel::Performance::TimeAuthority::Default()->RequestPause();
      _actionApplied = true;
      break;
    default: break;
  }
}

// Does nothing unless OnNear applied something, so far, disable, destroy and a change of action
// can each call it without checking first.
void BasicProximityDemo::UndoAction() {
  if (!_actionApplied) return;
  _actionApplied = false;
  if (_action == Action::PauseApp) {
    Quorvel::Performance::TimeAuthority::Default()->ReleasePause(_pauseTicket);
    _pauseTicket = 0;
  } else {
    engine::Screen::SetBrightness(_brightnessBefore);
  }
}

// _isEnabled is the sample's own switch and drives the button label; it flips even when there is
// no sensor.
void BasicProximityDemo::ToggleSensor() {
  const bool wasOn = _isEnabled;
  _isEnabled = !_isEnabled;
  if (ProximityInput* p = _proximityInput.Get()) {
    if (wasOn) p->DisableProximitySensor();
    else p->EnableProximitySensor();
  }
  // A switched-off sensor is not relied on to report far, so the action is undone here at once.
  if (wasOn) UndoAction();
  if (engine::UiButton* b = _toggleButton.Get()) {
    if (auto* label = b->Owner().GetComponentInChildren<engine::UiText>()) label->text = _isEnabled ? "Disable Sensor" : "Enable Sensor";
  }
  Refresh();
}

// --- debugger -----------------------------------------------------------------------------

void ProximityDebugger::OnStart() {
  _sessionStartTime = engine::Time::Now();
  if (ProximityInput* p = Sensor()) {
    _subs->push_back(p->OnProximityChanged().Listen([this](ProximityState s) {
      ++_stateChangeCount;
      Log(engine::Format("State changed to: {0}", StateName(s)));
    }));
    _subs->push_back(p->OnObjectNear().Listen([this] {
      _isCurrentlyNear = true;
      ++_nearCount;
      // Start of the near phase, from which the far listener works out its length: near at 12.00
      // and far at 14.50 logs 2.50s.
      _lastNearStartTime = engine::Time::Now();
      Log(engine::Format("NEAR detected (#{0})", _nearCount));
    }));
    _subs->push_back(p->OnObjectFar().Listen([this] {
      _isCurrentlyNear = false;
      ++_farCount;
      Log(engine::Format("FAR detected (#{0}) - Near duration: {1:F2}s", _farCount, engine::Time::Now() - _lastNearStartTime));
    }));
  }
  RefreshDisplays();
  Log("Proximity debugger started");
}

void ProximityDebugger::OnUpdate() {
  // Near time is summed frame by frame, so the total grows while something is still near and does
  // not wait for the far event.
  if (_isCurrentlyNear) _totalNearTime += engine::Time::DeltaTime();
  RefreshDisplays();
}

void ProximityDebugger::Log(const std::string& message) {
  _historyQueue.push_back(engine::Format("[{0:F2}]", engine::Time::Now()) + " " + message);
  // At least one entry is kept, so a limit of zero or below still shows the newest message. The
  // oldest entries are dropped first.
  const std::size_t cap = static_cast<std::size_t>(std::max(_maxHistoryEntries, 1));
  while (_historyQueue.size() > cap) _historyQueue.pop_front();
  std::string joined;
  // The whole text is rebuilt from the queue on each message, which keeps it in step with the
  // entries just dropped.
  for (const auto& e : _historyQueue) joined += (joined.empty() ? "" : "\n") + e;
  SetText(_historyText, joined);
  if (_autoScroll) {
    if (engine::UiScrollRect* s = _historyScrollRect.Get()) s->SetVerticalNormalizedPosition(0);
  }
}

void ProximityDebugger::RefreshDisplays() {
  ProximityInput* p = _proximityInput.Get();
  const ProximityState s = p ? p->CurrentState() : ProximityState::Unavailable;
  SetText(_statusText, std::string("<b>PROXIMITY SENSOR STATUS</b>\n\nSensor Available: ") +
                           (p && p->IsSensorAvailable() ? "✓" : "✗") + "\n" +
                           engine::Format("Current State: <b>{0}</b>\n", StateName(s)) + "Is Near: " +
                           (p && p->IsNear() ? "YES" : "NO") + "\n" +
                           engine::Format("Poll Interval: {0:F2}s\n", p ? p->PollInterval() : 0.0f) +
                           engine::Format("Near Threshold: {0:F1} cm", p ? p->NearThreshold() : 0.0f));
  const float d = engine::Time::Now() - _sessionStartTime;
  // The session length can be zero on the first refresh in OnStart, hence the guard on the
  // division. 5 s near in a 20 s session gives 25%.
  const float share = d > 0 ? _totalNearTime / d * 100 : 0;
  SetText(_statisticsText, std::string("<b>STATISTICS</b>\n\n") + engine::Format("Session Duration: {0:F1}s\n", d) +
                               engine::Format("Total Near Time: {0:F1}s ({1:F1}%)\n", _totalNearTime, share) +
                               engine::Format("Near Events: {0}\n", _nearCount) +
                               engine::Format("Far Events: {0}\n", _farCount) +
                               engine::Format("State Changes: {0}", _stateChangeCount));
  if (engine::UiImage* i = _statusIndicator.Get()) {
    i->color = StateColour(s, {1, 0, 0, 1}, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1});
  }
}

// The history is emptied before Log, so afterwards it holds just the reset line. _isCurrentlyNear
// is left alone, so a near phase in progress goes on counting from zero.
void ProximityDebugger::ResetStatistics() {
  _nearCount = _farCount = _stateChangeCount = 0;
  _totalNearTime = 0;
  _sessionStartTime = engine::Time::Now();
  _historyQueue.clear();
  SetText(_historyText, "");
  Log("Statistics reset");
}

void ProximityDebugger::ClearHistory() {
  _historyQueue.clear();
  SetText(_historyText, "");
  Log("History cleared");
}

// Writes only what the history still holds, which is at most the capped number of entries. Success
// and failure are both logged, and a failure returns an empty name.
std::string ProximityDebugger::ExportLog() {
  const std::int64_t ticks = _localTicks ? _localTicks() : engine::Time::LocalNowTicks();
  std::string text;
  for (const auto& e : _historyQueue) text += (text.empty() ? "" : "\n") + e;
  // An export never replaces an earlier one: a second within the same second gets a suffix.
  const std::optional<std::string> unique = UniqueDataName(kExportFolder, "ProximityLog_", ticks, ".txt");
  if (!unique) {
    Log("Export failed: too many exports in one second");
    return {};
  }
  const std::string& name = *unique;
  if (!engine::PersistentData::WriteText(std::string(kExportFolder) + "/" + name, text)) {
    Log("Export failed: the file could not be written");
    return {};
  }
  // Logged after the text was gathered, so this line is not in the file it names, though a later
  // export can contain it.
  Log("Log exported to: " + name);
  return name;
}

// --- privacy mode -------------------------------------------------------------------------

void PrivacyModeController::OnStart() {
  if (ProximityInput* p = Sensor()) {
    // The stored switch is read back, so a restart keeps the player's choice.
    if (engine::StoredPreferences::HasKey(kEnabledKey)) {
      // Any stored value other than 0 means on. Without a stored key the sensor keeps the state it
      // already has.
      if (engine::StoredPreferences::GetInt(kEnabledKey, 1) != 0) p->EnableProximitySensor();
      else p->DisableProximitySensor();
    }
    _subs->push_back(p->OnObjectNear().Listen([this] { OnNear(); }));
    _subs->push_back(p->OnObjectFar().Listen([this] { OnFar(); }));
  }
  // Puts the scene in its normal state at start: content shown, cover hidden.
  Leave();
}

void PrivacyModeController::OnDisable() {
  // A pending activation has to be dropped too, or OnUpdate would enter privacy mode as soon as
  // the component is enabled again.
  _activationPending = false;
  Leave();
}

void PrivacyModeController::OnDestroy() {
  _activationPending = false;
  Leave();
  ProximitySampleBase::OnDestroy();
}

void PrivacyModeController::OnNear() {
  if (_isPrivacyModeActive || !Enabled()) return;
  if (_showWarning) ShowWarning();
  _activationPending = true;
  _activationTime = engine::Time::Now() + _activationDelay;
}

void PrivacyModeController::OnFar() {
  // Far came before the delay ran out, so the switch is cancelled. The warning had only shown the
  // cover and the content panel was not hidden, so removing the cover is enough.
  if (_activationPending) {
    _activationPending = false;
    if (!_isPrivacyModeActive) {
      if (engine::Object* cover = _privacyOverlay.Get()) cover->SetActive(false);
    }
  } else if (_isPrivacyModeActive) {
    Leave();
  }
}

void PrivacyModeController::OnUpdate() {
  if (_activationPending && engine::Time::Now() >= _activationTime) {
    // Cleared first so that Enter runs once, not on every later update.
    _activationPending = false;
    Enter();
  }
}

// Uses the same cover object as privacy mode, told apart by colour and text; Enter recolours it.
void PrivacyModeController::ShowWarning() {
  if (engine::Object* cover = _privacyOverlay.Get()) {
    cover->SetActive(true);
    if (auto* image = cover->GetComponent<engine::UiImage>()) image->color = _warningColor;
  }
  SetText(_privacyMessageText, "⚠️ Someone nearby detected!\nHiding content...");
}

void PrivacyModeController::Enter() {
  _isPrivacyModeActive = true;
  if (engine::Object* panel = _sensitiveContentPanel.Get()) panel->SetActive(false);
  if (engine::Object* cover = _privacyOverlay.Get()) {
    cover->SetActive(true);
    if (auto* image = cover->GetComponent<engine::UiImage>()) image->color = _privacyColor;
  }
  SetText(_privacyMessageText, "🔒 PRIVACY MODE ACTIVE\n\nContent hidden for privacy.\nMove away to restore.");
  if (_audioSource.Get() && _privacyAlertSound) Samples::PlaySound(_audioSource, _privacyAlertSound);
  UI::DeviceVibration::Vibrate();
}

// Can be called in any state, active or not, which is why start, disable and destroy use it
// without a test.
void PrivacyModeController::Leave() {
  _isPrivacyModeActive = false;
  if (engine::Object* panel = _sensitiveContentPanel.Get()) panel->SetActive(true);
  if (engine::Object* cover = _privacyOverlay.Get()) cover->SetActive(false);
}

// Switches at once, with neither the warning nor the delay that a near event goes through.
void PrivacyModeController::TogglePrivacyMode() {
  if (_isPrivacyModeActive) Leave();
  else Enter();
}

void PrivacyModeController::SetPrivacyModeEnabled(bool enabled) {
  // Calls Sensor() and not the bare handle, so this works even before OnStart has looked the
  // sensor up.
  if (ProximityInput* p = Sensor()) {
    if (enabled) p->EnableProximitySensor();
    else p->DisableProximitySensor();
  }
  // Switching off uncovers the content straight away and does not wait for a far event.
  if (!enabled) {
    _activationPending = false;
    Leave();
  }
  Samples::StorePreference(kEnabledKey, enabled ? 1 : 0);
  engine::StoredPreferences::Save();
}

// --- call simulator -----------------------------------------------------------------------

void CallSimulator::OnStart() {
  // Taken before anything here dims the screen; this is the level that leaving ear mode, ending
  // the call and destruction go back to.
  _originalBrightness = engine::Screen::Brightness();
  if (ProximityInput* p = Sensor()) {
    // Dimming and fading are done by this class in its own listeners, so the component is set to
    // the custom action.
    p->SetProximityAction(Action::Custom);
    _subs->push_back(p->OnObjectNear().Listen([this] { OnNear(); }));
    _subs->push_back(p->OnObjectFar().Listen([this] { OnFar(); }));
  }
  Refresh();
}

void CallSimulator::OnDisable() {
  if (_isEarMode) engine::Screen::SetBrightness(_originalBrightness);
}

void CallSimulator::OnDestroy() {
  engine::Screen::SetBrightness(_originalBrightness);
  ProximitySampleBase::OnDestroy();
}

void CallSimulator::StartCall() {
  _isInCall = true;
  if (ProximityInput* p = _proximityInput.Get()) p->EnableProximitySensor();
  // The tone needs both a source and a clip; the call itself starts without them.
  if (engine::AudioSource* a = _audioSource.Get(); a && _callTone) {
    a->SetClip(_callTone);
    a->SetLoop(true);
    a->Play();
    Samples::Note("CallTone");
  }
  Refresh();
}

void CallSimulator::EndCall() {
  // From here on OnNear and OnFar return early, so later sensor events cannot dim the screen
  // again.
  _isInCall = false;
  if (ProximityInput* p = _proximityInput.Get()) p->DisableProximitySensor();
  if (engine::AudioSource* a = _audioSource.Get()) a->Stop();
  engine::Screen::SetBrightness(_originalBrightness);
  if (engine::CanvasGroup* g = _callUICanvasGroup.Get()) g->alpha = 1;
  SetUiLive(true);
  Refresh();
}

void CallSimulator::SetUiLive(bool live) {
  if (engine::CanvasGroup* g = _callUICanvasGroup.Get()) {
    g->interactable = live;
    g->blocksRaycasts = live;
  }
}

// Brightness and input change at once, while the group's alpha and the volume fade over
// _fadeDuration. The UI stops taking input at the start of its fade, not when it has become
// invisible.
void CallSimulator::OnNear() {
  if (!_isInCall) return;
  _isEarMode = true;
  engine::Screen::SetBrightness(0.01f);
  StartFade(false, 0);
  SetUiLive(false);
  if (_audioSource.Get()) StartFade(true, _earVolume);
  Refresh();
}

void CallSimulator::OnFar() {
  if (!_isInCall) return;
  _isEarMode = false;
  engine::Screen::SetBrightness(_originalBrightness);
  StartFade(false, 1);
  SetUiLive(true);
  if (_audioSource.Get()) StartFade(true, _speakerVolume);
  Refresh();
}

// The fade starts from the present value, not from a fixed one, so turning back halfway does not
// jump: far at alpha 0.4 fades from 0.4 to 1. Nothing is queued when the target object is missing.
void CallSimulator::StartFade(bool volume, float target) {
  float start = 0;
  if (volume) {
    if (!_audioSource.Get()) return;
    start = _audioSource.Get()->Volume();
  } else {
    if (!_callUICanvasGroup.Get()) return;
    start = _callUICanvasGroup.Get()->alpha;
  }
  _fades.push_back({volume, start, target, 0});
}

// Steps all fades in the order they were added. When two act on the same value, the newer one
// writes last and so decides what is seen until the older one ends.
void CallSimulator::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  for (auto it = _fades.begin(); it != _fades.end();) {
    it->elapsed += dt;
    // A finished fade writes its exact target, free of rounding. A duration of zero is finished on
    // the first step, and the guard below avoids dividing by it. Volume from 1.0 to 0.5 over 0.3 s
    // is at 0.75 after 0.15 s.
    const bool done = it->elapsed >= _fadeDuration;
    const float t = _fadeDuration > 0 ? std::clamp(it->elapsed / _fadeDuration, 0.0f, 1.0f) : 1.0f;
    const float v = done ? it->target : it->start + (it->target - it->start) * t;
    if (it->volume) {
      if (auto* a = _audioSource.Get()) a->SetVolume(v);
    } else if (auto* g = _callUICanvasGroup.Get()) {
      g->alpha = v;
    }
    // erase returns the element after the removed one, so the loop neither skips a fade nor uses
    // an invalid iterator.
    it = done ? _fades.erase(it) : it + 1;
  }
}

// _isInCall is tested first everywhere, so outside a call both icons are off whatever _isEarMode
// holds.
void CallSimulator::Refresh() {
  SetText(_callStatusText, !_isInCall   ? "No active call"
                           : _isEarMode ? "EAR MODE\n(Phone near ear)"
                                        : "SPEAKER MODE\n(Phone away from ear)");
  if (engine::Object* s = _speakerIcon.Get()) s->SetActive(_isInCall && !_isEarMode);
  if (engine::Object* e = _earIcon.Get()) e->SetActive(_isInCall && _isEarMode);
}

}  // namespace CoreModules::InputManagerSystem::Examples
