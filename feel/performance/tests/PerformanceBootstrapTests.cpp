/*
 * Boots the performance layer through its load hook in a headless runtime and checks what it
 * leaves in the engine, the service locator and the event buses. A scene load is the trigger
 * throughout: the first one installs the layer, and later ones register its services again, move
 * its subscriptions to the new scene's bus and reset the clock. Other tests cover the config file,
 * a duplicate bootstrap, destruction and a second runtime inside the first. Much of this state is
 * global, so the fixture puts it back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/EventBus.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/gl/Graphics.h"
#include "engine/resources/Resources.h"
#include "feel/contracts/FxBudget.h"
#include "feel/contracts/PhysicsQuality.h"
#include "feel/performance/PerformanceBootstrap.h"
#include "feel/performance/PerformanceOverlay.h"
#include "feel/performance/TimeAuthority.h"

namespace {

using namespace Quorvel::Performance;
using Quorvel::Core::EventBus;
using Quorvel::Core::GameServices;
using Quorvel::Core::IEventBus;

// The runtime is declared last and so destroyed first, while the buses that its objects may still
// be subscribed to and the config folder exist. It is also built before the constructor body runs,
// so the hooks and scenes are registered with a runtime present.
class BootstrapTest : public ::testing::Test {
 protected:
  BootstrapTest() {
    // WriteConfig opens its file with an ofstream, which does not create missing folders.
    std::filesystem::create_directories(tmp / "config");
    engine::Resources::SetAssetsRoot(tmp.Path());
    PerformanceBootstrap::RegisterLoadHooks();
    // Each scene registers its own bus, as the gameplay controller does, after the locator
    // was cleared by the scene before.
    rt.RegisterScene("A", [this] { Enter(busA); });
    rt.RegisterScene("B", [this] { Enter(busB); });
  }
  // The hook, locator, assets root, pipeline settings and budgets outlive the fixture; whatever is
  // left set here would change the starting values of the next test.
  ~BootstrapTest() override {
    engine::LoadHooks::Remove("PerformanceBootstrap.Install");
    GameServices::Clear();
    engine::Resources::SetAssetsRoot({});
    engine::RenderPipelineSettings::Active() = engine::RenderPipelineSettings{};
    Quorvel::Fx::FxBudget::Reset();
    PhysicsQuality::Reset();
  }
  // The locator is given a plain pointer; the fixture owns both buses and clears the locator
  // before they go.
  void Enter(EventBus& bus) {
    GameServices::Clear();
    GameServices::Register<IEventBus>(&bus);
  }
  // Call before the first LoadScene, since that is when the config is read. The temporary stream
  // closes at the end of the statement, so the text is on disk when this returns.
  void WriteConfig(const std::string& json) { std::ofstream(tmp / "config" / "PerformanceConfig.json") << json; }

  engine::testing::TempFolder tmp;
  EventBus busA, busB;
  engine::Runtime rt;
};

TEST_F(BootstrapTest, InstallsBeforeTheFirstSceneWithTheCodeDefaults) {
  EXPECT_EQ(PerformanceBootstrap::Director(), nullptr);
  EXPECT_EQ(PerformanceBootstrap::Clock(), TimeAuthority::Default()) << "before the install: the lazy default";
  // The capture must exist before the load, because the boot messages are logged during it.
  engine::LogCapture log;
  rt.LoadScene("A");
  ASSERT_NE(PerformanceBootstrap::Instance(), nullptr);
  EXPECT_NE(rt.FindByName("[Performance]"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[Perf] Không thấy Resources/PerformanceConfig.asset — dùng mặc định trong code. Chạy "
                           "Quorvel ▸ Performance ▸ Create Config Asset."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information,
                           "[Perf] Boot ở bậc Ultra. Headless Device | 8 nhân | 4096 MB RAM | Headless Graphics "
                           "(1024 MB) | 60 Hz"));
  EXPECT_EQ(PerformanceBootstrap::Config()->name, PerformanceConfig::CodeDefaultName);
  EXPECT_EQ(PerformanceBootstrap::Director()->CurrentTier(), PerformanceTier::Ultra) << "desktop probe";
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
  // The maximum frame step is base times steps: 0.02 × 3 = 0.06.
  EXPECT_FLOAT_EQ(engine::Time::MaximumDeltaTime(), 0.06f);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  EXPECT_FLOAT_EQ(engine::RenderPipelineSettings::Active().shadowDistance, 40.0f);
  EXPECT_NE(PerformanceBootstrap::Monitor(), nullptr);
  EXPECT_EQ(PerformanceBootstrap::Config()->idleRetainPerPrefab, 48);
}

// Entering a scene clears the locator, so the services have to be registered anew on each load.
// The handler counts show that the subscriptions move from bus A to bus B, and that loading B
// twice still leaves one handler.
TEST_F(BootstrapTest, EverySceneLoadRegistersAndResubscribesOnce) {
  rt.LoadScene("A");
  rt.Step();
  EXPECT_TRUE(GameServices::IsRegistered<IPerformanceDirector>());
  EXPECT_EQ(busA.HandlerCount<Quorvel::Signals::ShotFiredSignal>(), 1u);
  rt.LoadScene("B");
  for (bool registered : {GameServices::IsRegistered<IPerformanceDirector>(), GameServices::IsRegistered<ITimeAuthority>(),
                          GameServices::IsRegistered<ISlowMotionBudget>(), GameServices::IsRegistered<IHitStopBudget>()}) {
    EXPECT_TRUE(registered);
  }
  EXPECT_EQ(busA.HandlerCount<Quorvel::Signals::ShotFiredSignal>(), 0u) << "the old bus is let go";
  EXPECT_EQ(busB.HandlerCount<Quorvel::Signals::ShotFiredSignal>(), 1u);
  EXPECT_EQ(busB.HandlerCount<Quorvel::Signals::SlowMotionSignal>(), 1u);
  rt.LoadScene("B");
  EXPECT_EQ(busB.HandlerCount<Quorvel::Signals::LevelLoadedSignal>(), 1u) << "no duplicate handlers";

  auto* director = PerformanceBootstrap::Instance()->QualityDirector();
  // The layer has left bus A, so a shot published there must not start the guard; the signal on
  // bus B then raises it from 0 to 1.5.
  busA.Publish(Quorvel::Signals::ShotFiredSignal{});
  EXPECT_FLOAT_EQ(director->GuardLeft(), 0.0f);
  busB.Publish(Quorvel::Signals::SlowMotionSignal(true, 0.35f));
  EXPECT_FLOAT_EQ(director->GuardLeft(), 1.5f);
  // Enough frames to use up the warm-up of the load, so that the 2.5 below can only come from the
  // signal.
  rt.StepFrames(200);
  EXPECT_LE(director->WarmupLeft(), 0.0f);
  busB.Publish(Quorvel::Signals::LevelLoadedSignal{});
  EXPECT_FLOAT_EQ(director->WarmupLeft(), 2.5f) << "a level load restarts the warm-up";
}

// With the probe off, startTier 1 decides and gives Medium; the probe would answer Ultra on this
// desktop profile. The 45 frame target shows that the tier reached the sinks, and the 0.01 step
// that the file was read.
TEST_F(BootstrapTest, TheAssetSwitchesTheMonitorAndTheProbe) {
  WriteConfig(R"({"monitorEnabled": false, "probeDeviceOnBoot": false, "startTier": 1, "fixedTimestep": 0.01})");
  rt.LoadScene("A");
  EXPECT_EQ(PerformanceBootstrap::Monitor(), nullptr);
  EXPECT_EQ(PerformanceBootstrap::Director()->CurrentTier(), PerformanceTier::Medium);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 45);
  rt.StepFrames(3);  // the physics-step callback has no monitor to count into
}

TEST_F(BootstrapTest, APerformanceOverlayInTheSceneLeavesTheMonitorsTextOff) {
  rt.RegisterScene("Overlay", [this] {
    Enter(busA);
    engine::Object::Create("Overlay").AddComponent<PerformanceOverlay>();
  });
  rt.LoadScene("Overlay");
  // The frames give the monitor time to sample, so an empty text beside a median above 0 means
  // that only the text is off.
  rt.StepFrames(30);
  ASSERT_NE(rt.FindByName("Overlay"), nullptr);
  EXPECT_NE(rt.FindByName("Overlay")->GetComponent<PerformanceOverlay>(), nullptr);
  ASSERT_NE(PerformanceBootstrap::Monitor(), nullptr);
  EXPECT_FALSE(PerformanceBootstrap::Monitor()->TextEnabled());
  EXPECT_TRUE(PerformanceBootstrap::Monitor()->Text().empty()) << "only the counters run";
  EXPECT_GT(PerformanceBootstrap::Monitor()->MedianMs(), 0.0f);
}

TEST_F(BootstrapTest, OneBootstrapAtATimeAndItsEndRestoresTheEngine) {
  rt.LoadScene("A");
  PerformanceBootstrap* first = PerformanceBootstrap::Instance();
  engine::Object& extra = engine::Object::Create("Extra");
  extra.AddComponent<PerformanceBootstrap>();
  // The duplicate's object is looked up only after a frame has run, which gives its removal time
  // to take effect.
  rt.Step();
  EXPECT_EQ(PerformanceBootstrap::Instance(), first);
  EXPECT_EQ(rt.FindByName("Extra"), nullptr) << "the duplicate removed its own object";

  // Moves the scale off 1 first, so that the 1.0 expected after the destruction proves a reset. In
  // the same way the shadow distance has to go from the Ultra tier's 40 back to 35.
  PerformanceBootstrap::Clock()->SetScale(0.5f);
  engine::Object::DestroyImmediate(first->Owner());
  EXPECT_EQ(PerformanceBootstrap::Instance(), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(engine::Time::TargetFrameRate(), -1);
  EXPECT_FLOAT_EQ(engine::RenderPipelineSettings::Active().shadowDistance, 35.0f);
  EXPECT_FLOAT_EQ(engine::PhysicsWorld::Current().BounceThreshold(), engine::PhysicsWorld::DefaultBounceThresholdValue);
  EXPECT_EQ(Quorvel::Fx::FxBudget::MaxConcurrentEffectsOverride, 0);
}

// The second runtime becomes the current one when it is built, and the outer one is current again
// when the block ends. The static accessors must follow that switch: null at first, then the inner
// layer, then the outer layer with its instance, director and config unchanged.
TEST_F(BootstrapTest, ASecondRuntimeBootsALayerOfItsOwn) {
  rt.LoadScene("A");
  PerformanceBootstrap* outer = PerformanceBootstrap::Instance();
  ASSERT_NE(outer, nullptr);
  {
    engine::Runtime second;
    EXPECT_EQ(PerformanceBootstrap::Instance(), nullptr) << "nothing is carried into a new runtime";
    EXPECT_EQ(PerformanceBootstrap::Director(), nullptr);
    second.RegisterScene("Empty", [] {});
    second.LoadScene("Empty");
    PerformanceBootstrap* inner = PerformanceBootstrap::Instance();
    ASSERT_NE(inner, nullptr) << "its own install hook ran";
    EXPECT_NE(inner, outer);  // both live: instance ids count per runtime
    EXPECT_EQ(second.FindByName(PerformanceBootstrap::ObjectName), &inner->Owner());
    EXPECT_NE(PerformanceBootstrap::Director(), outer->QualityDirector());
    GameServices::Clear();  // the inner services go with their runtime
  }
  EXPECT_EQ(PerformanceBootstrap::Instance(), outer);
  EXPECT_EQ(PerformanceBootstrap::Director(), outer->QualityDirector());
  EXPECT_EQ(PerformanceBootstrap::Config()->name, PerformanceConfig::CodeDefaultName);
  // The locator was emptied inside the block, so the outer services are missing until this load
  // registers them again.
  rt.LoadScene("B");
  EXPECT_TRUE(GameServices::IsRegistered<IPerformanceDirector>()) << "the outer layer registers again";
}

TEST_F(BootstrapTest, ASceneLoadResetsTheScale) {
  rt.LoadScene("A");
  auto time = PerformanceBootstrap::Clock();
  time->SetScale(0.25f);
  // While suspended, SetScale returns early, so a load that merely asked for scale 1 would leave
  // the engine at 0.25. The load has to lift the suspension as well, and the clock held from
  // before must show it.
  time->SetSuspended(true);
  rt.LoadScene("B");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(time->Suspended());
}

}  // namespace
