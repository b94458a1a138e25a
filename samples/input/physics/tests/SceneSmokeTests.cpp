// Every scene of the family through the samples' one smoke test (harness/testing/SceneSmoke.h):
// its built-in scripts pass their checks, and it runs as the runner's smoke run plays it. And
// each sample component alone stays harmless.
#include "samples/input/harness/testing/SceneSmoke.h"
#include "samples/input/physics/BuildingAndPuzzle.h"
#include "samples/input/physics/DiceSamples.h"
#include "samples/input/physics/InventoryAndSorting.h"
#include "samples/input/physics/PhysicsSamples.h"
#include "samples/input/physics/SlingshotSamples.h"
#include "samples/input/physics/ThrowingSamples.h"
#include "samples/input/physics/TrajectoryVisualizer.h"

namespace {

constexpr Samples::Testing::SmokeFamily Physics{&RegisterPhysicsSamples, "physics"};

}  // namespace

QV_SAMPLE_SCENE_SMOKE(Physics);

namespace {

using namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples;

// Each sample component alone on a bare object (no body, drag or throw component, zone or
// renderer): its operations and handlers do nothing harmful and nothing is logged.
TEST(PhysicsSampleRobustnessTest, ComponentsWithoutTheirPartsStayHarmless) {
  Samples::SampleCatalog catalog;
  RegisterPhysicsSamples(catalog);
  Samples::SampleRun run(*catalog.Find("PhysicsBuilding"));
  auto bare = [](const char* name) -> engine::Object& { return engine::Object::Create(name); };
  auto& block = bare("BareBlock").AddComponent<BuildingBlock>();
  auto& piece = bare("BarePiece").AddComponent<PuzzlePiece>();
  auto& item = bare("BareItem").AddComponent<InventoryItem>();
  auto& slot = bare("BareSlot").AddComponent<InventorySlot>();
  auto& bin = bare("BareBin").AddComponent<SortingBin>();
  auto& ball = bare("BareBall").AddComponent<ThrowableBall>();
  auto& meter = bare("BareMeter").AddComponent<PowerMeterUI>();
  auto& die = bare("BareDie").AddComponent<ThrowableDice>();
  auto& bird = bare("BareBird").AddComponent<SlingshotBird>();
  auto& aim = bare("BareAim").AddComponent<SlingshotIndicator>();
  auto& path = bare("BarePath").AddComponent<TrajectoryVisualizer>();
  meter._throwable = {};
  run.Step(2);
  block.OnDragStart();
  block.OnDragEnd();
  block.ApplyForce({1, 0, 0}, engine::ForceMode::Impulse);
  block.ResetBlock({});
  piece.OnDragging({});
  piece.OnDragEnd();
  piece.ForceSolve();
  item.OnPickup();
  item.OnDrop();
  slot.PlaceItem(item);
  slot.EjectItem(item);
  bin.HandleDropAccepted(item.Owner());
  ball.HandlePickedUp();
  ball.HandleThrown();
  ball.ResetBall({});
  die.HandleThrown();
  die.ResetDice({});
  bird.HandleThrown();
  bird.ActivateAbility();
  aim.HandlePullStart();
  aim.HandleRelease();
  path.Activate();
  path.ForceUpdate();
  run.Step(120);
  const Samples::SampleReport report = run.Report();
  EXPECT_TRUE(report.Passed()) << report.Text();
}

}  // namespace
