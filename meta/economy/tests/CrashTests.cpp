// Coins are never lost to a crash: a child process runs a series of paid claims over the
// stored preferences on disk and is killed (SIGKILL, from the storage probe) at a write or
// commit chosen by seed; the parent then reads what reached the disk.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "core/EventBus.h"
#include "core/LocalStorage.h"
#include "core/Signals.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/contracts/GameProgress.h"
#include "meta/economy/CoinPayout.h"
#include "meta/economy/DailyCoinRewardService.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/StarterCoinsService.h"
#include "meta/economy/StorageProbe.h"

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
  auto clock = std::make_shared<StepClock>();
  DailyCoins::DailyCoinRewardService daily(DailyCoins::DailyCoinRules(),
                                           std::make_shared<DailyCoins::SaveLoadDailyCoinStore>("", DailySalt), clock);
  daily.SetStaging(GiftPayout::WalletStaging());
  StarterCoins::StarterCoinsRules rules;
  rules.IncludeReturningPlayers = true;
  StarterCoins::StarterCoinsService starter(rules, std::make_shared<StarterCoins::SaveLoadStarterCoinsStore>("", StarterSalt),
                                            std::make_shared<StarterCoins::ProgressPlayerHistory>(), clock,
                                            StarterCoins::StarterCoinsPresentation::Silent, 0.0f, {});
  starter.SetStaging(GiftPayout::WalletStaging());
  int coins = 0;
  GiftPayout::ClaimStarter(starter, coins);
  DailyCoins::DailyCoinClaim claim;
  GiftPayout::ClaimDaily(daily, claim);
  clock->utc += 2 * Ticks::PerDay;
  GiftPayout::ClaimDaily(daily, claim);
  Quorvel::Core::EventBus bus;
  PlayerWallet wallet;
  WinCoinsPayer payer(bus, wallet, std::make_shared<WinReward::WinRewardPolicy>(std::nullopt, [] { return true; }));
  GameProgress::NotifyLevelWon(GameProgress::CurrentLevel(), 1000);
  bus.Publish(Quorvel::Signals::LevelWonSignal(GameProgress::CurrentLevel() - 1, 0));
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

}  // namespace
}  // namespace meta_test
