/*
 * Exercises the quick pools from end to end: spawning from a template, returning instances at once
 * or after a delay, clearing everything, and refusing new work while the application quits. The
 * tests run inside the fixture's runtime and then read the pool's counts or the instance's state.
 * The pools are reached through static calls, so the number of pools is shared state that has to
 * start again with each runtime. Delays are measured by stepping the runtime frame by frame, not
 * by real time.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/devices/Application.h"
#include "kits/pooler/AutoDespawn.h"
#include "kits/pooler/PoolExtensions.h"
#include "kits/pooler/QuickPool.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using CoreModules::ObjectPoolerSystem::Runtime::Helpers::AutoDespawn;
using CoreModules::ObjectPoolerSystem::Runtime::Helpers::PoolExtensions;
using CoreModules::ObjectPoolerSystem::Runtime::Helpers::QuickPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;

class QuickPoolTest : public PoolFixture {};

TEST_F(QuickPoolTest, TheFirstSpawnCreatesAPrewarmedPoolThatLaterSpawnsReuse) {
  Object& tpl = MakeTemplate();
  EXPECT_FALSE(QuickPool::HasPool(&tpl));
  Object* a = QuickPool::Spawn(&tpl, Vector3(1, 0, 0), Quaternion::identity());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(QuickPool::PoolCount(), 1);
  EXPECT_TRUE(QuickPool::HasPool(&tpl));
  GameObjectPool* pool = QuickPool::FindPool(&tpl);
  EXPECT_EQ(pool->InstantiatedCount(), 5) << "prewarmed with 5; the rent took one of them";
  EXPECT_EQ(pool->CountInactive(), 4);

  // The instance sits two levels down: the container, then a holder named after the template, then
  // the instance. The container is the object kept across loads.
  engine::Transform* holder = a->Transform().parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Owner().Name(), "QuickPool_Crate");
  EXPECT_EQ(holder->parent()->Owner().Name(), QuickPool::ContainerName);
  EXPECT_TRUE(holder->parent()->Owner().KeptAcrossLoads());

  // The 2D position gains a z of 0. The template is the same one, so the number of pools stays at
  // 1.
  Object* b = PoolExtensions::Spawn2D(&tpl, engine::Vector2(2, 3), 0.0f);
  EXPECT_EQ(b->Transform().position(), Vector3(2, 3, 0));
  EXPECT_EQ(QuickPool::PoolCount(), 1);
  Object& parent = Object::Create("Parent");
  // A parent given by the caller takes the place of the pool's holder.
  EXPECT_EQ(PoolExtensions::Spawn(&tpl, &parent.Transform())->Transform().parent(), &parent.Transform());
}

TEST_F(QuickPoolTest, AMissingTemplateIsLoggedAndCreatesNoPool) {
  engine::LogCapture log;
  EXPECT_EQ(QuickPool::Spawn(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QuickPool] Prefab is null! Cannot spawn."));
  // Neither of these null calls may log, so the single entry counted below is the one from Spawn.
  QuickPool::Prewarm(nullptr, 3);
  QuickPool::Despawn(nullptr);
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(QuickPool::PoolCount(), 0);
}

TEST_F(QuickPoolTest, DespawnReturnsPooledInstancesToTheirOwnPoolAndDeactivatesOthers) {
  Object& tpl = MakeTemplate();
  // Built directly, not by QuickPool, so the return below has to reach a pool that QuickPool did
  // not create.
  GameObjectPool own(&tpl, nullptr, PoolSettings{});
  Object* fromOwn = own.Spawn();
  QuickPool::Despawn(fromOwn);
  EXPECT_EQ(own.CountInactive(), 1) << "back to whichever pool owns it";

  Object& loose = Object::Create("Loose");
  // An object without a pool is only switched off. No destruction is requested, so the caller
  // still has a live object.
  PoolExtensions::Despawn(&loose);
  EXPECT_FALSE(loose.ActiveSelf());
  EXPECT_FALSE(loose.DestroyRequested());
  EXPECT_FALSE(PoolExtensions::IsPooled(&loose));
  EXPECT_TRUE(PoolExtensions::IsPooled(own.Spawn()));
  EXPECT_EQ(PoolExtensions::GetPooledObject(nullptr), nullptr);
}

TEST_F(QuickPoolTest, ClearAllDropsThePoolsAndTheContainer) {
  Object& tpl = MakeTemplate();
  Object* a = QuickPool::Spawn(&tpl);
  // By handle: the allocator may place the new container where the destroyed one was.
  const engine::Handle<Object> container = a->Transform().parent()->parent()->Owner().GetHandle();
  QuickPool::ClearAll();
  EXPECT_EQ(QuickPool::PoolCount(), 0);
  // The destruction is only requested at this point, so the handle still resolves. The container
  // goes during the next step, and the handle then tests false.
  EXPECT_TRUE(container->DestroyRequested());
  rt.Step();
  EXPECT_FALSE(container);
  Object* b = QuickPool::Spawn(&tpl);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(QuickPool::PoolCount(), 1);
  const engine::Handle<Object> fresh = b->Transform().parent()->parent()->Owner().GetHandle();
  EXPECT_TRUE(fresh);
  EXPECT_NE(fresh, container);
}

TEST_F(QuickPoolTest, NothingIsSpawnedOrWarmedWhileQuittingButDespawnStillWorks) {
  Object& tpl = MakeTemplate();
  Object* a = QuickPool::Spawn(&tpl);
  engine::Application::Quit();
  EXPECT_EQ(QuickPool::Spawn(&tpl), nullptr);
  // The pool was made before the quit with 5 instances, 1 of them rented, so 4 are idle. A warm-up
  // of 10 must leave that number alone, and the return below brings it to 5.
  QuickPool::Prewarm(&tpl, 10);
  EXPECT_EQ(QuickPool::FindPool(&tpl)->CountInactive(), 4);
  QuickPool::Despawn(a);
  EXPECT_EQ(QuickPool::FindPool(&tpl)->CountInactive(), 5);
}

TEST_F(QuickPoolTest, ANewRuntimeStartsWithoutQuickPools) {
  {
    // This runtime ends with the block, and the pool made during its life must not be counted
    // afterwards.
    engine::Runtime inner;
    QuickPool::Spawn(&MakeTemplate());
    EXPECT_EQ(QuickPool::PoolCount(), 1);
  }
  EXPECT_EQ(QuickPool::PoolCount(), 0);
}

struct DelayCase {
  // Also the suffix of the generated test name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  float delay;
  int framesUntilReturned;  // 0: at once; else 1/60 s frames
  friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DespawnDelayedTest : public PoolFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DespawnDelayedTest, ReturnsAfterTheDelayKeptAtATenthOfASecond) {
  const DelayCase& c = GetParam();
  Object* a = QuickPool::Spawn(&MakeTemplate());
  PoolExtensions::DespawnDelayed(a, c.delay);
  int frames = 0;
  // The limit of 100 frames ends the loop if the object never returns; the longest case needs
  // about 30.
  while (a->ActiveSelf() && frames < 100) {
    rt.Step();
    ++frames;
  }
  if (c.framesUntilReturned == 0) {
    EXPECT_EQ(frames, 0);
  } else {
    // One frame of slack absorbs rounding in the summed frame times. A delay of 0.05 s is raised
    // to 0.1 s, which is 6 frames of 1/60 s.
    EXPECT_NEAR(frames, c.framesUntilReturned, 1) << "within a frame of the delay";
  }
  EXPECT_EQ(QuickPool::FindPool(a->GetComponent<CoreModules::ObjectPoolerSystem::Runtime::Pools::PooledObject>()
                                    ->OwnerPool()
                                    ->Prefab())
                ->CountActive(),
            0);
}

INSTANTIATE_TEST_SUITE_P(Delays, DespawnDelayedTest,
                         ::testing::Values(DelayCase{"Zero", 0.0f, 0}, DelayCase{"Negative", -1.0f, 0},
                                           DelayCase{"BelowTheMinimum", 0.05f, 6}, DelayCase{"HalfSecond", 0.5f, 30}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST_F(QuickPoolTest, DespawnDelayedKeepsAPausedCountdownPaused) {
  Object& tpl = MakeTemplate();
  tpl.AddComponent<AutoDespawn>();
  Object* a = QuickPool::Spawn(&tpl);
  AutoDespawn* timer = a->GetComponent<AutoDespawn>();
  timer->Pause();
  PoolExtensions::DespawnDelayed(a, 0.2f);
  EXPECT_FLOAT_EQ(timer->RemainingTime(), 0.2f);
  EXPECT_FLOAT_EQ(timer->Lifetime(), 0.2f);
  // 30 frames are about 0.5 s, well past the 0.2 s delay, so an object that is still active shows
  // that the pause held.
  rt.StepFrames(30);
  EXPECT_TRUE(a->ActiveSelf());
}

}  // namespace
