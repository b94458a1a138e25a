/*
 * Checks what a pool promises its callers: who gets which instance, how the counts move, and what
 * happens at the caps, on trimming and after the pool is gone. A test makes a template, builds a
 * pool over it, then compares the pool's counts with the PooledObject stamp that an instance
 * carries. The fixture's journal records listener calls in order. PoolSettings values are read
 * here as prewarm count, live cap, idle cap and overflow policy, where a cap of 0 means no cap.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "kits/pooler/ComponentPool.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/PooledObject.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::ComponentPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PooledObject;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolOverflowPolicy;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;
using engine::Object;

class GameObjectPoolTest : public PoolFixture {};

TEST_F(GameObjectPoolTest, MissingTemplateThrowsWithTheKitMessage) {
  try {
    GameObjectPool pool(nullptr, nullptr, PoolSettings{});
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    // The comparison is byte for byte, so this literal and the pool's message must keep the same
    // text and encoding.
    EXPECT_STREQ(e.what(), "[GameObjectPool] Prefab không được null!");
  }
  // The typed pool refuses a null template with the same exception type; its message is not
  // compared.
  EXPECT_THROW((ComponentPool<Probe>(nullptr, nullptr, 0, 0)), std::invalid_argument);
}

TEST_F(GameObjectPoolTest, RentAndReturnMoveInstancesBetweenLiveAndIdle) {
  Object& tpl = MakeTemplate();
  Object& holder = Object::Create("Holder");
  GameObjectPool pool(&tpl, &holder.Transform(), PoolSettings{2, 0, 0, PoolOverflowPolicy::Grow});
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.InstantiatedCount(), 2);
  EXPECT_TRUE(journal->empty()) << "prewarm runs no listeners";

  Object* a = pool.Spawn(engine::Vector3(1, 2, 3), engine::Quaternion::identity());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "Crate");
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_EQ(a->Transform().parent(), &holder.Transform());
  EXPECT_EQ(a->Transform().position(), engine::Vector3(1, 2, 3));
  PooledObject* stamp = a->GetComponent<PooledObject>();
  ASSERT_NE(stamp, nullptr);
  EXPECT_TRUE(stamp->IsSpawned());
  // Rents are numbered from 1 across the pool while the live index counts from 0, so the first
  // rent gets 1 and 0.
  EXPECT_EQ(stamp->RentSequence(), 1);
  EXPECT_EQ(stamp->LiveIndex(), 0);
  EXPECT_EQ(pool.CountActive(), 1);
  EXPECT_EQ(pool.CountInactive(), 1);

  Object& elsewhere = Object::Create("Elsewhere");
  // A parent passed to Spawn overrides the holder for this rent only; the return below puts the
  // instance back under the holder.
  Object* b = pool.Spawn(engine::Vector3::zero(), engine::Quaternion::identity(), &elsewhere.Transform());
  EXPECT_EQ(b->Transform().parent(), &elsewhere.Transform());

  pool.Despawn(b);
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(b->Transform().parent(), &holder.Transform()) << "a returned instance goes home";
  EXPECT_TRUE(b->GetComponent<PooledObject>()->Idle());
  EXPECT_EQ(pool.Spawn(), b) << "the idle stack hands out the latest return first";
  // Three rents needed only the two prewarmed instances, because b served twice.
  EXPECT_EQ(pool.InstantiatedCount(), 2);
  // In order: a spawns, b spawns, b is returned, b spawns again.
  EXPECT_EQ(*journal, (Journal{"probe:spawn", "probe:spawn", "probe:despawn", "probe:spawn"}));
}

// One row of the overflow table: how many rents are made in a row, without returns, against a live
// cap. Handed-out counts non-null results, so it can exceed the live count when an instance is
// taken back and given out again: 5 rents at a cap of 3 with RecycleOldest give 5 handed out, 3
// live and 2 recycled.
struct OverflowCase {
  const char* name;
  PoolOverflowPolicy policy;
  int maxLive;
  int rents;
  int expectedHandedOut;
  int expectedLive;
  int expectedRecycled;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
  // struct's raw bytes.
  friend void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }
};

class OverflowPolicyTest : public PoolFixture, public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(OverflowPolicyTest, RentsAtTheCap) {
  const OverflowCase& c = GetParam();
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{0, c.maxLive, 0, c.policy});
  int handedOut = 0;
  // The comparison yields 0 or 1, so the sum counts successful rents and leaves out refusals.
  for (int i = 0; i < c.rents; ++i) handedOut += pool.Spawn() != nullptr;
  EXPECT_EQ(handedOut, c.expectedHandedOut);
  EXPECT_EQ(pool.CountActive(), c.expectedLive);
  EXPECT_EQ(pool.RecycledCount(), c.expectedRecycled);
}

// Besides the three policies at a real cap, the rows pin two edges: a cap of 0 or below switches
// the limit off whatever the policy, and a policy value outside the named ones behaves as Grow, so
// 3 rents at a cap of 1 leave 3 live.
INSTANTIATE_TEST_SUITE_P(
    Policies, OverflowPolicyTest,
    ::testing::Values(OverflowCase{"GrowPastTheCap", PoolOverflowPolicy::Grow, 2, 5, 5, 5, 0},
                      OverflowCase{"RejectAtTheCap", PoolOverflowPolicy::Reject, 2, 5, 2, 2, 0},
                      OverflowCase{"RecycleAtTheCap", PoolOverflowPolicy::RecycleOldest, 3, 5, 5, 3, 2},
                      OverflowCase{"NoCapGrow", PoolOverflowPolicy::Grow, 0, 4, 4, 4, 0},
                      OverflowCase{"NoCapReject", PoolOverflowPolicy::Reject, 0, 4, 4, 4, 0},
                      OverflowCase{"NoCapRecycle", PoolOverflowPolicy::RecycleOldest, -3, 4, 4, 4, 0},
                      OverflowCase{"UnknownPolicyGrows", static_cast<PoolOverflowPolicy>(7), 1, 3, 3, 3, 0}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

// Age is judged by rent order. The first three rents are numbered 1, 2 and 3, so the fourth takes
// back a and renumbers it 4; b is then the oldest, and after it c.
TEST_F(GameObjectPoolTest, RecycleOldestTakesBackTheLongestRentedInstance) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{0, 3, 0, PoolOverflowPolicy::RecycleOldest});
  Object* a = pool.Spawn();
  Object* b = pool.Spawn();
  Object* c = pool.Spawn();
  journal->clear();

  EXPECT_EQ(pool.Spawn(), a);
  // A recycled instance goes through a full return before it is rented again, so listeners can
  // clean up between the two users.
  EXPECT_EQ(*journal, (Journal{"probe:despawn", "probe:spawn"}));
  EXPECT_EQ(a->GetComponent<PooledObject>()->RentSequence(), 4);
  EXPECT_EQ(pool.CountActive(), 3);
  EXPECT_EQ(pool.RecycledCount(), 1);
  EXPECT_EQ(pool.Spawn(), b);
  EXPECT_EQ(pool.Spawn(), c);
  EXPECT_EQ(pool.InstantiatedCount(), 3);
}

// At the cap, entries whose object is gone are dropped before anything is recycled. Of 3 counted
// instances one is dead, which leaves 2 and room for a new one, so a keeps its renter.
TEST_F(GameObjectPoolTest, RecycleOldestPurgesAnInstanceDestroyedFromOutsideInsteadOfRecycling) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{0, 3, 0, PoolOverflowPolicy::RecycleOldest});
  Object* a = pool.Spawn();
  Object* b = pool.Spawn();
  pool.Spawn();
  Object::Destroy(*b);
  // The step carries out the requested destruction, so the pool still holds an entry for b when
  // the next rent arrives.
  rt.Step();

  Object* next = pool.Spawn();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, a) << "nothing is recycled when the purge made room";
  EXPECT_TRUE(a->GetComponent<PooledObject>()->IsSpawned());
  EXPECT_EQ(pool.CountActive(), 3);
  EXPECT_EQ(pool.RecycledCount(), 0);
}

TEST_F(GameObjectPoolTest, RejectRefusesAtTheCapAndWarnsOncePerRefusalRun) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{0, 2, 0, PoolOverflowPolicy::Reject});
  engine::LogCapture log;
  Object* a = pool.Spawn();
  pool.Spawn();
  EXPECT_EQ(pool.Spawn(), nullptr);
  EXPECT_EQ(pool.Spawn(), nullptr);
  // Two refusals in a row give one warning. A caller that keeps asking at the cap therefore does
  // not fill the log.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[GameObjectPool] Pool 'Crate' refused a rent: 2 live instances reached MaxLive 2 (Reject)."));

  // This return lets one rent succeed, and that success ends the first run of refusals; the next
  // refusal starts a second run and logs again.
  pool.Despawn(a);
  EXPECT_NE(pool.Spawn(), nullptr) << "a return makes room";
  EXPECT_EQ(pool.Spawn(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << "a successful rent re-arms the warning";
}

// Unlike RecycleOldest, Reject does not drop dead entries to make room: both instances are
// destroyed, yet the live count stays at 2 and rents are refused until ReturnAll clears the
// entries.
TEST_F(GameObjectPoolTest, RejectKeepsRefusingWhileDestroyedInstancesStillCount) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{0, 2, 0, PoolOverflowPolicy::Reject});
  Object::Destroy(*pool.Spawn());
  Object::Destroy(*pool.Spawn());
  rt.Step();
  EXPECT_EQ(pool.Spawn(), nullptr);
  EXPECT_EQ(pool.Spawn(), nullptr);
  pool.ReturnAll();
  EXPECT_EQ(pool.CountActive(), 0);
  EXPECT_NE(pool.Spawn(), nullptr);
}

// The idle cap is applied on return and on prewarm. With a cap of 2, a and b become idle and c is
// surplus, so it is destroyed.
TEST_F(GameObjectPoolTest, IdleCapDestroysSurplusReturnsAndLimitsPrewarm) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{0, 0, 2, PoolOverflowPolicy::Grow});
  Object* a = pool.Spawn();
  Object* b = pool.Spawn();
  Object* c = pool.Spawn();
  pool.Despawn(a);
  pool.Despawn(b);
  pool.Despawn(c);
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_TRUE(c->DestroyRequested());
  // A surplus instance is also cut off from the pool, so its stamp no longer counts as pooled.
  EXPECT_FALSE(c->GetComponent<PooledObject>()->IsPooled());

  GameObjectPool capped(&tpl, nullptr, PoolSettings{1, 0, 2, PoolOverflowPolicy::Grow});
  // One instance is idle from construction and the cap is 2, so only one of the five asked for is
  // made.
  capped.Prewarm(5);
  EXPECT_EQ(capped.CountInactive(), 2);
  EXPECT_EQ(capped.InstantiatedCount(), 2);
}

// Prewarm takes the number to add, not a total to reach: 3 and 3 make 6. Zero and negative amounts
// change nothing.
TEST_F(GameObjectPoolTest, PrewarmAddsOnTopOfTheIdleStock) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  pool.Prewarm(3);
  pool.Prewarm(3);
  pool.Prewarm(0);
  pool.Prewarm(-2);
  EXPECT_EQ(pool.CountInactive(), 6);
  EXPECT_EQ(pool.InstantiatedCount(), 6);
}

// One row of the trim table. The argument has two meanings: for Trim it is how many idle instances
// to destroy, for TrimIdle how many to keep. With 5 idle, Trim(2) leaves 3 while TrimIdle(2)
// leaves 2.
struct TrimCase {
  const char* name;
  bool useTrimIdle;
  int argument;
  int expectedIdle;
  int expectedDestroyed;
  friend void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }
};

class TrimTest : public PoolFixture, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimTest, DestroysIdleInstancesOnly) {
  const TrimCase& c = GetParam();
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{5, 0, 0, PoolOverflowPolicy::Grow});
  Object* live = pool.Spawn();
  // The rent above took one of the five prewarmed instances; this brings the idle count back to 5,
  // the starting point the rows assume.
  pool.Prewarm(1);
  int destroyed = -1;
  if (c.useTrimIdle) {
    destroyed = pool.TrimIdle(c.argument);
  } else {
    // Here the number destroyed is worked out from the drop in the idle count, while TrimIdle
    // reports it directly.
    const int before = pool.CountInactive();
    pool.Trim(c.argument);
    destroyed = before - pool.CountInactive();
  }
  EXPECT_EQ(pool.CountInactive(), c.expectedIdle);
  EXPECT_EQ(destroyed, c.expectedDestroyed);
  EXPECT_TRUE(live->GetComponent<PooledObject>()->IsSpawned()) << "live instances are never trimmed";
}

// Negative arguments go opposite ways: Trim(-1) destroys nothing, but TrimIdle(-1) counts as
// keeping none and destroys all 5. Amounts above the idle count stop at what is there.
INSTANTIATE_TEST_SUITE_P(Trims, TrimTest,
                         ::testing::Values(TrimCase{"TrimTwo", false, 2, 3, 2}, TrimCase{"TrimZero", false, 0, 5, 0},
                                           TrimCase{"TrimNegative", false, -1, 5, 0},
                                           TrimCase{"TrimMoreThanIdle", false, 9, 0, 5},
                                           TrimCase{"RetainTwo", true, 2, 2, 3},
                                           TrimCase{"RetainNegative", true, -1, 0, 5},
                                           TrimCase{"RetainAbove", true, 8, 5, 0}),
                         [](const ::testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

// Idle instances form a stack. b was returned last and lies on top, so trimming one removes b and
// leaves a.
TEST_F(GameObjectPoolTest, TrimDestroysTheMostRecentlyReturnedFirst) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* a = pool.Spawn();
  Object* b = pool.Spawn();
  pool.Despawn(a);
  pool.Despawn(b);
  pool.Trim(1);
  // The runtime has not stepped since the trim, so b can still be read and shows only the request.
  EXPECT_TRUE(b->DestroyRequested());
  EXPECT_FALSE(a->DestroyRequested());
}

TEST_F(GameObjectPoolTest, TrimAndPopSkipInstancesDestroyedFromOutside) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{3, 0, 0, PoolOverflowPolicy::Grow});
  Object* top = pool.Spawn();
  pool.Despawn(top);
  Object::Destroy(*top);
  rt.Step();
  // Three entries are idle but one belongs to the destroyed object, so the list empties while the
  // result is 2.
  EXPECT_EQ(pool.TrimIdle(0), 2) << "a destroyed entry is dropped uncounted";

  pool.Prewarm(2);
  Object* second = pool.Spawn();
  pool.Despawn(second);
  // No step follows this time, so the object still exists and only carries the request. Spawn must
  // pass over it on that sign alone, or the renter would lose it at the next step.
  Object::Destroy(*second);
  Object* rented = pool.Spawn();
  EXPECT_NE(rented, second);
  EXPECT_FALSE(rented->DestroyRequested());
}

TEST_F(GameObjectPoolTest, ReturningTwiceRunsTheListenersOnce) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* a = pool.Spawn();
  pool.Despawn(a);
  pool.Despawn(a);
  // The stamp's own return leads to the same pool, so it must also notice that the instance is
  // already idle. Otherwise the instance would be on the stack twice and could be rented to two
  // callers.
  a->GetComponent<PooledObject>()->ReturnToPool();
  EXPECT_EQ(ProbeOf(a).despawns, 1);
  EXPECT_EQ(pool.CountInactive(), 1);
}

TEST_F(GameObjectPoolTest, DespawnSendsForeignInstancesHomeAndDestroysUnpooledObjects) {
  Object& tpl = MakeTemplate();
  GameObjectPool p(&tpl, nullptr, PoolSettings{});
  GameObjectPool q(&tpl, nullptr, PoolSettings{});
  Object* fromQ = q.Spawn();
  // The stamp, not the pool that was called, decides where an instance goes: fromQ ends up idle in
  // q and p stays empty.
  p.Despawn(fromQ);
  EXPECT_EQ(q.CountInactive(), 1);
  EXPECT_EQ(p.CountInactive(), 0);

  Object& loose = Object::Create("Loose");
  // An object without a stamp has no home to go to, so it is destroyed.
  p.Despawn(&loose);
  EXPECT_TRUE(loose.DestroyRequested());
  // Null is accepted; the test passes by getting past this call.
  p.Despawn(nullptr);
}

// Clear and Dispose both give up the live instances, but after Clear the pool can still rent,
// while after Dispose Spawn returns null and Prewarm adds nothing.
TEST_F(GameObjectPoolTest, ClearLetsLiveInstancesGoAndDisposeStopsRenting) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{2, 0, 0, PoolOverflowPolicy::Grow});
  Object* live = pool.Spawn();
  pool.Clear();
  EXPECT_EQ(pool.CountAll(), 0);
  EXPECT_TRUE(live->ActiveInHierarchy()) << "a live instance is let go, not destroyed";
  EXPECT_FALSE(live->DestroyRequested());
  live->GetComponent<PooledObject>()->ReturnToPool();
  EXPECT_TRUE(live->DestroyRequested()) << "an orphan that returns itself is destroyed";

  EXPECT_NE(pool.Spawn(), nullptr) << "a cleared pool is still usable";
  Object* kept = pool.Spawn();
  pool.Dispose();
  EXPECT_EQ(pool.Spawn(), nullptr);
  pool.Prewarm(3);
  EXPECT_EQ(pool.CountInactive(), 0);
  // Even a return through the disposed pool itself ends in destruction, since there is no idle
  // list to go back to.
  pool.Despawn(kept);
  EXPECT_TRUE(kept->DestroyRequested());
}

// A stamp that no pool has set up has nowhere to return to, so it only switches its object off.
// Giving it a return action makes it count as pooled, and the return then goes to that action.
TEST_F(GameObjectPoolTest, APooledObjectPlacedByHandOnlyDeactivates) {
  Object& o = Object::Create("Hand");
  auto& stamp = o.AddComponent<PooledObject>();
  EXPECT_FALSE(stamp.IsPooled());
  stamp.ReturnToPool();
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_FALSE(o.DestroyRequested());

  Object& withAction = Object::Create("Action");
  auto& s2 = withAction.AddComponent<PooledObject>();
  Object* returned = nullptr;
  s2.SetReturnAction([&](Object& obj) { returned = &obj; });
  EXPECT_TRUE(s2.IsPooled());
  s2.ReturnToPool();
  EXPECT_EQ(returned, &withAction);
}

TEST_F(GameObjectPoolTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  Object& tpl = MakeTemplate();
  tpl.GetComponent<Probe>()->throwOnSpawn = true;
  tpl.GetComponent<Probe>()->tag = "first";
  Object& child = Object::Create("Child", tpl.Transform());
  auto& second = child.AddComponent<Probe>();
  second.tag = "second";
  // The child's probe is added by hand, so it needs the shared journal to show its place after the
  // root's probe.
  second.journal = journal;

  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  engine::LogCapture log;
  Object* a = pool.Spawn();
  ASSERT_NE(a, nullptr) << "the rent completes";
  // The first probe writes its entry before it throws, and the second still gets its turn.
  EXPECT_EQ(*journal, (Journal{"first:spawn", "second:spawn"}));
  ASSERT_EQ(log.Count(engine::LogLevel::Exception), 1u);
  EXPECT_EQ(log.Entries()[0].contextName, a->GetComponent<PooledObject>()->LogContextName());
  EXPECT_EQ(a->GetComponent<PooledObject>()->ListenerCount(), 2);
}

TEST_F(GameObjectPoolTest, SpawnOfAMissingComponentReturnsTheInstanceToThePool) {
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  EXPECT_EQ(pool.Spawn<Marker>(), nullptr);
  EXPECT_EQ(pool.Spawn<Marker>(engine::Vector3::one(), engine::Quaternion::identity()), nullptr);
  EXPECT_EQ(pool.CountActive(), 0) << "live count unchanged";
  // The first failed call created an instance, found no Marker and gave it back; the second reused
  // that same instance. Hence one idle and one instantiated after two failures.
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_EQ(pool.InstantiatedCount(), 1);

  Probe* probe = pool.Spawn<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(pool.CountActive(), 1);
  EXPECT_EQ(probe->GetComponent<PooledObject>()->GetCachedComponent<Probe>(), probe);
}

// The stamp's cache answers each type with the face a cast gives: a second base sits at an
// offset from the component, and asking for one type after the other never mixes them up.
TEST_F(GameObjectPoolTest, TheCachedComponentIsTheFaceACastGivesForEachType) {
  using Listener = CoreModules::ObjectPoolerSystem::Runtime::Interfaces::IPooledListener;
  Object& tpl = MakeTemplate();
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  // The second pass rents the same instance, as it is the only idle one, so the opposite order of
  // questions runs on a stamp that has already answered both.
  for (const bool listenerFirst : {true, false}) {
    Object* o = pool.Spawn();
    ASSERT_NE(o, nullptr);
    Probe* probe = o->GetComponent<Probe>();
    Listener* face = static_cast<Listener*>(probe);
    // If both pointers were equal, the checks below could not tell a correct answer from a
    // mixed-up one.
    ASSERT_NE(static_cast<void*>(face), static_cast<void*>(probe)) << "the listener face sits apart";
    PooledObject* stamp = o->GetComponent<PooledObject>();
    // The second round repeats each question after the other type was asked, when an answer may
    // come from the cache.
    for (int round = 0; round < 2; ++round) {
      if (listenerFirst) {
        EXPECT_EQ(stamp->GetCachedComponent<Listener>(), face);
        EXPECT_EQ(stamp->GetCachedComponent<Probe>(), probe);
      } else {
        EXPECT_EQ(stamp->GetCachedComponent<Probe>(), probe);
        EXPECT_EQ(stamp->GetCachedComponent<Listener>(), face);
      }
    }
    EXPECT_EQ(stamp->GetCachedComponent<Marker>(), nullptr);
    EXPECT_EQ(stamp->GetCachedComponent<Listener>(), face) << "found again after a miss";
    EXPECT_EQ(stamp->GetCachedComponent<Listener>(), face);
    pool.Despawn(o);
  }
}

TEST_F(GameObjectPoolTest, LocalAnd2DSpawnsPlaceTheInstance) {
  Object& tpl = MakeTemplate();
  Object& holder = Object::Create("Holder");
  holder.Transform().SetPosition(engine::Vector3(10, 0, 0));
  GameObjectPool pool(&tpl, &holder.Transform(), PoolSettings{});
  Object* local = pool.SpawnLocal(engine::Vector3(1, 0, 0), engine::Quaternion::identity());
  // A local position is relative to the holder: 10 + 1 gives 11.
  EXPECT_EQ(local->Transform().position(), engine::Vector3(11, 0, 0));
  Object* flat = pool.Spawn2D(engine::Vector2(3, 4), 90.0f);
  // Spawn2D places in world space, so the holder's x of 10 is not added, and z becomes 0. The
  // angle is in degrees about Z.
  EXPECT_EQ(flat->Transform().position(), engine::Vector3(3, 4, 0));
  EXPECT_NEAR(flat->Transform().eulerAngles().z, 90.0f, 1e-3f);
}

// The typed pool hands out and takes back component pointers while it counts whole instances. A
// null return is accepted here too.
TEST_F(GameObjectPoolTest, ComponentPoolRentsTypedComponents) {
  Object& tpl = MakeTemplate();
  ComponentPool<Probe> pool(tpl.GetComponent<Probe>(), nullptr, 1, 0);
  Probe* p = pool.Spawn();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(pool.CountActive(), 1);
  pool.Despawn(p);
  EXPECT_EQ(pool.CountInactive(), 1);
  pool.Despawn(nullptr);
}

TEST_F(GameObjectPoolTest, InstancesOutliveTheirPool) {
  Object& tpl = MakeTemplate();
  Object* live = nullptr;
  {
    GameObjectPool pool(&tpl, nullptr, PoolSettings{1, 0, 0, PoolOverflowPolicy::Grow});
    live = pool.Spawn();
  }
  // The pool has been destroyed at the end of its scope, so the stamp must not reach into it. With
  // no home left, the returning instance is destroyed.
  live->GetComponent<PooledObject>()->ReturnToPool();
  EXPECT_TRUE(live->DestroyRequested());
}

}  // namespace
