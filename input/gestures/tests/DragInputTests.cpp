// The drag component fed directly: threshold, release with and without momentum, fingers
// joining and leaving, sensitivity, world positions, filtered events and the path.

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "input/gestures/DragInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using engine::Vector3;

// Pins down the drag component by calling its start, update and end methods directly and comparing
// the events it raises in exact order. The fixture subscribes recorders that add an event's name
// to the line list and its payload to a second list. Tests take the lines after a step, while
// payloads stay for the whole test, so the last one belongs to the newest recorded event. The path
// tests build on the same fixture but steer by world points, converted to screen positions through
// the camera.
class DragInputTest : public GestureTest {
 protected:
  DragInput& AddDrag(const std::function<void(DragInput&)>& edit = {}) {
    DragInput& d = AddGesture<DragInput>(edit);
    Attach(d);
    return d;
  }
  // The lists show the order in which the component raises events, not the order subscribed here.
  // The bounds, object and UI events are left out; the test that needs them adds its own
  // recorders.
  void Attach(DragInput& d) {
    const auto add = [this](PayloadEvent<DragData>& e, const char* name) {
      e += [this, name](const std::shared_ptr<DragData>& data) {
        lines.push_back(name);
        payloads.push_back(data);
      };
    };
    add(d.OnDragBegan(), "Began");
    add(d.OnDragging(), "Dragging");
    add(d.OnDragEnded(), "Ended");
    add(d.OnDragBeganWithWorldPosition(), "BeganWorld");
    add(d.OnDraggingWithWorldPosition(), "DraggingWorld");
    add(d.OnDragEndedWithWorldPosition(), "EndedWorld");
    add(d.OnDraggingWithWorldDelta(), "WorldDelta");
    add(d.OnMultiFingerDrag(), "MultiFinger");
    add(d.OnDragFingerAdded(), "FingerAdded");
    add(d.OnDragFingerRemoved(), "FingerRemoved");
    add(d.OnDragWithVelocity(), "Velocity");
    add(d.OnDragWithMomentum(), "Momentum");
    add(d.OnDragStopped(), "Stopped");
    add(d.OnDragInertia(), "Inertia");
  }
  std::vector<std::shared_ptr<DragData>> payloads;
};

TEST_F(DragInputTest, TheThresholdIsReachedAtTenPixelsAndThatMoveRaisesNoDragging) {
  DragInput& drag = AddDrag();
  struct Case {
    float x;
    Lines expected;
  };
  // These are steps of one gesture, not separate runs, so their order matters: 9.9 stays under the
  // threshold, 10.0 reaches it, and 15.0 is 5 past the previous move, hence a delta of 5 and a
  // total of 15.
  const Case cases[] = {
      {9.9f, {}},
      {10.0f, {"Began", "BeganWorld"}},
      {15.0f, {"Dragging", "DraggingWorld", "WorldDelta"}},
  };
  drag.StartDrag(0, {100, 100});
  for (const Case& c : cases) {
    drag.UpdateDrag(0, {100.0f + c.x, 100});
    EXPECT_EQ(Take(), c.expected) << c.x;
  }
  EXPECT_TRUE(drag.IsDragging());
  EXPECT_FLOAT_EQ(payloads.back()->DeltaPosition.x, 5.0f);
  EXPECT_FLOAT_EQ(payloads.back()->TotalDelta.x, 15.0f);
  EXPECT_EQ(payloads.back()->InputData->FingerID, 0);
  EXPECT_EQ(payloads.back()->Direction, Vector2(1, 0));
  // Defaults (damping -1, inertia 0): a release ends and resets, no momentum.
  drag.EndDrag(0, {120, 100});
  EXPECT_EQ(Take(), (Lines{"Ended", "EndedWorld"}));
  EXPECT_FALSE(drag.IsDragging());
  EXPECT_FALSE(drag.IsTracking());
}

TEST_F(DragInputTest, MomentumStartsOnlyAboveTheVelocityFloorAndDecaysToRest) {
  struct Case {
    float speed;  // px per second over the last sample
    bool momentum;
  };
  for (const Case& c : {Case{0.05f, false}, Case{600.0f, true}}) {
    SCOPED_TRACE(c.speed);
    DragInput& drag = AddDrag([](DragInput& d) { d.SetDragSmoothing(5.0f, 0.5f); });
    drag.StartDrag(0, {100, 100});
    Step(6);  // 0.1 s
    drag.UpdateDrag(0, {100.0f + c.speed * 0.1f, 100});
    drag.UpdateDrag(0, {200, 100});  // crosses the threshold when the first did not
    Take();
    Step(6);
    // The velocity under test comes from this move: 0.1 s after the previous one it covers 0.005
    // px in the slow run and 60 px in the fast one. The release repeats the same position.
    drag.UpdateDrag(0, {200.0f + c.speed * 0.1f, 100});
    Take();
    drag.EndDrag(0, {200.0f + c.speed * 0.1f, 100});
    if (!c.momentum) {
      EXPECT_EQ(Take(), (Lines{"Ended", "EndedWorld"}));
      EXPECT_FALSE(drag.IsDragging());
      continue;
    }
    EXPECT_EQ(Take(), (Lines{"Ended", "EndedWorld", "Momentum"}));
    EXPECT_FALSE(payloads.back()->IsInInertia) << "built before the phase started";
    // Inertia counts as dragging: the finger is up, but the gesture stays open until the decay
    // finishes.
    EXPECT_TRUE(drag.IsDragging() && drag.IsInInertia());
    int frames = 0;
    // The cap of 200 frames makes a velocity that never decays fail a check below instead of
    // hanging the test.
    while (drag.IsInInertia() && frames < 200) {
      Step();
      ++frames;
    }
    const Lines inertia = Take();
    ASSERT_FALSE(inertia.empty());
    // Stopped is recorded too, so this also shows that the decay ends without raising it.
    for (const auto& l : inertia) EXPECT_EQ(l, "Inertia");
    EXPECT_TRUE(payloads.back()->IsInInertia);
    EXPECT_FALSE(drag.IsDragging()) << "the decay ends in the reset";
    EXPECT_LT(frames, 200);
    drag.Owner().SetActive(false);
  }
}

TEST_F(DragInputTest, FingersJoiningAndLeavingAndTheAveragePosition) {
  DragInput& drag = AddDrag();
  drag.StartDrag(0, {0, 0});
  drag.StartDrag(1, {100, 0});
  EXPECT_EQ(Take(), Lines{}) << "joining before the threshold raises nothing";
  // The gesture starts at the first finger; the average of both is 50 px away.
  drag.UpdateDrag(0, {0, 0});
  EXPECT_EQ(drag.GetDragScreenCenter(), Vector2(50, 0));
  EXPECT_EQ(Take(), (Lines{"Began", "BeganWorld"}));
  // Finger 1 moves 40 px but the average moves 20, from (50, 0) to (50, 20), and the payload
  // reports the average.
  drag.UpdateDrag(1, {100, 40});
  EXPECT_EQ(Take(), (Lines{"Dragging", "DraggingWorld", "WorldDelta", "MultiFinger"}));
  EXPECT_EQ(payloads.back()->CurrentScreenPosition, Vector2(50, 20));
  drag.StartDrag(2, {200, 200});
  EXPECT_EQ(Take(), (Lines{"FingerAdded"}));
  EXPECT_EQ(payloads.back()->FingerCount, 3);
  drag.UpdateDrag(2, {200, 210});
  EXPECT_EQ(Take(), (Lines{"Dragging", "DraggingWorld", "WorldDelta", "MultiFinger"}));
  // A leaving finger drops out of the average: (100, 40) and (200, 210) remain, which gives (150,
  // 125).
  drag.EndDrag(0, {0, 0});
  EXPECT_EQ(Take(), (Lines{"FingerRemoved"}));
  EXPECT_EQ(payloads.back()->FingerCount, 2);
  EXPECT_EQ(drag.GetDragScreenCenter(), Vector2(150, 125));
  // Two releases, but one FingerRemoved: the last finger to leave ends the drag instead of being
  // reported as removed.
  drag.EndDrag(1, {0, 0});
  drag.EndDrag(2, {300, 300});
  EXPECT_EQ(Take(), (Lines{"FingerRemoved", "Ended", "EndedWorld"}));
}

TEST_F(DragInputTest, SensitivityScalesDeltasButNotDirectionOrDistanceQueries) {
  DragInput& drag = AddDrag([](DragInput& d) { d.SetDragSensitivity(2.0f); });
  drag.StartDrag(0, {0, 0});
  drag.UpdateDrag(0, {30, 0});
  drag.UpdateDrag(0, {40, 0});
  // A reference into the list, valid as long as no further event is recorded. The second move is
  // 10 px, doubled to 20, and lies 40 px from the start, doubled to 80; the distance query stays
  // at the unscaled 40.
  const auto& d = payloads.back();
  EXPECT_FLOAT_EQ(d->DeltaPosition.x, 20.0f);
  EXPECT_FLOAT_EQ(d->TotalDelta.x, 80.0f);
  EXPECT_FLOAT_EQ(d->DragDistance, 80.0f);
  EXPECT_EQ(d->Direction, Vector2(1, 0));
  EXPECT_FLOAT_EQ(drag.GetTotalDragDistance(), 40.0f);
}

TEST_F(DragInputTest, WorldPositionsComeFromTheCameraAtTheConversionDepthAndStayWithoutOne) {
  DragInput& drag = AddDrag();
  drag.StartDrag(0, {500, 500});
  drag.UpdateDrag(0, {600, 500});
  const Vector3 expected = camera->ScreenToWorldPoint(Vector3(600, 500, 10));
  EXPECT_NEAR(drag.GetDragWorldPosition().x, expected.x, 1e-4f);
  EXPECT_NEAR(drag.GetDragWorldPosition().z, 0.0f, 1e-4f);
  EXPECT_EQ(drag.GetDragWorldDelta(), Vector3::zero()) << "no camera provider";
  // With the camera gone a move still raises events, but the world position keeps its last value
  // and the payload's world delta is zero.
  engine::Object::DestroyImmediate(camera->Owner());
  const Vector3 before = drag.GetDragWorldPosition();
  drag.UpdateDrag(0, {700, 500});
  EXPECT_EQ(drag.GetDragWorldPosition(), before);
  EXPECT_EQ(payloads.back()->WorldDelta, Vector3::zero());
}

TEST_F(DragInputTest, FilteredEventsFireOnlyWhenTheirTestPasses) {
  // The two moves sit on opposite sides of the filters: (150, 100) is inside these bounds and off
  // the box, (500, 500) is outside them and on it. Neither is over UI, so that event comes both
  // times.
  DragInput& drag = AddDrag([](DragInput& d) { d._screenBounds = engine::Rect(0, 0, 300, 300); });
  drag.OnDragInBounds() += [this](const std::shared_ptr<DragData>&) { lines.push_back("InBounds"); };
  drag.OnDragNotOverUI() += [this](const std::shared_ptr<DragData>&) { lines.push_back("NotOverUI"); };
  drag.OnDragOnObject() += [this](const std::shared_ptr<DragData>&) { lines.push_back("OnObject"); };
  engine::Object& box = engine::Object::Create("Box");
  box.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
  engine::PhysicsWorld::Current();
  drag.StartDrag(0, {100, 100});
  drag.UpdateDrag(0, {150, 100});
  EXPECT_EQ(Take(), (Lines{"Began", "BeganWorld", "InBounds", "NotOverUI"}));
  drag.UpdateDrag(0, {500, 500});
  EXPECT_EQ(Take(), (Lines{"Dragging", "DraggingWorld", "WorldDelta", "OnObject", "NotOverUI"}));
}

TEST_F(DragInputTest, DisablingCancelsWithOneEndAndIgnoresTheFeed) {
  DragInput& drag = AddDrag();
  drag.StartDrag(0, {0, 0});
  drag.UpdateDrag(0, {50, 0});
  Take();
  // A cancel raises the plain end event without its world counterpart, unlike a release, which
  // raises both.
  drag.DisableGesture();
  EXPECT_EQ(Take(), (Lines{"Ended"}));
  drag.StartDrag(0, {0, 0});
  drag.UpdateDrag(0, {50, 0});
  drag.EndDrag(0, {50, 0});
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(DragInputTest, ConstraintRuleLocksClampsAndSnapsHalfToEven) {
  DragInput& drag = AddDrag();
  DragConstraints c;
  c.lockZ = true;
  c.minBounds = Vector3(-10, -10, -10);
  c.maxBounds = Vector3(10, 10, 10);
  c.snapSize = 1.0f;
  drag.SetDragConstraints(c);
  // Each mode applies a different share of the same constraints. Free returns the input;
  // Constrained clamps 20 to 10, locks z to 0 and leaves 2.5 unsnapped; Snap rounds halves to the
  // even neighbour, 3.5 to 4 and 2.5 to 2.
  EXPECT_EQ(drag.ApplyConstraints(Vector3(20, 2.5f, 4)), Vector3(20, 2.5f, 4)) << "Free";
  drag.SetDragMode(DragMode::Constrained);
  EXPECT_EQ(drag.ApplyConstraints(Vector3(20, 2.5f, 4)), Vector3(10, 2.5f, 0));
  drag.SetDragMode(DragMode::Snap);
  EXPECT_EQ(drag.ApplyConstraints(Vector3(3.5f, 2.5f, 4)), Vector3(4, 2, 0));
}

// --- the path ---------------------------------------------------------------------------------

class DragPathTest : public DragInputTest {
 protected:
  // A world position fed through a move: the camera maps the screen position onto the
  // plane z = 0 at depth 10, so a world point is a screen point.
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
  }
  void MoveTo(DragInput& drag, Vector3 world) { drag.UpdateDrag(0, ScreenOf(world)); }
};

TEST_F(DragPathTest, ProjectionSnapToleranceAndProgress) {
  struct Case {
    bool snap;
    Vector3 expected;
  };
  // The point lies 3 above the path, beyond the tolerance of 1. With snapping it lands on the
  // path, otherwise it keeps its place; progress comes from the projection both times, 5 of 10.
  for (const Case& c : {Case{true, Vector3(5, 0, 0)}, Case{false, Vector3(5, 3, 0)}}) {
    DragInput& drag = AddDrag([&](DragInput& d) {
      d._snapToPath = c.snap;
      d._pathTolerance = 1.0f;
    });
    drag.SetDragPath({Vector3(0, 0, 0), Vector3(10, 0, 0)}, PathType::Linear);
    drag.SetPathConstraintEnabled(true);
    drag.StartDrag(0, ScreenOf(Vector3(0, 0, 0)));
    MoveTo(drag, Vector3(5, 3, 0));
    EXPECT_NEAR(drag.GetDragWorldPosition().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(drag.GetDragWorldPosition().y, c.expected.y, 1e-3f);
    EXPECT_NEAR(drag.GetPathProgress(), 0.5f, 1e-4f);
    drag.Owner().SetActive(false);
  }
}

// Projections stay on the path, so progress runs 0..1; at the very end a looping path
// wraps to 0.
TEST_F(DragPathTest, ProgressAtTheEndClampsOrWraps) {
  struct Case {
    bool clamp, loop;
    float expected;
  };
  for (const Case& c : {Case{true, false, 1.0f}, Case{false, true, 0.0f}, Case{false, false, 1.0f}}) {
    DragInput& drag = AddDrag([&](DragInput& d) {
      d._clampProgress = c.clamp;
      d._loopPath = c.loop;
    });
    drag.SetDragPath({Vector3(0, 0, 0), Vector3(8, 0, 0)}, PathType::Linear);
    drag.SetPathConstraintEnabled(true);
    drag.StartDrag(0, ScreenOf(Vector3(0, 0, 0)));
    // Aims 2 past the end of a path 8 long, so the position is pulled back to 8. In the looping
    // case progress wraps to 0 while the position stays at the end.
    MoveTo(drag, Vector3(10, 0, 0));
    EXPECT_NEAR(drag.GetPathProgress(), c.expected, 1e-4f) << c.clamp << c.loop;
    EXPECT_NEAR(drag.GetDragWorldPosition().x, 8.0f, 1e-3f);
    drag.Owner().SetActive(false);
  }
}

TEST_F(DragPathTest, BezierSamplingAndTransformPathSnapshots) {
  DragInput& drag = AddDrag();
  std::vector<Vector3> seven;
  for (int i = 0; i < 7; ++i) seven.push_back(Vector3(static_cast<float>(i), 0, 0));
  // Seven points make two pieces of 21 samples, hence 42: the second piece starts at the first
  // one's last point and needs three more. Three points, too few for a full piece, still give 21
  // below.
  drag.SetDragPath(seven, PathType::Bezier);
  EXPECT_EQ(drag.PathPolyline().size(), 42u);
  drag.SetDragPath({seven.begin(), seven.begin() + 5}, PathType::Bezier);
  EXPECT_EQ(drag.PathPolyline().size(), 21u) << "one piece, the fifth point ignored";
  drag.SetDragPath({seven.begin(), seven.begin() + 3}, PathType::Bezier);
  EXPECT_EQ(drag.PathPolyline().size(), 21u);

  engine::Object& a = engine::Object::Create("A");
  engine::Object& b = engine::Object::Create("B");
  a.Transform().SetPosition(Vector3(0, 2, 0));
  b.Transform().SetPosition(Vector3(10, 2, 0));
  drag.SetDragTransformPath({engine::HandleOf(a), engine::HandleOf(b)});
  drag.SetPathConstraintEnabled(true);
  drag.StartDrag(0, ScreenOf(Vector3(0, 0, 0)));
  MoveTo(drag, Vector3(4, 0, 0));
  EXPECT_NEAR(drag.GetDragWorldPosition().y, 2.0f, 1e-3f);
  EXPECT_NEAR(drag.GetPathProgress(), 0.4f, 1e-4f);
  b.Transform().SetPosition(Vector3(10, 6, 0));
  MoveTo(drag, Vector3(4, 0, 0));
  EXPECT_NEAR(drag.GetDragWorldPosition().y, 2.0f, 1e-3f) << "the polyline is a snapshot";
  // Enabling the constraint again, though it is already on, takes a new snapshot. The path now
  // climbs from (0, 2) to (10, 6), and its point nearest to (4, 0) sits at about y = 3.1.
  drag.SetPathConstraintEnabled(true);
  MoveTo(drag, Vector3(4, 0, 0));
  EXPECT_GT(drag.GetDragWorldPosition().y, 2.0f);
}

TEST_F(DragPathTest, EqualDistancesKeepTheEarlierSegment) {
  DragInput& drag = AddDrag();
  // Two parallel segments 2 below and 2 above the point.
  drag.SetDragPath({Vector3(0, -2, 0), Vector3(10, -2, 0), Vector3(10, 2, 0), Vector3(0, 2, 0)}, PathType::Linear);
  drag.SetPathConstraintEnabled(true);
  drag.StartDrag(0, ScreenOf(Vector3(5, 0, 0)));
  MoveTo(drag, Vector3(5, 0, 0));
  // The path is 10 + 4 + 10 = 24 long and the first segment gives 5 / 24. Had the later one won, y
  // would be 2 and progress 19 / 24.
  EXPECT_NEAR(drag.GetDragWorldPosition().y, -2.0f, 1e-3f);
  EXPECT_NEAR(drag.GetPathProgress(), 5.0f / 24.0f, 1e-4f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
