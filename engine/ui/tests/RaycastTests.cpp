/*
 * Builds one fixed canvas scene and checks which graphics a pointer position hits, in what order
 * from top to bottom, and with what data in each hit. The fixture lays out the scene and runs a
 * frame; a test then changes nodes, groups, filters, cameras or canvases and asks the event
 * router, or a raycaster directly, again. Two tables drive the rule cases and the cases for kept
 * answers, and the other tests are written out step by step. Whether a frame runs between a change
 * and the next raycast matters: several tests leave it out on purpose, to show that the raycast
 * itself notices the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>

#include "engine/camera/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRectMask.h"
#include "engine/ui/UiRectUtility.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::CanvasGroup;
using engine::Object;
using engine::PointerEvent;
using engine::UiCanvas;
using engine::UiRaycastHit;
using engine::UiRect;
using engine::UiRectUtility;
using engine::Vector2;

// Accepts points left of a line only.
class LeftOf : public engine::Component, public engine::IUiRaycastFilter {
 public:
  // The line is in the same screen coordinates as the pointer. With the default 0 a point at x >=
  // 0 is refused, so a case sets this right after adding the filter.
  float x = 0;
  bool AcceptsRaycast(Vector2 p, const engine::Camera*) const override { return p.x < x; }
};

// The expected values rest on this layout: Back spans x 0 to 400, Front 200 to 600 (both y 0 to
// 400), Window 600 to 800 and Content 500 to 900 (both y 0 to 200). Turned is centred on (300,
// 600) and Scaled on (700, 600). That makes six graphics, and (300, 100) lies where Back and Front
// overlap. Moving a box changes the meaning of many cases.
class RaycastScene : public uitest::UiScene {
 public:
  RaycastScene() {
    Router();
    back = &Box("Back", 0, 0, 400, 400);
    // Stretched over the whole canvas, so children placed in it keep canvas coordinates. The false
    // leaves it without a graphic: it affects Front as a group but is neither drawn nor hit
    // itself.
    group = &Node("Group", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, false).Owner().AddComponent<CanvasGroup>();
    front = &Box("Front", group->Transform(), 200, 0, 400, 400);
    window = &Box("Window", 600, 0, 200, 200);
    window->Owner().AddComponent<engine::UiRectMask>();
    // Starts 100 left of Window and is 400 wide, so it sticks out of the mask by 100 on both
    // sides. The part over x 500 to 600 also lies on Front, which lets a case tell clipped from
    // unclipped.
    Box("Content", window->Transform(), -100, 0, 400, 200);
    turned = &Node("Turned", {{0, 0}, {0, 0}, {.5f, .5f}, {300, 600}, {200, 20}});
    turned->SetZRotation(45);
    scaled = &Node("Scaled", {{0, 0}, {0, 0}, {.5f, .5f}, {700, 600}, {50, 50}});
    // Doubles the 50 by 50 square about its centre, so it covers x 650 to 750 and y 550 to 650.
    scaled->SetLocalScale({2, 2, 1});
    // One frame settles the layout, so each test starts from rectangles already in place.
    runtime.Step();
  }

  // Returns the names in the order of the hits, topmost first, and an empty list where nothing is
  // hit. It runs no frame, so a change made just before it is seen only as far as the raycast
  // notices it.
  std::vector<std::string> HitsAt(Vector2 at) {
    PointerEvent p;
    p.position = at;
    std::vector<UiRaycastHit> hits;
    engine::UiEventRouter::RaycastCurrent(p, hits);
    std::vector<std::string> names;
    for (const UiRaycastHit& h : hits) names.push_back(h.object->Name());
    return names;
  }
  // Dereferences the search result unchecked, so the name must belong to an object that exists.
  Object& Named(const char* name) { return *runtime.FindByName(name); }
  using uitest::UiScene::Box;
  using uitest::UiScene::canvas;

  UiRect* back = nullptr;
  UiRect* front = nullptr;
  UiRect* window = nullptr;
  UiRect* turned = nullptr;
  UiRect* scaled = nullptr;
  CanvasGroup* group = nullptr;
};

struct RayCase {
  const char* name;
  // May be null for a case that asks about the scene as built.
  std::function<void(RaycastScene&)> change;
  Vector2 at;
  std::vector<std::string> expected;
};

// googletest finds this by argument-dependent lookup and prints the case's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the same fixture the plain tests use, so the table's lambdas can change
// the scene through its public members.
class RaycastRule : public RaycastScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastRule, HitsFollowTheRules) {
  const RayCase& c = GetParam();
  if (c.change) {
    c.change(*this);
    // The change gets a frame here, so these cases check the settled rules; KeptHits checks
    // changes that had no frame.
    runtime.Step();
  }
  EXPECT_EQ(HitsAt(c.at), c.expected);
}

using S = RaycastScene;
// Some points worked out: (550, 100) is inside Content but left of the mask's edge at 600, so
// Front alone answers. (350, 650) is 70.7 along Turned's axis, within its half length of 100,
// while (390, 605) would be inside the upright bar but is about 60 off the turned axis, beyond its
// half height of 10. (740, 640) is 40 from Scaled's centre, which is 20 before scaling, within 25.
// At x = 400 Back has just ended, so an edge shared by two boxes belongs to one of them.
INSTANTIATE_TEST_SUITE_P(
    Ui, RaycastRule,
    ::testing::Values(
        RayCase{"LaterSiblingsOnTop", nullptr, {300, 100}, {"Front", "Back"}},
        RayCase{"SiblingIndexReorders", [](S& s) { s.back->SetSiblingIndex(99); }, {300, 100}, {"Back", "Front"}},
        RayCase{"GroupThatDoesNotBlock", [](S& s) { s.group->blocksRaycasts = false; }, {300, 100}, {"Back"}},
        RayCase{"NonInteractableGroupStillBlocks", [](S& s) { s.group->interactable = false; }, {300, 100},
                {"Front", "Back"}},
        RayCase{"NotARaycastTarget",
                [](S& s) { s.front->GetComponent<engine::Graphic>()->raycastTarget = false; }, {300, 100}, {"Back"}},
        RayCase{"DisabledGraphic", [](S& s) { s.front->GetComponent<engine::Graphic>()->SetEnabled(false); },
                {300, 100}, {"Back"}},
        RayCase{"InactiveNode", [](S& s) { s.group->Owner().SetActive(false); }, {300, 100}, {"Back"}},
        RayCase{"MaskClipsChildrenOutside", nullptr, {550, 100}, {"Front"}},
        RayCase{"MaskLetsInside", nullptr, {650, 100}, {"Content", "Window"}},
        RayCase{"DisabledMaskClipsNothing", [](S& s) { s.window->GetComponent<engine::UiRectMask>()->SetEnabled(false); },
                {550, 100}, {"Content", "Front"}},
        RayCase{"FilterOnAnAncestorRefuses", [](S& s) { s.group->Owner().AddComponent<LeftOf>().x = 250; },
                {300, 100}, {"Back"}},
        RayCase{"FilterOnAnAncestorAccepts", [](S& s) { s.group->Owner().AddComponent<LeftOf>().x = 350; },
                {300, 100}, {"Front", "Back"}},
        RayCase{"RotatedRectAlongItsDiagonal", nullptr, {350, 650}, {"Turned"}},
        RayCase{"RotatedRectNotWhereItWasUpright", nullptr, {390, 605}, {}},
        RayCase{"ScaledRectCoversItsScaledArea", nullptr, {740, 640}, {"Scaled"}},
        RayCase{"ZeroScaleIsNeverHit", [](S& s) { s.scaled->SetLocalScale({0, 0, 1}); }, {700, 600}, {}},
        RayCase{"MaximumEdgesAreOutside", nullptr, {400, 399}, {"Front"}},
        RayCase{"MinimumEdgesAreInside", nullptr, {0, 0}, {"Back"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The walks keep what they found on each node from frame to frame; every change to the nodes
// between two frames shows in both the next drawing and the next raycast, whoever comes
// where a changed node was.
TEST_F(RaycastScene, TheWalksFollowNodesChangedBetweenFrames) {
  struct Step {
    const char* name;
    std::function<void()> change;
    // Graphics drawn in the whole scene, not just at the probed point; the untouched scene has 6.
    int drawn;
    std::vector<std::string> hits;  // at (300, 100)
  };
  // Shared by two steps through the reference captures: one creates the group and the next
  // destroys it.
  CanvasGroup* hiding = nullptr;
  // The steps run in order on one scene, and each expectation builds on the state the earlier ones
  // left, so a step can't be moved or dropped alone. Fading a group to alpha 0 takes its graphics
  // out of the drawing but not out of the raycast, which is why Front2 is still hit while the
  // count falls to 5.
  const std::vector<Step> steps{
      {"nothing", [] {}, 6, {"Front", "Back"}},
      {"a hiding group added to a node",
       [&] {
         // Alpha takes Back out of the drawing (6 to 5) and blocksRaycasts takes it out of the
         // hits; both are needed, since neither does the other's work.
         hiding = &back->Owner().AddComponent<CanvasGroup>();
         hiding->alpha = 0.0f;
         hiding->blocksRaycasts = false;
       },
       5, {"Front"}},
      {"that group destroyed", [&] { Object::DestroyImmediate(static_cast<engine::Component&>(*hiding)); }, 6,
       {"Front", "Back"}},
      {"a child added", [&] { Box("Child", front->Transform(), 50, 50, 100, 100); }, 7, {"Child", "Front", "Back"}},
      {"its parent deactivated", [&] { front->Owner().SetActive(false); }, 5, {"Back"}},
      {"its parent active again", [&] { front->Owner().SetActive(true); }, 7, {"Child", "Front", "Back"}},
      {"a node replaced by a new one in its place",
       [&] {
         // Child goes with its parent, so the count is 7 - 2 + 1 = 6. The new node takes the old
         // one's place before any frame runs, so results kept for the old node must not be used
         // for it.
         Object::DestroyImmediate(front->Owner());
         front = &Box("Front2", group->Transform(), 200, 0, 400, 400);
       },
       6, {"Front2", "Back"}},
      {"a group faded out", [&] { group->alpha = 0.0f; }, 5, {"Front2", "Back"}},
      {"the group shown again", [&] { group->alpha = 1.0f; }, 6, {"Front2", "Back"}},
      {"a node's graphic removed",
       [&] { Object::DestroyImmediate(static_cast<engine::Component&>(*back->GetComponent<engine::Graphic>())); }, 5,
       {"Front2"}},
      {"a graphic added to a node that had none",
       [&] { group->Owner().AddComponent<engine::Graphic>(); }, 6, {"Front2", "Group"}},
  };
  for (const Step& step : steps) {
    // Adds the step's name to a failure, since the checks below are the same lines for each step.
    SCOPED_TRACE(step.name);
    step.change();
    // Drawing and raycast are both checked after this same frame, so neither can lag behind the
    // other.
    runtime.Step();
    EXPECT_EQ(engine::UiRenderer::Current().GraphicsDrawn(), step.drawn);
    EXPECT_EQ(HitsAt({300, 100}), step.hits);
  }
}

// A filter is outside code: when it is asked, the graphics of the subtrees no hit can come
// from before it are already counted, as they stood then; what it changes there does not
// move the depth of the hits after it.
class HidesWhenAsked : public engine::Component, public engine::IUiRaycastFilter {
 public:
  // Null until a test sets it, so the filter can be in place without side effects.
  Object* hide = nullptr;
  // The method is const, but what it changes is another object reached through the pointer. It
  // accepts each point, so a changed result comes from the hiding and not from a refusal.
  bool AcceptsRaycast(Vector2, const engine::Camera*) const override {
    if (hide) hide->SetActive(false);
    return true;
  }
};

TEST_F(RaycastScene, AFilterFindsTheDepthBeforeItCountedAsItStood) {
  UiRect& late = Box("Late", 1000, 0, 100, 100);
  late.Transform().SetSiblingIndex(2);  // after the group, before the masked window
  HidesWhenAsked& filter = late.Owner().AddComponent<HidesWhenAsked>();
  // Front stays active and drawn, so it still adds to the depth of what comes after it although it
  // can't be hit.
  group->blocksRaycasts = false;  // Front, under it, is only counted
  runtime.Step();
  // Gives -1 unless Late is the single hit, so a wrong or missing hit can't pass for a depth. The
  // point (1050, 50) lies inside Late and outside the scene's other boxes.
  auto depthOfLate = [&] {
    PointerEvent p;
    p.position = {1050, 50};
    std::vector<UiRaycastHit> hits;
    engine::UiEventRouter::RaycastCurrent(p, hits);
    return hits.size() == 1 && hits[0].object->Name() == "Late" ? hits[0].depth : -1;
  };
  EXPECT_EQ(depthOfLate(), 2);  // Back, Front
  filter.hide = &front->Owner();
  EXPECT_EQ(depthOfLate(), 2);  // Front counted before the filter hid it
  // Shows that the filter really ran in the raycast above; without this the unchanged depth would
  // prove nothing.
  EXPECT_FALSE(front->Owner().ActiveSelf());
  filter.hide = nullptr;
  // Front has been inactive since before this raycast began, so Back alone is counted.
  EXPECT_EQ(depthOfLate(), 1);
}

// Which groups ignore their parents is taken as it stood when the raycast began, also where a
// filter changes it on the way.
class FreesWhenAsked : public engine::Component, public engine::IUiRaycastFilter {
 public:
  // Set by a test after the scene has had its frame, so the flag first changes in the middle of a
  // raycast.
  CanvasGroup* group = nullptr;
  bool AcceptsRaycast(Vector2, const engine::Camera*) const override {
    if (group) group->ignoreParentGroups = true;
    return true;
  }
};

TEST_F(RaycastScene, AFilterFindsTheGroupsAsTheyStoodWhenTheRaycastBegan) {
  UiRect& early = Box("Early", 1000, 0, 100, 100);
  early.Transform().SetSiblingIndex(1);  // before the group
  group->blocksRaycasts = false;
  // The inner group blocks raycasts itself, but its non-blocking parent overrules it until it
  // ignores parent groups. That one flag decides whether Front is hit.
  CanvasGroup& inner = front->Owner().AddComponent<CanvasGroup>();
  FreesWhenAsked& filter = early.Owner().AddComponent<FreesWhenAsked>();
  runtime.Step();
  filter.group = &inner;
  // The point is far from Early's box, yet its filter is asked, as the flag checked next shows.
  // The flag is set before the walk reaches Front, but Front stays out of this raycast and joins
  // in the following one.
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(inner.ignoreParentGroups);
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Front", "Back"}));
}

// The raycaster of a nested canvas answers with the canvas now on its object, also right
// after one was destroyed or added.
TEST_F(RaycastScene, TheRaycasterFollowsTheCanvasOnItsObject) {
  Object& popup = Object::Create("Popup", canvas->Transform());
  UiCanvas* nested = &popup.AddComponent<UiCanvas>();
  // This reference is kept while canvases come and go on the same object, so the raycaster has to
  // find its canvas anew each time it is asked.
  auto& raycaster = popup.AddComponent<engine::UiCanvasRaycaster>();
  // Full anchors and a zero size delta make the popup fill its parent, so Sheet's coordinates
  // match the canvas.
  popup.GetComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
  popup.GetComponent<UiRect>()->SetSizeDelta({0, 0});
  Box("Sheet", popup.Transform(), 0, 0, 1000, 800);
  nested->overrideSorting = true;
  nested->sortingOrder = 5;
  runtime.Step();
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Sheet", "Front", "Back"}));
  EXPECT_EQ(raycaster.SortOrder(), 5);

  // No frame runs from here to the end of the test, so a canvas remembered from the last frame
  // would give wrong answers in the checks below.
  Object::Destroy(*nested);  // its raycaster has no canvas: the sheet is out
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(raycaster.SortOrder(), 0);

  nested = &popup.AddComponent<UiCanvas>();
  nested->overrideSorting = true;
  // Below the root canvas's order of 0, so Sheet moves from the top of the list to the bottom,
  // which proves that the new canvas is read and not the old 5.
  nested->sortingOrder = -5;
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Front", "Back", "Sheet"}));
  EXPECT_EQ(raycaster.SortOrder(), -5);

  // A copy (whose components stamp may well equal its source's) answers with its own canvas.
  Object& plain = Object::Create("Plain", canvas->Transform());
  plain.AddComponent<UiCanvas>().overrideSorting = true;
  const auto& source = plain.AddComponent<engine::UiCanvasRaycaster>();
  // Asked before the copy is made, so the source has already looked up its canvas when it is
  // cloned, and anything it remembers could be carried into the copy.
  EXPECT_EQ(source.SortOrder(), 0);
  Object& copy = Object::Instantiate(plain, &canvas->Transform());
  copy.GetComponent<UiCanvas>()->sortingOrder = 7;
  EXPECT_EQ(copy.GetComponent<engine::UiCanvasRaycaster>()->SortOrder(), 7);
  EXPECT_EQ(source.SortOrder(), 0);
}

// A filter above a nested canvas is outside code: the groups ignoring their parents are taken
// before it runs.
TEST_F(RaycastScene, AFilterAboveANestedCanvasFindsTheGroupsAsTheyStoodWhenTheRaycastBegan) {
  UiRect& holder = Node("Holder", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, false);
  // Holder is outside the nested canvas, yet the nested raycaster asks its filter too, because
  // filters on ancestors count.
  FreesWhenAsked& filter = holder.Owner().AddComponent<FreesWhenAsked>();
  Object& popup = Object::Create("Popup", holder.Transform());
  popup.AddComponent<UiCanvas>();
  auto& raycaster = popup.AddComponent<engine::UiCanvasRaycaster>();
  popup.GetComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
  popup.GetComponent<UiRect>()->SetSizeDelta({0, 0});
  // Keeps Sheet from being hit until its own group ignores this one, as with the two groups in the
  // test without a nested canvas.
  popup.AddComponent<CanvasGroup>().blocksRaycasts = false;
  UiRect& sheet = Box("Sheet", popup.Transform(), 0, 0, 1000, 800);
  CanvasGroup& inner = sheet.Owner().AddComponent<CanvasGroup>();
  runtime.Step();
  filter.group = &inner;
  PointerEvent p;
  p.position = {300, 100};
  std::vector<UiRaycastHit> hits;
  // The filter sets the flag during this call, but the groups were taken before it, so the result
  // stays empty and the next call finds Sheet.
  raycaster.Raycast(p, hits);  // alone, as a caller outside a router pass may
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(inner.ignoreParentGroups);
  raycaster.Raycast(p, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object->Name(), "Sheet");
}

// Turns a group's ignoring of its parents on when asked: outside code in the middle of a pass.
class Meddler : public engine::UiRaycasterComponent {
 public:
  CanvasGroup* group = nullptr;
  engine::RaycasterKind Kind() const override { return engine::RaycasterKind::Physics; }
  // Adds no hits, so its effect on a pass is the changed flag alone.
  void Raycast(const PointerEvent&, std::vector<UiRaycastHit>&) override {
    if (group) group->ignoreParentGroups = true;
  }
};

// The graphic raycasters of one pass share the paths to groups ignoring their parents only
// while nothing else ran: a later raycaster sees what outside code changed on the way (another
// raycaster, or a filter late in the first canvas's walk).
class OutsideCodeInAPass : public RaycastScene, public ::testing::WithParamInterface<bool> {};

// The parameter picks who interferes: true is the other raycaster, false the filter on Late.
TEST_P(OutsideCodeInAPass, ALaterRaycasterFindsTheGroupsAnew) {
  group->blocksRaycasts = false;  // the first canvas meets a blocking group and takes the paths
  Meddler& meddler = Object::Create("Meddler").AddComponent<Meddler>();
  FreesWhenAsked& late = Box("Late", 900, 0, 50, 50).Owner().AddComponent<FreesWhenAsked>();
  // A root canvas of its own, so that a second graphic raycaster runs in the pass after the first
  // canvas has already taken its paths.
  Object& hud = Object::Create("Hud");
  hud.AddComponent<UiCanvas>();
  hud.AddComponent<engine::UiCanvasRaycaster>();
  UiRect& panel = Box("Panel", hud.Transform(), 850, 650, 100, 100);
  // Panel can't be hit, and neither can Badge while its group obeys this one.
  panel.Owner().AddComponent<CanvasGroup>().blocksRaycasts = false;
  UiRect& badge = Box("Badge", panel.Transform(), 0, 0, 100, 100);
  CanvasGroup& inner = badge.Owner().AddComponent<CanvasGroup>();
  runtime.Step();
  // Both interferers still hold null, so this pass shows the result without interference.
  EXPECT_TRUE(HitsAt({900, 700}).empty());
  (GetParam() ? meddler.group : late.group) = &inner;
  // Badge must appear in the very pass in which the flag is set, unlike in the tests with a single
  // canvas, where the change shows one raycast later.
  EXPECT_EQ(HitsAt({900, 700}), (std::vector<std::string>{"Badge"}));
}

// Bool() yields false and true, so the test runs once for each kind of outside code.
INSTANTIATE_TEST_SUITE_P(ByRaycasterOrFilter, OutsideCodeInAPass, ::testing::Bool());

TEST_F(RaycastScene, NestedCanvasesSortByOverrideOrderAndLayer) {
  // A popup placed before everything else, in a nested canvas.
  Object& popup = Object::Create("Popup", canvas->Transform());
  // This test adds no raycaster to Popup, and Sheet is still found and sorted by the nested
  // canvas's settings.
  UiCanvas& nested = popup.AddComponent<UiCanvas>();
  popup.GetComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
  popup.GetComponent<UiRect>()->SetSizeDelta({0, 0});
  // First among the siblings, so without an override Sheet lies under the rest; the override below
  // then has something to turn around.
  popup.Transform().SetSiblingIndex(0);
  Box("Sheet", popup.Transform(), 0, 0, 1000, 800);
  runtime.Step();
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Front", "Back", "Sheet"}));
  EXPECT_FALSE(nested.IsRootCanvas());
  EXPECT_EQ(&nested.RootCanvas(), canvas);
  EXPECT_EQ(UiCanvas::Nearest(*runtime.FindByName("Sheet")), &nested);
  EXPECT_EQ(UiCanvas::Root(*runtime.FindByName("Sheet")), canvas);

  nested.overrideSorting = true;
  nested.sortingOrder = 5;
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Sheet", "Front", "Back"}));

  // A second root canvas on a higher sorting layer covers a higher order on a lower layer.
  UiCanvas::SetSortingLayers({"Default", "Overlay"});
  // Sorting compares layers first and orders second: Badge at -10 on Overlay beats 100 on Default.
  // Within Default the root's 100 now beats the nested 5, so Sheet drops to the bottom again.
  canvas->sortingOrder = 100;
  Object& hud = Object::Create("Hud");
  UiCanvas& hudCanvas = hud.AddComponent<UiCanvas>();
  hud.AddComponent<engine::UiCanvasRaycaster>();
  hudCanvas.sortingLayerName = "Overlay";
  hudCanvas.sortingOrder = -10;
  Box("Badge", hud.Transform(), 250, 50, 100, 100);
  runtime.Step();
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Badge", "Front", "Back", "Sheet"}));  // 5 < 100
  // On equal layers the orders decide: 100, then 5, then -10, which puts Badge last.
  hudCanvas.sortingLayerName = "Missing";  // an unknown layer ranks as Default
  EXPECT_EQ(HitsAt({300, 100}), (std::vector<std::string>{"Front", "Back", "Sheet", "Badge"}));
}

TEST_F(RaycastScene, HitsCarryNodeLayerTagKindAndCamera) {
  Named("Back").SetTag("Panel");
  Named("Back").SetLayer(5);
  std::vector<UiRaycastHit> hits;
  // The point (100, 100) lies left of Front, so Back is the single hit and each field can be
  // checked against it.
  engine::UiEventRouter::Current()->RaycastAll(Vector2(100, 100), hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, Named("Back").GetHandle());
  EXPECT_EQ(hits[0].tag, "Panel");
  EXPECT_EQ(hits[0].layer, 5);
  EXPECT_EQ(hits[0].kind, engine::RaycasterKind::Graphic);
  // Without a camera on the canvas the hit carries none, and its world position equals the screen
  // position.
  EXPECT_FALSE(hits[0].camera.IsAlive());
  EXPECT_EQ(hits[0].worldPosition, engine::Vector3(100, 100, 0));

  engine::Camera& cam = Object::Create("Camera").AddComponent<engine::Camera>();
  cam.Transform().SetPosition({0, 0, -10});
  canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::HandleOf(cam);
  runtime.Step();
  // The list still holds the earlier hit; a size of 1 afterwards shows that RaycastAll replaces
  // the content instead of adding to it.
  engine::UiEventRouter::Current()->RaycastAll(Vector2(100, 100), hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].camera, engine::HandleOf(cam));
  EXPECT_GT(hits[0].distance, 100.0f);
}

// A resting pointer's raycast hands out the last hits while nothing under the canvas or above
// it changed. Each change below is made without a frame in between (no layout, no other
// pass to notice it): the kept answer must be what a fresh raycast finds, and the change must
// matter (the hits before it differ).
struct KeptCase {
  const char* name;
  // May be null; change may not, as the test calls it unchecked.
  std::function<void(RaycastScene&)> setup;  // before the first raycast, settled by a frame
  std::function<void(RaycastScene&)> change;
  Vector2 at;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptHits : public RaycastScene, public ::testing::WithParamInterface<KeptCase> {
 public:
  // Every field a hit carries that a change can move, in order.
  std::vector<std::string> Full(Vector2 at) {
    std::vector<UiRaycastHit> hits;
    engine::UiEventRouter::Current()->RaycastAll(at, hits);
    std::vector<std::string> out;
    // Names alone would miss cases such as Tag and Layer, where the same object is hit in the same
    // place. Each hit becomes one line of text, so two answers compare as lists of strings.
    for (const UiRaycastHit& h : hits) {
      std::ostringstream line;
      // Hexadecimal floats print the exact value, so a difference in the last bit isn't rounded
      // away. A hit whose object is gone prints as "-" instead of being dereferenced.
      line << std::hexfloat << (h.object.IsAlive() ? h.object->Name() : "-") << ' ' << h.tag << ' ' << h.layer << ' '
           << h.sortingLayer << ' ' << h.sortOrder << ' ' << h.depth << ' ' << h.worldPosition.x << ' '
           << h.worldPosition.y << ' ' << h.worldPosition.z << ' ' << h.distance;
      out.push_back(line.str());
    }
    return out;
  }
};

// Asks twice so that the second answer can be a kept one, makes the change, and asks again with no
// frame between. It then drops kept answers and compares that last answer with a newly computed
// one.
TEST_P(KeptHits, AreWhatAFreshRaycastFinds) {
  const KeptCase& c = GetParam();
  if (c.setup) {
    c.setup(*this);
    runtime.Step();
  }
  const std::vector<std::string> before = Full(c.at);
  EXPECT_EQ(Full(c.at), before);  // kept now
  c.change(*this);
  const std::vector<std::string> kept = Full(c.at);
  engine::Transform::NoteWatchedChange();  // forgets every kept answer
  const std::vector<std::string> fresh = Full(c.at);
  EXPECT_EQ(kept, fresh);
  // Guards the table itself: a case whose change has no effect at its point would pass the
  // comparison above without testing anything.
  EXPECT_NE(fresh, before) << "the change does not show in the hits";
}

// Makes a node outside the canvas that covers x and y from 100 to 150, so (120, 120) is inside it
// once it joins with its world position kept.
Object& Stray(RaycastScene&) {
  Object& o = Object::Create("Stray");
  UiRect& r = o.AddComponent<UiRect>();
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0, 0});
  r.SetAnchoredPosition({100, 100});
  r.SetSizeDelta({50, 50});
  o.AddComponent<engine::Graphic>();
  return o;
}

// The point of each case lies where its change shows. The filter's line moves from 350 to 250 and
// so passes x = 300, which turns an accepted point into a refused one. In
// GroupIgnoresABlockingParent a group on the canvas first shuts out the whole scene, and freeing
// the inner group brings Front back.
INSTANTIATE_TEST_SUITE_P(
    Ui, KeptHits,
    ::testing::Values(
        KeptCase{"NodeMoved", nullptr, [](S& s) { s.front->Transform().SetLocalPosition({350, 0, 0}); }, {300, 100}},
        KeptCase{"ParentScaledToNothing", nullptr, [](S& s) { s.group->Transform().SetLocalScale({0, 0, 1}); },
                 {300, 100}},
        KeptCase{"SiblingOrder", nullptr, [](S& s) { s.back->Transform().SetSiblingIndex(99); }, {300, 100}},
        KeptCase{"NodeDeactivated", nullptr, [](S& s) { s.group->Owner().SetActive(false); }, {300, 100}},
        KeptCase{"GraphicDisabled", nullptr, [](S& s) { s.front->GetComponent<engine::Graphic>()->SetEnabled(false); },
                 {300, 100}},
        KeptCase{"NoLongerATarget", nullptr,
                 [](S& s) { s.front->GetComponent<engine::Graphic>()->raycastTarget = false; }, {300, 100}},
        KeptCase{"GroupStopsRaycasts", nullptr, [](S& s) { s.group->blocksRaycasts = false; }, {300, 100}},
        KeptCase{"GroupIgnoresABlockingParent",
                 [](S& s) { s.canvas->Owner().AddComponent<CanvasGroup>().blocksRaycasts = false; },
                 [](S& s) { s.group->ignoreParentGroups = true; }, {300, 100}},
        KeptCase{"GraphicAdded", nullptr, [](S& s) { s.group->Owner().AddComponent<engine::Graphic>(); }, {300, 100}},
        KeptCase{"GraphicDestroyed", nullptr, [](S& s) { Object::Destroy(*s.front->GetComponent<engine::Graphic>()); },
                 {300, 100}},
        KeptCase{"NodeDestroyed", nullptr, [](S& s) { Object::Destroy(s.front->Owner()); }, {300, 100}},
        KeptCase{"Tag", nullptr, [](S& s) { s.back->Owner().SetTag("Panel"); }, {100, 100}},
        KeptCase{"Layer", nullptr, [](S& s) { s.back->Owner().SetLayer(5); }, {100, 100}},
        KeptCase{"NodeJoinsTheCanvas", [](S& s) { Stray(s); },
                 [](S& s) { s.Named("Stray").Transform().SetParent(&s.canvas->Transform(), true); }, {120, 120}},
        KeptCase{"NodeThatJoinedMoves",
                 [](S& s) { Stray(s).Transform().SetParent(&s.canvas->Transform(), true); },
                 [](S& s) { s.Named("Stray").Transform().SetLocalPosition({0, 0, 0}); }, {120, 120}},
        KeptCase{"MaskAddedAboveTheCanvas",
                 [](S& s) {
                   // Holder becomes the canvas's parent in the setup, so the mask added later sits
                   // above the canvas and a check of the canvas's own subtree would not notice it.
                   Object& holder = Object::Create("Holder");
                   holder.AddComponent<UiRect>();
                   s.canvas->Transform().SetParent(&holder.Transform(), true);
                 },
                 [](S& s) { s.Named("Holder").AddComponent<engine::UiRectMask>(); }, {300, 100}},
        KeptCase{"NodeLeavesTheCanvas", nullptr, [](S& s) { s.front->Transform().SetParent(nullptr, true); },
                 {300, 100}},
        KeptCase{"RectangleLaidOutAnew", nullptr,
                 [](S& s) {
                   s.front->SetSizeDelta({50, 400});
                   // Applies the new size at once, since no frame runs here. With a width of 50
                   // Front no longer reaches x = 300.
                   UiRect::ForceUpdate();
                 },
                 {300, 100}},
        // Outside code and cameras are asked anew each time: nothing says when they change.
        KeptCase{"FilterThatMovesItsLine", [](S& s) { s.group->Owner().AddComponent<LeftOf>().x = 350; },
                 [](S& s) { s.group->Owner().GetComponent<LeftOf>()->x = 250; }, {300, 100}},
        KeptCase{"CameraThatMoves",
                 [](S& s) {
                   engine::Camera& cam = Object::Create("Camera").AddComponent<engine::Camera>();
                   cam.Transform().SetPosition({0, 0, -10});
                   s.canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
                   s.canvas->worldCamera = engine::HandleOf(cam);
                 },
                 [](S& s) { s.Named("Camera").Transform().SetPosition({0, 0, -20}); }, {100, 100}},
        KeptCase{"CameraGivenToTheCanvas", nullptr,
                 [](S& s) {
                   engine::Camera& cam = Object::Create("Camera").AddComponent<engine::Camera>();
                   cam.Transform().SetPosition({0, 0, -10});
                   s.canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
                   s.canvas->worldCamera = engine::HandleOf(cam);
                 },
                 {100, 100}},
        KeptCase{"NestedCanvasSorting",
                 [](S& s) {
                   Object& popup = Object::Create("Popup", s.canvas->Transform());
                   popup.AddComponent<UiCanvas>();
                   popup.GetComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
                   popup.GetComponent<UiRect>()->SetSizeDelta({0, 0});
                   // Puts Sheet at the bottom at first, so that raising the nested order to 5
                   // changes the order of the hits.
                   popup.Transform().SetSiblingIndex(0);
                   s.Box("Sheet", popup.Transform(), 0, 0, 1000, 800);
                 },
                 [](S& s) {
                   UiCanvas* nested = s.Named("Popup").GetComponent<UiCanvas>();
                   nested->overrideSorting = true;
                   nested->sortingOrder = 5;
                 },
                 {300, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastScene, RectangleTestsWithAndWithoutACamera) {
  EXPECT_TRUE(UiRectUtility::RectangleContainsScreenPoint(*back, {10, 10}));
  // The maximum edge counts as outside, as it does for raycasts.
  EXPECT_FALSE(UiRectUtility::RectangleContainsScreenPoint(*back, {400, 10}));
  Vector2 local;
  // The point is (50, 50) from Turned's pivot; turned back by 45 degrees it lies on the bar's long
  // axis at 50 * sqrt(2) = 70.7107, with y = 0.
  ASSERT_TRUE(UiRectUtility::ScreenPointToLocalPointInRectangle(*turned, {300 + 50, 600 + 50}, nullptr, local));
  EXPECT_NEAR(local.x, 70.7107f, 1e-3f);
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);

  // The same layout seen through an orthographic camera that frames the screen.
  engine::Camera& cam = Object::Create("Camera").AddComponent<engine::Camera>();
  cam.orthographic = true;
  cam.orthographicSize = 4;
  canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::HandleOf(cam);
  runtime.Step();
  EXPECT_TRUE(UiRectUtility::RectangleContainsScreenPoint(*back, {10, 10}, &cam));
  // Uses 410 and not the exact edge at 400, because going through the camera rounds and could land
  // on either side.
  EXPECT_FALSE(UiRectUtility::RectangleContainsScreenPoint(*back, {410, 10}, &cam));
  ASSERT_TRUE(UiRectUtility::ScreenPointToLocalPointInRectangle(*back, {100, 100}, &cam, local));
  // The local point is measured from Back's pivot at its lower left corner, so it matches the
  // screen point; the tolerance is wider than without a camera.
  EXPECT_NEAR(local.x, 100.0f, 1e-2f);
  EXPECT_NEAR(local.y, 100.0f, 1e-2f);
  // The router's raycast through the camera must agree with the rectangle tests above, here for
  // the rotated bar.
  EXPECT_EQ(HitsAt({350, 650}), (std::vector<std::string>{"Turned"}));
}

}  // namespace
