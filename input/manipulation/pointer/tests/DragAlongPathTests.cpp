// Dragging along a path: path points, the range rules, the pointer's nearest progress,
// waypoint snapping, inertia and the path staying where the object was placed.

#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "input/core/tests/InputTestSupport.h"
#include "input/manipulation/pointer/DragAlongPathInput.h"

namespace CoreModules::InputManagerSystem::Pointer::test {
namespace {

using engine::Vector3;
using Mode = DragAlongPathInput::ConstraintMode;

// Holds the input manager that the bead tests share; each test builds its own bead through Path().
class PathTest : public InputManagerSystem::test::InputTest {
 protected:
  PathTest() { AddManager(); }
  // The bead is assembled while inactive, so `edit` can place it and choose its path before
  // activation. Two frames then run before the test sends a touch.
  DragAlongPathInput& Path(const std::type_identity_t<std::function<void(engine::Object&, DragAlongPathInput&)>>& edit = {}) {
    engine::Object& o = engine::Object::Create("Bead");
    o.SetActive(false);
    o.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f, 0.5f, 0.5f));
    auto& p = o.AddComponent<DragAlongPathInput>();
    if (edit) edit(o, p);
    o.SetActive(true);
    Step(2);
    return p;
  }
};

TEST_F(PathTest, TheDefaultLineAndTheRangeRules) {
  auto& p = Path();
  // Halfway is 2.5 units, so the default line runs 5 units along x; the pixel sums in the later
  // tests rest on that length.
  EXPECT_EQ(p.GetPathPoint(0.5f), Vector3(2.5f, 0, 0));
  struct Case {
    Mode mode;
    float min, max, in, out;
  };
  // Wrap carries the excess round: 1.25 becomes 0.25 and -0.1 becomes 0.9. Bounce holds 1.2 at 1.0
  // here instead of reflecting it to 0.8. The last case is a range of zero width, which has to
  // return its one value and not divide by the width.
  const Case cases[] = {{Mode::Wrap, 0, 1, 1.25f, 0.25f}, {Mode::Wrap, 0, 1, -0.1f, 0.9f}, {Mode::Clamp, 0.2f, 0.8f, 1.0f, 0.8f},
                        {Mode::Bounce, 0, 1, 1.2f, 1.0f},  {Mode::Wrap, 0.5f, 0.5f, 0.9f, 0.5f}};
  for (const Case& c : cases) {
    p._constraintMode = c.mode;
    p.SetConstraintRange(c.min, c.max);
    EXPECT_NEAR(p.ApplyConstraints(c.in), c.out, 1e-5f) << static_cast<int>(c.mode) << " " << c.in;
  }
}

TEST_F(PathTest, ThePathStaysWhereTheObjectWasPlacedWhileItMoves) {
  auto& p = Path([](engine::Object& o, DragAlongPathInput& x) {
    o.Transform().SetPosition({-2, 1, 0});
    x._startPoint = {1, 0, 0};  // the path does not start at the object's origin
    x._endPoint = {3, 0, 0};
  });
  // The line runs from x = -2 + 1 = -1 to x = -2 + 3 = 1 at height 1. Measuring it from the moving
  // object instead would add the start offset again each frame.
  Step(120);
  EXPECT_NEAR(p.Transform().position().x, -1.0f, 1e-4f);  // no drift by the offset each frame
  p.SetProgress(0.5f);
  Step(60);
  EXPECT_NEAR(p.CurrentPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.CurrentPosition().y, 1.0f, 1e-4f);
}

TEST_F(PathTest, APointerBeyondTheEndGivesTheClampedEnd) {
  auto& p = Path([](engine::Object&, DragAlongPathInput& x) { x.SetConstraintRange(0.2f, 0.8f); });
  Step(30);
  const Vector3 at = p.CurrentPosition();  // progress 0.2: x = 1
  // The camera shows 100 pixels to the unit with x = 0 at pixel 500, so the bead at x = 1 is
  // grabbed at 600.
  const float sx = 500 + at.x * 100;
  Begin(0, {sx, 500});
  ASSERT_TRUE(p.IsDragging());
  // Pixel 1000 is x = 5, progress 1.0, which the range cuts to 0.8.
  Move(0, {1000, 500});
  EXPECT_FLOAT_EQ(p.TargetProgress(), 0.8f);
  End(0);
}

TEST_F(PathTest, AReleaseNearAWaypointSnapsToIt) {
  struct Case {
    float releaseX;
    int snapped;
  };
  // Waypoint 1 lies at progress 1/3. A release at 1.05 units is progress 0.35, 0.017 away and
  // inside the 0.05 threshold; 1.35 units is 0.45, more than 0.11 from either neighbour, so
  // nothing snaps.
  const Case cases[] = {{1.05f, 1}, {1.35f, -1}};
  for (const Case& c : cases) {
    auto& p = Path([](engine::Object&, DragAlongPathInput& x) {
      x._pathType = DragAlongPathInput::PathType::Waypoints;
      x._waypoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
      x.SetSnapping(true, 0.05f);
      x.SetSmoothing(0.01f);
    });
    int snapped = -1;
    p.OnSnapToWaypoint() += [&](int i) { snapped = i; };
    Begin(0, {500, 500});
    Move(0, {500 + c.releaseX * 100, 500});
    Step(20);
    End(0);
    EXPECT_EQ(snapped, c.snapped) << c.releaseX;
    if (c.snapped >= 0) {
      EXPECT_NEAR(p.CurrentProgress(), 1.0f / 3.0f, 1e-5f);
    }
    // The handler refers to the local `snapped`, and the next bead appears at the same spot, so
    // this one goes first.
    engine::Object::Destroy(p.Owner());
    Step(2);
  }
}

TEST_F(PathTest, InertiaDecaysEachFrameAndBouncesOffTheEnd) {
  auto& p = Path([](engine::Object&, DragAlongPathInput& x) {
    x.SetInertia(true, 2.0f);
    x._constraintMode = Mode::Bounce;
  });
  Begin(0, {500, 500});
  Move(0, {520, 500});  // 0.04 of the path in one frame
  End(0);
  // Moving 0.04 in a sixtieth of a second is a rate of 2.4 per second; the bound of 1 leaves room
  // for sampling.
  const float v0 = p.InertiaVelocity();
  EXPECT_GT(v0, 1.0f);
  Step();
  EXPECT_NEAR(p.InertiaVelocity(), v0 * (1.0f - 2.0f / 60.0f), 1e-3f);  // about 96.7 % a frame
  bool bounced = false;
  // The loop stops on the first frame with a negative velocity, so the target read below is the
  // one from the turn itself.
  for (int i = 0; i < 120 && !bounced; ++i) {
    Step();
    bounced = p.InertiaVelocity() < 0.0f;
  }
  EXPECT_TRUE(bounced);
  EXPECT_FLOAT_EQ(p.TargetProgress(), 1.0f);  // held at the end as it turned
  Step(600);
  EXPECT_LT(std::fabs(p.InertiaVelocity()), 0.0011f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::Pointer::test
