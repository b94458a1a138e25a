// Stylus, pressure and touch radius over scripted touches with their details.

#include "input/gestures/PressureInput.h"
#include "input/gestures/StylusInput.h"
#include "input/gestures/TouchRadiusInput.h"
#include "input/gestures/tests/GestureTestSupport.h"

namespace CoreModules::InputManagerSystem::test {
namespace {

// Puts scripted touches with a radius, pressure and pen angles on the screen and checks what the
// stylus, pressure and radius components read from them by finger id. Touch() lands a finger and
// Press() moves it with new details; both step a frame so that the input sees the change. The
// components report changes when the test calls their process or update method, and they compare
// with the values stored by the previous call, so a first call sets the baseline.
class TouchAttributesTest : public GestureTest {
 protected:
  void Touch(int id, float radius, float pressure = 1.0f, float maxPressure = 1.0f, float altitude = 0.0f) {
    engine::TouchDetails d;
    d.radius = radius;
    d.pressure = pressure;
    d.maximumPossiblePressure = maxPressure;
    d.altitudeAngle = altitude;
    d.azimuthAngle = 0.25f;
    Script().BeginTouch(id, {100.0f * static_cast<float>(id + 1), 200.0f}, d);
    Step();
  }
  // The details are built afresh: maximum pressure and azimuth take the defaults of TouchDetails
  // and are not carried over from Touch().
  void Press(int id, float radius, float pressure, float altitude = 0.0f) {
    engine::TouchDetails d;
    d.radius = radius;
    d.pressure = pressure;
    d.altitudeAngle = altitude;
    Script().MoveTouch(id, {100.0f * static_cast<float>(id + 1), 210.0f}, d);
    Step();
  }
};

TEST_F(TouchAttributesTest, APenIsASmallContactAndItsChangesAreReportedAfterTheFirstUpdate) {
  struct Case {
    float radius;
    bool pen;
  };
  // The pen range is open at both ends: a radius of 10 is already a finger, and 0 does not pass
  // for a very fine tip.
  const Case cases[] = {{12.0f, false}, {10.0f, false}, {0.0f, false}, {4.0f, true}};
  auto& stylus = AddGesture<StylusInput>();
  for (const Case& c : cases) {
    Touch(1, c.radius, 0.5f, 2.0f);
    EXPECT_EQ(stylus.GetStylusData(1).IsStylus, c.pen) << c.radius;
    stylus.ProcessStylusDown(1);
    EXPECT_EQ(stylus.IsStylus(1), c.pen) << c.radius;
    stylus.ProcessStylusUp(1);
    End(1);
  }
  // The maximum of 0.5 is raised to 1, so the pressure stays 0.5; finger 3 below, with a maximum
  // of 2, gets 0.5 / 2 = 0.25.
  Touch(2, 4.0f, 0.5f, 0.5f, 0.3f);
  const StylusData d = stylus.GetStylusData(2);
  EXPECT_FLOAT_EQ(d.Pressure, 0.5f) << "divided by at least 1";
  EXPECT_EQ(d.StylusType, StylusType::Generic);
  // The vector is no direction on the screen: x holds the altitude angle and y the azimuth.
  EXPECT_EQ(d.TiltVector, Vector2(0.3f, 0.25f));
  Touch(3, 4.0f, 0.5f, 2.0f);
  EXPECT_FLOAT_EQ(stylus.GetStylusData(3).Pressure, 0.25f);

  stylus.OnStylusUpdate() += [this](const StylusData&) { lines.push_back("Update"); };
  stylus.OnStylusPressureChanged() += [this](const StylusData&) { lines.push_back("Pressure"); };
  stylus.OnStylusTiltChanged() += [this](const StylusData&) { lines.push_back("Tilt"); };
  stylus.OnStylusTwistChanged() += [this](const StylusData&) { lines.push_back("Twist"); };
  stylus.OnStylusUp() += [this](const StylusData&) { lines.push_back("Up"); };
  stylus.ProcessStylusDown(2);
  stylus.ProcessStylusUpdate(2);
  EXPECT_EQ(Take(), (Lines{"Update"})) << "change events need a stored update";
  Press(2, 4.0f, 0.9f, 0.5f);
  stylus.ProcessStylusUpdate(2);
  EXPECT_EQ(Take(), (Lines{"Update", "Pressure", "Tilt"}));
  // With a delta of 0 a twist that has not changed is reported too, so a difference equal to the
  // delta counts. Pressure and tilt keep their own deltas and stay quiet.
  stylus.SetTwistChangeDelta(0.0f);
  stylus.ProcessStylusUpdate(2);
  EXPECT_EQ(Take(), (Lines{"Update", "Twist"}));
  // Finger 3 is also down with a pen's radius, but it was not passed to ProcessStylusDown and so
  // is not counted.
  EXPECT_EQ(stylus.GetAllStylusTouches().size(), 1u);
  stylus.DisableGesture();
  EXPECT_FALSE(stylus.IsStylus(2));
  EXPECT_TRUE(stylus.GetAllStylusTouches().empty());
  stylus.ProcessStylusUp(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TouchAttributesTest, PressureIsRealWhereTheDeviceSensesItAndFullElsewhere) {
  struct Case {
    bool supported;
    float pressure;
    float expected;
  };
  const Case cases[] = {{false, 0.3f, 1.0f}, {true, 0.3f, 0.3f}, {true, 1.6f, 1.0f}};
  for (const Case& c : cases) {
    Script().SetPressureSupported(c.supported);
    auto& p = AddGesture<PressureInput>();
    EXPECT_EQ(p.IsPressureSupported(), c.supported);
    Touch(5, 0.0f, c.pressure);
    const PressureData d = p.GetPressure(5);
    EXPECT_FLOAT_EQ(d.Pressure, c.expected) << c.supported << " " << c.pressure;
    EXPECT_EQ(d.IsSupported, c.supported);
    End(5);
    // Each case gets a component of its own, created after the support flag is set; the used one
    // is put out of action here.
    p.Owner().SetActive(false);
  }
  Script().SetPressureSupported(true);
  auto& p = AddGesture<PressureInput>();
  p.OnPressureChanged() += [this](const PressureData& d) { lines.push_back("Changed " + std::to_string(static_cast<int>(d.Pressure * 10))); };
  p.OnPressureExceeded() += [this](const PressureData&) { lines.push_back("Exceeded"); };
  Touch(1, 0.0f, 0.2f);
  p.UpdatePressure(1);
  EXPECT_TRUE(Take().empty()) << "no previous pressure, under the threshold";
  Press(1, 0.0f, 0.8f);
  p.UpdatePressure(1);
  EXPECT_EQ(Take(), (Lines{"Changed 8", "Exceeded"}));
  // Exceeded marks the step from below the threshold to above it, so a finger that stays above
  // does not raise it again.
  Press(1, 0.0f, 0.82f);
  p.UpdatePressure(1);
  EXPECT_TRUE(Take().empty()) << "under the change delta, still above the threshold";
  p.SetPressureThreshold(1.5f);
  EXPECT_FLOAT_EQ(p.GetPressureThreshold(), 1.0f);
  p.RemoveFinger(1);
  p.DisableGesture();
  p.UpdatePressure(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TouchAttributesTest, RadiiAveragePalmsAndChanges) {
  auto& unsupported = AddGesture<TouchRadiusInput>();  // no touch at creation: unsupported
  Touch(0, 20.0f);
  Touch(1, 40.0f);
  EXPECT_FALSE(unsupported.IsRadiusSupported());
  // Finger 0 really has a radius of 20; without support the component answers 30 instead. The palm
  // checks below work on that 30, where a limit of 30 is met and one of 31 is not.
  EXPECT_FLOAT_EQ(unsupported.GetTouchRadius(0).Radius, 30.0f);
  EXPECT_TRUE(unsupported.IsProbablyPalm(0, 30.0f));
  EXPECT_FALSE(unsupported.IsPalm(0, 31.0f));
  EXPECT_FLOAT_EQ(unsupported.GetAverageRadius(), 30.0f) << "read from the touches";
  auto& r = AddGesture<TouchRadiusInput>();  // touches present: supported
  EXPECT_TRUE(r.IsRadiusSupported());
  EXPECT_FLOAT_EQ(r.GetTouchRadius(1).Radius, 40.0f);
  EXPECT_NEAR(r.GetTouchRadius(1).Area, 3.1415927f * 1600.0f, 0.1f);
  r.OnRadiusChanged() += [this](const TouchRadiusData& d) { lines.push_back("Radius " + std::to_string(static_cast<int>(d.Radius))); };
  // This call stores 40 as the baseline. The step to 43 is too small to report, the one to 50 is
  // not.
  r.UpdateRadius(1);
  Press(1, 43.0f, 1.0f);
  r.UpdateRadius(1);
  Press(1, 50.0f, 1.0f);
  r.UpdateRadius(1);
  EXPECT_EQ(Take(), (Lines{"Radius 50"}));
  r.SetRadiusChangeDelta(-3.0f);
  EXPECT_FLOAT_EQ(r.GetRadiusChangeDelta(), 0.0f);
  Script().EndTouch(0);
  Step();
  // Had the lifted finger still counted, the average would be (20 + 50) / 2 = 35. With no touches
  // left the result is 0 and not a division by zero.
  EXPECT_FLOAT_EQ(r.GetAverageRadius(), 50.0f) << "the lifted touch is no longer counted";
  End(1);
  EXPECT_FLOAT_EQ(r.GetAverageRadius(), 0.0f);
}

}  // namespace
}  // namespace CoreModules::InputManagerSystem::test
