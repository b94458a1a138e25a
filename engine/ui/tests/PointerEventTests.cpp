/*
 * Feeds scripted touches and mouse moves to the event router and checks which handlers are called,
 * and in what order. A test builds boxes, runs a frame to lay them out, then changes the input
 * script and steps again, because input is met frame by frame. Most handler components append to
 * one shared list through g_log, which the fixture points at its own log. Comparing that whole
 * list also proves that no further event was sent, so a test clears it before a second round.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/tests/UiTestScene.h"

namespace {

using engine::InputScript;
using engine::Object;
using engine::PointerEvent;
using engine::UiRect;
using engine::Vector2;

// Set by the PointerTest fixture for its own lifetime. The handlers use it unchecked, so they may
// run only while a PointerTest exists.
std::vector<std::string>* g_log = nullptr;

// Writes "<object>:<event>" for the events it implements.
class Recorder : public engine::Component,
                 public engine::IUiPointerDown,
                 public engine::IUiPointerUp,
                 public engine::IUiPointerClick,
                 public engine::IUiPointerEnter,
                 public engine::IUiPointerExit {
 public:
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }
  PointerEvent last;

 private:
  void Note(const char* what, const PointerEvent& e) {
    // Keeps a copy, so that a test can look at the record after the call has returned.
    last = e;
    g_log->push_back(Owner().Name() + ":" + what);
  }
};

class ClickOnly : public engine::Component, public engine::IUiPointerClick {
 public:
  void OnPointerClick(const PointerEvent&) override { g_log->push_back(Owner().Name() + ":click"); }
};

class Dragger : public engine::Component,
                public engine::IUiBeginDrag,
                public engine::IUiDrag,
                public engine::IUiEndDrag {
 public:
  void OnBeginDrag(const PointerEvent& e) override {
    g_log->push_back("begin");
    begunAt = e.position;
    pressedAt = e.pressPosition;
  }
  void OnDrag(const PointerEvent& e) override {
    g_log->push_back("drag");
    // Adds up the drag events alone; movement made before the drag began is missing from the sum.
    moved = moved + e.delta;
  }
  void OnEndDrag(const PointerEvent&) override { g_log->push_back("end"); }
  Vector2 begunAt, pressedAt, moved;
};

class Thrower : public engine::Component, public engine::IUiPointerClick {
 public:
  void OnPointerClick(const PointerEvent&) override { throw std::runtime_error("boom"); }
};

// Sees in its per-frame call what the event system sent this frame.
class FrameWatcher : public engine::Component, public engine::IUiPointerClick {
 public:
  void OnPointerClick(const PointerEvent&) override { clickedThisFrame = true; }
  bool clickedThisFrame = false;
  bool seenInUpdate = false;

 protected:
  void OnUpdate() override {
    // The flag is cleared on every update, so seenInUpdate turns true only if a click came in
    // since the previous one.
    if (clickedThisFrame) seenInUpdate = true;
    clickedThisFrame = false;
  }
};

class PointerTest : public uitest::UiScene {
 protected:
  // The log member already exists when this body runs, so its address can be handed out. Without a
  // mouse, only touches add to the log; tests about the mouse switch it on themselves.
  PointerTest() {
    g_log = &log;
    Router();
    script.SetMousePresent(false);
  }
  ~PointerTest() override { g_log = nullptr; }

  // Press and release fall in separate frames, so the router meets each as a step of its own. The
  // click comes in the second frame, and it has been handled when Tap returns.
  void Tap(Vector2 at, int finger = 0) {
    script.BeginTouch(finger, at);
    runtime.Step();
    script.EndTouch(finger);
    runtime.Step();
  }

  std::vector<std::string> log;
  InputScript& script = engine::Input::Script();
};

TEST_F(PointerTest, AClickReachesEveryClickHandlerOnTheHitNode) {
  UiRect& node = Box("Node", 0, 0, 100, 100);
  engine::UiButton& button = node.Owner().AddComponent<engine::UiButton>();
  node.Owner().AddComponent<ClickOnly>();
  int clicks = 0;
  button.OnClick() += [&] { ++clicks; };
  runtime.Step();

  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Node:click"}));

  // A button that cannot be used ignores the click; the other handler still gets it.
  button.SetInteractable(false);
  log.clear();
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"Node:click"}));
}

// Each kind of event looks for its own handler upwards from the hit node. Leaf has none and
// ClickOnly takes only clicks, so down and up pass Parent by and reach Grand. Grand could take
// clicks as well, but Parent is nearer, so no "Grand:click" appears.
TEST_F(PointerTest, EventsBubbleToTheNearestAncestorWithAHandler) {
  UiRect& grand = Box("Grand", 0, 0, 300, 300);
  grand.Owner().AddComponent<Recorder>();
  UiRect& parent = Box("Parent", grand.Transform(), 0, 0, 200, 200);
  parent.Owner().AddComponent<ClickOnly>();
  Box("Leaf", parent.Transform(), 0, 0, 100, 100);
  runtime.Step();

  Tap({50, 50});
  // Down and up reach Grand (the nearest down handler); the click stops at Parent.
  EXPECT_EQ(log, (std::vector<std::string>{"Grand:enter", "Grand:down", "Grand:up", "Parent:click", "Grand:exit"}));
}

TEST_F(PointerTest, AClickNeedsPressAndReleaseOnTheSameHandler) {
  UiRect& a = Box("A", 0, 0, 100, 100);
  a.Owner().AddComponent<Recorder>();
  UiRect& b = Box("B", 200, 0, 100, 100);
  b.Owner().AddComponent<Recorder>();
  runtime.Step();

  script.BeginTouch(0, {50, 50});
  runtime.Step();
  script.MoveTouch(0, {250, 50});
  runtime.Step();
  script.EndTouch(0);
  runtime.Step();
  // The up event goes to A, which took the press, although the finger is over B by then. B gets no
  // click, as it never had the press.
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));

  // Leaving and coming back before the release still clicks.
  log.clear();
  script.BeginTouch(1, {50, 50});
  runtime.Step();
  script.MoveTouch(1, {250, 50});
  runtime.Step();
  script.MoveTouch(1, {55, 50});
  runtime.Step();
  // The finger has been 200 px away, yet the release at (55, 50) is over A again and clicks.
  // Neither node has a drag handler, so no drag took the press away.
  script.EndTouch(1);
  runtime.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "B:exit", "A:enter", "A:up",
                                           "A:click", "A:exit"}));
}

TEST_F(PointerTest, DragsBeginAtTheThresholdAndTakeThePressOver) {
  UiRect& node = Box("Node", 0, 0, 500, 500);
  node.Owner().AddComponent<Dragger>();
  UiRect& button = Box("Button", node.Transform(), 0, 0, 100, 100);
  Recorder& rec = button.Owner().AddComponent<Recorder>();
  engine::UiEventRouter& router = *engine::UiEventRouter::Current();
  EXPECT_EQ(router.DragThreshold(), 10.0f);
  runtime.Step();

  script.BeginTouch(0, {50, 50});
  runtime.Step();
  script.MoveTouch(0, {56, 50});  // 6 px: below the threshold
  runtime.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down"}));
  script.MoveTouch(0, {60, 50});  // 10 px: a drag
  runtime.Step();
  script.MoveTouch(0, {70, 55});
  runtime.Step();
  script.EndTouch(0);
  runtime.Step();
  // When the drag begins, Button gets its up event at once and loses the press, which is why no
  // click follows the release. The frame that begins the drag also sends the first "drag".
  EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "begin", "Button:up", "drag", "drag", "end",
                                           "Button:exit"}));
  const Dragger& d = *node.GetComponent<Dragger>();
  EXPECT_EQ(d.begunAt, Vector2(60, 50));
  EXPECT_EQ(d.pressedAt, Vector2(50, 50));
  // The 6 px moved below the threshold are left out: the first drag event carries 60 - 56 = 4, the
  // second (10, 5), together (14, 5).
  EXPECT_EQ(d.moved, Vector2(14, 5));  // the moves sent as drags: 4 then (10, 5)
  EXPECT_EQ(rec.last.pressPosition, Vector2(50, 50));

  // A finer threshold for small controls.
  router.SetDragThreshold(2.0f);
  log.clear();
  script.BeginTouch(1, {50, 50});
  runtime.Step();
  // 3 px would be too little for the default of 10 but passes the new threshold of 2.
  script.MoveTouch(1, {53, 50});
  runtime.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "begin", "Button:up", "drag"}));

  engine::LogCapture warnings;
  router.SetDragThreshold(-1.0f);
  router.SetDragThreshold(std::numeric_limits<float>::quiet_NaN());
  // Both refused values leave the last accepted threshold in force, not the default.
  EXPECT_EQ(router.DragThreshold(), 2.0f);
  EXPECT_TRUE(warnings.Contains(engine::LogLevel::Warning,
                                "[UI] Refused drag threshold -1: it must be a finite value of 0 or more."));
}

TEST_F(PointerTest, EnterAndExitFollowTheHoveredChain) {
  script.SetMousePresent(true);
  UiRect& panel = Box("Panel", 0, 0, 400, 200);
  panel.Owner().AddComponent<Recorder>();
  Box("Left", panel.Transform(), 0, 0, 100, 100).Owner().AddComponent<Recorder>();
  Box("Right", panel.Transform(), 200, 0, 100, 100).Owner().AddComponent<Recorder>();
  runtime.Step();
  script.MouseMove({50, 50});
  runtime.Step();
  // Exactly the lower left corner of Right, which counts as inside. Panel is an ancestor of both
  // boxes, so going from Left to Right sends it neither exit nor enter.
  script.MouseMove({200, 0});
  runtime.Step();
  script.MouseMove({600, 600});
  runtime.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Left:enter", "Panel:enter", "Left:exit", "Right:enter", "Right:exit",
                                           "Panel:exit"}));
}

// A resting mouse sees the UI move, resize, scale and turn under it (laid out in one frame,
// met by the next frame's pointer record).
TEST_F(PointerTest, ARestingMouseFollowsTheUiChangingUnderIt) {
  script.SetMousePresent(true);
  UiRect& panel = Box("Panel", 0, 0, 100, 100);
  panel.Owner().AddComponent<Recorder>();
  script.MouseMove({150, 50});
  runtime.Step();
  // Two frames are needed: the first lays the change out, the second tests the mouse against the
  // result.
  auto over = [&] {
    runtime.StepFrames(2);
    return engine::UiEventRouter::PointerOverUi();
  };
  EXPECT_FALSE(over());
  panel.SetAnchoredPosition({100, 0});
  EXPECT_TRUE(over());
  // The panel now spans x from 100 to 140, short of the mouse at 150. The scale of 2 that follows
  // stretches it to 180 and brings the mouse back inside, without touching the size.
  panel.SetSizeDelta({40, 100});
  EXPECT_FALSE(over());
  panel.SetLocalScale({2, 1, 1});
  EXPECT_TRUE(over());
  panel.SetZRotation(90);  // turned about its lower-left pivot, to the left of the mouse
  EXPECT_FALSE(over());
  panel.SetZRotation(-90);  // down from the pivot: below the mouse
  EXPECT_FALSE(over());
  panel.SetZRotation(0);
  EXPECT_TRUE(over());
  // The turn from 90 to -90 degrees adds nothing, as the mouse is outside both times.
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:enter", "Panel:exit", "Panel:enter", "Panel:exit", "Panel:enter"}));
}

TEST_F(PointerTest, TheMouseClicksOnlyWhileNoTouchDrivesIt) {
  script.SetMousePresent(true);
  Box("Node", 0, 0, 100, 100).Owner().AddComponent<ClickOnly>();
  runtime.Step();
  Tap({50, 50});  // the emulated mouse follows the finger, but only the touch clicks
  EXPECT_EQ(log, (std::vector<std::string>{"Node:click"}));
  // Lets a frame without a touch go by, so that what follows comes from the mouse alone.
  runtime.Step();
  log.clear();
  script.MouseMove({40, 40});
  runtime.Step();
  script.MouseDown(0);
  runtime.Step();
  script.MouseUp(0);
  runtime.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Node:click"}));
  EXPECT_TRUE(engine::UiEventRouter::PointerOverUi());
}

TEST_F(PointerTest, EventsRunBeforeTheComponentsFrameCalls) {
  FrameWatcher& w = Box("Node", 0, 0, 100, 100).Owner().AddComponent<FrameWatcher>();
  runtime.Step();
  Tap({50, 50});
  // Checked right after Tap, with no further frame. Had the click been sent after the update of
  // its frame, seenInUpdate would still be false here.
  EXPECT_TRUE(w.seenInUpdate);
}

TEST_F(PointerTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  UiRect& node = Box("Node", 0, 0, 100, 100);
  node.Owner().AddComponent<Thrower>();
  node.Owner().AddComponent<ClickOnly>();
  runtime.Step();
  engine::LogCapture capture;
  Tap({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"Node:click"}));
  // The exception from Thrower must stop neither the frame nor ClickOnly on the same node, and
  // must be logged exactly once.
  EXPECT_EQ(capture.Count(engine::LogLevel::Exception), 1u);
}

TEST_F(PointerTest, PressRecordsCarryTheTargetsAndThePressCamera) {
  engine::Camera& cam = Object::Create("Camera").AddComponent<engine::Camera>();
  canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::HandleOf(cam);
  Recorder& rec = Box("Node", 0, 0, 100, 100).Owner().AddComponent<Recorder>();
  runtime.Step();
  script.BeginTouch(4, {50, 50});
  runtime.Step();
  EXPECT_EQ(rec.last.pointerId, 4);
  EXPECT_EQ(rec.last.pressEventCamera, engine::HandleOf(cam));
  // Node is both the object hit and the one handling the press, so the two targets are the same
  // here.
  EXPECT_EQ(rec.last.pointerPress, rec.Owner().GetHandle());
  EXPECT_EQ(rec.last.rawPointerPress, rec.Owner().GetHandle());
  EXPECT_TRUE(rec.last.eligibleForClick);
  EXPECT_TRUE(engine::UiEventRouter::PointerOverUi(4));
  script.EndTouch(4);
  runtime.Step();
  EXPECT_TRUE(engine::UiEventRouter::PointerOverUi(4));  // still recorded in the frame it ended
  runtime.Step();
  // The touch leaves the records one frame after its end, so the id no longer counts as over the
  // UI.
  EXPECT_FALSE(engine::UiEventRouter::PointerOverUi(4));
}

}  // namespace
