// Pinch, rotate and the multi-touch facade fed directly, and a pair fed by the router.

#include <cmath>

#include "input/gestures/MultiTouchInput.h"
#include "input/gestures/TouchRouter.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Follows a pair of fingers through pinch, rotation and the facade that feeds both, first by
// direct calls and at the end through the router. The Listen overloads log event names in the
// order raised and keep the newest payload in `pinch` or `rotate`, so a test reads values after
// the event it expects. At() places fingers on a circle, which lets a test state a turn in degrees
// and a spread as a radius.
class TwoFingerInputTest : public GestureTest {
 protected:
  void Listen(PinchInput& p) {
    p.OnPinchBegan() += [this](const std::shared_ptr<PinchData>& d) { Log("PinchBegan", d); };
    p.OnPinching() += [this](const std::shared_ptr<PinchData>& d) { Log("Pinching", d); };
    p.OnPinchEnded() += [this](const std::shared_ptr<PinchData>& d) { Log("PinchEnded", d); };
  }
  void Listen(RotateInput& r) {
    r.OnRotateBegan() += [this](const std::shared_ptr<RotateData>& d) { LogR("RotateBegan", d); };
    r.OnRotating() += [this](const std::shared_ptr<RotateData>& d) { LogR("Rotating", d); };
    r.OnRotateEnded() += [this](const std::shared_ptr<RotateData>& d) { LogR("RotateEnded", d); };
  }
  void Log(const char* n, const std::shared_ptr<PinchData>& d) {
    lines.push_back(n);
    pinch = d;
  }
  void LogR(const char* n, const std::shared_ptr<RotateData>& d) {
    lines.push_back(n);
    rotate = d;
  }
  // The centre is (500, 500). Two angles 180 degrees apart with one radius give a pair twice that
  // radius apart: At(190, 100) and At(10, 100) are 200 px from each other.
  static Vector2 At(float degrees, float radius) {
    const float a = degrees * 3.14159265f / 180.0f;
    return Vector2(500.0f + radius * std::cos(a), 500.0f + radius * std::sin(a));
  }
  std::shared_ptr<PinchData> pinch;
  std::shared_ptr<RotateData> rotate;
};

TEST_F(TwoFingerInputTest, PinchThresholdAndThePerUpdateFiveUnitRule) {
  PinchInput& p = AddGesture<PinchInput>();
  Listen(p);
  p.StartPinch(0, {0, 0}, 1, {100, 0});
  EXPECT_EQ(Take(), (Lines{"PinchBegan"})) << "100 px apart begins at once";
  // The updates add up to 12 px and still raise nothing, because each is measured against the one
  // before and not against the start.
  for (float d : {104.0f, 108.0f, 112.0f}) p.UpdatePinch(0, {0, 0}, 1, {d, 0});
  EXPECT_EQ(Take(), Lines{}) << "4 px per update never raises";
  p.StartPinch(0, {0, 0}, 1, {100, 0});
  Take();
  // Fingers are matched by id, so Finger2 is still finger 1 at (106, 0). The scale is 106 / 100
  // against the starting distance.
  p.UpdatePinch(1, {106, 0}, 0, {0, 0});  // swapped order
  EXPECT_EQ(Take(), (Lines{"Pinching"}));
  EXPECT_FLOAT_EQ(pinch->DeltaPinch, 6.0f);
  EXPECT_FLOAT_EQ(pinch->PinchScale, 1.06f);
  EXPECT_EQ(pinch->Finger2->ScreenPosition, Vector2(106, 0));
  p.UpdatePinch(0, {0, 0}, 7, {500, 0});
  EXPECT_EQ(Take(), Lines{}) << "a third finger is ignored";
  // A start 10 px apart is under the threshold, so the pinch waits until an update brings the
  // fingers far enough apart. That update raises Began without a Pinching.
  p.StartPinch(0, {0, 0}, 1, {10, 0});
  EXPECT_EQ(Take(), Lines{});
  p.UpdatePinch(0, {0, 0}, 1, {20, 0});
  EXPECT_EQ(Take(), (Lines{"PinchBegan"}));
  p.DisableGesture();
  EXPECT_EQ(Take(), (Lines{"PinchEnded"}));
  // Fingers starting on one point: scale 1, not infinite.
  p.EnableGesture();
  // Without a threshold even a distance of 0 begins a pinch, which is needed to get a payload for
  // the 0 / 0 case.
  p._pinchThreshold = 0.0f;
  p.StartPinch(0, {5, 5}, 1, {5, 5});
  EXPECT_FLOAT_EQ(pinch->PinchScale, 1.0f);
}

TEST_F(TwoFingerInputTest, RotationThresholdWrapAndTotals) {
  RotateInput& r = AddGesture<RotateInput>();
  Listen(r);
  r.StartRotate(0, At(190, 100), 1, At(10, 100));
  r.UpdateRotate(0, At(194, 100), 1, At(14, 100));
  EXPECT_EQ(Take(), Lines{});
  // Rotation adds up from the start, unlike the pinch: this update turns by 2 degrees, but the
  // total of 6 is what counts.
  r.UpdateRotate(0, At(196, 100), 1, At(16, 100));
  EXPECT_EQ(Take(), (Lines{"RotateBegan"}));
  EXPECT_NEAR(rotate->TotalRotation, 6.0f, 1e-3f);
  // The result takes the short way round: from 170 to -170 is 20 across the half turn, and 200
  // becomes 200 - 360 = -160.
  EXPECT_FLOAT_EQ(RotateInput::SignedDelta(170.0f, -170.0f), 20.0f);
  EXPECT_FLOAT_EQ(RotateInput::SignedDelta(0.0f, 200.0f), -160.0f);
  r.EndRotate();
  EXPECT_EQ(Take(), (Lines{"RotateEnded"}));
}

TEST_F(TwoFingerInputTest, TheFacadeForwardsPinchFirstAndDropsEarlySubscriptions) {
  engine::Object& o = engine::Object::Create("Multi");
  // An inactive object lets the test subscribe before the facade has its two inputs; that handler
  // is dropped, as `early` staying 0 shows.
  o.SetActive(false);
  MultiTouchInput& m = o.AddComponent<MultiTouchInput>();
  int early = 0;
  m.OnPinchBegan() += [&](const std::shared_ptr<PinchData>&) { ++early; };
  o.SetActive(true);
  Step();
  ASSERT_TRUE(m.GetPinchInput() && m.GetRotateInput());
  Listen(*m.GetPinchInput());
  Listen(*m.GetRotateInput());
  m.StartMultiTouch(0, At(180, 50), 1, At(0, 50));
  // The distance grows from 100 to 160 and the pair turns by 10 degrees, enough for both. The
  // pinch had already begun at the start call.
  m.UpdateMultiTouch(0, At(170, 80), 1, At(-10, 80));
  EXPECT_EQ(Take(), (Lines{"PinchBegan", "Pinching", "RotateBegan"}));
  EXPECT_EQ(early, 0);
  EXPECT_TRUE(m.IsMultiTouching());
  m.SetMultiTouchEnabled(false);
  EXPECT_EQ(Take(), (Lines{"PinchEnded", "RotateEnded"}));
}

TEST_F(TwoFingerInputTest, ThroughTheRouterAPairPinchesAndACancelEndsTheRotation) {
  AddManager();
  engine::Object& o = engine::Object::Create("Pair");
  Listen(o.AddComponent<PinchInput>());
  Listen(o.AddComponent<RotateInput>());
  o.AddComponent<TouchRouter>();
  Step();
  Script().BeginTouch(0, At(180, 50));
  Script().BeginTouch(1, At(0, 50));
  Step();
  Script().BeginTouch(2, {100, 100});  // beyond the pair: ignored
  // Finger 1 ends up about 128 px from finger 0, with the line between them turned by some 12
  // degrees, so one move drives both gestures.
  Script().MoveTouch(1, At(20, 80));
  Step();
  // Losing one finger of the pair is enough to end both gestures, although finger 1 stays down.
  Script().CancelTouch(0);
  Step();
  EXPECT_EQ(Take(), (Lines{"PinchBegan", "Pinching", "RotateBegan", "PinchEnded", "RotateEnded"}));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
