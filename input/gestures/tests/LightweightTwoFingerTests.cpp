// The self-polling pinch, rotate and composite over scripted touch pairs.

#include <cmath>

#include "input/gestures/SimpleMultiTouchInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

using Lightweight::SimpleMultiTouchInput;
using Lightweight::SimplePinchInput;
using Lightweight::SimpleRotateInput;

// Drives the pinch, rotate and composite gestures with two scripted fingers that sit opposite each
// other around (500, 500), so that one angle and one distance describe the whole pose. Pair places
// or moves both fingers and then runs one step, and events land in lines or in local vectors for
// the checks. The steps of a test build on the pose left by the ones before, so their order
// matters.
class LightweightTwoFingerTest : public GestureTest {
 protected:
  // The angle is that of the line from finger 0 to finger 1: at 0 degrees and radius 50 the
  // fingers are at (450, 500) and (550, 500).
  static Vector2 At(float degrees, float radius, int finger) {
    const float a = degrees * 3.14159265f / 180.0f;
    const Vector2 o(radius * std::cos(a), radius * std::sin(a));
    return finger == 0 ? Vector2(Vector2(500, 500) - o) : Vector2(Vector2(500, 500) + o);
  }
  void Pair(float degrees, float distance, bool begin = false) {
    for (int f = 0; f < 2; ++f) {
      if (begin) {
        Script().BeginTouch(f, At(degrees, distance * 0.5f, f));
      } else {
        Script().MoveTouch(f, At(degrees, distance * 0.5f, f));
      }
    }
    Step();
  }
};

TEST_F(LightweightTwoFingerTest, PinchStartSmoothingAndClampedTotal) {
  SimplePinchInput& p = AddGesture<SimplePinchInput>();
  std::vector<float> deltas, scales;
  p.Events.OnPinchBegan += [this] { lines.push_back("Began"); };
  p.Events.OnPinchEnded += [this] { lines.push_back("Ended"); };
  p.Events.OnPinching += [&](float d) { deltas.push_back(d); };
  p.Events.OnPinchingScale += [&](float s) { scales.push_back(s); };
  Pair(0, 19, true);
  EXPECT_EQ(Take(), Lines{}) << "19 px apart starts nothing";
  // The frame that begins the pinch reports no change; 100 px only becomes the base for the next
  // frame.
  Pair(0, 100);
  EXPECT_EQ(Take(), (Lines{"Began"}));
  Pair(0, 110);
  ASSERT_EQ(deltas.size(), 1u);
  // Growing from 100 to 110 px is a raw change of 0.1, which smoothing halves to 0.05.
  EXPECT_NEAR(deltas[0], 0.05f, 1e-5f);
  EXPECT_NEAR(scales[0], 1.05f, 1e-5f);
  EXPECT_FLOAT_EQ(p.AccumulatedScale(), 1.0f) << "no total without constraints";
  p._applyScaleConstraints = true;
  p._smoothPinch = false;
  p.SetAccumulatedScale(2.9f);
  Pair(0, 120);  // raw 0.1: 1.1
  // 2.9 x 1.1 would be 3.19, so the total stops at 3.0 and the event carries the ratio really
  // applied, about 1.034.
  EXPECT_NEAR(scales.back(), 3.0f / 2.9f, 1e-5f);
  EXPECT_FLOAT_EQ(p.AccumulatedScale(), 3.0f);
  Script().EndTouch(1);
  Step(2);  // the lift frame still reports the touch
  EXPECT_EQ(Take(), (Lines{"Ended"}));
}

TEST_F(LightweightTwoFingerTest, RotationWrapsAndTheCompositeReportsItsStates) {
  engine::Object& o = engine::Object::Create("Multi");
  SimpleMultiTouchInput& m = o.AddComponent<SimpleMultiTouchInput>();
  Step();
  ASSERT_TRUE(m.GetPinchComponent() && m.GetRotateComponent());
  SimpleRotateInput& r = *m.GetRotateComponent();
  std::vector<float> steps;
  r.Events.OnRotating += [&](float s) { steps.push_back(s); };
  m.Events.OnMultiTouchBegan += [this] { lines.push_back("MultiBegan"); };
  m.Events.OnMultiTouchEnded += [this] { lines.push_back("MultiEnded"); };
  Pair(170, 200, true);
  EXPECT_EQ(Take(), (Lines{"MultiBegan"}));
  Pair(-170, 200);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_NEAR(steps[0], 10.0f, 1e-3f) << "+20 smoothed, not -340";
  // Disabling stops both silently; the first step after enabling reports the end.
  m.DisableGesture();
  Step();
  EXPECT_EQ(Take(), Lines{});
  EXPECT_FALSE(m.IsMultiTouching());
  Script().EndTouch(0);
  Script().EndTouch(1);
  Step(2);
  m.EnableGesture();
  Step();
  EXPECT_EQ(Take(), (Lines{"MultiEnded"}));
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
