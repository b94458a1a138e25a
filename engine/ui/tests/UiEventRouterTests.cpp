#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEventRouter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRectRaycaster.h"
#include "engine/ui/ScreenRect.h"

namespace {

using engine::CanvasGroup;
using engine::UiEventRouter;
using engine::Graphic;
using engine::ScreenRectRaycaster;
using engine::Object;
using engine::PointerEvent;
using engine::RaycasterKind;
using engine::UiRaycastHit;
using engine::Rect;
using engine::Runtime;
using engine::ScreenRect;
using engine::Vector2;

// Stands in for the physics module: fixed hits at fixed distances.
class FakeWorld : public engine::WorldRaycaster {
 public:
  std::vector<std::pair<engine::Handle<Object>, float>> hits;
  // Appends the hits in list order without sorting, so the order a test sees is the router's work.
  // The handles are dereferenced here, so the listed objects must still be alive.
  void Raycast(const PointerEvent& pointer, std::vector<UiRaycastHit>& results) override {
    for (const auto& [object, distance] : hits) {
      UiRaycastHit r;
      r.object = object;
      r.tag = object->Tag();
      r.layer = object->Layer();
      r.distance = distance;
      r.screenPosition = pointer.position;
      results.push_back(r);
    }
  }
};

class UiSeamTest : public ::testing::Test {
 public:  // the case table reaches in
  // The rectangles are laid out so that the point (90, 50) lies in all four: Back spans x 0 to
  // 100, Front 50 to 150, Deep 60 to 100 with y 40 to 80, and Top 80 to 120. Moving one changes
  // the expected lists of many tests.
  UiSeamTest() {
    canvasA.AddComponent<ScreenRectRaycaster>();
    Element("Back", canvasA.Transform(), {0, 0, 100, 100}).SetTag("Panel");
    back().SetLayer(5);
    group = &Object::Create("Group", canvasA.Transform()).AddComponent<CanvasGroup>();
    Element("Front", group->Transform(), {50, 0, 100, 100});
    inner = &Object::Create("Inner", group->Transform()).AddComponent<CanvasGroup>();
    // Cuts Deep off from the settings of the outer group, so that group can stop Front from being
    // hit while Deep still answers.
    inner->ignoreParentGroups = true;
    Element("Deep", inner->Transform(), {60, 40, 40, 40});

    // The higher sort order places Top ahead of everything on canvasA.
    canvasB.AddComponent<ScreenRectRaycaster>().sortOrder = 1;
    Element("Top", canvasB.Transform(), {80, 0, 40, 100});

    world = &worldHost.AddComponent<FakeWorld>();
    // Far is listed before Near, so an answer of Near first shows that world hits are sorted by
    // distance.
    world->hits = {{Object::Create("Far").GetHandle(), 3.0f}, {Object::Create("Near").GetHandle(), 1.0f}};
  }

  // The rectangle is given in screen coordinates, not relative to the parent. Among elements of
  // one canvas, the one later in the tree is hit first, so Deep precedes Front and Front precedes
  // Back.
  Object& Element(const char* name, engine::Transform& parent, Rect rect) {
    Object& o = Object::Create(name, parent);
    o.AddComponent<Graphic>();
    o.AddComponent<ScreenRect>().rect = rect;
    return o;
  }
  Object& back() { return *runtime.FindByName("Back"); }

  std::vector<std::string> HitsAt(Vector2 position) {
    PointerEvent p;
    p.position = position;
    // Begins with three empty entries. The call has to clear them even when there is no router, or
    // the loop below would ask an empty handle for its name.
    std::vector<UiRaycastHit> results(3);  // stale entries must go
    UiEventRouter::RaycastCurrent(p, results);
    std::vector<std::string> names;
    for (const auto& r : results) names.push_back(r.object->Name());
    return names;
  }

  // Members are initialised in the order they are declared, so the runtime is up before the
  // Object::Create calls below run.
  Runtime runtime;
  Object& canvasA = Object::Create("CanvasA");
  Object& canvasB = Object::Create("CanvasB");
  Object& worldHost = Object::Create("Camera");
  CanvasGroup* group = nullptr;
  CanvasGroup* inner = nullptr;
  FakeWorld* world = nullptr;
};

TEST_F(UiSeamTest, WithoutAnEventSystemEveryQueryAnswersNothing) {
  EXPECT_EQ(UiEventRouter::Current(), nullptr);
  EXPECT_TRUE(HitsAt({90, 50}).empty());
  // The touch lies over all four rectangles, so the false answers come from the absent router and
  // not from a miss.
  engine::Input::Script().BeginTouch(0, {90, 50});
  runtime.Step();
  EXPECT_FALSE(UiEventRouter::PointerOverUi(0));
  EXPECT_FALSE(UiEventRouter::PointerOverUi());
}

struct HitCase {
  const char* name;
  // Adjusts the scene before the query; null leaves the fixture as built.
  std::function<void(UiSeamTest&)> change;
  Vector2 at;
  std::vector<std::string> expected;
};

class HitTest : public UiSeamTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, RaycastAllListsHitsTopmostFirst) {
  Object::Create("UiEventRouter").AddComponent<UiEventRouter>();
  const HitCase& c = GetParam();
  // Calling an empty std::function throws, so cases without a change are skipped here.
  if (c.change) c.change(*this);
  EXPECT_EQ(HitsAt(c.at), c.expected);
}

// The world answers at any position, so Near and Far close each list. RectEdges asks at x = 150,
// exactly where Front ends (50 + 100), and misses it. The case names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ui, HitTest,
    ::testing::Values(
        HitCase{"Everything", nullptr, {90, 50}, {"Top", "Deep", "Front", "Back", "Near", "Far"}},
        HitCase{"OutsideTheRects", nullptr, {300, 300}, {"Near", "Far"}},
        HitCase{"GroupBlocksButInnerIgnoresIt", [](UiSeamTest& t) { t.group->blocksRaycasts = false; }, {90, 50},
                {"Top", "Deep", "Back", "Near", "Far"}},
        HitCase{"GroupBlocksEverythingBelow",
                [](UiSeamTest& t) {
                  // With blocksRaycasts off the group's content cannot be hit. Once the inner
                  // group listens to its parents again, Deep drops out together with Front.
                  t.group->blocksRaycasts = false;
                  t.inner->ignoreParentGroups = false;
                },
                {90, 50}, {"Top", "Back", "Near", "Far"}},
        HitCase{"DisabledGroupIsIgnored",
                [](UiSeamTest& t) {
                  // The setting alone would remove Front, but a disabled group has no say, so the
                  // full list comes back.
                  t.group->blocksRaycasts = false;
                  t.group->SetEnabled(false);
                },
                {90, 50}, {"Top", "Deep", "Front", "Back", "Near", "Far"}},
        HitCase{"RaycastTargetOff", [](UiSeamTest& t) { t.back().GetComponent<Graphic>()->raycastTarget = false; },
                {90, 50}, {"Top", "Deep", "Front", "Near", "Far"}},
        HitCase{"InactiveSubtree", [](UiSeamTest& t) { t.group->Owner().SetActive(false); }, {90, 50},
                {"Top", "Back", "Near", "Far"}},
        HitCase{"DisabledRaycaster",
                [](UiSeamTest& t) { t.canvasB.GetComponent<ScreenRectRaycaster>()->SetEnabled(false); }, {90, 50},
                {"Deep", "Front", "Back", "Near", "Far"}},
        HitCase{"SortOrderLiftsACanvas",
                [](UiSeamTest& t) { t.canvasA.GetComponent<ScreenRectRaycaster>()->sortOrder = 2; }, {90, 50},
                {"Deep", "Front", "Back", "Top", "Near", "Far"}},
        HitCase{"RectEdges", nullptr, {150, 50}, {"Near", "Far"}}),  // maximum edges are outside
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiSeamTest, ResultsCarryObjectTagLayerAndKind) {
  UiEventRouter& es = Object::Create("UiEventRouter").AddComponent<UiEventRouter>();
  PointerEvent p;
  p.position = {10, 10};
  std::vector<UiRaycastHit> results;
  es.RaycastAll(p, results);
  // At (10, 10) only Back is hit, plus the two world objects. The assertion also guards the
  // indexing below.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].object, back().GetHandle());
  EXPECT_EQ(results[0].tag, "Panel");
  EXPECT_EQ(results[0].layer, 5);
  EXPECT_EQ(results[0].kind, RaycasterKind::Graphic);
  EXPECT_EQ(results[1].kind, RaycasterKind::Physics);
  EXPECT_EQ(results[1].distance, 1.0f);
  EXPECT_EQ(results[1].tag, "Untagged");
}

TEST_F(UiSeamTest, PointerRecordsFollowTheInput) {
  UiEventRouter& es = Object::Create("UiEventRouter").AddComponent<UiEventRouter>();
  engine::InputScript& script = engine::Input::Script();
  // Without a mouse, the record for MouseId follows the first finger.
  script.SetMousePresent(false);
  script.BeginTouch(3, {10, 10});   // over Back
  script.BeginTouch(4, {400, 400});  // over the world only
  runtime.Step();
  EXPECT_TRUE(es.IsPointerOverGameObject(3));
  EXPECT_TRUE(es.IsPointerOverGameObject(4));  // world hits count as something under it
  EXPECT_EQ(es.Pointer(3)->topHit.kind, RaycasterKind::Graphic);
  EXPECT_EQ(es.Pointer(4)->topHit.kind, RaycasterKind::Physics);
  EXPECT_TRUE(es.IsPointerOverGameObject(PointerEvent::MouseId));  // follows the first finger
  EXPECT_FALSE(es.IsPointerOverGameObject(9));

  // World hits count as something under the pointer, so they must go before (300, 300) is truly
  // empty.
  world->hits.clear();
  script.MoveTouch(3, {300, 300});
  runtime.Step();
  EXPECT_FALSE(es.IsPointerOverGameObject(3));
  // The delta covers the move since the last step, 300 - 10 = 290 on each axis, while the press
  // position stays where the finger went down.
  EXPECT_EQ(es.Pointer(3)->delta, Vector2(290, 290));
  EXPECT_EQ(es.Pointer(3)->pressPosition, Vector2(10, 10));

  // The record, not the position, answers: moving a panel under the finger shows next frame.
  back().GetComponent<ScreenRect>()->rect = {250, 250, 100, 100};
  EXPECT_FALSE(UiEventRouter::PointerOverUi(3));
  runtime.Step();
  EXPECT_TRUE(UiEventRouter::PointerOverUi(3));

  script.EndTouch(3);
  script.EndTouch(4);
  // A touch that ended keeps its record for this one step, with pressed already false; the
  // following step removes it.
  runtime.Step();
  EXPECT_TRUE(es.IsPointerOverGameObject(3));  // still there in the frame it ended
  EXPECT_FALSE(es.Pointer(3)->pressed);
  runtime.Step();
  EXPECT_EQ(es.Pointer(3), nullptr);
  EXPECT_FALSE(es.IsPointerOverGameObject(PointerEvent::MouseId));  // no mouse, no finger
}

TEST_F(UiSeamTest, TheMouseHasItsOwnRecord) {
  Object::Create("UiEventRouter").AddComponent<UiEventRouter>();
  engine::InputScript& script = engine::Input::Script();
  script.MouseMove({95, 20});
  // At (95, 20) the pointer is above Deep's range, which starts at y = 40, but inside Top. The
  // mouse has a record, under id -1, while it only hovers.
  runtime.Step();
  EXPECT_TRUE(UiEventRouter::PointerOverUi());
  EXPECT_EQ(UiEventRouter::Current()->Pointer(-1)->hovered->Name(), "Top");
  EXPECT_FALSE(UiEventRouter::Current()->Pointer(-1)->pressed);
  script.MouseDown(0);
  runtime.Step();
  EXPECT_TRUE(UiEventRouter::Current()->Pointer(-1)->pressed);
}

TEST_F(UiSeamTest, TheLastEnabledSystemIsCurrent) {
  UiEventRouter& first = Object::Create("First").AddComponent<UiEventRouter>();
  UiEventRouter& second = Object::Create("Second").AddComponent<UiEventRouter>();
  EXPECT_EQ(UiEventRouter::Current(), &second);
  // Switching off the current router hands the role back to the one enabled before it.
  second.SetEnabled(false);
  EXPECT_EQ(UiEventRouter::Current(), &first);
  // Destruction takes effect in the step. The second router still exists but is disabled, so none
  // is current afterwards.
  Object::Destroy(first.Owner());
  runtime.Step();
  EXPECT_EQ(UiEventRouter::Current(), nullptr);
  EXPECT_TRUE(HitsAt({10, 10}).empty());
}

TEST_F(UiSeamTest, DestroyedRaycastersLeaveTheList) {
  Object::Create("UiEventRouter").AddComponent<UiEventRouter>();
  Object::Destroy(canvasB);
  Object::Destroy(worldHost);
  // The raycasters leave with their objects in this step, taking Top and both world hits out of
  // the list.
  runtime.Step();
  EXPECT_EQ(HitsAt({90, 50}), (std::vector<std::string>{"Deep", "Front", "Back"}));
}

// Switches another raycaster off when it runs.
class SwitchesOff : public engine::WorldRaycaster {
 public:
  engine::Component* other = nullptr;
  void Raycast(const PointerEvent&, std::vector<UiRaycastHit>&) override {
    if (other) other->SetEnabled(false);
  }
};

TEST_F(UiSeamTest, ARaycasterSwitchedOffDuringAPassIsNotAsked) {
  Object::Create("UiEventRouter").AddComponent<UiEventRouter>();
  SwitchesOff& switcher = Object::Create("Switcher").AddComponent<SwitchesOff>();
  // Raycasters are asked in the order they registered. Switching the world off and on puts it
  // behind the switcher; ahead of it, the world would have answered before being switched off.
  world->SetEnabled(false);
  world->SetEnabled(true);  // registered again, after the switcher
  EXPECT_EQ(HitsAt({90, 50}), (std::vector<std::string>{"Top", "Deep", "Front", "Back", "Near", "Far"}));
  // The world is still enabled when the pass begins and is switched off midway, so the router has
  // to check again just before asking each one.
  switcher.other = world;
  EXPECT_EQ(HitsAt({90, 50}), (std::vector<std::string>{"Top", "Deep", "Front", "Back"}));
  switcher.other = nullptr;
  // The last pass left the world disabled, so it is enabled again by hand once the switcher is
  // disarmed.
  world->SetEnabled(true);
  EXPECT_EQ(HitsAt({90, 50}), (std::vector<std::string>{"Top", "Deep", "Front", "Back", "Near", "Far"}));
}

}  // namespace
