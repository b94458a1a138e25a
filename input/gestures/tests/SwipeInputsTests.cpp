// Swipe and flick components fed directly: thresholds, the eight sectors, flick velocity.

#include <cmath>

#include "input/gestures/FlickInput.h"
#include "input/gestures/SwipeInput.h"
#include "input/gestures/TouchRouter.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Records swipe events as text lines in the order they fire. The general event comes before the
// one for its direction, and the tables rely on that order; diagonal swipes are expected to give
// the general line alone.
class SwipeInputTest : public GestureTest {
 protected:
  SwipeInputTest() : swipe(AddGesture<SwipeInput>()) {
    swipe.OnSwipe() += [this](const std::shared_ptr<SwipeData>& d) {
      lines.push_back(std::string("Swipe ") + engine::ToString(d->SwipeDirection));
      last = d;
    };
    swipe.OnSwipeUp() += [this](const std::shared_ptr<SwipeData>&) { lines.push_back("Up"); };
    swipe.OnSwipeDown() += [this](const std::shared_ptr<SwipeData>&) { lines.push_back("Down"); };
    swipe.OnSwipeLeft() += [this](const std::shared_ptr<SwipeData>&) { lines.push_back("Left"); };
    swipe.OnSwipeRight() += [this](const std::shared_ptr<SwipeData>&) { lines.push_back("Right"); };
  }
  // No move is sent between press and release, so speed follows from the distance and the frames
  // stepped: 60 px in 6 frames, or 0.1 s, is 600 px/s.
  void Stroke(Vector2 delta, int frames) {
    swipe.StartSwipe(0, {500, 500});
    Step(frames);
    swipe.EndSwipe(0, Vector2(Vector2(500, 500) + delta));
  }
  SwipeInput& swipe;
  std::shared_ptr<SwipeData> last;
};

TEST_F(SwipeInputTest, DistanceSpeedAndSectorsTable) {
  struct Case {
    Vector2 delta;
    int frames;
    Lines expected;
  };
  // The diagonal cases bracket the sector edge: (100, 60) lies at about 31 degrees and counts as
  // Right, while (100, -80) lies at about 39 degrees below the axis and counts as DownRight.
  const Case cases[] = {
      {{49, 0}, 6, {}},
      {{60, 0}, 6, {"Swipe Right", "Right"}},  // 600 px/s
      {{60, 0}, 15, {}},                       // 240 px/s
      {{100, 100}, 6, {"Swipe UpRight"}},
      {{100, 60}, 6, {"Swipe Right", "Right"}},
      {{100, -60}, 6, {"Swipe Right", "Right"}},
      {{100, -80}, 6, {"Swipe DownRight"}},
      {{0, 90}, 6, {"Swipe Up", "Up"}},
      {{-90, 0}, 6, {"Swipe Left", "Left"}},
      {{0, -90}, 6, {"Swipe Down", "Down"}},
  };
  for (const Case& c : cases) {
    Stroke(c.delta, c.frames);
    EXPECT_EQ(Take(), c.expected) << c.delta.x << "," << c.delta.y << " in " << c.frames;
  }
  // The table ends on a downward swipe, so a fresh one to the right is made before its data is
  // checked.
  Stroke({60, 0}, 6);
  ASSERT_TRUE(last);
  EXPECT_NEAR(last->Velocity, 600.0f, 1.0f);
  EXPECT_EQ(last->Direction, Vector2(1, 0));
  EXPECT_EQ(last->InputData->ScreenPosition, Vector2(560, 500));
}

TEST_F(SwipeInputTest, ANarrowThresholdFallsToTheQuadrantRule) {
  // None of the angles lies within 10 degrees of a diagonal; 60, for one, is 15 away from 45. Each
  // must then go to its nearest axis, with 330 wrapping round to Right.
  swipe._diagonalAngleThreshold = 10.0f;
  const std::pair<float, SwipeDirection> cases[] = {{20, SwipeDirection::Right},
                                                    {60, SwipeDirection::Up},
                                                    {150, SwipeDirection::Left},
                                                    {240, SwipeDirection::Down},
                                                    {330, SwipeDirection::Right}};
  for (const auto& [degrees, expected] : cases) {
    const float a = degrees * 3.14159265f / 180.0f;
    EXPECT_EQ(swipe.GetSwipeDirection({std::cos(a), std::sin(a)}), expected) << degrees;
  }
}

TEST_F(SwipeInputTest, AMoveAfterTheTimeLimitAbandonsTheSwipe) {
  swipe.StartSwipe(0, {500, 500});
  // 66 frames are 1.1 s, past the limit. The move is what ends tracking, so the later release 400
  // px away must report nothing.
  Step(66);
  swipe.UpdateSwipe(0, {520, 500});
  EXPECT_FALSE(swipe.IsTracking());
  swipe.EndSwipe(0, {900, 500});
  EXPECT_EQ(Take(), Lines{});
}

class FlickInputTest : public GestureTest {
 protected:
  FlickInputTest() : flick(AddGesture<FlickInput>()) {
    flick.OnFlick() += [this](const std::shared_ptr<FlickData>& d) {
      lines.push_back("Flick");
      last = d;
    };
  }
  FlickInput& flick;
  std::shared_ptr<FlickData> last;
};

TEST_F(FlickInputTest, DurationDistanceAndSuppliedVelocityTable) {
  struct Case {
    int frames;
    float length;
    Vector2 velocity;
    float minDistance;
    bool flicks;
  };
  // Rows two and three differ in the minimum distance alone, which shows that 20 px was the
  // obstacle. The last two differ only in velocity: 40 px in 12 frames averages 200 px/s, so the
  // supplied value decides, not the path.
  const Case cases[] = {
      {36, 40, {0, 900}, 30, false},  // 0.6 s
      {6, 20, {0, 900}, 30, false},
      {6, 20, {0, 900}, 0, true},
      {12, 40, {0, 799}, 30, false},
      {12, 40, {0, 900}, 30, true},
  };
  for (const Case& c : cases) {
    // One component serves all rows, so the minimum must be set again for each.
    flick._flickMinDistance = c.minDistance;
    flick.StartFlick(0, {500, 500});
    Step(c.frames);
    flick.EndFlick(0, {500, 500 + c.length}, c.velocity);
    EXPECT_EQ(Take(), c.flicks ? Lines{"Flick"} : Lines{}) << c.frames << " " << c.length << " " << c.velocity.y;
  }
  ASSERT_TRUE(last);
  EXPECT_FLOAT_EQ(last->Speed, 900.0f);
  // The angle is in degrees from the positive x axis, so straight up is 90.
  EXPECT_FLOAT_EQ(last->Angle, 90.0f);
  EXPECT_EQ(last->Direction, Vector2(0, 1));
}

TEST_F(FlickInputTest, ThroughTheRouterTheLastMoveGivesTheReleaseVelocity) {
  AddManager();
  // The router joins the flick component on its own object, and a frame passes before the first
  // touch.
  flick.Owner().AddComponent<TouchRouter>();
  Step();
  Begin(0, {500, 500});
  Move(0, {500, 520});
  Move(0, {500, 540});  // 20 px in 1/60 s: 1200 px/s
  End(0);
  EXPECT_EQ(Take(), (Lines{"Flick"}));
  EXPECT_NEAR(last->Velocity.y, 1200.0f, 1.0f);
  // A slow stroke is none.
  Begin(0, {500, 500});
  // At 5 px per frame the release speed is 300 px/s, well under the 799 that already fails in the
  // table above.
  Step(3);
  Move(0, {500, 505});
  Move(0, {500, 510});
  End(0);
  EXPECT_EQ(Take(), Lines{});
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
