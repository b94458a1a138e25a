// Renting and returning a warm instance allocates nothing, counted at operator new: a bare
// pool, one whose instances carry listeners on the root and a child, and the manager by key.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/PoolManager.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using CoreModules::ObjectPoolerSystem::Runtime::Interfaces::IPooledListener;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolManager;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;
using engine::Object;

// Repeating the cycle also exposes an allocation that happens only now and then, such as a list
// that grows on some of its insertions.
constexpr int kCycles = 200;

// Counts without touching the heap, unlike the journalling probe.
class Tally : public engine::Component, public IPooledListener {
 public:
  void OnSpawn() override { ++spawns; }
  void OnDespawn() override { ++despawns; }
  int spawns = 0;
  int despawns = 0;
};

class PoolAllocationTest : public PoolFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(PoolAllocationTest, WarmRentAndReturnAllocateNothing) {
  const bool listeners = GetParam();
  Object& tpl = Object::CreateTemplate("Crate");
  if (listeners) {
    tpl.AddComponent<Tally>();
    // A second listener on a child makes the instance notify across its hierarchy, not just on the
    // root.
    Object::Create("Child", tpl.Transform()).AddComponent<Tally>();
  }
  Object& holder = Object::Create("Holder");
  GameObjectPool pool(&tpl, &holder.Transform(), PoolSettings{1, 0, 0, {}});
  pool.Despawn(pool.Spawn());  // warm every list once

  Object* last = nullptr;
  // Read after the warm-up, so the cost of creating the instance and first filling the lists is
  // left out.
  const std::uint64_t before = bench::AllocationCount();
  for (int i = 0; i < kCycles; ++i) {
    last = pool.Spawn(engine::Vector3(1, 2, 3), engine::Quaternion::identity());
    pool.Despawn(last);
  }
  EXPECT_EQ(bench::AllocationCount() - before, 0u);

  // Checked only after the count has been read, which keeps these assertions out of the measured
  // part.
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(pool.InstantiatedCount(), 1) << "the one warm instance is reused";
  if (listeners) {
    Tally* root = last->GetComponent<Tally>();
    ASSERT_NE(root, nullptr);
    // 200 counted cycles plus the warm-up make 201 calls, which shows the listeners really ran
    // while nothing was allocated.
    EXPECT_EQ(root->spawns, kCycles + 1);
    EXPECT_EQ(root->despawns, kCycles + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Listeners, PoolAllocationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithListeners" : "Bare"; });

class PoolManagerAllocationTest : public PoolFixture {};

TEST_F(PoolManagerAllocationTest, RentAndReturnByKeyAllocateNothing) {
  Object& tpl = Object::CreateTemplate("Spark");
  PoolManager& manager = *PoolManager::Instance();
  // A short key would fit inside the string object, so a copy made during a lookup would allocate
  // nothing and go unnoticed.
  const std::string key = "sparks-of-the-allocation-test";  // longer than the short-string buffer
  manager.CreatePool(key, &tpl, 1, 0);
  // One full cycle through the manager comes before the count, as in the test above.
  manager.Despawn(key, manager.Spawn(key, engine::Vector3::zero(), engine::Quaternion::identity()));

  const std::uint64_t before = bench::AllocationCount();
  for (int i = 0; i < kCycles; ++i) {
    Object* o = manager.Spawn(key, engine::Vector3::zero(), engine::Quaternion::identity());
    // This check sits inside the measured part, so it too must allocate nothing when it passes.
    ASSERT_NE(o, nullptr);
    manager.Despawn(key, o);
  }
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

}  // namespace
