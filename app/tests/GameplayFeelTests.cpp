// The feel services as the controller composes them, on the game's scene: a shot that
// breaks the last box, a level load in the middle of the finale, and pausing play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/tests/GameplayScene.h"
#include "core/GameServices.h"
#include "core/ObjectTaxonomy.h"
#include "engine/core/Time.h"
#include "feel/contracts/ITimeAuthority.h"
#include "engine/log/Log.h"
#include "feel/director/AudioKitGameplaySfx.h"
#include "feel/contracts/IFxService.h"
#include "feel/effects/FxService.h"
#include "feel/director/GameplayFeelConfig.h"
#include "feel/performance/PerformanceBootstrap.h"
#include "gameplay/loop/GameplayController.h"
#include "gameplay/loop/GameplayFeel.h"
#include "kits/haptics/HapticManager.h"
#include "kits/haptics/LoggingHapticProvider.h"

namespace {

using namespace app_test;
using Quorvel::Core::GameServices;
using Quorvel::Feel::AudioKitGameplaySfx;
using Quorvel::Feel::ISfxOutput;
using Quorvel::Objects::ObjectFamily;
using Quorvel::Objects::ObjectTaxonomy;
using Quorvel::Objects::ObjectType;

const Vector3 Box(0.0f, 2.5f, 5.5f);  // the one box of single-box levels

// Takes the place of the real sound output. The three ways of playing feed one list in call order,
// and their float arguments are dropped, so tests can check which events came and in what order,
// but not how they were played.
class RecordingSfx final : public ISfxOutput {
 public:
  void Play(AudioKit::AudioEventId id, float) override { ids.push_back(static_cast<int>(id)); }
  void PlayWithPitch(AudioKit::AudioEventId id, float) override { ids.push_back(static_cast<int>(id)); }
  void PlayAtPitch(AudioKit::AudioEventId id, float, float) override { ids.push_back(static_cast<int>(id)); }
  void TransitionToSnapshot(std::string_view name, float) override { snapshots.emplace_back(name); }
  std::vector<int> ids;
  std::vector<std::string> snapshots;
};

// Holds the feel tests' recorders for sounds, vibrations and slow-motion signals. StartSingleBox
// hooks up the sound and signal recorders and must run before Feel() is used, since Feel()
// dereferences the controller's services unchecked.
class GameplayFeelTest : public GameplayScene {
 protected:
  GameplayFeelTest() {
    // Set in the constructor so the factory is in place before a test builds its scene. The
    // haptics member is already initialised when this body runs, so the lambda has a provider to
    // return.
    HapticKit::HapticManager::SetProviderFactory([this] { return haptics; });
  }
  ~GameplayFeelTest() override {
    // The runtime goes first because the feel services were given a pointer to sfx. Members of
    // this class are destroyed before those of its base, so without this the scene would outlive
    // the recorder it plays into.
    runtime.reset();
    // The factory captured this fixture, so it must not stay installed once the fixture is gone.
    HapticKit::HapticManager::SetProviderFactory(nullptr);
  }

  // Level 1 of the single-box folder, its box breaking at the ball's blow, sounds recorded.
  void StartSingleBox() {
    Build("single-box", 2, [](Quorvel::App::GameSceneSettings& s) {
      s.startLevelIndex = 1;
      BoxesBreakOnImpact(s);
    });
    // Read at the controller's start, the first frame.
    Controller().feelConfig = std::make_shared<Quorvel::Feel::GameplayFeelConfig>();
    Step();
    ASSERT_NE(Controller().FeelServices(), nullptr);
    // The services exist only after the first step, so the recorder is attached here. Sounds
    // played while the level starts land in it too.
    Feel().UseSfxOutput(&sfx);
    Bus().Subscribe<Quorvel::Signals::SlowMotionSignal>(engine::Action<Quorvel::Signals::SlowMotionSignal>(
        [this](Quorvel::Signals::SlowMotionSignal s) { slowMotion.push_back(s); }));
    ASSERT_TRUE(StepUntilHeard("LevelStarted", 120));
  }

  Quorvel::Flow::GameplayFeel& Feel() { return *Controller().FeelServices(); }
  static float Scale() { return engine::Time::TimeScale(); }
  int PlaysOf(HapticKit::HapticType type) const {
    return static_cast<int>(std::count_if(haptics->Plays().begin(), haptics->Plays().end(),
                                          [type](const auto& p) { return p.type == type; }));
  }

  // The fixture keeps its own reference beside the one the factory hands out, so a test can read
  // the recorded plays directly.
  std::shared_ptr<HapticKit::LoggingHapticProvider> haptics =
      std::make_shared<HapticKit::LoggingHapticProvider>(false);
  RecordingSfx sfx;
  std::vector<Quorvel::Signals::SlowMotionSignal> slowMotion;
};

// Compares addresses, not values: code that asks GameServices must reach the very objects the
// controller drives, or a stop or shake requested through one would not show in the other.
TEST_F(GameplayFeelTest, TheServicesAreRegisteredAndTheBootstrapIsInstalled) {
  StartSingleBox();
  ASSERT_NE(Quorvel::Performance::PerformanceBootstrap::Instance(), nullptr);
  Quorvel::Flow::GameplayFeel& feel = Feel();
  EXPECT_EQ(&GameServices::Get<Quorvel::Feel::HitStopService>(), &feel.Time());
  EXPECT_EQ(&GameServices::Get<Quorvel::Feel::HitStopDirector>(), &feel.Stops());
  EXPECT_EQ(&GameServices::Get<Quorvel::Feel::ShakeDirector>(), &feel.Shakes());
  EXPECT_EQ(&GameServices::Get<Quorvel::Feel::FovDirector>(), &feel.Fovs());
  EXPECT_EQ(&GameServices::Get<Quorvel::Feel::HapticService>(), &feel.Haptics());
  EXPECT_EQ(&GameServices::Get<Quorvel::Feel::IGameplaySfx>(), &feel.Sfx());
  // The time service writes through the authority the bootstrap installed.
  EXPECT_EQ(&feel.Time().Time(), &GameServices::Get<Quorvel::Performance::ITimeAuthority>());
}

TEST_F(GameplayFeelTest, TheShippedFeelConfigurationMakesTheFeelLayerLive) {
  // No feelConfig is assigned here, unlike in StartSingleBox, so the feel layer has to come up
  // from the configuration the game itself loads.
  Build("single-box", 2, [](Quorvel::App::GameSceneSettings& s) { s.startLevelIndex = 1; });
  ASSERT_TRUE(StepUntilHeard("LevelStarted", 120));
  ASSERT_NE(Controller().FeelServices(), nullptr);
  const Quorvel::Feel::GameplayFeelConfig defaults;
  EXPECT_FLOAT_EQ(Controller().FeelServices()->Config().finalBreakStop, defaults.finalBreakStop);
  EXPECT_NE(dynamic_cast<Quorvel::Fx::FxService*>(&GameServices::Get<Quorvel::Fx::IFxService>()), nullptr)
      << "the game's own effect service";
}

TEST_F(GameplayFeelTest, WithoutAFeelConfigurationTheFeelLayerIsInert) {
  // The capture has to exist before Build, because the warning is looked for among the messages
  // logged while the scene starts.
  engine::LogCapture capture;
  // The shipped asset hidden: its path resolves into a folder that does not exist.
  engine::Resources::Mount("config/GameplayFeelConfig.json", std::filesystem::temp_directory_path() / "quorvel-no-feel-config");
  Build("single-box", 2, [](Quorvel::App::GameSceneSettings& s) { s.startLevelIndex = 1; });
  // The result is kept and asserted only after the unmount. A failing ASSERT returns from the test
  // at once and would leave the asset hidden for the tests that follow.
  const bool started = StepUntilHeard("LevelStarted", 120);
  engine::Resources::Unmount("config/GameplayFeelConfig.json");
  ASSERT_TRUE(started);
  EXPECT_EQ(Controller().FeelServices(), nullptr);
  Quorvel::Feel::HitStopService* time = nullptr;
  EXPECT_FALSE(GameServices::TryGet(time));
  const auto warnings = capture.Messages(engine::LogLevel::Warning);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "[Feel] No GameplayFeelConfig assigned; the feel layer is inert."),
            warnings.end());
}

TEST_F(GameplayFeelTest, AShotThatBreaksTheLastBoxFreezesThenSlowsTimeWithSoundsAndVibrations) {
  StartSingleBox();
  // Drops what was recorded while the level started, so the first sound and the first vibration
  // checked below belong to the shot.
  sfx.ids.clear();
  haptics->Clear();
  TapWorld(Box);
  std::vector<float> trace;
  // Sampling starts with the first hit and ends with the win, so the ball's flight at normal scale
  // stays out of the trace.
  ASSERT_TRUE(StepUntil([&] {
    if (Count("ObjectHit") > 0) trace.push_back(Scale());
    return Count("LevelWon") > 0;
  }));
  ASSERT_FALSE(trace.empty());
  ASSERT_EQ(broken.size(), 1u);

  // The trace: frozen (the finishing stop), recovering, slowed by the finale, then 1.
  const auto firstZero = std::find(trace.begin(), trace.end(), 0.0f);
  ASSERT_NE(firstZero, trace.end()) << "the hit freezes time";
  const auto thaw = std::find_if(firstZero, trace.end(), [](float s) { return s > 0.0f; });
  ASSERT_NE(thaw, trace.end());
  // Counts the samples from the first zero up to the first one above zero. At 60 frames a second,
  // 0.12 s is 7.2 frames, so 7 or 8 zeros are expected and the bounds of 6 and 9 leave one more on
  // each side.
  const long frozenFrames = thaw - firstZero;
  // 0.12 s of finishing stop at 1/60 s frames (a frame either side for the edges).
  EXPECT_GE(frozenFrames, 6);
  EXPECT_LE(frozenFrames, 9);
  const bool slowed = std::any_of(thaw, trace.end(), [](float s) { return s > 0.3f && s < 0.5f; });
  EXPECT_TRUE(slowed) << "the finale's slow motion runs near 0.35";
  ASSERT_GE(slowMotion.size(), 1u);
  EXPECT_TRUE(slowMotion.front().Active);
  // The combined scale when it starts: still 0, as the finishing stop holds.
  EXPECT_GE(slowMotion.front().Scale, 0.0f);
  EXPECT_LT(slowMotion.front().Scale, 1.0f);
  // Slow motion may still be running when the win is heard, so it gets up to 120 more frames, 2 s,
  // to end before the scale is checked.
  ASSERT_TRUE(StepUntil([&] { return !Feel().Time().SlowMotionActive(); }, 120));
  Step(2);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(slowMotion.back().Active);
  EXPECT_FLOAT_EQ(slowMotion.back().Scale, 1.0f);

  // Sounds: the shot, the hit and the break of the box's family, then the win.
  const ObjectFamily family = ObjectTaxonomy::GetFamily(broken[0].Type);
  const auto has = [&](AudioKit::AudioEventId id) {
    return std::find(sfx.ids.begin(), sfx.ids.end(), static_cast<int>(id)) != sfx.ids.end();
  };
  ASSERT_GE(sfx.ids.size(), 3u);
  EXPECT_EQ(sfx.ids[0], static_cast<int>(AudioKitGameplaySfx::ShotEvent(Quorvel::Gameplay::ShotKind::Normal)));
  EXPECT_TRUE(has(AudioKitGameplaySfx::HitEvent(family)));
  EXPECT_TRUE(has(AudioKitGameplaySfx::BreakEvent(family)));
  EXPECT_NE(std::find(sfx.snapshots.begin(), sfx.snapshots.end(), "Win"), sfx.snapshots.end());
  // Vibrations, recorded on the desktop: the shot's light one first. (The finale's heavy one
  // falls inside the kit's global gap after the hit's light one in the same frame.)
  ASSERT_GE(haptics->Plays().size(), 2u) << "the shot's and the hit's";
  EXPECT_EQ(haptics->Plays().front().type, HapticKit::HapticType::Light);
  EXPECT_TRUE(Feel().FinalePlayed());
}

TEST_F(GameplayFeelTest, ALevelLoadInTheFinaleResetsTheFeelState) {
  StartSingleBox();
  TapWorld(Box);
  ASSERT_TRUE(StepUntil([&] { return Feel().Time().SlowMotionActive(); }));
  ASSERT_LT(Scale(), 1.0f);
  const int stopsPerVolley = Feel().Config().ResolvedHitStopsPerVolley();
  // Makes sure the shot has spent part of the stop budget. Otherwise the equality after the reload
  // would hold without any reset.
  ASSERT_LT(Feel().Stops().BudgetLeft(), stopsPerVolley);
  // The count already includes the first load, so the wait below looks for a higher number instead
  // of for any load at all.
  const std::size_t loads = static_cast<std::size_t>(Count("LevelLoaded"));
  Bus().Publish(Quorvel::Signals::ReplayLevelRequestedSignal());
  ASSERT_TRUE(StepUntil([&] { return static_cast<std::size_t>(Count("LevelLoaded")) > loads; }));
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(Feel().Time().SlowMotionActive());
  EXPECT_FALSE(Feel().Time().IsFrozen());
  EXPECT_FALSE(Feel().FinalePlayed());
  EXPECT_EQ(Feel().Stops().BudgetLeft(), stopsPerVolley);
  EXPECT_EQ(Feel().Shakes().BudgetLeft(), Feel().Config().ResolvedShakesPerVolley());
  EXPECT_EQ(Feel().Fovs().BudgetLeft(), Feel().Config().ResolvedFovKicksPerVolley());
  ASSERT_FALSE(slowMotion.empty());
  EXPECT_FALSE(slowMotion.back().Active) << "the cut-short slow motion is reported as ended";
  EXPECT_EQ(sfx.snapshots.back(), "Gameplay");
}

TEST_F(GameplayFeelTest, DisablingTheControllerMidFreezeOrSlowMotionPutsTimeBackAtScaleOne) {
  // One case frozen by the finishing stop, one in the finale's slow motion after it.
  for (const bool inSlowMotion : {false, true}) {
    SCOPED_TRACE(inSlowMotion ? "slow motion" : "hit-stop");
    StartSingleBox();
    TapWorld(Box);
    // Slow motion is already active while the finishing stop still holds the scale at 0. The
    // second case therefore also waits for the freeze to end and for the scale to drop below 0.9,
    // so that it really meets slowed time.
    ASSERT_TRUE(StepUntil([&] {
      return inSlowMotion ? Feel().Time().SlowMotionActive() && !Feel().Time().IsFrozen() && Scale() < 0.9f
                          : Feel().Time().IsFrozen();
    }));
    ASSERT_LT(Scale(), 1.0f);
    // Puts the shake director to use just before the disable, so its budget is not checked on an
    // idle one.
    Feel().Shakes().Request(Quorvel::Feel::ShakeMoment::BallImpact, 1.0f);
    Controller().SetEnabled(false);
    // No frame is stepped between the disable and these checks: the scale, the stop state and the
    // budgets must be reset within the SetEnabled call itself.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Feel().Time().SlowMotionActive());
    EXPECT_FALSE(Feel().Time().IsFrozen());
    EXPECT_EQ(Feel().Stops().BudgetLeft(), Feel().Config().ResolvedHitStopsPerVolley());
    EXPECT_EQ(Feel().Shakes().BudgetLeft(), Feel().Config().ResolvedShakesPerVolley());
    EXPECT_EQ(Feel().Fovs().BudgetLeft(), Feel().Config().ResolvedFovKicksPerVolley());
    Step(5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "nothing brings the old scale back";
  }
}

TEST_F(GameplayFeelTest, PausingPlayStopsTimeAndResumingRestoresIt) {
  StartSingleBox();
  ASSERT_FLOAT_EQ(Scale(), 1.0f);
  Bus().Publish(Quorvel::Signals::GamePausedSignal());
  EXPECT_FLOAT_EQ(Scale(), 0.0f) << "at once, not a frame later";
  // A second pause signal holds nothing more; a hit during the pause stops nothing.
  Bus().Publish(Quorvel::Signals::GamePausedSignal());
  // The 30 frames that follow last 0.5 s, well beyond the 0.1 s asked for. The request must be
  // dropped, not kept for later, which the two steps after the resume check again.
  Feel().Time().Request(0.1f);
  Step(30);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(Feel().Time().IsFrozen());
  // One resume ends the pause although two pause signals were sent, so pauses do not nest.
  Bus().Publish(Quorvel::Signals::GameResumedSignal());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  Step(2);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(Feel().PauseHeld());
}

TEST_F(GameplayFeelTest, PausingInSlowMotionResumesWhereItStopped) {
  StartSingleBox();
  TapWorld(Box);
  ASSERT_TRUE(StepUntil([&] { return Feel().Time().SlowMotionActive() && !Feel().Time().IsFrozen() && Scale() < 0.9f; }));
  // Remembers the slowed scale, somewhere between 0 and 0.9. Resuming must bring back this value
  // and not 1.
  const float before = Scale();
  Bus().Publish(Quorvel::Signals::GamePausedSignal());
  // These 120 frames are as many as the last wait allows the slow motion to finish in, so one that
  // kept counting through the pause would be over by now.
  Step(120);
  EXPECT_FLOAT_EQ(Scale(), 0.0f);
  EXPECT_TRUE(Feel().Time().SlowMotionActive()) << "the slow motion does not run out during the pause";
  Bus().Publish(Quorvel::Signals::GameResumedSignal());
  EXPECT_FLOAT_EQ(Scale(), before);
  // The rest of the slow motion must still run out after the resume, so the pause has not left it
  // stuck.
  ASSERT_TRUE(StepUntil([&] { return !Feel().Time().SlowMotionActive(); }, 120));
}

}  // namespace
