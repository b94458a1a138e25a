// The cost of publishing one signal to 1, 8 and 64 handlers, with the heap allocations
// each publish makes (expected: none).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "core/EventBus.h"
#include "core/Signals.h"

namespace {

using Quorvel::Core::EventBus;
using Quorvel::Signals::ObjectHitSignal;

// Times EventBus::Publish while its listeners stay in place. Each delivered hit adds its Impulse
// to the listener's total, so the handlers do real work. The allocation counter is read on both
// sides of the timed loop, and the difference is averaged over the iterations.
struct HitListener : engine::LivenessSource {
  void OnHit(ObjectHitSignal s) { total += s.Impulse; }
  float total = 0;
};

void BM_EventBusPublish(benchmark::State& state) {
  EventBus bus;
  std::vector<std::unique_ptr<HitListener>> listeners;
  for (int i = 0; i < state.range(0); ++i) {
    // The bus is given raw pointers; separate heap objects keep their addresses when the vector
    // grows.
    listeners.push_back(std::make_unique<HitListener>());
    bus.Subscribe(listeners.back().get(), &HitListener::OnHit);
  }
  const ObjectHitSignal hit({1, 2, 3}, 4.5f, Quorvel::Objects::ObjectType::GC1_02, true, 0.8f);
  // One publish before the count keeps first-use set-up out of the figure.
  bus.Publish(hit);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    bus.Publish(hit);
    benchmark::ClobberMemory();
  }
  state.counters["allocs/publish"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  // front() needs a listener, which the smallest argument, 1, provides.
  benchmark::DoNotOptimize(listeners.front()->total);
}
BENCHMARK(BM_EventBusPublish)->Arg(1)->Arg(8)->Arg(64);

// A type nobody subscribes to: one look-up and back.
void BM_EventBusPublishUnsubscribed(benchmark::State& state) {
  EventBus bus;
  HitListener listener;
  // A handler for another signal type, so the bus is not empty when the look-up misses.
  bus.Subscribe(&listener, &HitListener::OnHit);
  const Quorvel::Signals::LevelWonSignal won(1, 2);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) bus.Publish(won);
  state.counters["allocs/publish"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EventBusPublishUnsubscribed);

}  // namespace

BENCHMARK_MAIN();
