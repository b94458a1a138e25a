#pragma once
// The hidden developer menu: a five-finger hold opens it (by default only in development
// builds). It shows build information, frame-rate and memory figures and a scrolling copy
// of the application's log, and offers: clear the stored preferences (after a
// confirmation), reload the scene, slow time, take a screenshot, log system information
// and close.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/delegates/Subscription.h"
#include "engine/log/Log.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiScrollRect.h"
#include "engine/ui/UiText.h"
#include "input/gestures/MultiHoldInput.h"

namespace CoreModules::InputManagerSystem::Examples::Developer {

class DebugMenuController : public engine::Component {
 public:
  // The opening hold's fixed shape: each finger may drift this far from where it went
  // down, and every finger must be this near the fingers' common centre.
  static constexpr float kPositionTolerance = 60.0f;
  static constexpr float kClusterRadius = 400.0f;
  static constexpr std::size_t kMaxLogEntries = 100;
  static constexpr std::size_t kShownLogLines = 20;

  engine::Handle<MultiHoldInput> _debugGesture;
  int _debugFingerCount = 5;
  float _debugHoldDuration = 2.0f;
  engine::Handle<engine::Object> _debugMenuRoot;
  engine::Handle<engine::UiText> _buildInfoText;
  engine::Handle<engine::UiText> _fpsCounterText;
  engine::Handle<engine::UiText> _memoryUsageText;
  engine::Handle<engine::UiScrollRect> _logScrollArea;
  engine::Handle<engine::Object> _logContentParent;
  engine::Handle<engine::Object> _logEntryPrefab;
  engine::Handle<engine::UiButton> _clearPlayerPrefsButton;
  engine::Handle<engine::UiButton> _reloadSceneButton;
  engine::Handle<engine::UiButton> _timeScaleButton;
  engine::Handle<engine::UiButton> _screenshotButton;
  engine::Handle<engine::UiButton> _systemInfoButton;
  engine::Handle<engine::UiButton> _closeButton;
  // Clearing the stored preferences waits for a yes on this panel.
  engine::Handle<engine::Object> _clearConfirmPanel;
  engine::Handle<engine::UiButton> _confirmClearButton;
  engine::Handle<engine::UiButton> _cancelClearButton;
  bool _developmentOnly = true;
  bool _requireDebugBuild = true;
  float _accessCooldown = 1.0f;
  bool _monitorFPS = true;
  bool _monitorMemory = true;
  int _monitoringFrequency = 2;

  ~DebugMenuController() override;

  void ShowDebugMenu();
  void HideDebugMenu();
  void ToggleDebugMenu();
  // Asks first: shows the confirmation; only ConfirmClearPlayerPrefs deletes.
  void ClearPlayerPrefs();
  void ConfirmClearPlayerPrefs();
  void CancelClearPlayerPrefs();
  void ReloadCurrentScene();
  void ToggleTimeScale();
  void CaptureScreenshot();
  void ShowSystemInfo();
  void AddLogEntry(std::string_view message, engine::LogLevel type = engine::LogLevel::Information);

  bool IsDebugAccessAllowed() const;
  bool IsDebugMenuActive() const { return _debugMenuActive; }
  bool ClearConfirmationPending() const { return _clearPending; }
  bool TimeSlowed() const { return _timeSlowed; }
  const std::vector<std::string>& LogEntries() const { return _logEntries; }
  // Persistent-folder names of the screenshots asked for, oldest first.
  const std::vector<std::string>& ScreenshotNames() const { return *_screenshotNames; }

  void OnDebugAccessRequested(int fingerCount, float duration);

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void UpdateBuildInfo();
  void RefreshLogDisplay();
  void StackShownLines(engine::Object& parent, const std::vector<engine::Object*>& shown);
  void AppendLogEntry(std::string_view message);
  void ClearShownLines();
  void UpdateFPSDisplay();
  void UpdateMemoryDisplay();
  void SetClearConfirmVisible(bool visible);
  std::string NextScreenshotName();
  void Bind(engine::Subscription& slot, const engine::Handle<engine::UiButton>& button, void (DebugMenuController::*action)());
  engine::Routine PerformanceMonitoringLoop(float period);
  engine::Routine ScrollToBottomAtEndOfFrame();
  void RemoveLogHook();

  bool _debugMenuActive = false;
  float _lastAccessTime = 0.0f;
  std::vector<std::string> _logEntries;
  std::optional<engine::RoutineHandle> _performanceMonitoringCoroutine;
  float _fpsUpdateInterval = 0.5f;
  float _fpsAccumulator = 0.0f;
  int _fpsFrameCount = 0;
  float _fpsTimeLeft = 0.0f;
  bool _timeSlowed = false;
  float _originalTimeScale = 1.0f;
  bool _clearPending = false;
  bool _displayStale = false;
  engine::Fresh<int> _logSink;
  engine::Fresh<std::vector<std::string>> _screenshotNames;
  engine::Subscription _holdStart, _holdProgress, _holdComplete, _holdCanceled;
  std::vector<engine::Subscription> _buttons;
};

}  // namespace CoreModules::InputManagerSystem::Examples::Developer
