/*
 * Keeps the live configuration next to run-time state, a forced debug flag, and answers questions
 * about mode, test switch and debug UI from both at the moment of the call. The inline getters
 * cache nothing, so an edit to the shared configuration shows at once, and they accept a
 * configuration that is still null. Creation and teardown pass through the singleton base's hooks,
 * which this class overrides. Boot steps sit in a static list, apart from the lifetime of an
 * instance.
 */
#pragma once
// Applies a build configuration when it wakes: switches the kit's logging on or off, shows
// or hides the debug objects, shows the marketing button only in marketing builds, and runs
// the registered boot steps. A tester may force debug mode at run time; later changes of
// the asset's mode and test switch are followed.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/delegates/Event.h"
#include "kits/presentation/buildconfig/BuildConfiguration.h"
#include "kits/presentation/buildconfig/MonoSingleton.h"

namespace CoreModules::BuildPipelineSystem {

class IBuildBootStep {
 public:
  virtual ~IBuildBootStep() = default;
  virtual void Apply(BuildConfiguration& config) = 0;
};

class BuildConfigurationManager : public Common::MonoSingleton<BuildConfigurationManager> {
 public:
  // Shared, so other holders of the same pointer see changes made through it. It may be null, and
  // the inline getters below test for that.
  std::shared_ptr<BuildConfiguration> buildConfig;
  std::vector<engine::Handle<engine::Object>> debugObjects;
  engine::Handle<engine::Object> objBtnMarketing;
  bool enableLoggingInEditor = true;
  bool autoInitialize = true;
  bool verboseLogging = false;

  engine::Event<BuildMode> OnBuildModeChanged;
  engine::Event<bool> OnTestModeChanged;
  engine::Event<bool> OnDebugModeToggled;
  engine::Event<bool> OnLoggingChanged;

  // Without a configuration this yields FreshBuildMode, so IsDevelopmentBuild and
  // IsProductionBuild still give an answer.
  BuildMode CurrentBuildMode() const { return buildConfig ? buildConfig->buildMode : FreshBuildMode; }
  bool IsTestMode() const { return buildConfig && buildConfig->isTestMode; }
  bool IsDebugModeForced() const { return isDebugModeForced; }
  const std::shared_ptr<BuildConfiguration>& Config() const { return buildConfig; }
  bool IsLoggingEnabled() const;
  bool IsDevelopmentBuild() const { return CurrentBuildMode() == BuildMode::Development; }
  bool IsProductionBuild() const { return CurrentBuildMode() == BuildMode::Production; }
  // Either source is enough: forcing debug mode shows the UI with the test switch off, and
  // clearing the force leaves it shown while test mode is on.
  bool ShouldShowDebugUI() const { return IsTestMode() || isDebugModeForced; }
  std::string CurrentVersion() const;
  std::string FullVersion() const { return CurrentVersion(); }
  bool IsInitialized() const { return isInitialized; }

  bool Initialize();
  void EnableDebugMode();
  void DisableDebugMode();
  void ToggleDebugMode();
  void SetBuildMode(BuildMode mode);
  void ToggleTestMode();
  void AddDebugObject(engine::Object* obj);
  bool RemoveDebugObject(engine::Object* obj);
  std::string GetConfigurationSummary() const;
  void RefreshConfiguration();

  static void RegisterBootStep(std::shared_ptr<IBuildBootStep> step);
  static void UnregisterBootStep(const std::shared_ptr<IBuildBootStep>& step);
  static void ClearBootSteps();

 protected:
  // This overrides the base hook that claims the instance slot or marks a second component as a
  // duplicate; IsDuplicate is meaningful only after that base code has run.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ConfigureLogging();
  void ConfigureDebugObjects(bool visible);
  void ApplyBootSteps();
  bool LoggingState() const;
  static void Fail(const std::string& message);

  bool isInitialized = false;
  bool isDebugModeForced = false;
  std::vector<std::pair<engine::Handle<engine::Object>, bool>> originalDebugObjectStates;
  engine::Action<BuildMode, BuildMode> modeHandler_;
  engine::Action<bool> testHandler_;
  // Shared ownership keeps this configuration alive even after buildConfig is pointed at another
  // one.
  std::shared_ptr<BuildConfiguration> subscribed_;
  static inline std::vector<std::shared_ptr<IBuildBootStep>> _bootSteps;
};

}  // namespace CoreModules::BuildPipelineSystem
