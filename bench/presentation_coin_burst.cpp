// One frame of a running coin burst of 40 sprites, with the heap allocations a tick makes
// (expected: none once the sprites are out).

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"
#include "kits/presentation/coins/CoinBurst.h"

namespace {

using namespace CoreModules::CoinKit;

class Host : public ICoinBurstHost {
 public:
  engine::Vector2 ToLocal(engine::Vector3 w) const override { return {w.x, w.y}; }
  void PunchTarget(engine::UiRect&, const CoinFlyStyle&) override {}
};

void BM_CoinBurstTick(benchmark::State& state) {
  engine::Runtime rt;
  engine::Object& root = engine::Object::Create("Root");
  auto& target = root.AddComponent<engine::UiRect>();
  UI::CoinFlyItemPool pool(nullptr, root.Transform(), 40, 64, "", {56, 56});
  Host host;
  auto style = std::make_shared<CoinFlyStyle>();
  style->maxCoins = 40;
  style->flyDuration = 1e6f;  // the sprites stay in the air
  CoinBurst burst;
  CoinBurstSetup setup;
  setup.pool = &pool;
  setup.host = &host;
  setup.style = style;
  setup.target = engine::HandleOf(target);
  setup.count = 40;
  setup.split = CoinFlightSplit::ForCount(40, 40);
  burst.Setup(setup);
  for (int i = 0; i < 120; ++i) burst.Tick(1.0f / 60.0f);  // every sprite spawned
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(burst.Tick(1e-6f));
  state.counters["allocs/tick"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CoinBurstTick);

}  // namespace

BENCHMARK_MAIN();
