// The box-selection samples: the modifier rule on a finished box, bulk actions, the editor's
// grid snap and keys, and unit clicks, double clicks and control groups.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Key.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "samples/input/selection/InventoryMultiSelect.h"
#include "samples/input/selection/LevelEditorSelection.h"
#include "samples/input/selection/OptimizedRTSSelection.h"
#include "samples/input/selection/tests/SelectionTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using engine::Key;
using selectiontest::Scene;
using selectiontest::SampleScript;
using selectiontest::Vector2;
using selectiontest::Vector3;

// Plays a box drag with an optional key held around it. The key goes up only after the release and
// a short wait, so it is still down when the box finishes and the modifier is read.
SampleScript BoxWith(std::optional<Key> key, Vector2 from, Vector2 to) {
  SampleScript s;
  if (key) s.KeyDown(*key);
  s.Drag(from, to, 0.3f).Wait(0.05f);
  if (key) s.KeyUp(*key);
  return s;
}

// --- inventory -------------------------------------------------------------------------------

const Vector2 kRowFrom{90, 600}, kRowTo{490, 520};      // the first row: slots 0 to 3
const Vector2 kEmptyFrom{290, 400}, kEmptyTo{490, 320};  // slots 10 and 11, which hold nothing

// Turns the selected handles into slot numbers, keeping the order of the selection rather than
// sorting them. A selected slot that isn't among AllSlots would be left out, and the comparison
// would then fail on length.
std::vector<int> Indices(const InventoryMultiSelect& inv) {
  std::vector<int> out;
  for (const auto& h : inv.SelectedSlots()) {
    const auto& all = inv.AllSlots();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i] == h) out.push_back(static_cast<int>(i));
    }
  }
  return out;
}

// The inverse of Indices, keeping the given order. The indices aren't checked, so they must lie
// within the scene's slots.
SlotList Slots(const InventoryMultiSelect& inv, const std::vector<int>& indices) {
  SlotList out;
  for (int i : indices) out.push_back(inv.AllSlots()[static_cast<std::size_t>(i)]);
  return out;
}

TEST(InventoryMultiSelectTest, AFinishedBoxReplacesAddsOrTogglesByTheLeftModifier) {
  struct Case {
    const char* what;
    std::vector<int> before;
    std::optional<Key> key;
    Vector2 from, to;
    std::vector<int> after;
    // How many "select" sounds the box itself adds, not the total for the scene.
    int selectSounds;
  };
  // The expected lists also fix the order: shift keeps 4 and 5 in front and appends 0 to 3.
  // Control flips each slot in the box, so {0, 1} under a box over 0 to 3 becomes {2, 3}. Clearing
  // by an empty box still sounds once, while toggling is silent.
  const std::vector<Case> cases = {
      {"no modifier replaces", {4, 5}, std::nullopt, kRowFrom, kRowTo, {0, 1, 2, 3}, 1},
      {"shift adds", {4, 5}, Key::LeftShift, kRowFrom, kRowTo, {4, 5, 0, 1, 2, 3}, 1},
      {"control toggles, silently", {0, 1}, Key::LeftControl, kRowFrom, kRowTo, {2, 3}, 0},
      {"control over the selection empties it", {0, 1, 2, 3}, Key::LeftControl, kRowFrom, kRowTo, {}, 0},
      {"a box over empty slots clears", {0}, std::nullopt, kEmptyFrom, kEmptyTo, {}, 1},
      {"the right shift does not count", {4}, Key::RightShift, kRowFrom, kRowTo, {0, 1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case, so no selection, sound count or held key carries over.
    Scene scene("InventoryMultiSelect");
    auto& inv = scene.Find<InventoryMultiSelect>();
    inv.SetSelection(Slots(inv, c.before));
    // Both counts are taken after SetSelection, so anything it reports itself is left out of the
    // differences below.
    const int sounds = scene.Probes().SoundCount("select");
    const int changes = scene.Probes().Count("SelectionChanged");
    scene.Play(BoxWith(c.key, c.from, c.to));
    EXPECT_EQ(Indices(inv), c.after);
    EXPECT_EQ(scene.Probes().SoundCount("select") - sounds, c.selectSounds);
    // One event per finished box, however many slots it changed and even when it leaves nothing
    // selected.
    EXPECT_EQ(scene.Probes().Count("SelectionChanged") - changes, 1);
    // Hovering lasts only while the box is open; a slot left over here would keep its hover look.
    EXPECT_TRUE(inv.HoveredSlots().empty());
    // The fallback makes an absent label fail as a plain text mismatch.
    EXPECT_EQ(scene.Probes().Text("SelectionCount").value_or("?"),
              "Đã chọn: " + std::to_string(c.after.size()) + " items");
    // Relies on Named not finding the panel while nothing is selected, so finding it stands for
    // being shown.
    EXPECT_EQ(scene.Named("BulkActions") != nullptr, !c.after.empty());
    scene.ExpectClean();
  }
}

TEST(InventoryMultiSelectTest, BulkActionsEmptyHeldSlotsAndPassTheWordAsGiven) {
  struct Case {
    const char* word;
    // Whether the word takes the items out of the slots. The mixed spellings below show that case
    // doesn't matter, and "gift" that an unfamiliar word leaves the items in place.
    bool empties;
  };
  for (const Case& c : {Case{"sell", true}, Case{"DROP", true}, Case{"Move", true}, Case{"gift", false}}) {
    SCOPED_TRACE(c.word);
    Scene scene("InventoryMultiSelect");
    auto& inv = scene.Find<InventoryMultiSelect>();
    inv.SetSelection(Slots(inv, {0, 1, 11}));  // an outside call may take an empty slot
    // All three count, so SetSelection doesn't drop the empty slot 11; the event below reports 3
    // for the same reason.
    ASSERT_EQ(inv.SelectionCount(), 3);
    inv.ExecuteBulkAction(c.word);
    ASSERT_NE(scene.Probes().Last("BulkAction"), nullptr);
    // The event carries the word as the caller spelled it, "DROP" and not "drop", even though
    // matching ignores case.
    EXPECT_EQ(scene.Probes().Last("BulkAction")->text, c.word);
    EXPECT_EQ(scene.Probes().Last("BulkAction")->value, 3.0);
    EXPECT_EQ(inv.AllSlots()[0]->HasItem(), !c.empties);
    // The selection is cleared after any of these words, including the one that empties nothing.
    EXPECT_EQ(inv.SelectionCount(), 0);
    EXPECT_EQ(scene.Probes().SoundCount("action"), 1);
    EXPECT_EQ(scene.Probes().SoundCount("deselect"), 1);
  }
  // A separate scene, so the zero counts below can't be confused with the actions played above.
  Scene scene("InventoryMultiSelect");
  auto& inv = scene.Find<InventoryMultiSelect>();
  inv.ExecuteBulkAction("sell");  // nothing selected: no sound, no event
  EXPECT_EQ(scene.Probes().Count("BulkAction"), 0);
  EXPECT_EQ(scene.Probes().SoundCount("action"), 0);
}

TEST(InventoryMultiSelectTest, SelectorsPickByItemSellabilityAndType) {
  Scene scene("InventoryMultiSelect");
  auto& inv = scene.Find<InventoryMultiSelect>();
  inv.SelectAllSellable();
  EXPECT_EQ(Indices(inv), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9}));  // slot 3 is not sellable
  inv.SetSelection(Slots(inv, {1}));
  inv.SelectSameType();  // swords: 1, 4, 7
  EXPECT_EQ(Indices(inv), (std::vector<int>{1, 4, 7}));
  // Ten slots hold items, so inverting three leaves seven. Slot 3 comes in although it isn't
  // sellable, while 10 and 11 stay out because they are empty.
  inv.InvertSelection();
  EXPECT_EQ(Indices(inv), (std::vector<int>{0, 2, 3, 5, 6, 8, 9}));
}

TEST(InventoryMultiSelectTest, SlotsUnderAGrowingBoxAreHoveredButNeverSelectedOrEmptyOnes) {
  Scene scene("InventoryMultiSelect");
  auto& inv = scene.Find<InventoryMultiSelect>();
  inv.SetSelection(Slots(inv, {1}));
  // Rows 0 and 2, columns 0 to 3: slots 10 and 11 hold nothing, slot 1 is selected.
  scene.Play(SampleScript().Drag({90, 600}, {490, 320}, 0.3f, 0, false));
  // Twelve slots lie under the box; leaving out 1 (selected), 10 and 11 (empty) gives nine.
  EXPECT_EQ(inv.HoveredSlots(), Slots(inv, {0, 2, 3, 4, 5, 6, 7, 8, 9}));
  const auto* overlay = inv.AllSlots()[0]->_highlightOverlay.Get();
  EXPECT_TRUE(overlay->Owner().ActiveSelf());
  EXPECT_EQ(overlay->color, inv._hoverColor);
  // Slot 10 is inside the box, but an empty slot gets no highlight.
  EXPECT_FALSE(inv.AllSlots()[10]->_highlightOverlay->Owner().ActiveSelf());
  // A selected slot keeps its own colour under the box instead of taking the hover colour.
  EXPECT_EQ(inv.AllSlots()[1]->_highlightOverlay->color, inv._selectedColor);
  // The drag is still open and its first corner stays at (90, 600), so moving the other corner
  // back covers slot 0 alone.
  scene.Play(SampleScript().MoveAlong(0, {490, 320}, {190, 520}, 0.2f));  // shrinks to slot 0
  EXPECT_EQ(inv.HoveredSlots(), Slots(inv, {0}));
  // Slots the box has left must lose their highlight at once, not only at the release.
  EXPECT_FALSE(inv.AllSlots()[4]->_highlightOverlay->Owner().ActiveSelf());
  scene.Play(SampleScript().Up(0).Wait(0.05f));
  // No modifier is held, so the release replaces the old selection: slot 1 goes although the box
  // no longer touches it.
  EXPECT_EQ(Indices(inv), (std::vector<int>{0}));
  EXPECT_EQ(inv.AllSlots()[0]->_highlightOverlay->color, inv._selectedColor);
  EXPECT_FALSE(inv.AllSlots()[1]->_highlightOverlay->Owner().ActiveSelf());
}

// --- level editor ----------------------------------------------------------------------------

TEST(LevelEditorSelectionTest, ASelectedObjectIsTintedHalfwayToCyanAndGetsItsColourBack) {
  Scene scene("LevelEditorSelection");
  auto* crate = scene.Named("Crate")->GetComponent<EditorObject>();
  auto* renderer = scene.Named("Crate")->GetComponent<engine::Renderer>();
  crate->SetSelected(true);
  // Halfway from the crate's (0.8, 0.6, 0.2) to cyan (0, 1, 1) is (0.4, 0.8, 0.6).
  EXPECT_EQ(renderer->GetMaterial()->GetColor("_Color"), engine::Color(0.4f, 0.8f, 0.6f, 1.0f));
  crate->SetSelected(false);
  EXPECT_EQ(renderer->GetMaterial()->GetColor("_Color"), engine::Color(0.8f, 0.6f, 0.2f, 1.0f));
}

TEST(LevelEditorSelectionTest, MoveOffsetsSnapToTheGridWithHalvesToTheEvenStep) {
  Scene scene("LevelEditorSelection");
  auto& editor = scene.Find<LevelEditorSelection>();
  struct Case {
    Vector3 delta, snapped;
  };
  // The grid step is 0.5. For −0.74 the ratio is −1.48, which rounds to −1 and gives −0.5. Exact
  // halves go to the even step: 0.25 is 0.5 steps and becomes 0, 0.75 is 1.5 steps and becomes 2,
  // so 1.0, and 1.25 is 2.5 steps and becomes 2, again 1.0.
  for (const Case& c : {Case{{0.2f, 0.3f, -0.74f}, {0, 0.5f, -0.5f}}, Case{{0.25f, 0.75f, 0}, {0, 1, 0}},
                        Case{{-0.25f, 1.25f, 2.6f}, {0, 1, 2.5f}}}) {
    EXPECT_EQ(editor.SnappedOffset(c.delta), c.snapped);
  }
  // With snapping off the offset must come back unchanged.
  editor._snapEnabled = false;
  EXPECT_EQ(editor.SnappedOffset({0.2f, 0.3f, -0.74f}), Vector3(0.2f, 0.3f, -0.74f));
}

TEST(LevelEditorSelectionTest, KeysAndOperationsActOnTheSelection) {
  struct Case {
    const char* what;
    SampleScript script;
    int selected;
    int editorObjects;
  };
  // The script methods change the script they are called on, so the cases below extend copies,
  // SampleScript(box), and leave this one as it is.
  SampleScript box;
  box.Drag({150, 150}, {450, 250}, 0.3f).Wait(0.05f);  // the lower row: Crate, Tree, House
  // The scene starts with five objects. Copying all of them gives ten with five selected, since
  // the selection moves to the copies; deleting the lower row of three leaves two. The copying
  // case presses A and D in one frame, so selecting has to take effect before duplicating.
  const std::vector<Case> cases = {
      {"a box over nothing empties the selection", SampleScript(box).Drag({900, 600}, {1100, 700}, 0.3f).Wait(0.05f), 0, 5},
      {"control, A and D in one frame select all and copy them",
       SampleScript().KeyDown(Key::LeftControl).Keys({Key::A, Key::D}).KeyUp(Key::LeftControl).WaitFrames(2), 5, 10},
      {"Delete destroys the selection", SampleScript(box).Key(Key::Delete).WaitFrames(2), 0, 2},
      {"the right control selects nothing", SampleScript().KeyDown(Key::RightControl).Key(Key::A).KeyUp(Key::RightControl), 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("LevelEditorSelection");
    scene.Play(c.script);
    auto& editor = scene.Find<LevelEditorSelection>();
    EXPECT_EQ(editor.SelectionCount(), c.selected);
    // Counts the objects in the runtime rather than in the editor's selection, so it shows whether
    // objects were really made or destroyed.
    EXPECT_EQ(scene.Run().Runtime().FindAll<EditorObject>().size(), static_cast<std::size_t>(c.editorObjects));
  }
}

TEST(LevelEditorSelectionTest, ScalingGroupingAndCopiesKeepTheirGeometry) {
  Scene scene("LevelEditorSelection");
  auto& editor = scene.Find<LevelEditorSelection>();
  // Looks an object up afresh by name on each call. Both lookups are dereferenced unchecked, so
  // the name must exist and carry an EditorObject.
  const auto one = [&](const char* name) { return engine::HandleOf(*scene.Named(name)->GetComponent<EditorObject>()); };
  editor.SetSelection({one("Crate")});
  editor.ScaleSelection(2.0f);  // a single object is the centre: it only grows
  EXPECT_EQ(scene.Named("Crate")->Transform().position(), Vector3(2, 2, 0));
  EXPECT_EQ(scene.Named("Crate")->Transform().localScale(), Vector3(2, 2, 2));
  editor.GroupSelection();  // one object: no group
  EXPECT_EQ(scene.Named("Group"), nullptr);

  editor.SetSelection({one("Tree"), one("House")});  // centre (3.5, 2)
  // Distances from the centre double along with the sizes: Tree goes from x 3 to 3.5 − 2 × 0.5 =
  // 2.5, and House from 4 to 4.5.
  editor.ScaleSelection(2.0f);
  EXPECT_EQ(scene.Named("Tree")->Transform().position(), Vector3(2.5f, 2, 0));
  EXPECT_EQ(scene.Named("House")->Transform().position(), Vector3(4.5f, 2, 0));
  EXPECT_TRUE(one("House")->IsSelected());
  // Half a turn about z around the shared centre swaps the two, so Tree lands at House's old x of
  // 4.5. The tolerance absorbs rounding in the rotation.
  editor.RotateSelection(180.0f, {0, 0, 1});
  EXPECT_NEAR(scene.Named("Tree")->Transform().position().x, 4.5f, 1e-4f);
  // The copies take over the selection. The checks below make sure the originals are neither in it
  // nor still marked as selected.
  editor.DuplicateSelection();
  ASSERT_EQ(editor.SelectionCount(), 2);
  for (const auto& copy : editor.SelectedObjects()) {
    EXPECT_NE(copy, one("Tree"));
    EXPECT_NE(copy, one("House"));
    EXPECT_TRUE(copy->IsSelected());
  }
  EXPECT_FALSE(one("House")->IsSelected());
  editor.GroupSelection();
  engine::Object* group = scene.Named("Group");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Transform().childCount(), 2);
  // The originals stand at y 2 and the copies 0.5 higher; moving them under the group must not
  // shift them in the world.
  EXPECT_NEAR(editor.SelectedObjects()[0]->Transform().position().y, 2.5f, 1e-4f);  // world place kept
}

// --- units -----------------------------------------------------------------------------------

Vector2 UnitPixel(float x, float y) { return {x * 100.0f, y * 100.0f}; }

// Lists the names in selection order. A handle whose unit no longer exists shows up as "<gone>"
// instead of being dereferenced.
std::vector<std::string> SelectedNames(OptimizedRTSSelection& rts) {
  std::vector<std::string> out;
  for (const auto& u : rts.GetSelectedUnits()) out.push_back(u ? u->Owner().Name() : "<gone>");
  return out;
}

TEST(RTSSelectionTest, ClicksDoubleClicksGroundAndBoxesFollowTheModifierRule) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    SampleScript script;
    Names selected;
  };
  // Shared by several cases, which copy it before adding steps; being const, it can't be extended
  // by accident.
  const SampleScript clickOne = SampleScript().Tap(UnitPixel(2, 2)).Wait(0.1f);
  // Timing decides several rows. Two taps in a row on one unit count as a double click, while a
  // wait of 0.4 s keeps them single. The control row waits 0.4 s for that reason: without it the
  // second tap on Infantry1 could select the type instead of toggling. The shift row taps a
  // different unit, so it needs no such gap.
  const std::vector<Case> cases = {
      {"a click keeps its unit selected after the release", clickOne, {"Infantry1"}},
      {"a second click within 0.3 s takes the type on screen",
       SampleScript().Tap(UnitPixel(3, 2)).Tap(UnitPixel(3, 2)).Wait(0.1f), {"Infantry1", "Infantry2", "Infantry3"}},
      {"a third click does it again",
       SampleScript().Tap(UnitPixel(3, 2)).Tap(UnitPixel(3, 2)).Tap(UnitPixel(3, 2)).Wait(0.1f),
       {"Infantry1", "Infantry2", "Infantry3"}},
      {"clicks 0.4 s apart are two single clicks",
       SampleScript().Tap(UnitPixel(3, 2)).Wait(0.4f).Tap(UnitPixel(3, 2)).Wait(0.1f), {"Infantry2"}},
      {"shift adds a clicked unit", SampleScript(clickOne).KeyDown(Key::LeftShift).Tap(UnitPixel(2, 5)).KeyUp(Key::LeftShift),
       {"Infantry1", "Archer1"}},
      {"control toggles a clicked unit off",
       SampleScript(clickOne).Wait(0.4f).KeyDown(Key::LeftControl).Tap(UnitPixel(2, 2)).KeyUp(Key::LeftControl), {}},
      {"ground with shift keeps the selection",
       SampleScript(clickOne).KeyDown(Key::LeftShift).Tap({900, 600}).KeyUp(Key::LeftShift), {"Infantry1"}},
      {"ground alone clears it", SampleScript(clickOne).Tap({900, 600}).Wait(0.1f), {}},
      {"a box takes the units inside", SampleScript().Drag({150, 450}, {350, 550}, 0.3f).Wait(0.1f), {"Archer1", "Archer2"}},
      {"a box over no unit empties the selection", SampleScript(clickOne).Drag({700, 600}, {900, 700}, 0.3f).Wait(0.1f), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("RTSSelection");
    scene.Play(c.script);
    auto& rts = scene.Find<OptimizedRTSSelection>();
    EXPECT_EQ(SelectedNames(rts), c.selected);
    // Covers unselected units too: no hover may remain after a click or box, and the circle must
    // agree with the selected flag in both directions.
    for (const auto& u : OptimizedRTSSelection::GetAllSelectableUnits()) {
      EXPECT_FALSE(u->IsHovered());
      EXPECT_EQ(u->_selectionCircle->ActiveSelf(), u->IsSelected());
    }
    scene.ExpectClean();
  }
}

TEST(RTSSelectionTest, ControlGroupsStoreAndRecallWhatRemainsSelectable) {
  Scene scene("RTSSelection");
  auto& rts = scene.Find<OptimizedRTSSelection>();
  scene.Play(SampleScript().Drag({150, 150}, {350, 250}, 0.3f).Wait(0.1f));  // Infantry1, Infantry2
  ASSERT_EQ(rts.SelectionCount(), 2);
  // The number keys map to groups counted from zero, so the key 3 stores group 2; the event text
  // gives the index, not the key.
  scene.Play(SampleScript().KeyDown(Key::LeftControl).Key(Key::Alpha3).KeyUp(Key::LeftControl));
  EXPECT_EQ(rts.GetControlGroup(2).size(), 2u);
  ASSERT_NE(scene.Probes().Last("GroupAssigned"), nullptr);
  EXPECT_EQ(scene.Probes().Last("GroupAssigned")->text, "2");
  EXPECT_EQ(scene.Probes().SoundCount("groupAssign"), 1);
  // Empties the selection first, so the names found after the recall can only come from the group.
  rts.ClearSelection();
  scene.Play(SampleScript().Key(Key::Alpha3));
  EXPECT_EQ(SelectedNames(rts), (std::vector<std::string>{"Infantry1", "Infantry2"}));

  // Destroyed or unselectable units leave the group when it is recalled; an empty group
  // leaves the selection as it is.
  rts.SetSelection({engine::HandleOf(*scene.Named("Archer1")->GetComponent<SelectableUnit>())});
  // The two members drop out in different ways: one no longer exists, the other lives on but can't
  // be selected.
  engine::Object::Destroy(*scene.Named("Infantry1"));
  scene.Named("Infantry2")->GetComponent<SelectableUnit>()->SetSelectable(false);
  scene.Play(SampleScript().Key(Key::Alpha3));
  EXPECT_EQ(SelectedNames(rts), (std::vector<std::string>{"Archer1"}));
  // The recall itself removed the stale members from the stored group, rather than just skipping
  // them.
  EXPECT_TRUE(rts.GetControlGroup(2).empty());
  EXPECT_TRUE(rts.GetControlGroup(9).empty());  // out of range reads empty
  rts.AssignControlGroup(-1);                    // and stores nothing
  // Still the single assignment from the start of the test, so the call with −1 raised no event.
  EXPECT_EQ(scene.Probes().Count("GroupAssigned"), 1);
}

// The registry is reached through a static function and is shared by scenes that follow each
// other, so units left from one run would show up in the next.
TEST(RTSSelectionTest, TheRegistryHoldsHandlesAndForgetsEveryUnitOfAnEarlierScene) {
  {
    Scene first("RTSSelection");
    EXPECT_EQ(OptimizedRTSSelection::GetAllSelectableUnits().size(), 6u);
    first.Named("Archer2")->SetActive(false);  // a disabled unit leaves the registry
    // Six units less the disabled one.
    EXPECT_EQ(OptimizedRTSSelection::GetAllSelectableUnits().size(), 5u);
  }
  // The first run's units are gone with its runtime: their handles read as missing.
  EXPECT_TRUE(OptimizedRTSSelection::GetAllSelectableUnits().empty());
  Scene second("RTSSelection");
  // Exactly six again: nothing from the first scene is counted along with the new units.
  EXPECT_EQ(OptimizedRTSSelection::GetAllSelectableUnits().size(), 6u);
}

}  // namespace
