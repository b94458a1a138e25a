/*
 * Runs the configuration manager inside a live engine runtime and checks what it does to logging,
 * debug objects, boot steps and its own single instance. The fixture builds a manager on an
 * inactive object, fills in its fields and then activates it, which starts initialisation. Boot
 * steps, the instance and the logger switch are static, so they are reset after each test.
 * Destruction takes effect only when the runtime steps, so tests that destroy something call Step
 * before they look.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "kits/presentation/buildconfig/BuildConfigurationManager.h"
#include "kits/presentation/buildconfig/BuildLog.h"

namespace CoreModules::BuildPipelineSystem {
namespace {

class CountingStep : public IBuildBootStep {
 public:
  void Apply(BuildConfiguration&) override { ++applied; }
  int applied = 0;
};

// Throws on purpose, so that a test can see the manager log the failure by class name and go on to
// the next step.
class FailingStep : public IBuildBootStep {
 public:
  void Apply(BuildConfiguration&) override { throw std::runtime_error("no disk"); }
};

class BuildManagerTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the runtime still exists while the static
  // manager state is reset.
  void TearDown() override {
    BuildConfigurationManager::ClearBootSteps();
    BuildConfigurationManager::ResetForTests();
    BuildLog::SetLoggerEnabled(true);
  }
  // The manager wakes when its object first becomes active, so its fields are set first.
  BuildConfigurationManager& Make(std::shared_ptr<BuildConfiguration> config, std::vector<engine::Object*> debug = {}) {
    engine::Object& o = engine::Object::Create("Manager");
    o.SetActive(false);
    auto& m = o.AddComponent<BuildConfigurationManager>();
    m.buildConfig = std::move(config);
    // Debug objects are held by handle, so the manager does not own them.
    for (auto* d : debug) m.debugObjects.push_back(engine::HandleOf(*d));
    o.SetActive(true);
    return m;
  }
  static std::shared_ptr<BuildConfiguration> Config(BuildMode mode, bool test) {
    auto c = std::make_shared<BuildConfiguration>();
    c->buildMode = mode;
    c->isTestMode = test;
    return c;
  }
  // Must exist before any object is created. GoogleTest builds a new fixture for each test, so no
  // scene objects carry over.
  engine::Runtime runtime;
};

TEST_F(BuildManagerTest, ProductionWithoutTestModeSilencesAndHidesUntilDebugIsForced) {
  engine::Object& panel = engine::Object::Create("DebugPanel");
  auto& m = Make(Config(BuildMode::Production, false), {&panel});
  ASSERT_TRUE(m.IsInitialized());
  EXPECT_FALSE(m.IsLoggingEnabled());
  EXPECT_FALSE(panel.ActiveSelf());
  std::vector<bool> toggles;
  m.OnDebugModeToggled.Add([&](bool on) { toggles.push_back(on); });
  m.EnableDebugMode();
  EXPECT_TRUE(m.IsLoggingEnabled());
  EXPECT_TRUE(panel.ActiveSelf());
  // Forcing debug mode twice raises one event, which is why the recorded list is just true, then
  // false.
  m.EnableDebugMode();
  m.DisableDebugMode();
  EXPECT_FALSE(m.IsLoggingEnabled());
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

// Logging and debug objects follow different rules: Development alone turns logging on, but the
// objects stay hidden until test mode is on.
TEST_F(BuildManagerTest, DevelopmentWithoutTestModeLogsButHidesDebugObjects) {
  engine::Object& panel = engine::Object::Create("DebugPanel");
  auto& m = Make(Config(BuildMode::Development, false), {&panel});
  EXPECT_TRUE(m.IsLoggingEnabled());
  EXPECT_FALSE(panel.ActiveSelf());
  // Later asset changes are followed.
  std::vector<BuildMode> modes;
  m.OnBuildModeChanged.Add([&](BuildMode mode) { modes.push_back(mode); });
  m.SetBuildMode(BuildMode::Production);
  EXPECT_FALSE(m.IsLoggingEnabled());
  // Test mode brings back both logging and the debug objects even in Production. It raises no
  // build mode event, so the recorded list keeps its single entry.
  m.ToggleTestMode();
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_TRUE(m.IsLoggingEnabled());
  EXPECT_EQ(modes, (std::vector<BuildMode>{BuildMode::Production}));
  EXPECT_EQ(m.GetConfigurationSummary(),
            "=== BUILD CONFIGURATION ===\nMode: Production\nTest Mode: True\nDebug Mode Forced: False\nVersion: 1.0.0.0.0\n"
            "Logging: True\nDebug UI: True\nDebug Objects: 1\nInitialized: True");
}

TEST_F(BuildManagerTest, ASecondManagerDestroysItsOwnObject) {
  auto& first = Make(Config(BuildMode::Production, false));
  auto& second = Make(Config(BuildMode::Production, false));
  // The handle is taken while the second manager still exists; after the step its reference would
  // dangle, but the handle simply reads as empty.
  engine::Handle<engine::Object> secondObject = engine::HandleOf(second.Owner());
  runtime.Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(BuildConfigurationManager::Instance(), &first);
}

TEST_F(BuildManagerTest, BootStepsRunOnceEachAndAFailureDoesNotStopTheNext) {
  engine::LogCapture log;
  auto counting = std::make_shared<CountingStep>();
  // The failing step is registered first, so the counting step can only run if the exception was
  // contained. Registering the same step again or passing null adds nothing, hence a count of 1.
  // Registration comes before Make because initialisation runs the steps.
  BuildConfigurationManager::RegisterBootStep(std::make_shared<FailingStep>());
  BuildConfigurationManager::RegisterBootStep(counting);
  BuildConfigurationManager::RegisterBootStep(counting);
  BuildConfigurationManager::RegisterBootStep(nullptr);
  Make(Config(BuildMode::Production, false));
  EXPECT_EQ(counting->applied, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BuildConfigManager] ❌ Boot step 'FailingStep' failed: no disk"));
}

TEST_F(BuildManagerTest, MissingConfigurationFailsAndMayBeRetried) {
  engine::LogCapture log;
  auto& m = Make(nullptr);
  EXPECT_FALSE(m.IsInitialized());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "[BuildConfigManager] ❌ Build configuration is missing! Please assign a BuildConfiguration asset."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BuildConfigManager] ❌ Initialization failed: Invalid configuration!"));
  EXPECT_EQ(m.CurrentVersion(), "Unknown");
  m.SetBuildMode(BuildMode::Testing);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BuildConfigManager] ❌ Cannot change build mode: No configuration assigned!"));
  // A failed start is not final: once a configuration is assigned, Initialize succeeds, and
  // calling it again on an initialised manager still reports success.
  m.buildConfig = Config(BuildMode::Testing, false);
  EXPECT_TRUE(m.Initialize());
  EXPECT_TRUE(m.Initialize());
}

TEST_F(BuildManagerTest, DestroyingRestoresTheDebugObjectsRecordedStates) {
  engine::Object& panel = engine::Object::Create("DebugPanel");
  auto& m = Make(Config(BuildMode::Production, false), {&panel});
  EXPECT_FALSE(panel.ActiveSelf());
  engine::Object& extra = engine::Object::Create("Extra");
  m.AddDebugObject(&extra);
  EXPECT_FALSE(extra.ActiveSelf());
  // Removal reports whether the object was listed, so the second attempt returns false.
  EXPECT_TRUE(m.RemoveDebugObject(&extra));
  EXPECT_FALSE(m.RemoveDebugObject(&extra));
  engine::Object::Destroy(m.Owner());
  runtime.Step();
  // The panel was active before the manager hid it, and that recorded state is what comes back.
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_FALSE(BuildConfigurationManager::HasInstance());
}

TEST_F(BuildManagerTest, InstanceCreatesAKeptSingletonWhenNoneIsInTheScene) {
  BuildConfigurationManager* made = BuildConfigurationManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "[Singleton] BuildConfigurationManager");
  EXPECT_TRUE(made->Owner().KeptAcrossLoads());
  // A second request must return the instance made by the first, not create another.
  EXPECT_EQ(BuildConfigurationManager::Instance(), made);
}

}  // namespace
}  // namespace CoreModules::BuildPipelineSystem
