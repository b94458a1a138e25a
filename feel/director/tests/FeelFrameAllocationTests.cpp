/*
 * Checks that a warmed-up feel frame allocates nothing, by reading the allocation counter around
 * each measured frame.
 */
#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "core/GameServices.h"
#include "engine/files/tests/TempFolder.h"
#include "engine/render/gl/Graphics.h"
#include "engine/resources/Resources.h"
#include "feel/contracts/FxBudget.h"
#include "feel/contracts/PhysicsQuality.h"
#include "feel/director/tests/FeelFrameScene.h"

namespace {

TEST(FeelFrameAllocationTest, AWarmFrameAllocatesNothing) {
  engine::testing::TempFolder tmp;
  engine::Resources::SetAssetsRoot(tmp.Path());
  {
    engine::Runtime rt;
    Quorvel::Feel::test::FeelFrameScene scene(rt);
    // 600 is a multiple of 12, 60 and 200, so the warm-up covers 50 bursts, 10 volleys and 3
    // finales.
    for (int i = 0; i < 600; ++i) scene.Frame();  // every burst, volley and finale once
    for (int i = 0; i < 1200; ++i) {
      const std::uint64_t before = bench::AllocationCount();
      scene.Frame();
      ASSERT_EQ(bench::AllocationCount() - before, 0u) << "frame " << (601 + i);
    }
  }
  // Process-wide state is reset only after the inner block has destroyed the scene and the
  // runtime.
  Quorvel::Core::GameServices::Clear();
  engine::Resources::SetAssetsRoot({});
  engine::RenderPipelineSettings::Active() = engine::RenderPipelineSettings{};
  Quorvel::Fx::FxBudget::Reset();
  Quorvel::Performance::PhysicsQuality::Reset();
}

}  // namespace
