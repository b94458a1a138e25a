// Every scene of the family half way through its smoke script and at its end: each label's
// glyphs stay inside the box it was given (a name that runs past its card, a button word
// broken over two lines or wider than its button reads as a fault).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "samples/input/harness/SampleRun.h"
#include "samples/input/manipulation/ManipulationSamples.h"

namespace {

// The labels whose drawn glyphs leave their own rect by more than a pixel.
std::vector<std::string> Overflowing(Samples::SampleRun& run) {
  std::vector<std::string> out;
  engine::UiRect::ForceUpdate();
  for (engine::UiText* t : run.Runtime().FindAll<engine::UiText>()) {
    const auto* rect = t->Owner().GetComponent<engine::UiRect>();
    if (!rect || !t->IsActiveAndEnabled() || t->text.find_first_not_of(" \t\n") == std::string::npos) continue;
    t->ForceMeshUpdate();
    const engine::Bounds b = t->TextBounds();
    const engine::Rect r = rect->rect();
    constexpr float Slack = 1.0f;
    if (b.min().x < r.x - Slack || b.max().x > r.x + r.width + Slack || b.min().y < r.y - Slack ||
        b.max().y > r.y + r.height + Slack) {
      out.push_back(t->Owner().Name() + " \"" + t->text + "\" (" + std::to_string(t->TextInfo().lineCount) + " lines)");
    }
  }
  return out;
}

class TextFit : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFit, EveryLabelStaysInItsBoxThroughTheSmokeScript) {
  Samples::SampleCatalog catalog;
  RegisterManipulationSamples(catalog);
  const Samples::SampleEntry* entry = catalog.Find(GetParam());
  ASSERT_NE(entry, nullptr);
  ASSERT_FALSE(entry->scripts.empty());
  const Samples::SampleScript& script = entry->scripts.front().script;
  Samples::SampleRun run(*entry);
  Samples::ScriptPlayer player(run.Context(), script);
  for (const int until : {script.FrameCount() / 2, script.FrameCount()}) {
    while (player.FramesQueued() < until && player.QueueNext()) run.Step();
    std::string all;
    for (const std::string& s : Overflowing(run)) all += "  " + s + "\n";
    EXPECT_TRUE(all.empty()) << "after " << until << " frames, labels that leave their box:\n" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TextFit,
                         ::testing::Values("TransformManipulationDemo", "PinchCardZoom", "PinchImageViewer", "PinchMapZoom",
                                           "RotateDial", "RotateMapControl", "RotatePhotoViewer", "RotateSafeLock",
                                           "SwipeCard", "SwipeDeleteItem", "SwipeGallery", "SwipeMenu"));

}  // namespace
