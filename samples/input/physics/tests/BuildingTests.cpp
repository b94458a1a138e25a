// The tower blocks' grid snap, score, settling, fall and collapse notices and lock, and the
// jigsaw's near and solve distances, time bonus, counting rules and hint.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "samples/input/physics/BuildingAndPuzzle.h"
#include "samples/input/physics/tests/PhysicsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::PhysicsInteraction;
using namespace CoreModules::InputManagerSystem::PhysicsInteraction::Examples;
using physicstest::Scene;
using physicstest::Vector3;

// Snapping works to the nearest multiple of the grid step, and a tie goes to the even multiple:
// 2.5 becomes 2, 3.5 becomes 4 and -1.5 becomes -2. Ordinary half-up rounding would fail the first
// three rows.
TEST(BuildingBlockTest, ADropSnapsToTheGridWithHalvesGoingToTheEvenStep) {
  struct Case {
    Vector3 at;
    float grid;
    // With this set the height is left as dropped, which is why 3.7 and 0.2 come back unchanged
    // while 3.5 in the third row becomes 4.
    bool xzOnly;
    Vector3 snapped;
  };
  // With a step of 0.5, 1.2 is 2.4 steps and goes to 2 steps, or 1.0, and -0.7 is -1.4 steps and
  // goes to -1 step, or -0.5.
  const std::vector<Case> cases = {
      {{2.5f, 3.7f, -1.5f}, 1.0f, true, {2.0f, 3.7f, -2.0f}},
      {{3.5f, 0.2f, 0.49f}, 1.0f, true, {4.0f, 0.2f, 0.0f}},
      {{2.5f, 3.5f, -1.5f}, 1.0f, false, {2.0f, 4.0f, -2.0f}},
      {{1.2f, 1.0f, -0.7f}, 0.5f, true, {1.0f, 1.0f, -0.5f}},
      {{1.2f, 1.0f, -0.7f}, 0.0f, true, {1.2f, 1.0f, -0.7f}},  // a broken step leaves the drop alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    const Vector3 s = BuildingBlock::Snap(c.at, c.grid, c.xzOnly);
    EXPECT_NEAR(s.x, c.snapped.x, 1e-5f);
    EXPECT_NEAR(s.y, c.snapped.y, 1e-5f);
    EXPECT_NEAR(s.z, c.snapped.z, 1e-5f);
  }
}

TEST(BuildingBlockTest, TheHeightBonusCountsWholeUnitsStrictlyAboveTheThreshold) {
  Scene scene("PhysicsBuilding");
  auto& block = scene.On<BuildingBlock>("Block1");
  // The scores fit 10 points plus 5 for each whole unit above a height of 5: 7.2 is 2.2 above and
  // earns 10 + 2 * 5 = 20, 5.9 has no whole unit yet, and 6.0 is just enough for 15.
  for (auto [height, score] : std::vector<std::pair<float, int>>{{7.2f, 20}, {5.0f, 10}, {5.9f, 10}, {6.0f, 15}, {0.5f, 10}}) {
    SCOPED_TRACE(height);
    EXPECT_EQ(block.ScoreAtHeight(height), score);
  }
}

TEST(BuildingBlockTest, AKnockedBlockReportsTheCollapseAndIsPlacedAgainOnceStill) {
  Scene scene("PhysicsBuilding");
  auto& block = scene.On<BuildingBlock>("Block2");
  // The handlers are called directly, so the block is picked up and let go where it stands, with
  // no pointer involved.
  block.OnDragStart();
  block.OnDragEnd();
  scene.Seconds(1.0f);
  // The knock only means something for a block that has already settled, so the test stops here if
  // it has not.
  ASSERT_EQ(block.State(), BuildingBlock::BlockState::Stacked);
  ASSERT_EQ(scene.Probes().Count("BlockPlaced"), 1);
  // The push goes to the body, not through the block's own methods, so the block has to notice the
  // motion by itself on the next step.
  block.Owner().GetComponent<engine::RigidBody>()->SetVelocity({2.0f, 0.0f, 0.0f});
  scene.Step(1);
  EXPECT_EQ(scene.Probes().Count("TowerCollapse"), 1);
  EXPECT_EQ(block.State(), BuildingBlock::BlockState::Falling);
  // Three seconds give the sliding block time to come to rest, and settling again reports a second
  // placement without a second collapse.
  scene.Seconds(3.0f);
  EXPECT_EQ(scene.Probes().Count("BlockPlaced"), 2);
  EXPECT_EQ(scene.Probes().Count("TowerCollapse"), 1);
  scene.ExpectClean();
}

TEST(BuildingBlockTest, ABlockBelowItsStartHeightReportsTheFallEveryFrameUntilItSettles) {
  Scene scene("PhysicsBuilding");
  auto& block = scene.On<BuildingBlock>("Block3");
  block.OnDragStart();
  block.OnDragEnd();
  block.Transform().SetPosition({-4.0f, -2.0f, -2.0f});  // pushed through the floor's edge region
  auto* body = block.Owner().GetComponent<engine::RigidBody>();
  body->SetKinematic(true);  // held there, still
  scene.Step(10);
  const int fell = scene.Probes().Count("BlockFell");
  // Ten frames must give at least nine reports; the one frame of slack keeps the test from
  // depending on the exact frame in which reporting starts.
  EXPECT_GE(fell, 9);
  // Settling depends on stillness and not on height: the block is held below its start and still
  // ends up stacked.
  scene.Seconds(1.0f);
  EXPECT_EQ(block.State(), BuildingBlock::BlockState::Stacked);
  // The count is taken after settling, so the next ten frames would show up in it if the reports
  // went on.
  const int afterSettle = scene.Probes().Count("BlockFell");
  scene.Step(10);
  EXPECT_EQ(scene.Probes().Count("BlockFell"), afterSettle) << "a settled block is not falling";
}

TEST(BuildingBlockTest, ALockedBlockIgnoresForcesAndPickUps) {
  Scene scene("PhysicsBuilding");
  auto& block = scene.On<BuildingBlock>("Block1");
  block.LockBlock();
  block.ApplyForce({0.0f, 100.0f, 0.0f}, engine::ForceMode::Impulse);
  EXPECT_EQ(block.State(), BuildingBlock::BlockState::Locked);
  // The drag starts on the block at x = -4 and ends at x = 0, so a block that could be picked up
  // would have moved four units.
  scene.Play(physicstest::SampleScript().Drag(physicstest::Screen(-4, 2), physicstest::Screen(0, 2), 0.5f).Wait(0.5f));
  EXPECT_EQ(block.State(), BuildingBlock::BlockState::Locked);
  EXPECT_NEAR(block.Transform().position().x, -4.0f, 1e-3f);
  block.UnlockBlock();
  // No frame runs between the impulse and the check, so an unlocked block must change state inside
  // ApplyForce itself.
  block.ApplyForce({1.0f, 0.0f, 0.0f}, engine::ForceMode::Impulse);
  EXPECT_EQ(block.State(), BuildingBlock::BlockState::Falling);
}

TEST(PuzzlePieceTest, NearAtTwiceTheSnapDistanceAndSolvedAtTheSnapDistance) {
  struct Case {
    float offset;
    bool nearAfterDrag;
    bool solvedAfterDrop;
  };
  // The rows fit a snap distance of 0.5 and a near distance of 1.0, both inclusive: 1.0 is near
  // but not solved, 0.5 is both, and 1.01 is neither.
  for (const Case& c : {Case{1.0f, true, false}, Case{0.5f, true, true}, Case{1.01f, false, false}, Case{0.2f, true, true}}) {
    SCOPED_TRACE(c.offset);
    // A new scene for each row starts with an unsolved piece and no recorded notices, so the
    // counts below belong to this row alone.
    Scene scene("PhysicsPuzzle");
    auto& piece = scene.On<PuzzlePiece>("Piece_02");
    // The offset is added to x = 3, the piece's right place, so it is also the distance to it. 3 +
    // 1.0 and 3 + 0.5 are exact in float, which lets the two limits be tested without rounding.
    piece.Transform().SetPosition({3.0f + c.offset, 0.5f, 0.0f});
    piece.OnDragging({});
    EXPECT_EQ(piece.IsNearCorrect(), c.nearAfterDrag);
    EXPECT_EQ(scene.Probes().Count("NearCorrect"), c.nearAfterDrag ? 1 : 0);
    piece.OnDragEnd();
    EXPECT_EQ(piece.IsSolved(), c.solvedAfterDrop);
  }
}

TEST(PuzzleManagerTest, TheLastPieceAddsTheTimeBonusOfWhatIsLeft) {
  Scene scene("PhysicsPuzzle");
  auto& manager = scene.Find<PuzzleManager>();
  // The limit has to be in place before StartPuzzle for this game to run on it.
  manager._timeLimit = 60.0f;
  manager.StartPuzzle();
  // Each hint solves one piece, so these two leave the last of the three for the moment when the
  // bonus is measured.
  manager.UseHint();
  manager.UseHint();
  // The time left is chosen to give 123.5 bonus points, midway between two whole numbers. A clock
  // error of 0.005 s moves that by only 0.05, so frame rounding cannot change the floor of 123.
  scene.Seconds(47.65f);  // 12.35 s left
  manager.UseHint();
  ASSERT_EQ(scene.Probes().Count("PuzzleCompleted"), 1);
  EXPECT_NEAR(manager.RemainingTime(), 12.35, 0.005);
  EXPECT_EQ(manager.TotalScore(), 423) << "300 for the pieces and floor(123.5)";
  EXPECT_EQ(scene.Probes().Last("PuzzleCompleted")->value, 423.0);
  EXPECT_FALSE(manager.IsPlaying());
}

TEST(PuzzleManagerTest, PiecesSolvedOutsideAGameAreNotCounted) {
  Scene scene("PhysicsPuzzle");
  auto& manager = scene.Find<PuzzleManager>();
  manager.UseHint();  // before the start
  EXPECT_EQ(manager.SolvedCount(), 0);
  manager._timeLimit = 1.0f;
  manager.StartPuzzle();
  // Running 0.1 s past the limit of one second makes sure that the time has ended before the next
  // hint.
  scene.Seconds(1.1f);
  EXPECT_EQ(scene.Probes().Count("TimeUp"), 1);
  manager.UseHint();  // after the time is up
  EXPECT_EQ(manager.SolvedCount(), 0);
  EXPECT_EQ(scene.Probes().Count("PieceCounted"), 0);
  // Both hints solved a piece although neither was counted, and starting the game in between did
  // not undo the first one.
  EXPECT_TRUE(scene.On<PuzzlePiece>("Piece_01").IsSolved());
  EXPECT_TRUE(scene.On<PuzzlePiece>("Piece_02").IsSolved());
}

TEST(PuzzleManagerTest, AnEmptyPuzzleIsCompleteWithNoProgress) {
  Scene scene("PhysicsPuzzle");
  auto& manager = scene.Find<PuzzleManager>();
  manager._puzzlePieces.clear();
  EXPECT_TRUE(manager.IsCompleted());
  // With no pieces the share solved would be 0 / 0, and a NaN would fail this comparison, so the
  // empty case needs its own answer of 0.
  EXPECT_EQ(manager.Progress(), 0.0f);
}

TEST(PuzzleManagerTest, AGoneManagerLeavesThePiecesWithoutItsHandlers) {
  Scene scene("PhysicsPuzzle");
  auto& piece = scene.On<PuzzlePiece>("Piece_03");
  // Other listeners may be attached as well, so only the difference of one is checked, not the
  // total.
  const std::size_t before = piece.OnPieceSolved.Count();
  engine::Object::Destroy(scene.Find<PuzzleManager>().Owner());
  // The check waits for a step after Destroy, so the manager's handlers need only be gone by then.
  scene.Step(1);
  EXPECT_EQ(piece.OnPieceSolved.Count(), before - 1);
  piece.ForceSolve();  // nothing reaches the destroyed manager
  scene.Step(30);
  EXPECT_TRUE(piece.IsSolved());
  scene.ExpectClean();
}

TEST(PuzzleManagerTest, ResetReturnsEveryPieceToTheTableFreeAgain) {
  Scene scene("PhysicsPuzzle");
  auto& manager = scene.Find<PuzzleManager>();
  manager.StartPuzzle();
  // One solved piece gives the reset something to undo; on an untouched puzzle the checks on
  // solved state would pass by themselves.
  manager.UseHint();
  manager.ResetPuzzle();
  EXPECT_EQ(manager.SolvedCount(), 0);
  EXPECT_FALSE(manager.IsPlaying());
  for (const char* name : {"Piece_01", "Piece_02", "Piece_03"}) {
    auto& piece = scene.On<PuzzlePiece>(name);
    EXPECT_FALSE(piece.IsSolved());
    const Vector3 p = piece.Transform().position();
    // The height is exact, while x and z need only lie within 5 units of the centre, so the test
    // does not rely on where on the table a piece lands.
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(std::abs(p.x), 5.0f);
    EXPECT_LE(std::abs(p.z), 5.0f);
    EXPECT_TRUE(piece.Owner().GetComponent<PhysicsDraggable>()->Enabled());
  }
}

}  // namespace
