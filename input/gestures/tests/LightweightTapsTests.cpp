// The self-polling tap, double-tap and hold components over scripted touches and the mouse.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/gestures/SimpleDoubleTapInput.h"
#include "input/gestures/SimpleHoldInput.h"
#include "input/gestures/SimpleTapInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Lightweight::SimpleDoubleTapInput;
using Lightweight::SimpleHoldInput;
using Lightweight::SimpleTapInput;

// Presses the screen by touch or mouse for a chosen number of frames and checks the events of the
// tap, double-tap and hold components. Press ends with one extra frame, so the release has been
// processed when it returns, and consecutive presses are separated by that frame. Events are
// logged as lines in firing order, and Take() reads and clears them. The hold tests build on the
// same press helper and keep progress apart from the log.
class LightweightTapTest : public GestureTest {
 protected:
  // Down for `frames` frames then up, by touch (finger `id`) or by the mouse.
  void Press(Vector2 at, int frames, bool mouse = false, int id = 0) {
    if (mouse) {
      Script().MouseMove(at);
      Script().MouseDown(0);
    } else {
      Script().BeginTouch(id, at);
    }
    Step(frames);
    if (mouse) {
      Script().MouseUp(0);
    } else {
      Script().EndTouch(id, at);
    }
    Step();
  }
};

TEST_F(LightweightTapTest, TapTimingDistanceAndSourceTable) {
  // The object gets no collider, so the on-object requirement is switched off and a press anywhere
  // counts.
  SimpleTapInput& tap = AddGesture<SimpleTapInput>([](SimpleTapInput& t) { t._requireOnObject = false; });
  std::shared_ptr<TapData> last;
  tap.Events.OnTap += [this] { lines.push_back("Tap"); };
  tap.Events.OnTapAtPosition += [this](Vector2 p) { lines.push_back("At " + std::to_string(static_cast<int>(p.x))); };
  tap.Events.OnTapAtWorldPosition += [this](engine::Vector3) { lines.push_back("World"); };
  tap.OnTap() += [&](const std::shared_ptr<TapData>& d) { last = d; };
  struct Case {
    const char* name;
    int frames;
    bool mouse;
    Lines expected;
  };
  // A press of n frames lasts n / 60 s (down at the start of one frame, up n frames later).
  const Case cases[] = {
      {"a quick touch", 6, false, {"Tap", "At 300", "World"}},
      {"exactly the longest press", 18, false, {"Tap", "At 300", "World"}},
      {"one frame too long", 19, false, {}},
      {"the mouse held over frames", 10, true, {"Tap", "At 300", "World"}},
  };
  for (const Case& c : cases) {
    // Without the reset, the record of an earlier case could pass for this one.
    last.reset();
    Press({300, 300}, c.frames, c.mouse);
    EXPECT_EQ(Take(), c.expected) << c.name;
    if (!c.expected.empty()) {
      ASSERT_TRUE(last) << c.name;
      // This holds for the mouse case as well, which shares the finger number 0 with touches.
      EXPECT_EQ(last->InputData->FingerID, 0);
      EXPECT_EQ(last->TapCount, 1);
    }
  }
  // Finger 7 taps: FingerID still 0. A release 50 px away counts, 51 px does not.
  Press({300, 300}, 3, false, 7);
  EXPECT_EQ(last->InputData->FingerID, 0);
  Take();
  Script().BeginTouch(1, {100, 100});
  Step(3);
  Script().EndTouch(1, {150, 100});
  Step();
  Script().BeginTouch(1, {100, 100});
  Step(3);
  Script().EndTouch(1, {151, 100});
  Step();
  // The reported position is where the finger was lifted, 150, not where it went down.
  EXPECT_EQ(Take(), (Lines{"Tap", "At 150", "World"}));
}

// Three presses must give one tap. The first hits the object's own box, the second hits empty
// space, and the third hits the child's box, which must not count for the parent. The boxes span
// -1 to 1 and 2.5 to 3.5 in x, so no press can touch both.
TEST_F(LightweightTapTest, OnObjectTapsNeedThisObjectsOwnCollider) {
  SimpleTapInput& tap = AddGesture<SimpleTapInput>();
  tap.Owner().AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
  engine::Object& child = engine::Object::Create("Child");
  child.Transform().SetParent(&tap.Owner().Transform());
  child.Transform().SetPosition({3, 0, 0});
  child.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
  engine::PhysicsWorld::Current();
  tap.Events.OnTap += [this] { lines.push_back("Tap"); };
  const Vector2 centre(500, 500);
  // Projecting the child's position keeps the third press on it whatever size the camera shows.
  const engine::Vector3 childScreen = camera->WorldToScreenPoint({3, 0, 0});
  Press(centre, 2);
  Press({900, 900}, 2);
  Press({childScreen.x, childScreen.y}, 2);
  EXPECT_EQ(Take(), (Lines{"Tap"}));
}

TEST_F(LightweightTapTest, DoubleTapWindowDistanceAndRestart) {
  SimpleDoubleTapInput& dbl = AddGesture<SimpleDoubleTapInput>([](SimpleDoubleTapInput& d) { d._requireOnObject = false; });
  dbl.Events.OnFirstTap += [this] { lines.push_back("First"); };
  dbl.Events.OnDoubleTap += [this] { lines.push_back("Double"); };
  dbl.Events.OnDoubleTapAtPosition += [this](Vector2 p) { lines.push_back("At " + std::to_string(static_cast<int>(p.x))); };
  Press({100, 100}, 2);
  EXPECT_TRUE(dbl.IsWaitingForSecondTap());
  Press({151, 100}, 2);  // 51 px: a new first tap, no second OnFirstTap
  // 160 is 9 px from the second press but 60 px from the first. It completes the pair only because
  // the press at 151 became the new first tap.
  Press({160, 100}, 2);
  EXPECT_EQ(Take(), (Lines{"First", "Double", "At 160"}));
  EXPECT_FALSE(dbl.IsWaitingForSecondTap());
  Press({100, 100}, 2);
  Step(30);  // the window passes
  EXPECT_FALSE(dbl.IsWaitingForSecondTap());
  // Comes after the window has closed, so it is another first tap and raises OnFirstTap again.
  Press({100, 100}, 2);
  EXPECT_EQ(Take(), (Lines{"First", "First"}));
  // Both setters write the same field with different lower limits: one raises 0.05 to 0.1, the
  // other stores it as given.
  dbl.SetMaxTimeBetweenTaps(0.05f);
  EXPECT_FLOAT_EQ(dbl._maxTimeBetweenTaps, 0.1f);
  dbl.SetMultiTapInterval(0.05f);
  EXPECT_FLOAT_EQ(dbl._maxTimeBetweenTaps, 0.05f);
  // The waiting indicator is drawn around the first tap, in GUI coordinates.
  dbl.SetMultiTapInterval(0.3f);
  // Half a second outlasts the 0.3 s window, so the tap still waiting from before expires and the
  // next press starts a new pair.
  Step(30);
  Press({100, 100}, 2);
  std::vector<OverlayShape> shapes;
  dbl.BuildOverlay(shapes);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_NEAR(shapes[0].rect.center().x, 100.0f, 1e-3f);
  // GUI coordinates count y from the top, so a tap at y = 100 on the 1000 px screen is drawn at
  // 900.
  EXPECT_NEAR(shapes[0].rect.center().y, 900.0f, 1e-3f);
}

// Adds a hold component whose repeat setting is chosen before activation. Progress is counted and
// its last value kept instead of being logged, since a line per progress event would bury the
// start, completion and cancel order the tests compare.
class SimpleHoldTest : public LightweightTapTest {
 protected:
  SimpleHoldInput& AddHold(bool repeat) {
    SimpleHoldInput& hold = AddGesture<SimpleHoldInput>([&](SimpleHoldInput& h) { h._allowContinuousHold = repeat; });
    hold.Events.OnHoldStarted += [this] { lines.push_back("Started"); };
    hold.Events.OnHoldProgress += [this](float p) {
      ++progressCount;
      lastProgress = p;
    };
    hold.Events.OnHoldCompleted += [this] { lines.push_back("Completed"); };
    hold.Events.OnHoldCanceled += [this] { lines.push_back("Canceled"); };
    return hold;
  }
  int progressCount = 0;
  // Starts outside the 0 to 1 range, so a hold that reported no progress cannot be mistaken for
  // one at 0.
  float lastProgress = -1.0f;
};

// 30 frames (0.5 s) are too short to complete and 70 frames (about 1.17 s) are enough. After
// completion a plain release adds nothing, but moving 40 px while still down adds a cancel.
TEST_F(SimpleHoldTest, EarlyReleaseCancelsCompletedReleaseIsSilentAndMovingAfterCompletionCancels) {
  SimpleHoldInput& hold = AddHold(false);
  Press({200, 200}, 30);
  EXPECT_EQ(Take(), (Lines{"Started", "Canceled"}));
  EXPECT_GT(progressCount, 0);
  Press({200, 200}, 70);
  EXPECT_EQ(Take(), (Lines{"Started", "Completed"}));
  EXPECT_EQ(lastProgress, 1.0f);
  Script().BeginTouch(0, {200, 200});
  Step(70);
  Script().MoveTouch(0, {240, 200});
  Step();
  EXPECT_EQ(Take(), (Lines{"Started", "Completed", "Canceled"}));
  Script().EndTouch(0);
  Step();
  EXPECT_FALSE(hold.IsHolding());
}

// The 2.5 s press holds two full durations. The third is under way at the release, which is why a
// cancel follows the second completion.
TEST_F(SimpleHoldTest, ARepeatingHoldCompletesEveryDurationAndTheReleaseCancels) {
  AddHold(true);
  Press({200, 200}, 150);  // 2.5 s
  EXPECT_EQ(Take(), (Lines{"Started", "Completed", "Completed", "Canceled"}));
}

TEST_F(SimpleHoldTest, ATouchIsHeldOnceDespiteTheMouseEmulationAndTheMouseHoldsToo) {
  SimpleHoldInput& hold = AddHold(false);
  // Guards the test's premise: without the emulation a touch would have no mouse twin, and the
  // single start below would prove nothing.
  ASSERT_TRUE(engine::Input::SimulateMouseWithTouches());
  Script().BeginTouch(0, {200, 200});
  Step();
  EXPECT_EQ(Take(), (Lines{"Started"})) << "never started twice for one finger";
  std::vector<OverlayShape> shapes;
  hold.BuildOverlay(shapes);
  EXPECT_EQ(shapes.size(), 33u) << "the ring and the centre square at progress 0";
  Script().EndTouch(0);
  Step();
  // Drops the lines from the early release, so the mouse press is judged by itself.
  Take();
  Press({200, 200}, 70, true);
  EXPECT_EQ(Take(), (Lines{"Started", "Completed"}));
  // A duration of 0 is raised to 0.1 s.
  hold.SetHoldDuration(0.0f);
  EXPECT_FLOAT_EQ(hold._holdDuration, 0.1f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
