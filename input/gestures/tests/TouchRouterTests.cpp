// The router between an input manager and the fed components on its object or a target.

#include "input/gestures/DragInput.h"
#include "input/gestures/HoldInput.h"
#include "input/gestures/LongTapInput.h"
#include "input/gestures/MultiStrokeGestureRecognizer.h"
#include "input/gestures/TouchRouter.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Checks the path of a touch from the input manager through the router to the gesture components,
// which are never fed directly here. The manager exists before the objects under test, and the
// Step() after their creation gives the router a frame to subscribe. Touches then enter through
// Begin, Move, End and Cancel, and what reaches a component shows in the events it raises. The
// tests also change the set of receivers while touches are under way.
class TouchRouterTest : public GestureTest {
 protected:
  TouchRouterTest() : manager(AddManager()) {}

  void Listen(DragInput& drag) {
    drag.OnDragBegan() += [this](const std::shared_ptr<DragData>& d) { lines.push_back("Began " + std::to_string(d->InputData->FingerID)); };
    drag.OnDragging() += [this](const std::shared_ptr<DragData>&) { lines.push_back("Dragging"); };
    drag.OnDragEnded() += [this](const std::shared_ptr<DragData>&) { lines.push_back("Ended"); };
  }

  InputManager& manager;
};

TEST_F(TouchRouterTest, ManagerTouchesDriveTheDragOnItsObjectAndACancelEndsIt) {
  engine::Object& o = engine::Object::Create("Dragger");
  DragInput& drag = o.AddComponent<DragInput>();
  TouchRouter& router = o.AddComponent<TouchRouter>();
  Listen(drag);
  Step();
  EXPECT_TRUE(router.IsSubscribed());
  EXPECT_EQ(router.FeedCount(), 1);
  Begin(3, {100, 100});
  Move(3, {130, 100});
  Move(3, {160, 100});
  End(3);
  EXPECT_EQ(Take(), (Lines{"Began 3", "Dragging", "Ended"}));
  Begin(4, {100, 100});
  Move(4, {150, 100});
  // The drag hears of a cancelled touch as an end, so its listeners get the same Ended as after a
  // normal release.
  Cancel(4);
  EXPECT_EQ(Take(), (Lines{"Began 4", "Ended"}));
  EXPECT_FALSE(drag.IsDragging());
}

// The commonest long tap and hold is a finger that does not move at all: the time they wait
// for passes in frames where nothing moves.
TEST_F(TouchRouterTest, AFingerHeldStillReachesItsLongTapAndItsHold) {
  engine::Object& o = engine::Object::Create("Presser");
  LongTapInput& longTap = o.AddComponent<LongTapInput>();
  HoldInput& hold = o.AddComponent<HoldInput>();
  o.AddComponent<TouchRouter>();
  longTap.OnLongTap() += [this](const std::shared_ptr<LongTapData>& d) {
    // The suffix would show in the comparison below, so the plain "LongTap" also proves that
    // resting frames do not count as movement.
    lines.push_back("LongTap" + std::string(d->HasMoved ? " moved" : ""));
  };
  hold.OnHoldBegan() += [this](const std::shared_ptr<HoldData>&) { lines.push_back("HoldBegan"); };
  // Holding comes again and again while the finger rests, so it is counted apart and kept out of
  // `lines`.
  int holding = 0;
  hold.OnHolding() += [&holding](const std::shared_ptr<HoldData>&) { ++holding; };
  hold.OnHoldEnded() += [this](const std::shared_ptr<HoldData>&) { lines.push_back("HoldEnded"); };
  Step();
  Begin(0, {500, 500});
  Step(60);  // a second without a pixel moved
  EXPECT_EQ(Take(), (Lines{"HoldBegan", "LongTap"}));
  // The hold begins after about 18 of the 60 frames, which leaves some 42. More than 40 therefore
  // asks for roughly one event per frame.
  EXPECT_GT(holding, 40);
  End(0);
  EXPECT_EQ(Take(), (Lines{"HoldEnded"}));
}

TEST_F(TouchRouterTest, ATargetObjectADisabledFeedAndADestroyedRouter) {
  engine::Object& target = engine::Object::Create("Target");
  DragInput& drag = target.AddComponent<DragInput>();
  Listen(drag);
  engine::Object& host = engine::Object::Create("Router");
  TouchRouter& router = host.AddComponent<TouchRouter>();
  router._target = engine::HandleOf(target);
  Step();
  Begin(0, {100, 100});
  Move(0, {150, 100});
  EXPECT_EQ(Take(), (Lines{"Began 0"}));
  // Switching the component off in the middle of a drag raises no Ended, and the next move does
  // not reach it.
  drag.SetEnabled(false);
  Move(0, {200, 100});
  EXPECT_EQ(Take(), Lines{});
  // The drag is switched on again first, so the silence that follows can only come from the
  // missing router.
  drag.SetEnabled(true);
  engine::Object::DestroyImmediate(host);
  Move(0, {250, 100});
  End(0);
  EXPECT_EQ(Take(), Lines{}) << "nothing forwards after the router is gone";
  // A feed added later is collected on the next event.
  engine::Object& late = engine::Object::Create("Late");
  TouchRouter& second = late.AddComponent<TouchRouter>();
  Step();
  EXPECT_EQ(second.FeedCount(), 0);
  // No Step() follows this line: the touch itself makes the router look for new feeds, and the
  // drag gets it from its Begin on.
  DragInput& added = late.AddComponent<DragInput>();
  Listen(added);
  Begin(1, {0, 0});
  Move(1, {0, 50});
  EXPECT_EQ(Take(), (Lines{"Began 1"}));
}

TEST_F(TouchRouterTest, EachFingersStartMovesAndEndAreOneStrokeOfTheMultiStrokeRecogniser) {
  engine::Object& o = engine::Object::Create("Strokes");
  auto& r = o.AddComponent<MultiStrokeGestureRecognizer>();
  o.AddComponent<TouchRouter>();
  // The strokes drawn below are this pattern at twice the size and moved: (400, 500) less 400 and
  // halved is (0, 50), and (600, 500) becomes (100, 50). Place and scale thus do not decide the
  // match.
  r.AddMultiStrokePattern({"Plus", {{{0, 50}, {100, 50}}, {{50, 100}, {50, 0}}}, 0.0f, 0.0f, false});
  std::vector<StrokeData> strokes;
  // The first stroke of a gesture arrives through this event and later ones through OnStrokeAdded,
  // so both fill one list and no stroke appears twice.
  r.OnMultiStrokeStarted() += [&](const StrokeData& s) { strokes.push_back(s); };
  r.OnStrokeAdded() += [&](const StrokeData& s) { strokes.push_back(s); };
  r.OnMultiStrokeRecognized() += [this](const MultiStrokeData& d) { lines.push_back("Recognized " + d.PatternName); };
  Step();
  // A tap is one point (no stroke), a cancelled stroke is dropped.
  Begin(0, {300, 300});
  End(0);
  Begin(1, {100, 100});
  Move(1, {200, 100});
  Cancel(1);
  EXPECT_TRUE(strokes.empty());
  EXPECT_EQ(r.GetOpenStrokeCount(), 0);
  Begin(2, {400, 500});
  Move(2, {500, 500});
  Move(2, {600, 500});
  End(2, {600, 500});
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].FingerID, 2);
  EXPECT_EQ(strokes[0].PathPoints.size(), 3u) << "the repeated end point is not added";
  EXPECT_EQ(strokes[0].StartPosition, Vector2(400, 500));
  EXPECT_EQ(strokes[0].EndPosition, Vector2(600, 500));
  Begin(3, {500, 600});
  Move(3, {500, 500});
  // This end differs from the last move, so it belongs to the path; without it the stroke would
  // stop at the centre of the plus.
  End(3, {500, 400});
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[1].StrokeIndex, 1);
  EXPECT_EQ(Take(), (Lines{"Recognized Plus"}));
  // Switched off, a stroke under way is forgotten.
  Begin(4, {0, 0});
  Move(4, {50, 50});
  // Switching on again does not bring the open stroke back, so the End that follows has nothing to
  // close and the count stays at 2.
  r.DisableGesture();
  EXPECT_EQ(r.GetOpenStrokeCount(), 0);
  r.EnableGesture();
  End(4, {90, 90});
  EXPECT_EQ(strokes.size(), 2u);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
