#pragma once
// The game scene for the level benchmarks: the shipped configuration, stored preferences in
// a folder of the benchmark's own, and helpers to load a level and keep balls flying.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Headless.h"
#include "app/PanelBot.h"
#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/files/PersistentData.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/storage/StoredPreferences.h"
#include "gameplay/loop/GameplayStates.h"

namespace levels_bench {

constexpr double FrameSeconds = 1.0 / 60.0;

struct GameRig {
  std::filesystem::path data;
  std::unique_ptr<engine::Runtime> runtime;
  Quorvel::App::GameSceneParts parts;
  // With the game's UI composed over the scene (router, panels, cover, flow), as the game runs.
  Quorvel::App::GameUiParts ui;
  std::unique_ptr<Quorvel::App::PanelBot> panels;
  Quorvel::Flow::GameplayController* controller = nullptr;
  engine::Random random{7};
  int finger = 0;
  long long shots = 0;  // balls fired, so runs with and without the UI show they play alike
  std::vector<Quorvel::Objects::BaseObject*> targets;  // kept, so a shot allocates nothing

  explicit GameRig(int firstLevel, bool withUi = false) {
    engine::Log::SetEchoToStderr(false);
    data = std::filesystem::temp_directory_path() / ("quorvel_levels_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::PersistentData::SetRoot(data);
    engine::StoredPreferences::UseFileBackend(data / "preferences.json");
    runtime = std::make_unique<engine::Runtime>();
    if (withUi) Quorvel::App::GameSdk::ForgetProcessState();
    engine::Screen::SetSize(1080, 1920);
    Quorvel::App::GameSceneSettings settings;
    settings.config = std::make_shared<Quorvel::Flow::GameplayConfig>(Quorvel::Flow::GameplayConfig::Load());
    settings.useSavedProgress = false;
    settings.startLevelIndex = firstLevel;
    if (withUi) Quorvel::App::Headless::RegisterUiAtlas();
    runtime->RegisterScene(Quorvel::App::GameScene::Name, [&] {
      parts = Quorvel::App::GameScene::Build(settings);
      if (withUi) {
        Quorvel::App::GameUiSettings uiSettings;
        uiSettings.adsDisabled = true;
        ui = Quorvel::App::GameUi::Build(parts, uiSettings);
      }
    });
    runtime->LoadScene(Quorvel::App::GameScene::Name);
    controller = parts.controller.Get();
    if (controller && controller->Bus()) {
      controller->Bus()->Subscribe<Quorvel::Signals::ShotFiredSignal>(
          engine::Action<Quorvel::Signals::ShotFiredSignal>([this](Quorvel::Signals::ShotFiredSignal) { ++shots; }));
    }
    if (withUi) {
      panels = std::make_unique<Quorvel::App::PanelBot>(ui, Quorvel::App::ReviveChoice::Decline,
                                                        [this](engine::Vector2 p) { Tap(p); });
    }
    WaitReady();
  }
  ~GameRig() {
    panels.reset();
    runtime->Quit();
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  void Step() {
    if (panels) panels->Frame(FrameSeconds);
    runtime->Step(FrameSeconds);
  }

  void Tap(engine::Vector2 p) {
    ++finger;
    engine::Input::Script().BeginTouch(finger, p);
    engine::Input::Script().EndTouch(finger, p);
  }

  // Frames until the level in load is ready (or failed); false when it failed.
  bool WaitReady() {
    for (int i = 0; i < 600 && controller && !controller->LevelReady() && !controller->LoadFailed(); ++i) Step();
    return controller && controller->LevelReady();
  }

  // Every play aims at the same sequence of objects: with the UI composed or not, and the play
  // the bare-physics copies come from, are one play. What a load stores (the UI's attempt
  // count) is written here, before the frames counted: that write is the preferences' one-off
  // work per load, on the writer's thread, and would land in whichever frames the disk took.
  bool Load(int level) {
    random = engine::Random{7};
    controller->LoadLevel(level);
    const bool ready = WaitReady();
    engine::StoredPreferences::Save();
    return ready;
  }

  // Taps a remaining object whenever the cannon may shoot again.
  void Shoot() {
    Quorvel::Gameplay::Cannon* gun = controller->Cannon();
    engine::Camera* camera = parts.camera.Get();
    if (!gun || !camera || !controller->Machine().IsIn<Quorvel::Flow::FiringState>() || !gun->CanShoot() ||
        !controller->Budget()->HasShots() || (panels && panels->Busy())) {
      return;
    }
    targets.clear();
    for (const auto& entry : controller->Tracker()->Alive()) {
      if (auto* o = entry.Get(); o && !o->IsBroken() && !o->HasLeftPlay()) targets.push_back(o);
    }
    if (targets.empty()) return;
    const engine::Vector3 aim = targets[static_cast<std::size_t>(random.Range(0, static_cast<int>(targets.size())))]->Position();
    const engine::Vector3 p = camera->WorldToScreenPoint(aim);
    Tap(engine::Vector2(p.x, p.y));
  }
};

}  // namespace levels_bench
