/*
 * Checks where UiRect nodes end up for given anchors, pivots, offsets and canvas scales, and how
 * much layout work each change costs. A test places nodes on the fixture's canvas, lays them out
 * with runtime.Step() or UiRect::ForceUpdate(), and compares Bounds with numbers worked out by
 * hand. Rects read before that layout still hold the old sizes. Screen size and the layout counts
 * are reached through static calls, so tests set the screen before the step that must see it, and
 * compare counts taken before and after a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiRectUtility.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::Object;
using engine::Rect;
using engine::Screen;
using engine::UiCanvasScaler;
using engine::UiLayout;
using uitest::Bounds;
using uitest::Placement;
using uitest::UiScene;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

using LayoutTest = UiScene;

// Placement's values come in the order lower anchor, upper anchor, pivot, anchored position, size
// delta; the bounds are left, bottom, right, top, with y pointing up. Where the two anchors meet,
// the size delta is the size itself. Where they lie apart it is added to the span between them:
// -20 on a 1000 wide stretch gives 980.
struct AnchorCase {
  const char* name;
  Placement placement;
  std::vector<float> bounds;  // on a 1000 x 800 overlay canvas
};

// The node's pivot lands on the anchor point plus the anchored position, and the size spreads
// around it. For "upper right" that is (1000 - 10, 800 - 20) = (990, 780); pivot (1, 1) makes it
// the top right corner, so the 100 x 50 node starts at (890, 730).
TEST_F(LayoutTest, AnchorsAndPivotPlaceNodesInTheParentRect) {
  const AnchorCase cases[] = {
      {"centre", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {450, 375, 550, 425}},
      {"lower left", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 110, 70}},
      {"upper right", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {890, 730, 990, 780}},
      {"pivot off centre", {{.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 50}}, {400, 400, 500, 450}},
      {"stretch with margins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, {10, 20, 990, 780}},
      {"stretch across, fixed height", {{0, .5f}, {1, .5f}, {.5f, 0}, {0, 5}, {0, 30}}, {0, 405, 1000, 435}},
      {"stretch with shifted pivot", {{0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}}, {5, 5, 995, 795}},
  };
  for (const AnchorCase& c : cases) {
    UiRect& r = Node(c.name, c.placement);
    UiRect::ForceUpdate();
    EXPECT_EQ(Bounds(r), c.bounds) << c.name;
  }
}

TEST_F(LayoutTest, NestedStretchFollowsTheScreenAndRaisesSizeNotices) {
  UiRect& panel = Node("Panel", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  panel.SetOffsetMin({20, 40});
  panel.SetOffsetMax({-20, -40});
  // Spans the lower half of the panel, which is 720 high at first, so the top edge lies at 40 +
  // 360 = 400. On the 500 x 1000 screen the panel is 920 high and the edge moves to 40 + 460 =
  // 500.
  UiRect& inner = Node("Inner", panel.Transform(), {{0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}});
  inner.SetOffsetMin({10, 10});
  inner.SetOffsetMax({-10, 0});
  runtime.Step();
  EXPECT_EQ(Bounds(panel), (std::vector<float>{20, 40, 980, 760}));
  EXPECT_EQ(Bounds(inner), (std::vector<float>{30, 50, 970, 400}));
  EXPECT_EQ(panel.offsetMin(), Vector2(20, 40));
  EXPECT_EQ(panel.sizeDelta(), Vector2(-40, -80));

  // The handlers are added after the first layout, so its notices are not counted. One screen
  // change must give one notice per node, though the inner node is resized only through its
  // parent.
  int panelNotices = 0, innerNotices = 0;
  panel.DimensionsChanged() += [&] { ++panelNotices; };
  inner.DimensionsChanged() += [&] { ++innerNotices; };
  Screen::SetSize(500, 1000);
  runtime.Step();
  EXPECT_EQ(Bounds(panel), (std::vector<float>{20, 40, 480, 960}));
  EXPECT_EQ(Bounds(inner), (std::vector<float>{30, 50, 470, 500}));
  EXPECT_EQ(panelNotices, 1);
  EXPECT_EQ(innerNotices, 1);

  // A move that keeps the size raises no notice.
  inner.SetAnchoredPosition({5, 0});
  // The offsets set earlier had put the inner node at anchored position (0, 5), so (5, 0) is a
  // real move and not an equal value that would be skipped.
  runtime.Step();
  EXPECT_EQ(innerNotices, 1);
}

// The scaler keeps its last answer: any input changed since gives the answer a scaler that
// never answered gives.
TEST_F(LayoutTest, TheScalerAnswersAnewWhenAnyInputChanges) {
  struct Case {
    const char* name;
    std::function<void(UiCanvasScaler&)> change;
    float width = 2160, height = 1920;  // twice as wide as the reference, as high
  };
  // Each case has to move the factor away from sqrt(2), or a stale answer would pass unnoticed. A
  // reference width of 720 gives the ratios 3 and 1, hence sqrt(3); a reference height of 1280
  // gives 2 and 1.5, again sqrt(3); Expand takes the smaller ratio, 1.
  const Case cases[] = {
      {"mode", [](UiCanvasScaler& s) { s.uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize; }},
      {"constant factor", [](UiCanvasScaler& s) {
         s.uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
         s.scaleFactor = 3;
       }},
      {"reference width", [](UiCanvasScaler& s) { s.referenceResolution.x = 720; }},
      {"reference height", [](UiCanvasScaler& s) { s.referenceResolution.y = 1280; }},
      {"match", [](UiCanvasScaler& s) { s.matchWidthOrHeight = 0; }},
      {"screen match", [](UiCanvasScaler& s) { s.screenMatchMode = engine::CanvasScreenMatch::Expand; }},
      {"screen width", [](UiCanvasScaler&) {}, 1080, 1920},
      {"screen height", [](UiCanvasScaler&) {}, 2160, 3840},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto setUp = [](UiCanvasScaler& s) {
      s.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
      s.referenceResolution = {1080, 1920};
      s.matchWidthOrHeight = 0.5f;
    };
    UiCanvasScaler& asked = Object::Create("Asked").AddComponent<UiCanvasScaler>();
    // Asked for the first time after the change, so it holds no earlier answer and can serve as
    // the yardstick.
    UiCanvasScaler& fresh = Object::Create("Fresh").AddComponent<UiCanvasScaler>();
    setUp(asked);
    setUp(fresh);
    const float before = asked.ScaleFactorFor(2160, 1920);
    EXPECT_NEAR(before, std::sqrt(2.0f), 1e-5f);
    c.change(asked);
    c.change(fresh);
    const float answer = asked.ScaleFactorFor(c.width, c.height);
    EXPECT_EQ(answer, fresh.ScaleFactorFor(c.width, c.height));
    EXPECT_NE(answer, before);
  }
}

TEST_F(LayoutTest, ScalerFactorsAtThreeScreenSizes) {
  UiCanvasScaler& scaler = canvas->Owner().AddComponent<UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  UiRect& root = *canvas->Node();
  struct Case {
    int width, height;
    float match, factor;
  };
  // A match of 1 takes the height ratio, 0 the width ratio, and values between them blend the
  // logarithms. In the last case the ratios 2 and 0.5 have base-2 logs 1 and -1, whose mean 0
  // gives 2^0 = 1.
  const Case cases[] = {
      {1080, 1920, 1.0f, 1.0f},          // the reference itself
      {720, 1280, 1.0f, 2.0f / 3.0f},    // smaller phone, by height
      {1440, 2560, 1.0f, 4.0f / 3.0f},   // larger phone, by height
      {2160, 1920, 0.0f, 2.0f},          // by width
      {2160, 960, 0.5f, 1.0f},           // twice as wide, half as high: the log blend keeps 1
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    scaler.matchWidthOrHeight = c.match;
    runtime.Step();
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f);
    EXPECT_NEAR(root.rect().width, c.width / c.factor, 1e-3f);
    EXPECT_NEAR(root.rect().height, c.height / c.factor, 1e-3f);
    // Overlay world units are pixels: the canvas covers the screen whatever the factor.
    const auto b = Bounds(root);
    EXPECT_NEAR(b[2], static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(b[3], static_cast<float>(c.height), 1e-2f);
  }
  scaler.uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.0f;
  runtime.Step();
  EXPECT_EQ(canvas->ScaleFactor(), 2.0f);
  // A factor that is not a number must not reach the layout, so the scaler answers 1 in its place.
  scaler.scaleFactor = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(scaler.ScaleFactor(), 1.0f);
}

// Expand fits the reference inside any screen: a phone taller than it gets the very factor a
// width match gives, a window wider than it is matched by height, so the canvas is never
// shorter or narrower than the reference.
TEST_F(LayoutTest, AnExpandingScalerFitsTheReferenceInsideTheScreen) {
  UiCanvasScaler& scaler = canvas->Owner().AddComponent<UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080, 1920};
  scaler.screenMatchMode = engine::CanvasScreenMatch::Expand;
  scaler.matchWidthOrHeight = 0.7f;  // not read
  // Sits on an object of its own, so the canvas does not use it. Its match stays at the default,
  // which has to be 0 here: for 360 x 780 only the pure width ratio gives 1/3.
  UiCanvasScaler& byWidth = Object::Create("ByWidth").AddComponent<UiCanvasScaler>();
  byWidth.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  byWidth.referenceResolution = {1080, 1920};
  struct Case {
    int width, height;
    float factor;
    bool asByWidth;
  };
  // Expand takes the smaller of the two ratios. For 360 x 780 they are 0.333 and 0.406, so width
  // decides and the canvas is 1080 x 2340; for 768 x 1024 they are 0.711 and 0.533, so height
  // decides and it is 1440 x 1920.
  const Case cases[] = {
      {1080, 1920, 1.0f, true},               // the reference itself
      {360, 780, 1.0f / 3.0f, true},          // a tall phone: by width
      {270, 480, 0.25f, true},                // the reference's shape, smaller
      {960, 540, 540.0f / 1920.0f, false},    // a wide window: by height
      {480, 480, 0.25f, false},               // square
      {768, 1024, 1024.0f / 1920.0f, false},  // a tablet upright
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.width, c.height);
    runtime.Step();
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f);
    if (c.asByWidth) EXPECT_EQ(canvas->ScaleFactor(), byWidth.ScaleFactorFor(c.width, c.height));
    const UiRect& root = *canvas->Node();
    EXPECT_GE(root.rect().width, 1080.0f - 1e-2f);
    EXPECT_GE(root.rect().height, 1920.0f - 1e-2f);
  }
}

// The canvas keeps the scaler it found while its object's components stay the same: each
// change of them is seen by the next question, and the layout after it.
TEST_F(LayoutTest, TheScaleFactorFollowsTheScalersOnTheCanvasObject) {
  Screen::SetSize(800, 600);
  UiRect& root = *canvas->Node();
  Object& owner = canvas->Owner();
  // Filled in while the steps run, which is why the lambdas capture by reference. The steps must
  // keep their order: later ones use the pointers and the state that earlier ones left.
  UiCanvasScaler* first = nullptr;
  UiCanvasScaler* second = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    float factor;
  };
  // The first enabled scaler on the object decides, and without one the factor is 1. The second
  // therefore changes nothing while the first is there, and takes over with 4 once the first is
  // destroyed.
  const Step steps[] = {
      {"none", [] {}, 1.0f},
      {"added", [&] { (first = &owner.AddComponent<UiCanvasScaler>())->scaleFactor = 2.0f; }, 2.0f},
      {"disabled", [&] { first->SetEnabled(false); }, 1.0f},
      {"enabled", [&] { first->SetEnabled(true); }, 2.0f},
      {"a second one behind it", [&] { (second = &owner.AddComponent<UiCanvasScaler>())->scaleFactor = 4.0f; }, 2.0f},
      {"the first destroyed", [&] { Object::Destroy(*first); }, 4.0f},
      {"the second destroyed", [&] { Object::Destroy(*second); }, 1.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Asked before the frame as well as after it: a change of scalers counts at once, not only
    // from the next layout on.
    EXPECT_EQ(canvas->ScaleFactor(), step.factor);
    runtime.Step();
    EXPECT_EQ(canvas->ScaleFactor(), step.factor);
    EXPECT_NEAR(root.rect().width, 800.0f / step.factor, 1e-3f);
  }
}

TEST_F(LayoutTest, EqualValuesChangeNothingAndStaticFramesLayNothingOut) {
  UiRect& r = Node("Box", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
  runtime.Step();
  UiLayout& layout = UiLayout::Current();
  const auto passes = layout.PassCount();
  const auto nodes = layout.NodesLaidOut();
  runtime.StepFrames(3);
  // Each setter gets the value the node already has. None of them may mark the node, or the next
  // frame would run a pass for nothing.
  r.SetAnchoredPosition({10, 10});
  r.SetSizeDelta({50, 50});
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0, 0});
  r.SetLocalScale({1, 1, 1});
  runtime.Step();
  EXPECT_EQ(layout.PassCount(), passes);
  EXPECT_EQ(layout.NodesLaidOut(), nodes);
  EXPECT_FALSE(r.LayoutPending());

  r.SetAnchoredPosition({12, 10});
  EXPECT_TRUE(r.LayoutPending());
  runtime.Step();
  EXPECT_EQ(layout.PassCount(), passes + 1);
  EXPECT_EQ(layout.NodesLaidOut(), nodes + 1);  // its size did not change: no children walk
}

TEST_F(LayoutTest, NonFiniteValuesAreRefusedWithAWarning) {
  UiRect& r = Node("Box", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
  runtime.Step();
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // One bad component refuses the whole value: the finite 0 in {0, inf} is not taken either, and
  // the size stays (50, 50). This keeps NaN and infinity from spreading through the layout
  // arithmetic.
  r.SetAnchoredPosition({nan, 0});
  r.SetSizeDelta({0, inf});
  r.SetOffsetMax({-inf, 0});
  r.SetLocalScale({1, nan, 1});
  r.SetZRotation(inf);
  runtime.Step();
  EXPECT_EQ(r.anchoredPosition(), Vector2(10, 10));
  EXPECT_EQ(r.sizeDelta(), Vector2(50, 50));
  EXPECT_EQ(r.localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(Bounds(r), (std::vector<float>{10, 10, 60, 60}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[UI] Refused a non-finite anchoredPosition on 'Box'."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[UI] Refused a non-finite sizeDelta on 'Box'."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[UI] Refused a non-finite offsetMax on 'Box'."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[UI] Refused a non-finite localScale on 'Box'."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[UI] Refused a non-finite zRotation on 'Box'."));
}

TEST_F(LayoutTest, ForcingLayoutGivesSizesBeforeTheFrameEnds) {
  UiRect& panel = Node("Panel", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}});
  UiRect& child = Node("Child", panel.Transform(), {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
  runtime.Step();
  panel.SetSizeDelta({300, 100});
  EXPECT_EQ(child.rect().width, 200.0f);  // not laid out yet
  // The child stretches over the panel with a size delta of 0, so it takes the panel's new width
  // of 300 within this same call.
  UiRect::ForceUpdate();
  EXPECT_EQ(child.rect().width, 300.0f);
  EXPECT_FALSE(panel.LayoutPending());
}

TEST_F(LayoutTest, ASizeThatDependsOnItselfStopsAfterOnePass) {
  UiRect& r = Node("Grower", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
  runtime.Step();
  int notices = 0;
  // The handler asks for 10 more than the width it finds, which would never settle. Set to 110,
  // the node is laid out and gives a notice; the handler asks for 120, and one more pass lays that
  // out in silence. Without a notice the handler does not run again, so the width stays at 120
  // over the remaining frames.
  r.DimensionsChanged() += [&] {
    ++notices;
    r.SetSizeDelta(Vector2(r.rect().width + 10, 100));
  };
  engine::LogCapture log;
  r.SetSizeDelta({110, 100});
  runtime.StepFrames(5);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(r.rect().width, 120.0f);  // the handler's own change was laid out once, without a notice
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[UI] The size of 'Grower' depends on itself; its layout stops after one more pass."));
  // Later changes notify again.
  r.SetSizeDelta({50, 100});
  runtime.Step();
  EXPECT_EQ(notices, 2);
}

TEST_F(LayoutTest, ScaleAndRotationMoveTheCornersWithoutLayout) {
  // The pivot is the centre, so (100, 100) stays put. Scale (2, 3) turns the 40 x 20 box into 80 x
  // 60, from (60, 70) to (140, 130); a quarter turn makes it 20 x 40, from (90, 80) to (110, 120).
  UiRect& r = Node("Box", {{0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {40, 20}});
  runtime.Step();
  const auto nodes = UiLayout::Current().NodesLaidOut();
  r.SetLocalScale({2, 3, 1});
  EXPECT_EQ(Bounds(r), (std::vector<float>{60, 70, 140, 130}));
  r.SetLocalScale({1, 1, 1});
  r.SetZRotation(90);
  const auto b = Bounds(r);
  EXPECT_NEAR(b[0], 90, 1e-3f);
  EXPECT_NEAR(b[1], 80, 1e-3f);
  EXPECT_NEAR(b[2], 110, 1e-3f);
  EXPECT_NEAR(b[3], 120, 1e-3f);
  EXPECT_NEAR(r.zRotation(), 90.0f, 1e-3f);
  runtime.Step();
  EXPECT_EQ(UiLayout::Current().NodesLaidOut(), nodes);
}

TEST_F(LayoutTest, PointsMoveBetweenAnyTwoNodes) {
  UiRect& a = Node("A", {{0, 0}, {0, 0}, {.5f, .5f}, {100, 100}, {10, 10}});
  UiRect& b = Node("B", {{0, 0}, {0, 0}, {.5f, .5f}, {300, 200}, {10, 10}});
  UiRect& deep = Node("Deep", b.Transform(), {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 50}, {10, 10}});
  b.SetLocalScale({2, 2, 1});
  runtime.Step();
  // In world space the origin of a lies (-200, -100) from that of b, and b's scale of 2 halves
  // this to (-100, -50).
  EXPECT_EQ(engine::UiRectUtility::TransformPoint(a, b, {0, 0, 0}), Vector3(-100, -50, 0));
  // The 50 above b counts double under its scale, so deep sits at (300, 300). Its local x of 5
  // doubles too, giving (310, 300), which is (210, 200) from a.
  EXPECT_EQ(engine::UiRectUtility::TransformPoint(deep, a, {5, 0, 0}), Vector3(210, 200, 0));
  EXPECT_EQ(deep.Transform().position(), Vector3(300, 300, 0));
}

TEST_F(LayoutTest, TheSafeAreaFitterKeepsANodeOffTheNotch) {
  Screen::SetSize(1080, 2340);
  Screen::SetSafeArea(Rect(0, 102, 1080, 2340 - 102 - 132));  // a notch on top, a bar at the bottom
  // The fitter has to replace the position (30, 30) and size delta (10, 10) given here; if either
  // stayed, the bounds checked below would be off.
  UiRect& safe = Node("SafeArea", {{0, 0}, {1, 1}, {.5f, .5f}, {30, 30}, {10, 10}}, false);
  safe.Owner().AddComponent<engine::SafeAreaFitter>();
  UiRect& title = Node("Title", safe.Transform(), {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}});
  runtime.Step();
  EXPECT_EQ(Bounds(safe), (std::vector<float>{0, 102, 1080, 2208}));
  EXPECT_EQ(Bounds(title), (std::vector<float>{0, 2088, 1080, 2208}));

  // Turned to landscape, the notch is on the left.
  Screen::SetSize(2340, 1080);
  Screen::SetSafeArea(Rect(132, 0, 2340 - 132 - 102, 1080));
  runtime.Step();
  EXPECT_EQ(Bounds(safe), (std::vector<float>{132, 0, 2238, 1080}));
  const auto nodes = UiLayout::Current().NodesLaidOut();
  runtime.StepFrames(3);
  EXPECT_EQ(UiLayout::Current().NodesLaidOut(), nodes);
}

TEST_F(LayoutTest, ACameraCanvasFillsTheCameraViewAtItsPlane) {
  Object& camObject = Object::Create("Camera");
  engine::Camera& cam = camObject.AddComponent<engine::Camera>();
  cam.fieldOfView = 90.0f;
  canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::HandleOf(cam);
  canvas->planeDistance = 10.0f;
  // The canvas is 1000 x 800 units at factor 1, so this node covers pixels 900 to 1000 across and
  // 720 to 800 up. That is why x = 950 hits it and x = 850 does not.
  UiRect& corner = Node("Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 80}});
  runtime.Step();
  // 90 degrees vertically at distance 10: the view is 20 high and 25 wide on a 1000 x 800 screen.
  const auto root = Bounds(*canvas->Node());
  EXPECT_NEAR(root[0], -12.5f, 1e-3f);
  EXPECT_NEAR(root[3], 10.0f, 1e-3f);
  EXPECT_NEAR(canvas->Node()->Transform().position().z, 10.0f, 1e-4f);
  EXPECT_TRUE(engine::UiRectUtility::RectangleContainsScreenPoint(corner, {950, 760}, &cam));
  EXPECT_FALSE(engine::UiRectUtility::RectangleContainsScreenPoint(corner, {850, 760}, &cam));
  Vector2 local;
  // The local point is measured from the pivot, here the top right corner at pixel (1000, 800), so
  // (950, 760) becomes (-50, -40). The ASSERT ends the test when no point is found, as the checks
  // on local would then mean nothing.
  ASSERT_TRUE(engine::UiRectUtility::ScreenPointToLocalPointInRectangle(corner, {950, 760}, &cam, local));
  EXPECT_NEAR(local.x, -50.0f, 1e-2f);
  EXPECT_NEAR(local.y, -40.0f, 1e-2f);

  // Moving the camera carries the canvas along.
  camObject.Transform().SetPosition({0, 5, 0});
  runtime.Step();
  EXPECT_NEAR(canvas->Node()->Transform().position().y, 5.0f, 1e-4f);
}

}  // namespace
