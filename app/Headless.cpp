// The headless run: the game's scene built as the window builds it, then played unpaced
// (HeadlessPlay.h) or soaked (HeadlessSoak.h); the arguments are HeadlessArguments.cpp's.
#include "app/Headless.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

#include "app/HeadlessPlay.h"
#include "app/HeadlessSoak.h"
#include "app/HeadlessStop.h"
#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/files/FolderLock.h"
#include "engine/files/PersistentData.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiSpriteAtlas.h"
#include "meta/contracts/GameProgress.h"
#include "meta/economy/EconomyServices.h"
#include "meta/replay/ReplayServices.h"
#include "sdk/standins/HostNetwork.h"
#include "ui/screens/panels/PanelBuilders.h"
#include "ui/screens/stories/LoadingStoryLogo.h"

namespace Quorvel::App {

namespace {

// The signals file, opened before anything plays; null without --signals, false when it
// cannot be written.
bool OpenSignals(const HeadlessOptions& o, std::unique_ptr<std::ofstream>& file, std::ostream& err) {
  if (!o.signalsFile) return true;
  file = std::make_unique<std::ofstream>(*o.signalsFile, std::ios::binary | std::ios::trunc);
  if (*file) return true;
  err << "quorvel: cannot write the signals file " << o.signalsFile->string() << '\n';
  return false;
}

// The game's configuration, with --levels mounted over its level folder.
std::shared_ptr<Flow::GameplayConfig> LoadConfig(const HeadlessOptions& o) {
  auto config = std::make_shared<Flow::GameplayConfig>(Flow::GameplayConfig::Load());
  if (o.levels) {
    config->levelCount = Headless::HighestLevelFile(*o.levels);
    engine::Resources::Mount(config->levelFolder, *o.levels);
  }
  return config;
}

// The game's scene and its UI, as the window composes them.
void LoadGame(engine::Runtime& runtime, const HeadlessOptions& o, const std::shared_ptr<Flow::GameplayConfig>& config,
              GameSceneParts& parts, GameUiParts& ui) {
  GameSceneSettings settings;
  settings.config = config;
  settings.useSavedProgress = !o.level.has_value();
  settings.startLevelIndex = o.level.value_or(1);
  Meta::EconomyServices::Install(settings.services);
  Replay::ReplayServices::Install(settings.services);
  Headless::RegisterUiAtlas();
  GameUiSettings uiSettings;
  uiSettings.sdk = GameSdk::ForRun(o.ads, o.seed);
  if (o.hostNetwork) uiSettings.sdk.reachability = Olvane::Sdk::Standins::HostNetwork::Reachability;
  uiSettings.sdk.remoteValues = o.remoteValues;
  // The runtime keeps the builder, so it keeps its own settings.
  runtime.RegisterScene(GameScene::Name, [&parts, &ui, settings, uiSettings] {
    parts = GameScene::Build(settings);
    ui = GameUi::Build(parts, uiSettings);
    // The animated logo on the boot cover, as in the window.
    LoadingStoryLogo::Attach(ui.loading);
  });
  runtime.LoadScene(GameScene::Name);
}

// The level the run starts on: --level (said so when it is out of range) or the stored one.
int FirstLevel(const HeadlessOptions& o, int levelCount, std::ostream& err) {
  const int requested = o.level.value_or(Meta::GameProgress::CurrentLevel());
  if (o.level && *o.level < 1) {
    err << "quorvel: --level " << *o.level << " is below 1; playing level 1\n";
  } else if (o.level && *o.level > levelCount) {
    err << "quorvel: --level " << *o.level << " is past the last level (" << levelCount << "); playing level "
        << levelCount << '\n';
  }
  return std::clamp(requested, 1, levelCount);
}

// The run's last save, before the runtime goes.
void EndPlay(engine::Runtime& runtime) {
  engine::StoredPreferences::Save();
  runtime.Quit();
}

// A run fails when its signals file or its progress did not reach the disk, whatever its
// levels did (a save that failed once and landed later is fine).
int Stored(int result, std::ofstream* signalFile, const HeadlessOptions& o, std::ostream& err) {
  if (signalFile) {
    signalFile->close();  // a full disk shows at the flush
    if (signalFile->fail()) {
      err << "quorvel: cannot write the signals file " << o.signalsFile->string() << '\n';
      result = Headless::ExitFailure;
    }
  }
  if (!engine::StoredPreferences::Save()) {
    err << "quorvel: the progress could not be saved in " << engine::StoredPreferences::FilePath().string()
        << " (the log says why)\n";
    result = Headless::ExitFailure;
  }
  return result;
}

// A run stopped by a signal says so and answers as a program ended by it would (128 + the
// signal), its files still written whole.
int Stopped(int result, std::ostream& err) {
  const int signal = HeadlessStop::Signal();
  if (signal == 0) return result;
  err << "quorvel: stopped by " << HeadlessStop::Name(signal) << '\n';
  return 128 + signal;
}

// Unmounts --levels and says whether the run's files reached the disk.
int Finish(int result, const HeadlessOptions& o, const Flow::GameplayConfig& config, std::ofstream* signalFile,
           std::ostream& err) {
  if (o.levels) engine::Resources::Unmount(config.levelFolder);
  return Stored(result, signalFile, o, err);
}

}  // namespace

void Headless::RegisterUiAtlas() {
  auto atlas = engine::UiSpriteAtlas::Load("UiAtlas");
  if (!atlas) return;
  engine::UiAtlases::Register(atlas);
  // The texts' inline pictures: "<sprite=0>" is the coin in a price and the video in a
  // rewarded-ad label; each is a one-sprite atlas over the same texture.
  const struct {
    const char* name;
    const char* sprite;
  } inline_[] = {{UI::Panels::TextCoinAtlas, "coin"}, {UI::Panels::TextVideoAtlas, "icon_video"}};
  for (const auto& i : inline_) {
    auto one = std::make_shared<engine::UiSpriteAtlas>();
    one->name = i.name;
    one->texture = atlas->texture;
    if (auto sprite = atlas->Find(i.sprite)) one->sprites.push_back(sprite);
    engine::UiAtlases::Register(std::move(one));
  }
}

// Without its assets (the program moved away from its build, QV_ASSETS_DIR set wrong) the
// window showed an empty sky and exited 0, and a headless run logged a page of missing parts.
bool Headless::FindAssets(std::ostream& err) {
  const std::filesystem::path root = engine::Resources::AssetsRoot();
  for (const char* folder : {"levels", "shaders"}) {
    std::error_code ec;
    if (std::filesystem::is_directory(root / folder, ec)) continue;
    err << "quorvel: the game's assets are not in " << root.string() << " (it has no " << folder
        << " folder); set QV_ASSETS_DIR to the game's assets folder\n";
    return false;
  }
  return true;
}

std::unique_ptr<engine::FolderLock> Headless::HoldDataFolder(const HeadlessOptions& o, std::ostream& err) {
  if (o.data) engine::PersistentData::SetRoot(*o.data);
  const std::filesystem::path root = engine::PersistentData::Root();
  auto hold = std::make_unique<engine::FolderLock>(root);
  if (hold->state() != engine::FolderLock::State::Taken) return hold;
  err << "quorvel: another copy of the game is using the data folder " << root.string()
      << "; close it, or give this one another folder with --data DIR\n";
  return nullptr;
}

int Headless::Run(const HeadlessOptions& o, std::ostream& out, std::ostream& err) {
  const HeadlessStop stop;
  if (!FindAssets(err)) return ExitFailure;
  // Before anything is written: a second copy leaves the first one's files alone.
  const auto hold = HoldDataFolder(o, err);
  if (!hold) return ExitFailure;
  std::unique_ptr<std::ofstream> signalFile;
  if (!OpenSignals(o, signalFile, err)) return ExitFailure;
  engine::StoredPreferences::UseFileBackend(engine::PersistentData::Root() / "preferences.json");
  const auto config = LoadConfig(o);

  int result = ExitWon;
  {
    engine::Runtime runtime;
    GameSdk::ForgetProcessState();
    engine::Screen::SetSize(o.screenWidth, o.screenHeight);
    GameSceneParts parts;
    GameUiParts ui;
    LoadGame(runtime, o, config, parts, ui);
    Flow::GameplayController* controller = parts.controller.Get();
    if (!controller || !controller->Bus()) {
      err << "quorvel: the game scene could not be built\n";
      if (o.levels) engine::Resources::Unmount(config->levelFolder);
      return ExitFailure;
    }
    HeadlessPlay play(runtime, parts, ui, o, signalFile.get());
    const int levelCount = play.LevelCount();
    const int first = FirstLevel(o, levelCount, err);
    if (o.soakSeconds) {
      // The soak's verdict is taken while its runtime still stands.
      const int soaked = Soak(*o.soakSeconds, first, levelCount, out, [&](int level, int round, SoakCounts& counts) {
        play.SoakLevel(level, round, counts, out);
      });
      EndPlay(runtime);
      return Finish(Stopped(soaked, err), o, *config, signalFile.get(), err);
    }
    result = Stopped(play.PlayLevels(first, out, err), err);
    EndPlay(runtime);
  }
  return Finish(result, o, *config, signalFile.get(), err);
}

int Headless::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool hostNetwork) {
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << Usage();
    return ExitWon;
  }
  HeadlessOptions options;
  std::string problem;
  if (!ParseArguments(args, options, problem)) {
    err << "quorvel: " << problem << '\n' << Usage();
    return ExitFailure;
  }
  if (!options.headless) {
    err << "quorvel: there is no window yet; run with --headless\n" << Usage();
    return ExitFailure;
  }
  options.hostNetwork = hostNetwork;
  return Run(options, out, err);
}

}  // namespace Quorvel::App
