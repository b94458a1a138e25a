// One frame of the loading logo's fireworks barrage (shots, rockets, cadence, cannon and
// flame), alone and as part of a whole headless frame, with the pool and trails warmed up.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiRect.h"
#include "ui/screens/stories/FireworksParadeStory.h"
#include "ui/screens/stories/LoadingStoryFactory.h"
#include "ui/screens/stories/LoadingLogoStoryMotion.h"
#include "ui/screens/stories/LoadingStoryLogo.h"

namespace {

struct BarrageScene {
  engine::Runtime rt;
  std::shared_ptr<LoadingStoryConfig> config = std::make_shared<LoadingStoryConfig>();
  LoadingLogoStoryMotion* motion = nullptr;
  FireworksParadeStory* story = nullptr;

  BarrageScene() {
    FireworksParadeStory::SetSeedOverride(99);
    config->story = LoadingStoryKind::FireworksParade;
    config->playSfx = false;
    config->playHaptics = false;
    config->stories = {LoadingStoryFactory::CreateDefaultDefinition(LoadingStoryKind::FireworksParade)};
    engine::Object& root = engine::Object::Create("Overlay");
    root.AddComponent<engine::UiRect>().SetSizeDelta({1080, 1920});
    motion = LoadingStoryLogo::Build(root.Transform(), config, {0, 0}).motion.Get();
    rt.Step(1.0 / 60);
    motion->PlayShow();
    motion->OnLoadingProgress(1.0f);
    // Past the intro, long enough for every pool item and trail to have been used.
    for (int i = 0; i < 60 * 12; ++i) rt.Step(1.0 / 60);
    story = dynamic_cast<FireworksParadeStory*>(motion->Story());
  }
  ~BarrageScene() { FireworksParadeStory::SetSeedOverride(std::nullopt); }
};

void BM_BarrageTick(benchmark::State& state) {
  BarrageScene scene;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.story->Tick(scene.motion->Context(), 1.0f / 60);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
  state.counters["projectiles"] = scene.motion->Context().Fx->ActiveCount();
}
BENCHMARK(BM_BarrageTick);

void BM_BarrageFrame(benchmark::State& state) {
  BarrageScene scene;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.rt.Step(1.0 / 60);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BarrageFrame);

}  // namespace
BENCHMARK_MAIN();
