/*
 * Builds the composed gameplay scene and its UI in one runtime, so that a test can step it, tap it
 * and read back what happened. Build comes first, since the stepping and the bus work on the
 * runtime and scene parts it fills. Subscriptions made there record shots and level presentations
 * while later steps run the game.
 */
#pragma once
// The game scene with its UI layer (screen flow, panels, loading cover, tutorial) over the
// "two-objects" fixture levels, for the app's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "gameplay/cannon/Cannon.h"
#include "gameplay/levels/ObjectProfileDatabase.h"
#include "ui/framework/loading/Loading.h"

namespace app_test {

// The game scene with its UI layer over a fixture level folder, stepped at 1/60 s.
class GameUiScene : public ::testing::Test {
 protected:
  GameUiScene() {
    engine::Log::SetEchoToStderr(false);
    // The memory backend goes in before the wipe, so DeleteAll empties that store and not the one
    // used until then.
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
  }
  ~GameUiScene() override {
    // The runtime goes first, so the scene is torn down while its mounted levels and services
    // still exist.
    runtime.reset();
    engine::Resources::Unmount("fixture");
    Quorvel::Core::GameServices::Clear();
    engine::Log::SetEchoToStderr(true);
  }

  void Build(const Quorvel::App::GameUiSettings& uiSettings = {}, bool coinsEnabled = false) {
    runtime = std::make_unique<engine::Runtime>();
    Quorvel::App::GameSdk::ForgetProcessState();
    engine::Screen::SetSize(1080, 1920);
    engine::Resources::Mount("fixture", std::string(QV_APP_TEST_LEVELS) + "/two-objects");
    Quorvel::App::GameSceneSettings settings;
    settings.config = std::make_shared<Quorvel::Flow::GameplayConfig>();
    settings.config->levelFolder = "fixture";
    settings.config->levelCount = 2;
    settings.config->coinsEnabled = coinsEnabled;
    settings.useSavedProgress = false;
    settings.profileDatabase = Quorvel::Objects::ObjectProfileDatabase::Load();
    // The builder holds settings and uiSettings by reference, so it may run only while Build is
    // still on the stack.
    runtime->RegisterScene("Gameplay", [&] {
      scene = Quorvel::App::GameScene::Build(settings);
      ui = Quorvel::App::GameUi::Build(scene, uiSettings);
    });
    runtime->LoadScene("Gameplay");
    ASSERT_TRUE(scene.controller);
    ASSERT_TRUE(ui.coordinator);
    // The bus comes from the loaded controller, so signals published during the load itself are
    // not recorded.
    Bus().Subscribe<Quorvel::Signals::ShotFiredSignal>(
        engine::Action<Quorvel::Signals::ShotFiredSignal>([this](Quorvel::Signals::ShotFiredSignal) { ++shots; }));
    Bus().Subscribe<Quorvel::Signals::LevelPresentedSignal>(engine::Action<Quorvel::Signals::LevelPresentedSignal>(
        [this](Quorvel::Signals::LevelPresentedSignal s) { presented.push_back(s.Cause); }));
  }
  Quorvel::Core::IEventBus& Bus() { return *scene.controller->Bus(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) runtime->Step(1.0f / 60.0f);
  }
  // Steps until the boot cover is gone and the cannon may fire.
  bool StepUntilPlayable(int maxFrames = 60 * 10) {
    // The state is tested before each step, so a scene that is already playable returns without
    // advancing. The default limit of 600 frames is ten simulated seconds.
    for (int i = 0; i < maxFrames; ++i) {
      const Loading* cover = ui.loading.loading.Get();
      Quorvel::Gameplay::Cannon* cannon = scene.cannon.Get();
      if (!presented.empty() && cover && !cover->IsShown() && cannon && cannon->CanShoot()) return true;
      Step();
    }
    return false;
  }
  void Tap(engine::Vector2 p) {
    // A fresh id keeps each tap a separate touch. Tap only scripts the touch; the test has to Step
    // afterwards for the game to see it.
    ++finger;
    engine::Input::Script().BeginTouch(finger, p);
    engine::Input::Script().EndTouch(finger, p);
  }

  std::unique_ptr<engine::Runtime> runtime;
  Quorvel::App::GameSceneParts scene;
  Quorvel::App::GameUiParts ui;
  // Build does not reset the counters or the list below, so they add up over repeated builds in
  // one test.
  int shots = 0;
  int finger = 0;
  std::vector<Quorvel::Signals::PresentCause> presented;
};

}  // namespace app_test
