/*
 * Runs the GUI in a real Runtime without any window and checks what comes out: vertices in the
 * draw data, button answers and log entries. A fixture test puts a lambda into the Painter
 * component, steps the runtime so that the GUI hooks open and close a frame around it, then reads
 * GuiSystem's result. Draw data must be read between steps, as it is withheld while a frame is
 * active. The last test goes without the fixture because it needs the absence of a runtime.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace {

using engine::Color;
using engine::Gui;
using engine::GuiSystem;
using engine::Object;
using engine::Rect;
using engine::Runtime;
using engine::Screen;

// A component whose OnGui (and OnUpdate) run whatever the test hands it.
class Painter : public engine::Component {
 public:
  std::function<void()> gui;
  // Runs outside the GUI pass, for calls that must be refused.
  std::function<void()> update;

 protected:
  void OnGui() override {
    // Calling an empty std::function throws, so an unset one is skipped.
    if (gui) gui();
  }
  void OnUpdate() override {
    if (update) update();
  }
};

// Bounding box of the points added. It starts inside out, so the first point sets both corners;
// with no points, min stays above max.
struct Box2 {
  ImVec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  void Add(const ImVec2& p) {
    min = ImVec2(std::min(min.x, p.x), std::min(min.y, p.y));
    max = ImVec2(std::max(max.x, p.x), std::max(max.y, p.y));
  }
};

Box2 Bounds(const ImDrawList& list) {
  Box2 b;
  for (const ImDrawVert& v : list.VtxBuffer) b.Add(v.pos);
  return b;
}

class GuiTest : public ::testing::Test {
 protected:
  // Runs after the members are built, yet in time, since the system reads the size when a frame
  // begins. The expected positions rest on 800 by 600.
  GuiTest() { Screen::SetSize(800, 600); }
  ~GuiTest() override { Screen::Reset(); }

  // The order matters: the runtime must exist before Object::Create runs, and the log capture
  // outlives the runtime.
  engine::LogCapture log;
  Runtime rt;
  Painter& painter = Object::Create("Painter").AddComponent<Painter>();
};

TEST_F(GuiTest, AWindowsDrawDataIsReadableHeadless) {
  painter.gui = [] {
    const Rect placement(10, 10, 200, 100);
    if (Gui::BeginWindow("Stats", &placement)) {
      Gui::Text("Active: 3");
      Gui::Button("Reset");
    }
    // Outside the if, because a window with hidden content must be ended too.
    Gui::EndWindow();
  };
  EXPECT_EQ(GuiSystem::CurrentOrNull(), nullptr);  // created by the first call
  rt.Step();
  GuiSystem* gui = GuiSystem::CurrentOrNull();
  ASSERT_NE(gui, nullptr);
  const ImDrawData* data = gui->DrawData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->Valid);
  EXPECT_EQ(data->DisplaySize.x, 800.0f);
  EXPECT_EQ(data->DisplaySize.y, 600.0f);
  ASSERT_EQ(data->CmdListsCount, 1);
  const ImDrawList& window = *data->CmdLists[0];
  // A loose lower bound: a drawn glyph takes four vertices, and the title, text and button have 18
  // visible ones, 72 vertices in all.
  EXPECT_GT(window.VtxBuffer.Size, 40);  // background, title, text glyphs, button
  // The window's rectangle, give or take the one-pixel anti-aliased fringe of its border.
  const Box2 b = Bounds(window);
  constexpr float Fringe = 1.01f;
  EXPECT_NEAR(b.min.x, 10.0f, Fringe);
  EXPECT_NEAR(b.min.y, 10.0f, Fringe);
  // The far corner is position plus size: 10 + 200 and 10 + 100.
  EXPECT_NEAR(b.max.x, 210.0f, Fringe);
  EXPECT_NEAR(b.max.y, 110.0f, Fringe);

  // The checks below speak to ImGui directly, so they need the system's context to be the current
  // one.
  ImGui::SetCurrentContext(gui->Context());
  EXPECT_TRUE(ImGui::GetIO().Fonts->IsBuilt());
  EXPECT_GT(ImGui::GetIO().Fonts->TexWidth, 0);
  EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

  // Nothing drawn in a frame: nothing in its draw data.
  painter.gui = nullptr;
  // The hooks still open and finish a frame, so the draw data exists but is empty.
  rt.Step();
  EXPECT_EQ(gui->DrawData()->TotalVtxCount, 0);
}

TEST_F(GuiTest, OverlayShapesLandWhereTheyWereAsked) {
  painter.gui = [] {
    Gui::RectFilled(Rect(100, 100, 50, 50), Color::red());
    Gui::Label(Rect(300, 20, 120, 20), "Active Bullets: 4");
  };
  rt.Step();
  const ImDrawData* data = GuiSystem::Current().DrawData();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->CmdListsCount, 1);  // the background list
  const ImDrawList& list = *data->CmdLists[0];
  const ImU32 red = ImGui::ColorConvertFloat4ToU32(ImVec4(1, 0, 0, 1));
  Box2 square, text;
  int redVertices = 0;
  // Tells the two shapes apart by colour: the square is pure red, and the label has the default
  // white.
  for (const ImDrawVert& v : list.VtxBuffer) {
    if (v.col == red) {
      ++redVertices;
      square.Add(v.pos);
    } else {
      text.Add(v.pos);
    }
  }
  // An unrounded filled rectangle is four plain vertices without a fringe, which is why its
  // corners are compared exactly.
  EXPECT_EQ(redVertices, 4);
  EXPECT_EQ(square.min.x, 100.0f);
  EXPECT_EQ(square.min.y, 100.0f);
  EXPECT_EQ(square.max.x, 150.0f);
  EXPECT_EQ(square.max.y, 150.0f);
  EXPECT_GE(text.min.x, 299.5f);  // a glyph may reach a fraction of a pixel left of the pen
  EXPECT_GE(text.min.y, 20.0f);
  EXPECT_LE(text.max.y, 40.0f);
}

// Debug labels carry markup and symbols: the tags are applied (colour, size) or left out,
// never drawn, and the bullet, box lines and check marks have glyphs of their own.
TEST_F(GuiTest, LabelsApplyTheirTagsAndDrawTheSymbolsTheSamplesUse) {
  const auto drawn = [&](const char* text) {
    painter.gui = [text] { Gui::Label(Rect(0, 0, 700, 200), text, Color::white(), 16.0f); };
    rt.Step();
    const ImDrawList& list = *GuiSystem::Current().DrawData()->CmdLists[0];
    // Copied out, because the next call steps the runtime again and replaces the draw data.
    return std::vector<ImDrawVert>(list.VtxBuffer.begin(), list.VtxBuffer.end());
  };
  const auto width = [](const std::vector<ImDrawVert>& v) {
    Box2 b;
    for (const ImDrawVert& x : v) b.Add(x.pos);
    return b.max.x - b.min.x;
  };
  const auto plain = drawn("Regions: 2");
  const auto tagged = drawn("<b>Regions:</b> <color=red>2</color>");
  const ImU32 red = ImGui::ColorConvertFloat4ToU32(ImVec4(1, 0, 0, 1));
  // Drawing the tags would add 26 characters to the width, far more than the tolerance.
  EXPECT_NEAR(width(tagged), width(plain), 2.0f);  // no "<b>" drawn
  EXPECT_TRUE(std::any_of(tagged.begin(), tagged.end(), [&](const ImDrawVert& v) { return v.col == red; }));
  const auto big = drawn("<size=32>A</size>");
  // Size 32 against a base of 16 should nearly double the glyph; 1.5 leaves room for rounding.
  EXPECT_GT(width(big), 1.5f * width(drawn("A")));

  ImGui::SetCurrentContext(GuiSystem::Current().Context());
  ImFont* font = ImGui::GetFont();
  for (const ImWchar c : {ImWchar(0x2022), ImWchar(0x2550), ImWchar(0x2502), ImWchar(0x2713), ImWchar(0x00E9)}) {
    // The lookup answers null instead of a substitute glyph, so a missing character cannot pass
    // unnoticed. It needs the face at Font::DefaultPath, as the built-in one has no bullet.
    EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "U+" << std::hex << c;
  }
}

TEST_F(GuiTest, ButtonsHearTheMouseWithYCountedFromTheTop) {
  int presses = 0;
  painter.gui = [&] {
    if (Gui::Button(Rect(300, 300, 100, 40), "Shoot")) ++presses;
  };
  engine::InputScript& input = engine::Input::Script();
  // The button's centre (350, 320) from the top is (350, 280) on the screen.
  input.MouseMove({350, 280});
  // ImGui finds the hovered window among those of the previous frame, so the overlay must be drawn
  // once before the click.
  rt.Step();
  input.MouseDown(0);
  rt.Step();
  // Holding the mouse down is not a press yet; the button answers on release.
  EXPECT_EQ(presses, 0);
  input.MouseUp(0);
  rt.Step();
  EXPECT_EQ(presses, 1);

  // Screen y 320 becomes 600 - 320 = 280 in GUI pixels, above the button's span of 300 to 340.
  input.MouseMove({350, 320});  // the same point without the flip misses
  input.MouseDown(0);
  rt.Step();
  input.MouseUp(0);
  rt.Step();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(Gui::FromScreen({350, 280}), engine::Vector2(350, 320));
}

TEST_F(GuiTest, CallsOutsideTheGuiPassAreIgnoredWithOneWarning) {
  // The system must exist with its frame closed, since a first call from OnUpdate would create it
  // and open a frame.
  painter.gui = [] { Gui::Text("first frame creates the system"); };
  rt.Step();
  EXPECT_FALSE(Gui::Available());
  int answered = 0;
  painter.update = [&] {
    if (Gui::Button("Nope")) ++answered;
    Gui::Text("nor this");
  };
  rt.StepFrames(3);
  EXPECT_EQ(answered, 0);
  // Three steps with two refused calls make six, yet one warning is logged.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "[Gui]"));
}

// Leaves the window open in all three frames and throws in the second. EndFrame closes what is
// still counted, so the following frames start clean.
TEST_F(GuiTest, UnbalancedOrThrowingOnGuiStillEndsTheFrame) {
  int frame = 0;
  painter.gui = [&] {
    ++frame;
    Gui::BeginWindow("Left open");
    Gui::Text("no end");
    if (frame == 2) throw std::runtime_error("mid-window");
  };
  rt.StepFrames(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);  // reported once
  const ImDrawData* data = GuiSystem::Current().DrawData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->Valid);
  EXPECT_EQ(data->CmdListsCount, 1);
  // Comes after the warning count is checked, because this refused call logs a warning of its own.
  Gui::EndWindow();  // outside a frame: ignored, nothing to close
}

// Uses plain TEST, as the fixture would create a Runtime. Ready then returns null before ImGui,
// which has no context here, is touched.
TEST(GuiWithoutRuntime, CallsDoNothing) {
  EXPECT_FALSE(Gui::Available());
  EXPECT_FALSE(Gui::Button("x"));
  Gui::Text("nothing");
  EXPECT_EQ(GuiSystem::CurrentOrNull(), nullptr);
}

}  // namespace
