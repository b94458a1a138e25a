// The 3D physics step: N boxes resting on a table, stepped through the engine's world and
// the same scene stepped with Bullet directly (same solver settings), the same step with a
// collision handler on every box and on the table (a contact notice per pair and step), plus
// the allocations of scene queries. The boxes are kept awake so every step does the full
// contact work.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kSpacing = 1.5f;

engine::Vector3 GridPosition(int i, int n) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const float x = (static_cast<float>(i % side) - 0.5f * static_cast<float>(side)) * kSpacing;
  const float z = (static_cast<float>(i / side) - 0.5f * static_cast<float>(side)) * kSpacing;
  return engine::Vector3(x, 0.5f, z);
}

float TableHalfSize(int n) { return 0.5f * kSpacing * std::ceil(std::sqrt(static_cast<float>(n))) + 2.0f; }

// Hears every contact notice, as the game's objects do.
class StayCounter final : public engine::Component, public engine::ICollisionHandler {
 public:
  std::uint64_t stays = 0;
  void OnCollisionStay(const engine::Collision& c) override { stays += c.contacts.size(); }
};

struct LayerScene {
  engine::Runtime rt;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Current();

  explicit LayerScene(int n, bool handlers = false) {
    world.SetSleepThreshold(0.0f);
    world.SetSimulationMode(engine::SimulationMode::Script);
    const float half = TableHalfSize(n);
    engine::Object& table = engine::Object::Create("Table");
    table.SetLayer(7);
    table.Transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    table.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(2 * half, 1, 2 * half));
    if (handlers) table.AddComponent<StayCounter>();
    for (int i = 0; i < n; ++i) {
      engine::Object& box = engine::Object::Create("Box");
      box.SetLayer(6);
      box.Transform().SetPosition(GridPosition(i, n));
      box.AddComponent<engine::BoxCollider>();
      box.AddComponent<engine::RigidBody>();
      if (handlers) box.AddComponent<StayCounter>();
    }
    for (int i = 0; i < 30; ++i) world.Simulate(kStep);  // settle the contacts
  }
};

struct BulletScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::unique_ptr<btBoxShape> tableShape;
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit BulletScene(int n) {
    const float half = TableHalfSize(n);
    tableShape = std::make_unique<btBoxShape>(btVector3(half, 0.5f, half));
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = engine::PhysicsWorld::DefaultSolverIterationCount;
    auto add = [&](btCollisionShape* shape, float mass, const btVector3& at) {
      btVector3 inertia(0, 0, 0);
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
      info.m_startWorldTransform.setOrigin(at);
      info.m_friction = 0.7746f;  // Bullet multiplies: 0.6 combined, like the engine's default
      auto body = std::make_unique<btRigidBody>(info);
      body->setSleepingThresholds(0, 0);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    };
    add(tableShape.get(), 0.0f, btVector3(0, -0.5f, 0));
    for (int i = 0; i < n; ++i) {
      const engine::Vector3 p = GridPosition(i, n);
      add(&boxShape, 1.0f, btVector3(p.x, p.y, p.z));
    }
    for (int i = 0; i < 30; ++i) world.stepSimulation(kStep, 0, kStep);
  }
  ~BulletScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

// One timed step each, in functions of their own so a profiler can take the timed steps alone
// (callgrind's --toggle-collect='*TimedEngineStep*' or '*TimedBulletStep*').
[[gnu::noinline]] void TimedEngineStep(engine::PhysicsWorld& world) { world.Simulate(kStep); }
[[gnu::noinline]] void TimedBulletStep(btDiscreteDynamicsWorld& world) { world.stepSimulation(kStep, 0, kStep); }

void BM_StepEngineLayer(benchmark::State& state) {
  LayerScene scene(static_cast<int>(state.range(0)));
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) TimedEngineStep(scene.world);
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// Every pair sends its stay notice to both sides each step: after warm-up nothing is allocated.
void BM_StepWithCollisionHandlers(benchmark::State& state) {
  LayerScene scene(static_cast<int>(state.range(0)), true);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) scene.world.Simulate(kStep);
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepWithCollisionHandlers)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_StepBulletDirect(benchmark::State& state) {
  BulletScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) TimedBulletStep(scene.world);
}

// Every query kind the game runs each physics step, into fixed buffers.
void BM_QueriesAllocateNothing(benchmark::State& state) {
  LayerScene scene(256);
  engine::PhysicsWorld& w = scene.world;
  std::array<engine::RaycastHit, 32> hits;
  std::array<engine::Collider*, 16> overlaps;
  engine::RaycastHit hit;
  engine::Collider* a = engine::Runtime::Current().FindFirst<engine::BoxCollider>();
  const std::uint64_t objectMask = engine::Layers::Bit(6);
  int queries = 0;
  auto run = [&] {
    int found = 0;
    found += w.Raycast(engine::Vector3(-20, 0.5f, 0.2f), engine::Vector3::right(), hit) ? 1 : 0;
    found += w.RaycastAll(engine::Vector3(-20, 0.5f, 0.2f), engine::Vector3::right(), hits, 40.0f);
    found += w.SphereCastAll(engine::Vector3(-20, 0.5f, 0.4f), 0.26f, engine::Vector3::right(), hits, 40.0f,
                             static_cast<std::uint32_t>(objectMask));
    found += w.OverlapSphere(engine::Vector3(0, 0.5f, 0), 2.0f, overlaps);
    found += w.OverlapBox(engine::Vector3(0, 1.2f, 0), engine::Vector3(2, 0.175f, 2), overlaps,
                          engine::Quaternion::Euler(0, 30, 0));
    engine::Vector3 dir;
    float depth = 0;
    found += w.ComputePenetration(*a, a->Owner().Transform().position() + engine::Vector3(0.3f, 0, 0),
                                  engine::Quaternion::identity(), *a, a->Owner().Transform().position(),
                                  engine::Quaternion::identity(), dir, depth)
                 ? 1
                 : 0;
    benchmark::DoNotOptimize(found);
  };
  run();  // buffers inside the world reach their working size
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    run();
    queries += 6;
  }
  state.counters["allocs/query"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / std::max(queries, 1));
}
BENCHMARK(BM_QueriesAllocateNothing);

}  // namespace

int main(int argc, char** argv) {
  // QV_BENCH_ITERATIONS=N steps the engine layer and Bullet alone exactly N times each, so a
  // profiler's counts of two builds cover the same steps.
  const char* fixed = std::getenv("QV_BENCH_ITERATIONS");
  const long long iterations = fixed ? std::atoll(fixed) : 0;
  for (auto [name, fn] : {std::pair{"BM_StepEngineLayer", &BM_StepEngineLayer},
                          std::pair{"BM_StepBulletDirect", &BM_StepBulletDirect}}) {
    benchmark::internal::Benchmark* b =
        benchmark::RegisterBenchmark(name, fn)->Arg(30)->Arg(150)->Arg(400)->Unit(benchmark::kMicrosecond);
    if (iterations > 0) b->Iterations(iterations);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
