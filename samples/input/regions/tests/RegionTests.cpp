// The screen-region samples: zone counts and the panel, custom regions, listening again after
// re-enabling, and the layout's joystick, buttons, fade and badly named button regions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/manipulation/navigation/ScreenRegion.h"
#include "samples/input/regions/RegionSamples.h"
#include "samples/input/regions/tests/RegionsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem::Examples;
using CoreModules::InputManagerSystem::Navigation::ScreenRegion;
using regionstest::SampleScript;
using regionstest::Scene;
using regionstest::Vector2;

// Screen 1280 x 720: fractions to pixels.
Vector2 At(float fx, float fy) { return {fx * 1280.0f, fy * 720.0f}; }

TEST(RegionZoneCounterTest, FingerInTwoZonesCountedAndListed) {
  Scene scene("RegionZoneCounter");
  auto& s = scene.Find<BasicRegionExample>();
  // The finger lands at pixel (448, 72), in the left half and in the bottom strip but outside the
  // center zone.
  scene.Play(SampleScript().Down(0, At(0.35f, 0.1f)).WaitFrames(2));
  EXPECT_EQ(s.GetFingerCountInRegion("LeftZone"), 1);
  EXPECT_EQ(s.GetFingerCountInRegion("BottomZone"), 1);
  EXPECT_EQ(s.GetFingerCountInRegion("RightZone"), 0);
  // The comparison includes the order of the zones, not just which ones they are.
  EXPECT_EQ(s.GetRegionsForFinger(0), (std::vector<std::string>{"LeftZone", "BottomZone"}));
  const auto lines = s.PanelLines();
  EXPECT_EQ(lines[2], "<b>Regions Defined:</b> 5");
  EXPECT_EQ(lines[3], "• LeftZone: 1 finger(s)");
  EXPECT_EQ(lines.back(), "• Finger 0: [LeftZone, BottomZone]");
  scene.Play(SampleScript().Up(0).WaitFrames(2));
  EXPECT_EQ(s.GetFingerCountInRegion("LeftZone"), 0);
  EXPECT_TRUE(s.GetRegionsForFinger(0).empty());
  scene.ExpectClean();
}

TEST(RegionZoneCounterTest, ZoneTableCustomRegionsAndReenabling) {
  struct Case {
    Vector2 at;
    std::vector<std::string> zones;
  };
  // At x = 0.5 the two halves meet and the point counts for the right one alone, so a zone's left
  // edge belongs to it. The second case, at 0.49, is just on the other side.
  const std::vector<Case> cases = {{At(0.5f, 0.5f), {"RightZone", "CenterZone"}},
                                   {At(0.49f, 0.9f), {"LeftZone", "TopZone"}},
                                   {At(0.9f, 0.5f), {"RightZone"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zones.front());
    Scene scene("RegionZoneCounter");
    scene.Play(SampleScript().Down(0, c.at).WaitFrames(2));
    EXPECT_EQ(scene.Find<BasicRegionExample>().GetRegionsForFinger(0), c.zones);
  }
  Scene scene("RegionZoneCounter");
  auto& s = scene.Find<BasicRegionExample>();
  // Left, bottom, width and height as fractions of the screen: this one covers 0.9 to 1.0 both
  // ways.
  s.DefineCustomRegion("Corner", {0.9f, 0.9f, 0.1f, 0.1f});
  EXPECT_EQ(s.GetFingerCountInRegion("Corner"), 0);
  s.RemoveRegion("TopZone");
  // An unknown name counts zero fingers and is no error, as the clean log at the end confirms.
  EXPECT_EQ(s.GetFingerCountInRegion("Nowhere"), 0);
  // Disabled, then enabled again: the sample listens again.
  s.SetEnabled(false);
  s.SetEnabled(true);
  // The point is inside Corner and the right half, and would be in TopZone too had that not been
  // removed.
  scene.Play(SampleScript().Down(0, At(0.95f, 0.95f)).WaitFrames(2));
  EXPECT_EQ(s.GetFingerCountInRegion("Corner"), 1);
  EXPECT_EQ(s.GetFingerCountInRegion("RightZone"), 1);
  EXPECT_EQ(s.GetFingerCountInRegion("TopZone"), 0);
  // 5 zones, plus Corner, minus TopZone.
  EXPECT_EQ(s.PanelLines()[2], "<b>Regions Defined:</b> 5");
  scene.ExpectClean();
}

// The joystick and the buttons treat a second finger differently: the joystick stays with the
// first, a button goes to the latest. In both cases the exit of a finger that is not the holder
// must change nothing.
TEST(RegionControlLayoutTest, JoystickButtonsAndStatus) {
  Scene scene("RegionControlLayout");
  auto& l = scene.Find<MobileControlLayout>();
  auto& region = scene.Find<ScreenRegion>();
  // The bounds are centred on (0.85, 0.15) and 0.16 wide and high, so they run from 0.85 - 0.08 =
  // 0.77 to 0.93 across and from 0.07 to 0.23 up.
  const auto b0 = region.GetRegionBounds("Button0");
  EXPECT_NEAR(b0.x, 0.77f, 1e-5f);
  EXPECT_NEAR(b0.x + b0.width, 0.93f, 1e-5f);
  EXPECT_NEAR(b0.y, 0.07f, 1e-5f);
  EXPECT_NEAR(b0.y + b0.height, 0.23f, 1e-5f);
  // Two fingers in the joystick zone: the first holds it; the second's exit does not release it.
  scene.Play(SampleScript().Down(0, At(0.1f, 0.5f)).WaitFrames(1).Down(1, At(0.2f, 0.5f)).WaitFrames(1));
  EXPECT_EQ(l.JoystickFinger(), 0);
  ASSERT_NE(l.JoystickInstance(), nullptr);
  // The clone stands under the finger once laid out, not where its template was.
  const engine::Vector3 shown = l.JoystickInstance()->Transform().position();
  EXPECT_NEAR(shown.x, At(0.1f, 0.5f).x, 0.5f);
  EXPECT_NEAR(shown.y, At(0.1f, 0.5f).y, 0.5f);
  scene.Play(SampleScript().Up(1).WaitFrames(2));
  EXPECT_EQ(l.JoystickFinger(), 0);
  // Button1 taken over by a later finger; the first finger's exit leaves it held.
  scene.Play(SampleScript().Down(2, At(0.75f, 0.25f)).WaitFrames(1).Down(3, At(0.76f, 0.26f)).WaitFrames(1));
  // Indexed by the button's number; the value is the finger holding it.
  EXPECT_EQ(l.ButtonFingers()[1], 3);
  scene.Play(SampleScript().Up(2).WaitFrames(2));
  EXPECT_EQ(l.ButtonFingers()[1], 3);
  // This is the centre of Button0. With finger 3 still on Button1 that makes two buttons pressed,
  // and finger 0 still holds the joystick.
  scene.Play(SampleScript().Down(4, At(0.85f, 0.15f)).WaitFrames(2));
  EXPECT_EQ(scene.Probes().Text("LayoutStatus").value_or(""),
            "MOBA Control Layout\nJoystick: Active\nButtons Pressed: 2\n");
  scene.ExpectClean();
}

TEST(RegionControlLayoutTest, FadeRemovesTheOldCloneAndANewOneStays) {
  Scene scene("RegionControlLayout");
  auto& l = scene.Find<MobileControlLayout>();
  scene.Play(SampleScript().Down(0, At(0.1f, 0.5f)).WaitFrames(2));
  engine::Object* first = l.JoystickInstance();
  ASSERT_NE(first, nullptr);
  // A handle can be asked about the clone after it is destroyed, which the plain pointer cannot.
  const auto firstHandle = first->GetHandle();
  // The new finger comes 0.1 s after the release, while the first clone is still fading, so two
  // clones overlap for a while.
  scene.Play(SampleScript().Up(0).Wait(0.1f).Down(1, At(0.1f, 0.5f)).WaitFrames(1));
  engine::Object* second = l.JoystickInstance();
  ASSERT_NE(second, nullptr);
  // Handles are compared rather than the old pointer, so the check is about the object and not its
  // address.
  EXPECT_FALSE(second->GetHandle() == firstHandle);
  // Enough for the first clone's fade to end and remove it.
  scene.Seconds(0.4f);
  EXPECT_EQ(firstHandle.Get(), nullptr);
  ASSERT_NE(l.JoystickInstance(), nullptr);
  EXPECT_TRUE(l.JoystickInstance()->GetHandle() == second->GetHandle());
  // Full alpha shows that the running fade stayed with the old clone and did not carry over to the
  // new one.
  EXPECT_FLOAT_EQ(l.JoystickInstance()->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  scene.ExpectClean();
}

TEST(RegionControlLayoutTest, ButtonRegionWithoutANumberIsSkippedWithAWarning) {
  Scene scene("RegionControlLayout");
  // The name begins like a button region but has no number, so there is no button to give its
  // finger to.
  scene.Find<ScreenRegion>().DefineRegion("ButtonX", {0.9f, 0.9f, 0.1f, 0.1f});
  scene.Play(SampleScript().Down(0, At(0.95f, 0.95f)).WaitFrames(2));
  // -1 marks a button that no finger holds.
  for (int f : scene.Find<MobileControlLayout>().ButtonFingers()) EXPECT_EQ(f, -1);
  bool warned = false;
  // The whole log is searched, so the warning may come at any point and among other entries.
  for (const auto& e : scene.Probes().LogEntries()) warned |= e.message.find("ButtonX does not end in a button number") != std::string::npos;
  EXPECT_TRUE(warned);
  scene.ExpectClean();
}

}  // namespace
