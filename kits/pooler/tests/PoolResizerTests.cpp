/*
 * Checks how surplus idle instances are trimmed from registered pools and how pool activity is
 * turned into statistics. The trim count is tested first as a pure calculation, then through a
 * resizer that walks a registry, either when forced or when its interval has run out. The
 * diagnostics tests mostly call the notification methods by hand, so the numbers follow from the
 * calls alone; the last one registers the component with a real manager. No pool has to exist for
 * a notification to be counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

#include "kits/pooler/PoolDiagnostics.h"
#include "kits/pooler/PoolManager.h"
#include "kits/pooler/PoolRegistry.h"
#include "kits/pooler/PoolResizer.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolDiagnostics;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolID;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolManager;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolRegistry;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolResizer;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolStatisticsData;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::ResizeEventData;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::SmartResizeConfig;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;
using engine::Object;

// One row of the trim table: live and idle counts go in, and expected is how many idle instances a
// single pass may remove.
struct TrimCountCase {
  const char* name;
  SmartResizeConfig config;
  int live;
  int idle;
  int expected;
  friend void PrintTo(const TrimCountCase& c, std::ostream* os) { *os << c.name; }
};

class TrimCountTest : public ::testing::TestWithParam<TrimCountCase> {};

// The calculation does not look at Enabled: the default config is disabled and still yields
// counts. Switching off affects the timed passes.
TEST_P(TrimCountTest, Calculates) {
  const TrimCountCase& c = GetParam();
  EXPECT_EQ(PoolResizer::CalculateTrimCount(c.live, c.idle, c.config), c.expected);
}

constexpr SmartResizeConfig Defaults{};
// The initialisers are positional: enabled, interval, idle threshold, batch size, and the factor
// that multiplies the live count to give the reserve.
constexpr SmartResizeConfig Tight25{true, 10.0f, 2, 10, 2.5f};
constexpr SmartResizeConfig Tight35{true, 10.0f, 2, 10, 3.5f};
constexpr SmartResizeConfig NoBatch{true, 10.0f, 20, 0, 2.0f};

// The count is idle minus the reserve, capped by the batch size. With the defaults, 12 live keep
// 12 * 2 = 24, so 30 idle lose 6, while 40 idle have 16 spare and lose 10. Fewer than 20 idle are
// left alone; exactly 20 are trimmed. The reserve is rounded half to even: 2.5 becomes 2, so 5 - 2
// = 3, and 3.5 becomes 4, so 5 - 4 = 1.
INSTANTIATE_TEST_SUITE_P(Counts, TrimCountTest,
                         ::testing::Values(TrimCountCase{"FewLiveManyIdle", Defaults, 3, 30, 10},
                                           TrimCountCase{"BelowThreshold", Defaults, 3, 19, 0},
                                           TrimCountCase{"BatchBound", Defaults, 12, 40, 10},
                                           TrimCountCase{"ReserveByUse", Defaults, 12, 30, 6},
                                           TrimCountCase{"NoLive", Defaults, 0, 20, 10},
                                           TrimCountCase{"ReserveCoversIdle", Defaults, 15, 30, 0},
                                           TrimCountCase{"HalfGoesToEvenDown", Tight25, 1, 5, 3},
                                           TrimCountCase{"HalfGoesToEvenUp", Tight35, 1, 5, 1},
                                           TrimCountCase{"ZeroBatch", NoBatch, 3, 30, 0}),
                         [](const ::testing::TestParamInfo<TrimCountCase>& info) { return std::string(info.param.name); });

class PoolResizerTest : public PoolFixture {
 protected:
  // The pool is filled with live + idle instances, and spawning live of them leaves exactly idle
  // waiting. The caller shares ownership with the registry, so the pool can still be inspected
  // after it has been unregistered.
  std::shared_ptr<GameObjectPool> MakePool(const std::string& key, int live, int idle) {
    auto pool = std::make_shared<GameObjectPool>(&tpl, nullptr, PoolSettings{live + idle, 0, 0, {}});
    for (int i = 0; i < live; ++i) pool->Spawn();
    registry.Register(key, pool);
    return pool;
  }

  PoolRegistry registry;
  Object& tpl = MakeTemplate();
  std::vector<ResizeEventData> reports;
};

TEST_F(PoolResizerTest, AMissingRegistryThrows) {
  try {
    PoolResizer resizer(nullptr);
    // Reached when the constructor does not throw; without it, the test would pass silently in
    // that case.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "registry");
  }
}

// Pass one takes 10 from each pool. Pass two takes small from 20 to 10 and busy from 30 to its
// reserve of 24. Pass three changes nothing: small is below the threshold of 20 and busy has no
// surplus. Pools with nothing to trim raise no event, hence 4 reports and not 6.
TEST_F(PoolResizerTest, PassesTrimABatchAtATimeDownToTheReserve) {
  auto small = MakePool("small", 3, 30);
  auto busy = MakePool("busy", 12, 40);
  PoolResizer resizer(&registry);
  resizer.OnPoolTrimmed += [&](const ResizeEventData& d) { reports.push_back(d); };
  for (int pass = 0; pass < 3; ++pass) resizer.ForceResize();
  EXPECT_EQ(small->CountInactive(), 10);
  EXPECT_EQ(busy->CountInactive(), 24);
  EXPECT_EQ(small->CountActive(), 3);
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].PoolKey, "small");
  EXPECT_EQ(reports[0].OldInactiveCount, 30);
  EXPECT_EQ(reports[0].NewInactiveCount, 20);
  EXPECT_EQ(reports[0].TrimmedCount, 10);
  EXPECT_EQ(reports[1].PoolKey, "busy");
  EXPECT_EQ(reports[3].OldInactiveCount, 30);
  EXPECT_EQ(reports[3].TrimmedCount, 6);
}

TEST_F(PoolResizerTest, TheIntervalOnlyRunsWhileEnabled) {
  auto pool = MakePool("p", 0, 40);
  PoolResizer resizer(&registry);
  // These 100 seconds must not count towards the interval, otherwise the 9.9 second update after
  // enabling would already trigger a pass.
  for (int i = 0; i < 100; ++i) resizer.Update(1.0f);
  EXPECT_EQ(pool->CountInactive(), 40) << "disabled by default";
  resizer.SetEnabled(true);
  resizer.Update(9.9f);
  EXPECT_EQ(pool->CountInactive(), 40);
  resizer.Update(0.1f);
  EXPECT_EQ(pool->CountInactive(), 30);
  resizer.Update(9.0f);
  EXPECT_EQ(pool->CountInactive(), 30) << "the timer restarts after a pass";
  EXPECT_TRUE(resizer.GetConfig().Enabled);
}

// The handler removes "other" while the pass is still running, so the resizer must cope with a
// registry that changes under it. Pools with string keys are handled before those registered by
// id, which puts "Bullets" second.
TEST_F(PoolResizerTest, IdPoolsAreReportedByNameAndAHandlerMayChangeTheRegistry) {
  auto keyed = MakePool("keyed", 0, 30);
  auto other = MakePool("other", 0, 30);
  auto byId = std::make_shared<GameObjectPool>(&tpl, nullptr, PoolSettings{30, 0, 0, {}});
  PoolID id("Bullets");
  registry.Register(&id, byId);
  PoolResizer resizer(&registry);
  resizer.OnPoolTrimmed += [&](const ResizeEventData& d) {
    reports.push_back(d);
    registry.Unregister("other");
  };
  resizer.ForceResize();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].PoolKey, "Bullets");
  EXPECT_EQ(other->CountInactive(), 30) << "a pool removed during the pass is skipped";
}

// --- diagnostics ---------------------------------------------------------------------------

class PoolDiagnosticsTest : public PoolFixture {
 protected:
  PoolDiagnostics& diag = Object::Create("Diagnostics").AddComponent<PoolDiagnostics>();
};

// The second creation of "k" is ignored: 5 - 2 + 1 = 4 idle, where taking over the 9 would give 8.
// A spawn for an unknown key starts a record, but a despawn or resize does not, and asking for an
// unknown key returns an empty record.
TEST_F(PoolDiagnosticsTest, FollowsTheNotificationsOnly) {
  EXPECT_EQ(PoolDiagnostics::Instance(), &diag);
  diag.OnPoolCreated("k", 5);
  diag.OnPoolCreated("k", 9);
  diag.OnSpawn("k", nullptr);
  diag.OnSpawn("k", nullptr);
  diag.OnDespawn("k", nullptr);
  PoolStatisticsData s = diag.GetStatistics("k");
  EXPECT_EQ(s.CurrentInactiveCount, 4);
  EXPECT_EQ(s.CurrentActiveCount, 1);
  EXPECT_EQ(s.PeakActiveCount, 2);
  EXPECT_EQ(s.TotalSpawnCalls, 2);
  EXPECT_EQ(s.TotalDespawnCalls, 1);

  diag.OnSpawn("fresh", nullptr);
  EXPECT_EQ(diag.GetStatistics("fresh").CurrentActiveCount, 1) << "a spawn starts a record";
  diag.OnDespawn("ghost", nullptr);
  diag.OnPoolResized("ghost", 1, 2);
  EXPECT_FALSE(diag.IsTracking("ghost"));
  EXPECT_EQ(diag.GetStatistics("ghost").PoolKey, "");

  diag.OnPoolResized("k", 4, 4);
  diag.OnPoolResized("k", 4, 7);
  EXPECT_EQ(diag.GetStatistics("k").ShrinkCount, 1) << "equal sizes count as a shrink";
  EXPECT_EQ(diag.GetStatistics("k").ExpandCount, 1);
  EXPECT_EQ(diag.GetStatistics("k").CurrentInactiveCount, 7);

  diag.OnPoolDestroyed("k");
  // "k" has just been dropped and "ghost" was never recorded, which leaves "fresh".
  EXPECT_EQ(diag.TrackedPoolCount(), 1);
  // An empty record has no instances at all, so the ratio has to be guarded against dividing by
  // zero.
  EXPECT_FLOAT_EQ(PoolStatisticsData{}.Utilization(), 0.0f);
}

// The rate divides by the configured interval; using the slightly longer elapsed time would give a
// little under 30. The counter starts again for each interval, so a quiet one reads 0. Idle stays
// at 0 although 30 spawns hit a record created with 0. A reset clears the totals but sets the peak
// to the current active count, not to zero.
TEST_F(PoolDiagnosticsTest, RatesUseTheConfiguredIntervalAndTheSummaryFormatsThem) {
  diag.OnPoolCreated("bullets", 0);
  for (int i = 0; i < 30; ++i) diag.OnSpawn("bullets", nullptr);
  rt.StepFrames(61);  // a little over one interval of frame time
  EXPECT_FLOAT_EQ(diag.GetStatistics("bullets").SpawnPerSecond, 30.0f);
  EXPECT_EQ(diag.GetSummary(),
            "=== Pool Diagnostics Summary ===\n[bullets] Active: 30, Inactive: 0, Peak: 30, Spawn/s: 30.0\n");
  rt.StepFrames(61);
  EXPECT_FLOAT_EQ(diag.GetStatistics("bullets").SpawnPerSecond, 0.0f);

  diag.ResetAllStatistics();
  const PoolStatisticsData s = diag.GetStatistics("bullets");
  EXPECT_EQ(s.TotalSpawnCalls, 0);
  EXPECT_EQ(s.PeakActiveCount, 30);
  EXPECT_EQ(s.CurrentActiveCount, 30);
  EXPECT_FLOAT_EQ(s.Utilization(), 1.0f);
}

TEST_F(PoolDiagnosticsTest, CountsWhenRegisteredWithTheManager) {
  PoolManager& m = *PoolManager::Instance();
  // Registered before the pool is created, so the diagnostics learn of the 2 initial instances.
  // The spawn and despawn then bring the idle count back to 2.
  m.RegisterObserver(&diag);
  m.CreatePool("k", &MakeTemplate(), 2, 0);
  Object* a = m.Spawn("k", engine::Vector3::zero(), engine::Quaternion::identity());
  m.Despawn("k", a);
  const PoolStatisticsData s = diag.GetStatistics("k");
  EXPECT_EQ(s.TotalSpawnCalls, 1);
  EXPECT_EQ(s.CurrentInactiveCount, 2);

  Object& other = Object::Create("Other");
  auto& second = other.AddComponent<PoolDiagnostics>();
  EXPECT_TRUE(second.DestroyRequested()) << "only the component goes";
  EXPECT_FALSE(other.DestroyRequested());
}

}  // namespace
