// Drags of one element: moving it within bounds and snapping it, flicks and swipes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/RigidBody2D.h"
#include "engine/ui/UiCanvasScaler.h"
#include "input/controls/UIDragHandler.h"
#include "input/controls/UIFlickHandler.h"
#include "input/controls/UISwipeHandler.h"
#include "input/controls/tests/ControlTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::UI;
using controlstest::Vector2;
using controlstest::Vector3;
using engine::Object;

// A chip of 100 × 100 in the middle of a 400 × 200 area, with scripted one-finger drags. The
// fixtures below add one handler each to the chip.
class DragScene : public controlstest::ControlScene {
 protected:
  DragScene() {
    engine::UiEventRouter::Current()->SetDragThreshold(1.0f);  // drags begin at the first move
    // Anchors and pivot in the middle make anchored position (0, 0) the centre of the parent, so
    // the expected positions below read directly as displacements from rest.
    area = &Node("Area", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    chip = &Node("Chip", area->Transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});
  }
  // Press at `from`, `moves` moves of `step` one frame of `frame` seconds apart, release in
  // a frame that takes no time: the drag begins at the first move, so it lasts
  // (moves − 1) × frame over (moves − 1) × |step| from its begin.
  void Drag(Vector2 from, Vector2 step, int moves, float frame) {
    script.BeginTouch(0, from);
    Step(frame);
    for (int i = 1; i <= moves; ++i) {
      // Each target is computed from the start point rather than from the previous move, so
      // rounding does not build up over a long drag.
      script.MoveTouch(0, from + step * static_cast<float>(i));
      Step(frame);
    }
    script.EndTouch(0);
    Step(0.0f);
  }
  engine::UiRect* area = nullptr;
  engine::UiRect* chip = nullptr;
  static constexpr Vector2 kCenter{500, 400};
};

class DragHandlerTest : public DragScene {
 protected:
  DragHandlerTest() {
    drag = &chip->Owner().AddComponent<UIDragHandler>();
    drag->Events.OnDragBegin += [this] { log.push_back("begin"); };
    drag->Events.OnDraggingDelta += [this](Vector2 d) { deltas.push_back(d); };
    drag->Events.OnDragEnd += [this] { log.push_back("end"); };
    drag->Events.OnReturnComplete += [this] { log.push_back("returned"); };
    // The total is copied inside the handler, so the tests see the value as it stood when the drag
    // ended.
    drag->OnDragEnded() += [this](const std::shared_ptr<DragData>& d) { endTotal = d->TotalDelta; };
    // One frame with the handler in place before a test scripts its first touch.
    Step();
  }
  UIDragHandler* drag = nullptr;
  std::vector<Vector2> deltas;
  Vector2 endTotal;
};

TEST_F(DragHandlerTest, BoundsClampAndTheAxisLimitsTheMove) {
  drag->_constrainToBounds = true;  // the parent's rectangle: (-200, -100, 400, 200)
  struct Case {
    UIDragHandler::DragAxis axis;
    Vector2 step;
    Vector2 expected;
  };
  // Every case asks for 8 moves, 320 or 160 units, and runs into the edge. A chip reaching 50 from
  // its centre can travel 200 − 50 = 150 sideways and 100 − 50 = 50 up or down in the area. In the
  // single-axis cases the other component is dropped entirely.
  const std::vector<Case> cases = {
      {UIDragHandler::DragAxis::Both, {40, 0}, {150, 0}},
      {UIDragHandler::DragAxis::Both, {-40, 0}, {-150, 0}},
      {UIDragHandler::DragAxis::Both, {0, 40}, {0, 50}},
      {UIDragHandler::DragAxis::Horizontal, {20, 20}, {150, 0}},
      {UIDragHandler::DragAxis::Vertical, {20, -20}, {0, -50}},
  };
  for (const Case& c : cases) {
    // Packs the expected position into one number for the failure message: (150, 0) prints 150000
    // and (0, −50) prints −50.
    SCOPED_TRACE(c.expected.x * 1000 + c.expected.y);
    drag->_dragAxis = c.axis;
    // The previous case left the chip at an edge. At x = 150 it covers 100 to 200, so a press at
    // the centre would miss it.
    chip->SetAnchoredPosition({0, 0});
    Step();  // laid out where the press will find it
    deltas.clear();
    Drag(kCenter, c.step, 8, kFrame);
    EXPECT_EQ(chip->anchoredPosition(), c.expected);
    if (c.axis == UIDragHandler::DragAxis::Horizontal) {
      // The first move asks for (20, 20) and is still far from the edge, so this shows the axis
      // filter alone, applied before the event is raised.
      EXPECT_EQ(deltas.front(), Vector2(20, 0));
    }
    EXPECT_EQ(endTotal, c.expected);
  }
  EXPECT_FLOAT_EQ(drag->GetTotalDragDistance(), 8 * 20.0f);  // the asked-for path, before clamping
}

TEST_F(DragHandlerTest, PointerPixelsBecomeCanvasUnitsThroughTheScaleFactor) {
  auto& scaler = canvas->Owner().AddComponent<engine::UiCanvasScaler>();
  scaler.scaleFactor = 2.0f;
  Step();
  // Scaling the canvas shifts the layout on the screen, so the press point is read after the step
  // above instead of taken from kCenter.
  const Vector2 centre = Vector2(area->Transform().position());  // where the chip now is on the screen
  Drag(centre, {20, 0}, 1, kFrame);
  // 20 screen pixels ÷ scale factor 2 = 10 canvas units; the drag data below must report the same
  // unit.
  EXPECT_EQ(chip->anchoredPosition(), Vector2(10, 0));
  EXPECT_FLOAT_EQ(drag->GetCurrentDragData()->DragDistance, 10.0f);
}

TEST_F(DragHandlerTest, GridSnapSendsHalvesToTheEvenMultiple) {
  drag->_snapToGrid = true;
  struct Case {
    float moveX;
    float snappedX;
  };
  // The results fit a grid of 50: 125 is 2.5 cells and goes to 2, 175 is 3.5 and goes to 4, −25 is
  // −0.5 and goes to 0. 130, at 2.6 cells, is no tie and rounds normally to 150.
  const std::vector<Case> cases = {{125, 100}, {175, 200}, {-25, 0}, {75, 100}, {25, 0}, {130, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moveX);
    chip->SetAnchoredPosition({0, 0});
    Step();
    Drag(kCenter, {c.moveX, 0}, 1, kFrame);
    EXPECT_EQ(chip->anchoredPosition(), Vector2(c.snappedX, 0));
  }
}

TEST_F(DragHandlerTest, ReturnGlidesBackOnceAndTheEndSeesTheDisplacement) {
  drag->_returnToOriginalPosition = true;
  Drag(kCenter, {30, 0}, 4, kFrame);
  // 4 moves × 30 = 120: the end event reports the full displacement although a return to zero
  // follows.
  EXPECT_EQ(endTotal, Vector2(120, 0));
  EXPECT_TRUE(drag->IsReturning());
  // 20 frames of 1/64 s, enough for the whole glide; the exact comparison below requires it to
  // land on the origin, not just come near.
  Run(0.3125f);
  EXPECT_EQ(chip->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(std::count(log.begin(), log.end(), "returned"), 1);
  // A new drag during the glide stops it where it is.
  Drag(kCenter, {30, 0}, 2, kFrame);
  Run(0.125f);
  script.BeginTouch(0, kCenter);
  Step();
  // One pixel is enough to begin a drag at the threshold set by the fixture, and it barely moves
  // the chip.
  script.MoveTouch(0, kCenter + Vector2(1, 0));
  Step();
  EXPECT_FALSE(drag->IsReturning());
  const Vector2 held = chip->anchoredPosition();
  // Above zero means the glide was cut short before reaching home. The wait that follows is longer
  // than the 0.3125 s a full return was given above, so a glide still running would show as
  // movement.
  EXPECT_GT(held.x, 0.0f);
  Run(0.5f);
  EXPECT_EQ(chip->anchoredPosition(), held);
  script.EndTouch(0);
  Step();
}

// ---- flick ----

class FlickTest : public DragScene {
 protected:
  FlickTest() {
    flick = &chip->Owner().AddComponent<UIFlickHandler>();
    flick->Events.OnFlickVelocityEvent += [this](Vector2 v) { velocities.push_back(v); };
    flick->OnFlick() += [this](const std::shared_ptr<FlickData>& d) { last = d; };
    Step();
  }
  UIFlickHandler* flick = nullptr;
  std::vector<Vector2> velocities;
  std::shared_ptr<FlickData> last;
};

TEST_F(FlickTest, SpeedDurationAndDistanceDecideAcceptance) {
  struct Case {
    const char* name;
    Vector2 step;
    int moves;
    float frame;
    bool flick;
  };
  // Only the moves after the first count, so 11 moves of 20 px make 200 px, at 0.02 s each 1000
  // px/s. Doubling the frame time gives 0.4 s and 500 px/s. The last case also runs at 1000 px/s,
  // 20 px in 0.02 s, so distance alone rejects it.
  const std::vector<Case> cases = {
      {"200 px in 0.2 s", {20, 0}, 11, 0.02f, true},
      {"200 px upwards in 0.2 s", {0, 20}, 11, 0.02f, true},
      {"200 px in 0.4 s", {20, 0}, 11, 0.04f, false},
      {"a fast 20 px", {10, 0}, 3, 0.01f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    velocities.clear();
    last.reset();
    // The counter keeps adding up across the cases, so each one compares against its own starting
    // value.
    const int before = DeviceVibration::Count();
    Drag(kCenter, c.step, c.moves, c.frame);
    ASSERT_EQ(velocities.size(), c.flick ? 1u : 0u);
    EXPECT_EQ(DeviceVibration::Count() - before, c.flick ? 1 : 0);
    if (!c.flick) continue;
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->Speed, 1000.0f, 1.0f);
    EXPECT_NEAR(last->Angle, c.step.x > 0 ? 0.0f : 90.0f, 0.01f);
    EXPECT_NEAR(last->Distance, 200.0f, 0.01f);
    EXPECT_NEAR(last->Duration, 0.2f, 1e-4f);
  }
}

TEST_F(FlickTest, AFlickCanSetABodysVelocityInPhysicsUnits) {
  engine::Object& puck = Object::Create("Puck", chip->Transform());
  engine::RigidBody2D& body = puck.AddComponent<engine::RigidBody2D>();
  flick->_applyPhysicsForce = true;
  flick->_forceMultiplier = 2.0f;
  flick->_rigidbody2D = engine::HandleOf(body);
  script.BeginTouch(0, kCenter);
  Step(0.01f);
  for (int i = 1; i <= 11; ++i) {
    script.MoveTouch(0, kCenter + Vector2(6.0f * i, 0));
    Step(0.01f);
  }
  script.EndTouch(0);
  Step(0.0f);  // released at 600 px/s: a zero-time frame, so no physics step runs after the push
  ASSERT_EQ(velocities.size(), 1u);
  // 6 px per 0.01 s is 600 px/s; times the multiplier 2 and divided by 100 pixels per physics unit
  // gives 12.
  EXPECT_NEAR(body.Velocity().x, 12.0f, 0.01f);
  EXPECT_NEAR(body.Velocity().y, 0.0f, 0.01f);
}

TEST_F(FlickTest, InertiaDecaysPerFrameAndStopsBelowTheMinimum) {
  flick->_enableInertia = true;
  Drag(kCenter, {20, 0}, 11, 0.02f);
  ASSERT_TRUE(flick->IsInInertiaMotion());
  // Read before any further frame runs, so n frames later the speed must be this value × 0.95^n:
  // from 1000 it goes to 950, then 902.5.
  const float start = flick->GetCurrentVelocity().x;
  for (int n = 1; n <= 5; ++n) {
    Step();
    EXPECT_NEAR(flick->GetCurrentVelocity().x, start * std::pow(0.95f, static_cast<float>(n)), 0.01f);
  }
  Run(2.0f);  // 1000 × 0.95^n falls below 10 after 90 frames
  EXPECT_FALSE(flick->IsInInertiaMotion());
  EXPECT_GT(chip->anchoredPosition().x, 0.0f);
}

TEST_F(FlickTest, ADragEndingWhileSwitchedOffEndsWithoutAFlickAndDropsTheHighlight) {
  flick->_highlightWhileDragging = true;
  auto* graphic = chip->Owner().GetComponent<engine::Graphic>();
  // Saved before the press, because the highlight replaces the colour as soon as the drag begins.
  const engine::Color rest = graphic->color;
  script.BeginTouch(0, kCenter);
  Step(0.02f);
  for (int i = 1; i <= 6; ++i) {
    script.MoveTouch(0, kCenter + Vector2(20.0f * i, 0));
    Step(0.02f);
    if (i == 1) {
      EXPECT_EQ(graphic->color, flick->_dragHighlightColor);
    }
  }
  // By now the drag has covered 100 px in 0.1 s, more than the 60 px in 0.1 s that counts as a
  // flick in the physics test. The missing flick is therefore due to the switch, not to a weak
  // drag.
  flick->DisableGesture();
  script.EndTouch(0);
  Step(0.0f);
  EXPECT_TRUE(velocities.empty());
  EXPECT_FALSE(flick->IsDragging());
  EXPECT_EQ(graphic->color, rest);
}

// ---- swipe ----

class SwipeTest : public DragScene {
 protected:
  SwipeTest() {
    swipe = &chip->Owner().AddComponent<UISwipeHandler>();
    swipe->Events.OnSwipeEvent += [this](SwipeDirection d) { directions.push_back(d); };
    swipe->Events.OnSwipeRightEvent += [this] { log.push_back("right"); };
    swipe->Events.OnPageChangedEvent += [this](int p) { pages.push_back(p); };
    swipe->OnSwipe() += [this](const std::shared_ptr<SwipeData>& d) { last = d; };
    swipe->OnSwipeRight() += [this](const std::shared_ptr<SwipeData>&) { log.push_back("OnSwipeRight"); };
    Step();
  }
  UISwipeHandler* swipe = nullptr;
  std::vector<SwipeDirection> directions;
  std::vector<int> pages;
  std::shared_ptr<SwipeData> last;
};

TEST_F(SwipeTest, SectorsAxisAndLimitsDecideTheDirection) {
  // Splits a 150 px diagonal into ten equal steps, about 10.6 px on each axis, so the diagonal
  // cases cover the same length as the straight one.
  const float d45 = 150.0f / std::sqrt(2.0f) / 10.0f;
  struct Case {
    const char* name;
    Vector2 step;  // ten steps from the drag's begin
    float frame;
    bool eight;
    UISwipeHandler::SwipeAxisMode axis;
    SwipeDirection expected;
  };
  using Axis = UISwipeHandler::SwipeAxisMode;
  // At exactly 45 degrees the four-way mode has a tie, which goes to Up; the eight-way mode has a
  // sector for it, but a horizontal-only axis then rejects the diagonal. Reach matters too: 10 × 9
  // = 90 px fails where 150 px passes.
  const std::vector<Case> cases = {
      {"150 px right in 0.2 s", {15, 0}, 0.02f, false, Axis::Both, SwipeDirection::Right},
      {"45 degrees, four ways", {d45, d45}, 0.02f, false, Axis::Both, SwipeDirection::Up},
      {"45 degrees, eight ways", {d45, d45}, 0.02f, true, Axis::Both, SwipeDirection::UpRight},
      {"45 degrees, eight ways, horizontal only", {d45, d45}, 0.02f, true, Axis::Horizontal, SwipeDirection::None},
      {"down-left, eight ways", {-d45, -d45}, 0.02f, true, Axis::Both, SwipeDirection::DownLeft},
      {"90 px", {9, 0}, 0.02f, false, Axis::Both, SwipeDirection::None},
      {"300 px in 0.6 s", {30, 0}, 0.06f, false, Axis::Both, SwipeDirection::None},
      {"left, vertical only", {-15, 0}, 0.02f, false, Axis::Vertical, SwipeDirection::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    swipe->_detectDiagonals = c.eight;
    swipe->_swipeAxis = c.axis;
    directions.clear();
    Drag(kCenter, c.step, 11, c.frame);
    if (c.expected == SwipeDirection::None) {
      EXPECT_TRUE(directions.empty());
      EXPECT_TRUE(swipe->IsReturning());  // eases back
    } else {
      EXPECT_EQ(directions, std::vector<SwipeDirection>{c.expected});
    }
    // Lets the glide of a rejected swipe finish first; one still running could overwrite the
    // position set on the next line. An accepted swipe does not glide back, so the chip has to be
    // reset by hand.
    Run(0.375f);
    chip->SetAnchoredPosition({0, 0});
    Step();
  }
}

TEST_F(SwipeTest, ARightSwipeReportsInOrderAndPreviewsAFractionOfTheMove) {
  script.BeginTouch(0, kCenter);
  Step(0.02f);
  // This pixel only begins the drag, and distances count from here: the move to 101 is 100 px, and
  // the preview shows 30, not 30.3.
  script.MoveTouch(0, kCenter + Vector2(1, 0));
  Step(0.02f);
  script.MoveTouch(0, kCenter + Vector2(101, 0));
  Step(0.02f);
  EXPECT_NEAR(chip->anchoredPosition().x, 30.0f, 1e-4f);  // 0.3 of 100 px
  script.MoveTouch(0, kCenter + Vector2(151, 0));
  Step(0.02f);
  script.EndTouch(0);
  Step(0.0f);
  // The scene event must be raised before the code event that carries the data.
  EXPECT_EQ(log, (std::vector<std::string>{"right", "OnSwipeRight"}));
  ASSERT_TRUE(last);
  EXPECT_NEAR(last->Velocity, 150.0f / 0.04f, 0.5f);  // from the drag's begin at the first move
  EXPECT_FALSE(swipe->IsReturning());  // a swipe leaves the element where the preview put it
}

TEST_F(SwipeTest, PagesFollowTheAxisAndNeverGoBelowZero) {
  swipe->_enablePagination = true;
  swipe->_swipeAxis = UISwipeHandler::SwipeAxisMode::Horizontal;
  Drag(kCenter, {-15, 0}, 11, 0.02f);
  EXPECT_EQ(pages, std::vector<int>{1});
  // The left swipe left the chip displaced by 0.3 × −150 = −45, so it covers −95 to 5 and the
  // press at the centre still hits it.
  Drag(kCenter, {15, 0}, 11, 0.02f);
  Drag(kCenter, {15, 0}, 11, 0.02f);
  // Swiping left goes one page forward and right one page back. At page 0 a further right swipe
  // raises no page event, so the list stays at two entries.
  EXPECT_EQ(pages, (std::vector<int>{1, 0}));  // the second right swipe finds page 0
  swipe->SetPage(-3);
  EXPECT_EQ(pages.back(), 0);
}

TEST_F(SwipeTest, ADragEndingWhileSwitchedOffEndsAndThePreviewReturnsToRest) {
  script.BeginTouch(0, kCenter);
  Step(0.02f);
  for (int i = 1; i <= 5; ++i) {
    script.MoveTouch(0, kCenter + Vector2(30.0f * i, 0));
    Step(0.02f);
  }
  EXPECT_GT(chip->anchoredPosition().x, 0.0f);
  // Switched off while the finger is still down: the release must nevertheless end the drag and
  // start the preview's way back.
  swipe->DisableGesture();
  script.EndTouch(0);
  Step(0.0f);
  EXPECT_FALSE(swipe->IsDragging());
  EXPECT_TRUE(directions.empty());
  Run(0.375f);
  // An exact comparison: the return has to finish on the rest position within the 24 frames, not
  // merely approach it.
  EXPECT_EQ(chip->anchoredPosition(), Vector2(0, 0));
}

}  // namespace
