// The busiest shipped level (most objects, with moving tables) played frame by frame with
// balls in flight: seconds of play per wall-clock second of the whole game frame, and of the
// same bodies stepped by Bullet alone (copied from the game's world after every shot of a play,
// while balls fly and objects tumble, with the game's solver iterations, sleeping bodies asleep
// and the tables still moving, taking the game's steps), so the two rates show the share of a frame spent in our
// code. Both report the awake bodies and contact manifolds a step works on, and the run ends
// with the ratio of the two rates. The game frame is also played with the game's UI composed
// over the scene, and the run ends with what the UI adds to a frame. The game runs count the
// timed frames' allocations.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/levels_scene.h"
#include "bench/support/AllocationCounter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tutorial/engine/TutorialEngine.h"
#include "tutorial/game/QuorvelTutorialRunner.h"

namespace {

using levels_bench::FrameSeconds;
using levels_bench::GameRig;

// Most objects among the levels with a moving table; the first of equals.
int BusiestLevel(GameRig& rig) {
  Quorvel::Level::ILevelRepository* repository = rig.controller->Repository();
  int best = 1, most = -1;
  for (int n = 1; n <= repository->LevelCount(); ++n) {
    Quorvel::Level::LevelPtr level;
    if (!repository->TryLoad(n, level) || !level || !level->stages || level->stages->empty()) continue;
    const auto& stage = *(*level->stages)[0];
    const bool moving = stage.tables && std::any_of(stage.tables->begin(), stage.tables->end(),
                                                    [](const auto& t) { return t && t->IsMoving(); });
    const int objects = level->GetObjectCount();
    if (moving && objects > most) {
      most = objects;
      best = n;
    }
  }
  return best;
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

void PlayGameFrames(benchmark::State& state, bool withUi) {
  GameRig rig(1, withUi);
  const int level = BusiestLevel(rig);
  rig.Load(level);
  const int objects = rig.controller->Tracker()->RemainingCount();
  PlayOutLessons(rig, level);
  // One play sampled as the timed plays go, lessons over; a second warms what the first left
  // cold (pools of effects it reached later), so the timed frames allocate only what play does.
  ActivityMean activity;
  for (int warm = 0; warm < 2; ++warm) {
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

void BM_BusiestLevelGameFrame(benchmark::State& state) { PlayGameFrames(state, false); }

// The same frames with the game's UI composed over the scene, run headless as the game is:
// the in-level display, the hidden panels, the pointer router and the UI's drawing lists.
void BM_BusiestLevelGameFrameWithUi(benchmark::State& state) { PlayGameFrames(state, true); }

btTransform ToBt(const engine::Vector3& p, const engine::Quaternion& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// The game's bodies and colliders, copied into a bare Bullet world.
struct BareWorld {
  struct Body {
    btRigidBody* body;
    btTransform pose;
    btVector3 velocity, angular;
    int activation;
  };
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btMotionState>> states;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<Body> dynamic;
  std::vector<Body> kinematic;  // moved by their copied velocities, as the game's tables move

  btCollisionShape* ShapeOf(const engine::Collider& c, const engine::Vector3& scale) {
    const engine::Collider::Shape s = c.Describe();
    std::unique_ptr<btCollisionShape> shape;
    switch (s.kind) {
      case engine::Collider::Shape::Kind::Box:
        shape = std::make_unique<btBoxShape>(btVector3(s.size.x * scale.x, s.size.y * scale.y, s.size.z * scale.z) * 0.5f);
        break;
      case engine::Collider::Shape::Kind::Sphere:
        shape = std::make_unique<btSphereShape>(s.radius * std::max({scale.x, scale.y, scale.z}));
        break;
      case engine::Collider::Shape::Kind::Capsule:
        shape = std::make_unique<btCapsuleShape>(s.radius * scale.x, std::max(0.0f, s.height - 2 * s.radius) * scale.y);
        break;
      case engine::Collider::Shape::Kind::ConvexHull: {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const engine::Vector3& p : s.points) hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
        hull->recalcLocalAabb();
        shape = std::move(hull);
        break;
      }
    }
    shapes.push_back(std::move(shape));
    return shapes.back().get();
  }

  explicit BareWorld(engine::Runtime& runtime) {
    const engine::Vector3 g = engine::PhysicsWorld::Current().Gravity();
    world.setGravity(btVector3(g.x, g.y, g.z));
    world.setForceUpdateAllAabbs(false);  // as the game's world: resting bodies keep their bounds
    int iterations = 1;
    for (engine::Collider* c : runtime.FindAll<engine::Collider>()) {
      if (c->IsTrigger() || c->AttachedBody()) continue;
      const engine::Transform& t = c->Owner().Transform();
      Add(ShapeOf(*c, t.lossyScale()), ToBt(t.TransformPoint(c->Describe().center), t.rotation()), nullptr);
    }
    for (engine::RigidBody* rb : runtime.FindAll<engine::RigidBody>()) {
      const btTransform bodyPose = ToBt(rb->Position(), rb->Rotation());
      auto compound = std::make_unique<btCompoundShape>();
      for (engine::Collider* c : rb->Owner().GetComponentsInChildren<engine::Collider>()) {
        if (c->IsTrigger() || c->AttachedBody() != rb || !c->Enabled()) continue;
        const engine::Transform& t = c->Owner().Transform();
        const btTransform pose = ToBt(t.TransformPoint(c->Describe().center), t.rotation());
        compound->addChildShape(bodyPose.inverse() * pose, ShapeOf(*c, t.lossyScale()));
      }
      if (compound->getNumChildShapes() == 0) continue;
      btCompoundShape* shape = compound.get();
      shapes.push_back(std::move(compound));
      if (!rb->IsKinematic()) iterations = std::max(iterations, rb->SolverIterations());
      btRigidBody* body = Add(shape, bodyPose, rb);
      const engine::Vector3 v = rb->Velocity(), w = rb->AngularVelocity();
      Body copy{body, bodyPose, btVector3(v.x, v.y, v.z), btVector3(w.x, w.y, w.z), body->getActivationState()};
      (rb->IsKinematic() ? kinematic : dynamic).push_back(copy);
    }
    world.getSolverInfo().m_numIterations = iterations;
  }

  btRigidBody* Add(btCollisionShape* shape, const btTransform& pose, engine::RigidBody* rb) {
    const bool moving = rb && !rb->IsKinematic();
    const float mass = moving ? rb->Mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (moving) shape->calculateLocalInertia(mass, inertia);
    states.push_back(std::make_unique<btDefaultMotionState>(pose));
    btRigidBody::btRigidBodyConstructionInfo info(mass, states.back().get(), shape, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* body = bodies.back().get();
    if (rb && rb->IsKinematic()) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (moving) {
      const engine::Vector3 v = rb->Velocity(), w = rb->AngularVelocity();
      body->setLinearVelocity(btVector3(v.x, v.y, v.z));
      body->setAngularVelocity(btVector3(w.x, w.y, w.z));
      body->setDamping(std::min(1.0f, rb->LinearDamping()), std::min(1.0f, rb->AngularDamping()));
      // The game's sleep thresholds: mass-normalised kinetic energy, per axis kind.
      const float energy = std::max(engine::PhysicsWorld::Current().SleepThreshold(), 0.0f);
      const float lin = std::sqrt(2.0f * energy);
      const float inertiaMax = std::max({inertia.x(), inertia.y(), inertia.z()});
      body->setSleepingThresholds(lin, inertiaMax > 0 ? std::sqrt(2.0f * energy * mass / inertiaMax) : lin);
      if (!rb->UseGravity()) body->setGravity(btVector3(0, 0, 0));
    }
    world.addRigidBody(body);
    if (rb && rb->IsSleeping()) {
      body->setActivationState(ISLAND_SLEEPING);
    } else if (rb && rb->IsKinematic()) {
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    return body;
  }

  // The tables go on moving as they moved when copied.
  void MoveKinematic(float dt) {
    for (Body& b : kinematic) {
      btTransform next;
      btTransformUtil::integrateTransform(b.body->getWorldTransform(), b.velocity, b.angular, dt, next);
      b.body->getMotionState()->setWorldTransform(next);
    }
  }

  engine::PhysicsWorld::Activity Activity() {
    engine::PhysicsWorld::Activity a;
    for (const Body& b : dynamic) a.activeBodies += b.body->isActive() ? 1 : 0;
    a.manifolds = dispatcher.getNumManifolds();
    return a;
  }

  // Back to the copied moment, so the scene never runs down to rest.
  void Reset() {
    for (Body& b : dynamic) {
      b.body->setWorldTransform(b.pose);
      b.body->getMotionState()->setWorldTransform(b.pose);
      b.body->setLinearVelocity(b.velocity);
      b.body->setAngularVelocity(b.angular);
      b.body->clearForces();
      b.body->forceActivationState(b.activation);
      b.body->setDeactivationTime(0);
    }
    for (Body& b : kinematic) {
      b.body->setWorldTransform(b.pose);
      b.body->getMotionState()->setWorldTransform(b.pose);
    }
  }

  void Step(float dt) {
    MoveKinematic(dt);
    world.stepSimulation(dt, 0, dt);
  }

  ~BareWorld() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }
};

// One timed bare step, on its own like TimedFrame.
[[gnu::noinline]] void TimedBareStep(BareWorld& world, float dt) { world.Step(dt); }

void BM_BusiestLevelBulletAlone(benchmark::State& state) {
  GameRig rig(1);
  const int level = BusiestLevel(rig);
  rig.Load(level);
  PlayToFirstBall(rig);
  // A copy after every shot of a play, each stepped as the game steps until its next shot:
  // the bare world works on the bodies the game works on at that point of the play (the new
  // ball, what earlier balls knocked over, the shards of what broke), not on one moment's, and
  // takes the game's steps, whose length follows the slow motion of a break (so a played
  // second can hold more than the fixed step's 50), not 50 fixed steps a second.
  struct Window {
    std::unique_ptr<BareWorld> copy;
    std::vector<float> steps;  // the game's steps until its next shot, in order
    int frames = 0;
  };
  std::vector<Window> windows;
  const int recorder = rig.runtime->AddPhysicsHook(1 << 20, [&windows](float dt) {
    if (!windows.empty()) windows.back().steps.push_back(dt);
  });
  for (int f = 0; f < FramesPerPlay - 1; ++f) {
    const bool shot = f % FramesPerShot == 0;
    if (shot) rig.Shoot();
    rig.Step();
    if (!windows.empty()) ++windows.back().frames;
    if (shot) windows.push_back(Window{std::make_unique<BareWorld>(*rig.runtime), {}, 0});
  }
  rig.runtime->RemoveHook(recorder);
  std::erase_if(windows, [](const Window& w) { return w.steps.empty(); });
  ActivityMean activity;
  std::size_t bodies = 0, steps = 0;
  int frames = 0;
  for (Window& w : windows) {
    for (float dt : w.steps) {
      w.copy->Step(dt);
      const engine::PhysicsWorld::Activity a = w.copy->Activity();
      activity.Add(a.activeBodies, a.manifolds);
    }
    bodies = std::max(bodies, w.copy->bodies.size());
    steps += w.steps.size();
    frames += w.frames;
  }
  double played = 0;  // seconds of the game's play the steps taken stand for
  std::size_t current = windows.size() - 1, next = 0;
  for (auto _ : state) {
    if (next == windows[current].steps.size()) {
      state.PauseTiming();
      current = (current + 1) % windows.size();
      next = 0;
      windows[current].copy->Reset();
      state.ResumeTiming();
    }
    const Window& w = windows[current];
    TimedBareStep(*w.copy, w.steps[next++]);
    played += w.frames * FrameSeconds / static_cast<double>(w.steps.size());
  }
  state.counters["level"] = level;
  state.counters["bodies"] = static_cast<double>(bodies);
  state.counters["copies"] = static_cast<double>(windows.size());
  state.counters["steps_per_frame"] = static_cast<double>(steps) / std::max(1, frames);
  activity.Report(state);
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}

// Keeps each benchmark's rate (the median of its repetitions when repeated), so the run ends
// with their ratios.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> rates;
  std::map<std::string, double> medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("sim_s_per_wall_s");
      if (it == run.counters.end()) continue;
      if (run.run_type == Run::RT_Iteration) rates[run.run_name.function_name] = it->second;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians[run.run_name.function_name] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Rate(const std::string& name) const {
    if (const auto m = medians.find(name); m != medians.end()) return m->second;
    const auto r = rates.find(name);
    return r != rates.end() ? r->second : 0.0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // QV_BENCH_ITERATIONS=N runs each for exactly N frames (steps for the bare copy), so two
  // builds' instruction counts cover the same frames of the play (the iterations the library
  // chooses follow the timing, and the frames of a play differ in cost).
  const char* fixed = std::getenv("QV_BENCH_ITERATIONS");
  const long long iterations = fixed ? std::atoll(fixed) : 0;
  for (auto [name, fn] : {std::pair{"BM_BusiestLevelGameFrame", &BM_BusiestLevelGameFrame},
                          std::pair{"BM_BusiestLevelGameFrameWithUi", &BM_BusiestLevelGameFrameWithUi},
                          std::pair{"BM_BusiestLevelBulletAlone", &BM_BusiestLevelBulletAlone}}) {
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMicrosecond);
    if (iterations > 0) b->Iterations(iterations);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RateReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double game = reporter.Rate("BM_BusiestLevelGameFrame");
  const double bare = reporter.Rate("BM_BusiestLevelBulletAlone");
  const double withUi = reporter.Rate("BM_BusiestLevelGameFrameWithUi");
  if (game > 0 && bare > 0) {
    std::printf("game frame / mid-play bare physics: %.2fx the time per second of play\n", bare / game);
  }
  if (game > 0 && withUi > 0) {
    std::printf("game frame with its UI / without: %.2fx the time per second of play\n", game / withUi);
  }
  benchmark::Shutdown();
  return 0;
}
