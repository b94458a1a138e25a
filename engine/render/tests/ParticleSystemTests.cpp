#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "bench/support/AllocationCounter.h"

namespace engine {
namespace {

struct StopListener : Component, IParticleSystemStopped {
  int calls = 0;
  bool throwOnce = false;
  std::function<void()> then;
  void OnParticleSystemStopped() override {
    ++calls;
    if (then) then();
    if (throwOnce) {
      throwOnce = false;
      throw std::runtime_error("listener failed");
    }
  }
};

class Particles : public ::testing::Test {
 protected:
  // A quiet system: no emission over time, long-lived particles, not looping.
  ParticleSystem& Make(const char* name = "fx", Transform* parent = nullptr) {
    Object& o = parent ? Object::Create(name, *parent) : Object::Create(name);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main.looping = false;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 10.0f;
    ps.emission.rateOverTime = 0.0f;
    ps.Stop(false, ParticleStopMode::StopEmittingAndClear);
    return ps;
  }
  Runtime rt;
};

TEST_F(Particles, BurstsCountAndRepeat) {
  auto& ps = Make();
  ps.emission.bursts = {ParticleBurst{0.0f, 30.0f, 1, 0.01f, 1.0f}, ParticleBurst{0.2f, 5.0f, 3, 0.1f, 1.0f}};
  ps.Play();
  rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 30);
  rt.Step(0.1);  // t = 0.2: first repeat of the second burst
  EXPECT_EQ(ps.ParticleCount(), 35);
  for (int i = 0; i < 5; ++i) rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 45);  // 30 + 3 × 5
}

TEST_F(Particles, ABurstAddedWhilePlayingFiresAtItsTime) {
  auto& ps = Make();
  ps.emission.bursts = {ParticleBurst{0.0f, 2.0f, 1, 0.01f, 1.0f}};
  ps.Play();
  rt.Step(0.1);
  ASSERT_EQ(ps.ParticleCount(), 2);
  ps.emission.bursts.push_back(ParticleBurst{0.25f, 3.0f, 1, 0.01f, 1.0f});
  rt.Step(0.1);  // t = 0.2
  EXPECT_EQ(ps.ParticleCount(), 2);
  rt.Step(0.1);  // t = 0.3
  EXPECT_EQ(ps.ParticleCount(), 5);
}

// Bursts that fired all their cycles are passed over while the list keeps its length; a list
// grown or shrunk is walked at once (the fired counts kept by position), and a restart or a new
// cycle fires them again.
TEST_F(Particles, SpentBurstsFireAgainWhenTheListShrinksOrTheCycleRestarts) {
  auto& ps = Make();
  ps.emission.bursts = {ParticleBurst{0.0f, 2.0f, 1, 0.01f, 1.0f}, ParticleBurst{0.0f, 3.0f, 2, 0.05f, 1.0f}};
  ps.Play();
  rt.Step(0.1);  // t = 0.1: the first once, the second at 0 and 0.05
  ASSERT_EQ(ps.ParticleCount(), 8);
  rt.Step(0.1);
  ASSERT_EQ(ps.ParticleCount(), 8) << "all spent";
  ps.emission.bursts.erase(ps.emission.bursts.begin());
  rt.Step(0.1);  // the second now first, with the first's single fired cycle: one more due
  EXPECT_EQ(ps.ParticleCount(), 11);
  rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 11);
  ps.Stop(false);
  ps.Play(false);
  rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 17) << "a restart fires both cycles again";
}

// A constant rate needs no random pick; the sequence still moves on as if it drew one, so the
// particles of a later burst are those of a system whose rates draw every frame.
TEST_F(Particles, ConstantRatesLeaveTheRandomSequenceAsIfEachPickWereDrawn) {
  auto make = [&](const char* name, bool constant) -> ParticleSystem& {
    auto& ps = Make(name);
    ps.randomSeed = 99;
    ps.main.simulationSpace = ParticleSpace::World;
    ps.main.startSpeed = ParticleValue::Between(1.0f, 5.0f);
    ps.main.startSize = ParticleValue::Between(0.1f, 0.5f);
    ps.emission.rateOverTime = constant ? ParticleValue(0.0f) : ParticleValue::Between(0.0f, 0.0f);
    ps.emission.rateOverDistance = constant ? ParticleValue(0.0f) : ParticleValue::Between(0.0f, 0.0f);
    ps.emission.bursts = {ParticleBurst{0.45f, 4.0f, 1, 0.01f, 1.0f}};
    return ps;
  };
  ParticleSystem& owed = make("owed", true);
  ParticleSystem& drawn = make("drawn", false);
  owed.Play();
  drawn.Play();
  for (int i = 0; i < 5; ++i) rt.Step(0.1);
  ASSERT_EQ(owed.ParticleCount(), 4);
  ASSERT_EQ(drawn.ParticleCount(), 4);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(owed.Particles()[i].position, drawn.Particles()[i].position) << i;
    EXPECT_EQ(owed.Particles()[i].velocity, drawn.Particles()[i].velocity) << i;
    EXPECT_EQ(owed.Particles()[i].startSize, drawn.Particles()[i].startSize) << i;
  }
}

// A start value whose pick changes nothing still draws it: a system with one colour must
// emit what a twin with a range of equal ends emits, to the bit.
struct PickCase {
  const char* name;
  std::function<void(ParticleSystem&)> fixed, range;
};

class StartPicks : public Particles, public ::testing::WithParamInterface<PickCase> {};

TEST_P(StartPicks, AreDrawnWhateverTheMode) {
  const Color c(0.25f, 0.5f, 0.75f, 1.0f);
  auto make = [&](const char* name, const std::function<void(ParticleSystem&)>& set) -> ParticleSystem& {
    auto& ps = Make(name);
    ps.randomSeed = 7;
    ps.main.startSpeed = ParticleValue::Between(1.0f, 5.0f);
    ps.main.startColor = c;
    ps.emission.bursts = {ParticleBurst{0.0f, 6.0f, 1, 0.01f, 1.0f}};
    set(ps);
    return ps;
  };
  ParticleSystem& fixed = make("fixed", GetParam().fixed);
  ParticleSystem& range = make("range", GetParam().range);
  fixed.Play();
  range.Play();
  rt.Step(0.1);
  ASSERT_EQ(fixed.ParticleCount(), 6);
  ASSERT_EQ(range.ParticleCount(), 6);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(fixed.Particles()[i].position, range.Particles()[i].position) << i;
    EXPECT_EQ(fixed.Particles()[i].velocity, range.Particles()[i].velocity) << i;
    EXPECT_EQ(fixed.Particles()[i].startSize, range.Particles()[i].startSize) << i;
    EXPECT_EQ(fixed.Particles()[i].startColor, range.Particles()[i].startColor) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartPicks,
    ::testing::Values(
        PickCase{"colour", [](ParticleSystem&) {},
                 [](ParticleSystem& ps) { ps.main.startColor = ParticleColor::Between(ps.main.startColor.color, ps.main.startColor.color); }},
        PickCase{"size", [](ParticleSystem& ps) { ps.main.startSize = 0.5f; },
                 [](ParticleSystem& ps) { ps.main.startSize = ParticleValue::Between(0.5f, 0.5f); }},
        PickCase{"lifetime", [](ParticleSystem& ps) { ps.main.startLifetime = 3.0f; },
                 [](ParticleSystem& ps) { ps.main.startLifetime = ParticleValue::Between(3.0f, 3.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Emitting in world space from a moved, turned and scaled object: each particle starts where
// a local twin's particle sits in the world, moving along its turned velocity.
TEST_F(Particles, WorldSpaceEmissionCarriesTheObjectsPose) {
  Object& parent = Object::Create("parent");
  parent.Transform().SetPosition({3.0f, -1.0f, 2.0f});
  parent.Transform().SetRotation(Quaternion::Euler(20.0f, 75.0f, -30.0f));
  parent.Transform().SetLocalScale({2.0f, 0.5f, 1.5f});
  auto make = [&](const char* name, ParticleSpace space) -> ParticleSystem& {
    auto& ps = Make(name, &parent.Transform());
    ps.Transform().SetLocalPosition({0.5f, 1.0f, -0.25f});
    ps.Transform().SetLocalRotation(Quaternion::Euler(-10.0f, 5.0f, 40.0f));
    ps.randomSeed = 11;
    ps.main.simulationSpace = space;
    ps.main.startSpeed = ParticleValue::Between(1.0f, 5.0f);
    ps.shape.shape = ParticleShape::Box;
    ps.shape.rotation = Vector3(0.0f, 30.0f, 0.0f);
    ps.emission.bursts = {ParticleBurst{0.0f, 8.0f, 1, 0.01f, 1.0f}};
    return ps;
  };
  ParticleSystem& world = make("world", ParticleSpace::World);
  ParticleSystem& local = make("local", ParticleSpace::Local);
  world.Play();
  local.Play();
  rt.Step(0.1);
  ASSERT_EQ(world.ParticleCount(), 8);
  ASSERT_EQ(local.ParticleCount(), 8);
  for (std::size_t i = 0; i < 8; ++i) {
    const auto w = world.Particles()[i], l = local.Particles()[i];
    EXPECT_EQ(w.position, local.WorldPosition(l)) << i;
    EXPECT_EQ(w.velocity, local.Transform().TransformDirection(l.velocity)) << i;
  }
}

struct RateCase {
  const char* name;
  float rate;
  int maxParticles;
  int frames;  // of 0.1 s
  int expected;
};

class EmissionRates : public Particles, public ::testing::WithParamInterface<RateCase> {};

TEST_P(EmissionRates, EmitOverTimeWithinTheCap) {
  const RateCase& c = GetParam();
  auto& ps = Make();
  ps.main.duration = 100.0f;
  ps.main.maxParticles = c.maxParticles;
  ps.emission.rateOverTime = c.rate;
  ps.Play();
  for (int i = 0; i < c.frames; ++i) rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, EmissionRates,
                         ::testing::Values(RateCase{"ten_per_second", 10.0f, 1000, 10, 10},
                                           RateCase{"fractions_carry_over", 2.5f, 1000, 8, 2},
                                           RateCase{"capped", 100.0f, 25, 10, 25},
                                           RateCase{"zero_cap", 100.0f, 0, 5, 0},
                                           RateCase{"negative_rate_emits_nothing", -5.0f, 1000, 5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, EmitOverDistanceMoved) {
  auto& ps = Make();
  ps.main.duration = 100.0f;
  ps.emission.rateOverDistance = 2.0f;
  ps.Play();
  rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 0);  // not moved yet
  for (int i = 0; i < 5; ++i) {
    ps.Transform().Translate({1, 0, 0});
    rt.Step(0.1);
  }
  EXPECT_EQ(ps.ParticleCount(), 10);

  // The way travelled while stopped does not count once it plays again.
  ps.Stop(true, ParticleStopMode::StopEmittingAndClear);
  for (int i = 0; i < 3; ++i) {
    ps.Transform().Translate({4, 0, 0});
    rt.Step(0.1);
  }
  ps.Play();
  rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 0);
  ps.Transform().Translate({1, 0, 0});
  rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 2);
}

// A move along any one axis counts, however small; staying put counts nothing.
class DistanceAxes : public Particles, public ::testing::WithParamInterface<int> {};

TEST_P(DistanceAxes, AMoveAlongOneAxisCounts) {
  auto& ps = Make();
  ps.main.duration = 100.0f;
  ps.emission.rateOverDistance = 4.0f;
  ps.Play();
  rt.Step(0.1);
  Vector3 step;
  step[GetParam()] = 0.125f;
  for (int i = 0; i < 4; ++i) {
    ps.Transform().Translate(step);
    rt.Step(0.1);
  }
  EXPECT_EQ(ps.ParticleCount(), 2);
  rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, DistanceAxes, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(1, "xyz"[info.param]); });

TEST_F(Particles, LoopingReplaysBurstsEachCycle) {
  auto& ps = Make();
  ps.main.looping = true;
  ps.emission.bursts = {ParticleBurst{0.0f, 4.0f, 1, 0.01f, 1.0f}};
  ps.Play();
  for (int i = 0; i < 25; ++i) rt.Step(0.1);  // cycles start at 0, 1 and 2 s
  EXPECT_EQ(ps.ParticleCount(), 12);
  EXPECT_TRUE(ps.IsEmitting());
}

struct StopCase {
  const char* name;
  ParticleStopAction action;
  bool active;     // the object after the system ended
  bool alive;      // the object still exists
  int callbacks;
};

class StopActions : public Particles, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopActions, RunOnceWhenTheLastParticleDied) {
  const StopCase& c = GetParam();
  auto& ps = Make();
  auto& listener = ps.Owner().AddComponent<StopListener>();
  ps.main.stopAction = c.action;
  ps.main.duration = 0.2f;
  ps.main.startLifetime = 0.5f;
  ps.emission.bursts = {ParticleBurst{0.0f, 3.0f, 1, 0.01f, 1.0f}};
  const Handle<Object> obj = ps.Owner().GetHandle();
  const Handle<StopListener> watch = HandleOf(listener);
  ps.Play();
  rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 3);
  rt.Step(0.1);
  rt.Step(0.1);  // emission over; particles still alive
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  for (int i = 0; i < 60; ++i) rt.Step(0.1);
  ASSERT_EQ(static_cast<bool>(obj), c.alive);
  if (!c.alive) return;
  EXPECT_EQ(obj->ActiveSelf(), c.active);
  EXPECT_EQ(watch->calls, c.callbacks);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsStopped());
  EXPECT_EQ(ps.ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StopActions,
                         ::testing::Values(StopCase{"none", ParticleStopAction::None, true, true, 0},
                                           StopCase{"disable", ParticleStopAction::Disable, false, true, 0},
                                           StopCase{"destroy", ParticleStopAction::Destroy, false, false, 0},
                                           StopCase{"callback", ParticleStopAction::Callback, true, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pools switch their effects off and on all play long: once the systems exist, switching more of
// them off at once than ever before allocates nothing (the free slots have their room).
TEST_F(Particles, SwitchingSystemsOffAndOnAllocatesNothingOnceTheyExist) {
  std::vector<ParticleSystem*> systems;
  auto cycle = [&](std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) systems[i]->Owner().SetActive(false);
    rt.Step();
    for (std::size_t i = 0; i < count; ++i) systems[i]->Owner().SetActive(true);
    rt.Step();
  };
  for (int i = 0; i < 16; ++i) systems.push_back(&Make());
  rt.Step();
  cycle(2);  // the runtime's own lists warmed
  cycle(2);
  const std::uint64_t before = bench::AllocationCount();
  cycle(systems.size());
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

// A busy level's pooled effects come on as play asks, the most at once whenever that is: the
// first time that many are switched on, the particles' own lists allocate nothing (the runtime's
// lists, which every component joins, are warmed by as many plain components first).
TEST_F(Particles, MoreSystemsSwitchedOnThanEverBeforeAllocateNothing) {
  struct Plain final : Component {};
  constexpr int Count = 200;
  Make("first");
  Object& plain = Object::Create("plain");
  plain.SetActive(false);
  for (int i = 0; i < Count; ++i) Object::Create("p", plain.Transform()).AddComponent<Plain>();
  Object& pool = Object::Create("pool");
  pool.SetActive(false);
  for (int i = 0; i < Count; ++i) Make("fx", &pool.Transform());
  rt.Step();
  plain.SetActive(true);
  rt.Step();
  plain.SetActive(false);
  rt.Step();
  const std::uint64_t before = bench::AllocationCount();
  pool.SetActive(true);
  rt.Step();
  EXPECT_EQ(bench::AllocationCount() - before, 0u);
}

TEST_F(Particles, StopAndClearEndsAtOnceAndTheCallbackFollowsNextFrame) {
  auto& ps = Make();
  auto& listener = ps.Owner().AddComponent<StopListener>();
  listener.throwOnce = true;
  ps.main.stopAction = ParticleStopAction::Callback;
  ps.main.duration = 100.0f;
  ps.emission.rateOverTime = 50.0f;
  ps.Play();
  rt.StepFrames(3);
  EXPECT_GT(ps.ParticleCount(), 0);
  ps.Stop(true, ParticleStopMode::StopEmittingAndClear);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(listener.calls, 0);
  LogCapture log;
  rt.Step();
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);  // a failing listener is logged, not thrown
  rt.StepFrames(3);
  EXPECT_EQ(listener.calls, 1);
}

// Systems advance in the order they were enabled, idle ones included: one woken during the
// frame by an earlier system's stop callback still advances in that frame, one before it only
// in the next, whether or not the callback also takes a system off the list.
class WakeDuringTheFrame : public Particles, public ::testing::WithParamInterface<bool> {};

TEST_P(WakeDuringTheFrame, FollowsTheEnableOrder) {
  const bool disableMiddle = GetParam();
  auto& early = Make("early");
  auto& ender = Make("ender");
  auto& middle = Make("middle");
  auto& late = Make("late");
  ender.main.duration = 0.05f;
  ender.main.stopAction = ParticleStopAction::Callback;
  auto& listener = ender.Owner().AddComponent<StopListener>();
  rt.Step(0.1);  // the stops Make left behind
  ASSERT_EQ(listener.calls, 1);
  ParticleSystem::EmitParams moving;
  moving.velocity = Vector3(2.0f, 0.0f, 0.0f);
  listener.then = [&] {
    early.Emit(moving);
    late.Emit(moving);
    if (disableMiddle) middle.Owner().SetActive(false);
  };
  ender.Play(false);
  rt.Step(0.1);
  ASSERT_EQ(listener.calls, 2);
  ASSERT_EQ(early.ParticleCount(), 1);
  ASSERT_EQ(late.ParticleCount(), 1);
  EXPECT_EQ(early.Particles()[0].position.x, 0.0f);
  EXPECT_NEAR(late.Particles()[0].position.x, 0.2f, 1e-5f);
  rt.Step(0.1);
  EXPECT_NEAR(early.Particles()[0].position.x, 0.2f, 1e-5f);
  EXPECT_NEAR(late.Particles()[0].position.x, 0.4f, 1e-5f);
  // Off and on again: listed afresh, and playing on awake it emits at once.
  middle.Owner().SetActive(false);
  middle.emission.rateOverTime = 100.0f;
  middle.Owner().SetActive(true);
  rt.Step(0.1);
  EXPECT_GT(middle.ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WakeDuringTheFrame, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "listChanged" : "listKept"); });

// Whatever takes a system out of play during a frame, before the particles step, keeps it
// from advancing in that frame, however it was seen the frame before: a disable call clears
// it, the changes that make none (a destroy request, a move into a template) hold it as it
// was. A destroy request on its object alone does not (the object goes at the end of the
// frame).
enum class Outcome { Advanced, Held, Cleared };
struct OutOfPlayCase {
  const char* name;
  std::function<void(ParticleSystem&, Object& parent)> change;
  Outcome outcome;
};

class OutOfPlay : public Particles, public ::testing::WithParamInterface<OutOfPlayCase> {};

TEST_P(OutOfPlay, StopsTheAdvanceInThatFrame) {
  struct Once : Component {
    std::function<void()> call;
    void OnUpdate() override {
      if (call) std::exchange(call, nullptr)();
    }
  };
  Object& parent = Object::Create("parent");
  auto& ps = Make("fx", &parent.Transform());
  ParticleSystem::EmitParams moving;
  moving.velocity = Vector3(1.0f, 0.0f, 0.0f);
  ps.Emit(moving);
  rt.Step(0.1);  // seen active and advanced
  ASSERT_NEAR(ps.Particles()[0].position.x, 0.1f, 1e-6f);
  float x = -1.0f;
  const Handle<ParticleSystem> handle = HandleOf(ps);
  const int hook = rt.AddHook(FramePhase::LateUpdate, 60, [&] {
    if (ParticleSystem* p = handle.Get(); p && p->ParticleCount() > 0) x = p->Particles()[0].position.x;
  });
  auto& once = Object::Create("driver").AddComponent<Once>();
  Object& pp = parent;
  once.call = [&ps, &pp] { GetParam().change(ps, pp); };
  rt.Step(0.1);
  rt.RemoveHook(hook);
  const float want[] = {0.2f, 0.1f, -1.0f};
  EXPECT_NEAR(x, want[static_cast<int>(GetParam().outcome)], 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutOfPlay,
    ::testing::Values(
        OutOfPlayCase{"nothing", [](ParticleSystem&, Object&) {}, Outcome::Advanced},
        OutOfPlayCase{"object_off", [](ParticleSystem& ps, Object&) { ps.Owner().SetActive(false); }, Outcome::Cleared},
        OutOfPlayCase{"parent_off", [](ParticleSystem&, Object& parent) { parent.SetActive(false); }, Outcome::Cleared},
        OutOfPlayCase{"off_and_on", [](ParticleSystem& ps, Object&) {
                        ps.Owner().SetActive(false);
                        ps.Owner().SetActive(true);
                      }, Outcome::Cleared},
        OutOfPlayCase{"component_off", [](ParticleSystem& ps, Object&) { ps.SetEnabled(false); }, Outcome::Cleared},
        OutOfPlayCase{"component_destroyed", [](ParticleSystem& ps, Object&) { Object::Destroy(ps); }, Outcome::Held},
        OutOfPlayCase{"object_destroyed", [](ParticleSystem& ps, Object&) { Object::Destroy(ps.Owner()); }, Outcome::Advanced},
        OutOfPlayCase{"object_destroyed_then_component_off", [](ParticleSystem& ps, Object&) {
                        Object::Destroy(ps.Owner());
                        ps.SetEnabled(false);
                      }, Outcome::Held},
        OutOfPlayCase{"object_destroyed_then_off", [](ParticleSystem& ps, Object&) {
                        Object::Destroy(ps.Owner());
                        ps.Owner().SetActive(false);
                      }, Outcome::Held},
        OutOfPlayCase{"parent_destroyed_then_off", [](ParticleSystem&, Object& parent) {
                        Object::Destroy(parent);
                        parent.SetActive(false);
                      }, Outcome::Held},
        OutOfPlayCase{"moved_under_an_inactive_object", [](ParticleSystem& ps, Object&) {
                        Object& off = Object::Create("off");
                        off.SetActive(false);
                        ps.Transform().SetParent(&off.Transform());
                      }, Outcome::Cleared},
        OutOfPlayCase{"moved_into_a_template", [](ParticleSystem& ps, Object&) {
                        ps.Transform().SetParent(&Object::CreateTemplate("template").Transform());
                      }, Outcome::Held},
        OutOfPlayCase{"moved_to_the_root", [](ParticleSystem& ps, Object&) { ps.Transform().SetParent(nullptr); },
                      Outcome::Advanced}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Particles, EmitWorksWhileStoppedWithoutAStopAction) {
  auto& ps = Make();
  auto& listener = ps.Owner().AddComponent<StopListener>();
  ps.main.stopAction = ParticleStopAction::Callback;
  ps.main.startLifetime = 0.3f;
  rt.Step();  // the initial stop's callback
  listener.calls = 0;
  ps.Emit(7);
  EXPECT_EQ(ps.ParticleCount(), 7);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  for (int i = 0; i < 5; ++i) rt.Step(0.1);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_EQ(listener.calls, 0);
  ps.main.maxParticles = 3;
  ps.Emit(10);
  EXPECT_EQ(ps.ParticleCount(), 3);
}

TEST_F(Particles, PlayStopAndClearReachChildren) {
  auto& root = Make("root");
  auto& child = Make("child", &root.Transform());
  auto& grandchild = Make("grandchild", &child.Transform());
  for (ParticleSystem* p : {&root, &child, &grandchild}) p->main.duration = 100.0f;
  child.emission.rateOverTime = 10.0f;
  root.Play(false);
  EXPECT_TRUE(root.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
  root.Play();
  EXPECT_TRUE(grandchild.IsPlaying());
  rt.StepFrames(30);
  EXPECT_EQ(root.ParticleCount(), 0);
  EXPECT_GT(child.ParticleCount(), 0);
  EXPECT_TRUE(root.IsAlive());
  EXPECT_FALSE(root.IsAlive(false) && root.ParticleCount() > 0);

  root.Stop();
  EXPECT_FALSE(child.IsEmitting());
  EXPECT_TRUE(child.IsPlaying());  // until its particles are gone
  root.Clear();
  EXPECT_EQ(child.ParticleCount(), 0);
  rt.Step();
  EXPECT_FALSE(child.IsPlaying());
  EXPECT_FALSE(root.IsAlive());
}

TEST_F(Particles, StartColourModes) {
  Gradient redToBlue = Gradient::Between(Color::red(), Color::blue());
  struct Case {
    ParticleColor value;
    Color lo, hi;  // every particle colour lies between these, channel by channel
  };
  const Case cases[] = {
      {ParticleColor(Color::green()), Color::green(), Color::green()},
      {ParticleColor::Between(Color(0, 0, 0, 1), Color(1, 0.5f, 0, 1)), Color(0, 0, 0, 1), Color(1, 0.5f, 0, 1)},
      {ParticleColor::RandomFrom(redToBlue), Color(0, 0, 0, 1), Color(1, 0, 1, 1)},
  };
  for (const Case& c : cases) {
    auto& ps = Make();
    ps.main.startColor = c.value;
    ps.Emit(20);
    for (const auto& p : ps.Particles()) {
      for (int ch = 0; ch < 4; ++ch) {
        EXPECT_GE(p.startColor[ch], c.lo[ch] - 1e-6f);
        EXPECT_LE(p.startColor[ch], c.hi[ch] + 1e-6f);
      }
    }
  }
  // A gradient is read at the system's place in its cycle.
  auto& ps = Make();
  ps.main.startColor = ParticleColor::FromGradient(redToBlue);
  ps.main.duration = 1.0f;
  ps.Play();
  rt.Step(0.25);
  rt.Step(0.25);
  ps.Emit(1);
  EXPECT_NEAR(ps.Particles().back().startColor.r, 0.5f, 1e-4f);
  EXPECT_NEAR(ps.Particles().back().startColor.b, 0.5f, 1e-4f);
}

TEST_F(Particles, SimulationAppliesGravityLifetimeSizeAndColour) {
  auto& ps = Make();
  ps.main.gravityModifier = 1.0f;
  ps.main.startSpeed = 0.0f;
  ps.main.startLifetime = 2.0f;
  ps.main.startSize = 2.0f;
  ps.main.simulationSpace = ParticleSpace::World;
  ps.shape.enabled = false;
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.curve = Curve::Linear(0, 1, 1, 0);
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.gradient = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
  ps.Transform().SetPosition({0, 10, 0});
  ps.Emit(1);
  for (int i = 0; i < 100; ++i) rt.Step(0.01);
  ASSERT_EQ(ps.ParticleCount(), 1);
  const auto& p = ps.Particles().front();
  EXPECT_NEAR(p.velocity.y, -ParticleSystem::Gravity, 1e-3f);
  EXPECT_NEAR(p.position.y, 10.0f - 0.5f * ParticleSystem::Gravity, 0.06f);
  EXPECT_NEAR(p.size, 1.0f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  // The renderer's box is the particle's, grown by half its size.
  const Bounds b = ps.Owner().AddComponent<ParticleSystemRenderer>().WorldBounds();
  EXPECT_NEAR(b.center.y, p.position.y, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-3f);
  for (int i = 0; i < 101; ++i) rt.Step(0.01);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_EQ(ps.Owner().GetComponent<ParticleSystemRenderer>()->WorldBounds().center, Vector3(0, 10, 0));
}

TEST_F(Particles, UnscaledSystemsRunWhileTimeIsFrozen) {
  auto& scaled = Make("scaled");
  auto& unscaled = Make("unscaled");
  for (ParticleSystem* p : {&scaled, &unscaled}) {
    p->main.duration = 100.0f;
    p->emission.rateOverTime = 10.0f;
  }
  unscaled.main.useUnscaledTime = true;
  scaled.Play();
  unscaled.Play();
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) rt.Step(0.1);
  EXPECT_EQ(scaled.ParticleCount(), 0);
  EXPECT_EQ(unscaled.ParticleCount(), 10);
}

TEST_F(Particles, ClonesStartFreshAndPlayOnAwake) {
  auto& ps = Make();
  ps.main.playOnAwake = true;
  ps.emission.rateOverTime = 10.0f;
  ps.Emit(5);
  Object& clone = Object::Instantiate(ps.Owner());
  auto* copy = clone.GetComponent<ParticleSystem>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ParticleCount(), 0);
  EXPECT_TRUE(copy->IsPlaying());
  EXPECT_FLOAT_EQ(copy->emission.rateOverTime.Multiplier(), 10.0f);
  // Deactivating clears without a stop action; reactivating plays again.
  clone.SetActive(false);
  EXPECT_FALSE(copy->IsPlaying());
  clone.SetActive(true);
  EXPECT_TRUE(copy->IsPlaying());
}

TEST_F(Particles, ExplicitEmitKeepsItsValuesWithinTheCap) {
  auto& ps = Make();
  ps.main.maxParticles = 3;
  ps.shape.position = Vector3(5.0f, 5.0f, 5.0f);  // never applied to explicit particles
  ParticleSystem::EmitParams one;
  one.position = Vector3(1.0f, 2.0f, 0.0f);
  one.velocity = Vector3(0.0f, 3.0f, 0.0f);
  one.startSize = 0.25f;
  one.startColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
  ps.Emit(one, 2);
  one.startLifetime = 0.0f;  // a dead particle is never added
  ps.Emit(one, 1);
  one.startLifetime = 2.0f;
  ps.Emit(one, 5);
  ASSERT_EQ(ps.ParticleCount(), 3);
  const auto& p = ps.Particles();
  EXPECT_EQ(p[0].position, Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(p[0].velocity, Vector3(0.0f, 3.0f, 0.0f));
  EXPECT_FLOAT_EQ(p[0].size, 0.25f);
  EXPECT_EQ(p[0].color, Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(p[0].startLifetime, 10.0f);  // the main module's
  EXPECT_FLOAT_EQ(p[2].startLifetime, 2.0f);
}

// Survivors keep their own size and colour, in order, while the dead make room for new
// ones; and the over-lifetime modules, once off again, leave the start values exactly.
TEST_F(Particles, EachParticleKeepsItsLookThroughDeathsAndModuleChanges) {
  auto& ps = Make();
  ps.main.simulationSpace = ParticleSpace::World;
  const auto emit = [&](float lifetime, float size, const Color& color) {
    ParticleSystem::EmitParams one;
    one.position = Vector3(size, 0.0f, 0.0f);
    one.startLifetime = lifetime;
    one.startSize = size;
    one.startColor = color;
    ps.Emit(one);
  };
  emit(0.05f, 1.0f, Color::red());
  emit(10.0f, 2.0f, Color::green());
  emit(0.05f, 3.0f, Color::blue());
  emit(10.0f, 4.0f, Color::white());
  rt.Step(0.1);
  emit(10.0f, 5.0f, Color::black());
  emit(10.0f, 6.0f, Color(0.5f, 0.25f, 0.125f, 1.0f));
  struct Want {
    float size;
    Color color;
  };
  const Want want[] = {{2, Color::green()}, {4, Color::white()}, {5, Color::black()}, {6, Color(0.5f, 0.25f, 0.125f, 1.0f)}};
  const auto expectStart = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(ps.Particles().size(), std::size(want));
    std::size_t i = 0;
    for (const auto& p : ps.Particles()) {
      EXPECT_EQ(p.position.x, want[i].size);
      EXPECT_EQ(p.startSize, want[i].size);
      EXPECT_EQ(p.size, want[i].size);
      EXPECT_EQ(p.startColor, want[i].color);
      EXPECT_EQ(p.color, want[i].color);
      ++i;
    }
  };
  expectStart("after deaths and new ones");
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.curve = Curve::Constant(0.0f, 1.0f, 0.5f);
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.gradient = Gradient::Between(Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.5f));
  rt.Step(0.1);
  for (std::size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(ps.Particles()[i].size, want[i].size * 0.5f);
    EXPECT_EQ(ps.Particles()[i].color.a, want[i].color.a * 0.5f);
  }
  ps.sizeOverLifetime.enabled = false;
  ps.colorOverLifetime.enabled = false;
  rt.Step(0.1);
  expectStart("after the modules were turned off");
}

// Without the over-lifetime modules a step moves each particle four lanes at a time, the
// lifetime left riding in the position's fourth lane: every value must come out as the
// plain one-at-a-time step gives it, to the bit, and the dead (none left, exactly none too)
// must go while each survivor keeps its look.
TEST_F(Particles, APlainStepGivesTheScalarStepsValuesToTheBit) {
  auto& ps = Make();
  ps.main.simulationSpace = ParticleSpace::World;
  ps.main.gravityModifier = 0.7f;
  const float dt = 0.0173f;
  struct Case {
    Vector3 position, velocity;
    float lifetime;
  };
  const Case cases[] = {
      {{1.5f, -2.25f, 3.0f}, {0.1f, 4.0f, -7.5f}, 10.0f},
      {{0.0f, 0.0f, 0.0f}, {-0.0f, -0.0f, -0.0f}, dt},  // exactly used up: dies
      {{-1e-3f, 7.0f, 1e6f}, {1e-7f, -3.0f, 0.3f}, 0.0174f},
      {{2.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, 0.01f},  // dies
      {{-4.0f, 0.5f, 9.0f}, {-2.5f, 0.0f, 6.0f}, 1.0f / 3.0f},
  };
  float size = 1.0f;
  for (const Case& c : cases) {
    ParticleSystem::EmitParams one;
    one.position = c.position;
    one.velocity = c.velocity;
    one.startLifetime = c.lifetime;
    one.startSize = size++;
    ps.Emit(one);
  }
  const auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  const float fallY = Vector3::down().y * (ParticleSystem::Gravity * ps.main.gravityModifier);
  const Vector3 fallStep(0.0f * dt, fallY * dt, 0.0f * dt);
  std::vector<Case> want;
  std::vector<float> sizes;
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    want.clear();
    sizes.clear();
    for (const auto& p : ps.Particles()) {
      const float left = p.remainingLifetime - dt;
      if (left <= 0.0f) continue;
      const Vector3 v(p.velocity.x + fallStep.x, p.velocity.y + fallStep.y, p.velocity.z + fallStep.z);
      want.push_back({Vector3(p.position.x + v.x * dt, p.position.y + v.y * dt, p.position.z + v.z * dt), v, left});
      sizes.push_back(p.size);
    }
    ps.Advance(dt);
    ASSERT_EQ(ps.Particles().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      const auto p = ps.Particles()[i];
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(bits(p.position[k]), bits(want[i].position[k])) << i << " " << k;
        EXPECT_EQ(bits(p.velocity[k]), bits(want[i].velocity[k])) << i << " " << k;
      }
      EXPECT_EQ(bits(p.remainingLifetime), bits(want[i].lifetime)) << i;
      EXPECT_EQ(p.size, sizes[i]) << i;
    }
  }
  EXPECT_EQ(ps.ParticleCount(), 2);
}

// The step's fall is down times the pull times dt on every axis, zeros included: in world
// space a pull upwards (a negative gravity modifier) makes the side axes -0, which a -0
// velocity keeps.
TEST_F(Particles, TheFallKeepsTheSignOfItsZeroAxes) {
  const auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  const float dt = 0.02f;
  for (const float modifier : {0.6f, -0.05f}) {
    for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
      SCOPED_TRACE(testing::Message() << modifier << " " << static_cast<int>(space));
      auto& ps = Make();
      ps.main.simulationSpace = space;
      ps.main.gravityModifier = modifier;
      ParticleSystem::EmitParams one;
      one.velocity = Vector3(-0.0f, 1.0f, -0.0f);
      one.startLifetime = 1.0f;
      ps.Emit(one);
      // Down times the pull, turned into the object's space when local (an unturned object's
      // turn adds zeros there, which may flip a zero's sign: that is the turn's own result).
      const Vector3 pulled(Vector3::down() * (ParticleSystem::Gravity * modifier));
      const Vector3 fall =
          space == ParticleSpace::World ? pulled : ps.Transform().InverseTransformDirection(pulled);
      ps.Advance(dt);
      ASSERT_EQ(ps.ParticleCount(), 1);
      const auto p = ps.Particles()[0];
      for (int k = 0; k < 3; ++k) {
        const float v = one.velocity[k] + fall[k] * dt;
        EXPECT_EQ(bits(p.velocity[k]), bits(v)) << k;
        EXPECT_EQ(bits(p.position[k]), bits(0.0f + v * dt)) << k;
      }
      Object::DestroyImmediate(ps.Owner());
    }
  }
}

// A shape left in place and an object without a turn skip operations that change nothing:
// the particles must keep every bit the full operations give, zeros' signs included.
TEST_F(Particles, AShapeInPlaceAndAnUnturnedObjectKeepTheFullOperationsBits) {
  const auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  struct Case {
    const char* name;
    ParticleShape shape;
    Vector3 offset;
    Vector3 scale;
    Quaternion objectTurn;
  };
  const Quaternion none = Quaternion::identity();
  const Case cases[] = {
      {"sphere", ParticleShape::Sphere, {}, {1.0f, 1.0f, 1.0f}, none},
      {"sphere moved", ParticleShape::Sphere, {0.5f, 0.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, none},
      {"sphere scaled", ParticleShape::Sphere, {}, {2.0f, 1.0f, 0.5f}, none},
      {"sphere, turned object", ParticleShape::Sphere, {}, {1.0f, 1.0f, 1.0f}, Quaternion::Euler(10.0f, 80.0f, -5.0f)},
      {"box (forward only)", ParticleShape::Box, {}, {1.0f, 1.0f, 1.0f}, none},
      {"point (zero axes)", ParticleShape::Point, {}, {1.0f, 1.0f, 1.0f}, none},
      {"circle, signed-zero turn", ParticleShape::Circle, {}, {1.0f, 1.0f, 1.0f}, Quaternion(1.0f, -0.0f, 0.0f, -0.0f)},
  };
  // What lets an unturned shape take no turn at all: Euler of +0 degrees is the identity.
  const Quaternion zero = Quaternion::Euler(Vector3());
  EXPECT_EQ(bits(zero.w), bits(1.0f));
  EXPECT_EQ(bits(zero.x) | bits(zero.y) | bits(zero.z), 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto make = [&](const char* name, ParticleSpace space, const Vector3& turn) -> ParticleSystem& {
      auto& ps = Make(name);
      ps.randomSeed = 23;
      ps.main.simulationSpace = space;
      ps.main.startSpeed = ParticleValue::Between(1.0f, 5.0f);
      ps.shape.shape = c.shape;
      ps.shape.radius = 0.25f;
      ps.shape.position = c.offset;
      ps.shape.scale = c.scale;
      ps.shape.rotation = turn;
      ps.Transform().SetPosition({1.0f, 2.0f, -3.0f});
      ps.Transform().SetRotation(c.objectTurn);
      return ps;
    };
    // A turn of -0 degrees is no exact identity, so the reference takes every operation.
    ParticleSystem& full = make("full", ParticleSpace::Local, Vector3(-0.0f, 0.0f, 0.0f));
    ParticleSystem& local = make("local", ParticleSpace::Local, Vector3());
    ParticleSystem& world = make("world", ParticleSpace::World, Vector3());
    for (ParticleSystem* ps : {&full, &local, &world}) ps->Emit(12);
    ASSERT_EQ(full.ParticleCount(), 12);
    ASSERT_EQ(local.ParticleCount(), 12);
    ASSERT_EQ(world.ParticleCount(), 12);
    const Matrix4x4 toWorld = world.Transform().localToWorldMatrix();
    const Quaternion turn = world.Transform().rotation();
    // A zero's sign may differ between the two turns; any other value must not by a bit.
    const auto same = [&](float got, float want) { return want == 0.0f ? got == 0.0f : bits(got) == bits(want); };
    for (std::size_t i = 0; i < 12; ++i) {
      const auto f = full.Particles()[i], l = local.Particles()[i], w = world.Particles()[i];
      // The world system starts from what the local one emits, then takes the object's pose.
      const glm::vec4 at = toWorld * glm::vec4(l.position.x, l.position.y, l.position.z, 1.0f);
      const Vector3 moving = turn * l.velocity;
      for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(same(l.position[k], f.position[k])) << i << " " << k << ": " << l.position[k] << " " << f.position[k];
        EXPECT_TRUE(same(l.velocity[k], f.velocity[k])) << i << " " << k << ": " << l.velocity[k] << " " << f.velocity[k];
        EXPECT_EQ(bits(w.position[k]), bits(at[k])) << i << " " << k;
        EXPECT_EQ(bits(w.velocity[k]), bits(moving[k])) << i << " " << k;
      }
    }
    for (ParticleSystem* ps : {&full, &local, &world}) Object::DestroyImmediate(ps->Owner());
  }
}

TEST_F(Particles, RadiusThicknessLimitsTheEmittingShell) {
  struct Case {
    ParticleShape shape;
    float thickness;
    float minRadius;
    float maxRadius;
  };
  for (const Case c : {Case{ParticleShape::Circle, 0.0f, 2.0f, 2.0f}, Case{ParticleShape::Circle, 0.5f, 1.0f, 2.0f},
                       Case{ParticleShape::Sphere, 0.0f, 2.0f, 2.0f}, Case{ParticleShape::Sphere, 0.25f, 1.5f, 2.0f},
                       Case{ParticleShape::Circle, 1.0f, 0.0f, 2.0f}}) {
    auto& ps = Make();
    ps.shape.shape = c.shape;
    ps.shape.radius = 2.0f;
    ps.shape.radiusThickness = c.thickness;
    ps.Emit(200);
    for (const auto& p : ps.Particles()) {
      const float r = p.position.magnitude();
      EXPECT_GE(r, c.minRadius - 1e-4f) << static_cast<int>(c.shape) << " " << c.thickness;
      EXPECT_LE(r, c.maxRadius + 1e-4f) << static_cast<int>(c.shape) << " " << c.thickness;
      if (c.shape == ParticleShape::Circle) {
        EXPECT_FLOAT_EQ(p.position.z, 0.0f);
      }
    }
  }
  auto& flat = Make();
  flat.shape.shape = ParticleShape::Rectangle;
  flat.shape.scale = Vector3(4.0f, 2.0f, 1.0f);
  flat.Emit(100);
  for (const auto& p : flat.Particles()) {
    EXPECT_LE(std::abs(p.position.x), 2.0f);
    EXPECT_LE(std::abs(p.position.y), 1.0f);
    EXPECT_FLOAT_EQ(p.position.z, 0.0f);
  }
}

TEST(ParticleValues, MultiplierScalesEachMode) {
  ParticleValue constant = 4.0f;
  constant.SetMultiplier(2.0f);
  EXPECT_FLOAT_EQ(constant.Evaluate(0.3f, 0.9f), 2.0f);
  ParticleValue range = ParticleValue::Between(2.0f, 8.0f);
  EXPECT_FLOAT_EQ(range.Multiplier(), 8.0f);
  range.SetMultiplier(4.0f);
  EXPECT_FLOAT_EQ(range.constantMin, 1.0f);
  EXPECT_FLOAT_EQ(range.Evaluate(0.0f, 0.5f), 2.5f);
  ParticleValue curve = ParticleValue::FromCurve(3.0f, Curve::Linear(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.0f), 1.5f);
  curve.SetMultiplier(1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f, 0.0f), 0.5f);
  ParticleValue two = ParticleValue::BetweenCurves(2.0f, Curve::Constant(0, 1, 1), Curve::Constant(0, 1, 3));
  EXPECT_FLOAT_EQ(two.Evaluate(0.5f, 0.5f), 4.0f);
}

}  // namespace
}  // namespace engine
