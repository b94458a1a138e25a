/*
 * Builds a playable scene for a test and keeps a record of what it publishes. Build replaces any
 * earlier runtime, loads the scene, which fills `parts`, and then subscribes listeners to the new
 * controller's bus. Step advances the frame counter and the runtime together, and the listeners
 * stamp each signal with that counter; the wait and query methods read the resulting list. Build
 * has to succeed before the controller, the bus or a world tap is used, since these dereference
 * what it fills.
 */
#pragma once
// The game's scene on a fixture level folder, stepped frame by frame (1/60 s), with every
// gameplay signal recorded by name and frame, and taps fed through the input script.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/GameScene.h"
#include "core/GameServices.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"

namespace app_test {

using engine::Vector3;

// One signal as it was heard; frame 0 means before the first Step after Build.
struct Heard {
  std::string name;
  long long frame = 0;
};

class GameplayScene : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 60.0;

  GameplayScene() {
    engine::Log::SetEchoToStderr(false);
    // Progress lives in memory and starts empty for each test. Build does not clear it, so a test
    // that builds twice keeps what the first run stored.
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
  }
  ~GameplayScene() override {
    // Has to be explicit: members are destroyed in reverse order, so the lists the listeners write
    // to would otherwise go before the runtime.
    runtime.reset();
    engine::Resources::Unmount("fixture");
    Quorvel::Core::GameServices::Clear();
    engine::Log::SetEchoToStderr(true);
  }

  // A new runtime and scene over the fixture folder; `tweak` edits the settings first.
  void Build(const std::string& folder, int levelCount,
             const std::function<void(Quorvel::App::GameSceneSettings&)>& tweak = {}) {
    // The old scene goes before the record is cleared, so nothing it publishes while closing can
    // end up in the new one.
    runtime.reset();
    heard.clear();
    frames = 0;
    runtime = std::make_unique<engine::Runtime>();
    engine::Screen::SetSize(1080, 1920);
    engine::Resources::Mount("fixture", std::string(QV_APP_TEST_LEVELS) + "/" + folder);
    settings = Quorvel::App::GameSceneSettings();
    settings.config = std::make_shared<Quorvel::Flow::GameplayConfig>();
    // The same name as the mount above, which is how the level loader reaches the test's folder.
    settings.config->levelFolder = "fixture";
    settings.config->levelCount = levelCount;
    settings.useSavedProgress = false;
    settings.profileDatabase = Quorvel::Objects::ObjectProfileDatabase::Load();
    // Runs after the defaults, so a test can override each of them, and before the scene reads the
    // settings.
    if (tweak) tweak(settings);
    runtime->RegisterScene("Gameplay", [this] { parts = Quorvel::App::GameScene::Build(settings); });
    runtime->LoadScene("Gameplay");
    ASSERT_TRUE(parts.controller);
    // Listening starts after LoadScene returns: signals published during that call are not
    // recorded.
    Record();
  }

  // Profiles whose boxes break at the ball's blow instead of on the ground.
  static void BoxesBreakOnImpact(Quorvel::App::GameSceneSettings& s) {
    s.profileDatabase->Get(Quorvel::Objects::ObjectType::BoxSquare)->breakMode = Quorvel::Objects::BreakMode::Immediate;
  }

  Quorvel::Flow::GameplayController& Controller() { return *parts.controller.Get(); }
  Quorvel::Core::IEventBus& Bus() { return *Controller().Bus(); }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      // Counted before the frame runs, so signals of the first frame carry 1. Those a test
      // publishes between steps carry the number of the last frame run.
      ++frames;
      runtime->Step(Frame);
    }
  }
  // Steps until the predicate holds (checked after each frame); false after maxFrames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
    for (int i = 0; i < maxFrames; ++i) {
      // Checked before stepping too, so a condition that already holds costs no frame. The default
      // limit is 1800 frames, or 30 s.
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool StepUntilHeard(const std::string& name, int maxFrames = 60 * 30) {
    // Looks at everything since Build and returns at once if the name was heard earlier. To wait
    // for a second occurrence, compare a count instead.
    return StepUntil([&] { return Count(name) > 0; }, maxFrames);
  }

  int Count(const std::string& name) const {
    int n = 0;
    for (const Heard& h : heard) n += h.name == name ? 1 : 0;
    return n;
  }
  // Frame of the n-th signal of that name (from 0), or -1.
  long long FrameOf(const std::string& name, int nth = 0) const {
    for (const Heard& h : heard) {
      // `nth` drops only on a matching name, because && skips the right side otherwise: with nth =
      // 1 the first match lowers it to 0 and the second returns.
      if (h.name == name && nth-- == 0) return h.frame;
    }
    return -1;
  }
  // Keeps the order in which the signals were heard, not the order of `only`.
  std::vector<std::string> Names(const std::vector<std::string>& only) const {
    std::vector<std::string> out;
    for (const Heard& h : heard) {
      for (const std::string& o : only) {
        if (h.name == o) out.push_back(h.name);
      }
    }
    return out;
  }

  void TapScreen(const engine::Vector2& p) {
    // A new id for each tap keeps it apart from earlier touches. Both ends are scripted here, but
    // the game reacts only once frames are stepped.
    ++finger;
    engine::Input::Script().BeginTouch(finger, p);
    engine::Input::Script().EndTouch(finger, p);
  }
  void TapWorld(const Vector3& world) {
    // Projected with the camera as it stands now, so the same world point may land elsewhere on
    // the screen after the camera moves.
    const Vector3 p = parts.camera->WorldToScreenPoint(world);
    TapScreen(engine::Vector2(p.x, p.y));
  }

  std::unique_ptr<engine::Runtime> runtime;
  Quorvel::App::GameSceneSettings settings;
  Quorvel::App::GameSceneParts parts;
  std::vector<Heard> heard;
  std::vector<Quorvel::Signals::ObjectBrokenSignal> broken;
  std::vector<Quorvel::Signals::LevelWonSignal> won;
  std::vector<Quorvel::Signals::LevelLostSignal> lost;
  std::vector<Quorvel::Signals::LevelStartedSignal> started;
  std::vector<Quorvel::Signals::BallCountChangedSignal> ballCounts;
  std::vector<Quorvel::Signals::StageSettledSignal> settled;
  long long frames = 0;
  int finger = 0;

 private:
  // Subscribes one listener that logs the name and, if given a list, keeps the payload as well. It
  // holds `this` and the list's address, so both must outlive the bus.
  template <class T>
  void Hear(const std::string& name, std::vector<T>* into = nullptr) {
    Bus().Subscribe<T>(engine::Action<T>([this, name, into](T s) {
      heard.push_back({name, frames});
      if (into) into->push_back(s);
    }));
  }
  void Record() {
    using namespace Quorvel::Signals;
    // Emptied for each build, so index 0 always refers to the latest scene.
    broken.clear();
    won.clear();
    lost.clear();
    started.clear();
    ballCounts.clear();
    settled.clear();
    Hear<LevelLoadedSignal>("LevelLoaded");
    Hear<LevelStartedSignal>("LevelStarted", &started);
    Hear<ShotFiredSignal>("ShotFired");
    Hear<ShotRefusedSignal>("ShotRefused");
    Hear<BallCountChangedSignal>("BallCountChanged", &ballCounts);
    Hear<ObjectHitSignal>("ObjectHit");
    Hear<ObjectBrokenSignal>("ObjectBroken", &broken);
    Hear<ObjectClearedSignal>("ObjectCleared");
    Hear<BallLandedSignal>("BallLanded");
    Hear<SurfaceHitSignal>("SurfaceHit");
    Hear<StageSettledSignal>("StageSettled", &settled);
    Hear<LevelWonSignal>("LevelWon", &won);
    Hear<LevelLostSignal>("LevelLost", &lost);
  }
};

}  // namespace app_test
