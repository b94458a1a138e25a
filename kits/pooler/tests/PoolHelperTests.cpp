/*
 * Exercises the helpers built on the object pool: return after a time, return when a particle
 * effect ends, spawning in shapes and spawning in bursts. A typical test sets fields on a template
 * or a spawner, spawns, steps the runtime and then reads active flags, positions, velocities or
 * pool counts. The two return helpers run against pools the tests own, while the spawners reach
 * theirs through PoolManager by string key. Template fields have to be set before the spawn that
 * should show them, because instances take their component values from the template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "kits/pooler/AutoDespawn.h"
#include "kits/pooler/BurstSpawner.h"
#include "kits/pooler/GameObjectPool.h"
#include "kits/pooler/ParticleReturner.h"
#include "kits/pooler/PoolManager.h"
#include "kits/pooler/PoolReturn.h"
#include "kits/pooler/SpawnPattern.h"
#include "kits/pooler/tests/PoolTestSupport.h"

namespace {

using namespace pooler_test;
using namespace CoreModules::ObjectPoolerSystem::Runtime::Helpers;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolID;
using CoreModules::ObjectPoolerSystem::Runtime::Managers::PoolManager;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::GameObjectPool;
using CoreModules::ObjectPoolerSystem::Runtime::Pools::PoolSettings;
using engine::Object;
using engine::Quaternion;
using engine::Vector3;

// Absolute tolerance per axis, wide enough for float rounding in the trigonometry and in adding an
// origin such as (10, 1, 0).
constexpr float Tolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, Tolerance);
  EXPECT_NEAR(actual.y, expected.y, Tolerance);
  EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// Steps until the instance went back (inactive) and answers the scaled seconds that took.
float SecondsUntilInactive(engine::Runtime& rt, const Object& o, float limit = 10.0f) {
  // The clock read here is the scaled one, so the limit only ends the loop while the time scale is
  // above zero. With a scale of 0 and an instance that stays active, the difference would stay 0
  // and the loop would not end.
  const float start = engine::Time::Now();
  while (o.ActiveSelf() && engine::Time::Now() - start < limit) rt.Step();
  // An instance that never goes back yields about the limit, 10 s by default, which is far from
  // the durations the callers expect and so fails their checks.
  return engine::Time::Now() - start;
}

// --- AutoDespawn ---------------------------------------------------------------------------

class AutoDespawnTest : public PoolFixture {
 protected:
  // Members are initialised before this body runs, so the pool already points at the template when
  // AutoDespawn is added. That works because the first instance is made later, by Spawn in each
  // test, and by then it picks up the 0.5 s lifetime.
  AutoDespawnTest() {
    tpl.AddComponent<AutoDespawn>()._lifetime = 0.5f;
  }
  Object& tpl = MakeTemplate("Shell");
  GameObjectPool pool{&tpl, nullptr, PoolSettings{}};
};

TEST_F(AutoDespawnTest, ReturnsAfterItsLifetime) {
  Object* a = pool.Spawn();
  // Half a second is 30 steps of 1/60 s. The tolerance of one step allows for the countdown ending
  // on the step before or after.
  EXPECT_NEAR(SecondsUntilInactive(rt, *a), 0.5f, 1.0f / 60.0f);
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_FALSE(a->GetComponent<AutoDespawn>()->IsCounting());
}

TEST_F(AutoDespawnTest, LifetimeHasAFloorAndPauseKeepsTheTimeLeft) {
  Object* a = pool.Spawn();
  AutoDespawn& t = *a->GetComponent<AutoDespawn>();
  // Asks for less than the floor of 0.1 s. Only the stored lifetime changes, to 0.1; the countdown
  // started at spawn still holds 0.5.
  t.SetLifetime(0.05f);
  EXPECT_FLOAT_EQ(t.Lifetime(), 0.1f);
  EXPECT_FLOAT_EQ(t.RemainingTime(), 0.5f) << "the running countdown is not touched";
  // Six steps use up about 0.1 s, leaving roughly 0.4 s. The pause below lasts 60 steps, a full
  // second, so a countdown that kept running would have returned the instance by then.
  rt.StepFrames(6);
  const float left = t.RemainingTime();
  t.Pause();
  rt.StepFrames(60);
  EXPECT_FLOAT_EQ(t.RemainingTime(), left);
  t.Resume();
  EXPECT_TRUE(a->ActiveSelf());
  // ResetTimer does change the running countdown, but the same floor holds: 0.01 becomes 0.1.
  t.ResetTimer(0.01f);
  EXPECT_FLOAT_EQ(t.RemainingTime(), 0.1f);
  t.DespawnNow();
  EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(AutoDespawnTest, WithoutResetOnEnableReactivationContinuesTheCountdown) {
  // Set on the template before spawning so that the instance starts with the flag off.
  tpl.GetComponent<AutoDespawn>()->_resetOnEnable = false;
  Object* a = pool.Spawn();
  // Twelve steps take 0.2 s off the 0.5 s, so about 0.3 s is left. A reset on enable would put it
  // back to 0.5, which the equality check below would catch.
  rt.StepFrames(12);
  const float left = a->GetComponent<AutoDespawn>()->RemainingTime();
  a->SetActive(false);
  a->SetActive(true);
  EXPECT_FLOAT_EQ(a->GetComponent<AutoDespawn>()->RemainingTime(), left);
  EXPECT_TRUE(a->GetComponent<AutoDespawn>()->IsCounting());
}

TEST_F(AutoDespawnTest, UnscaledTimeRunsWhileTheGameIsPausedAndUnpooledObjectsDeactivate) {
  tpl.GetComponent<AutoDespawn>()->_useUnscaledTime = true;
  Object* a = pool.Spawn();
  // Scaled time now stands still, so SecondsUntilInactive cannot be used here and the steps are
  // counted instead: 31 of them make about 0.517 s of unscaled time, just past the 0.5 s lifetime.
  engine::Time::SetTimeScale(0.0f);
  rt.StepFrames(31);
  EXPECT_FALSE(a->ActiveSelf());

  // This object was not made by a pool, so there is nowhere to return it. It keeps the default
  // lifetime, which has to run out within 121 steps, about 2.02 s, and it ends up inactive rather
  // than destroyed.
  Object& loose = Object::Create("Loose");
  loose.AddComponent<AutoDespawn>()._useUnscaledTime = true;
  rt.StepFrames(121);
  EXPECT_FALSE(loose.ActiveSelf());
  EXPECT_FALSE(loose.DestroyRequested());
}

// --- ParticleReturner ----------------------------------------------------------------------

class ParticleReturnerTest : public PoolFixture {
 protected:
  // Play on awake is off, so an instance that plays must have been started by the spawn. Emission
  // lasts 0.3 s and a particle lives 0.5 s, so the effect is over by about 0.8 s; the tests choose
  // their times around that. No pool is made here, which leaves each test free to adjust the
  // returner first.
  ParticleReturnerTest() {
    auto& ps = tpl.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.looping = false;
    ps.main.duration = 0.3f;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 20.0f;
    returner = &tpl.AddComponent<ParticleReturner>();
  }
  Object& tpl = MakeTemplate("Puff");
  ParticleReturner* returner = nullptr;
};

// PrintTo makes GoogleTest show the case name in its output in place of the raw bytes of the
// struct.
struct DurationCase {
  const char* name;
  float duration;
  float extraDelay;
  float expectedSeconds;
  friend void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }
};

class ParticleDurationTest : public ParticleReturnerTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(ParticleDurationTest, ReturnsAfterTheDurationAndTheExtraDelay) {
  // These go on the template before the pool exists. Both cases wait 2 s or more although the
  // particles are gone after about 0.8 s, so a return driven by the particles would come far too
  // early. With the extra delay the sum is 2.0 + 0.5 = 2.5 s.
  returner->_mode = DetectionMode::Duration;
  returner->_duration = GetParam().duration;
  returner->_extraDelay = GetParam().extraDelay;
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* a = pool.Spawn();
  EXPECT_TRUE(a->GetComponent<engine::ParticleSystem>()->IsPlaying()) << "played on spawn";
  EXPECT_NEAR(SecondsUntilInactive(rt, *a), GetParam().expectedSeconds, 1.5f / 60.0f);
  EXPECT_EQ(a->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0) << "cleared on return";
}

// The generator turns the case name into the test name. GoogleTest needs such names to be unique
// and made of letters, digits and underscores, so new cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Durations, ParticleDurationTest,
                         ::testing::Values(DurationCase{"NoDelay", 2.0f, 0.0f, 2.0f},
                                           DurationCase{"HalfSecondDelay", 2.0f, 0.5f, 2.5f}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleReturnerTest, ParticleCountModeReturnsWithinACheckIntervalOfTheLastParticle) {
  // No mode is set on the returner, so this covers the default one.
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* a = pool.Spawn();
  auto* ps = a->GetComponent<engine::ParticleSystem>();
  // A negative value means the stop has not been seen yet. The loop stores only the first step on
  // which the system reports stopped, and the ASSERT below keeps the sentinel out of the
  // subtraction.
  float stoppedAt = -1.0f;
  const float start = engine::Time::Now();
  while (a->ActiveSelf() && engine::Time::Now() - start < 5.0f) {
    rt.Step();
    if (stoppedAt < 0.0f && ps->IsStopped()) stoppedAt = engine::Time::Now();
  }
  ASSERT_GT(stoppedAt, 0.0f) << "the effect ended";
  const float returnedAt = engine::Time::Now();
  EXPECT_GE(returnedAt, stoppedAt);
  // The upper bound is one check interval plus a step and a half: 0.2 + 0.025 = 0.225 s. If the
  // stop and the return fall in the same step, both times are equal, hence GE in the line before.
  EXPECT_LE(returnedAt - stoppedAt, 0.2f + 1.5f / 60.0f) << "tested only every 0.2 s";
}

TEST_F(ParticleReturnerTest, ManualAndStopCallbackModes) {
  returner->_mode = DetectionMode::Manual;
  returner->_extraDelay = 0.25f;
  GameObjectPool pool(&tpl, nullptr, PoolSettings{});
  Object* a = pool.Spawn();
  // Two seconds of stepping, well past the end of the effect and past the extra delay of 0.25 s,
  // so neither may return the instance by itself. The delay starts counting at TriggerDespawn.
  rt.StepFrames(120);
  EXPECT_TRUE(a->ActiveSelf()) << "manual mode waits to be told";
  a->GetComponent<ParticleReturner>()->TriggerDespawn();
  EXPECT_TRUE(a->GetComponent<ParticleReturner>()->IsWaitingExtraDelay());
  EXPECT_NEAR(SecondsUntilInactive(rt, *a), 0.25f, 1.5f / 60.0f);

  Object& cbTemplate = MakeTemplate("Flash");
  auto& ps = cbTemplate.AddComponent<engine::ParticleSystem>();
  ps.main.playOnAwake = false;
  ps.main.looping = false;
  ps.main.duration = 0.2f;
  ps.main.startLifetime = 0.2f;
  // The stop action is left alone on the template. Finding Callback on the instance below shows
  // that the returner sets it in this mode, since the system reports its stop only with that
  // action.
  cbTemplate.AddComponent<ParticleReturner>()._mode = DetectionMode::StopCallback;
  GameObjectPool flashes(&cbTemplate, nullptr, PoolSettings{});
  Object* f = flashes.Spawn();
  EXPECT_EQ(f->GetComponent<engine::ParticleSystem>()->main.stopAction, engine::ParticleStopAction::Callback);
  // Called only to step until the return; the elapsed time is ignored. The effect is over after at
  // most 0.2 + 0.2 = 0.4 s, well inside the limit of 3 s.
  SecondsUntilInactive(rt, *f, 3.0f);
  EXPECT_EQ(flashes.CountInactive(), 1) << "the system's stop report returned it";
}

// --- SpawnPattern --------------------------------------------------------------------------

class SpawnPatternTest : public PoolFixture {
 protected:
  // The two zeros mean no prewarmed instances and no cap on idle ones, so the counts in these
  // tests come from the spawns alone.
  SpawnPatternTest() {
    PoolManager::Instance()->CreatePool("dots", &MakeTemplate("Dot"), 0, 0);
    pattern._poolKey = "dots";
  }
  // Lists positions in the order the pattern tracks its objects, which the layout checks rely on
  // when they compare by index.
  std::vector<Vector3> Positions() {
    std::vector<Vector3> out;
    for (const auto& h : pattern.SpawnedObjects()) out.push_back(h->Transform().position());
    return out;
  }
  // Must stay declared before pattern, which is a component added to this object during member
  // initialisation.
  Object& owner = Object::Create("Pattern");
  SpawnPattern& pattern = owner.AddComponent<SpawnPattern>();
};

// The expected positions are relative to the pattern's origin; the test adds the origin itself.
struct LayoutCase {
  const char* name;
  PatternType type;
  SpawnPlane plane;
  int count;
  float startAngle;
  float endAngle;
  std::vector<Vector3> expected;
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class LayoutTest : public SpawnPatternTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesTheInstances) {
  const LayoutCase& c = GetParam();
  // The origin is the owner's position plus the offset: (10, 0, 0) + (0, 1, 0) = (10, 1, 0). The
  // spacing is left at its default, which the Line and Grid cases show to be 1.
  owner.Transform().SetPosition(Vector3(10, 0, 0));
  pattern._offset = Vector3(0, 1, 0);
  pattern._pattern = c.type;
  pattern._plane = c.plane;
  pattern._count = c.count;
  pattern._radius = 2.0f;
  pattern._startAngle = c.startAngle;
  pattern._endAngle = c.endAngle;
  pattern.Spawn();
  const std::vector<Vector3> got = Positions();
  // Fatal on purpose: with differing sizes the loop would index past the end of the expected list.
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(got[i], Vector3(10, 1, 0) + c.expected[i]);
  }
}

// The circle divides by count - 1, so four instances sit at 0, 120, 240 and 360 degrees and the
// last lands on the first; at 120 degrees and radius 2 that gives (-1, 1.732). A count of one must
// not divide by zero. The arc from 0 to 180 with three instances steps by 90. In YZ the cosine
// goes to y and the sine to z, so -90 degrees gives z = -2. Five grid cells fill rows of three, so
// index 3 starts the second row at z = 1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    ::testing::Values(
        LayoutCase{"CircleOfFourEndsOnTheFirst", PatternType::Circle, SpawnPlane::XY, 4, 0, 0,
                   {Vector3(2, 0, 0), Vector3(-1, 1.7320508f, 0), Vector3(-1, -1.7320508f, 0), Vector3(2, 0, 0)}},
        LayoutCase{"CircleOfOne", PatternType::Circle, SpawnPlane::XZ, 1, 0, 0, {Vector3(2, 0, 0)}},
        LayoutCase{"ArcIncludesBothEnds", PatternType::Arc, SpawnPlane::XY, 3, 0, 180,
                   {Vector3(2, 0, 0), Vector3(0, 2, 0), Vector3(-2, 0, 0)}},
        LayoutCase{"ArcInYZ", PatternType::Arc, SpawnPlane::YZ, 2, -90, 0, {Vector3(0, 0, -2), Vector3(0, 2, 0)}},
        LayoutCase{"LineAlongRight", PatternType::Line, SpawnPlane::XY, 3, 0, 0,
                   {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)}},
        LayoutCase{"GridInXZ", PatternType::Grid, SpawnPlane::XZ, 5, 0, 0,
                   {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1)}},
        LayoutCase{"NothingForZero", PatternType::Line, SpawnPlane::XY, 0, 0, 0, {}},
        LayoutCase{"UnknownPatternAtTheOrigin", static_cast<PatternType>(9), SpawnPlane::XY, 2, 0, 0,
                   {Vector3(0, 0, 0), Vector3(0, 0, 0)}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(SpawnPatternTest, TheSineWaveRisesAlongUp) {
  pattern._pattern = PatternType::SineWave;
  pattern._plane = SpawnPlane::XZ;
  pattern._count = 3;
  // Instances stand 0.5 apart, so the phases are 0, pi/2 and pi, or 0, 90 and 180 degrees. In the
  // XZ plane the wave travels along z while its height still goes into y.
  pattern._spacing = 0.5f;
  pattern._frequency = engine::Pi;  // pi radians per metre: a quarter wave every half metre
  pattern.Spawn();
  const std::vector<Vector3> got = Positions();
  ExpectNear(got[0], Vector3(0, 0, 0));
  ExpectNear(got[1], Vector3(0, 1, 0.5f));
  ExpectNear(got[2], Vector3(0, SpawnPattern::SinDegrees(180.0f), 1.0f));
}

TEST_F(SpawnPatternTest, TrigTablesRoundToWholeDegreesAndWrap) {
  EXPECT_FLOAT_EQ(SpawnPattern::SinDegrees(90.0f), 1.0f);
  EXPECT_FLOAT_EQ(SpawnPattern::SinDegrees(-90.0f), -1.0f);
  // 450.4 rounds to 450 and wraps to 90 degrees. Ties go to the even neighbour, so 0.5 becomes 0
  // and 1.5 becomes 2, and negative angles wrap upwards, -90 to 270.
  EXPECT_FLOAT_EQ(SpawnPattern::SinDegrees(450.4f), 1.0f);
  EXPECT_FLOAT_EQ(SpawnPattern::CosDegrees(0.5f), 1.0f) << "half a degree goes to the even neighbour 0";
  EXPECT_FLOAT_EQ(SpawnPattern::SinDegrees(1.5f), SpawnPattern::SinDegrees(2.0f));
  EXPECT_FLOAT_EQ(SpawnPattern::CosDegrees(-360.0f), 1.0f);
}

TEST_F(SpawnPatternTest, TrackingAccumulatesUntilDespawnedOrCleared) {
  Object& parent = Object::Create("Parent");
  pattern._spawnParent = TransformHandle(parent.Transform());
  pattern._count = 2;
  // Spawn hands back a reference to the pattern's own tracking list, so both results are the same
  // object and two calls of two leave four entries.
  const auto& first = pattern.Spawn();
  const auto& second = pattern.Spawn();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(pattern.SpawnedCount(), 4);
  EXPECT_EQ(pattern.SpawnedObjects()[0]->Transform().parent(), &parent.Transform());

  // Switching the object off directly bypasses the pool, which goes on counting it as active.
  // DespawnAll skips it and returns the other three, hence 1 active and 3 idle.
  pattern.SpawnedObjects()[1]->SetActive(false);  // already gone by other means
  pattern.DespawnAll();
  EXPECT_EQ(pattern.SpawnedCount(), 0);
  EXPECT_EQ(PoolManager::Instance()->GetPoolStatistics("dots"), std::make_pair(1, 3));

  // Takes two of the three idle instances, so 1 + 2 = 3 are active. ClearTracking only forgets
  // them.
  pattern.Spawn();
  pattern.ClearTracking();
  EXPECT_EQ(pattern.SpawnedCount(), 0);
  EXPECT_EQ(PoolManager::Instance()->GetPoolStatistics("dots").first, 3) << "clearing despawns nothing";
}

TEST_F(SpawnPatternTest, OrientOutwardFacesAwayFromTheOrigin) {
  pattern._pattern = PatternType::Line;
  pattern._count = 2;
  pattern._orientOutward = true;
  pattern.Spawn();
  const auto& objs = pattern.SpawnedObjects();
  // The first instance sits on the origin and has no outward direction, so it keeps the default
  // facing. The second, at (1, 0, 0), turns to the right.
  ExpectNear(objs[0]->Transform().forward(), Vector3::forward());
  ExpectNear(objs[1]->Transform().forward(), Vector3::right());
}

TEST_F(SpawnPatternTest, WithoutAPoolNothingIsSpawned) {
  // An empty key is skipped without a log entry, whereas an unknown key reaches the manager and
  // logs an error for each attempt. The five errors match the default count, which is not set
  // here.
  pattern._poolKey.clear();
  engine::LogCapture log;
  pattern.Spawn();
  EXPECT_EQ(pattern.SpawnedCount(), 0);
  EXPECT_TRUE(log.Entries().empty());
  pattern._poolKey = "unknown";
  pattern.Spawn();
  EXPECT_EQ(pattern.SpawnedCount(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u) << "the manager's error per instance";
}

// --- BurstSpawner --------------------------------------------------------------------------

class BurstSpawnerTest : public PoolFixture {
 protected:
  // Only the key is set here. Each test creates the pool itself, because the template decides
  // which physics type the spawner detects.
  BurstSpawnerTest() { burst._poolKey = "bits"; }
  void CreatePool(Object& tpl) { PoolManager::Instance()->CreatePool("bits", &tpl, 0, 0); }
  int Live() { return PoolManager::Instance()->GetPoolStatistics("bits").first; }
  Object& owner = Object::Create("Burst");
  BurstSpawner& burst = owner.AddComponent<BurstSpawner>();
};

TEST_F(BurstSpawnerTest, SpawnsTheCountAskedForWithinTheRadius) {
  CreatePool(MakeTemplate("Bit"));
  burst._count = 0;
  burst.Burst();
  EXPECT_EQ(Live(), 0);
  // The argument takes the place of the configured count, which is still 0. The Bit template has
  // no rigid body, so the detected type stays None.
  burst.Burst(3);
  EXPECT_EQ(Live(), 3);
  EXPECT_EQ(burst.DetectedPhysicsType(), PhysicsType::None);

  owner.Transform().SetPosition(Vector3(5, 0, 0));
  burst._offset = Vector3(0, 0, 3);
  burst._count = 20;
  burst._radius = 0.5f;
  int outside = 0;
  int offPlane = 0;
  GameObjectPool* pool = nullptr;
  CoreModules::ObjectPoolerSystem::Runtime::Interfaces::PoolRef ref;
  PoolManager::Instance()->TryGetPool("bits", ref);
  pool = ref.get();
  // Sends back the three instances placed around the old centre. Left active, they would raise the
  // live count to 23 and be counted as outside the new radius.
  pool->ReturnAll();
  burst.Burst();
  for (const auto& child : pool->Parent()->Children()) {
    // The container also holds idle instances, whose positions say nothing about the burst under
    // test.
    if (!child->ActiveSelf()) continue;
    const Vector3 d = child->Transform().position() - Vector3(5, 0, 3);
    // The comparison adds 0 or 1, so one check after the loop covers every instance. The centre is
    // the owner's (5, 0, 0) plus the offset (0, 0, 3).
    outside += engine::Distance(child->Transform().position(), Vector3(5, 0, 3)) > 0.5f + Tolerance;
    offPlane += std::abs(d.z) > Tolerance;
  }
  EXPECT_EQ(Live(), 20);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(offPlane, 0) << "a circle burst stays in the x-y plane";

  pool->ReturnAll();
  burst._shape = BurstShape::Sphere;
  // The owner still stands at (5, 0, 0) with an offset of (0, 0, 3). Adding either to the given
  // centre would put the instances well beyond 0.5 from zero.
  burst.BurstAt(Vector3(0, 0, 0));
  for (const auto& child : pool->Parent()->Children()) {
    if (child->ActiveSelf()) outside += engine::Distance(child->Transform().position(), Vector3::zero()) > 0.5f + Tolerance;
  }
  EXPECT_EQ(outside, 0) << "BurstAt takes no offset";
}

TEST_F(BurstSpawnerTest, ThrowsThreeDimensionalBodiesAwayFromTheCentre) {
  Object& tpl = MakeTemplate("Shard");
  tpl.AddComponent<engine::SphereCollider>();
  // Gravity is off and the upward force is set to 0 below, so the outward throw is what sets the
  // bodies moving.
  tpl.AddComponent<engine::RigidBody>().SetUseGravity(false);
  CreatePool(tpl);
  burst._count = 4;
  burst._upwardForce = 0.0f;
  burst._forceStrength = 50.0f;
  burst.Burst();
  EXPECT_EQ(burst.DetectedPhysicsType(), PhysicsType::Rigidbody3D);
  // Gives the physics world a few steps before the velocities are read. The owner never left the
  // world origin, so a position doubles as the direction from the centre, and a positive dot
  // product means outward motion.
  rt.StepFrames(3);
  CoreModules::ObjectPoolerSystem::Runtime::Interfaces::PoolRef ref;
  PoolManager::Instance()->TryGetPool("bits", ref);
  int outward = 0;
  for (const auto& child : ref->Parent()->Children()) {
    auto* body = child->GetComponent<engine::RigidBody>();
    const Vector3 p = child->Transform().position();
    outward += engine::Dot(body->Velocity(), p) > 0.0f;
  }
  EXPECT_EQ(outward, 4);
}

TEST_F(BurstSpawnerTest, ThrowsTwoDimensionalBodiesOutwardAndUp) {
  Object& tpl = MakeTemplate("Chip");
  // Without gravity the velocity read after the burst is due to the impulse alone.
  tpl.AddComponent<engine::RigidBody2D>().SetGravityScale(0.0f);
  CreatePool(tpl);
  burst._count = 3;
  burst._forceStrength = 4.0f;
  burst._upwardForce = 2.0f;
  burst.Burst();
  EXPECT_EQ(burst.DetectedPhysicsType(), PhysicsType::Rigidbody2D);
  CoreModules::ObjectPoolerSystem::Runtime::Interfaces::PoolRef ref;
  PoolManager::Instance()->TryGetPool("bits", ref);
  for (const auto& child : ref->Parent()->Children()) {
    auto* body = child->GetComponent<engine::RigidBody2D>();
    const Vector3 p = child->Transform().position();
    engine::Vector2 d(p.x, p.y);
    const float len = glm::length(static_cast<const glm::vec2&>(d));
    // Rebuilds the impulse from where each chip stands. A chip at (0.3, 0.4) has length 0.5 and
    // direction (0.6, 0.8), so it expects (2.4, 3.2) + (0, 2) = (2.4, 5.2). One practically on the
    // centre has no direction, and the length test avoids dividing by zero and leaves just the
    // lift of (0, 2).
    const engine::Vector2 expected = (len > 0.00001f ? engine::Vector2(d / len) : engine::Vector2::zero()) * 4.0f +
                                     engine::Vector2(0.0f, 2.0f);
    // Velocity times mass gives the impulse back, so the check holds for any body mass. The world
    // is not stepped before this, so the positions are still those of the spawn.
    const engine::Vector2 v = body->Velocity() * body->Mass();
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
  }
}

}  // namespace
