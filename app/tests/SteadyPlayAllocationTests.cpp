// The busiest shipped level played as the bench plays it (a ball every half second): once a
// play has warmed the pools, the physics world and every buffer, a frame of the next play
// allocates nothing, counting operator new and Bullet's own allocator (and any thread's), through
// balls in flight, breaks and shrinking shards, with the desktop's own vibration writing its line
// per vibration to the log and a sink reading every line; and so with the game's UI composed over
// the scene too, its in-level texts rebuilt as shots change them and each tap tracked by the
// pointer router.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "bench/levels_scene.h"
#include "bench/support/AllocationCounter.h"
#include "feel/effects/MeshParticleGroup.h"
#include "engine/log/Log.h"
#include "engine/ui/UiText.h"
#include "kits/haptics/HapticManager.h"
#include "kits/haptics/LoggingHapticProvider.h"

namespace app_test {
namespace {

constexpr int BusiestLevel = 400;

constexpr int FramesPerShot = 30;

// Rebuilds of every text so far.
std::uint64_t TextBuilds(engine::Runtime& runtime) {
  std::uint64_t builds = 0;
  for (const engine::UiText* text : runtime.FindAll<engine::UiText>(true)) builds += text->MeshBuildCount();
  return builds;
}

// Frames until the first ball is in the air, shooting whenever the cannon may.
void PlayToFirstBall(levels_bench::GameRig& rig) {
  for (int i = 0; i < 600; ++i) {
    rig.Shoot();
    rig.Step();
    Quorvel::Gameplay::Cannon* gun = rig.controller->Cannon();
    if (gun && gun->HasBallsInFlight()) break;
  }
}

struct SteadyPlayCase {
  const char* name;
  bool withUi;
  int warmUpPlays;  // the UI's first plays also hold a fresh player's one-off lessons
  int frames;       // with the UI: before the level is won (its end panels are no steady play)
  int minShots;     // with the UI the first ball waits for the level's opening
};

void PrintTo(const SteadyPlayCase& c, std::ostream* os) { *os << c.name; }

class SteadyPlayAllocations : public ::testing::TestWithParam<SteadyPlayCase> {};

TEST_P(SteadyPlayAllocations, AFrameOfTheBusiestLevelAllocatesNothingAfterWarmUp) {
  const SteadyPlayCase& param = GetParam();
  HapticKit::HapticManager::SetProviderFactory({});  // the desktop's own vibration
  int vibrationLines = 0;
  const int sink = engine::Log::AddSink([&vibrationLines](const engine::LogEntry& e) {
    if (e.message.starts_with("[HapticKit] Vibrate")) ++vibrationLines;
  });
  struct RemoveSink {
    int id;
    ~RemoveSink() { engine::Log::RemoveSink(id); }
  } removeSink{sink};
  levels_bench::GameRig rig(1, param.withUi);
  ASSERT_NE(rig.controller, nullptr);
  int breaks = 0;
  rig.controller->Bus()->Subscribe<Quorvel::Signals::ObjectBrokenSignal>(
      engine::Action<Quorvel::Signals::ObjectBrokenSignal>([&](Quorvel::Signals::ObjectBrokenSignal) { ++breaks; }));

  const int Frames = param.frames;
  const int WarmUpPlays = param.warmUpPlays;
  for (int play = 0; play <= WarmUpPlays; ++play) {
    ASSERT_TRUE(rig.Load(BusiestLevel)) << "play " << play;
    PlayToFirstBall(rig);
    // The shard groups the pools hold (made at the first breaks).
    const std::vector<Quorvel::Fx::MeshParticleGroup*> groups =
        rig.runtime->FindAll<Quorvel::Fx::MeshParticleGroup>(true);
    const long long shotsBefore = rig.shots;
    const int breaksBefore = breaks;
    const int linesBefore = vibrationLines;
    const std::uint64_t textBuildsBefore = TextBuilds(*rig.runtime);
    int framesWithShards = 0;
    std::uint64_t allocations = 0;
    std::array<int, 16> allocating{};  // the first frames that allocated, for the message
    std::size_t noted = 0;
    for (int f = 0; f < Frames && !rig.controller->LevelDecided(); ++f) {
      const std::uint64_t before = bench::AllocationCount();
      if (f % FramesPerShot == 0) rig.Shoot();
      rig.Step();
      const std::uint64_t made = bench::AllocationCount() - before;
      allocations += made;
      if (made && noted < allocating.size()) allocating[noted++] = f;
      for (const Quorvel::Fx::MeshParticleGroup* g : groups) {
        if (g->Playing() && g->ActiveShards() > 0) {
          ++framesWithShards;
          break;
        }
      }
    }
    if (play < WarmUpPlays) continue;
    EXPECT_GE(rig.shots - shotsBefore, param.minShots) << "balls were fired";
    EXPECT_GE(breaks - breaksBefore, 3) << "objects broke";
    EXPECT_GE(framesWithShards, 60) << "shards flew and shrank";
    EXPECT_GT(vibrationLines - linesBefore, 0) << "vibrations wrote their lines";
    if (param.withUi) {
      EXPECT_GT(TextBuilds(*rig.runtime) - textBuildsBefore, 0u) << "the in-level texts were rebuilt";
    }
    auto* desktop = dynamic_cast<HapticKit::LoggingHapticProvider*>(&HapticKit::HapticManager::Instance()->Provider());
    EXPECT_NE(desktop, nullptr) << "the desktop's own vibration played";
    std::ostringstream frames;
    for (std::size_t i = 0; i < noted; ++i) frames << ' ' << allocating[i];
    EXPECT_EQ(allocations, 0u) << "allocating frames:" << frames.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Game, SteadyPlayAllocations,
                         ::testing::Values(SteadyPlayCase{"WithoutUi", false, 2, 300, 5},
                                           SteadyPlayCase{"WithUi", true, 4, 240, 4}),
                         [](const ::testing::TestParamInfo<SteadyPlayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
