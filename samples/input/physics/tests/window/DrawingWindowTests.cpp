// A stroke drawn on the pressure pad shows in the window where the drawing's export puts it.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/window/testing/WindowTestRig.h"
#include "samples/input/harness/SampleCatalog.h"
#include "samples/input/harness/SampleContext.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/physics/PhysicsSamples.h"
#include "samples/input/physics/PressureDrawing.h"

namespace {

using engine::testing::WindowTestRig;

// The window, the sample's screen and the export share one size, so a script position, an export
// pixel and a window pixel have the same coordinates.
constexpr int W = 1280, H = 720;

TEST(DrawingWindowTest, TheExportedStrokeLiesWhereTheWindowDrawsIt) {
  // Without a display no window can open, so the test is skipped and does not fail.
  if (!WindowTestRig::HasDisplay()) GTEST_SKIP() << WindowTestRig::NoDisplay;
  WindowTestRig rig;
  ASSERT_TRUE(rig.Open({.width = W, .height = H}));
  Samples::SampleCatalog catalog;
  RegisterPhysicsSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find("PressureDrawing");
  ASSERT_NE(entry, nullptr);
  Samples::SampleContext context(rig.Runtime(), Samples::SampleOptions{W, H, 1});
  entry->build(context);
  ASSERT_TRUE(rig.Frames(2));
  auto* drawing = rig.Runtime().FindFirst<CoreModules::InputManagerSystem::UI::Examples::PressureDrawing>();
  ASSERT_NE(drawing, nullptr);
  drawing->SetColorByIndex(2);  // red on the pale paper
  Samples::SampleScript script;
  script.Down(0, {300, 360}, 1.0f).WaitFrames(2);
  // Thirty moves of 20 px carry the finger from x = 300 to 900, so the columns 400, 600 and 800
  // all lie well inside the stroke.
  for (int i = 1; i <= 30; ++i) script.Move(0, {300.0f + 20.0f * static_cast<float>(i), 360.0f}, 1.0f);
  script.Up(0).WaitFrames(2);
  Samples::ScriptPlayer player(context, script);
  while (player.QueueNext()) ASSERT_TRUE(rig.Frame());
  ASSERT_TRUE(rig.Frames(2));
  ASSERT_EQ(drawing->GetStrokeCount(), 1);

  const auto image = drawing->ExportDrawing(W, H);
  // Green below 255 means ink in the export. The window is compared with a tolerance.
  for (int x : {400, 600, 800}) {
    SCOPED_TRACE(x);
    EXPECT_NE(image->GetPixel32(x, 360).g, 255) << "inked in the export";
    EXPECT_TRUE(WindowTestRig::Near(rig.At(x, 360), engine::Color(1, 0, 0, 1), 40)) << "and red in the window";
  }
  // This point is 240 px off the stroke. The export's ground is white but the window's is pale
  // paper, so each has its own expected colour.
  EXPECT_EQ(image->GetPixel32(600, 600).g, 255);
  // Where the export has no ink the window shows the paper.
  EXPECT_TRUE(WindowTestRig::Near(rig.At(600, 600), engine::Color(0.95f, 0.94f, 0.9f, 1), 12)) << rig.At(600, 600).r;
}

}  // namespace
