// The selectable samples: the card's finger limit and its approach, the building's scene-wide
// claim, upgrade and sale, and the units' shared list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "samples/input/interaction/SelectableSamples.h"
#include "samples/input/interaction/tests/InteractionTestScene.h"

namespace {

using namespace Samples::Interaction;
using interactiontest::SampleScript;
using interactiontest::Scene;
using interactiontest::Vector2;
using interactiontest::Vector3;

// Both lookups are dereferenced unchecked, so the scene must contain an object of this name that
// carries a CardSelectable.
CardSelectable& CardNamed(Scene& scene, const std::string& name) { return *scene.Named(name)->GetComponent<CardSelectable>(); }

TEST(CardSelectableTest, UpToThreeFingersHoldTheCardRaisedAndAFourthIsRefused) {
  Scene scene("CardSelectable");
  auto& card = CardNamed(scene, "Card1");
  auto& selectable = *scene.Named("Card1")->GetComponent<FingerSelectable>();
  // The finger count runs 1, 2, 3 and then stays at 3, while the card remains selected throughout.
  for (int finger = 0; finger < 4; ++finger) {
    SCOPED_TRACE(finger);
    selectable.SelectByFinger(SelectableTouchFeeder::MakeFinger(finger, {640, 160}));
    EXPECT_TRUE(card.IsCardSelected());
    EXPECT_EQ(selectable.SelectedCount(), std::min(finger + 1, 3));
  }
  // Each accepted finger is noted once and the refused fourth adds nothing.
  EXPECT_EQ(scene.Probes().Count("CardSelected"), 3);
  // The raise is 0.5 above the resting height of -2.0 and doesn't grow with the number of fingers.
  EXPECT_NEAR(card.TargetPosition().y, -1.5f, 1e-5f);
  // No finger is lifted before this call; playing the card ends the selection by itself and sends
  // the target back down.
  card.PlayCard();
  EXPECT_FALSE(card.IsCardSelected());
  EXPECT_NEAR(card.TargetPosition().y, -2.0f, 1e-5f);
  scene.ExpectClean();
}

TEST(CardSelectableTest, ALongFrameCoversTheWholeWayAndACardWithinOneHundredthStaysPut) {
  struct Case {
    float frame;
    float startOffset;  // below the raised target
    float expectedOffset;
  };
  // The share of the way is ten times the frame time: 0.05 s covers half of 0.5 and leaves 0.25,
  // and 0.1 s covers it all. At 0.25 s the share would be 2.5, yet the card lands on the target
  // without passing it. The offset of 0.009 is below the threshold, so the card doesn't move.
  for (const Case& c : {Case{0.1f, 0.5f, 0.0f}, Case{0.25f, 0.5f, 0.0f}, Case{0.05f, 0.5f, 0.25f}, Case{0.1f, 0.009f, 0.009f}}) {
    SCOPED_TRACE(c.frame);
    Scene scene("CardSelectable");
    auto& card = CardNamed(scene, "Card0");
    // Calling the handler directly raises the target without going through the finger limit.
    card.OnFingerSelected(SelectableTouchFeeder::MakeFinger(0, {}));
    engine::Transform& t = scene.Named("Card0")->Transform();
    // Placing the card relative to its current target keeps the expected offsets independent of
    // the layout.
    t.SetPosition(card.TargetPosition() - Vector3(0, c.startOffset, 0));
    scene.Run().Runtime().Step(c.frame);
    EXPECT_NEAR(card.TargetPosition().y - t.position().y, c.expectedOffset, 1e-5f);
  }
}

TEST(BuildingSelectableTest, SelectingABuildingClearsEveryOtherSelectionAndHandlesItsOwnOnce) {
  Scene scene("BuildingSelectable");
  auto& a = *scene.Named("TowerA")->GetComponent<BuildingSelectable>();
  auto& b = *scene.Named("TowerB")->GetComponent<BuildingSelectable>();
  auto& sa = *scene.Named("TowerA")->GetComponent<FingerSelectable>();
  auto& sb = *scene.Named("TowerB")->GetComponent<FingerSelectable>();
  a.SelectBuilding();
  EXPECT_TRUE(sa.SelfSelected());
  EXPECT_EQ(scene.Probes().Count("BuildingSelected"), 1);
  // The finger's selection triggers the scene-wide clear, after which TowerB is left selected by
  // itself and not by finger 3. Going through both kinds of selection must still add only one
  // BuildingSelected.
  sb.SelectByFinger(SelectableTouchFeeder::MakeFinger(3, {}));
  EXPECT_FALSE(sa.SelfSelected());
  EXPECT_TRUE(sb.SelfSelected());
  EXPECT_FALSE(sb.IsSelectedByFingerID(3)) << "the scene-wide clear drops the finger too";
  EXPECT_EQ(scene.Probes().Count("BuildingSelected"), 2);
  // As designed, the cleared building hears no deselection and keeps its panel shown.
  EXPECT_NE(scene.Named("TowerAPanel"), nullptr);
  EXPECT_EQ(scene.Probes().Text("TowerBLevel").value_or(""), std::string("Level 1"));
  b.UpgradeBuilding();
  EXPECT_EQ(scene.Probes().Text("TowerBLevel").value_or(""), std::string("Level 2"));
  b.DeselectBuilding();
  EXPECT_FALSE(sb.IsSelected());
  sb.SetSelfSelected(true);
  sb.SetSelfSelected(false);  // the property raises the deselected event
  EXPECT_EQ(scene.Named("TowerBPanel"), nullptr);
  // Two deselections came before this, but just one is counted: DeselectBuilding clears the state
  // without a note, and the property change adds the one.
  EXPECT_EQ(scene.Probes().Count("BuildingDeselected"), 1);
  b.SellBuilding();
  // The step lets the removal take effect before the name is looked up.
  scene.Step();
  EXPECT_EQ(scene.Named("TowerB"), nullptr);
  scene.ExpectClean();
}

TEST(RTSUnitSelectableTest, TheSharedListFollowsSelectionsDestructionAndDeselectAll) {
  Scene scene("RTSUnitSelectable");
  // The object is looked up anew on each call, so the lambda must not be used for Unit1 once that
  // is destroyed.
  auto unit = [&](int i) -> FingerSelectable& { return *scene.Named("Unit" + std::to_string(i))->GetComponent<FingerSelectable>(); };
  auto& list = RTSUnitSelectable::GetSelectedUnits();
  // The list outlives any one scene, so leftovers from an earlier run would spoil every size
  // checked below.
  ASSERT_TRUE(list.empty());
  for (int i = 0; i < 3; ++i) unit(i).SelectByFinger(SelectableTouchFeeder::MakeFinger(i, {}));
  unit(1).SelectByFinger(SelectableTouchFeeder::MakeFinger(7, {}));  // the limit of 1 refuses a second finger
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Get(), scene.Named("Unit0")->GetComponent<RTSUnitSelectable>());
  EXPECT_NE(scene.Named("Unit1Ring"), nullptr);
  // Destroying a selected unit takes it off the list.
  engine::Object::Destroy(*scene.Named("Unit1"));
  scene.Step();
  ASSERT_EQ(list.size(), 2u);
  for (const auto& h : list) EXPECT_NE(h.Get(), nullptr);
  // Deselect-all visits every listed unit while each visit shrinks the list.
  unit(0).SelectByFinger(SelectableTouchFeeder::MakeFinger(0, {}));
  // Taking the difference keeps notes from the earlier steps, such as the destruction of Unit1,
  // out of the count.
  const int before = scene.Probes().Count("UnitDeselected");
  RTSUnitSelectable::DeselectAllUnits();
  EXPECT_TRUE(list.empty());
  // Units 0 and 2 are the two left. Selecting Unit0 again with the finger it already had didn't
  // list it twice.
  EXPECT_EQ(scene.Probes().Count("UnitDeselected") - before, 2);
  EXPECT_EQ(scene.Named("Unit0Ring"), nullptr);
  // With the list empty the order has no unit to move, and it must still run without complaint.
  RTSUnitSelectable::MoveSelectedUnitsTo({1, 2, 3});
  scene.ExpectClean();
}

TEST(RTSUnitSelectableTest, AnEndedRunLeavesNoUnitOnTheList) {
  {
    // The inner block ends the scene before the list is examined, while Unit2 is still selected.
    Scene scene("RTSUnitSelectable");
    scene.Named("Unit2")->GetComponent<FingerSelectable>()->SelectByFinger(SelectableTouchFeeder::MakeFinger(0, {}));
    EXPECT_EQ(RTSUnitSelectable::GetSelectedUnits().size(), 1u);
  }
  EXPECT_TRUE(RTSUnitSelectable::GetSelectedUnits().empty());
}

TEST(BasicSelectableExampleTest, TheFeederSelectsWhatTheFingerHitsAndReleasesItAtTheLift) {
  Scene scene("BasicSelectable");
  scene.Play(SampleScript().Down(0, {100, 100}).WaitFrames(2));  // beside the orb
  EXPECT_EQ(scene.Probes().Count("Selected"), 0);
  // Finger 0 is still down beside the orb, so this also shows that a second finger selects
  // independently of the first.
  scene.Play(SampleScript().Down(1, {640, 360}).WaitFrames(2));
  EXPECT_EQ(scene.Probes().Count("Selected"), 1);
  EXPECT_NE(scene.Named("Indicator"), nullptr);
  // A cancelled touch has to release the selection just as a lift does.
  scene.Play(SampleScript().Cancel(1).Up(0).WaitFrames(2));
  EXPECT_EQ(scene.Named("Indicator"), nullptr);
  scene.ExpectClean();
}

}  // namespace
