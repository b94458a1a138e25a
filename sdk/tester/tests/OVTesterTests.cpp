#include <gtest/gtest.h>

#include <imgui.h>

#include <stdexcept>

#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "sdk/tester/OVTester.h"
#include "sdk/tests/SdkTestScene.h"

namespace sdktest {
namespace {

class TesterTest : public SdkScene {
 protected:
  OVTester& AddTester() {
    auto& tester = engine::Object::Create("OVTester").AddComponent<OVTester>();
    Step(2);
    return tester;
  }
  const OVTester::Row* Find(const OVTester& tester, const std::string& text) {
    for (const auto& row : tester.Rows()) {
      if (row.text == text) return &row;
    }
    return nullptr;
  }
  // Presses the row's button with the mouse (the GUI counts y from the top).
  void Press(const OVTester::Row& row) {
    const float h = static_cast<float>(engine::Screen::Height());
    auto& input = engine::Input::Script();
    input.MouseMove({row.rect.x + row.rect.width / 2, h - (row.rect.y + row.rect.height / 2)});
    Step();
    input.MouseDown(0);
    Step();
    input.MouseUp(0);
    Step();
  }
};

TEST_F(TesterTest, ThePanelScalesToWideScreensAndItsDrawDataStaysInTheArea) {
  engine::Screen::SetSize(1200, 4000);
  Build();
  OVTester& tester = AddTester();
  EXPECT_FLOAT_EQ(tester.Scale(), 2.0f);
  EXPECT_FLOAT_EQ(tester.Area().width, 580.0f);
  const auto* rewarded = Find(tester, "Show Rewarded");
  ASSERT_NE(rewarded, nullptr);
  EXPECT_FLOAT_EQ(rewarded->rect.x, 20.0f);
  EXPECT_FLOAT_EQ(rewarded->rect.width, 1160.0f);
  EXPECT_FLOAT_EQ(rewarded->rect.height, 96.0f);  // 48 units at scale 2
  ASSERT_NE(Find(tester, "──────  REMOTE CONFIG  ──────"), nullptr);
  ASSERT_NE(Find(tester, "Firebase: False   RemoteCfg: False"), nullptr);

  const ImDrawData* data = engine::GuiSystem::Current().DrawData();
  ASSERT_NE(data, nullptr);
  ASSERT_GT(data->TotalVtxCount, 0);
  float minX = 1e9f, maxX = -1e9f;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer) {
      minX = std::min(minX, v.pos.x);
      maxX = std::max(maxX, v.pos.x);
    }
  }
  // A glyph may overhang its pen position by its bearing (the line glyphs about a pixel at
  // scale 1), so the area's edges are met within 1.5 px a unit.
  EXPECT_GE(minX, 20.0f - 3.0f);
  EXPECT_LE(maxX, 1180.0f + 3.0f);

  engine::Screen::SetSize(480, 800);
  Step();
  EXPECT_FLOAT_EQ(tester.Scale(), 1.0f);
}

TEST_F(TesterTest, ButtonsReachTheFacadeAndLogTheirResult) {
  engine::Screen::SetSize(1200, 4000);
  Build();
  AnalyticsReady();
  OVTester& tester = AddTester();
  tester.testLevel = 7;
  const auto* loaded = Find(tester, "LogLevelLoaded");
  ASSERT_NE(loaded, nullptr);
  Press(*loaded);
  EXPECT_EQ(tester._lastResult, "LevelLoaded_7");  // the log is not zero-filled ...
  Step();
  const auto names = Analytics().EventNames();
  EXPECT_EQ(Count(names, "LevelLoaded_007"), 1u);  // ... the event is
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "[OVTester] LevelLoaded_7"));
  EXPECT_EQ(OV::GetInt("x", 0), 0);
  EXPECT_EQ(services->CurrentLevel(), 7);  // the tester hands its level to the SDK
}

TEST_F(TesterTest, AThrowingStatusReadsNotAvailable) {
  EXPECT_EQ(OVTester::Safe([]() -> bool { throw std::runtime_error("no SDK"); }), "n/a");
  EXPECT_EQ(OVTester::Safe([] { return true; }), "True");
  EXPECT_EQ(OVTester::Safe([] { return engine::InternetReachability::CarrierData; }), "1");
}

}  // namespace
}  // namespace sdktest
