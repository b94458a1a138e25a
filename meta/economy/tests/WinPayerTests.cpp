// The won level pays its coins into the stored wallet in the composed game (its scene and its
// UI layer: the screen flow quotes the win, the win panel awards it, the flow pays it), with
// the economy's and the replay's services installed the way the game installs them, and the
// balance is there after a restart.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "core/GameServices.h"
#include "core/LocalStorage.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/contracts/IDailyCoinRewardService.h"
#include "meta/contracts/IReviveService.h"
#include "meta/contracts/IStarterCoinsService.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/DailyCoinRewardService.h"
#include "meta/economy/EconomyServices.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/ProgressionServices.h"
#include "meta/economy/ReviveService.h"
#include "meta/economy/StarterCoinsService.h"
#include "meta/replay/ReplayCaptureDirector.h"
#include "meta/replay/ReplayServices.h"
#include "ui/framework/loading/Loading.h"

namespace meta_test {
namespace {

using engine::StoredPreferences;
using engine::Vector3;
using Quorvel::Signals::CoinsAwardedSignal;

const Vector3 Box(0.0f, 2.5f, 5.5f);  // the one box of the single-box levels

// The game (scene and UI, no ads) on a fixture level folder, stepped frame by frame, over a
// preferences file of its own.
class EconomySceneTest : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 60.0;

  EconomySceneTest() {
    engine::Log::SetEchoToStderr(false);
    folder = std::filesystem::temp_directory_path() /
             ("qv-meta-scene-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Reopen();
    StoredPreferences::DeleteAll();
  }
  ~EconomySceneTest() override {
    Close();
    StoredPreferences::UseMemoryBackend();
    std::filesystem::remove_all(folder);
    engine::Log::SetEchoToStderr(true);
  }
  void Reopen() {
    StoredPreferences::UseMemoryBackend();
    StoredPreferences::UseFileBackend(folder / "preferences.json");
  }
  void Close() {
    runtime.reset();
    engine::Resources::Unmount("fixture");
    Quorvel::Core::GameServices::Clear();
  }

  // A start of the game: the scene and its UI with the services installed.
  void Start(std::shared_ptr<const Quorvel::Replay::ReplayCaptureConfig> replay = nullptr) {
    Close();
    awards.clear();
    won = 0;
    runtime = std::make_unique<engine::Runtime>();
    Quorvel::App::GameSdk::ForgetProcessState();
    engine::Screen::SetSize(1080, 1920);
    engine::Resources::Mount("fixture", std::string(QV_APP_TEST_LEVELS) + "/single-box");
    settings = Quorvel::App::GameSceneSettings();
    settings.config = std::make_shared<Quorvel::Flow::GameplayConfig>();
    settings.config->levelFolder = "fixture";
    settings.config->levelCount = 2;
    settings.config->coinsEnabled = true;
    settings.config->dailyCoinReward = "DailyCoinReward";
    settings.config->starterCoins = "StarterCoins";
    settings.config->revive = "Revive";
    settings.profileDatabase = Quorvel::Objects::ObjectProfileDatabase::Load();
    // Boxes break at the ball's blow.
    settings.profileDatabase->Get(Quorvel::Objects::ObjectType::BoxSquare)->breakMode =
        Quorvel::Objects::BreakMode::Immediate;
    Quorvel::Meta::EconomyServices::Install(settings.services);
    Quorvel::Replay::ReplayServices::Install(settings.services, std::move(replay));
    runtime->RegisterScene("Gameplay", [this] {
      parts = Quorvel::App::GameScene::Build(settings);
      Quorvel::App::GameUiSettings ui;
      ui.adsDisabled = true;
      uiParts = Quorvel::App::GameUi::Build(parts, ui);
    });
    runtime->LoadScene("Gameplay");
    ASSERT_TRUE(parts.controller);
    Quorvel::Core::IEventBus& bus = *parts.controller->Bus();
    bus.Subscribe<CoinsAwardedSignal>(engine::Action<CoinsAwardedSignal>([this](CoinsAwardedSignal s) { awards.push_back(s); }));
    bus.Subscribe<Quorvel::Signals::LevelWonSignal>(
        engine::Action<Quorvel::Signals::LevelWonSignal>([this](Quorvel::Signals::LevelWonSignal) { ++won; }));
    // Once the boot cover is gone: it takes every touch while it is up.
    ASSERT_TRUE(StepUntil(
        [this] {
          const Loading* cover = uiParts.loading.loading.Get();
          return (!cover || !cover->IsShown()) && parts.controller->IsPlaying() && parts.cannon && parts.cannon->CanShoot();
        },
        240));
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 30) {
    for (int i = 0; i < maxFrames && !done(); ++i) runtime->Step(Frame);
    return done();
  }
  void WinTheLevel() {
    const Vector3 p = parts.camera->WorldToScreenPoint(Box);
    ++finger;
    engine::Input::Script().BeginTouch(finger, engine::Vector2(p.x, p.y));
    engine::Input::Script().EndTouch(finger, engine::Vector2(p.x, p.y));
    ASSERT_TRUE(StepUntil([this] { return won > 0; }));
    // The win panel awards the level's coins once it has come up.
    ASSERT_TRUE(StepUntil([this] { return !awards.empty(); }, 120));
  }

  engine::LogCapture log;
  std::filesystem::path folder;
  std::unique_ptr<engine::Runtime> runtime;
  Quorvel::App::GameSceneSettings settings;
  Quorvel::App::GameSceneParts parts;
  Quorvel::App::GameUiParts uiParts;
  std::vector<CoinsAwardedSignal> awards;
  int won = 0;
  int finger = 0;
};

TEST_F(EconomySceneTest, AWonLevelPaysIntoTheStoredWalletAndARestartKeepsTheBalance) {
  Start();
  WinTheLevel();
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0].Amount, 15);
  EXPECT_EQ(awards[0].Total, 15);
  EXPECT_EQ(awards[0].Source, "level_win");
  EXPECT_EQ(awards[0].ItemId, "");
  EXPECT_EQ(Quorvel::Meta::PlayerWallet::Current()->Coins(), 15);
  // Paid and committed at once, with the raised level: nothing waits for the next save.
  EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());

  // A restart (the process gone, the file read afresh) shows the same balance and level.
  Close();
  Reopen();
  EXPECT_EQ(LocalStorage::Coin(), 15);
  EXPECT_EQ(LocalStorage::CurrentLevel(), 2);
  Start();
  EXPECT_EQ(parts.controller->LevelIndex(), 2);
  WinTheLevel();
  EXPECT_EQ(Quorvel::Meta::PlayerWallet::Current()->Coins(), 30);
}

TEST_F(EconomySceneTest, TheInstalledServicesReplaceTheNullObjects) {
  Start(std::make_shared<Quorvel::Replay::ReplayCaptureConfig>());
  using namespace Quorvel::Meta;
  Revive::IReviveService* revive = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(revive));
  ASSERT_NE(dynamic_cast<Revive::ReviveService*>(revive), nullptr);
  EXPECT_EQ(revive->CurrentOffer().CoinCost, 300);  // the shipped asset's first tier
  EXPECT_TRUE(revive->HasOffer());

  DailyCoins::IDailyCoinRewardService* daily = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(daily));
  EXPECT_TRUE(daily->IsEnabled());
  DailyCoins::DailyCoinClaim committed;
  ASSERT_TRUE(GiftPayout::ClaimDaily(*daily, *PlayerWallet::Current(), committed));  // the first day, paid with its record
  EXPECT_EQ(PlayerWallet::Current()->Coins(), 1500);
  EXPECT_FALSE(StoredPreferences::HasUnsavedChanges());

  StarterCoins::IStarterCoinsService* starter = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(starter));
  int coins = 0;
  EXPECT_TRUE(starter->TryGetPending(coins));  // decided at creation: a new player
  EXPECT_EQ(coins, 1000);

  Unlocks::IProgressionService* progression = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(progression));
  EXPECT_NE(dynamic_cast<Unlocks::ScheduleProgressionService*>(progression), nullptr);

  ASSERT_NE(parts.controller->Owner().GetComponent<Quorvel::Replay::ReplayDirectorHost>(), nullptr);
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Warning, "checksumSalt"));
  Quorvel::Replay::IReplayThumbnailProvider* thumbnails = nullptr;
  ASSERT_TRUE(Quorvel::Core::GameServices::TryGet(thumbnails));
  EXPECT_EQ(thumbnails->Thumbnail(), nullptr);
  WinTheLevel();
  runtime->Step(Frame);
  runtime->Step(Frame);
  // The cleared stage's picture, at the preview width and the screen's aspect.
  ASSERT_NE(thumbnails->Thumbnail(), nullptr);
  EXPECT_EQ(thumbnails->Thumbnail()->Width(), 480);
  EXPECT_EQ(thumbnails->Thumbnail()->Height(), 853);
}

}  // namespace
}  // namespace meta_test
