// The payload records and the stateless input helpers.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/log/Log.h"
#include "input/core/FingerPair.h"
#include "input/core/GesturePayloads.h"
#include "input/core/GestureStates.h"
#include "input/core/InputUtility.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using engine::Vector2;

// A fresh record and a reset one differ: the scale starts at 0, which counts as pinching in, but
// Reset sets it to the neutral 1. Code that reuses records must therefore reset them before the
// first use as well.
TEST(PayloadRecordsTest, ResetKeepsReferencesAndSetsTheFewNonZeroDefaults) {
  PinchData pinch;
  EXPECT_EQ(pinch.PinchScale, 0.0f);
  EXPECT_TRUE(pinch.IsPinchIn());  // a fresh record reads as pinching in
  pinch.Finger1 = std::make_shared<InputData>();
  pinch.Finger1->FingerID = 7;
  pinch.Finger1->ScreenPosition = {3, 4};
  pinch.CurrentDistance = 12;
  // Reset clears the finger record in place and keeps the pointer, so anyone else holding that
  // record sees it go back to ID -1 and position zero.
  const auto finger = pinch.Finger1;
  pinch.Reset();
  EXPECT_EQ(pinch.Finger1, finger);
  EXPECT_EQ(finger->FingerID, -1);
  EXPECT_EQ(finger->ScreenPosition, Vector2::zero());
  EXPECT_EQ(pinch.PinchScale, 1.0f);
  EXPECT_EQ(pinch.ScaleFactor, 1.0f);
  EXPECT_EQ(pinch.CurrentDistance, 0.0f);
  EXPECT_FALSE(pinch.IsPinching());

  MultiTouchGestureData multi;
  multi.Priority = 3;
  multi.Reset();
  EXPECT_EQ(multi.CombinedScale, 1.0f);
  EXPECT_EQ(multi.PriorityGestureType, GestureType::Tap);
  EXPECT_EQ(multi.Priority, 0);

  TapData tap;
  // Without an input record the position falls back to zero, so a tap can be asked for it before
  // the record is attached.
  EXPECT_EQ(tap.GetPosition(), Vector2::zero());
  tap.InputData = std::make_shared<InputData>();
  tap.InputData->ScreenPosition = {5, 6};
  EXPECT_EQ(tap.GetPosition(), Vector2(5, 6));
}

TEST(PayloadRecordsTest, FlickSectorsAndDerivedValues) {
  // Eight sectors of 45 degrees, centred on the axes and diagonals. A shared edge belongs to the
  // axis: 22.5 is still Right and 67.5 already Up. Angles outside -180 to 180 are wrapped first,
  // so 300 reads as -60 and gives DownRight, and 200 reads as -160 and gives Left.
  const std::pair<float, SwipeDirection> sectors[] = {
      {-90, SwipeDirection::Down}, {22.5f, SwipeDirection::Right}, {67.5f, SwipeDirection::Up},  {180, SwipeDirection::Left},
      {300, SwipeDirection::DownRight}, {45, SwipeDirection::UpRight}, {200, SwipeDirection::Left}, {-135, SwipeDirection::DownLeft},
  };
  for (const auto& [angle, direction] : sectors) {
    FlickData f;
    f.Angle = angle;
    EXPECT_EQ(f.GetSwipeDirection(), direction) << angle;
  }
  FlickData f;
  f.Speed = 1000;
  EXPECT_FLOAT_EQ(f.EstimateFlingDistance(), 250.0f);
  // A zero argument gives distance 0, not an infinite or undefined value.
  EXPECT_EQ(f.EstimateFlingDistance(0), 0.0f);
  EXPECT_FLOAT_EQ(f.GetStrength(), 1000.0f / 3000.0f);
  f.Distance = 40;
  f.Duration = 0.5f;
  // The duration limit is inclusive: 0.5 s passes and 0.51 s fails, with speed and distance
  // unchanged between the two checks.
  EXPECT_TRUE(f.IsValidFlick());
  f.Duration = 0.51f;
  EXPECT_FALSE(f.IsValidFlick());
}

TEST(PayloadRecordsTest, RotationHoldAndDominance) {
  RotateData r;
  // Normalising keeps +180 as it is: 540 - 360 = 180, while -190 + 360 = 170. A negative delta
  // means clockwise.
  r.TotalRotation = 540;
  EXPECT_FLOAT_EQ(r.GetNormalizedAngle(), 180.0f);
  r.TotalRotation = -190;
  EXPECT_FLOAT_EQ(r.GetNormalizedAngle(), 170.0f);
  r.DeltaAngle = -3;
  EXPECT_TRUE(r.IsClockwise());
  EXPECT_TRUE(r.IsRotating());

  HoldData h;
  // Both hold helpers take the required time as their argument. A required time of 0 gives
  // progress 0 here, with no division by zero. Once held for 2 s against a required 1 s, progress
  // stops at 1 and the remaining time at 0; against 3 s, 1 s remains.
  EXPECT_EQ(h.CalculateProgress(0), 0.0f);
  h.HoldDuration = 2;
  EXPECT_EQ(h.CalculateProgress(1), 1.0f);
  EXPECT_EQ(h.GetRemainingTime(1), 0.0f);
  EXPECT_FLOAT_EQ(h.GetRemainingTime(3), 1.0f);

  MultiTouchGestureData m;
  m.Pinch = std::make_shared<PinchData>();
  m.Rotate = std::make_shared<RotateData>();
  m.IsPinching = m.IsRotating = true;
  // Dominance weighs the scale's distance from 1 against the turn as a share of 180 degrees. A
  // scale of 1.3 gives 0.3 against 18 / 180 = 0.1, so pinch wins. At 1.1 both are 0.1 and neither
  // dominates, which reads as MultiTouch.
  m.Pinch->PinchScale = 1.3f;
  m.Rotate->DeltaAngle = 18;
  EXPECT_EQ(m.GetDominantGesture(), GestureType::Pinch);
  m.Pinch->PinchScale = 1.1f;
  EXPECT_EQ(m.GetDominantGesture(), GestureType::MultiTouch);
  m.IsPinching = false;
  EXPECT_EQ(m.GetDominantGesture(), GestureType::Rotate);
  // The pinch flag is already off here, yet its 0.1 is still in the sum: the total ignores the
  // flags that decide dominance.
  EXPECT_NEAR(m.GetTotalChange(), 0.1f + 0.1f, 1e-5f);
}

TEST(PayloadRecordsTest, CopyFromKeepsOwnCombinedScaleAndRecords) {
  MultiTouchGestureData source;
  source.Pinch = std::make_shared<PinchData>();
  source.Pinch->PinchScale = 2;
  source.Pinch->ScaleFactor = 9;
  source.CombinedScale = 5;
  source.Priority = 2;
  source.IsSimultaneous = true;
  MultiTouchGestureData target;
  target.CombinedScale = 1.5f;
  target.Priority = 7;
  // The copy is deep, and it is partial. Pinch values go into the target's own record, and a
  // Rotate record is created although the source has none. ScaleFactor, CombinedScale and Priority
  // are not carried over, so the target keeps its own 0, 1.5 and 7.
  target.CopyFrom(&source);
  ASSERT_TRUE(target.Pinch && target.Rotate);
  EXPECT_NE(target.Pinch, source.Pinch);
  EXPECT_EQ(target.Pinch->PinchScale, 2.0f);
  EXPECT_EQ(target.Pinch->ScaleFactor, 0.0f);
  EXPECT_EQ(target.CombinedScale, 1.5f);
  EXPECT_EQ(target.Priority, 7);
  EXPECT_TRUE(target.IsSimultaneous);
  // A null source is ignored and leaves the earlier values in place; it does not reset the target.
  target.CopyFrom(nullptr);
  EXPECT_TRUE(target.IsSimultaneous);

  FingerData a;
  a.InputData = std::make_shared<InputData>();
  FingerData b;
  b.InputData = std::make_shared<InputData>();
  b.InputData->FingerID = 4;
  b.TotalDistance = 10;
  b.Age = 2;
  // The finger's values are copied into the record it already owns, so pointers handed out earlier
  // stay valid and the two fingers never share a record. The average speed is distance over age,
  // 10 / 2 = 5.
  const auto own = a.InputData;
  a.CopyFrom(b);
  EXPECT_EQ(a.InputData, own);
  EXPECT_EQ(own->FingerID, 4);
  EXPECT_FLOAT_EQ(a.GetAverageSpeed(), 5.0f);
}

// These cases pin down the less obvious edges: a failed gesture may begin again, a hold that has
// just begun counts as holding but not yet as active, and the simultaneous state includes
// rotation.
TEST(GestureStateHelperTest, NamedPredicates) {
  EXPECT_TRUE(GestureStateHelper::CanBegin(GesturePhase::Failed));
  EXPECT_FALSE(GestureStateHelper::CanBegin(GesturePhase::InProgress));
  EXPECT_TRUE(GestureStateHelper::IsEnded(GesturePhase::Canceled));
  EXPECT_TRUE(GestureStateHelper::IsWaitingForTap(TapState::WaitingForNextTap));
  EXPECT_TRUE(GestureStateHelper::IsHolding(HoldState::Began));
  EXPECT_FALSE(GestureStateHelper::IsHoldActive(HoldState::Began));
  EXPECT_TRUE(GestureStateHelper::HasRotate(MultiTouchState::Simultaneous));
  EXPECT_FALSE(GestureStateHelper::IsMultiTouchActive(MultiTouchState::Began));
}

TEST(InputUtilityTest, SwipeDirectionsWithTheDefaultTolerance) {
  // Length matters as well as angle: 0.05 is too short to have a direction. Between axis and
  // diagonal, (1, 0.5) lies at about 26.6 degrees and is still Right, while (1, 0.6) at about 31
  // degrees is UpRight, so the default tolerance falls between these two.
  const std::pair<Vector2, SwipeDirection> cases[] = {
      {{0.05f, 0}, SwipeDirection::None}, {{1, 0}, SwipeDirection::Right},   {{0, 1}, SwipeDirection::Up},
      {{1, 1}, SwipeDirection::UpRight},  {{1, 0.6f}, SwipeDirection::UpRight}, {{1, 0.5f}, SwipeDirection::Right},
      {{-1, -1}, SwipeDirection::DownLeft}, {{0, -1}, SwipeDirection::Down},
  };
  for (const auto& [direction, expected] : cases) {
    EXPECT_EQ(InputUtility::GetSwipeDirection(direction), expected) << direction.x << "," << direction.y;
  }
  // From 45 degrees of tolerance on the diagonals vanish.
  EXPECT_EQ(InputUtility::GetSwipeDirection({1, 1}, 45), SwipeDirection::Right);
}

TEST(InputUtilityTest, PathsLinesAndAngles) {
  const std::vector<Vector2> flat = {{0, 0}, {5, 1}, {10, 0}};
  // The default tolerance lies between the two middle points: one 1 unit off the line is dropped,
  // one 3 units off is kept. The end points stay in both results.
  EXPECT_EQ(InputUtility::SimplifyPath(flat), (std::vector<Vector2>{{0, 0}, {10, 0}}));
  const std::vector<Vector2> bent = {{0, 0}, {5, 3}, {10, 0}};
  EXPECT_EQ(InputUtility::SimplifyPath(bent), bent);
  EXPECT_EQ(InputUtility::CalculatePathCurvature(std::vector<Vector2>{{0, 0}, {5, 0}, {10, 0}}), 0.0f);
  // Curvature is path length over the straight distance, minus 1: two legs of about 7.07 make
  // 14.14, and 14.14 / 10 - 1 = 0.414. A straight path therefore gives 0.
  EXPECT_NEAR(InputUtility::CalculatePathCurvature(std::vector<Vector2>{{0, 0}, {5, 5}, {10, 0}}), 0.414f, 1e-3f);
  EXPECT_EQ(InputUtility::CalculatePathLength({}), 0.0f);
  // The line is treated as a segment. With both ends equal, the distance is to that point. At (13,
  // 4) the nearest place is the end (10, 0), giving 5, where an endless line would give 4.
  EXPECT_FLOAT_EQ(InputUtility::PointToLineDistance({3, 4}, {0, 0}, {0, 0}), 5.0f);
  EXPECT_FLOAT_EQ(InputUtility::PointToLineDistance({5, 3}, {0, 0}, {10, 0}), 3.0f);
  EXPECT_FLOAT_EQ(InputUtility::PointToLineDistance({13, 4}, {0, 0}, {10, 0}), 5.0f);
  EXPECT_FLOAT_EQ(InputUtility::ClampRotationAngle(270), -90.0f);
  EXPECT_FLOAT_EQ(InputUtility::CalculateDeltaAngle(-179, 179), 2.0f);
  // The current pair comes first and the previous pair second, the reverse of fingers::PairTurn.
  // Swapping them flips the sign.
  EXPECT_NEAR(InputUtility::CalculateRotationAngle({0, 0}, {-1, 0.01f}, {0, 0}, {-1, -0.01f}), -1.146f, 1e-2f);
  EXPECT_EQ(InputUtility::CalculateCenterPoint(std::vector<Vector2>{}), Vector2::zero());
  // The minimum edges belong to the rectangle and the maximum edges do not, so adjoining
  // rectangles never both claim a point.
  EXPECT_TRUE(InputUtility::IsPointInRect({0, 0}, {0, 0, 10, 10}));
  EXPECT_FALSE(InputUtility::IsPointInRect({10, 5}, {0, 0, 10, 10}));
}

// The one place every two-finger reader takes its measures from: a turn is the shorter way
// round, signed, and never jumps by a full turn where the pair's direction crosses 180.
TEST(FingerPairTest, TurnIsTheShorterSignedWayRound) {
  struct Case {
    float from, to, turn;
  };
  // Results lie above -180 and up to +180, so a half turn is +180 in either direction. Otherwise
  // whole turns are taken off: 0 to 200 gives 200 - 360 = -160, and 1000 to 10 gives -990 + 1080 =
  // 90.
  const Case cases[] = {{10, 30, 20},   {30, 10, -20},    {170, -170, 20},  {-170, 170, -20}, {0, 180, 180},
                        {180, 0, 180},  {0, 200, -160},   {-90, 90, 180},   {0, 0, 0},        {0, 720, 0},
                        {0, -530, -170}, {1000, 10, 90}};
  for (const Case& c : cases) EXPECT_NEAR(fingers::Turn(c.from, c.to), c.turn, 1e-4f) << c.from << " -> " << c.to;
  // A small turn near the seam keeps its precision (no round trip through a full turn).
  EXPECT_NEAR(fingers::Turn(179.9f, -179.9f), 0.2f, 1e-4f);
  // Compared exactly, since a difference already in range must come back untouched, without
  // rounding from a wrap.
  EXPECT_EQ(fingers::Turn(-10.123456f, 0.0f), 10.123456f);
}

TEST(FingerPairTest, CentreSpanAngleAndPairTurn) {
  const Vector2 a(100, 100), b(100, 300);
  EXPECT_EQ(fingers::Centre(a, b), Vector2(100, 200));
  EXPECT_FLOAT_EQ(fingers::Span(a, b), 200.0f);
  EXPECT_FLOAT_EQ(fingers::Angle(a, b), 90.0f);   // b above a, y up
  // Swapping the fingers changes the angle by half a turn, so a pair must keep its order from one
  // frame to the next.
  EXPECT_FLOAT_EQ(fingers::Angle(b, a), -90.0f);  // read from the other finger
  // The pair turned from pointing left and slightly down to left and slightly up: a small
  // clockwise turn across the seam, not nearly a full one.
  EXPECT_NEAR(fingers::PairTurn({0, 0}, {-1, -0.01f}, {0, 0}, {-1, 0.01f}), -1.146f, 1e-2f);
  // Only the direction from one finger to the other counts: the pair also moves by (5, 5), and the
  // turn is still 90 degrees.
  EXPECT_NEAR(fingers::PairTurn({0, 0}, {1, 0}, {5, 5}, {5, 6}), 90.0f, 1e-4f);
}

TEST(InputUtilityTest, GestureThresholdsAndTwoFingerMeasures) {
  // The tap limits are inclusive, and a movement of exactly 10 already counts as a drag.
  EXPECT_TRUE(InputUtility::IsValidTap(0.3f, 30));
  EXPECT_FALSE(InputUtility::IsValidTap(0.31f, 30));
  EXPECT_TRUE(InputUtility::IsDragThresholdExceeded(10));
  // With no previous distance the scale is the neutral 1, since a 0 would collapse whatever is
  // multiplied by it. The other zero divisors in this test give 0.
  EXPECT_EQ(InputUtility::CalculatePinchScale(5, 0), 1.0f);
  EXPECT_EQ(InputUtility::GetPriorityGesture(1.3f, 18), GestureType::Pinch);
  EXPECT_EQ(InputUtility::GetPriorityGesture(1.01f, 18), GestureType::Rotate);
  EXPECT_EQ(InputUtility::CalculateVelocity(10, 0), 0.0f);
  EXPECT_EQ(InputUtility::CalculateAngularVelocity(10, 0), 0.0f);
  EXPECT_EQ(InputUtility::CalculateLongTapProgress(1, 0), 0.0f);
  EXPECT_EQ(InputUtility::EstimateFlickDistance(100, 0), 0.0f);
  EXPECT_EQ(InputUtility::CalculateFlickStrength(100, 0), 0.0f);
}

TEST(InputUtilityTest, VelocityDampingClampsTheFactor) {
  // The default factor is 0.95, so 10 becomes 9.5. Factors are held between 0 and 1: 1.5 leaves
  // the velocity unchanged, and -1 stops it without reversing it.
  EXPECT_EQ(InputUtility::ApplyVelocityDamping({10, -20}), Vector2(9.5f, -19.0f));
  EXPECT_EQ(InputUtility::ApplyVelocityDamping({10, -20}, 1.5f), Vector2(10, -20));
  EXPECT_EQ(InputUtility::ApplyVelocityDamping({10, -20}, -1.0f), Vector2::zero());
}

class ScreenUtilityTest : public ::testing::Test {
 protected:
  // The screen size is global state that outlives the test, so the destructor has to put it back.
  // The log capture is declared before the runtime and is thus destroyed after it.
  ScreenUtilityTest() { engine::Screen::SetSize(800, 600); }
  ~ScreenUtilityTest() override { engine::Screen::Reset(); }
  engine::LogCapture log;
  engine::Runtime rt;
};

TEST_F(ScreenUtilityTest, NormalisedCoordinatesAndValidRecords) {
  // 900 / 800 is above 1 and is clamped to 1, while 300 / 600 gives 0.5. Validity below does not
  // clamp: the far corner (800, 600) still counts as on screen, and half a pixel more does not.
  EXPECT_EQ(InputUtility::ScreenToNormalized({900, 300}), Vector2(1, 0.5f));
  EXPECT_EQ(InputUtility::NormalizedToScreen({0.5f, 1}), Vector2(400, 600));
  InputData d;
  d.ScreenPosition = {800, 600};
  EXPECT_TRUE(InputUtility::IsValidInputData(&d));
  d.ScreenPosition = {800.5f, 0};
  EXPECT_FALSE(InputUtility::IsValidInputData(&d));
  EXPECT_FALSE(InputUtility::IsValidInputData(nullptr));
}

// This fixture creates no camera. Each conversion then logs one error and returns zero or false,
// so callers can tell a failed raycast from the result alone, but a zero position from
// ScreenToWorld2D is ambiguous.
TEST_F(ScreenUtilityTest, ConversionsWithoutACameraLogTheirErrors) {
  EXPECT_EQ(InputUtility::ScreenToWorld2D({1, 2}), engine::Vector3::zero());
  ScreenHit3D hit3;
  EXPECT_FALSE(InputUtility::ScreenToWorld3D({1, 2}, hit3));
  ScreenHit2D hit2;
  EXPECT_FALSE(InputUtility::ScreenToWorld2DPhysics({1, 2}, hit2));
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"[InputUtility] Không tìm thấy camera để chuyển đổi tọa độ!",
                                      "[InputUtility] Không tìm thấy camera để raycast!",
                                      "[InputUtility] Không tìm thấy camera để raycast 2D!"}));
  EXPECT_FALSE(InputUtility::IsPointerOverUI({1, 2}));
}

TEST_F(ScreenUtilityTest, SmoothingUsesTheFramesDeltaTime) {
  rt.Step(0.05);
  // The share covered per frame is delta time over smoothing time: 0.05 / 0.1 moves halfway, to 5,
  // and 0.05 / 0.05 reaches the target. Angles take the short way, so 350 to 10 is +20 and half of
  // it gives 360, not wrapped to 0. A smoothing time of 0 returns the target at once.
  EXPECT_FLOAT_EQ(InputUtility::SmoothValue(0, 10, 0.1f), 5.0f);
  EXPECT_EQ(InputUtility::SmoothVector2({0, 0}, {10, 20}, 0.05f), Vector2(10, 20));
  EXPECT_FLOAT_EQ(InputUtility::SmoothAngle(350, 10, 0.1f), 360.0f);
  EXPECT_FLOAT_EQ(InputUtility::SmoothValue(0, 10, 0), 10.0f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
