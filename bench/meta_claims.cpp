// The economy's hot paths: a wallet change with one watcher, a win quote, and a daily gift
// claim through its checksummed record (envelope, backup rotation and a preference commit
// in memory), with the heap allocations each makes.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "core/LocalStorage.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredPreferences.h"
#include "meta/economy/DailyCoinRewardService.h"
#include "meta/economy/PlayerWallet.h"
#include "meta/economy/WinRewardPolicy.h"

namespace {

using namespace Quorvel::Meta;

// Times three economy operations on their own. The wallet and daily claim benchmarks share the
// process-wide preferences, so each switches to the memory backend and empties it before building
// its objects. Both read the allocation count after that setup and report the growth divided by
// the iterations, while the win quote is only timed.
struct Watcher {
  void OnCoins(int balance) { last = balance; }
  int last = 0;
};

void BM_WalletAddWithWatcher(benchmark::State& state) {
  engine::StoredPreferences::UseMemoryBackend();
  engine::StoredPreferences::DeleteAll();
  PlayerWallet wallet;
  Watcher watcher;
  const engine::Action<int> handler(&watcher, &Watcher::OnCoins);
  wallet.CoinsChanged().Add(handler);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    // Starts every Add from zero coins instead of a balance growing by 15 per pass. The reset is
    // inside the loop, so its cost is part of the figures.
    LocalStorage::SetCoin(0);
    wallet.Add(15);
  }
  state.counters["allocs/add"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  // The wallet is declared before the watcher and so outlives it; removing the handler leaves no
  // pointer to a destroyed watcher.
  wallet.CoinsChanged().Remove(handler);
  benchmark::DoNotOptimize(watcher.last);
}
BENCHMARK(BM_WalletAddWithWatcher);

void BM_WinQuote(benchmark::State& state) {
  const WinReward::WinRewardPolicy policy(WinReward::WinRewardSettings(), [] { return true; });
  int level = 1;
  for (auto _ : state) {
    // The level runs from 1 to 59, then 60 % 60 gives 0 and the cycle repeats.
    const auto quote = policy.Quote({level++ % 60, Quorvel::Level::LevelDifficulty::Hard, 3});
    benchmark::DoNotOptimize(quote.BaseCoins);
  }
}
BENCHMARK(BM_WinQuote);

class StepClock final : public IClock {
 public:
  // Local and UTC time are the same value, so both change day together.
  std::int64_t LocalNow() const override { return utc; }
  std::int64_t UtcNow() const override { return utc; }
  std::int64_t utc = Ticks::Epoch2000 + 9000 * Ticks::PerDay;
};

void BM_DailyClaimThroughItsRecord(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::StoredPreferences::UseMemoryBackend();
  engine::StoredPreferences::DeleteAll();
  auto clock = std::make_shared<StepClock>();
  DailyCoins::DailyCoinRewardService service(
      DailyCoins::DailyCoinRules(), std::make_shared<DailyCoins::SaveLoadDailyCoinStore>("", "bench-daily-salt-23char"),
      clock);
  DailyCoins::DailyCoinClaim claim;
  service.TryGetPending(claim);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    // The service shares this clock object, so the step puts each claim on a new day.
    clock->utc += Ticks::PerDay;
    service.Claim(claim, claim);
  }
  state.counters["allocs/claim"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(claim.Days);
}
BENCHMARK(BM_DailyClaimThroughItsRecord);

}  // namespace

BENCHMARK_MAIN();
