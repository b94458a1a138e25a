// The momentum processor's release velocity, caps, thresholds and decay types.

#include "input/gestures/DragMomentumHandler.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using namespace Gestures;

class DragMomentumTest : public GestureTest {
 protected:
  // Samples `count` positions `gap` seconds apart, 10 units further each; the last is the release.
  void Drag(DragMomentumProcessor& p, int count, double gap, float step = 10.0f) {
    rt.Step(gap);
    p.BeginTracking({0, 0});
    for (int i = 1; i < count - 1; ++i) {
      rt.Step(gap);
      p.UpdateTracking({step * static_cast<float>(i), 0});
    }
    rt.Step(gap);
    p.EndTracking({step * static_cast<float>(count - 1), 0});
  }
};

TEST_F(DragMomentumTest, ReleaseVelocityIsTheWeightedMeanOfRecentPairs) {
  DragMomentumProcessor p;
  int started = 0;
  p.OnMomentumStarted() += [&](const MomentumData&) { ++started; };
  Drag(p, 5, 0.04);
  // Pairs 0, 0.04 and 0.08 s old at 250 units/s weigh 1, 0.6, 0.2; the 0.12 s one ends it.
  EXPECT_NEAR(p.CurrentVelocity().x, 150.0f, 0.5f);
  EXPECT_EQ(p.CurrentState(), MomentumState::Decaying);
  EXPECT_EQ(started, 1);
}

TEST_F(DragMomentumTest, CapsThresholdsAndAStillRelease) {
  struct Case {
    float unitsPerSecond;
    MomentumState state;
    float speed;
  };
  for (const Case c : {Case{6000, MomentumState::Decaying, 5000}, Case{49, MomentumState::Stopped, 49},
                       Case{50, MomentumState::Decaying, 50}}) {
    DragMomentumProcessor p;
    // Two samples 0.01 s apart: the release pair is 0 s old (weight 1).
    rt.Step(0.01);
    p.BeginTracking({0, 0});
    rt.Step(0.01);
    p.EndTracking({c.unitsPerSecond * 0.01f, 0});
    EXPECT_EQ(p.CurrentState(), c.state) << c.unitsPerSecond;
    EXPECT_NEAR(p.CurrentVelocity().magnitude(), c.speed, 0.05f) << c.unitsPerSecond;
  }
  DragMomentumProcessor still;
  int events = 0;
  still.OnMomentumStopped() += [&](const MomentumData&) { ++events; };
  rt.Step(0.01);
  still.BeginTracking({0, 0});
  still.EndTracking({5, 0});
  EXPECT_EQ(still.CurrentState(), MomentumState::Stopped);
  EXPECT_EQ(still.CurrentVelocity(), Vector2(0, 0));
  EXPECT_EQ(events, 0);
}

TEST_F(DragMomentumTest, DecayTypesTable) {
  DragMomentumProcessor p;
  std::vector<MomentumData> stops;
  p.OnMomentumStopped() += [&](const MomentumData& d) { stops.push_back(d); };
  // Exponential, rate 5, a step of 0.2 s: zero at once, a stop without movement.
  rt.Step(0.01);
  p.BeginTracking({0, 0});
  rt.Step(0.01);
  p.EndTracking({10, 0});  // 1000 units/s
  const Vector2 before = p.CurrentPosition();
  p.Update(0.2f);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(p.CurrentPosition(), before);
  EXPECT_FLOAT_EQ(stops[0].progress, 1.0f);
  // EaseOutCubic from 3000 with rate 3: T = 1 s; after 0.5 s the speed is 375.
  MomentumConfig cubic = MomentumConfig::DefaultUI();
  cubic.decayType = MomentumDecayType::EaseOutCubic;
  cubic.decayRate = 3.0f;
  p.SetConfig(cubic);
  rt.Step(0.01);
  p.BeginTracking({0, 0});
  rt.Step(0.01);
  p.EndTracking({30, 0});
  p.Update(0.25f);
  p.Update(0.25f);
  EXPECT_NEAR(p.CurrentVelocity().x, 375.0f, 0.5f);
  // A new drag during the decay drops it silently; stopping while tracking does nothing.
  p.BeginTracking({0, 0});
  EXPECT_EQ(p.CurrentState(), MomentumState::Tracking);
  p.StopMomentum();
  EXPECT_EQ(p.CurrentState(), MomentumState::Tracking);
  EXPECT_EQ(stops.size(), 1u);
  // A sample count below 1 is one slot: no velocity, never a crash.
  MomentumConfig none = MomentumConfig::DefaultUI();
  none.velocitySampleCount = 0;
  DragMomentumProcessor tiny(none);
  tiny.BeginTracking({0, 0});
  rt.Step(0.01);
  tiny.EndTracking({100, 0});
  EXPECT_EQ(tiny.CurrentState(), MomentumState::Stopped);
}

TEST_F(DragMomentumTest, TheHandlerStepsWithTheFrameAndReRaises) {
  DragMomentumHandler& h = AddGesture<DragMomentumHandler>();
  int updates = 0, stopped = 0;
  h.OnMomentumUpdate() += [&](const MomentumData&) { ++updates; };
  h.OnMomentumStopped() += [&](const MomentumData&) { ++stopped; };
  h.OnDragBegan({0, 0});
  Step();
  h.OnDragEnded({20, 0});  // 1200 units/s
  EXPECT_TRUE(h.IsActive());
  Step(120);
  EXPECT_GT(updates, 0);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(h.IsActive());
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
