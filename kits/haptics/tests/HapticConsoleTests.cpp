/*
 * Sends vibrations through the manager and checks what the console lists and draws. A play adds
 * its line during the call, while geometry and the clamped scroll position exist only after the
 * next rt.Step(), so tests read Lines() at once and step before they look at vertices. Drawing is
 * judged from ImGui's draw data: green vertices for the lines, the total count for the button and
 * box together.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <limits>
#include <algorithm>

#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "kits/haptics/HapticDebugConsole.h"
#include "kits/haptics/tests/HapticFixture.h"

namespace HapticKit {
namespace {

using DebugTools::HapticDebugConsole;

class HapticConsoleTest : public test::HapticTest {
 protected:
  // The member initialiser below runs before this body and after the base fixture, so the console
  // is made once the recording provider is in place and before the group is forced.
  HapticConsoleTest() { Manager().ForceABGroup(ABTest::HapticABGroup::Control); }
  HapticDebugConsole& console = engine::Object::Create("console").AddComponent<HapticDebugConsole>();

  // Vertices of the console's green lines, and the overall count.
  int GreenVertices(float* lowestY = nullptr) const {
    const ImDrawData* data = engine::GuiSystem::Current().DrawData();
    const ImU32 green = ImGui::ColorConvertFloat4ToU32(ImVec4(0, 1, 0, 1));
    int n = 0;
    float lowest = 0.0f;
    for (int i = 0; data && i < data->CmdListsCount; ++i) {
      for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer) {
        if (v.col != green) continue;
        ++n;
        // ImGui's y grows downwards, so the lowest vertex on screen has the largest y.
        lowest = std::max(lowest, v.pos.y);
      }
    }
    if (lowestY) *lowestY = lowest;
    return n;
  }
  int AllVertices() const {
    const ImDrawData* data = engine::GuiSystem::Current().DrawData();
    return data ? data->TotalVtxCount : 0;
  }
};

TEST_F(HapticConsoleTest, KeepsTheLastFifteenLinesNewestAtTheBottom) {
  for (int i = 0; i < 16; ++i) {
    Manager().Play(i % 2 ? HapticType::Light : HapticType::Heavy);
    // The fixture has already stepped one second, so the sixteenth play comes at about 2.5 s,
    // hence the 02 in its stamp; its index 15 is odd, so it is the Light one.
    Ms(100);
  }
  ASSERT_EQ(console.Lines().size(), 15u);
  // "[00:00:02.ddd] Play(...": the time stamp with milliseconds, then the entry.
  const std::string& last = console.Lines().back();
  // The length test must come first: the stamp's start takes 10 characters, the digits 3 and "]
  // Play(" 7, so the later checks read up to index 19.
  const bool stamped = last.size() > 20 && last.rfind("[00:00:02.", 0) == 0 &&
                       std::all_of(last.begin() + 10, last.begin() + 13, [](char c) { return c >= '0' && c <= '9'; }) &&
                       last.compare(13, 7, "] Play(") == 0;
  EXPECT_TRUE(stamped) << last;
  EXPECT_NE(console.Lines().back().find("Play(Light, base=Default"), std::string::npos);
  Manager().Play(HapticType::Medium);
  EXPECT_EQ(console.ScrollPosition().y, std::numeric_limits<float>::max()) << "asks for the end";
  rt.Step();
  EXPECT_EQ(console.ScrollPosition().y, 0.0f) << "the lines fit: the end is the top";
  float lowest = 0.0f;
  EXPECT_GT(GreenVertices(&lowest), 0);
  const float bottom = 70.0f + 0.4f * engine::GuiSystem::Current().DisplaySize().y;
  EXPECT_LE(lowest, bottom);
  // 70 + 15 * 28 - 28 = 462, where fourteen rows of 28 would end, so green has to reach into a
  // fifteenth.
  EXPECT_GT(lowest, 70.0f + 15 * 28.0f - 28.0f) << "the fifteenth line sits at the bottom";
}

TEST_F(HapticConsoleTest, OnlyVibrationsHandedToTheProviderWithALineAreListed) {
  Manager().Play(HapticType::Light);
  Manager().Play(HapticType::Light);  // refused by the gap
  Manager().PlayPattern(HapticPattern::Nope());
  Manager().Prewarm();
  // Of the calls above only the first leaves a line; Prewarm does reach the provider but reports
  // nothing.
  EXPECT_EQ(console.Lines().size(), 1u);
  Ms(100);
  Manager().Vibrate(300);
  Ms(100);
  HapticHelper::ComboGemCorrect();
  ASSERT_EQ(console.Lines().size(), 3u);
  EXPECT_NE(console.Lines()[1].find("Vibrate(300ms → 300ms) => Pattern(amplitude=128)"), std::string::npos);
  EXPECT_NE(console.Lines()[2].find("Combo(Medium, Medium) Streak=1"), std::string::npos);
  HapticHelper::SetEnabled(false);
  Ms(100);
  Manager().Play(HapticType::Heavy);
  EXPECT_EQ(console.Lines().size(), 3u);
}

TEST_F(HapticConsoleTest, TheToggleButtonHidesEverything) {
  rt.Step();
  const int shown = AllVertices();
  EXPECT_GT(shown, 0) << "the button and the box";
  engine::InputScript& input = engine::Input::Script();
  const float height = engine::GuiSystem::Current().DisplaySize().y;
  input.MouseMove({85.0f, height - 35.0f});
  rt.Step();
  input.MouseDown(0);
  rt.Step();
  input.MouseUp(0);
  rt.Step();
  EXPECT_FALSE(console._showConsole);
  // The click flips the flag in the middle of a frame, so one more whole frame is run before the
  // vertices are counted.
  rt.Step();
  EXPECT_EQ(AllVertices(), 0);
  console._showConsole = true;
  rt.Step();
  EXPECT_GT(AllVertices(), 0);
}

TEST_F(HapticConsoleTest, ADisabledConsoleStopsListening) {
  console.SetEnabled(false);
  Manager().Play(HapticType::Light);
  EXPECT_TRUE(console.Lines().empty());
  console.SetEnabled(true);
  // The play made while the console was disabled still started the gap, so the next one has to
  // wait.
  Ms(100);
  Manager().Play(HapticType::Light);
  EXPECT_EQ(console.Lines().size(), 1u);
}

}  // namespace
}  // namespace HapticKit
