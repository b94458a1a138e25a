// The multi-finger tap samples: message and its reset, the four-finger switch, jump impulses
// by count, effects per position, and screenshots that never replace an earlier one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/PersistentData.h"
#include "engine/format/DateTime.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/gl/Graphics.h"
#include "engine/ui/UiCanvas.h"
#include "samples/input/regions/MultiTapSamples.h"
#include "samples/input/regions/UniqueDataName.h"
#include "samples/input/regions/tests/RegionsTestScene.h"

namespace {

using namespace CoreModules::InputManagerSystem;
using namespace CoreModules::InputManagerSystem::Examples;
using Samples::SampleScript;
using engine::Vector2;
using engine::Vector3;
using regionstest::Scene;

// All fingers down in one frame and up together three frames later.
SampleScript FingersTap(int n) {
  // The finger count is built into the operation names, so n = 3 calls "down3" and then "up3"; n
  // must be a count the scene has such operations for. The two closing frames let the release be
  // handled before the test looks at the result.
  return SampleScript().Call("down" + std::to_string(n)).WaitFrames(3).Call("up" + std::to_string(n)).WaitFrames(2);
}

// The message goes back 1.5 s after a tap, and a new tap starts that time again. The waits are
// chosen so that a timer left over from the first tap would show up as a message reset too early.
TEST(MultiTapTest, MessageShowsTheCountAndResetsAfterTheLastTap) {
  Scene scene("MultiTapBasic");
  EXPECT_EQ(scene.Text("TapInfo"), "Ready. Tap with 2 or more fingers.");
  scene.Play(FingersTap(2));
  EXPECT_EQ(scene.Text("TapInfo"), "Multi-Tap Detected!\nFingers: 2");
  scene.Seconds(1.0f);
  scene.Play(FingersTap(4));
  scene.Seconds(1.0f);
  // More than 2 s have passed since the two-finger tap but only about 1 s since this one, so the
  // text would already be gone if the first tap's reset were still due.
  EXPECT_EQ(scene.Text("TapInfo"), "Multi-Tap Detected!\nFingers: 4");  // 1.5 s from the last tap
  // 1.0 s + 0.6 s = 1.6 s, just past the 1.5 s.
  scene.Seconds(0.6f);
  EXPECT_EQ(scene.Text("TapInfo"), "Ready. Tap with 2 or more fingers.");
  // One probe note per tap; the return to the ready text adds none.
  EXPECT_EQ(scene.Probes().Count("TapMessage"), 2);
  scene.ExpectClean();
}

TEST(MultiTapTest, FourFingersSwitchAccessibility) {
  Scene scene("MultiTapAccessibility");
  auto& a = scene.Find<AccessibilityToggle>();
  // Three fingers are below the needed four. The wait matters for the next step too: a tap inside
  // the cooldown would not count.
  scene.Play(FingersTap(3).Wait(0.4f));  // past the tap component's cooldown
  EXPECT_FALSE(a.IsOn());
  EXPECT_EQ(scene.Named("AccessStatus"), nullptr);
  // The 1.0 s wait is shorter than the 2 s the status stays, so the first status is still up when
  // the second switch happens.
  scene.Play(FingersTap(4).Wait(1.0f));
  EXPECT_TRUE(a.IsOn());
  EXPECT_NE(scene.Named("HighContrast"), nullptr);
  scene.Play(FingersTap(4));
  EXPECT_FALSE(a.IsOn());
  EXPECT_EQ(scene.Named("HighContrast"), nullptr);
  EXPECT_EQ(scene.Text("AccessStatus"), "Accessibility: OFF");
  // This is over 2.5 s after the first switch. The status must still be there, because the second
  // switch starts the 2 s again.
  scene.Seconds(1.5f);
  EXPECT_NE(scene.Named("AccessStatus"), nullptr);  // 2 s from the second switch
  // 1.5 s + 0.6 s = 2.1 s after the second switch.
  scene.Seconds(0.6f);
  EXPECT_EQ(scene.Named("AccessStatus"), nullptr);
  // Disabled, the sample no longer listens; enabled again, it does.
  a.SetEnabled(false);
  // The wait lets the cooldown run out, so the tap after enabling again cannot be lost to this
  // one.
  scene.Play(FingersTap(4).Wait(0.4f));
  EXPECT_FALSE(a.IsOn());
  a.SetEnabled(true);
  scene.Play(FingersTap(4).Wait(0.4f));
  EXPECT_TRUE(a.IsOn());
  scene.ExpectClean();
}

TEST(MultiTapTest, JumpImpulseByFingerCount) {
  struct Case {
    int fingers;
    float speed;  // impulse / mass 1
    const char* note;
  };
  // Two fingers give 5, three or more give 10 however many there are. With mass 1 the impulse
  // equals the speed, so after one step of 0.02 s the two-finger case reads 5 - 0.1962 = 4.8038.
  for (const Case& c : std::vector<Case>{{2, 5, "Jump"}, {3, 10, "SuperJump"}, {4, 10, "SuperJump"}, {5, 10, "SuperJump"}}) {
    SCOPED_TRACE(c.fingers);
    // A new scene for each case starts the counts at zero and the player at rest.
    Scene scene("MultiTapJump");
    scene.Play(FingersTap(c.fingers));
    EXPECT_EQ(scene.Probes().Count(c.note), 1);
    // The sum rules out both notes at once: a three-finger tap must not also count as a plain
    // jump.
    EXPECT_EQ(scene.Probes().Count("Jump") + scene.Probes().Count("SuperJump"), 1);
    // Less what gravity took in the physics step since (the player falls back to its floor).
    EXPECT_NEAR(scene.On<engine::RigidBody>("Player").Velocity().y, c.speed - 9.81f * 0.02f, 0.01f);
    scene.ExpectClean();
  }
}

TEST(MultiTapTest, EffectsSpawnPerFingerAndGoAfterASecond) {
  Scene scene("MultiTapVisualizer");
  auto& v = scene.Find<MultiTapVisualizer>();
  scene.Play(FingersTap(3));
  // Effects are children of the visualizer and nothing else is, so the child count is the number
  // of live effects.
  EXPECT_EQ(v.Transform().childCount(), 3);
  scene.Seconds(1.1f);
  EXPECT_EQ(v.Transform().childCount(), 0);
  scene.ExpectClean();
}

// The event is raised directly instead of through touches, so the finger count and the list of
// positions can disagree, which a played tap would not easily produce.
TEST(MultiTapTest, EffectsSitAtThePixelOnAnOverlayElseInFrontOfTheCamera) {
  enum class CanvasKind { Overlay, Camera, None };
  struct Case {
    const char* name;
    CanvasKind canvas;
    int fingers;
    std::vector<Vector2> positions;
    // World positions in spawn order. The length is also the expected number of effects, the
    // smaller of fingers and positions: 3 fingers with 2 positions give 2, and 2 fingers with 3
    // positions give 2.
    std::vector<Vector3> expected;
  };
  // The main camera sits at (0, 0, -10): the screen's centre, 10 units in front, is the origin.
  const std::vector<Case> cases{
      {"overlay", CanvasKind::Overlay, 2, {{640, 360}, {100, 50}}, {{640, 360, 0}, {100, 50, 0}}},
      {"camera canvas", CanvasKind::Camera, 1, {{640, 360}}, {{0, 0, 0}}},
      {"no canvas", CanvasKind::None, 1, {{640, 360}}, {{0, 0, 0}}},
      {"fewer positions than fingers", CanvasKind::Overlay, 3, {{10, 20}, {30, 40}}, {{10, 20, 0}, {30, 40, 0}}},
      {"more positions than fingers", CanvasKind::Overlay, 2, {{10, 20}, {30, 40}, {50, 60}}, {{10, 20, 0}, {30, 40, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene("MultiTapVisualizer");
    auto& v = scene.Find<MultiTapVisualizer>();
    // The overlay cases change nothing, so they rely on the scene being built with an overlay
    // canvas.
    if (c.canvas == CanvasKind::Camera) v._canvas.Get()->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    // An empty handle stands for a visualizer without a canvas; the canvas object itself stays in
    // the scene.
    if (c.canvas == CanvasKind::None) v._canvas = {};
    scene.Find<MultiTapInput>().OnMultiTapWithPositions().Invoke(c.fingers, c.positions);
    // This has to stop the case on a mismatch, because the loop below uses the child index to read
    // the expected list.
    ASSERT_EQ(v.Transform().childCount(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < v.Transform().childCount(); ++i) {
      const Vector3 at = v.Transform().GetChild(i)->position();
      EXPECT_NEAR(at.x, c.expected[i].x, 0.01f) << i;
      EXPECT_NEAR(at.y, c.expected[i].y, 0.01f) << i;
      EXPECT_NEAR(at.z, c.expected[i].z, 0.01f) << i;
    }
    scene.ExpectClean();
  }
}

// Stands in for the window's renderer: it keeps the screenshots asked for and, like the
// renderer, writes them only later (after the frame is drawn).
class DeferredCapture final : public engine::IGraphicsBackend {
 public:
  // The backend is one global setting, so just one of these may live at a time, and it must
  // outlive the scenes that take screenshots through it.
  DeferredCapture() { engine::Graphics::SetBackend(this); }
  // Leaves no backend set, so a later test does not call into a destroyed object.
  ~DeferredCapture() override { engine::Graphics::SetBackend(nullptr); }
  // Goes on from where the last call stopped, so a path is written once. After two requests are
  // written and a third comes in, the next call touches the third file alone; a file changed by
  // the test in between keeps its content.
  void WriteAll() {
    // The stream is a temporary that closes at the end of the statement, so the files are complete
    // on return. It creates no folders; the target folder must exist by then.
    for (; written_ < asked.size(); ++written_) std::ofstream(asked[written_], std::ios::binary) << "png";
  }
  // Paths in the order they were asked for. Entries must not be removed, since the write position
  // is an index into this list.
  std::vector<std::string> asked;

  // Records the request and writes nothing, so a test can look at the time between asking for a
  // file and its appearing on disk.
  void CaptureScreenshot(const std::string& path) override { asked.push_back(path); }
  void Blit(const std::shared_ptr<engine::Texture>&, const std::shared_ptr<engine::RenderTexture>&, const engine::Material*,
            int) override {}
  void CaptureScreen(const std::shared_ptr<engine::RenderTexture>&) override {}
  void Download(engine::RenderTexture&) override {}
  void DrawRenderers(const std::vector<const engine::MeshRenderer*>&, const engine::Material&, int, const engine::Matrix4x4&,
                     const engine::Matrix4x4&, const std::shared_ptr<engine::RenderTexture>&) override {}

 private:
  // Number of paths already written, at most the size of the request list.
  std::size_t written_ = 0;
};

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// for a missing file as well.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The clock is held at one second throughout, so the captures compete for the same name. The first
// scene tests names asked for but not yet on disk, the second tests files left there by an earlier
// run.
TEST(MultiTapTest, ThreeFingersWriteScreenshotsThatNeverReplaceEarlierOnes) {
  // Declared first so that it is destroyed last, after the scenes and the capture that use the
  // folder.
  regionstest::TempDataRoot data;
  const std::filesystem::path folder = data.Path() / ScreenshotController::kFolder;
  const std::int64_t ticks = engine::DateTime(2025, 3, 14, 15, 9, 26).Ticks();
  const std::string stamp = "Screenshot_20250314_150926";
  DeferredCapture capture;
  {
    Scene scene("MultiTapScreenshot");
    auto& s = scene.Find<ScreenshotController>();
    // Both captures of this scene see the same tick count, so the time part of their names is
    // equal.
    s._localTicks = [ticks] { return ticks; };
    scene.Play(FingersTap(2).Wait(0.4f));
    EXPECT_TRUE(capture.asked.empty());
    EXPECT_EQ(s.LastCapture(), "");

    scene.Play(FingersTap(3));
    ASSERT_EQ(capture.asked.size(), 1u);
    EXPECT_EQ(std::filesystem::path(capture.asked[0]), folder / (stamp + ".png"));
    // The sound and the flash do not wait for the file, which has not been written yet.
    EXPECT_EQ(scene.Probes().SoundCount("Shutter"), 1);
    EXPECT_NE(scene.Named("Flash"), nullptr);
    scene.Seconds(0.2f);
    EXPECT_EQ(scene.Named("Flash"), nullptr);
    scene.Seconds(0.2f);  // past the tap component's cooldown
    // Asked for but not written yet: the next capture of the same second still gets its own name.
    scene.Play(FingersTap(3));
    ASSERT_EQ(capture.asked.size(), 2u);
    // The first file is still missing on disk, so looking for existing files would not be enough;
    // the controller has to remember the names it gave out.
    EXPECT_EQ(std::filesystem::path(capture.asked[1]), folder / (stamp + "_2.png"));
    // Now both files exist, which the second scene depends on.
    capture.WriteAll();
    EXPECT_EQ(s.LastCapture(), stamp + "_2.png");
    scene.ExpectClean();
  }
  // A later run in the same second finds both files and keeps them.
  std::ofstream(folder / (stamp + ".png"), std::ios::binary | std::ios::trunc) << "earlier";
  {
    // A new controller remembers no names, so it can learn of the first two from the folder alone.
    Scene scene("MultiTapScreenshot");
    scene.Find<ScreenshotController>()._localTicks = [ticks] { return ticks; };
    scene.Play(FingersTap(3));
    // The capture outlives both scenes, so the count includes the first scene's two requests.
    ASSERT_EQ(capture.asked.size(), 3u);
    EXPECT_EQ(std::filesystem::path(capture.asked[2]), folder / (stamp + "_3.png"));
    capture.WriteAll();
    // The changed content shows that neither the sample nor the delayed write touched the first
    // file again.
    EXPECT_EQ(ReadAll(folder / (stamp + ".png")), "earlier");
    EXPECT_TRUE(std::filesystem::exists(folder / (stamp + "_3.png")));
    scene.ExpectClean();
  }
}

// No backend is set here, so there is nothing to take the picture.
TEST(MultiTapTest, ScreenshotWithoutAWindowIsOnlyLogged) {
  regionstest::TempDataRoot data;
  Scene scene("MultiTapScreenshot");
  scene.Play(FingersTap(3));
  // A find from the end limited to position 0 is a prefix test. The time part is left out because
  // this test does not fix the clock.
  EXPECT_EQ(scene.Find<ScreenshotController>().LastCapture().rfind("Screenshot_", 0), 0u);
  // The name is kept as the last capture even though no file came of it.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / ScreenshotController::kFolder /
                                       scene.Find<ScreenshotController>().LastCapture()));
  scene.ExpectClean();  // a warning, not an error
}

TEST(UniqueDataNameTest, NamesStayInTheirFolder) {
  regionstest::TempDataRoot data;
  const std::int64_t ticks = engine::DateTime(2025, 3, 14, 15, 9, 26).Ticks();
  struct Case {
    const char* folder;
    const char* prefix;
    // The accepted range ends at zero and at MaxTicks; the cases -1 and MaxTicks + 1 lie one step
    // outside.
    std::int64_t ticks;
    const char* extension;
    // Empty where the name must be refused: an empty or absolute folder, a parent step, a
    // separator of either kind in prefix or extension, or ticks out of range.
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases{
      {"Shots", "Shot_", ticks, ".png", "Shot_20250314_150926.png"},
      {"Shots", "", ticks, ".txt", "20250314_150926.txt"},
      {"", "Shot_", ticks, ".png", std::nullopt},
      {"Shots/..", "Shot_", ticks, ".png", std::nullopt},
      {"Shots", "../Shot_", ticks, ".png", std::nullopt},
      {"Shots", "sub/Shot_", ticks, ".png", std::nullopt},
      {"Shots", "sub\\Shot_", ticks, ".png", std::nullopt},
      {"/tmp", "Shot_", ticks, ".png", std::nullopt},
      {"Shots", "Shot_", ticks, ".png/x", std::nullopt},
      {"Shots", "Shot_", -1, ".png", std::nullopt},
      {"Shots", "Shot_", engine::DateTime::MaxTicks + 1, ".png", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " | " + c.prefix + " | " + c.extension);
    EXPECT_EQ(UniqueDataName(c.folder, c.prefix, c.ticks, c.extension), c.expected);
  }
  // The explicit length keeps the zero character inside the string. Without it the text would end
  // after "Shot" and make a valid prefix.
  const std::string nul("Shot\0_", 6);
  EXPECT_EQ(UniqueDataName("Shots", nul, ticks, ".png"), std::nullopt);
  // Taken names and existing files are both skipped.
  ASSERT_TRUE(engine::PersistentData::WriteText("Shots/Shot_20250314_150926.png", "x"));
  // The plain name is on disk and _2 is in the taken list, so _3 is the first free one.
  EXPECT_EQ(UniqueDataName("Shots", "Shot_", ticks, ".png", {"Shot_20250314_150926_2.png"}), "Shot_20250314_150926_3.png");
}

}  // namespace
