// Coins are never lost to a crash: a child process runs a series of paid claims over the
// stored preferences on disk and is killed (SIGKILL, from the storage probe) at a write or
// commit chosen by seed; the parent then reads what reached the disk. A won level is played
// through the game itself (its scene, screen flow, win panel and payer) and killed at every
// frame between the win and its payment; the next start of the game settles the balance.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/scene/GameScene.h"
#include "app/scene/GameUi.h"
#include "core/EventBus.h"
#include "core/GameServices.h"
#include "core/LocalStorage.h"
#include "core/Signals.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/contracts/GameProgress.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/DailyCoinRewardService.h"
#include "meta/economy/EconomyServices.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/StarterCoinsService.h"
#include "meta/economy/StorageProbe.h"
#include "ui/framework/loading/Loading.h"

namespace meta_test {
namespace {

using namespace Quorvel::Meta;
using engine::StoredPreferences;

constexpr const char* DailySalt = "crash-daily-salt-23char";
constexpr const char* StarterSalt = "crash-starter-salt-25char";
constexpr int WinCoins = 15;
constexpr int LargestClaim = 3000;  // the daily claim of two days

class StepClock final : public IClock {
 public:
  std::int64_t LocalNow() const override { return utc; }
  std::int64_t UtcNow() const override { return utc; }
  std::int64_t utc = Ticks::Epoch2000 + 9500 * Ticks::PerDay + 12 * Ticks::PerHour;
};

// The claims of one session: the starter gift, the daily gift on two days and a won level,
// each paid as the game pays it.
void PlaySession() {
  PlayerWallet wallet;
  auto clock = std::make_shared<StepClock>();
  DailyCoins::DailyCoinRewardService daily(DailyCoins::DailyCoinRules(),
                                           std::make_shared<DailyCoins::SaveLoadDailyCoinStore>("", DailySalt), clock);
  daily.SetStaging(GiftPayout::WalletStaging(wallet));
  StarterCoins::StarterCoinsRules rules;
  rules.IncludeReturningPlayers = true;
  StarterCoins::StarterCoinsService starter(rules, std::make_shared<StarterCoins::SaveLoadStarterCoinsStore>("", StarterSalt),
                                            std::make_shared<StarterCoins::ProgressPlayerHistory>(), clock,
                                            StarterCoins::StarterCoinsPresentation::Silent, 0.0f, {});
  starter.SetStaging(GiftPayout::WalletStaging(wallet));
  int coins = 0;
  GiftPayout::ClaimStarter(starter, wallet, coins);
  DailyCoins::DailyCoinClaim claim;
  GiftPayout::ClaimDaily(daily, wallet, claim);
  clock->utc += 2 * Ticks::PerDay;
  GiftPayout::ClaimDaily(daily, wallet, claim);
  // A won level: raised, then its award (what the game quotes for it) paid by the game's payer.
  GameProgress::NotifyLevelWon(GameProgress::CurrentLevel(), 1000);
  AwardPayer(wallet).Pay(Quorvel::Signals::CoinsAwardedSignal(WinCoins, WinCoins, "level_win", "", false));
}

class CoinCrashTest : public ::testing::Test {
 protected:
  CoinCrashTest() {
    engine::Log::SetEchoToStderr(false);
    folder = std::filesystem::temp_directory_path() /
             ("qv-meta-crash-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    file = folder / "preferences.json";
  }
  ~CoinCrashTest() override {
    StorageProbe::SetHook(nullptr);
    StoredPreferences::UseMemoryBackend();
    std::filesystem::remove_all(folder);
    engine::Log::SetEchoToStderr(true);
  }
  // Reads the file afresh, as a restarted game does.
  void Reopen() {
    StoredPreferences::UseMemoryBackend();
    StoredPreferences::UseFileBackend(file);
  }
  void Prepare(int coins, int level) {
    std::filesystem::remove(file);
    Reopen();
    LocalStorage::SetCoin(coins);
    LocalStorage::SetCurrentLevel(level);
    ASSERT_TRUE(StoredPreferences::Save());
  }
  // The coins of every claim whose record reached the disk.
  int RecordedClaims(int levelBefore) {
    bool trusted = false;
    const auto daily = DailyCoins::SaveLoadDailyCoinStore("", DailySalt).Load(trusted);
    EXPECT_TRUE(trusted);
    const auto starter = StarterCoins::SaveLoadStarterCoinsStore("", StarterSalt).Load(trusted);
    EXPECT_TRUE(trusted);
    const int starterCoins = starter.Status() == StarterCoins::StarterCoinsStatus::Granted ? starter.grantedCoins : 0;
    const int won = LocalStorage::CurrentLevel() > levelBefore ? WinCoins : 0;
    return static_cast<int>(daily.totalCoinsClaimed) + starterCoins + won;
  }

  std::filesystem::path folder;
  std::filesystem::path file;
};

TEST_F(CoinCrashTest, AKillAtAnyWriteOfAClaimLosesNoCoins) {
  // How many writes and commits a whole session makes (the same in every run).
  Prepare(0, 1);
  int touches = 0;
  StorageProbe::SetHook([&touches] { ++touches; });
  PlaySession();
  StorageProbe::SetHook(nullptr);
  ASSERT_GT(touches, 8);
  Reopen();
  EXPECT_EQ(LocalStorage::Coin(), 1000 + 1500 + 3000 + WinCoins);  // the whole session, uninterrupted

  std::mt19937 seeds(20261227u);
  int killed = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int before = static_cast<int>(seeds() % 5000);
    const int level = 1 + static_cast<int>(seeds() % 40);
    const int killAt = 1 + static_cast<int>(seeds() % static_cast<unsigned>(touches + 1));  // touches + 1: no kill
    SCOPED_TRACE("trial " + std::to_string(trial) + " kill at " + std::to_string(killAt));
    Prepare(before, level);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Reopen();
      int seen = 0;
      StorageProbe::SetHook([&seen, killAt] {
        if (++seen == killAt) ::raise(SIGKILL);
      });
      PlaySession();
      StoredPreferences::Save();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (killAt <= touches) {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      ++killed;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Reopen();
    const int recorded = RecordedClaims(level);
    const int stored = LocalStorage::Coin();
    EXPECT_GE(stored, before + recorded);
    EXPECT_LE(stored, before + recorded + LargestClaim);
  }
  EXPECT_GT(killed, 150);
}

// The game as a player starts it over the preferences file: the scene with the economy's
// services and its UI layer (screen flow, win panel, coin bar) on the one-box fixture levels,
// coins on, stepped at 1/60 s. Winning taps the box.
class Game {
 public:
  static constexpr double Frame = 1.0 / 60.0;

  Game() {
    runtime = std::make_unique<engine::Runtime>();
    Quorvel::App::GameSdk::ForgetProcessState();
    engine::Screen::SetSize(1080, 1920);
    engine::Resources::Mount("fixture", std::string(QV_APP_TEST_LEVELS) + "/single-box");
    settings.config = std::make_shared<Quorvel::Flow::GameplayConfig>();
    settings.config->levelFolder = "fixture";
    settings.config->levelCount = 2;
    settings.config->coinsEnabled = true;
    settings.profileDatabase = Quorvel::Objects::ObjectProfileDatabase::Load();
    settings.profileDatabase->Get(Quorvel::Objects::ObjectType::BoxSquare)->breakMode =
        Quorvel::Objects::BreakMode::Immediate;
    EconomyServices::Install(settings.services);
    Quorvel::App::GameUiSettings ui;
    ui.adsDisabled = true;
    runtime->RegisterScene("Gameplay", [this, ui] {
      scene = Quorvel::App::GameScene::Build(settings);
      parts = Quorvel::App::GameUi::Build(scene, ui);
    });
    runtime->LoadScene("Gameplay");
    scene.controller->Bus()->Subscribe<Quorvel::Signals::LevelWonSignal>(
        engine::Action<Quorvel::Signals::LevelWonSignal>([this](Quorvel::Signals::LevelWonSignal) { ++won; }));
  }
  ~Game() {
    runtime.reset();
    engine::Resources::Unmount("fixture");
    Quorvel::Core::GameServices::Clear();
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 20) {
    for (int i = 0; i < maxFrames && !done(); ++i) runtime->Step(Frame);
    return done();
  }
  // Taps the box once the level plays, and steps until the level is won.
  bool Win() {
    // Once the boot cover is gone: it takes every touch while it is up.
    if (!StepUntil([this] {
          const Loading* cover = parts.loading.loading.Get();
          return (!cover || !cover->IsShown()) && scene.controller->IsPlaying() && scene.cannon && scene.cannon->CanShoot();
        })) {
      return false;
    }
    const engine::Vector3 p = scene.camera->WorldToScreenPoint(engine::Vector3(0.0f, 2.5f, 5.5f));
    engine::Input::Script().BeginTouch(1, engine::Vector2(p.x, p.y));
    engine::Input::Script().EndTouch(1, engine::Vector2(p.x, p.y));
    return StepUntil([this] { return won > 0; });
  }

  std::unique_ptr<engine::Runtime> runtime;
  Quorvel::App::GameSceneSettings settings;
  Quorvel::App::GameSceneParts scene;
  Quorvel::App::GameUiParts parts;
  int won = 0;
};

// Runs `play` in a child process over the preferences file and answers how it ended. The
// game runs only in children: its background save writer must not be forked mid-work.
int InChild(const std::function<int()>& play) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(play());
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return status;
}

// Killed anywhere from the win to its payment (at the win's frame right after a save of the
// raised level, at frames until the payment, at each of the economy's writes and commits):
// after the next start the won level's coins are in the wallet exactly once, and only when
// the raised level reached the disk; nothing is left owed for a later start to pay again.
TEST_F(CoinCrashTest, AKillBetweenAWinAndItsPaymentLosesNoCoinsAndTheNextStartPaysThemOnce) {
  constexpr int Before = 13575;
  constexpr int FramesAfterWin = 80;  // well past the panel's payment
  struct Kill {
    const char* what;
    int frame = -1;  // frames after the win's frame
    int touch = 0;   // at this write or commit of the economy
    bool savedAtWin = false;  // the once-a-second save falls on the win's frame
  };
  const auto play = [this](const Kill& kill) {
    Reopen();
    int seen = 0;
    StorageProbe::SetHook([&seen, &kill] {
      if (++seen == kill.touch) ::raise(SIGKILL);
    });
    {
      Game game;
      if (!game.Win()) return 200;
      if (kill.savedAtWin) {
        engine::StoredPreferences::Save();
        ::raise(SIGKILL);
      }
      for (int frame = 0; frame < FramesAfterWin; ++frame) {
        if (frame == kill.frame) ::raise(SIGKILL);
        game.runtime->Step(Game::Frame);
      }
    }
    return std::min(seen, 199);
  };
  // The uninterrupted game: how many writes it makes and what the win pays.
  Prepare(Before, 1);
  const int whole = InChild([&] { return play(Kill{"none"}); });
  ASSERT_TRUE(WIFEXITED(whole));
  const int touches = WEXITSTATUS(whole);
  ASSERT_LT(touches, 199) << "the game did not win its level";
  Reopen();
  const int paid = LocalStorage::Coin() - Before;
  ASSERT_EQ(LocalStorage::CurrentLevel(), 2);
  ASSERT_GT(paid, 0);
  ASSERT_GE(touches, 2);  // owed, then paid
  EXPECT_EQ(OwedWinCoins::Coins(), 0);

  std::vector<Kill> kills{{"saved at the win", -1, 0, true}};
  for (int frame = 0; frame < FramesAfterWin; frame += 12) kills.push_back({"at a frame", frame});
  for (int touch = 1; touch <= touches; ++touch) kills.push_back({"at a write", -1, touch});
  int raised = 0;
  for (const Kill& kill : kills) {
    SCOPED_TRACE(std::string(kill.what) + " " + std::to_string(kill.frame) + "/" + std::to_string(kill.touch));
    Prepare(Before, 1);
    const int status = InChild([&] { return play(kill); });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    const int booted = InChild([this] {
      Reopen();
      Game game;
      game.StepUntil([] { return false; }, 2);
      return 0;
    });
    ASSERT_TRUE(WIFEXITED(booted) && WEXITSTATUS(booted) == 0);
    Reopen();
    const bool won = LocalStorage::CurrentLevel() == 2;
    EXPECT_EQ(LocalStorage::Coin(), Before + (won ? paid : 0));
    // Nothing is left owed, so no later start pays the win again.
    EXPECT_EQ(OwedWinCoins::Coins(), 0);
    raised += won ? 1 : 0;
  }
  EXPECT_GT(raised, 1);
}

}  // namespace
}  // namespace meta_test
