/*
 * Connects a build configuration to the running application. Initialize records the debug objects'
 * states, subscribes to the configuration's mode events, applies logging and visibility, and then
 * runs the boot steps. From then on a mode change made on the configuration comes back through the
 * handlers, which apply the settings again and pass the event on. OnDestroy undoes the
 * subscription and restores the recorded states.
 */
#include "kits/presentation/buildconfig/BuildConfigurationManager.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/reflect/TypeName.h"
#include "kits/presentation/buildconfig/BuildLog.h"

namespace CoreModules::BuildPipelineSystem {

namespace {
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

void BuildConfigurationManager::Fail(const std::string& message) { BuildLog::Error("[BuildConfigManager] ❌ " + message); }

void BuildConfigurationManager::OnCreate() {
  MonoSingleton::OnCreate();
  // A duplicate stops here, before it can subscribe or switch objects through the automatic start.
  if (IsDuplicate()) return;
  if (autoInitialize) Initialize();
}

bool BuildConfigurationManager::IsLoggingEnabled() const { return BuildLog::LoggerEnabled(); }

std::string BuildConfigurationManager::CurrentVersion() const {
  // Paddings of 3 and 2 turn build 100 and local version 1 into "1.0.0.0.1".
  return buildConfig ? buildConfig->GetVersionWithLocalString(3, 2) : "Unknown";
}

bool BuildConfigurationManager::LoggingState() const {
  // Any one of the three is enough. The Testing build mode is not among them, so it needs the test
  // flag or the forced debug mode.
  return IsTestMode() || CurrentBuildMode() == BuildMode::Development || isDebugModeForced;
}

bool BuildConfigurationManager::Initialize() {
  // A repeated call after success reports true without subscribing a second time.
  if (isInitialized) return true;
  if (!buildConfig) {
    Fail("Build configuration is missing! Please assign a BuildConfiguration asset.");
    Fail("Initialization failed: Invalid configuration!");
    return false;
  }
  try {
    // The states must be recorded before ConfigureDebugObjects changes them, since OnDestroy puts
    // these values back. Objects added later through AddDebugObject are not recorded.
    originalDebugObjectStates.clear();
    for (auto& o : debugObjects)
      if (o) originalDebugObjectStates.emplace_back(o, o->ActiveSelf());
    // Remembers which configuration holds the handlers, so they are removed from that one even if
    // buildConfig is assigned again later.
    subscribed_ = buildConfig;
    // Captures this, so the handler must be removed before the manager goes away. Logging and
    // objects are updated before the event is passed on, so outside listeners find them already
    // switched.
    modeHandler_ = engine::Action<BuildMode, BuildMode>([this](BuildMode, BuildMode now) {
      ConfigureLogging();
      ConfigureDebugObjects(ShouldShowDebugUI());
      OnBuildModeChanged.Invoke(now);
    });
    testHandler_ = engine::Action<bool>([this](bool value) {
      ConfigureLogging();
      ConfigureDebugObjects(ShouldShowDebugUI());
      OnTestModeChanged.Invoke(value);
    });
    buildConfig->OnBuildModeChanged.Add(modeHandler_);
    buildConfig->OnTestModeChanged.Add(testHandler_);
    ConfigureLogging();
    ConfigureDebugObjects(ShouldShowDebugUI());
    // Set once at start; the mode handler does not touch this button.
    if (engine::Object* marketing = objBtnMarketing.Get()) marketing->SetActive(CurrentBuildMode() == BuildMode::Marketing);
    ApplyBootSteps();
    isInitialized = true;
    return true;
  } catch (const std::exception& e) {
    Fail(std::string("Initialization failed: ") + e.what() + "\n");
    return false;
  }
}

void BuildConfigurationManager::ConfigureLogging() {
  const bool state = LoggingState();
  BuildLog::SetLoggerEnabled(state);
  // Raised on every call, even when the state is the same as before.
  OnLoggingChanged.Invoke(state);
}

void BuildConfigurationManager::ConfigureDebugObjects(bool visible) {
  // Handles whose object no longer exists give null and are skipped.
  for (auto& o : debugObjects)
    if (engine::Object* obj = o.Get()) obj->SetActive(visible);
}

void BuildConfigurationManager::ApplyBootSteps() {
  // Works on a copy, so a step may register or remove steps while it runs without breaking the
  // loop. A step added that way is not run in this pass.
  const auto steps = _bootSteps;
  for (const auto& step : steps) {
    // Caught for each step, so one that fails is logged and the rest still run.
    try {
      step->Apply(*buildConfig);
    } catch (const std::exception& e) {
      const auto& shown = *step;  // named first: typeid of *step reads like an unevaluated operand
      Fail("Boot step '" + engine::ShortTypeName(typeid(shown)) + "' failed: " + e.what());
    }
  }
}

void BuildConfigurationManager::EnableDebugMode() {
  // Forcing it twice changes nothing and raises no second event.
  if (isDebugModeForced) return;
  isDebugModeForced = true;
  BuildLog::SetLoggerEnabled(true);
  OnLoggingChanged.Invoke(true);
  ConfigureDebugObjects(true);
  OnDebugModeToggled.Invoke(true);
}

void BuildConfigurationManager::DisableDebugMode() {
  if (!isDebugModeForced) return;
  isDebugModeForced = false;
  // The flag is already off here, so logging falls back to what the test flag and build mode ask
  // for.
  ConfigureLogging();
  ConfigureDebugObjects(IsTestMode());
  OnDebugModeToggled.Invoke(false);
}

void BuildConfigurationManager::ToggleDebugMode() { isDebugModeForced ? DisableDebugMode() : EnableDebugMode(); }

void BuildConfigurationManager::SetBuildMode(BuildMode mode) {
  if (!buildConfig) {
    Fail("Cannot change build mode: No configuration assigned!");
    return;
  }
  // Nothing is applied directly: the configuration's event triggers the handlers, and setting the
  // current mode again does nothing.
  buildConfig->SetBuildMode(mode);
}

void BuildConfigurationManager::ToggleTestMode() {
  if (!buildConfig) {
    Fail("Cannot toggle test mode: No configuration assigned!");
    return;
  }
  buildConfig->SetIsTestMode(!buildConfig->isTestMode);
}

void BuildConfigurationManager::AddDebugObject(engine::Object* obj) {
  if (!obj) return;
  debugObjects.push_back(engine::HandleOf(*obj));
  // A new object takes the current visibility at once and does not wait for the next mode change.
  obj->SetActive(ShouldShowDebugUI());
}

bool BuildConfigurationManager::RemoveDebugObject(engine::Object* obj) {
  if (!obj) return false;
  // Stops at the first match, so an object that was added twice stays in the list once.
  auto it = std::find_if(debugObjects.begin(), debugObjects.end(), [obj](const auto& h) { return h.Get() == obj; });
  if (it == debugObjects.end()) return false;
  debugObjects.erase(it);
  return true;
}

std::string BuildConfigurationManager::GetConfigurationSummary() const {
  if (!buildConfig) return "No configuration assigned!";
  return std::string("=== BUILD CONFIGURATION ===\n") + "Mode: " + DisplayName(CurrentBuildMode()) + "\n" +
         "Test Mode: " + Bool(IsTestMode()) + "\n" + "Debug Mode Forced: " + Bool(isDebugModeForced) + "\n" +
         "Version: " + FullVersion() + "\n" + "Logging: " + Bool(IsLoggingEnabled()) + "\n" +
         "Debug UI: " + Bool(ShouldShowDebugUI()) + "\n" + "Debug Objects: " + std::to_string(debugObjects.size()) + "\n" +
         "Initialized: " + Bool(isInitialized);
}

void BuildConfigurationManager::RefreshConfiguration() {
  ConfigureLogging();
  ConfigureDebugObjects(ShouldShowDebugUI());
}

void BuildConfigurationManager::RegisterBootStep(std::shared_ptr<IBuildBootStep> step) {
  // Null and already registered steps are ignored, so a step runs at most once in a pass.
  // Registering does not run it.
  if (!step || std::find(_bootSteps.begin(), _bootSteps.end(), step) != _bootSteps.end()) return;
  _bootSteps.push_back(std::move(step));
}

void BuildConfigurationManager::UnregisterBootStep(const std::shared_ptr<IBuildBootStep>& step) { std::erase(_bootSteps, step); }
void BuildConfigurationManager::ClearBootSteps() { _bootSteps.clear(); }

void BuildConfigurationManager::OnDestroy() {
  MonoSingleton::OnDestroy();
  // Null if the manager never subscribed. Otherwise the handlers must go, because they point to
  // this manager and the configuration may outlive it.
  if (subscribed_) {
    subscribed_->OnBuildModeChanged.Remove(modeHandler_);
    subscribed_->OnTestModeChanged.Remove(testHandler_);
    subscribed_ = nullptr;
  }
  // Restores only objects that still exist, each to the state it had when Initialize ran.
  for (auto& [handle, active] : originalDebugObjectStates)
    if (engine::Object* o = handle.Get()) o->SetActive(active);
}

}  // namespace CoreModules::BuildPipelineSystem
