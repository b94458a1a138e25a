// Shipped levels played frame by frame with balls in flight: seconds of play per wall-clock
// second of the whole game frame, against the same play's physics stepped by a bare Bullet
// copy of the game's own Bullet world (cloned whenever its set of objects changes, fed each
// step's length, solver settings, kinematic poses and the game's writes to moving bodies), so
// the ratio is the share of a frame that is the game's own. The copy's run reports the awake
// bodies, pairs, manifolds and contact points of the game and of the copy side by side, and the
// run ends with the ratio and the counts per level. The busiest level is also played with the
// game's UI composed over the scene. The game runs count the timed frames' allocations.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/levels_bullet_copy.h"
#include "bench/levels_scene.h"
#include "bench/support/AllocationCounter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tutorial/engine/TutorialEngine.h"
#include "tutorial/game/QuorvelTutorialRunner.h"

namespace {

using levels_bench::FrameSeconds;
using levels_bench::BulletCopy;
using levels_bench::GameRig;
using levels_bench::WorldCounts;

// The level with most objects among those with a moving table; the first of equals.
int BusiestLevel(GameRig& rig) {
  Quorvel::Level::ILevelRepository* repository = rig.controller->Repository();
  int found = 1, busiest = -1;
  for (int n = 1; n <= repository->LevelCount(); ++n) {
    Quorvel::Level::LevelPtr level;
    if (!repository->TryLoad(n, level) || !level || !level->stages || level->stages->empty()) continue;
    const auto& stage = *(*level->stages)[0];
    const bool moving = stage.tables && std::any_of(stage.tables->begin(), stage.tables->end(),
                                                    [](const auto& t) { return t && t->IsMoving(); });
    const int objects = level->GetObjectCount();
    if (moving && objects > busiest) {
      busiest = objects;
      found = n;
    }
  }
  return found;
}

// From the level's start until its first ball has flown a few frames; returns the frame the
// ball left on. The game with its UI composed takes no shot during the level's opening (35
// frames), so the first shot waits as long in both runs: the tables have moved alike when it
// leaves, and with the same aim (each play aims anew from one seed) both runs play one play.
constexpr int FramesBeforeFirstShot = 35;
int PlayToFirstBall(GameRig& rig) {
  for (int i = 0; i < FramesBeforeFirstShot; ++i) rig.Step();
  int frame = FramesBeforeFirstShot;
  for (int i = 0; i < 600; ++i, ++frame) {
    rig.Shoot();
    rig.Step();
    Quorvel::Gameplay::Cannon* gun = rig.controller->Cannon();
    if (gun && gun->HasBallsInFlight()) break;
  }
  for (int i = 0; i < 4; ++i) rig.Step();
  return frame;
}

// The level is replayed every few seconds (not timed), so the frames measured are those of a
// full stage with a ball leaving every half second.
constexpr int FramesPerPlay = 150;
constexpr int FramesPerShot = 30;

// Awake bodies and manifolds per step, averaged over a sampled stretch (outside the timing).
struct ActivityMean {
  double bodies = 0, manifolds = 0;
  int samples = 0;
  void Add(int b, int m) {
    bodies += b;
    manifolds += m;
    ++samples;
  }
  void Report(benchmark::State& state) const {
    state.counters["active_bodies"] = samples ? bodies / samples : 0;
    state.counters["manifolds"] = samples ? manifolds / samples : 0;
  }
};

// A fresh player's one-off lessons (the tutorial's booster lesson, its gift and the booster
// it spends, each saved to disk at once) come in the first plays of the level; a player sees
// them once, so they are played out before the timing: plays until one starts no lesson.
void PlayOutLessons(GameRig& rig, int level) {
  Quorvel::Tutorial::QuorvelTutorialRunner* runner = rig.ui.tutorial.runner.Get();
  if (!runner) return;
  auto lessons = std::make_shared<int>(0);
  runner->Engine().StepStarted().Add(
      engine::Action<BaseUI::Tutorial::TutorialEngine::StepPtr>([lessons](BaseUI::Tutorial::TutorialEngine::StepPtr) { ++*lessons; }));
  for (int play = 0; play < 8; ++play) {
    const int before = *lessons;
    rig.Load(level);
    PlayToFirstBall(rig);
    for (int f = 0; f < FramesPerPlay; ++f) {
      if (f % FramesPerShot == 0) rig.Shoot();
      rig.Step();
    }
    if (*lessons == before && !runner->Engine().IsRunning()) return;
  }
}

// One timed frame, in a function of its own so a profiler can take the timed frames alone
// (for instance callgrind's --toggle-collect='*TimedFrame*', which counts them exactly).
[[gnu::noinline]] void TimedFrame(GameRig& rig, bool shoot) {
  if (shoot) rig.Shoot();
  rig.Step();
}

void PlayGameFrames(benchmark::State& state, bool withUi, int level) {
  GameRig rig(1, withUi);
  rig.Load(level);
  const int objects = rig.controller->Tracker()->RemainingCount();
  PlayOutLessons(rig, level);
  // One play sampled as the timed plays go, lessons over; two more warm what the first left
  // cold (pools of effects it reached later, the most physics blocks live at once), so the
  // timed frames allocate only what play does.
  ActivityMean activity;
  for (int warm = 0; warm < 3; ++warm) {
    rig.Load(level);
    PlayToFirstBall(rig);
    for (int f = 0; f < FramesPerPlay - 1; ++f) {
      if (f % FramesPerShot == 0) rig.Shoot();
      rig.Step();
      const engine::PhysicsWorld::Activity a = engine::PhysicsWorld::Current().CurrentActivity();
      if (warm == 0) activity.Add(a.activeBodies, a.manifolds);
    }
  }
  rig.Load(level);
  int firstShotFrame = PlayToFirstBall(rig);
  long long frames = 0;
  const long long shotsBefore = rig.shots;
  std::uint64_t steps = 0;  // physics steps of the timed frames
  std::uint64_t allocations = 0;  // in the timed frames only
  for (auto _ : state) {
    if (frames % FramesPerPlay == FramesPerPlay - 1 || rig.controller->LevelDecided()) {
      state.PauseTiming();
      rig.Load(level);
      firstShotFrame = std::max(firstShotFrame, PlayToFirstBall(rig));
      state.ResumeTiming();
    }
    const std::uint64_t stepsBefore = engine::PhysicsWorld::Current().StepCount();
    const std::uint64_t before = bench::AllocationCount();
    TimedFrame(rig, frames % FramesPerShot == 0);
    allocations += bench::AllocationCount() - before;
    steps += engine::PhysicsWorld::Current().StepCount() - stepsBefore;
    ++frames;
  }
  // Every allocation of a frame, Bullet's included (its allocator draws from operator new).
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(1LL, frames));
  state.counters["level"] = level;
  state.counters["objects"] = objects;
  state.counters["first_shot_frame"] = firstShotFrame;  // the latest over the timed plays
  state.counters["shots_per_play"] = static_cast<double>(rig.shots - shotsBefore) * FramesPerPlay / static_cast<double>(std::max(1LL, frames));
  state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(std::max(1LL, frames));
  activity.Report(state);
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(static_cast<double>(frames) * FrameSeconds, benchmark::Counter::kIsRate);
}

// The game's Bullet world as it steps: at each step's start (Bullet's pre-tick, after the
// game's own work before the step) a new copy when the set of objects or their shapes changed,
// and the step's length, solver settings and kinematic poses; after it, the game's counts.
class StepRecorder {
 public:
  struct Step {
    float dt = 0;
    btContactSolverInfo info;
    std::vector<btTransform> kinematicPoses;  // in the copy's KinematicIndices order
    std::vector<levels_bench::BodyWrite> writes;  // to moving bodies since the last step
    WorldCounts game;                          // the game's world after the step
  };
  struct Window {
    std::unique_ptr<BulletCopy> original;  // as cloned, never stepped
    std::vector<Step> steps;
    std::vector<levels_bench::ManifoldCopy> contacts;  // the game's after the first step
  };
  std::vector<Window> windows;

  StepRecorder() : game_(engine::PhysicsWorld::Impl::active->world.get()) {
    game_->setInternalTickCallback(&Before, this, true);
    game_->setInternalTickCallback(&After, this, false);
  }
  ~StepRecorder() { Stop(); }
  void Stop() {
    game_->setInternalTickCallback(nullptr, nullptr, true);
    game_->setInternalTickCallback(nullptr, nullptr, false);
  }

 private:
  static void Before(btDynamicsWorld* w, btScalar dt) { static_cast<StepRecorder*>(w->getWorldUserInfo())->Record(dt); }
  static void After(btDynamicsWorld* w, btScalar) {
    auto& r = *static_cast<StepRecorder*>(w->getWorldUserInfo());
    r.windows.back().steps.back().game = WorldCounts::Of(*r.game_);
    if (r.windows.back().steps.size() == 1) r.windows.back().contacts = levels_bench::ManifoldCopy::AllOf(*r.game_);
    // The moving bodies as the step left them, to see what the game writes before the next.
    const btCollisionObjectArray& objects = r.game_->getCollisionObjectArray();
    r.left_.clear();
    for (int i = 0; i < objects.size(); ++i) {
      const btRigidBody* b = btRigidBody::upcast(objects[i]);
      if (b && !b->isStaticOrKinematicObject()) r.left_.push_back(levels_bench::BodyWrite::Of(i, *b));
    }
  }
  void Record(float dt) {
    const btCollisionObjectArray& objects = game_->getCollisionObjectArray();
    scratch_.clear();
    for (int i = 0; i < objects.size(); ++i)
      scratch_.push_back({objects[i], objects[i]->getCollisionShape(), objects[i]->getCollisionFlags(),
                          objects[i]->getUserIndex2()});
    Step step;
    if (!windows.empty() && scratch_ == set_) {
      for (const levels_bench::BodyWrite& was : left_) {
        const levels_bench::BodyWrite now = levels_bench::BodyWrite::Of(was.index, *btRigidBody::upcast(objects[was.index]));
        if (!now.SameState(was)) step.writes.push_back(now);
      }
    } else {
      set_.swap(scratch_);
      BulletCopy::Source s;
      s.world = game_;
      s.layerMasks = engine::PhysicsWorld::Impl::active->layerMasks;
      s.gravityApplied = true;
      s.previousPoses = &previous_;
      s.fromGame = true;
      windows.push_back(Window{std::make_unique<BulletCopy>(s), {}, {}});
    }
    step.dt = dt;
    step.info = game_->getSolverInfo();
    for (int k : windows.back().original->KinematicIndices()) step.kinematicPoses.push_back(objects[k]->getWorldTransform());
    windows.back().steps.push_back(std::move(step));
    previous_.clear();
    for (int i = 0; i < objects.size(); ++i)
      if (objects[i]->isKinematicObject()) previous_[objects[i]] = objects[i]->getWorldTransform();
  }

  struct Entry {
    const btCollisionObject* object;
    const btCollisionShape* shape;
    int flags;
    int layers;  // the layers the game's filter reads
    bool operator==(const Entry&) const = default;
  };
  btDiscreteDynamicsWorld* game_;
  std::vector<Entry> set_, scratch_;
  std::unordered_map<const btCollisionObject*, btTransform> previous_;
  std::vector<levels_bench::BodyWrite> left_;
};

// One timed bare step, on its own like TimedFrame.
[[gnu::noinline]] void TimedBareStep(BulletCopy& copy, const StepRecorder::Step& step) {
  copy.Step(step.dt, step.info, step.kinematicPoses.data(), step.writes);
}

// A copy's first step, untimed: it finds the pairs and manifolds the game's world carried into
// the stretch, which then take the game's points as they stood after that step.
void WarmUp(BulletCopy& copy, const StepRecorder::Window& w) {
  const StepRecorder::Step& first = w.steps[0];
  copy.Step(first.dt, first.info, first.kinematicPoses.data(), first.writes);
  copy.TakeContacts(w.contacts);
}

void ReportCounts(benchmark::State& state, const char* prefix, const WorldCounts& c) {
  const std::string p = prefix;
  state.counters[p + "_awake"] = c.awake;
  state.counters[p + "_pairs"] = c.pairs;
  state.counters[p + "_manifolds"] = c.manifolds;
  state.counters[p + "_contacts"] = c.contacts;
}

void BulletAlone(benchmark::State& state, int level) {
  GameRig rig(1);
  rig.Load(level);
  PlayToFirstBall(rig);
  // One play recorded as the game steps it: a copy of the game's Bullet world whenever the
  // set of objects changes (a ball fired or gone, a break's shards), and every step's inputs.
  StepRecorder recorder;
  int frames = 0;
  for (int f = 0; f < FramesPerPlay - 1; ++f, ++frames) {
    if (f % FramesPerShot == 0) rig.Shoot();
    rig.Step();
  }
  recorder.Stop();
  std::vector<StepRecorder::Window>& windows = recorder.windows;
  // Each copy starts with no pairs or manifolds, which the game's world carries from its
  // earlier steps: a copy's first step (made afresh each time) warms it and is not timed.
  // The counts compare the timed steps of the game and of the copies.
  WorldCounts game, copied;
  int sampled = 0, uncopied = 0;
  std::size_t steps = 0, bodies = 0;
  for (const StepRecorder::Window& w : windows) {
    BulletCopy copy(w.original->AsSource());
    uncopied = std::max(uncopied, copy.Uncopied());
    bodies = std::max(bodies, static_cast<std::size_t>(copy.World().getNumCollisionObjects()));
    steps += w.steps.size();
    WarmUp(copy, w);
    for (std::size_t i = 1; i < w.steps.size(); ++i) {
      copy.Step(w.steps[i].dt, w.steps[i].info, w.steps[i].kinematicPoses.data(), w.steps[i].writes);
      copied.Add(WorldCounts::Of(copy.World()));
      game.Add(w.steps[i].game);
      ++sampled;
    }
  }
  std::erase_if(windows, [](const StepRecorder::Window& w) { return w.steps.size() < 2; });
  if (windows.empty()) {
    state.SkipWithError("no stretch of play kept one set of objects for two steps");
    return;
  }
  // A bare step stands for its share of the recorded play's seconds.
  const double secondsPerStep = frames * FrameSeconds / static_cast<double>(std::max<std::size_t>(1, steps));
  double played = 0;
  std::unique_ptr<BulletCopy> copy;
  std::size_t current = windows.size() - 1, next = 0;
  for (auto _ : state) {
    if (!copy || next == windows[current].steps.size()) {
      state.PauseTiming();
      current = (current + 1) % windows.size();
      copy.reset();
      copy = std::make_unique<BulletCopy>(windows[current].original->AsSource());
      WarmUp(*copy, windows[current]);
      next = 1;
      state.ResumeTiming();
    }
    TimedBareStep(*copy, windows[current].steps[next++]);
    played += secondsPerStep;
  }
  state.counters["level"] = level;
  state.counters["bodies"] = static_cast<double>(bodies);
  state.counters["copies"] = static_cast<double>(windows.size());
  state.counters["uncopied"] = uncopied;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / std::max(1, frames);
  ReportCounts(state, "game", game.Mean(sampled));
  ReportCounts(state, "copy", copied.Mean(sampled));
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}

// Keeps each benchmark's counters (the medians of its repetitions when repeated), so the run
// ends with the ratios and the counts side by side.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::map<std::string, double>> counters, medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (!run.counters.count("sim_s_per_wall_s")) continue;
      for (const auto& [key, counter] : run.counters) {
        if (run.run_type == Run::RT_Iteration) counters[run.run_name.function_name][key] = counter.value;
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
          medians[run.run_name.function_name][key] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Get(const std::string& name, const std::string& key) const {
    for (const auto* from : {&medians, &counters}) {
      const auto run = from->find(name);
      if (run == from->end()) continue;
      const auto it = run->second.find(key);
      if (it != run->second.end()) return it->second;
    }
    return 0.0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // QV_BENCH_ITERATIONS=N runs each for exactly N frames (steps for the bare copy), so two
  // builds' instruction counts cover the same frames of the play (the iterations the library
  // chooses follow the timing, and the frames of a play differ in cost).
  const char* fixed = std::getenv("QV_BENCH_ITERATIONS");
  const long long iterations = fixed ? std::atoll(fixed) : 0;
  int busiest = 1;
  {
    GameRig rig(1);
    busiest = BusiestLevel(rig);
  }
  // Beside the busiest: the first level, two on the way, and level 926, which holds 48 bodies at
  // its peak over the measured play (a scan of every level's measured play finds a few with
  // up to 52 at a peak, and others with more on average: 926 is kept so figures compare).
  std::vector<int> levels = {1, 100, busiest, 800, 926};
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  const auto add = [iterations](const std::string& name, auto fn) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMicrosecond);
    if (iterations > 0) b->Iterations(iterations);
  };
  for (int level : levels) {
    const std::string n = std::to_string(level);
    add("BM_GameFrame/" + n, [level](benchmark::State& s) { PlayGameFrames(s, false, level); });
    add("BM_BulletAlone/" + n, [level](benchmark::State& s) { BulletAlone(s, level); });
  }
  // The game's UI composed over the busiest level's frames.
  add("BM_GameFrameWithUi/" + std::to_string(busiest), [busiest](benchmark::State& s) { PlayGameFrames(s, true, busiest); });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (int level : levels) {
    const std::string n = std::to_string(level);
    const std::string g = "BM_GameFrame/" + n, b = "BM_BulletAlone/" + n;
    const double game = reporter.Get(g, "sim_s_per_wall_s"), bare = reporter.Get(b, "sim_s_per_wall_s");
    if (game <= 0 || bare <= 0) continue;
    std::printf("level %d: game frame / bare copy %.2fx the time per second of play", level, bare / game);
    for (const char* key : {"awake", "pairs", "manifolds", "contacts"}) {
      std::printf("; %s %.1f / %.1f", key, reporter.Get(b, std::string("game_") + key),
                  reporter.Get(b, std::string("copy_") + key));
    }
    std::printf(" (game / copy)\n");
  }
  const double game = reporter.Get("BM_GameFrame/" + std::to_string(busiest), "sim_s_per_wall_s");
  const double withUi = reporter.Get("BM_GameFrameWithUi/" + std::to_string(busiest), "sim_s_per_wall_s");
  if (game > 0 && withUi > 0) {
    std::printf("level %d: game frame with its UI / without %.2fx the time per second of play\n", busiest,
                game / withUi);
  }
  benchmark::Shutdown();
  return 0;
}
