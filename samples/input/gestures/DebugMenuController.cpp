/*
 * Wires a hold gesture and eight buttons to a menu and keeps a bounded list of log lines for it.
 * OnStart does the wiring, then checks access; only an allowed menu goes on to start the
 * monitoring routine and the log sink. Log messages enter through AppendLogEntry, which marks the
 * display stale, and RefreshLogDisplay later rebuilds the visible lines from the list. Opening,
 * closing and the button actions share the active, pending and slowed flags, which decide whether
 * a call has any effect. OnDestroy releases the subscriptions, the sink and the routine.
 */
#include "samples/input/gestures/DebugMenuController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/UiRect.h"
#include "engine/devices/Application.h"
#include "engine/devices/DeviceInfo.h"
#include "engine/devices/Screen.h"
#include "engine/files/PersistentData.h"
#include "engine/format/DateTime.h"
#include "engine/format/Format.h"
#include "engine/memory/MemoryCounters.h"
#include "engine/render/gl/Graphics.h"
#include "engine/storage/StoredPreferences.h"
#include "input/core/InputManagerSystemLog.h"

namespace CoreModules::InputManagerSystem::Examples::Developer {

namespace {

// The local time in `pattern`; a log line written while no runtime is current gets none.
std::string LocalStamp(std::string_view pattern) {
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return "--";
  engine::IClock& clock = runtime->Clock();
  // The offset is used twice: added to the UTC ticks to get local ones, and passed along with
  // them. With an offset of two hours, 10:00 UTC is stamped 12:00.
  const std::int64_t offset = clock.LocalOffsetTicks();
  return engine::DateTime::FromLocalTicks(clock.UtcTicks() + offset, offset).ToString(pattern);
}

}  // namespace

// The sink holds a raw pointer to this object, so it must not outlive it. After OnDestroy has
// already removed it, the stored id is 0 and this call does nothing.
DebugMenuController::~DebugMenuController() { RemoveLogHook(); }

void DebugMenuController::OnStart() {
  if (engine::Object* root = _debugMenuRoot.Get()) root->SetActive(false);
  UpdateBuildInfo();
  _logEntries.clear();
  ClearShownLines();
  // Taken once here; ToggleTimeScale returns to this value, not to whatever scale was in force
  // just before slowing.
  _originalTimeScale = engine::Time::TimeScale();

  // An assigned gesture is kept; otherwise one on the same object is used.
  if (!_debugGesture) {
    if (MultiHoldInput* own = Owner().GetComponent<MultiHoldInput>()) _debugGesture = engine::HandleOf(*own);
  }
  if (MultiHoldInput* input = _debugGesture.Get()) {
    // The values set here replace the gesture component's own settings, so tuning belongs in this
    // class's fields and constants.
    input->SetHoldMode(MultiHoldInput::HoldMode::Exact);
    input->SetRequiredFingerCount(_debugFingerCount);
    input->SetHoldDuration(_debugHoldDuration);
    input->SetPositionTolerance(kPositionTolerance);
    input->SetRequireClusteredHold(true);
    input->SetClusterRadius(kClusterRadius);
    // The start, progress and cancel reports are listened to and left without effect.
    _holdStart = input->OnMultiHoldStart().Listen([](int) {});
    _holdProgress = input->OnMultiHolding().Listen([](int, float) {});
    _holdComplete = input->OnMultiHoldComplete().Listen([this](int n, float d) { OnDebugAccessRequested(n, d); });
    _holdCanceled = input->OnMultiHoldCanceled().Listen([](int) {});
  } else {
    InputManagerSystemLog::Error("[DebugMenuController] MultiHoldInput component not found!");
  }

  _buttons.clear();
  // Sized before binding because Bind receives references to the elements. A slot whose button is
  // not assigned just stays empty.
  _buttons.resize(8);
  Bind(_buttons[0], _clearPlayerPrefsButton, &DebugMenuController::ClearPlayerPrefs);
  Bind(_buttons[1], _reloadSceneButton, &DebugMenuController::ReloadCurrentScene);
  Bind(_buttons[2], _timeScaleButton, &DebugMenuController::ToggleTimeScale);
  Bind(_buttons[3], _screenshotButton, &DebugMenuController::CaptureScreenshot);
  Bind(_buttons[4], _systemInfoButton, &DebugMenuController::ShowSystemInfo);
  Bind(_buttons[5], _closeButton, &DebugMenuController::HideDebugMenu);
  Bind(_buttons[6], _confirmClearButton, &DebugMenuController::ConfirmClearPlayerPrefs);
  Bind(_buttons[7], _cancelClearButton, &DebugMenuController::CancelClearPlayerPrefs);
  SetClearConfirmVisible(false);

  // Refusal comes after the wiring and undoes it: the gesture is switched off, the button
  // subscriptions are dropped and the root is hidden. Returning here also means that neither the
  // monitoring routine nor the log sink is started.
  if (!IsDebugAccessAllowed()) {
    if (MultiHoldInput* input = _debugGesture.Get()) input->SetEnabled(false);
    _buttons.clear();  // a refused menu's buttons do nothing either
    if (engine::Object* root = _debugMenuRoot.Get()) root->SetActive(false);
    SetEnabled(false);
    return;
  }
  if (_monitorFPS || _monitorMemory) {
    // A rate below one cycle a second would divide by zero or run backwards.
    const float period = 1.0f / static_cast<float>(std::max(1, _monitoringFrequency));
    _performanceMonitoringCoroutine = StartRoutine(PerformanceMonitoringLoop(period));
  }
  // Called inside any log call: only the list changes here; the shown lines catch up at
  // the end of the frame's per-frame calls.
  *_logSink = engine::Log::AddSink(
      [this, self = HandleAs<DebugMenuController>(), mainThread = std::this_thread::get_id()](const engine::LogEntry& entry) {
        // The direct path may use this object because RemoveLogHook takes the sink away before the
        // object goes. AppendLogEntry makes no log call itself, so the sink does not feed itself.
        if (std::this_thread::get_id() == mainThread) {
          AppendLogEntry(entry.message);
          return;
        }
        // Lines of other threads cross through the main-thread queue.
        engine::MainThreadQueue::Post([self, message = entry.message] {
          // The handle is resolved when the queued work runs, since the menu may have been
          // destroyed after the message was posted.
          if (DebugMenuController* menu = self.Get()) menu->AppendLogEntry(message);
        });
      });
}

void DebugMenuController::OnLateUpdate() {
  // However many lines the sink adds during a frame, they cost one rebuild here. While the menu is
  // closed the flag stays raised and nothing is drawn; ShowDebugMenu catches up.
  if (_displayStale && _debugMenuActive) RefreshLogDisplay();
}

void DebugMenuController::OnDestroy() {
  _holdStart.Reset();
  _holdProgress.Reset();
  _holdComplete.Reset();
  _holdCanceled.Reset();
  _buttons.clear();
  RemoveLogHook();
  if (_performanceMonitoringCoroutine) StopRoutine(*_performanceMonitoringCoroutine);
  _performanceMonitoringCoroutine.reset();
}

void DebugMenuController::RemoveLogHook() {
  // An id of 0 means that no sink is registered, which lets both OnDestroy and the destructor call
  // this.
  if (*_logSink != 0) engine::Log::RemoveSink(*_logSink);
  *_logSink = 0;
}

void DebugMenuController::Bind(engine::Subscription& slot, const engine::Handle<engine::UiButton>& button,
                               void (DebugMenuController::*action)()) {
  // The listener calls the given member function on this object; assigning to the slot keeps the
  // subscription for as long as the slot holds it.
  if (engine::UiButton* b = button.Get()) slot = b->OnClick().Listen([this, action] { (this->*action)(); });
}

// Both flags test the same build property, so either one alone refuses a build that is not a
// development build. Opening the menu elsewhere needs both to be false.
bool DebugMenuController::IsDebugAccessAllowed() const {
  const bool development = engine::Application::IsDevelopmentBuild();
  if (_developmentOnly && !development) return false;
  if (_requireDebugBuild && !development) return false;
  return true;
}

void DebugMenuController::OnDebugAccessRequested(int, float) {
  const float now = engine::Time::Now();
  // With a cooldown of 1 s and a request accepted at 10.0, one at 10.6 is ignored and one at 11.0
  // passes. An ignored request does not move the stamp, so repeated attempts do not prolong the
  // wait.
  if (now - _lastAccessTime < _accessCooldown) return;
  _lastAccessTime = now;
  ShowDebugMenu();
}

void DebugMenuController::ShowDebugMenu() {
  if (_debugMenuActive) return;
  _debugMenuActive = true;
  if (engine::Object* root = _debugMenuRoot.Get()) root->SetActive(true);
  UpdateBuildInfo();
  // Lines that arrived while the menu was closed were only stored, so the visible copy is rebuilt
  // on opening.
  RefreshLogDisplay();
}

void DebugMenuController::HideDebugMenu() {
  if (!_debugMenuActive) return;
  // Lowered before the cancel below, so the entry that the cancel adds is stored without
  // rebuilding the lines of a closing menu.
  _debugMenuActive = false;
  // A question left open must not be answered later by a stray press.
  if (_clearPending) CancelClearPlayerPrefs();
  if (engine::Object* root = _debugMenuRoot.Get()) root->SetActive(false);
}

void DebugMenuController::ToggleDebugMenu() {
  if (_debugMenuActive) {
    HideDebugMenu();
  } else {
    ShowDebugMenu();
  }
}

void DebugMenuController::SetClearConfirmVisible(bool visible) {
  if (engine::Object* panel = _clearConfirmPanel.Get()) panel->SetActive(visible);
}

void DebugMenuController::ClearPlayerPrefs() {
  // This flag, not the panel's visibility, is what permits the deletion. Pressing again while it
  // is set only repeats the question.
  _clearPending = true;
  SetClearConfirmVisible(true);
  AddLogEntry("Clear all PlayerPrefs? Confirm to delete them");
}

void DebugMenuController::ConfirmClearPlayerPrefs() {
  // Without an open question a confirmation does nothing, so a call from elsewhere cannot delete
  // by itself. The flag drops before the deletion, and a second press finds it cleared.
  if (!_clearPending) return;
  _clearPending = false;
  SetClearConfirmVisible(false);
  // The stored preferences only: files of the data folder stay.
  engine::StoredPreferences::DeleteAll();
  engine::StoredPreferences::Save();
  AddLogEntry("PlayerPrefs cleared");
}

void DebugMenuController::CancelClearPlayerPrefs() {
  if (!_clearPending) return;
  _clearPending = false;
  SetClearConfirmVisible(false);
  AddLogEntry("PlayerPrefs kept");
}

void DebugMenuController::ReloadCurrentScene() {
  engine::Runtime& runtime = engine::Runtime::Current();
  const std::string name = runtime.ActiveScene().name;
  if (name.empty()) {
    // This goes to the engine log rather than AddLogEntry; the sink brings it into the menu's
    // list.
    engine::Log::Warning("[DebugMenuController] No loaded scene to reload", this);
    return;
  }
  runtime.LoadScene(name);
}

// The label names what the next press will do, not the current state: after slowing to 0.1 it
// reads "Normal Time".
void DebugMenuController::ToggleTimeScale() {
  std::string label;
  if (_timeSlowed) {
    engine::Time::SetTimeScale(_originalTimeScale);
    label = "Slow Time";
  } else {
    engine::Time::SetTimeScale(0.1f);
    label = "Normal Time";
  }
  _timeSlowed = !_timeSlowed;
  if (engine::UiButton* b = _timeScaleButton.Get()) {
    if (engine::UiText* t = b->Owner().GetComponentInChildren<engine::UiText>(true)) t->text = label;
  }
}

std::string DebugMenuController::NextScreenshotName() {
  const std::string stamp = LocalStamp("yyyy-MM-dd_HH-mm-ss");
  // Two captures in one second must not share a name: the file is written only at the
  // end of the frame, so both the names handed out and the files already there count.
  const auto taken = [this](const std::string& name) {
    return std::find(_screenshotNames->begin(), _screenshotNames->end(), name) != _screenshotNames->end() ||
           engine::PersistentData::Exists(name);
  };
  std::string name = "Screenshot_" + stamp + ".png";
  // The stamp is fixed for the whole search and only the suffix grows. A third capture in the same
  // second finds the plain name and _1 taken and gets _2.
  for (int n = 1; taken(name); ++n) name = engine::Format("Screenshot_{0}_{1}.png", stamp, n);
  return name;
}

void DebugMenuController::CaptureScreenshot() {
  const std::string name = NextScreenshotName();
  std::filesystem::path path;
  if (!engine::PersistentData::TryResolve(name, path)) {
    AddLogEntry("Screenshot failed: " + name);
    return;
  }
  // Recorded only once the path has resolved, and before the next capture can ask for a name, so a
  // failed attempt reserves nothing.
  _screenshotNames->push_back(name);
  engine::Graphics::CaptureScreenshot(path.string());
  AddLogEntry("Screenshot: " + name);
}

void DebugMenuController::ShowSystemInfo() {
  // The whole report becomes a single entry with line breaks under one time stamp; StackShownLines
  // gives it the height its text needs. The refresh rate is rounded to the nearest integer, so
  // 59.94 shows as 60.
  const engine::DeviceProfile& d = engine::DeviceInfo::Current();
  // The device profile carries no processor name.
  AddLogEntry(engine::Format(
      "=== SYSTEM INFO ===\nDevice: {0}\nOS: {1}\nCPU: {2} ({3} cores)\nGPU: {4}\nRAM: {5} MB\nVRAM: {6} MB\n"
      "Screen: {7}x{8} @ {9}Hz\nHostra: {10}\nPlatform: {11}",
      d.deviceModel, d.operatingSystem, "Unknown", d.processorCount, d.graphicsDeviceName, d.systemMemoryMB,
      d.graphicsMemoryMB, engine::Screen::Width(), engine::Screen::Height(),
      static_cast<int>(std::lround(engine::DeviceInfo::RefreshRateHz())), engine::Application::EngineVersion(),
      engine::ToString(d.platform)));
  // A separate short entry: being newer than the report, it keeps its place in the view even when
  // the tall report no longer fits.
  AddLogEntry("System info logged");
}

void DebugMenuController::UpdateBuildInfo() {
  engine::UiText* t = _buildInfoText.Get();
  if (!t) return;
  t->text = engine::Format("Build: {0}\nHostra: {1}\nPlatform: {2}\nDebug: {3}", engine::Application::Version(),
                           engine::Application::EngineVersion(), engine::ToString(engine::DeviceInfo::Platform()),
                           engine::Application::IsDevelopmentBuild());
}

void DebugMenuController::AppendLogEntry(std::string_view message) {
  // Room is made before adding, so the list never exceeds its limit: the 101st entry pushes out
  // the first.
  if (_logEntries.size() >= kMaxLogEntries) _logEntries.erase(_logEntries.begin());
  std::string entry = "[";  // appended: GCC 12 warns falsely on a literal plus a string
  entry.append(LocalStamp("HH:mm:ss")).append("] ").append(message);
  _logEntries.push_back(std::move(entry));
  _displayStale = true;
}

// Writes to the menu's list only, not to the engine log, and ignores the level. Unlike lines from
// the sink, an entry added here shows at once if the menu is open.
void DebugMenuController::AddLogEntry(std::string_view message, engine::LogLevel) {
  AppendLogEntry(message);
  if (_debugMenuActive) RefreshLogDisplay();
}

void DebugMenuController::ClearShownLines() {
  engine::Object* parent = _logContentParent.Get();
  if (!parent) return;
  // The list is held in a local vector, so destroying children does not disturb the loop.
  // Everything under the parent goes, so nothing permanent may be placed there.
  const std::vector<engine::Object*> children = parent->Transform().Children();
  for (engine::Object* child : children) engine::Object::DestroyImmediate(*child);
}

void DebugMenuController::RefreshLogDisplay() {
  // Lowered even when the parent or the line template is missing, otherwise OnLateUpdate would
  // come back here every frame for nothing.
  _displayStale = false;
  engine::Object* parent = _logContentParent.Get();
  engine::Object* line = _logEntryPrefab.Get();
  if (!parent || !line) return;
  ClearShownLines();
  // With 25 entries this starts at index 5 and shows the last 20; with 12 it starts at 0. The
  // comparison keeps the unsigned subtraction from wrapping.
  const std::size_t first = _logEntries.size() > kShownLogLines ? _logEntries.size() - kShownLogLines : 0;
  std::vector<engine::Object*> shown;
  for (std::size_t i = first; i < _logEntries.size(); ++i) {
    engine::Object& entry = engine::Object::Instantiate(*line, &parent->Transform());
    if (engine::UiText* t = entry.GetComponentInChildren<engine::UiText>(true)) t->text = _logEntries[i];
    shown.push_back(&entry);
  }
  StackShownLines(*parent, shown);
  if (_logScrollArea) StartRoutine(ScrollToBottomAtEndOfFrame());
}

// One entry under the other, each as tall as its text (a long or many-line entry takes
// more room); the newest stay, and the oldest that no longer fit the view go.
void DebugMenuController::StackShownLines(engine::Object& parent, const std::vector<engine::Object*>& shown) {
  const engine::UiRect* content = parent.GetComponent<engine::UiRect>();
  // Without a rectangle on the parent there is no limit, and height alone removes no line.
  const float room = content ? content->sizeDelta().y : std::numeric_limits<float>::infinity();
  std::vector<float> heights(shown.size(), 0.0f);
  std::size_t keepFrom = shown.size();
  float used = 0.0f;
  // Walks from the newest entry to the oldest, and keepFrom ends as the index of the oldest one
  // kept. With room 100 and heights 30, 40, 50 from oldest to newest, 50 and 40 fit (90), 30 would
  // make 120, so keepFrom is 1.
  while (keepFrom > 0) {
    engine::Object& entry = *shown[keepFrom - 1];
    engine::UiRect* rect = entry.GetComponent<engine::UiRect>();
    engine::UiText* text = entry.GetComponentInChildren<engine::UiText>(true);
    // An entry without a rectangle ends the walk, so it and the older ones are removed below.
    if (!rect) break;
    // The text is measured at the entry's current width, so wrapped lines count; the template's
    // height is the minimum.
    const float h = text ? std::max(rect->sizeDelta().y, text->GetPreferredValues(rect->sizeDelta().x).y)
                         : rect->sizeDelta().y;
    if (used + h > room) break;
    heights[keepFrom - 1] = h;
    used += h;
    --keepFrom;
  }
  // The second pass runs from oldest to newest and places entries downwards. In the example above
  // the entry of 40 sits at 0 and the one of 50 at -40.
  float y = 0.0f;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i < keepFrom) {
      engine::Object::DestroyImmediate(*shown[i]);
      continue;
    }
    // Needs no null check: each index from keepFrom on passed the rectangle test in the first
    // pass.
    engine::UiRect* rect = shown[i]->GetComponent<engine::UiRect>();
    rect->SetSizeDelta({rect->sizeDelta().x, heights[i]});
    rect->SetAnchoredPosition({rect->anchoredPosition().x, -y});
    y += heights[i];
  }
}

engine::Routine DebugMenuController::ScrollToBottomAtEndOfFrame() {
  co_await engine::EndOfFrame();
  // Looked up after the wait, because the scroll area may have gone by the end of the frame.
  if (engine::UiScrollRect* scroll = _logScrollArea.Get()) scroll->SetNormalizedPosition({0.0f, 0.0f});
}

engine::Routine DebugMenuController::PerformanceMonitoringLoop(float period) {
  // Has no exit of its own; OnDestroy stops it through the stored handle. It keeps waiting while
  // the menu is closed, so figures resume within one period of opening. The two monitor flags are
  // read anew on each pass, but the period is fixed at the start.
  for (;;) {
    if (_debugMenuActive) {
      if (_monitorFPS) UpdateFPSDisplay();
      if (_monitorMemory) UpdateMemoryDisplay();
    }
    co_await engine::WaitSeconds(period);
  }
}

void DebugMenuController::UpdateFPSDisplay() {
  const float frame = engine::Time::DeltaTime();
  _fpsTimeLeft -= frame;
  // A frame without duration (time stopped) gives no sample rather than an infinite one.
  if (frame > 0.0f) {
    // Dividing the time scale by the frame's duration cancels the slowing: at scale 0.1, a
    // duration of 0.002 still gives 50.
    _fpsAccumulator += engine::Time::TimeScale() / frame;
    ++_fpsFrameCount;
  }
  // The countdown starts at zero, so the first call writes a figure straight away.
  if (_fpsTimeLeft <= 0.0f) {
    if (engine::UiText* t = _fpsCounterText.Get()) {
      // The mean of the samples gathered since the last write, or 0 when there were none.
      const float fps = _fpsFrameCount > 0 ? _fpsAccumulator / static_cast<float>(_fpsFrameCount) : 0.0f;
      t->text = engine::Format("FPS: {0:F1}", fps);
    }
    _fpsTimeLeft = _fpsUpdateInterval;
    _fpsAccumulator = 0.0f;
    _fpsFrameCount = 0;
  }
}

void DebugMenuController::UpdateMemoryDisplay() {
  if (engine::UiText* t = _memoryUsageText.Get()) {
    // Binary megabytes: 157286400 bytes shows as 150.0 MB.
    const double mb = static_cast<double>(engine::MemoryCounters::TotalAllocatedBytes()) / 1048576.0;
    t->text = engine::Format("Memory: {0:F1} MB", mb);
  }
}

}  // namespace CoreModules::InputManagerSystem::Examples::Developer
