// The drag samples: building placement on the grid, the inventory's stack rules, playing
// cards and the jigsaw's snap, turn and lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "samples/input/selection/DragInventoryAndCards.h"
#include "samples/input/selection/DraggableBuildingPlacer.h"
#include "samples/input/selection/DraggablePuzzlePiece.h"
#include "samples/input/selection/tests/SelectionTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using engine::Key;
using selectiontest::Scene;
using selectiontest::SampleScript;
using selectiontest::Vector2;
using selectiontest::Vector3;

// --- placement -------------------------------------------------------------------------------

constexpr float kCell = 32.0f;  // screen pixels per grid cell in the scene
// Screen points pressed to pick up the two buttons. The second lies 50 pixels right of and above
// the anchored position (1130, 40) that a refused drag must restore.
const Vector2 kButton0{1050, 90}, kButton1{1180, 90};
Vector2 CellPixel(int x, int y) { return {kCell * static_cast<float>(x), kCell * static_cast<float>(y)}; }

// Rounding comes before clamping. -2.5 rounds to -2 and is clamped to 0, and 19.5 rounds to 20 and
// is clamped to 19, the last index. 2.5 and 3.5 go to 2 and 4 because a half goes to the even
// neighbour.
TEST(GridManagerTest, PointsMapToTheNearestCellWithHalvesToEvenAndClampIntoTheGrid) {
  Scene scene("DragPlacement");
  auto& grid = scene.Find<GridManager>();
  struct Case {
    Vector3 world;
    GridCell cell;
  };
  for (const Case& c : {Case{{2.5f, 0, 0}, {2, 0}}, Case{{3.5f, 0, 0}, {4, 0}}, Case{{-2.5f, 7.4f, 5}, {0, 7}},
                        Case{{100, -100, 0}, {19, 0}}, Case{{4.6f, 19.5f, 0}, {5, 19}}}) {
    const GridCell got = grid.WorldToGrid(c.world);
    EXPECT_EQ(got.x, c.cell.x) << c.world.x;
    EXPECT_EQ(got.y, c.cell.y) << c.world.y;
  }
  struct Area {
    GridCell start, size;
    bool available;
  };
  // A 2 by 2 area starting at 19 would need column 20, so it is refused, while one starting at 18
  // ends exactly on the last cell. A size of 0 covers no cell, so that area counts as available
  // even from a start outside the grid.
  for (const Area& a : {Area{{19, 3}, {2, 2}, false}, Area{{18, 18}, {2, 2}, true}, Area{{-1, 0}, {2, 2}, false},
                        Area{{30, 30}, {0, 2}, true}}) {
    EXPECT_EQ(grid.IsAreaAvailable(a.start, a.size), a.available) << a.start.x << "," << a.start.y;
  }
  // One cell is one world unit with cell (0, 0) at the origin, so the indices come back unchanged
  // as coordinates on the z = 0 plane.
  EXPECT_EQ(grid.GridToWorld({3, 4}), Vector3(3, 4, 0));
}

// Each case gets a fresh scene and has two phases. The drag is first held over the target to read
// the preview, then released to see whether the building is placed or the button slides back.
TEST(DragPlacementTest, ThePreviewIsTintedByTheCellsTheRockAndTheCost) {
  struct Case {
    const char* what;
    int goldCost;
    GridCell firstHouse;  // placed before, (-1, -1) for none
    GridCell target;
    bool preview, valid;
  };
  // A house covers 2 by 2 cells from its anchor. One at (4, 4) takes 4 and 5 on both axes, so (5,
  // 5) overlaps and (6, 4) just clears it. At (16, 16) the covered cells are 16 and 17, free of
  // the rock, yet the drop is refused because the physical check uses a box about the anchor that
  // reaches below it.
  const std::vector<Case> cases = {
      {"a free spot", 100, {-1, -1}, {8, 8}, true, true},
      {"overlapping a placed house", 100, {4, 4}, {5, 5}, true, false},
      {"beside a placed house", 100, {4, 4}, {6, 4}, true, true},
      {"the second column outside the grid", 100, {-1, -1}, {19, 3}, true, false},
      {"the rock inside the box about the anchor", 100, {-1, -1}, {14, 14}, true, false},
      {"the rock under the box but outside the covered cells", 100, {-1, -1}, {16, 16}, true, false},
      {"clear of the rock", 100, {-1, -1}, {12, 12}, true, true},
      {"too dear to pick up", 1001, {-1, -1}, {8, 8}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("DragPlacement");
    // The earlier house comes from the other button, because a successful placement removes the
    // button it came from and the second one is still needed below.
    if (c.firstHouse.x >= 0) scene.Play(SampleScript().Drag(kButton0, CellPixel(c.firstHouse.x, c.firstHouse.y), 0.3f).Wait(0.1f));
    engine::Object* button = scene.Named("HouseButton1");
    ASSERT_NE(button, nullptr);
    auto& placer = *button->GetComponent<DraggableBuildingPlacer>();
    // The cost has to be set before the press, since a building that is too dear is refused at
    // pickup and never gets a preview.
    placer._buildingData.goldCost = c.goldCost;
    // The final false leaves the pointer down, so the preview still exists when it is inspected.
    // The Up(0) further on ends this same drag.
    scene.Play(SampleScript().Drag(kButton1, CellPixel(c.target.x, c.target.y), 0.3f, 0, false));
    engine::Object* preview = placer.PreviewInstance().Get();
    ASSERT_EQ(preview != nullptr, c.preview);
    if (preview) {
      EXPECT_EQ(placer.CurrentGridPosition(), c.target);
      EXPECT_EQ(preview->Transform().position(), Vector3(static_cast<float>(c.target.x), static_cast<float>(c.target.y), 0));
      EXPECT_EQ(preview->GetComponent<engine::SpriteRenderer>()->color, c.valid ? placer._validColor : placer._invalidColor);
    }
    // The count is taken while the drag is still held, so the difference below holds only errors
    // raised by the release. A pickup that was refused has nothing to drop and must add none.
    const int errors = scene.Probes().SoundCount("error");
    scene.Play(SampleScript().Up(0).Wait(0.6f));
    // A placed building is recognised by its button being gone. After that the button pointer is
    // stale, which is why it is read again only in the case that was not valid.
    const bool built = scene.Named("HouseButton1") == nullptr;
    EXPECT_EQ(built, c.valid);
    EXPECT_EQ(scene.Probes().SoundCount("error") - errors, c.valid || !c.preview ? 0 : 1);
    if (!c.valid) {
      EXPECT_EQ(button->GetComponent<engine::UiRect>()->anchoredPosition(), Vector2(1130, 40));  // slid back
    }
    scene.ExpectClean();
  }
}

// The checks follow the animation in time: just after the drop, 0.2 seconds later while it is
// turning, and 0.4 seconds after that when it has settled.
TEST(DragPlacementTest, APlacedBuildingPopsInWithAWholeTurnAndTheCompletionSound) {
  Scene scene("DragPlacement");
  scene.Play(SampleScript().Drag(kButton0, CellPixel(4, 4), 0.3f));
  engine::Object* house = scene.Named("House");
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->Transform().position(), Vector3(4, 4, 0));
  auto& grid = scene.Find<GridManager>();
  // Cell (5, 5) is the corner of the footprint farthest from the anchor (4, 4), so this shows that
  // the house is registered beyond its anchor cell.
  EXPECT_EQ(grid.BuildingAt({5, 5}), house->GetHandle());
  EXPECT_LT(house->Transform().localScale().x, 0.5f);  // one frame into the pop-in
  scene.Seconds(0.2f);
  const float midway = house->Transform().eulerAngles().z;
  EXPECT_GT(std::fabs(midway), 20.0f);  // the spin really turns
  // The completion sound belongs to the end of the pop-in, so it must still be silent halfway
  // through.
  EXPECT_EQ(scene.Probes().SoundCount("buildComplete"), 0);
  scene.Seconds(0.4f);
  EXPECT_EQ(house->Transform().localScale(), Vector3(1, 1, 1));
  // A whole turn may be reported as 0, 360 or -360. Adding 360 and taking the remainder brings
  // each of them to 0.
  EXPECT_NEAR(std::fmod(house->Transform().eulerAngles().z + 360.0f, 360.0f), 0.0f, 1e-3f);
  EXPECT_EQ(scene.Probes().SoundCount("buildComplete"), 1);
  EXPECT_EQ(scene.Probes().SoundCount("place"), 1);
}

// --- inventory -------------------------------------------------------------------------------

const Vector2 kSlot[4] = {{150, 400}, {300, 400}, {450, 400}, {600, 400}};

// Answers null both for a slot that does not exist and for one that holds nothing, so callers must
// check before using the item.
DraggableInventoryItem* ItemIn(Scene& scene, int slot) {
  engine::Object* o = scene.Named("Slot" + std::to_string(slot));
  return o ? o->GetComponent<InventorySlot>()->GetItem() : nullptr;
}

// Reports an empty slot as 0, which lets a whole row of slots be compared with one list of
// numbers.
int QuantityIn(Scene& scene, int slot) {
  DraggableInventoryItem* item = ItemIn(scene, slot);
  return item ? item->GetItemData().quantity : 0;
}

// Slot 0 gets the quantity of the case, while slots 1 and 2 start with 50 and 5 and slot 3 starts
// empty. The item is inspected while it is held, then again after the drop.
TEST(DragInventoryTest, DropsStackMoveSplitSwapOrDiscard) {
  struct Case {
    const char* what;
    int quantity;  // of the item in slot 0
    bool shift;
    Vector2 to;
    std::vector<int> after;  // quantities in slots 0 to 3 (0: empty)
    const char* sound;
  };
  // A stack holds at most 99. Dropping 60 onto 50 moves 49 and leaves 11 behind. Splitting 7
  // carries 7 / 2 = 3 and leaves 4. Names are compared with their case, so the item in slot 2 is a
  // different one and changes places instead of stacking.
  const std::vector<Case> cases = {
      {"60 onto 50 fills the stack to 99 and keeps 11", 60, false, kSlot[1], {11, 99, 5, 0}, "drop"},
      {"10 onto 50 moves them all", 10, false, kSlot[1], {0, 60, 5, 0}, "drop"},
      {"into an empty slot moves the item", 60, false, kSlot[3], {0, 50, 5, 60}, "drop"},
      {"shift splits 7 into 4 and 3", 7, true, kSlot[3], {4, 50, 5, 3}, "drop"},
      {"a stack of 1 cannot be split: it moves", 1, true, kSlot[3], {0, 50, 5, 1}, "drop"},
      {"a name in another case swaps", 60, false, kSlot[2], {5, 50, 60, 0}, "swap"},
      {"back onto its own slot", 60, false, {170, 390}, {60, 50, 5, 0}, "drop"},
      {"outside the UI it is thrown away", 60, false, {640, 650}, {0, 50, 5, 0}, nullptr},
      {"over other UI it is refused", 60, false, {1000, 550}, {60, 50, 5, 0}, "error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("DragInventory");
    DraggableInventoryItem* item = ItemIn(scene, 0);
    ASSERT_NE(item, nullptr);
    // The quantity is written straight into the item's data, so the label has to be refreshed by
    // hand on the next line.
    item->MutableItemData().quantity = c.quantity;
    item->UpdateItemUI();
    SampleScript s;
    // Shift goes down before the press because the split is decided when the drag begins. It is
    // already checked below while the item is still held.
    if (c.shift) s.KeyDown(Key::LeftShift);
    s.Drag(kSlot[0], c.to, 0.3f, 0, false);
    scene.Play(s);
    EXPECT_EQ(item->IsSplittingStack(), c.shift && c.quantity > 1);
    engine::Object* icon = item->DragIcon().Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Transform().position(), Vector3(c.to.x, c.to.y, 0));
    if (item->IsSplittingStack()) {
      // The icon shows the carried half, rounded down: 3 for a stack of 7.
      EXPECT_EQ(icon->GetComponentInChildren<engine::UiText>()->text, std::to_string(c.quantity / 2));
    }
    // The pointer goes up before Shift does, so the key is still held when the drop is handled.
    SampleScript release;
    release.Up(0);
    if (c.shift) release.KeyUp(Key::LeftShift);
    scene.Play(release.Wait(0.5f));
    std::vector<int> after;
    for (int i = 0; i < 4; ++i) after.push_back(QuantityIn(scene, i));
    EXPECT_EQ(after, c.after);
    // A null sound means that the case makes no claim about sounds, as when an item is thrown
    // away.
    if (c.sound) {
      EXPECT_EQ(scene.Probes().SoundCount(c.sound), 1);
    }
    EXPECT_EQ(scene.Named("DragIcon"), nullptr);
    scene.ExpectClean();
  }
}

// Both conditions are needed: the item must be stackable and its quantity above 1. A quantity of 5
// that is not stackable therefore hides the label.
TEST(DragInventoryTest, TheQuantityLabelShowsOnlyForStacksAboveOne) {
  Scene scene("DragInventory");
  DraggableInventoryItem* item = ItemIn(scene, 0);
  ASSERT_NE(item, nullptr);
  engine::UiText* label = item->_quantityText.Get();
  struct Case {
    int quantity;
    bool stackable, shown;
  };
  for (const Case& c : {Case{60, true, true}, Case{2, true, true}, Case{1, true, false}, Case{5, false, false}}) {
    item->MutableItemData().quantity = c.quantity;
    item->MutableItemData().isStackable = c.stackable;
    item->UpdateItemUI();
    EXPECT_EQ(label->Owner().ActiveSelf(), c.shown) << c.quantity;
    // The text is compared only while the label is visible, so what a hidden label holds is left
    // open.
    if (c.shown) {
      EXPECT_EQ(label->text, std::to_string(c.quantity));
    }
  }
  EXPECT_EQ(DraggableInventoryItem::GetRarityColor(DraggableInventoryItem::Rarity::Epic), engine::Color(0.6f, 0, 1, 1));
}

// --- cards -----------------------------------------------------------------------------------

TEST(DragCardsTest, TheManaCostDecidesAtPickupAndTheLastTintStays) {
  struct Case {
    const char* what;
    int cost;
    bool played;
  };
  // Costs 10 and 11 sit on either side of the available mana, and a cost equal to it can still be
  // paid.
  for (const Case& c : {Case{"cost 10 is played", 10, true}, Case{"cost 11 bounces", 11, false}}) {
    SCOPED_TRACE(c.what);
    Scene scene("DragCards");
    auto* meteor = scene.Named("Meteor")->GetComponent<DraggablePlayCard>();
    // Set before the press, since the cost is judged when the card is picked up.
    meteor->_cardData->manaCost = c.cost;
    scene.Play(SampleScript().Drag({640, 120}, {640, 500}, 0.3f).Wait(0.8f));
    EXPECT_EQ(scene.Named("Meteor") == nullptr, c.played);
    EXPECT_EQ(scene.Probes().SoundCount("cardPlay"), c.played ? 1 : 0);
  }
  Scene scene("DragCards");
  engine::Object* fireball = scene.Named("Fireball");
  // The place among the siblings is noted before the drag, because picking up the card changes it
  // and the drop has to restore it.
  const int sibling = fireball->Transform().GetSiblingIndex();
  scene.Play(SampleScript().Drag({440, 120}, {640, 500}, 0.3f, 0, false));
  auto* card = fireball->GetComponent<DraggablePlayCard>();
  EXPECT_TRUE(card->IsOverBattlefield());
  EXPECT_TRUE(card->_glowEffect->ActiveSelf());
  EXPECT_TRUE(card->_playArrow->Enabled());
  EXPECT_EQ(card->_playArrow->style.startColor, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(fireball->Transform().GetSiblingIndex(), 1);  // drawn on top
  // The same held drag goes on from (640, 500) down to (640, 300), which is off the battlefield,
  // so the release there bounces the card. The wait lets it return before the state is read.
  scene.Play(SampleScript().MoveAlong(0, {640, 500}, {640, 300}, 0.2f).Up(0).Wait(0.5f));
  EXPECT_FALSE(card->IsOverBattlefield());
  EXPECT_EQ(fireball->GetComponent<engine::UiImage>()->color, card->_invalidDropColor);  // not reset by the drop
  EXPECT_FALSE(card->_glowEffect->ActiveSelf());
  EXPECT_FALSE(card->_playArrow->Enabled());
  EXPECT_EQ(fireball->Transform().GetSiblingIndex(), sibling);
  EXPECT_EQ(scene.Probes().SoundCount("cardError"), 1);
}

// --- jigsaw ----------------------------------------------------------------------------------

DraggablePuzzlePiece& Piece(Scene& scene, int id) {
  return *scene.Named("Piece" + std::to_string(id))->GetComponent<DraggablePuzzlePiece>();
}

TEST(DragPuzzleTest, APieceLocksStrictlyInsideTheSnapDistanceAndBelowFiveDegrees) {
  struct Case {
    float distance;
    float turnStep;  // one R press with this step before the drop (0: none)
    bool locks;
  };
  // Both limits are exclusive: 49 locks and 50 does not, 4.9 degrees locks and 5 does not. Each
  // limit is tried with the other value at 0, so only one of them can cause the miss.
  for (const Case& c : {Case{49, 0, true}, Case{50, 0, false}, Case{0, 4.9f, true}, Case{0, 5, false}, Case{30, 0, true}}) {
    // Folds both inputs into one trace number: a distance of 49 shows as 4900, and a turn of 4.9
    // as 4.9.
    SCOPED_TRACE(c.distance * 100 + c.turnStep);
    Scene scene("DragPuzzle");
    auto& piece = Piece(scene, 1);
    auto& board = scene.Find<PuzzleBoard>();
    if (c.turnStep > 0) {
      // Changing the step lets a single press of R turn the piece by exactly the error wanted. The
      // wait lets the turn finish before the drop is judged.
      piece._rotationSnapAngle = c.turnStep;
      scene.Play(SampleScript().Key(Key::R).Wait(0.3f));
    }
    // The piece is placed directly and the drop handler called by hand, so the distance is exact
    // and does not depend on pointer movement.
    piece.Transform().SetPosition(board.GridToWorldPosition(piece._correctGridPosition) + Vector3(0, c.distance, 0));
    piece.OnPieceDrop();
    EXPECT_EQ(piece.IsLocked(), c.locks);
    EXPECT_EQ(board.PlacedPiecesCount(), c.locks ? 1 : 0);
    EXPECT_EQ(scene.Probes().SoundCount("pieceMiss"), c.locks ? 0 : 1);
    EXPECT_EQ(piece._correctGlow->ActiveSelf(), c.locks);
    if (c.locks) {
      // Locking takes effect at once, but the piece still glides to its cell. Its position is
      // compared only after the glide.
      scene.Seconds(0.4f);
      EXPECT_EQ(piece.Transform().position(), board.GridToWorldPosition(piece._correctGridPosition));
    }
  }
}

// R reaches every loose piece, so both pieces turn together until one of them is locked.
TEST(DragPuzzleTest, REveryPressTurnsEachLoosePieceOneStepWrappingAt360) {
  Scene scene("DragPuzzle");
  auto& p2 = Piece(scene, 2);  // belongs at 90
  auto& p3 = Piece(scene, 3);  // belongs at 270
  const std::vector<float> expected = {90, 180, 270, 0};
  for (float angle : expected) {
    scene.Play(SampleScript().Key(Key::R).Wait(0.3f));
    EXPECT_EQ(p3.CurrentRotation(), angle);
    EXPECT_EQ(p3.CheckCorrectRotation(), angle == 270.0f);
    EXPECT_NEAR(std::fmod(p3.Transform().eulerAngles().z + 360.0f, 360.0f), angle, 1e-3f);
  }
  // Four presses have also brought this piece back to 0, so the fifth puts it at its own 90
  // degrees, ready to lock.
  EXPECT_EQ(p2.CurrentRotation(), 0.0f);
  scene.Play(SampleScript().Key(Key::R).Wait(0.3f));
  EXPECT_TRUE(p2.CheckCorrectRotation());
  // The right angle alone does not lock a piece. It must also lie near its cell when the drop is
  // judged.
  p2.Transform().SetPosition(scene.Find<PuzzleBoard>().GridToWorldPosition(p2._correctGridPosition));
  p2.OnPieceDrop();
  ASSERT_TRUE(p2.IsLocked());
  scene.Play(SampleScript().Key(Key::R).Wait(0.3f));  // a locked piece ignores R
  EXPECT_EQ(p2.CurrentRotation(), 90.0f);
  EXPECT_EQ(p3.CurrentRotation(), 180.0f);
  const Vector3 at = p2.Transform().position();
  scene.Play(SampleScript().Drag({660, 420}, {500, 300}, 0.3f));  // and every drag
  EXPECT_EQ(p2.Transform().position(), at);
}

TEST(DragPuzzleTest, TheBoardMapsCellsAboutItsCentreAndTheTintFollowsTheDistance) {
  Scene scene("DragPuzzle");
  auto& board = engine::Object::Create("PlainBoard").AddComponent<PuzzleBoard>();
  // With the default settings cells are 100 units wide and cell 5 lies on the centre: (0 - 5) ×
  // 100 = -500.
  EXPECT_EQ(board.GridToWorldPosition({0, 0}), Vector3(-500, -500, 0));
  EXPECT_EQ(board.GridToWorldPosition({5, 5}), Vector3(0, 0, 0));
  // The inverse rounds halves to even as well. -450 is 0.5 cells from the start and gives 0, while
  // -350 is 1.5 and gives 2.
  EXPECT_EQ(board.WorldToGridPosition({-450, 0, 0}), Vector2(0, 5));
  EXPECT_EQ(board.WorldToGridPosition({-350, 0, 0}), Vector2(2, 5));
  auto& piece = Piece(scene, 1);
  const Vector3 home = scene.Find<PuzzleBoard>().GridToWorldPosition(piece._correctGridPosition);
  struct Case {
    float d;
    engine::Color tint;
  };
  // Red and blue grow with the distance over the snap distance of 50: 25 / 50 gives 0.5 and 0
  // gives pure green. At 60 the piece is out of reach and turns white again.
  for (const Case& c : {Case{25, {0.5f, 1, 0.5f, 1}}, Case{0, {0, 1, 0, 1}}, Case{60, {1, 1, 1, 1}}}) {
    piece.Transform().SetPosition(home + Vector3(c.d, 0, 0));
    piece.CheckCorrectPosition();
    EXPECT_EQ(piece.GetComponent<engine::UiImage>()->color, c.tint) << c.d;
  }
  // The ghost marks the target, so it must sit exactly where the piece belongs and stay faint.
  auto* ghost = scene.Named("Ghost1")->GetComponent<engine::UiImage>();
  EXPECT_EQ(ghost->Transform().position(), home);
  EXPECT_FLOAT_EQ(ghost->color.a, 0.3f);
}

}  // namespace
