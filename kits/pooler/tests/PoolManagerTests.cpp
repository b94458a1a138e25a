/*
 * Pins down how PoolManager creates, finds, feeds and clears pools, and how PoolRegistry,
 * PoolConfig and PoolID behave beneath it. Pools can be named by a string or by a PoolID, and the
 * tests show that these two tables do not mix. Notifications are checked by registering Recorder
 * observers that write into a shared journal, whose lines are then compared in order. The manager
 * appears the first time a test asks for it, so tests about its absence must go through
 * HasInstance. Observers that live on the test's stack are unregistered before they go out of
 * scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/devices/Application.h"
#include "kits/pooler/PoolConfig.h"
#include "kits/pooler/PoolLifecycleObserverBase.h"
#include "kits/pooler/PoolManager.h"
#include "kits/pooler/PoolRegistry.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using CoreModules::ObjectPoolerSystem::Runtime::Interfaces::PoolLifecycleObserverBase;
using CoreModules::ObjectPoolerSystem::Runtime::Interfaces::PoolRef;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolConfig;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolDefinition;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolID;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolManager;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolRegistry;
using engine::LogLevel;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;

// Turns each notification into a line such as "r: created shots 1". Several recorders can share
// one journal, which makes the order between observers visible.
class Recorder : public PoolLifecycleObserverBase {
 public:
  Recorder(std::string name, std::shared_ptr<Journal> journal) : name_(std::move(name)), journal_(std::move(journal)) {}
  void OnPoolCreated(const std::string& key, int initialSize) override {
    Write("created " + key + " " + std::to_string(initialSize));
  }
  void OnPoolDestroyed(const std::string& key) override { Write("destroyed " + key); }
  // A spawn notified without an object gets a " (none)" suffix, so it would not match the plain
  // line the tests expect.
  void OnSpawn(const std::string& key, Object* obj) override { Write("spawn " + key + (obj ? "" : " (none)")); }
  void OnDespawn(const std::string& key, Object*) override { Write("despawn " + key); }
  void OnPoolResized(const std::string& key, int oldSize, int newSize) override {
    Write("resized " + key + " " + std::to_string(oldSize) + "->" + std::to_string(newSize));
  }
  // When set, the observer throws from each notification, which lets a test check that the others
  // are still told.
  bool throwing = false;

 private:
  void Write(const std::string& what) {
    // The line is written before the throw, so the journal proves that the failing observer was
    // called.
    journal_->push_back(name_ + ": " + what);
    if (throwing) throw std::runtime_error("observer failed");
  }
  std::string name_;
  std::shared_ptr<Journal> journal_;
};

// An observer that is also a component, so its life ends with its object and not with a test's
// scope. The test on dead observers needs exactly that.
class ObserverComponent : public engine::Component, public PoolLifecycleObserverBase {
 public:
  int spawns = 0;
  void OnSpawn(const std::string&, Object*) override { ++spawns; }
};

class PoolManagerTest : public PoolFixture {
 protected:
  // Looks the manager up on each call, and the first call creates it. Calling this after the
  // manager was destroyed would ask for a new one.
  PoolManager& Manager() { return *PoolManager::Instance(); }
  std::shared_ptr<Journal> notes = std::make_shared<Journal>();
};

TEST_F(PoolManagerTest, InstanceIsCreatedOnFirstUseAndFoundAfterwards) {
  // HasInstance has to come first, as it only looks, while Instance creates what it does not find.
  EXPECT_FALSE(PoolManager::HasInstance());
  PoolManager* m = PoolManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Owner().Name(), "[PoolManager]");
  EXPECT_TRUE(m->Owner().KeptAcrossLoads());
  EXPECT_EQ(PoolManager::Instance(), m);
  ASSERT_NE(m->Registry(), nullptr);

  Object& second = Object::Create("Second");
  // The second manager requests the destruction of the whole object it was added to, and the first
  // one stays the instance.
  second.AddComponent<PoolManager>();
  EXPECT_TRUE(second.DestroyRequested()) << "a second manager removes its own object";
  EXPECT_EQ(PoolManager::Instance(), m);
}

TEST_F(PoolManagerTest, InstanceIsNoneOnceQuittingAndCreatesNothing) {
  engine::Application::Quit();
  // Counted after Quit, so the comparison shows that asking for the instance added no object, the
  // manager's own included.
  const std::size_t before = rt.ObjectCount();
  EXPECT_EQ(PoolManager::Instance(), nullptr);
  EXPECT_EQ(rt.ObjectCount(), before);
}

TEST_F(PoolManagerTest, TheFirstCreationOfANameWinsSilently) {
  Object& a = MakeTemplate("A");
  Object& b = MakeTemplate("B");
  Recorder r("r", notes);
  Manager().RegisterObserver(&r);
  engine::LogCapture log;
  Manager().CreatePool("shots", &a, 1, 10);
  // The name is taken, so this call has no effect: the journal holds one creation, the template is
  // still a, and one idle instance exists instead of three.
  Manager().CreatePool("shots", &b, 3, 10);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(*notes, (Journal{"r: created shots 1"}));
  PoolRef pool;
  ASSERT_TRUE(Manager().TryGetPool("shots", pool));
  EXPECT_EQ(pool->Prefab(), &a);
  EXPECT_EQ(pool->CountInactive(), 1);
  // The recorder is destroyed at the end of this test, before the fixture, so the manager must not
  // keep a pointer to it.
  Manager().UnregisterObserver(&r);
}

TEST_F(PoolManagerTest, KeysAndIdsAreSeparateNameSpacesButIdsCompareByName) {
  Object& tpl = MakeTemplate();
  // Two separate objects with the same name. The pool is created with the first and then looked up
  // and used through the second.
  PoolID first("Sparks");
  PoolID twin("Sparks");
  Manager().CreatePool("Sparks", &tpl, 0, 0);
  Manager().CreatePool(&first, &tpl, 0, 0);
  EXPECT_EQ(Manager().Registry()->StringPoolCount(), 1);
  EXPECT_EQ(Manager().Registry()->IdPoolCount(), 1);
  EXPECT_TRUE(Manager().HasPool(&twin)) << "two id assets with one name are one key";

  Object* byKey = Manager().Spawn("Sparks", Vector3::zero(), Quaternion::identity());
  Object* byId = Manager().Spawn(&twin, Vector3::zero(), Quaternion::identity());
  ASSERT_NE(byKey, nullptr);
  ASSERT_NE(byId, nullptr);
  // Same name but different containers: the string pool and the id pool share nothing, and each
  // counts one active instance of its own. Both containers are called Pool_Sparks, so the
  // container name does not tell them apart.
  EXPECT_NE(byKey->Transform().parent(), byId->Transform().parent());
  EXPECT_EQ(byKey->Transform().parent()->Owner().Name(), "Pool_Sparks");
  EXPECT_EQ(byId->Transform().parent()->Owner().Name(), "Pool_Sparks");
  EXPECT_EQ(byKey->Transform().parent()->parent(), &Manager().Transform());
  EXPECT_EQ(Manager().GetPoolStatistics("Sparks"), std::make_pair(1, 0));
  EXPECT_EQ(Manager().GetPoolStatistics(&first), std::make_pair(1, 0));
  EXPECT_EQ(Manager().GetPoolStatistics("nothing"), std::make_pair(0, 0));
}

// The call number selects a branch of the switch in the test, so the numbers in the case list and
// the switch labels must be changed together.
struct MisuseCase {
  const char* name;
  int call;
  const char* expected;
  friend void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.name; }
};

class PoolManagerMisuseTest : public PoolManagerTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(PoolManagerMisuseTest, LogsAndAnswersNone) {
  const MisuseCase& c = GetParam();
  Object& tpl = MakeTemplate();
  PoolID unknown("Ghost");
  // A null pointer of this type selects the overloads that take an id.
  const PoolID* absent = nullptr;
  engine::LogCapture log;
  // Starts out non-null so that the null checked at the end has to come from the spawn call. The
  // CreatePool branches return nothing and set it to null by hand.
  Object* result = &tpl;
  switch (c.call) {
    case 0: result = Manager().Spawn(absent, Vector3::zero(), Quaternion::identity()); break;
    case 1: result = Manager().Spawn(&unknown, Vector3::zero(), Quaternion::identity()); break;
    case 2: result = Manager().Spawn2D(absent, engine::Vector2(0, 0), 0.0f); break;
    case 3: result = Manager().Spawn2D(&unknown, engine::Vector2(0, 0), 0.0f); break;
    case 4: result = Manager().Spawn("Ghost", Vector3::zero(), Quaternion::identity()); break;
    case 5: result = Manager().Spawn2D("", engine::Vector2(0, 0), 0.0f); break;
    case 6: Manager().CreatePool(absent, &tpl, 1, 1); result = nullptr; break;
    case 7: Manager().CreatePool("", &tpl, 1, 1); result = nullptr; break;
    default: FAIL();
  }
  EXPECT_EQ(result, nullptr);
  // Fatal, because the next lines read the first entry. It also ensures that one misuse logs one
  // message and not a chain of them.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Entries()[0].message, c.expected);
  EXPECT_EQ(Manager().Registry()->TotalPoolCount(), 0);
}

// The texts are compared in full, so rewording a message fails here. They differ between calls:
// Spawn with a null id complains about the PoolID, whereas Spawn2D reports a pool with an empty
// name, and only the Spawn overload for ids adds the hint to call CreatePool first.
INSTANTIATE_TEST_SUITE_P(
    Misuse, PoolManagerMisuseTest,
    ::testing::Values(MisuseCase{"SpawnAbsentId", 0, "[PoolManager] PoolID cannot be null!"},
                      MisuseCase{"SpawnUnknownId", 1, "[PoolManager] Pool 'Ghost' not found! Call CreatePool first."},
                      MisuseCase{"Spawn2DAbsentId", 2, "[PoolManager] Pool '' not found!"},
                      MisuseCase{"Spawn2DUnknownId", 3, "[PoolManager] Pool 'Ghost' not found!"},
                      MisuseCase{"SpawnUnknownKey", 4, "[PoolManager] Pool 'Ghost' not found!"},
                      MisuseCase{"Spawn2DEmptyKey", 5, "[PoolManager] Pool '' not found!"},
                      MisuseCase{"CreateAbsentId", 6, "[PoolManager] PoolID cannot be null!"},
                      MisuseCase{"CreateEmptyKey", 7, "[PoolManager] Pool key cannot be null or empty!"}),
    [](const ::testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

TEST_F(PoolManagerTest, AMissingTemplateThrowsAfterTheContainerExistsAndRegistersNothing) {
  // The exception comes after the container was made and before the pool is registered. The key
  // therefore stays free, while the Pool_broken child remains under the manager.
  EXPECT_THROW(Manager().CreatePool("broken", nullptr, 1, 1), std::invalid_argument);
  EXPECT_FALSE(Manager().HasPool("broken"));
  EXPECT_NE(Manager().Transform().Find("Pool_broken"), nullptr);
}

TEST_F(PoolManagerTest, DespawnReturnsToThePoolOrDestroysWhenThePoolIsUnknown) {
  Object& tpl = MakeTemplate();
  Recorder r("r", notes);
  Manager().RegisterObserver(&r);
  Manager().CreatePool("crates", &tpl, 0, 0);
  Object* a = Manager().Spawn("crates", Vector3::zero(), Quaternion::identity());
  Manager().Despawn("crates", a);
  EXPECT_EQ(Manager().GetPoolStatistics("crates"), std::make_pair(0, 1));

  Object& loose = Object::Create("Loose");
  engine::LogCapture log;
  // No pool has this key, so the object is marked for destruction instead, without a log entry and
  // without telling the observers.
  Manager().Despawn("elsewhere", &loose);
  EXPECT_TRUE(loose.DestroyRequested());
  EXPECT_TRUE(log.Entries().empty());
  // A null object leaves no line in the journal, which ends with the despawn of the real crate.
  Manager().Despawn("crates", nullptr);
  EXPECT_EQ(*notes, (Journal{"r: created crates 0", "r: spawn crates", "r: despawn crates"}));
  Manager().UnregisterObserver(&r);
}

TEST_F(PoolManagerTest, CreatePoolPrewarmsWithinTheIdleCapButReportsTheRequest) {
  Object& tpl = MakeTemplate();
  Recorder r("r", notes);
  Manager().RegisterObserver(&r);
  // Ten instances are requested with an idle cap of 5. Prewarming stops at 5, but observers are
  // told 10, so the reported size is not a count of what exists.
  Manager().CreatePool("capped", &tpl, 10, 5);
  EXPECT_EQ(Manager().GetPoolStatistics("capped"), std::make_pair(0, 5));
  EXPECT_EQ(*notes, (Journal{"r: created capped 10"}));
  Manager().UnregisterObserver(&r);
}

TEST_F(PoolManagerTest, ObserversHearTheLatestRegisteredFirstAndFailuresAreContained) {
  Object& tpl = MakeTemplate();
  Recorder a("A", notes);
  Recorder b("B", notes);
  Recorder c("C", notes);
  c.throwing = true;
  Manager().RegisterObserver(&a);
  Manager().RegisterObserver(&b);
  // Registering A again neither adds a second entry nor moves it, and the null on the next line is
  // ignored. The order stays A, B, C and is walked from the end.
  Manager().RegisterObserver(&a);
  Manager().RegisterObserver(nullptr);
  Manager().RegisterObserver(&c);
  engine::LogCapture log;
  Manager().CreatePool("k", &tpl, 0, 0);
  EXPECT_EQ(*notes, (Journal{"C: created k 0", "B: created k 0", "A: created k 0"}));
  // C throws after writing its line. The exception is logged once and B and A still get their
  // notification.
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
  Manager().UnregisterObserver(&c);
  Manager().UnregisterObserver(&b);
  Manager().UnregisterObserver(&a);
  // A was registered once, so this second removal finds nothing and has to pass without effect.
  Manager().UnregisterObserver(&a);
}

// Removes itself from the list that is being walked at that moment. Its counter shows whether the
// removal took hold, as it must not rise with the next spawn.
class SelfRemover : public PoolLifecycleObserverBase {
 public:
  PoolManager* manager = nullptr;
  int heard = 0;
  void OnSpawn(const std::string&, Object*) override {
    ++heard;
    manager->UnregisterObserver(this);
  }
};

TEST_F(PoolManagerTest, AnObserverMayUnregisterItselfWhileNotifiedAndDeadOnesAreDropped) {
  Object& tpl = MakeTemplate();
  Manager().CreatePool("k", &tpl, 0, 0);
  // Two of them are registered, so the list shrinks twice during one notification. Both must still
  // hear the first spawn, and neither the second: each counter ends at 1.
  SelfRemover early;
  early.manager = &Manager();
  SelfRemover late;
  late.manager = &Manager();
  Manager().RegisterObserver(&early);
  Manager().RegisterObserver(&late);
  Manager().Spawn("k", Vector3::zero(), Quaternion::identity());
  Manager().Spawn("k", Vector3::zero(), Quaternion::identity());
  EXPECT_EQ(early.heard, 1);
  EXPECT_EQ(late.heard, 1);

  Object& holder = Object::Create("Observer");
  auto& component = holder.AddComponent<ObserverComponent>();
  Manager().RegisterObserver(&component);
  Manager().Spawn("k", Vector3::zero(), Quaternion::identity());
  EXPECT_EQ(component.spawns, 1);
  Object::Destroy(holder);
  // Destroy only requests the removal, and the step carries it out. After this the component no
  // longer exists, so its counter must not be read again.
  rt.Step();
  Manager().Spawn("k", Vector3::zero(), Quaternion::identity());  // clean under ASan: skipped, not called
}

TEST_F(PoolManagerTest, ClearAllNotifiesKeyedPoolsThenIdPoolsAndAllowsTheNamesAgain) {
  Object& tpl = MakeTemplate();
  PoolID id("Ids");
  // The id pool is created first and yet reported last, since ClearAll goes through the string
  // keys before the ids. Second comes before First, which is the order of creation and not of the
  // alphabet.
  Manager().CreatePool(&id, &tpl, 1, 0);
  Manager().CreatePool("Second", &tpl, 1, 0);
  Manager().CreatePool("First", &tpl, 0, 0);
  Object* live = Manager().Spawn("First", Vector3::zero(), Quaternion::identity());
  // Registered after the pools were made, so the journal holds nothing but the destruction lines.
  Recorder r("r", notes);
  Manager().RegisterObserver(&r);
  Manager().ClearAll();
  EXPECT_EQ(*notes, (Journal{"r: destroyed Second", "r: destroyed First", "r: destroyed Ids"}));
  EXPECT_EQ(Manager().Registry()->TotalPoolCount(), 0);
  EXPECT_FALSE(live->DestroyRequested()) << "live instances are let go";
  EXPECT_NE(Manager().Transform().Find("Pool_First"), nullptr) << "containers stay";

  Manager().CreatePool("First", &tpl, 0, 0);
  EXPECT_TRUE(Manager().HasPool("First"));
  // The four are Pool_Ids, Pool_Second, the old Pool_First and the new Pool_First. ClearAll frees
  // the names in the registry but leaves the containers in place.
  EXPECT_EQ(Manager().Transform().childCount(), 4) << "a new container beside the old one";
  Manager().UnregisterObserver(&r);
}

TEST_F(PoolManagerTest, PrewarmAllAndTrimPool) {
  Object& tpl = MakeTemplate();
  PoolID id("Ids");
  Manager().CreatePool("k", &tpl, 0, 3);
  Manager().CreatePool(&id, &tpl, 0, 0);
  // Asks each pool for four idle instances. The cap of 3 holds "k" at three, while a cap of 0
  // means no limit, so the id pool gets all four.
  Manager().PrewarmAll(4);
  EXPECT_EQ(Manager().GetPoolStatistics("k"), std::make_pair(0, 3));
  EXPECT_EQ(Manager().GetPoolStatistics(&id), std::make_pair(0, 4));
  // The number says how many to remove, not how many to keep: 4 - 3 = 1 here and 3 - 1 = 2 for
  // "k". An unknown key is ignored.
  Manager().TrimPool(&id, 3);
  Manager().TrimPool("k", 1);
  Manager().TrimPool("missing", 1);
  EXPECT_EQ(Manager().GetPoolStatistics(&id), std::make_pair(0, 1));
  EXPECT_EQ(Manager().GetPoolStatistics("k"), std::make_pair(0, 2));
}

TEST_F(PoolManagerTest, SmartResizeRunsOnUnscaledFrameTimeAndReportsTrims) {
  Object& tpl = MakeTemplate();
  Manager().CreatePool("big", &tpl, 30, 0);
  Recorder r("r", notes);
  Manager().RegisterObserver(&r);
  // Enables resizing with an interval of 0.5 s. With these settings one pass takes the pool from
  // 30 to 20 idle instances, and a further one from 20 to 10.
  Manager().SetSmartResizeConfig({true, 0.5f, 20, 10, 2.0f});
  // Scaled time is stopped, so only unscaled time can trigger the pass. After 29 steps about 0.483
  // s have gone by and nothing happens; after 31 it is about 0.517 s and one pass has run.
  engine::Time::SetTimeScale(0.0f);
  rt.StepFrames(29);
  EXPECT_EQ(Manager().GetPoolStatistics("big").second, 30);
  rt.StepFrames(2);
  EXPECT_EQ(Manager().GetPoolStatistics("big").second, 20);
  EXPECT_EQ(*notes, (Journal{"r: resized big 30->20"}));
  // Switching off stops the timed passes, as 60 more steps change nothing. ForceSmartResize still
  // works in this state and makes the next cut at once.
  Manager().SetSmartResizeEnabled(false);
  rt.StepFrames(60);
  EXPECT_EQ(Manager().GetPoolStatistics("big").second, 20);
  Manager().ForceSmartResize();
  EXPECT_EQ(Manager().GetPoolStatistics("big").second, 10);
  Manager().UnregisterObserver(&r);
}

TEST_F(PoolManagerTest, DestroyingTheManagerClearsItsPoolsAndForgetsIt) {
  Object& tpl = MakeTemplate();
  Manager().CreatePool("k", &tpl, 2, 0);
  // This reference keeps the pool readable after its manager is gone, so the test can see that the
  // two idle instances were cleared out.
  PoolRef pool;
  ASSERT_TRUE(Manager().TryGetPool("k", pool));
  Object::Destroy(Manager().Owner());
  rt.Step();
  EXPECT_EQ(pool->CountInactive(), 0);
  // Asks through HasInstance because Manager() would create a new manager.
  EXPECT_FALSE(PoolManager::HasInstance());
}

// --- registry ------------------------------------------------------------------------------

TEST_F(PoolManagerTest, RegistryRefusesMisuseWithItsMessages) {
  // A registry of its own, apart from the manager's, so the counts below start from zero.
  PoolRegistry registry;
  Object& tpl = MakeTemplate();
  auto pool = std::make_shared<CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool>(
      &tpl, nullptr, CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings{});
  PoolID id("Id");
  const PoolID* absent = nullptr;
  engine::LogCapture log;
  EXPECT_FALSE(registry.Register(std::string(), pool));
  EXPECT_FALSE(registry.Register("k", nullptr));
  EXPECT_FALSE(registry.Register(absent, pool));
  EXPECT_FALSE(registry.Register(&id, nullptr));
  // Compares the four messages word for word and in call order; the source must keep its encoding
  // for the accented text to match.
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"[PoolRegistry] Key không được null hoặc empty!",
                                      "[PoolRegistry] Pool không được null cho key 'k'!",
                                      "[PoolRegistry] PoolID không được null!",
                                      "[PoolRegistry] Pool không được null cho PoolID 'Id'!"}));

  EXPECT_TRUE(registry.Register("k", pool));
  // A taken key is refused with false and no error, as the final count of four errors confirms.
  // The same pool may be registered under a string and an id, and then counts twice in the total.
  EXPECT_FALSE(registry.Register("k", pool));
  EXPECT_TRUE(registry.Register(&id, pool));
  EXPECT_EQ(registry.TotalPoolCount(), 2);
  // Filled beforehand, so the null seen after the failed lookup proves that the call resets it.
  PoolRef out = pool;
  EXPECT_FALSE(registry.TryGetPool("", out));
  EXPECT_EQ(out, nullptr) << "the out value is cleared first";
  EXPECT_FALSE(registry.HasPool(absent));
  EXPECT_FALSE(registry.Unregister(absent));
  EXPECT_TRUE(registry.Unregister("k"));
  EXPECT_FALSE(registry.Unregister("k"));
  EXPECT_EQ(registry.GetStatistics("k"), std::make_pair(0, 0));
  registry.ClearRegistry();
  EXPECT_EQ(registry.TotalPoolCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

// --- configuration -------------------------------------------------------------------------

TEST_F(PoolManagerTest, ConfigCreatesValidDefinitionsAndKeepsExistingIds) {
  Object& tpl = MakeTemplate();
  Object& other = MakeTemplate("Other");
  auto coins = std::make_shared<PoolID>("Coins");
  auto gems = std::make_shared<PoolID>("Gems");
  auto taken = std::make_shared<PoolID>("Taken");
  PoolConfig config;
  // With this off, coins is created without its four prewarmed instances and reports 0 active and
  // 0 idle.
  config._prewarmOnInitialize = false;
  // One complete definition, one without an id, one without a template and one whose id already
  // has a pool. Only the first leads to a new pool; the middle two are passed over without an
  // exception.
  config._poolDefinitions = {PoolDefinition(coins, &tpl, 4, 10), PoolDefinition(nullptr, &tpl),
                             PoolDefinition(gems, nullptr), PoolDefinition(taken, &other, 4, 10)};
  // Takes the id before the config runs, with a different template from the one in the definition.
  // The pool found afterwards still has this one.
  Manager().CreatePool(taken.get(), &tpl, 1, 0);
  config.InitializeAll(&Manager());
  EXPECT_TRUE(Manager().HasPool(coins.get()));
  EXPECT_FALSE(Manager().HasPool(gems.get()));
  EXPECT_EQ(Manager().GetPoolStatistics(coins.get()), std::make_pair(0, 0)) << "no prewarm when switched off";
  PoolRef kept;
  Manager().TryGetPool(taken.get(), kept);
  EXPECT_EQ(kept->Prefab(), &tpl);

  const PoolID* absent = nullptr;
  // Looking up a null id matches the definition that has none, at index 1. Other ids are matched
  // by name, so the separate "Coins" object finds index 0, and Count includes the incomplete
  // definitions too.
  EXPECT_EQ(config.GetDefinition(absent), &config._poolDefinitions[1]);
  PoolID lookalike("Coins");
  EXPECT_EQ(config.GetDefinition(&lookalike), &config._poolDefinitions[0]);
  EXPECT_EQ(config.Count(), 4);

  engine::LogCapture log;
  config.InitializeAll(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[PoolConfig] PoolManager is null!"));
}

// Equality goes by name, so equal names must also give equal hashes, or hashed containers would
// miss an id looked up through another object. An unnamed id hashes to 0. Same accepts null
// pointers: two nulls are equal, a null and an id are not.
TEST_F(PoolManagerTest, PoolIdEqualityAndHash) {
  PoolID a("Sparks");
  PoolID b("Sparks");
  PoolID c("Smoke");
  PoolID unnamed;
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_EQ(unnamed.GetHashCode(), 0);
  EXPECT_TRUE(PoolID::Same(nullptr, nullptr));
  EXPECT_FALSE(PoolID::Same(&a, nullptr));
  EXPECT_TRUE(PoolID::Same(&a, &b));
  EXPECT_EQ(std::hash<PoolID>()(a), std::hash<PoolID>()(b));
}

}  // namespace
