#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct StepCounter : Component {
  int steps = 0;
  float seenDelta = 0;
  void OnPhysicsStep() override {
    ++steps;
    seenDelta = Time::DeltaTime();
  }
};

struct StepCase {
  const char* name;
  double frame;
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, AccumulateScaledTimeBoundedByTheMaximumStep) {
  const StepCase& c = GetParam();
  Runtime rt;
  Time::SetTimeScale(c.timeScale);
  auto& s = Object::Create("s").AddComponent<StepCounter>();
  for (int i = 0; i < c.frames; ++i) rt.Step(c.frame);
  EXPECT_EQ(s.steps, c.expectedSteps);
  if (s.steps > 0) {
    EXPECT_FLOAT_EQ(s.seenDelta, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(StepCase{"sixty_fps_one_second", 1.0 / 60.0, 1.0f, 60, 50},
                                           StepCase{"exact_steps", 0.02, 1.0f, 10, 10},
                                           StepCase{"half_speed", 0.02, 0.5f, 10, 5},
                                           StepCase{"frozen", 0.02, 0.0f, 10, 0},
                                           StepCase{"long_frame_clamped", 1.0, 1.0f, 1, 16},
                                           StepCase{"double_speed", 0.02, 2.0f, 5, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeState, FrameValuesScaledUnscaledAndClamped) {
  Runtime rt;
  rt.Step(0.5);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
  Time::SetTimeScale(0.0f);
  rt.Step(0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_NEAR(Time::UnscaledNow(), 0.6f, 1e-6);
  EXPECT_NEAR(Time::Now(), 1.0f / 3.0f, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 2u);
  EXPECT_THROW(Time::SetTimeScale(-1.0f), std::invalid_argument);
}

TEST(TimeState, ClocksAreFakeable) {
  Runtime rt;
  ManualClock* clock = rt.ManualClockOrNull();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(Time::UtcNowTicks(), ManualClock::DefaultUtcTicks);
  clock->SetLocalOffsetTicks(2 * 3600 * TicksPerSecond);
  EXPECT_EQ(Time::LocalNowTicks() - Time::UtcNowTicks(), 2 * 3600 * TicksPerSecond);
  rt.Step(1.0);
  EXPECT_EQ(Time::UtcNowTicks(), ManualClock::DefaultUtcTicks + TicksPerSecond);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartupPrecise(), 1.0);
  clock->SetAdvancePerRead(0.25);
  const double a = Time::RealtimeSinceStartupPrecise();
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartupPrecise() - a, 0.25);
}

TEST(MainThread, PostedFromAnyThreadRunsOnTheFrameAndChainsInOneDrain) {
  Runtime rt;
  std::vector<int> order;
  std::thread t([&] { MainThreadQueue::Post([&] { order.push_back(1); MainThreadQueue::Post([&] { order.push_back(2); }); }); });
  t.join();
  MainThreadQueue::Post([] { throw std::runtime_error("posted failure"); });
  MainThreadQueue::Post([&] { order.push_back(3); });
  LogCapture log;
  rt.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
  EXPECT_EQ(MainThreadQueue::Pending(), 0u);
}

TEST(Hooks, PhaseOrderWithinAFrame) {
  Runtime rt;
  std::vector<std::string> seen;
  struct C : Component {
    std::vector<std::string>* seen;
    explicit C(std::vector<std::string>& s) : seen(&s) {}
    void OnUpdate() override { seen->push_back("update"); }
    void OnLateUpdate() override { seen->push_back("late"); }
  };
  Object::Create("c").AddComponent<C>(seen);
  rt.Step();  // start
  seen.clear();
  for (auto [phase, name] : std::vector<std::pair<FramePhase, std::string>>{
           {FramePhase::Draw, "draw"}, {FramePhase::Gui, "gui"}, {FramePhase::Tweens, "tweens"},
           {FramePhase::Input, "input"}, {FramePhase::UiEvents, "ui"}, {FramePhase::EndOfFrame, "eof"}}) {
    rt.AddHook(phase, 0, [&seen, name = name] { seen.push_back(name); });
  }
  rt.AddHook(FramePhase::Update, -1, [&] { seen.push_back("before-update"); });
  rt.AddPhysicsHook(0, [&](float) { seen.push_back("simulate"); });
  rt.Step(0.02);
  EXPECT_EQ(seen, (std::vector<std::string>{"input", "ui", "simulate", "before-update", "update", "tweens", "late",
                                            "gui", "eof", "draw"}));
}

// A frame that starts with nothing waiting (no routines, delayed calls, destroys or loads)
// still runs what its own calls queue: a delayed call due now, the routine it starts, an
// end-of-frame wait started in late update, a destroy and a scene load asked for there.
Routine UntilEndOfFrame(std::vector<std::string>& seen, std::string name) {
  co_await EndOfFrame{};
  seen.push_back(name);
}

TEST(Hooks, AnIdleFrameRunsWhatItsOwnCallsQueue) {
  Runtime rt;
  std::vector<std::string> seen;
  struct Doomed : Component {
    std::vector<std::string>* seen = nullptr;
    void OnDestroy() override { seen->push_back("destroyed"); }
  };
  struct Queuer : Component {
    std::vector<std::string>* seen = nullptr;
    Object* doomed = nullptr;
    bool armed = false;
    void OnUpdate() override {
      if (!armed) return;
      Invoke("now", 0.0f, [this] {
        seen->push_back("delayed");
        StartRoutine(UntilEndOfFrame(*seen, "routine of the delayed call"));
      });
    }
    void OnLateUpdate() override {
      if (!armed) return;
      armed = false;
      StartRoutine(UntilEndOfFrame(*seen, "routine of late update"));
      Object::Destroy(*doomed);
      Runtime::Current().LoadScene("next");
    }
  };
  rt.RegisterScene("next", [&] { seen.push_back("loaded"); });
  Object& doomed = Object::Create("doomed");
  doomed.AddComponent<Doomed>().seen = &seen;
  Object& keeper = Object::Create("keeper");
  keeper.KeepAcrossLoads();
  Queuer& q = keeper.AddComponent<Queuer>();
  q.seen = &seen;
  q.doomed = &doomed;
  rt.Step();  // start
  rt.Step();  // idle
  ASSERT_TRUE(seen.empty());
  q.armed = true;
  rt.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"delayed", "routine of the delayed call", "routine of late update",
                                            "destroyed", "loaded"}));
}

// A hook may remove itself and others, and add new ones, while its pass runs: a removed one
// is not called from then on, the running one stays whole until it returns (its captures are
// read after its own removal), and one added joins from the next pass on.
TEST(Hooks, RemovingAndAddingDuringAPassTakeEffectAtOnceAndNextPass) {
  Runtime rt;
  std::vector<std::string> seen;
  int self = 0, later = 0;
  const std::string name = "first, removed by itself";
  self = rt.AddHook(FramePhase::Update, 0, [&, name] {
    rt.RemoveHook(self);
    rt.RemoveHook(later);
    rt.AddHook(FramePhase::Update, 0, [&] { seen.push_back("added"); });
    seen.push_back(name);  // read after its own removal
  });
  later = rt.AddHook(FramePhase::Update, 1, [&] { seen.push_back("removed before its turn"); });
  rt.AddHook(FramePhase::Update, 2, [&] { seen.push_back("kept"); });
  rt.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{name, "kept"}));
  seen.clear();
  rt.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"added", "kept"}));

  // A pass with one hook holds it by itself: the same holds there.
  seen.clear();
  int lone = 0;
  const std::string loneName = "lone, removed by itself";
  lone = rt.AddHook(FramePhase::LateUpdate, 0, [&, loneName] {
    rt.RemoveHook(lone);
    rt.AddHook(FramePhase::LateUpdate, 0, [&] { seen.push_back("added late"); });
    seen.push_back(loneName);
  });
  rt.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"added", "kept", loneName}));
  seen.clear();
  rt.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"added", "kept", "added late"}));
}

// A hook that changes the hooks and then runs another pass (physics stepped by hand) has the
// runs split anew under its own pass: that pass goes on with the hooks it began with.
TEST(Hooks, APassGoesOnWithItsHooksWhenANestedPassSplitsTheRunsAnew) {
  Runtime rt;
  std::vector<std::string> seen;
  rt.AddHook(FramePhase::Update, 0, [&] {
    seen.push_back("first");
    for (int i = 0; i < 64; ++i) rt.AddHook(FramePhase::Update, 0, [] {});  // the runs outgrow their list
    rt.AddPhysicsHook(0, [&](float) { seen.push_back("physics"); });
    rt.SimulatePhysics(0.02f);
  });
  rt.AddHook(FramePhase::Update, 1, [&] { seen.push_back("second"); });
  rt.Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "physics", "second"}));
}

// Services are found by type, each runtime its own, and a service going away is never found
// again: one whose tear-down looks for a newer one (gone before it) finds none.
struct NewerService : RuntimeExtension {
  explicit NewerService(Runtime&) {}
};
struct OlderService : RuntimeExtension {
  explicit OlderService(Runtime& r) : rt(&r) {}
  Runtime* rt;
  bool* newerSeenAtTearDown = nullptr;
  ~OlderService() override { *newerSeenAtTearDown = rt->FindExtension<NewerService>() != nullptr; }
};

TEST(Services, FoundByTypePerRuntimeAndNeverOnceGone) {
  bool newerSeen = true;
  NewerService* first = nullptr;
  {
    Runtime rt;
    OlderService& older = rt.Extension<OlderService>();
    older.newerSeenAtTearDown = &newerSeen;
    first = &rt.Extension<NewerService>();
    EXPECT_EQ(rt.FindExtension<NewerService>(), first);
    EXPECT_EQ(&rt.Extension<OlderService>(), &older);
    EXPECT_EQ(rt.FindExtension<NewerService>(), first);  // found again, as often as asked
  }
  EXPECT_FALSE(newerSeen);
  Runtime next;
  EXPECT_EQ(next.FindExtension<NewerService>(), nullptr);
}

// Finds are remembered per type: a service added after a miss, another runtime's service and
// a runtime made later are each found afresh, never what an earlier find returned.
struct TaggedService : RuntimeExtension {
  explicit TaggedService(Runtime& r) : runtime(r.Id()) {}
  std::uint64_t runtime;
};

TEST(Services, RememberedFindsFollowEveryNewServiceAndRuntime) {
  Runtime outer;
  EXPECT_EQ(outer.FindExtension<TaggedService>(), nullptr);
  outer.Extension<TaggedService>();
  ASSERT_NE(outer.FindExtension<TaggedService>(), nullptr) << "a miss is forgotten once the service joins";
  {
    Runtime inner;
    EXPECT_EQ(inner.FindExtension<TaggedService>(), nullptr);
    EXPECT_EQ(CurrentExtensionOrNull<TaggedService>(), nullptr);
    inner.Extension<TaggedService>();
    for (int i = 0; i < 2; ++i) {  // alternating between the two runtimes
      EXPECT_EQ(inner.FindExtension<TaggedService>()->runtime, inner.Id());
      EXPECT_EQ(outer.FindExtension<TaggedService>()->runtime, outer.Id());
    }
    EXPECT_EQ(CurrentExtensionOrNull<TaggedService>()->runtime, inner.Id());
  }
  EXPECT_EQ(CurrentExtensionOrNull<TaggedService>()->runtime, outer.Id());
}

}  // namespace
}  // namespace engine
