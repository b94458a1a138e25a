// Map navigation input (pan, pinch, twist, wheel, limits, easing), screen regions (definition,
// edges, tracking, feeding from a TouchRouter) and the touch filter.

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "input/core/tests/InputTestSupport.h"
#include "input/gestures/TouchRouter.h"
#include "input/manipulation/navigation/MapNavigationInput.h"
#include "input/manipulation/navigation/ScreenRegion.h"
#include "input/manipulation/navigation/TouchFilter.h"

namespace CoreModules::InputManagerSystem::Navigation::test {
namespace {

using engine::Vector2;

class MapInputTest : public InputManagerSystem::test::InputTest {
 protected:
  // The settings are edited while the object is inactive, so the component's first update already
  // runs with them. The closing Step carries out that update before the test gives any input.
  MapNavigationInput& Map(const std::type_identity_t<std::function<void(MapNavigationInput&)>>& edit = {}) {
    engine::Object& o = engine::Object::Create("Map");
    o.SetActive(false);
    auto& m = o.AddComponent<MapNavigationInput>();
    if (edit) edit(m);
    o.SetActive(true);
    Step();
    return m;
  }
  // Both touches begin before the one Step, so the map never sees a frame with a single finger,
  // which would count as a pan.
  void TwoFingers(Vector2 a, Vector2 b) {
    Script().BeginTouch(0, a);
    Script().BeginTouch(1, b);
    Step();
  }
  // Moving both before the Step makes the pinch or twist one change, measured from both old
  // positions to both new ones.
  void MoveTwo(Vector2 a, Vector2 b) {
    Script().MoveTouch(0, a);
    Script().MoveTouch(1, b);
    Step();
  }
  void LiftTwo() {
    Script().EndTouch(0);
    Script().EndTouch(1);
    Step();
  }
};

TEST_F(MapInputTest, SpreadingTheFingersEnlargesTheMap) {
  // Without smoothing the scale reaches its target in the same frame, so both can be checked at
  // once.
  auto& m = Map([](MapNavigationInput& x) { x._enableSmoothing = false; });
  // Starting at 5 keeps the result clear of the default limits of 1 and 20, where clamping would
  // hide the change.
  m.SetZoom(5.0f);
  TwoFingers({400, 500}, {600, 500});
  MoveTwo({350, 500}, {650, 500});  // 100 pixels further apart
  // The span grows from 200 to 300, and 100 times the sensitivity of 1 times 0.01 adds 1 to the
  // zoom.
  EXPECT_FLOAT_EQ(m.TargetZoom(), 6.0f);
  EXPECT_FLOAT_EQ(m.Transform().localScale().x, 6.0f);
  MoveTwo({400, 500}, {600, 500});
  EXPECT_FLOAT_EQ(m.TargetZoom(), 5.0f);
  LiftTwo();
}

TEST_F(MapInputTest, ATwistAcrossTheWrapGoesFrom359To1) {
  auto& m = Map();
  m.SetRotation(359.0f);
  TwoFingers({400, 500}, {600, 500});
  // Two degrees in radians. The fingers then sit 100 pixels either side of (500, 500), turned by
  // that angle, so their span and the zoom stay the same.
  const float a = 2.0f * 0.01745329f;
  MoveTwo({500 - 100 * std::cos(a), 500 - 100 * std::sin(a)}, {500 + 100 * std::cos(a), 500 + 100 * std::sin(a)});
  // 359 plus 2 is 361, which RotationStep wraps to 1.
  EXPECT_NEAR(m.TargetRotation(), 1.0f, 1e-3f);
  // With the default smoothing one update goes 0.7 of the way from 359 to 1, to about 108.4.
  EXPECT_LT(m.Rotation(), 359.0f);  // eased as a plain number, back through 180
  LiftTwo();
}

TEST_F(MapInputTest, TheWheelZoomsPastItsDeadbandAndPansStayInTheArea) {
  auto& m = Map([](MapNavigationInput& x) {
    x._constrainPosition = true;
    x._allowedArea = engine::Rect(-1, -1, 2, 2);
  });
  m.SetZoom(10.0f);
  Script().MouseWheel(0.01f);  // 0.001 on the axis: inside the deadband
  Step();
  EXPECT_FLOAT_EQ(m.TargetZoom(), 10.0f);
  Script().MouseWheel(0.02f);  // 0.002 on the axis: wheel forward enlarges, as a spread does
  Step();
  // The wheel lacks the 0.01 factor used for pixels, so 0.002 on the axis adds 0.002 to the
  // target.
  EXPECT_NEAR(m.TargetZoom(), 10.002f, 1e-5f);
  Script().MouseWheel(-0.02f);
  Step();
  EXPECT_NEAR(m.TargetZoom(), 10.0f, 1e-5f);
  std::vector<Vector2> pans;
  m.OnPan() += [&](Vector2 p) { pans.push_back(p); };
  Begin(0, {500, 500});
  Move(0, {900, 500});  // four units: beyond the edge
  // The touch-down raises no pan, so the one entry comes from the move. Its 400 pixels make 4
  // units, cut to the area's edge at 1, and the event carries that clamped target.
  ASSERT_EQ(pans.size(), 1u);
  EXPECT_FLOAT_EQ(pans[0].x, 1.0f);
  End(0);
}

TEST_F(MapInputTest, SmoothingOfOneHoldsAndOfZeroJumps) {
  // Smoothing 1 leaves a share of 0 and the map stays put; smoothing 0 leaves a share of 1 and the
  // 100 pixels arrive at once as 1 unit.
  for (float smoothing : {1.0f, 0.0f}) {
    auto& m = Map([&](MapNavigationInput& x) { x._smoothing = smoothing; });
    Begin(0, {500, 500});
    Move(0, {600, 500});
    EXPECT_FLOAT_EQ(m.Position().x, smoothing >= 1.0f ? 0.0f : 1.0f);
    End(0);
    // Removes this round's map, so it does not react to the touches of the next round.
    engine::Object::Destroy(m.Owner());
    Step();
  }
}

// Adds nothing to its base. TEST_F uses the fixture's name as the suite name, so this gives the
// region and filter tests a suite of their own.
class RegionTest : public InputManagerSystem::test::InputTest {};

TEST_F(RegionTest, DefinitionsAreClampedPerValueAndNeedAName) {
  auto& r = engine::Object::Create("Regions").AddComponent<ScreenRegion>();
  // Only the values outside 0..1 change: y rises from -0.2 to 0 and height drops from 1.5 to 1,
  // while x and width stay although they add up to 1.3.
  r.DefineRegion("right", engine::Rect(0.8f, -0.2f, 0.5f, 1.5f));
  const engine::Rect b = r.GetRegionBounds("right");
  EXPECT_FLOAT_EQ(b.x, 0.8f);
  EXPECT_FLOAT_EQ(b.y, 0.0f);
  EXPECT_FLOAT_EQ(b.width, 0.5f);
  EXPECT_FLOAT_EQ(b.height, 1.0f);
  r.DefineRegion("", engine::Rect(0, 0, 1, 1));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[ScreenRegion] Region name cannot be null or empty."));
  EXPECT_FALSE(r.HasRegion(""));
  // An unknown name gives an empty rectangle instead of an error.
  EXPECT_EQ(r.GetRegionBounds("nope").width, 0.0f);
}

TEST_F(RegionTest, TheRightEdgeIsOutsideAndRedefiningKeepsTheFingers) {
  auto& r = engine::Object::Create("Regions").AddComponent<ScreenRegion>();
  r.DefineRegion("left", engine::Rect(0.0f, 0.0f, 0.5f, 1.0f));
  std::vector<std::string> events;
  r.OnFingerEnterRegion() += [&](const FingerRecord&, const std::string& n) { events.push_back("enter " + n); };
  r.OnFingerExitRegion() += [&](const FingerRecord&, const std::string& n) { events.push_back("exit " + n); };
  // A record made by hand lets the test pass normalised positions directly, without a router. The
  // check uses its second argument, so the record's own position does not matter.
  const FingerRecord f = ScreenRegion::CreateFingerData(3, {0, 0});
  r.CheckFingerInRegions(f, {0.5f, 0.5f});
  EXPECT_FALSE(r.IsFingerInRegion(3, "left"));
  // The left edge counts as inside, while 0.5 on the right edge did not.
  r.CheckFingerInRegions(f, {0.0f, 0.5f});
  EXPECT_TRUE(r.IsFingerInRegion(3, "left"));
  r.DefineRegion("left", engine::Rect(0.0f, 0.0f, 0.2f, 1.0f));
  // Redefining does not test the fingers again, so the finger is still listed.
  EXPECT_EQ(r.GetFingersInRegion("left").size(), 1u);
  r.RemoveRegion("left");
  EXPECT_EQ(events, (std::vector<std::string>{"enter left"}));  // removal raises no exit
  EXPECT_TRUE(r.GetFingersInRegion("left").empty());
}

TEST_F(RegionTest, ARouterFeedsFingersInAndOutOfRegions) {
  AddManager();
  engine::Object& o = engine::Object::Create("Regions");
  auto& r = o.AddComponent<ScreenRegion>();
  r.DefineRegion("left", engine::Rect(0.0f, 0.0f, 0.5f, 1.0f));
  o.AddComponent<TouchRouter>();
  Step();
  Begin(0, {100, 500});
  EXPECT_TRUE(r.IsFingerInRegion(0, "left"));
  Move(0, {800, 500});
  EXPECT_FALSE(r.IsFingerInRegion(0, "left"));
  Move(0, {200, 500});
  // The finger was moved back inside first, so its absence afterwards is due to the cancel and not
  // to the earlier move out.
  Cancel(0);
  EXPECT_FALSE(r.IsFingerInRegion(0, "left"));
}

TEST_F(RegionTest, TheTouchFilterReportsThePointerOnlyWhileHeld) {
  auto& t = engine::Object::Create("Filter").AddComponent<TouchFilter>();
  EXPECT_TRUE(t.GetFilteredFingers().empty());
  EXPECT_FLOAT_EQ(t.GetMovementThreshold(), 10.0f);
  // A negative threshold is stored as 0.
  t.SetMovementThreshold(-5.0f);
  EXPECT_FLOAT_EQ(t.GetMovementThreshold(), 0.0f);
  Begin(0, {300, 300});
  EXPECT_EQ(t.GetFilteredFingers().size(), 1u);
  const auto& first = t.FilterFingers([](const FingerData& f) { return f.CurrentScreenPosition.x > 100; });
  const auto& second = t.FilterFingers([](const FingerData& f) { return f.CurrentScreenPosition.x > 500; });
  // Both references name the same reused list, so the second call has also emptied what first
  // refers to.
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(t.FilterFingers({}).empty());
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[TouchFilter] Predicate cannot be null."));
  // The area must be set before the switch is turned on, because that is when the filter reads and
  // stores it. The pointer at x 300 then lies left of 400 and is dropped.
  engine::Screen::SetSafeArea(engine::Rect(400, 0, 600, 1000));
  t.SetIgnoreOutsideSafeArea(true);
  EXPECT_TRUE(t.GetFilteredFingers().empty());
  End(0);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::Navigation::test
