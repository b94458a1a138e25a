// The transform manipulation demo: modes, the automatic cycle, trail colours, the knob's
// volume and the statistics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "input/controls/ControlSupport.h"
#include "input/gestures/DragInput.h"
#include "input/manipulation/pointer/DragTrailInput.h"
#include "input/manipulation/pointer/RotateAxisInput.h"
#include "samples/input/manipulation/TransformManipulationDemo.h"
#include "samples/input/manipulation/tests/SceneFixture.h"

namespace {

using CoreModules::InputManagerSystem::DragInput;
using CoreModules::InputManagerSystem::Demos::TransformManipulationDemo;
using CoreModules::InputManagerSystem::Pointer::DragTrailInput;
using CoreModules::InputManagerSystem::Pointer::RotateAxisInput;
using Mode = TransformManipulationDemo::DemoMode;

// The raw pointers are borrowed from the demo's handles and hold only while the scene's objects
// live.
class DemoTest : public manipulationtest::SceneTest {
 protected:
  DemoTest() {
    Open("TransformManipulationDemo");
    // A frame runs first so that the demo has started, with its listeners connected and its
    // initial mode set, before a test touches it.
    Step();
    demo = &Get<TransformManipulationDemo>();
    trails = demo->_dragTrailInput.Get();
    knob = demo->_rotateAxisInput.Get();
    drag = demo->_pathDragInput.Get();
  }
  // Exact comparison works because the colours are passed on unchanged, not computed. Alpha is not
  // compared.
  bool SameColour(const engine::Color& a, const engine::Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  TransformManipulationDemo* demo = nullptr;
  DragTrailInput* trails = nullptr;
  RotateAxisInput* knob = nullptr;
  DragInput* drag = nullptr;
};

TEST_F(DemoTest, EachModeEnablesExactlyItsComponentsAndHighlightsItsButton) {
  struct Case {
    Mode mode;
    bool trail, rotate, path;
    const char* shown;  // the one object of the four that is active
    std::string caption;
  };
  // The rows run on one demo in turn, so each also proves that the previous mode's components and
  // object were switched off.
  const std::vector<Case> cases = {
      {Mode::PaintingMode, true, false, false, "TrailContainer", "PAINTING MODE\nDrag to paint trails\nMulti-touch supported"},
      {Mode::KnobRotation, false, true, false, "Knob", "KNOB ROTATION\nDrag to rotate knob\nAdjust volume"},
      {Mode::PathSlider, false, false, true, "SliderHandle", "PATH SLIDER\nDrag along path\nConstrained movement"},
      {Mode::FreeTransform, true, true, true, "FreeTransformObject", "FREE TRANSFORM\nAll gestures enabled\nCombined demo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    demo->SetMode(c.mode);
    EXPECT_EQ(trails->Enabled(), c.trail);
    EXPECT_EQ(knob->Enabled(), c.rotate);
    EXPECT_EQ(drag->Enabled(), c.path);
    // Comparing names checks all four objects with one field: the named one must be active and the
    // other three inactive.
    for (const auto& o : {demo->_trailContainer, demo->_knobTransform, demo->_sliderHandle, demo->_freeTransformObject})
      EXPECT_EQ(o->ActiveSelf(), o->Name() == c.shown) << o->Name();
    EXPECT_EQ(Text("ModeCaption"), c.caption);
    for (std::size_t i = 0; i < demo->_modeButtons.size(); ++i) {
      const bool current = static_cast<int>(i) == static_cast<int>(c.mode);
      EXPECT_TRUE(SameColour(demo->_modeButtons[i]->colors.normalColor,
                             current ? engine::Color(0, 1, 0, 1) : engine::Color::white()));
    }
  }
  // No enumerator has the value 7, so no case of the mode switch matches and the caption falls
  // back.
  demo->SetMode(static_cast<Mode>(7));
  EXPECT_EQ(Text("ModeCaption"), "UNKNOWN MODE");
}

TEST_F(DemoTest, TheAutomaticCycleRunsTheModesInTurnAndRestartsWhenSwitchedOn) {
  demo->SetAutoSwitchMode(true);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    // Ten seconds is the default time per mode, so each wait passes exactly one switch; the fourth
    // wraps from 3 to 0.
    Seconds(10.0f);
    seen.push_back(static_cast<int>(demo->CurrentMode()));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  Seconds(5.0f);
  demo->SetAutoSwitchMode(true);  // the current mode gets its 10 s again
  // Fourteen seconds have passed since the last switch, but only nine since the clock restarted,
  // so painting stays. The next 1.1 s bring it to 10.1 and the mode changes.
  Seconds(9.0f);
  EXPECT_EQ(demo->CurrentMode(), Mode::PaintingMode);
  Seconds(1.1f);
  EXPECT_EQ(demo->CurrentMode(), Mode::KnobRotation);
}

TEST_F(DemoTest, TheFirstTrailAfterStartOrResetTakesTheSecondColour) {
  // Entry 0 is applied when painting mode starts, yet no trail is drawn in it: the start of a
  // trail moves the index to 1 first.
  EXPECT_TRUE(SameColour(trails->TrailColor(), demo->_trailColors[0]));
  Play(Samples::SampleScript().Drag({300, 300}, {500, 350}, 0.2f));
  EXPECT_EQ(demo->TotalTrailsCreated(), 1);
  EXPECT_TRUE(SameColour(trails->TrailColor(), demo->_trailColors[1]));
  // The reset sets the index to 0 and reaches the trail component through SetMode, which applies
  // the colour again.
  demo->ResetDemo();
  EXPECT_EQ(demo->TotalTrailsCreated(), 0);
  EXPECT_TRUE(SameColour(trails->TrailColor(), demo->_trailColors[0]));
  Play(Samples::SampleScript().Drag({300, 300}, {500, 350}, 0.2f));
  EXPECT_TRUE(SameColour(trails->TrailColor(), demo->_trailColors[1]));
}

TEST_F(DemoTest, TheKnobShowsItsAngleAsAVolume) {
  demo->SetMode(Mode::KnobRotation);
  // Entering the mode sets the angle to 0, the middle of the range: 135 / 270 = 50%.
  EXPECT_EQ(Text("KnobValue"), "Volume: 50%");
  struct Case {
    float angle;
    const char* volume;
  };
  // The last two angles lie outside the range: 305 / 270 is held at 100% and -25 / 270 at 0%.
  for (const Case& c : std::vector<Case>{{-135, "Volume: 0%"}, {0, "Volume: 50%"}, {135, "Volume: 100%"},
                                         {170, "Volume: 100%"}, {-160, "Volume: 0%"}}) {
    SCOPED_TRACE(c.angle);
    // Raising the event by hand gives exact angles without a pointer gesture.
    knob->OnRotating().Invoke(c.angle);
    EXPECT_EQ(Text("KnobValue"), c.volume);
    const float z = demo->_knobIndicator->Transform().localEulerAngles().z;
    // An angle may be read back a full turn away, such as 225 for -135, so the wrapped difference
    // is compared. The indicator follows even the angles whose volume is clamped.
    EXPECT_NEAR(CoreModules::InputManagerSystem::UI::WrapAngle180(z - c.angle), 0.0f, 1e-3f);
  }
}

TEST_F(DemoTest, TurningForwardAndBackAddsBothWays) {
  demo->SetMode(Mode::KnobRotation);
  knob->OnRotationStarted().Invoke();
  knob->OnRotating().Invoke(30);
  knob->OnRotating().Invoke(0);
  // 30 there and 30 back make 60, although the knob ends where it began.
  EXPECT_FLOAT_EQ(demo->TotalRotationAmount(), 60.0f);
  Seconds(0.2f);
  // The angle reads 0.0 because the raised events do not turn the component itself. The wait
  // exceeds the 0.1 s statistics interval.
  EXPECT_EQ(Text("RotationAngle"), "Angle: 0.0°\nTotal Rotation: 60.0°");
}

TEST_F(DemoTest, ClearingKeepsStatisticsOnlyInFreeTransform) {
  // Both listeners count in painting mode too, since they stay connected whatever mode is current.
  trails->OnTrailStarted().Invoke(3);
  knob->OnRotating().Invoke(30);
  // The combined mode is cleared first, while both totals still have something to keep; the two
  // later clears zero one each.
  demo->SetMode(Mode::FreeTransform);
  demo->ClearCurrentMode();
  EXPECT_EQ(demo->TotalTrailsCreated(), 1);
  EXPECT_FLOAT_EQ(demo->TotalRotationAmount(), 30.0f);
  demo->SetMode(Mode::KnobRotation);
  demo->ClearCurrentMode();
  EXPECT_FLOAT_EQ(demo->TotalRotationAmount(), 0.0f);
  demo->SetMode(Mode::PaintingMode);
  demo->ClearCurrentMode();
  EXPECT_EQ(demo->TotalTrailsCreated(), 0);
}

TEST_F(DemoTest, StatisticsWaitWhileTheirPanelIsHidden) {
  trails->OnTrailStarted().Invoke(0);
  Seconds(0.2f);
  // Raising the event counts a trail as created but draws none, so the active count stays 0.
  EXPECT_EQ(Text("ActiveTrails"), "Active Trails: 0\nTotal Created: 1");
  EXPECT_EQ(Text("PathProgress"), "Path Progress: 0.0%");
  Run().Context().CallOperation("ToggleStatistics");
  trails->OnTrailStarted().Invoke(1);
  Seconds(0.2f);
  Run().Context().CallOperation("ToggleStatistics");
  // Read before another frame runs: the label still holds the text from before the panel was
  // hidden. The trail counted meanwhile appears with the next refresh.
  EXPECT_EQ(Text("ActiveTrails"), "Active Trails: 0\nTotal Created: 1");
  Seconds(0.2f);
  EXPECT_EQ(Text("ActiveTrails"), "Active Trails: 0\nTotal Created: 2");
}

TEST_F(DemoTest, APathOfOnePointIsNotSetButTheHandleStillGoesThere) {
  engine::Object& point = engine::Object::Create("OnlyPoint");
  point.Transform().SetPosition({2, 1, 0});
  engine::Object& sliderObject = engine::Object::Create("OtherSlider");
  auto& otherDrag = sliderObject.AddComponent<DragInput>();
  engine::Object& handle = engine::Object::Create("OtherHandle");
  engine::Object& o = engine::Object::Create("OtherDemo");
  // Inactive while its fields are filled, so that the demo starts with its references in place.
  o.SetActive(false);
  auto& other = o.AddComponent<TransformManipulationDemo>();
  other._pathDragInput = engine::HandleOf(otherDrag);
  other._sliderHandle = handle.GetHandle();
  // One point is below the two that OnStart asks for, but enough for PlaceHandleAtStart, which
  // SetMode calls for the slider mode.
  other._sliderPathPoints = {point.GetHandle()};
  other._initialMode = Mode::PathSlider;
  o.SetActive(true);
  Step();
  EXPECT_FALSE(otherDrag._constrainToPath);
  EXPECT_TRUE(otherDrag._transformPath.empty());
  EXPECT_NEAR(engine::Vector3::Distance(handle.Transform().position(), {2, 1, 0}), 0.0f, 1e-5f);
  // The missing path does not keep the slider mode from enabling its drag component.
  EXPECT_TRUE(otherDrag.Enabled());
  EXPECT_TRUE(drag->_constrainToPath);  // the scene's three-point path is set
}

}  // namespace
