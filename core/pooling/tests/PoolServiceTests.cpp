/*
 * Drives the pool service through whole level cycles in a live runtime, then checks the rigid body
 * teleport helpers by themselves. The pool tests share a fixture with two templates, one carrying
 * a component that counts its rent and return calls, and a host component that runs the warm-up
 * routines. Time comes from a manual clock that moves by a set amount per read, so the number of
 * instances made in a frame is exact. Trimming and warming run from tables of cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/math/Maths.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/pooler/PooledObject.h"
#include "core/pooling/IPoolable.h"
#include "core/pooling/PoolService.h"
#include "core/pooling/PooledBody.h"

namespace {

using engine::Object;
using engine::Quaternion;
using engine::Vector3;
using Quorvel::Core::Pooling::GameObjectPool;
using Quorvel::Core::Pooling::PoolService;

// Gives the warm-up routines a component to run on.
class Host : public engine::Component {};
// Never added to a template, so a typed spawn asking for it must fail.
class Missing : public engine::Component {};

// Counts the calls that arrive by way of the kit's OnSpawn and OnDespawn, which proves the
// forwarding in IPoolable.
class Rentable : public engine::Component, public Quorvel::Core::Pooling::IPoolable {
 public:
  int rented = 0;
  int returned = 0;
  void OnRented() override { ++rented; }
  void OnReturned() override { ++returned; }
};

class PoolServiceTest : public ::testing::Test {
 protected:
  PoolServiceTest() {
    engine::Log::SetEchoToStderr(false);
    root = &Object::Create("Pools");
    service = std::make_unique<PoolService>(&root->Transform());
    crate = &Object::CreateTemplate("Crate");
    crate->AddComponent<Rentable>();
    ball = &Object::CreateTemplate("Ball");
    host = &Object::Create("Host").AddComponent<Host>();
  }
  ~PoolServiceTest() override {
    // The service goes first, while log echo is still off and the runtime still exists.
    service.reset();
    engine::Log::SetEchoToStderr(true);
  }

  // Applies the service's own epoch rule: after BeginLevel the entry still holds its old number,
  // but it reads as 0 here.
  int DemandOf(const Object* prefab) const {
    const PoolService::Entry* e = service->Find(prefab);
    return e && e->DemandEpoch == service->Epoch() ? e->Demand : 0;
  }
  // The template must already have a pool, since the result of Find is used directly.
  GameObjectPool& PoolOf(const Object* prefab) const { return *service->Find(prefab)->Pool; }
  // GetOrCreate with 0 makes the pool but also declares a demand of 0 for the current epoch, so a
  // test that wants the template undeclared calls BeginLevel afterwards. Prewarm then adds to
  // whatever the pool already holds.
  void Idle(Object* prefab, int count) {
    service->GetOrCreate(prefab, 0);
    PoolOf(prefab).Prewarm(count);
  }

  // Declared first and so destroyed last, after the service that lives in it.
  engine::Runtime rt;
  Object* root = nullptr;
  std::unique_ptr<PoolService> service;
  Object* crate = nullptr;
  Object* ball = nullptr;
  Host* host = nullptr;
};

TEST_F(PoolServiceTest, DemandWithinAnEpochIsTheLargestAndResetsWithTheNextLevel) {
  service->Reserve(crate, 5, 0);
  service->Reserve(crate, 3, 0);
  EXPECT_EQ(DemandOf(crate), 5);
  EXPECT_EQ(PoolOf(crate).CountAll(), 0) << "a reservation creates nothing";

  service->BeginLevel();
  EXPECT_EQ(DemandOf(crate), 0) << "the earlier epoch's demand stops counting";
  service->Reserve(crate, 3, 0);
  EXPECT_EQ(DemandOf(crate), 3);

  service->GetOrCreate(crate, 4);
  EXPECT_EQ(DemandOf(crate), 4);
  EXPECT_EQ(PoolOf(crate).CountAll(), 4) << "GetOrCreate fills up to its count";
  // Asking for 2 when 4 exist neither creates nor removes an instance.
  service->GetOrCreate(crate, 2);
  EXPECT_EQ(PoolOf(crate).CountAll(), 4);
  EXPECT_EQ(service->Reserve(nullptr, 3, 0), nullptr);
  EXPECT_EQ(service->GetOrCreate(nullptr, 3), nullptr);
}

TEST_F(PoolServiceTest, TheFirstCreationFixesTheLiveCap) {
  GameObjectPool* pool = service->Reserve(crate, 2, 6);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->MaxLive(), 6);
  // The 0 asks for an uncapped pool, but the template already has one, which comes back with its
  // cap of 6.
  EXPECT_EQ(service->Reserve(crate, 2, 0), pool);
  // The seventh spawn meets the cap of 6 and takes over the oldest live instance, so 6 stay active
  // and one recycle is counted.
  for (int i = 0; i < 7; ++i) service->Spawn(crate, Vector3::zero(), Quaternion::identity());
  EXPECT_EQ(pool->CountActive(), 6) << "capped pools recycle the oldest";
  EXPECT_EQ(service->TotalRecycled(), 1);

  for (int i = 0; i < 7; ++i) service->Spawn(ball, Vector3::zero(), Quaternion::identity());
  EXPECT_EQ(PoolOf(ball).CountActive(), 7) << "a pool first made by Spawn grows";
  EXPECT_EQ(PoolOf(ball).MaxLive(), 0);
}

TEST_F(PoolServiceTest, PoolHoldersHangUnderTheRoot) {
  service->Reserve(crate, 1, 0);
  engine::Transform* holder = PoolOf(crate).Parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Owner().Name(), "[Pool] Crate");
  EXPECT_EQ(holder->parent(), &root->Transform());
}

TEST_F(PoolServiceTest, SpawnAndDespawnGoThroughThePools) {
  EXPECT_EQ(service->Spawn(nullptr, Vector3::zero(), Quaternion::identity()), nullptr);
  Object* a = service->Spawn(crate, Vector3(1, 2, 3), Quaternion::identity());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetComponent<Rentable>()->rented, 1) << "the kit's listener call reaches OnRented";
  service->Despawn(a);
  EXPECT_EQ(a->GetComponent<Rentable>()->returned, 1);
  EXPECT_EQ(service->TotalIdle(), 1);

  // Made outside the pools, so it carries no stamp and Despawn takes its destroy branch.
  Object& loose = Object::Create("Loose");
  service->Despawn(&loose);
  EXPECT_TRUE(loose.DestroyRequested());
  service->Despawn(nullptr);
}

TEST_F(PoolServiceTest, SpawnOfAMissingComponentLeavesTheLiveCountUnchanged) {
  // The instance is created before the component lookup fails, and then goes back to the pool:
  // none live, one idle.
  EXPECT_EQ(service->Spawn<Missing>(crate, Vector3::zero(), Quaternion::identity()), nullptr);
  EXPECT_EQ(service->TotalLive(), 0);
  EXPECT_EQ(service->TotalIdle(), 1);
  Rentable* r = service->Spawn<Rentable>(crate, Vector3::zero(), Quaternion::identity());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(service->TotalLive(), 1);
}

TEST_F(PoolServiceTest, DespawnAllAndClear) {
  for (int i = 0; i < 3; ++i) service->Spawn(crate, Vector3::zero(), Quaternion::identity());
  Object* b = service->Spawn(ball, Vector3::zero(), Quaternion::identity());
  service->DespawnAll();
  EXPECT_EQ(service->TotalLive(), 0);
  // Three crates and one ball, all kept for reuse, so the idle count equals the number ever
  // created.
  EXPECT_EQ(service->TotalIdle(), 4);
  EXPECT_EQ(service->TotalInstantiated(), 4);

  // Puts one crate back in use, so that Clear meets live and idle instances together.
  service->Spawn(crate, Vector3::zero(), Quaternion::identity());
  service->Clear();
  EXPECT_EQ(service->PoolCount(), 0);
  EXPECT_TRUE(b->DestroyRequested()) << "cleared pools destroy their instances";
  // With no pools left the walk is empty and the total is 0.
  EXPECT_EQ(service->TrimIdle(0), 0);
}

struct LevelTrimCase {
  const char* name;
  int idle;
  int demand;  // -1: not demanded this epoch
  int retainUnused;
  int expectedDestroyed;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const LevelTrimCase& c, std::ostream* os) { *os << c.name; }
};

class TrimForLevelTest : public PoolServiceTest, public ::testing::WithParamInterface<LevelTrimCase> {};

TEST_P(TrimForLevelTest, KeepsTheLargerOfRetainAndDemand) {
  const LevelTrimCase& c = GetParam();
  Idle(crate, c.idle);
  Object* live = service->Spawn(crate, Vector3::zero(), Quaternion::identity());
  // Tops the idle count back up to c.idle, leaving one live instance beside it.
  PoolOf(crate).Prewarm(1);  // the rented instance came off the idle stack
  // Moves past the epoch in which Idle declared its demand of 0, so a case with -1 is truly
  // undeclared.
  service->BeginLevel();
  if (c.demand >= 0) service->Reserve(crate, c.demand, 0);
  EXPECT_EQ(service->TrimForLevel(c.retainUnused), c.expectedDestroyed);
  EXPECT_EQ(PoolOf(crate).CountInactive(), c.idle - c.expectedDestroyed);
  EXPECT_TRUE(live->GetComponent<CoreModules::ObjectPoolerSystem::Runtime::Pools::PooledObject>()->IsSpawned());
}

// Each case keeps the larger of retain and demand. Of 60 idle, demand 10 with retain 48 keeps 48
// and destroys 12, while demand 50 keeps 50 and destroys 10. A demand of 30 exceeds the 20 idle,
// so none go. A retain of -4 counts as 0, so all 5 go.
INSTANTIATE_TEST_SUITE_P(Levels, TrimForLevelTest,
                         ::testing::Values(LevelTrimCase{"DemandBelowRetain", 60, 10, 48, 12},
                                           LevelTrimCase{"DemandAboveRetain", 60, 50, 48, 10},
                                           LevelTrimCase{"NotDemanded", 60, -1, 48, 12},
                                           LevelTrimCase{"DemandAboveIdle", 20, 30, 0, 0},
                                           LevelTrimCase{"NegativeRetain", 5, -1, -4, 5}),
                         [](const ::testing::TestParamInfo<LevelTrimCase>& info) { return std::string(info.param.name); });

struct WarmCase {
  const char* name;
  float budgetMs;
  // Elapsed time depends only on how often the clock is read, not on the speed of the machine.
  double secondsPerClockRead;
  int demand;
  std::vector<int> instancesAfterEachFrame;  // [0]: after the first run
  friend void PrintTo(const WarmCase& c, std::ostream* os) { *os << c.name; }
};

class WarmReservedTest : public PoolServiceTest, public ::testing::WithParamInterface<WarmCase> {};

TEST_P(WarmReservedTest, CreatesWithinTheFrameBudget) {
  const WarmCase& c = GetParam();
  rt.ManualClockOrNull()->SetAdvancePerRead(c.secondsPerClockRead);
  service->Reserve(crate, c.demand, 0);
  EXPECT_EQ(service->PendingWarmCount(), c.demand);
  // The routine runs to its first yield right here, which is why frame 0 is checked before any
  // Step.
  host->StartRoutine(service->WarmReserved(c.budgetMs));
  for (std::size_t frame = 0; frame < c.instancesAfterEachFrame.size(); ++frame) {
    if (frame > 0) rt.Step();
    EXPECT_EQ(PoolOf(crate).CountAll(), c.instancesAfterEachFrame[frame]) << "frame " << frame;
  }
  EXPECT_EQ(service->PendingWarmCount(), c.demand - PoolOf(crate).CountAll());
}

// A budget of 0.0005 ms is half a microsecond, less than the one microsecond a clock read adds, so
// each creation uses up its frame: 1, 2, 3, then still 3. The first two cases spend a whole
// millisecond per read and still finish at once, because zero or less sets no limit.
INSTANTIATE_TEST_SUITE_P(
    Budgets, WarmReservedTest,
    ::testing::Values(WarmCase{"ZeroBudgetIsUnlimited", 0.0f, 0.001, 5, {5, 5}},
                      WarmCase{"NegativeBudgetIsUnlimited", -1.0f, 0.001, 4, {4}},
                      WarmCase{"TinyBudgetMakesOnePerFrame", 0.0005f, 0.000001, 3, {1, 2, 3, 3}},
                      WarmCase{"GenerousBudget", 1000.0f, 0.000001, 6, {6}}),
    [](const ::testing::TestParamInfo<WarmCase>& info) { return std::string(info.param.name); });

TEST_F(PoolServiceTest, WarmUpWalksPoolsInCreationOrderAndSkipsUndemandedOnes) {
  rt.ManualClockOrNull()->SetAdvancePerRead(0.000001);
  service->Reserve(ball, 1, 0);
  service->BeginLevel();
  service->Reserve(crate, 2, 0);
  Object& jar = Object::CreateTemplate("Jar");
  service->Reserve(&jar, 1, 0);
  // Creation order is ball, crate, jar. Ball is skipped for its old stamp, the first run and the
  // next step each make one crate, and the jar comes a step later because the second crate also
  // used up its budget.
  host->StartRoutine(service->WarmReserved(0.0005f));
  EXPECT_EQ(PoolOf(crate).CountAll(), 1);
  rt.Step();
  EXPECT_EQ(PoolOf(crate).CountAll(), 2);
  EXPECT_EQ(PoolOf(&jar).CountAll(), 0);
  rt.Step();
  EXPECT_EQ(PoolOf(&jar).CountAll(), 1);
  EXPECT_EQ(PoolOf(ball).CountAll(), 0) << "demand of an earlier epoch is not warmed";
}

TEST_F(PoolServiceTest, ANewLevelEndsTheOldWarmUpAtItsNextResumption) {
  rt.ManualClockOrNull()->SetAdvancePerRead(0.000001);
  service->Reserve(crate, 10, 0);
  host->StartRoutine(service->WarmReserved(0.0005f));
  EXPECT_EQ(PoolOf(crate).CountAll(), 1);
  // The routine is suspended after one instance. When it resumes it finds a newer epoch and
  // returns, even though the crate is in demand again, and since no second warm-up is started the
  // count stays at 1.
  service->BeginLevel();
  service->Reserve(crate, 10, 0);
  rt.StepFrames(3);
  EXPECT_EQ(PoolOf(crate).CountAll(), 1);
}

TEST_F(PoolServiceTest, WarmUpStopsOnceTheServiceIsDisposedOrDestroyed) {
  rt.ManualClockOrNull()->SetAdvancePerRead(0.000001);
  service->Reserve(crate, 10, 0);
  host->StartRoutine(service->WarmReserved(0.0005f));
  // The service object still exists, so the resumed routine passes the liveness and epoch tests
  // and stops at the disposed test, before a second instance.
  service->Dispose();
  rt.StepFrames(2);
  EXPECT_EQ(PoolOf(crate).CountAll(), 1);

  auto other = std::make_unique<PoolService>(nullptr);
  other->Reserve(ball, 10, 0);
  host->StartRoutine(other->WarmReserved(0.0005f));
  // Destroys the service while its routine is suspended, so only the expired token can end the
  // routine before it reads the service.
  other.reset();
  rt.StepFrames(2);  // clean under the address sanitizer: the routine sees the service is gone
}

TEST_F(PoolServiceTest, LowMemoryDropsIdleInstancesOfPoolsTheLevelDidNotDeclare) {
  Idle(crate, 4);
  Idle(ball, 3);
  // Idle declared both templates in the earlier epoch; from here on only the crate is declared
  // again.
  service->BeginLevel();
  service->Reserve(crate, 2, 0);
  // Takes one of the three idle balls, leaving two for the notice to drop.
  Object* liveBall = service->Spawn(ball, Vector3::zero(), Quaternion::identity());
  rt.SendLowMemory();
  EXPECT_EQ(PoolOf(crate).CountInactive(), 4) << "the level needs these";
  EXPECT_EQ(PoolOf(ball).CountInactive(), 0);
  EXPECT_FALSE(liveBall->DestroyRequested()) << "live instances are never touched";

  Idle(ball, 2);
  service->Dispose();
  rt.SendLowMemory();
  EXPECT_EQ(PoolOf(ball).CountInactive(), 2) << "a disposed service no longer listens";
}

TEST_F(PoolServiceTest, InstantiatedDuringPlayCountsOnlyMissesAfterThePlayableNotice) {
  service->GetOrCreate(crate, 2);
  service->Spawn(crate, Vector3::zero(), Quaternion::identity());
  service->Spawn(crate, Vector3::zero(), Quaternion::identity());
  // Exceeds the two prewarmed crates and creates a third, but before the notice, so it is no miss.
  service->Spawn(crate, Vector3::zero(), Quaternion::identity());
  EXPECT_EQ(service->InstantiatedDuringPlay(), 0);
  service->NotifyLevelPlayable();
  EXPECT_EQ(service->InstantiatedDuringPlay(), 0);
  // All three crates are live, so this has to create a fourth.
  service->Spawn(crate, Vector3::zero(), Quaternion::identity());
  service->Spawn(ball, Vector3::zero(), Quaternion::identity());
  EXPECT_EQ(service->InstantiatedDuringPlay(), 2) << "a pool made after the notice counts all its instances";
  // Four instances created against a baseline of 3.
  EXPECT_EQ(service->Find(crate)->MissesSince(), 1);
  // Ends play, so the answer is 0 although the baselines have not changed.
  service->BeginLevel();
  EXPECT_EQ(service->InstantiatedDuringPlay(), 0);
}

}  // namespace

// --- PooledBody ----------------------------------------------------------------------------

namespace {

using Quorvel::Core::Pooling::PooledBody;

class PooledBodyTest : public ::testing::Test {
 protected:
  PooledBodyTest() {
    engine::Log::SetEchoToStderr(false);
    ballObject.AddComponent<engine::SphereCollider>();
    body = &ballObject.AddComponent<engine::RigidBody>();
    // Interpolation starts switched on, so that a teleport turning it off can be seen.
    body->SetInterpolation(engine::BodyInterpolation::Interpolate);
  }
  ~PooledBodyTest() override { engine::Log::SetEchoToStderr(true); }

  engine::Runtime rt;
  // Created in the runtime declared above it, and ready before the constructor body adds its
  // components.
  Object& ballObject = Object::Create("Ball");
  engine::RigidBody* body = nullptr;
};

TEST_F(PooledBodyTest, TeleportSwitchesInterpolationOffMovesBodyAndTransformAndWakes) {
  // Asleep beforehand, so being awake at the end shows that the teleport woke it.
  body->Sleep();
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  PooledBody::Teleport(body, Vector3(3, 4, 5), turned);
  EXPECT_EQ(body->Interpolation(), engine::BodyInterpolation::None);
  EXPECT_EQ(ballObject.Transform().position(), Vector3(3, 4, 5));
  EXPECT_EQ(body->Position(), Vector3(3, 4, 5));
  EXPECT_NEAR(engine::Angle(body->Rotation(), turned), 0.0f, 1e-3f);
  EXPECT_FALSE(body->IsSleeping());

  PooledBody::RestoreInterpolation(body, engine::BodyInterpolation::Interpolate);
  EXPECT_EQ(body->Interpolation(), engine::BodyInterpolation::Interpolate);
  PooledBody::RestoreInterpolation(body, engine::BodyInterpolation::None);
  EXPECT_EQ(body->Interpolation(), engine::BodyInterpolation::Interpolate) << "'none' restores nothing";
  // Null bodies make both calls return early; getting past them is the check.
  PooledBody::Teleport(nullptr, Vector3::zero(), Quaternion::identity());
  PooledBody::RestoreInterpolation(nullptr, engine::BodyInterpolation::Interpolate);
}

TEST_F(PooledBodyTest, AdoptTransformPoseTakesTheGivenPoseOrItsOwn) {
  Object& marker = Object::Create("Marker");
  marker.Transform().SetPosition(Vector3(0, 7, 0));
  PooledBody::AdoptTransformPose(body, &marker.Transform());
  EXPECT_EQ(body->Position(), Vector3(0, 7, 0));

  // A kinematic body skips the wake-up in Teleport, so this covers that branch along with the
  // body's own pose.
  body->SetKinematic(true);
  // Moves only the transform; the call below has to bring the body's pose into line with it.
  ballObject.Transform().SetPosition(Vector3(1, 1, 1));
  PooledBody::AdoptTransformPose(body, nullptr);
  EXPECT_EQ(body->Position(), Vector3(1, 1, 1));
  PooledBody::AdoptTransformPose(nullptr, nullptr);
}

}  // namespace
