#include "app/GameWindow.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "app/scene/GameLook.h"
#include "core/Signals.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/devices/Screen.h"
#include "engine/files/FolderLock.h"
#include "engine/files/PersistentData.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "feel/performance/PerformanceBootstrap.h"
#include "meta/economy/EconomyServices.h"
#include "meta/replay/ReplayServices.h"
#include "sdk/standins/HostNetwork.h"
#include "ui/flow/GameplayPopupCoordinator.h"
#include "ui/framework/loading/Loading.h"
#include "ui/screens/stories/LoadingStoryLogo.h"

namespace Quorvel::App {

namespace {

// Without a display named, SDL may still make an offscreen window that nobody sees; a
// player without a display is told so instead. A video driver asked for by name is tried.
bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

GameWindow::GameWindow(const GameWindowOptions& options) : options_(options) {}

GameWindow::~GameWindow() {
  if (runtime_ && !runtime_->QuitRequested()) runtime_->Quit();  // the quit notice saves stored preferences
  runner_.reset();
  // The runtime before the window: the performance layer hands the vsync setting back to the
  // window when it goes.
  runtime_.reset();
  window_.reset();
  if (mounted_) engine::Resources::Unmount(config_->levelFolder);
}

std::unique_ptr<GameWindow> GameWindow::Open(const GameWindowOptions& options, std::ostream& err) {
  std::unique_ptr<GameWindow> game(new GameWindow(options));
  if (!game->Start(err)) return nullptr;
  return game;
}

bool GameWindow::Start(std::ostream& err) {
  const HeadlessOptions& o = options_.run;
  engine::WindowSettings ws;
  ws.width = options_.width;
  ws.height = options_.height;
  ws.vsync = options_.vsync;
  ws.visible = options_.visible;
  ws.fitToDisplay = options_.fitToDisplay;
  // The window first: without a display nothing is written to the data folder.
  engine::Runtime::Options ro;
  ro.headless = !options_.realClock;
  const bool fixedFrames = o.frames > 0 || options_.fixedTiming;
  if (options_.realClock && fixedFrames) {
    // Fixed frames run as fast as they can, so the real-time waits (a notice's stay, an ad's
    // length) count frames too, or a recorded run's taps would meet other screens each time.
    // The wall clock starts at today's, for the daily gift.
    engine::SystemClock system;
    auto clock = std::make_unique<engine::ManualClock>();
    clock->SetUtcTicks(system.UtcTicks());
    clock->SetLocalOffsetTicks(system.LocalOffsetTicks());
    ro.clock = std::move(clock);
  }
  runtime_ = std::make_unique<engine::Runtime>(std::move(ro));
  if (!DisplayNamed()) {
    err << "quorvel: no display to open the game window on\n";
    return false;
  }
  window_ = engine::Window::Open(ws);
  if (!window_) {
    err << "quorvel: no display to open the game window on\n";
    return false;
  }
  Quorvel::Performance::PerformanceBootstrap::SetVSyncKnob(
      {[w = window_.get()] { return w->Vsync() ? 1 : 0; }, [w = window_.get()](int n) { w->SetVsync(n > 0); }});
  if (o.data) engine::PersistentData::SetRoot(*o.data);
  engine::StoredPreferences::UseFileBackend(engine::PersistentData::Root() / "preferences.json");

  engine::WindowRunOptions run;
  run.frames = o.frames;
  if (o.screenshot) run.screenshotPath = o.screenshot->string();
  if (fixedFrames) run.timing = engine::FrameTiming::Fixed;  // a recorded run repeats exactly
  run.gui = options_.gui;
  run.renderer.clearColor = GameLook::Sky;
  run.renderer.ambientColor = GameLook::Ambient;
  runner_ = std::make_unique<engine::WindowRunner>(*runtime_, *window_, run);
  // The scene is framed for the window's drawable from its first frame on.
  engine::Screen::SetSize(window_->DrawableWidth(), window_->DrawableHeight());

  config_ = std::make_shared<Flow::GameplayConfig>(Flow::GameplayConfig::Load());
  if (o.levels) {
    config_->levelCount = Headless::HighestLevelFile(*o.levels);
    mounted_ = engine::Resources::Mount(config_->levelFolder, *o.levels);
  }
  GameSceneSettings settings;
  settings.config = config_;
  settings.useSavedProgress = !o.level.has_value();
  settings.startLevelIndex = o.level.value_or(1);
  Meta::EconomyServices::Install(settings.services);
  Replay::ReplayServices::Install(settings.services);
  // The boot cover, its logo story and the panels draw from the game's UI atlas.
  Headless::RegisterUiAtlas();
  GameSdk::ForgetProcessState();
  GameUiSettings uiSettings;
  uiSettings.sdk = GameSdk::ForRun(o.ads, o.seed);
  if (o.hostNetwork) uiSettings.sdk.reachability = Olvane::Sdk::Standins::HostNetwork::Reachability;
  uiSettings.sdk.remoteValues = o.remoteValues;
  runtime_->RegisterScene(GameScene::Name, [this, settings, uiSettings] {
    parts_ = GameScene::Build(settings);
    ui_ = GameUi::Build(parts_, uiSettings);
    // The animated logo on the boot cover; its story starts with the cover.
    LoadingStoryLogo::Attach(ui_.loading);
  });
  runtime_->LoadScene(GameScene::Name);
  runTaps_ = std::make_unique<RunTapPlayer>(o.taps, ui_);
  Flow::GameplayController* controller = Controller();
  if (!controller || !controller->Bus()) {
    err << "quorvel: the game scene could not be built\n";
    return false;
  }
  // The panels move the game on: the win panel's continue to the next level, the revive
  // popup's decline to the replay. Taps and level seconds count from each presentation.
  Core::IEventBus& bus = *controller->Bus();
  bus.Subscribe<Signals::LevelStartedSignal>(engine::Action<Signals::LevelStartedSignal>([this](Signals::LevelStartedSignal) {
    started_ = true;
    presented_ = false;
  }));
  bus.Subscribe<Signals::LevelPresentedSignal>(engine::Action<Signals::LevelPresentedSignal>([this](Signals::LevelPresentedSignal) {
    if (!started_ || presented_) return;
    presented_ = true;
    levelSeconds_ = 0.0;
    nextTap_ = 0;
  }));
  return true;
}

bool GameWindow::BootCovered() const {
  const UI::GameplayPopupCoordinator* flow = ui_.coordinator.Get();
  const Loading* cover = ui_.loading.loading.Get();
  return (flow && flow->BootTaskOpen()) || (cover && cover->IsShown());
}

std::optional<double> GameWindow::LevelSeconds() const {
  if (!presented_) return std::nullopt;
  return levelSeconds_;
}

void GameWindow::FeedTaps(double upcoming) {
  const std::vector<ScriptedTap>& taps = options_.run.taps;
  engine::Camera* camera = parts_.camera.Get();
  auto press = [&](const ScriptedTap& tap) {
    engine::Vector2 at = tap.screen;
    if (tap.isWorld) {
      if (!camera) return;
      const engine::Vector3 p = camera->WorldToScreenPoint(tap.world);
      at = engine::Vector2(p.x, p.y);
    }
    pointer_.Press(tap, at);
  };
  pointer_.BeginFrame();
  while (presented_ && nextTap_ < taps.size() && taps[nextTap_].from == TapClock::Level &&
         taps[nextTap_].t <= upcoming + 1e-9) {
    press(taps[nextTap_++]);
  }
  if (runTaps_) runTaps_->Advance(runSeconds_ + static_cast<double>(runtime_->HeadlessFrameSeconds()), press);
}

bool GameWindow::RunFrame() {
  // A fixed frame is known ahead; in real time the next one is about a frame long too.
  const double frame = static_cast<double>(runtime_->HeadlessFrameSeconds());
  FeedTaps(levelSeconds_ + frame);
  const bool going = runner_->RunFrame();
  const engine::Runtime::TimeState& time = runtime_->TimeData();
  const double step = std::min(time.unscaledDeltaTime, time.maximumDeltaTime);
  runSeconds_ += step;
  if (presented_ && !BootCovered()) levelSeconds_ += step;
  return going;
}

int GameWindow::Run() {
  while (RunFrame()) {
  }
  const HeadlessOptions& o = options_.run;
  if (o.screenshot && o.frames > 0) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*o.screenshot, ec)) return 1;
  }
  return 0;
}

int GameWindow::Main(const GameWindowOptions& options, std::ostream& out, std::ostream& err) {
  (void)out;
  // Before the window opens: without its assets it would show an empty sky.
  if (!Headless::FindAssets(err)) return ExitNoAssets;
  // Before the window opens: a second copy shows nothing and leaves the first one's files alone.
  const auto hold = Headless::HoldDataFolder(options.run, err);
  if (!hold) return ExitDataInUse;
  std::unique_ptr<GameWindow> game = Open(options, err);
  if (!game) return ExitNoDisplay;
  int result = game->Run();
  if (result != 0 && options.run.screenshot) {
    err << "quorvel: the screenshot " << options.run.screenshot->string() << " was not written\n";
  }
  // As headless: a game whose progress did not reach the disk says so (a save that failed
  // once and landed later is fine).
  if (!engine::StoredPreferences::Save()) {
    err << "quorvel: the progress could not be saved in " << engine::StoredPreferences::FilePath().string()
        << " (the log says why)\n";
    if (result == 0) result = ExitSaveFailed;
  }
  return result;
}

}  // namespace Quorvel::App
