// Finger selection (limits, events, self-selection, filters, scene-wide queries, feeding
// from a TouchRouter) and box selection (edges, minimum size, the registry, two fingers).

#include <memory>
#include <string>
#include <vector>

#include "input/core/tests/InputTestSupport.h"
#include "input/gestures/TouchRouter.h"
#include "input/manipulation/selection/FingerSelectable.h"
#include "input/manipulation/selection/SelectableObject.h"
#include "input/manipulation/selection/SelectionBoxInput.h"

namespace CoreModules::InputManagerSystem::Selection::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Each call builds a new record, so tests that pass Finger(3) twice prove that matching goes by ID
// and not by pointer.
FingerRecord Finger(int id) {
  auto f = std::make_shared<FingerData>();
  f->InputData = std::make_shared<InputData>();
  f->InputData->FingerID = id;
  return f;
}

class FingerSelectionTest : public InputManagerSystem::test::InputTest {
 protected:
  // Builds a selectable whose four events write to the shared log, so a test can compare the exact
  // order of events as text.
  FingerSelectable& Selectable() {
    auto& s = engine::Object::Create("Selectable").AddComponent<FingerSelectable>();
    // The log outlives the fixture's members: tear-down releases fingers with events.
    auto log = lines;
    // A null record is how self-selection shows itself, hence the separate text.
    s.OnSelected() += [log](const FingerRecord& f) { log->push_back(f ? "Selected" : "Selected self"); };
    s.OnDeselected() += [log](const FingerRecord&) { log->push_back("Deselected"); };
    s.OnFingerSelected() += [log](const FingerRecord& f) { log->push_back("Finger+ " + std::to_string(f->InputData->FingerID)); };
    s.OnFingerDeselected() += [log](const FingerRecord& f) { log->push_back("Finger- " + std::to_string(f->InputData->FingerID)); };
    return s;
  }
  // Swapping empties the log, so each check sees just the events raised since the previous one.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(*lines);
    return out;
  }
  std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

TEST_F(FingerSelectionTest, TheLimitRefusesFingersButEveryCallReportsSelected) {
  auto& s = Selectable();
  s.SetMaxSelectedFingers(2);
  // Fingers 1 and 2 fill the limit, 3 is refused and the second 2 is already held. The last two
  // calls therefore log "Selected" with no "Finger+" before it.
  for (int id : {1, 2, 3, 2}) s.SelectByFinger(Finger(id));
  EXPECT_EQ(Take(), (std::vector<std::string>{"Finger+ 1", "Selected", "Finger+ 2", "Selected", "Selected", "Selected"}));
  EXPECT_EQ(s.SelectedCount(), 2);
  // A negative limit becomes 0, which lifts the limit and lets finger 3 in below.
  s.SetMaxSelectedFingers(-3);
  EXPECT_EQ(s._maxSelectedFingers, 0);
  s.SelectByFinger(Finger(3));
  Take();
  // Three fingers are held here, so a limit of 1 must release two at once, and finger 3 stays.
  s.SetMaxSelectedFingers(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Finger- 1", "Finger- 2"}));
  EXPECT_TRUE(s.IsSelectedByFingerID(3));
  // The limit of 1 is already used up by finger 3; the count of 2 shows that self-selection is not
  // bound by it.
  s.SelectSelf();
  EXPECT_EQ(s.SelectedCount(), 2);
  EXPECT_TRUE(s.IsSelectedBy(Finger(3)));
  EXPECT_FALSE(s.IsSelectedBy(nullptr));
}

TEST_F(FingerSelectionTest, SelfSelectionRaisesOnlyOnChangeAndDeselectIsSilent) {
  auto& s = Selectable();
  s.SetSelfSelected(true);
  // Repeats the same value on purpose: the expected log has one "Selected self", not two.
  s.SetSelfSelected(true);
  s.SetSelfSelected(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Selected self", "Deselected"}));
  s.SelectSelf();
  Take();
  s.Deselect();
  EXPECT_FALSE(s.IsSelected());
  EXPECT_TRUE(Take().empty());
}

TEST_F(FingerSelectionTest, FiltersKeepOrDropNullEntriesByMode) {
  auto& s = Selectable();
  s.SelectByFinger(Finger(1));
  // The null entry separates the modes: it is dropped when keeping selecting fingers, and kept
  // when ignoring them because it is not one of them.
  const FingerList all{Finger(1), nullptr, Finger(2)};
  s.SetFingerUseMode(FingerUseMode::OnlySelectingFingers);
  EXPECT_EQ(s.GetFilteredFingers(&all).size(), 1u);
  s.SetFingerUseMode(FingerUseMode::IgnoreSelectingFingers);
  const FingerList& rest = s.GetFilteredFingers(&all);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0], nullptr);
  s.SetFingerUseMode(FingerUseMode::AllFingers);
  // Compares addresses, not contents: this mode must return the caller's list without copying it.
  EXPECT_EQ(&s.GetFilteredFingers(&all), &all);
  EXPECT_TRUE(s.GetFilteredFingers(nullptr).empty());
  s.SetRequiredFingerCount(-1);
  EXPECT_EQ(s.RequiredFingerCount(), 0);
}

TEST_F(FingerSelectionTest, DisablingReleasesEveryFingerAndThenAddsNone) {
  auto& s = Selectable();
  s.SelectByFinger(Finger(1));
  s.SelectByFinger(Finger(2));
  Take();
  // Disabling the component reaches DisableGesture through OnDisable, which releases both fingers.
  s.SetEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Finger- 1", "Finger- 2"}));
  s.SelectByFinger(Finger(3));
  // The call is still reported while disabled, but no "Finger+" appears and nothing is held.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Selected"}));
  EXPECT_FALSE(s.IsSelected());
}

TEST_F(FingerSelectionTest, SceneWideQueriesSkipDestroyedInstances) {
  auto& a = Selectable();
  auto& b = Selectable();
  auto& c = Selectable();
  a.SelectByFinger(Finger(4));
  b.SelectSelf();
  c.SelectSelf();
  EXPECT_EQ(a.GetGlobalSelectedCount(), 3);
  // Asked through c although a holds the finger, which shows that the search covers other
  // instances.
  EXPECT_EQ(c.FindSelectableByFinger(Finger(4)), &a);
  engine::Object::Destroy(c.Owner());
  // Gives the destruction a frame to take effect. Since c was selected, the total must fall from 3
  // to 2.
  Step();
  EXPECT_EQ(a.GetAllSelectedInScene().size(), 2u);
  a.DeselectAllInScene();
  EXPECT_EQ(a.GetGlobalSelectedCount(), 0);
}

TEST_F(FingerSelectionTest, ARouterOnTheObjectSelectsOnTouchAndReleasesOnLiftOrCancel) {
  AddManager();
  auto& s = Selectable();
  s.Owner().AddComponent<TouchRouter>();
  Step();
  Begin(0, {100, 100});
  EXPECT_TRUE(s.IsSelectedByFingerID(0));
  Begin(1, {200, 100});
  Cancel(1);
  // Checked by ID because finger 0 is still down and would keep IsSelected true.
  EXPECT_FALSE(s.IsSelectedByFingerID(1));
  End(0);
  EXPECT_FALSE(s.IsSelected());
}

class BoxSelectionTest : public InputManagerSystem::test::InputTest {
 protected:
  BoxSelectionTest() {
    box = &engine::Object::Create("Box").AddComponent<SelectionBoxInput>();
    box->OnSelectionComplete() += [this](const ObjectList& l) {
      // The list is copied because the box passes a temporary that is gone after the call.
      completed = l;
      ++completions;
    };
    box->OnSelectionChanged() += [this](const ObjectList&) { ++changes; };
  }
  // With selectable left true the object enters the registry, which moves the box from the scene
  // scan to the registry walk. Tests of the scan must pass false.
  engine::Object& At(Vector3 p, bool selectable = true) {
    engine::Object& o = engine::Object::Create("Thing");
    o.Transform().SetPosition(p);
    if (selectable) o.AddComponent<SelectableObject>();
    return o;
  }
  // Moves in four equal steps: from 400 to 600 the finger visits 450, 500, 550 and 600. The hold
  // before the lift is needed because ending a drag runs no further test.
  void Drag(Vector2 a, Vector2 b) {
    Begin(0, a);
    for (int i = 1; i <= 4; ++i) Move(0, a + (b - a) * (static_cast<float>(i) / 4.0f));
    Step(2);  // held still past the throttle
    End(0);
  }
  SelectionBoxInput* box = nullptr;
  ObjectList completed;
  int completions = 0, changes = 0;
};

TEST_F(BoxSelectionTest, TheLeftAndBottomEdgesAreInsideTheRightAndTopOutside) {
  // The expected results rest on world (-1, -1) landing on pixel (400, 400) and x = 1 landing on
  // pixel 600, so these objects sit exactly on the edges of the box.
  engine::Object& corner = At({-1, -1, 0});
  engine::Object& right = At({1, 0, 0});
  engine::Object& top = At({0, 1, 0});
  engine::Object& middle = At({0, 0, 0});
  At({0, 0, -20});  // behind the camera
  Drag({400, 400}, {600, 600});
  ASSERT_EQ(completions, 1);
  ASSERT_EQ(completed.size(), 2u);
  // Results follow the order of registration, which here is the order of creation.
  EXPECT_EQ(completed[0], corner.GetHandle());
  EXPECT_EQ(completed[1], middle.GetHandle());
  EXPECT_FALSE(box->IsSelected(&right));
  EXPECT_FALSE(box->IsSelected(&top));
}

TEST_F(BoxSelectionTest, WithoutTheRegistryEveryActiveObjectOnTheLayersInsideIsPicked) {
  box->SetSelectableLayers(1u << 8);
  auto onLayer = [&](Vector3 p, bool selectable) -> engine::Object& {
    engine::Object& o = At(p, selectable);
    o.SetLayer(8);
    return o;
  };
  // No selectable registered: a scan of the scene, components or not.
  engine::Object& plain = onLayer({0, 0, 0}, false);
  // The child gets no position of its own, so it lies inside the box with its parent and must be
  // listed after it.
  engine::Object& child = engine::Object::Create("Child", plain.Transform());
  child.SetLayer(8);
  // Lies inside the box and on the right layer, so being inactive is the one reason for leaving it
  // out.
  onLayer({0.5f, 0, 0}, false).SetActive(false);
  At({0.2f, 0, 0}, false);  // layer 0: outside the mask
  Drag({400, 400}, {600, 600});
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_EQ(completed[0], plain.GetHandle());
  EXPECT_EQ(completed[1], child.GetHandle());

  // The registry switched off: a registered selectable that refuses is scanned like the rest.
  engine::Object& refusing = onLayer({-0.5f, 0, 0}, true);
  refusing.GetComponent<SelectableObject>()->SetCanBeSelected(false);
  box->_useCachedSelectables = false;
  Drag({400, 400}, {600, 600});
  // The scan does not ask CanBeSelected, so the refusing object joins the two found before.
  ASSERT_EQ(completed.size(), 3u);
  EXPECT_EQ(completed[2], refusing.GetHandle());
  // Switched on with one registered: only the registry counts, and it refuses.
  box->_useCachedSelectables = true;
  Drag({400, 400}, {600, 600});
  EXPECT_TRUE(completed.empty());
}

TEST_F(BoxSelectionTest, ATooSmallBoxOrATapCompletesEmpty) {
  At({0, 0, 0});
  struct Case {
    float side;
    std::size_t expected;
  };
  // The second side is half the first, giving boxes of 19 by 9.5 and 20 by 10. Just the longer
  // side has to reach the minimum of 20, and exactly 20 is enough.
  const Case cases[] = {{19, 0}, {20, 1}};
  for (const Case& c : cases) {
    // Starting at 495 keeps the object at pixel 500 inside both boxes, so the empty result comes
    // from the size rule and not from a miss.
    Drag({495, 495}, {495 + c.side, 495 + c.side / 2});
    EXPECT_EQ(completed.size(), c.expected) << c.side;
  }
  // The preceding drag picked one object; the press clears that result, and without a move no test
  // refills it.
  Begin(0, {500, 500});
  End(0);
  EXPECT_TRUE(completed.empty());
}

TEST_F(BoxSelectionTest, TwoFingersFreezeTheBoxAndCancelIsSilent) {
  At({0, 0, 0});
  Begin(0, {400, 400});
  Move(0, {450, 450});
  // Lets an update run with the box at 400 to 450, which fixes the width of 50 checked below.
  Step(2);  // past the throttle
  Begin(1, {900, 900});
  // This move would widen the box to 200 if the second finger did not pause the drag.
  Move(0, {600, 600});
  Step(3);
  EXPECT_EQ(box->CurrentSelectionRect().width, 50.0f);  // frozen while two fingers are down
  End(1);
  // The drag resumes from its original start, so the box now spans 400 to 610 and takes in the
  // object at the center.
  Move(0, {610, 610});
  Step(2);
  EXPECT_EQ(box->SelectedCount(), 1);
  // Taken after the selection was reported, so any further increase could come from the cancel
  // alone.
  const int before = changes;
  box->CancelSelection();
  EXPECT_FALSE(box->IsSelecting());
  EXPECT_EQ(box->SelectedCount(), 0);
  EXPECT_EQ(changes, before);
  // The cancel already ended the drag, so this lift must not complete it.
  End(0);
  EXPECT_EQ(completions, 0);
}

TEST_F(BoxSelectionTest, ASelectedObjectIgnoresHoverAndSelectingClearsIt) {
  auto* s = At({0, 0, 0}).GetComponent<SelectableObject>();
  s->SetHovered(true);
  // Selecting clears the hover flag as well, so the two states never hold together.
  s->SetSelected(true);
  EXPECT_FALSE(s->IsHovered());
  s->SetHovered(true);
  EXPECT_FALSE(s->IsHovered());
  // Refusing selection also drops the selection the object already has.
  s->SetCanBeSelected(false);
  EXPECT_FALSE(s->IsSelected());
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::Selection::test
