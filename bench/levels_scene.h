#pragma once
// The game scene for the level benchmarks: the shipped configuration, stored preferences in
// a folder of the benchmark's own, and helpers to load a level and keep balls flying.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/scene/GameScene.h"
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
  Quorvel::Flow::GameplayController* controller = nullptr;
  engine::Random random{7};
  int finger = 0;

  explicit GameRig(int firstLevel) {
    engine::Log::SetEchoToStderr(false);
    data = std::filesystem::temp_directory_path() / ("quorvel_levels_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::PersistentData::SetRoot(data);
    engine::StoredPreferences::UseFileBackend(data / "preferences.json");
    runtime = std::make_unique<engine::Runtime>();
    engine::Screen::SetSize(1080, 1920);
    Quorvel::App::GameSceneSettings settings;
    settings.config = std::make_shared<Quorvel::Flow::GameplayConfig>(Quorvel::Flow::GameplayConfig::Load());
    settings.useSavedProgress = false;
    settings.startLevelIndex = firstLevel;
    runtime->RegisterScene(Quorvel::App::GameScene::Name, [&] { parts = Quorvel::App::GameScene::Build(settings); });
    runtime->LoadScene(Quorvel::App::GameScene::Name);
    controller = parts.controller.Get();
    WaitReady();
  }
  ~GameRig() {
    runtime->Quit();
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  void Step() { runtime->Step(FrameSeconds); }

  // Frames until the level in load is ready (or failed); false when it failed.
  bool WaitReady() {
    for (int i = 0; i < 600 && controller && !controller->LevelReady() && !controller->LoadFailed(); ++i) Step();
    return controller && controller->LevelReady();
  }

  bool Load(int level) {
    controller->LoadLevel(level);
    return WaitReady();
  }

  // Taps a remaining object whenever the cannon may shoot again.
  void Shoot() {
    Quorvel::Gameplay::Cannon* gun = controller->Cannon();
    engine::Camera* camera = parts.camera.Get();
    if (!gun || !camera || !controller->Machine().IsIn<Quorvel::Flow::FiringState>() || !gun->CanShoot() ||
        !controller->Budget()->HasShots()) {
      return;
    }
    std::vector<Quorvel::Objects::BaseObject*> targets;
    for (const auto& entry : controller->Tracker()->Alive()) {
      if (auto* o = entry.Get(); o && !o->IsBroken() && !o->HasLeftPlay()) targets.push_back(o);
    }
    if (targets.empty()) return;
    const engine::Vector3 aim = targets[static_cast<std::size_t>(random.Range(0, static_cast<int>(targets.size())))]->Position();
    const engine::Vector3 p = camera->WorldToScreenPoint(aim);
    ++finger;
    engine::Input::Script().BeginTouch(finger, engine::Vector2(p.x, p.y));
    engine::Input::Script().EndTouch(finger, engine::Vector2(p.x, p.y));
  }
};

}  // namespace levels_bench
