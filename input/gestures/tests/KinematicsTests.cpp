// Finger kinematics and the velocity tracker fed frame by frame.

#include "input/gestures/FingerKinematics.h"
#include "input/gestures/VelocityTrackerInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Feeds finger positions at known frame intervals and checks the velocities, accelerations and
// predictions derived from them. The ring buffer behind the smoothing is also tested directly, and
// the tracker is checked for its events and for what it ignores. Each Step(n) advances n/60 s, and
// the expected numbers depend on stepping between two samples.
class KinematicsTest : public GestureTest {};

TEST_F(KinematicsTest, VelocityAccelerationSmoothingAndPrediction) {
  FingerKinematics& k = AddGesture<FingerKinematics>();
  k.UpdateFingerKinematics(0, {0, 0});
  Step(6);  // 0.1 s
  k.UpdateFingerKinematics(0, {10, 0});
  // 10 units in 0.1 s give 100 units/s. The first sample counted as velocity 0, so the
  // acceleration is 100 / 0.1 = 1000.
  EXPECT_NEAR(k.CalculateVelocity(0).x, 100.0f, 0.01f);
  EXPECT_NEAR(k.CalculateAcceleration(0).x, 1000.0f, 0.2f);
  EXPECT_NEAR(k.GetSmoothedVelocity(0, 0).x, 100.0f, 0.01f) << "a count of 0 averages one entry";
  EXPECT_NEAR(k.GetSmoothedVelocity(0, 50).x, 50.0f, 0.01f) << "both entries: 0 and 100";
  // The requested 3 s would give 10 + 100 * 3 = 310, but the cap gives 10 + 100 * 1 = 110. A
  // negative time counts as 0 and returns the current position.
  EXPECT_NEAR(k.PredictPosition(0, 3.0f).x, 110.0f, 0.01f) << "capped at 1 s";
  EXPECT_EQ(k.PredictPosition(0, -1.0f), Vector2(10, 0));
  EXPECT_TRUE(k.IsFastMoving(0, 99.0f));
  EXPECT_FALSE(k.IsFastMoving(0, 100.01f));
  // Two updates in one frame: zero velocity and acceleration, never a division by zero.
  k.UpdateFingerKinematics(0, {20, 0});
  EXPECT_EQ(k.CalculateVelocity(0), Vector2(0, 0));
  EXPECT_EQ(k.CalculateAcceleration(0), Vector2(0, 0));
  // A removed finger and one that was never fed, such as 7, both read as zero instead of failing.
  k.RemoveFingerData(0);
  EXPECT_EQ(k.GetSpeed(0), 0.0f);
  EXPECT_EQ(k.GetDirection(7), Vector2(0, 0));
}

TEST_F(KinematicsTest, TheRingOverwritesTheOldestAndASizeBelowOneIsOne) {
  FingerKinematics::CircularBuffer<int> ring(5);
  for (int i = 1; i <= 6; ++i) ring.Add(i);
  EXPECT_EQ(ring.Count(), 5);
  // Index 0 is the newest entry. After adding 1 to 6 the value 1 is gone and index 4 holds 2, the
  // oldest left.
  EXPECT_EQ(ring[0], 6);
  EXPECT_EQ(ring[4], 2);
  EXPECT_THROW(ring[5], std::out_of_range);
  FingerKinematics::CircularBuffer<int> tiny(0);
  tiny.Add(3);
  tiny.Add(4);
  EXPECT_EQ(tiny.Count(), 1);
  EXPECT_EQ(tiny[0], 4);
  // Zero smoothing frames leave one slot, so asking for five averages just the newest velocity, 1
  // unit in 1/60 s = 60. Had the initial zero been kept, the result would be 30.
  FingerKinematics& k = AddGesture<FingerKinematics>([](FingerKinematics& f) { f._velocitySmoothFrames = 0; });
  k.UpdateFingerKinematics(1, {0, 0});
  Step();
  k.UpdateFingerKinematics(1, {1, 0});
  EXPECT_NEAR(k.GetSmoothedVelocity(1, 5).x, 60.0f, 0.01f);
}

TEST_F(KinematicsTest, TrackerSmoothsQueuesAndPredicts) {
  VelocityTrackerInput& t = AddGesture<VelocityTrackerInput>();
  std::vector<float> speeds;
  t.OnVelocityChanged() += [&](Vector2, float s) { speeds.push_back(s); };
  t.StartTracking({0, 0});
  Step(6);
  t.UpdatePosition({10, 0});
  ASSERT_EQ(speeds.size(), 1u);
  // The raw speed is 100 and the first smoothed value 70. The prediction uses the smoothed one: 10
  // + 70 * 0.2 = 24.
  EXPECT_NEAR(speeds[0], 70.0f, 0.05f);
  EXPECT_NEAR(t.PredictedPosition().x, 10.0f + 70.0f * 0.2f, 0.05f);
  for (int i = 0; i < 12; ++i) {
    Step();
    t.UpdatePosition({20.0f + static_cast<float>(i), 0});
  }
  EXPECT_GT(t.Speed(), 0.0f);
  t.StopTracking();
  t.UpdatePosition({999, 0});
  EXPECT_NE(t.PredictedPosition().x, 999.0f);
  // Samples of one frame make no pair: nothing changes, nothing is raised.
  const std::size_t before = speeds.size();
  // Taken after StopTracking, so the last check also shows that StartTracking leaves the velocity
  // as it was.
  const Vector2 velocity = t.CurrentVelocity();
  t.StartTracking({0, 0});
  t.UpdatePosition({50, 0});
  EXPECT_EQ(speeds.size(), before);
  EXPECT_EQ(t.CurrentVelocity(), velocity);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
