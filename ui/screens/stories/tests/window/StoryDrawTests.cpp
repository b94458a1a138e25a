/*
 * Opens a window rig, builds a boot loading cover with an animated logo on it, steps it frame by
 * frame and checks the pixels read back. The fixture resets shared state around each test, and its
 * Open helper must run before the first frame because the tests reach the logo and the loading
 * task through the fields it fills. Ink is judged by distance from the backdrop colour, so the
 * tests measure coverage and position without reference images. Tests turn story durations into
 * frame counts at 60 per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/window/testing/WindowTestRig.h"
#include "ui/framework/loading/Loading.h"
#include "ui/framework/loading/LoadingOverlay.h"
#include "ui/screens/stories/FireworksParadeStory.h"
#include "ui/screens/stories/LoadingLogoStoryMotion.h"
#include "ui/screens/stories/LoadingStoryFactory.h"
#include "ui/screens/stories/LoadingStoryLettering.h"
#include "ui/screens/stories/LoadingStoryLogo.h"

namespace {

using engine::Color32;

constexpr int W = 540, H = 960;

class StoryDrawTest : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from here and the test body is not run, but TearDown still is, so Close
  // also gets called on a rig that was never opened. The memory backend is chosen before DeleteAll
  // so that the wipe does not land on real stored preferences. The fixed seed must be in place
  // before a story is built.
  void SetUp() override {
    if (!engine::testing::WindowTestRig::HasDisplay()) GTEST_SKIP() << engine::testing::WindowTestRig::NoDisplay;
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
    FireworksParadeStory::SetSeedOverride(7);
    ASSERT_TRUE(rig.Open({.width = W, .height = H, .uiAtlas = true}));
  }
  void TearDown() override {
    rig.Close();
    // The override is static and outlives the fixture, so leaving it set would carry the seed into
    // later tests.
    FireworksParadeStory::SetSeedOverride(std::nullopt);
  }
  bool Frame() { return rig.Frame(); }
  // The logo on a fresh boot cover, the cover shown, its glow off so only the layers draw ink.
  void Open(LoadingStoryKind kind) {
    settings.backdrop = engine::Color(0.06f, 0.09f, 0.16f, 1.0f);
    overlay = LoadingOverlay::Build(settings);
    auto config = std::make_shared<LoadingStoryConfig>();
    config->story = kind;
    config->playSfx = false;
    config->playHaptics = false;
    // A single definition leaves the logo no other story to pick.
    config->stories = {LoadingStoryFactory::CreateDefaultDefinition(kind)};
    logo = LoadingStoryLogo::Attach(overlay, config);
    ASSERT_TRUE(logo.motion);
    if (engine::UiRect* b = logo.motion->backdrop.Get())
      if (auto* glow = b->Owner().GetComponent<engine::UiImage>()) glow->SetEnabled(false);
    // The task is held open so that each test decides when loading finishes, by calling Complete.
    task = overlay.loading->BeginTask("boot", 1.0f);
  }
  // Sums the channel differences from the backdrop, which rounds to (15, 23, 41). A pixel of (27,
  // 35, 53) differs by 12 + 12 + 12 = 36 and is still bare; one step more counts as ink.
  bool Ink(Color32 c) const {
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    const engine::Color b = settings.backdrop;
    return std::abs(c.r - ch(b.r)) + std::abs(c.g - ch(b.g)) + std::abs(c.b - ch(b.b)) > 36;
  }
  // Share of the pixels of the rect's screen box that carry ink.
  float Coverage(const engine::UiRect& r) const { return Coverage(engine::testing::WindowTestRig::ScreenBox(r)); }
  float BoxCoverage(float x0, float y0, float x1, float y1) const {
    return Coverage(engine::Rect::MinMaxRect(x0, y0, x1, y1));
  }
  float Coverage(const engine::Rect& box) const {
    return rig.Coverage(box, [this](Color32 c) { return Ink(c); });
  }

  engine::testing::WindowTestRig rig;
  LoadingOverlaySettings settings;
  LoadingOverlayParts overlay;
  LoadingStoryLogoParts logo;
  std::shared_ptr<ILoadingTask> task;
};

TEST_F(StoryDrawTest, AtTheIntroEndTheBoardCannonAndTitleAreInked) {
  Open(LoadingStoryKind::CannonShot);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(logo.motion->CurrentStory(), LoadingStoryKind::CannonShot);
  // The count is rounded up with two frames to spare: a 2 second intro gives 120 + 2 = 122 frames.
  const int frames = static_cast<int>(std::ceil(logo.motion->MinShowDuration() * 60.0f)) + 2;
  for (int i = 0; i < frames; ++i) ASSERT_TRUE(Frame());
  ASSERT_FALSE(rig.Screen().empty());
  struct Layer {
    const char* name;
    engine::UiImage* image;
  } layers[] = {{"board", logo.board.Get()}, {"cannon", logo.cannon.Get()}, {"title", logo.vardle.Get()}};
  for (const Layer& l : layers) {
    ASSERT_TRUE(l.image) << l.name;
    const float c = Coverage(*l.image->Owner().GetComponent<engine::UiRect>());
    EXPECT_GE(c, 0.30f) << l.name << " covers " << c;
  }
  // Screen y grows upwards, so this 60 by 60 box is the top left corner. A cover inked all over
  // would pass the layer checks above but fails here.
  EXPECT_LT(BoxCoverage(0, static_cast<float>(rig.Height()) - 60.0f, 60.0f, static_cast<float>(rig.Height())), 0.05f)
      << "the empty cover above the logo carries no ink";
  task->Complete();
}

TEST_F(StoryDrawTest, AVolleyRocketIsDrawnWhereItsFlightSaysItIs) {
  Open(LoadingStoryKind::FireworksParade);
  ASSERT_TRUE(Frame());
  auto* story = dynamic_cast<FireworksParadeStory*>(logo.motion->Story());
  ASSERT_TRUE(story);
  const int intro = static_cast<int>(std::ceil(story->MinShowDuration() * 60.0f)) + 5;
  for (int i = 0; i < intro; ++i) ASSERT_TRUE(Frame());
  logo.motion->PlayHide();
  // The wait is counted from PlayHide and runs 0.15 s past FireAt, so that a rocket can pass the
  // 0.1 s age asked for below.
  const int toVolley = static_cast<int>(std::ceil((story->Timeline().FireAt + 0.15f) * 60.0f));
  for (int i = 0; i < toVolley; ++i) ASSERT_TRUE(Frame());
  // Keep one flying rocket's image and nothing else on the cover.
  const FireworksParadeStory::Rocket* chosen = nullptr;
  // With no break, the last matching rocket wins. The pointer is used again after the next frame,
  // so it relies on the story keeping its rockets in place.
  for (const auto& r : story->Rockets())
    if (r.Item && !r.Popping && r.Age > 0.1f) chosen = &r;
  ASSERT_TRUE(chosen);
  engine::UiImage* keep = chosen->Item->Image.Get();
  // The cover's own graphic stays on, since Ink needs the backdrop behind the rocket.
  for (engine::Graphic* g : overlay.cover->GetComponentsInChildren<engine::Graphic>(true))
    if (g != keep && g->Owner().GetHandle() != overlay.cover) g->SetEnabled(false);
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(chosen->Item) << "still flying after the read-back frame";
  // Pos is read after the frame was drawn, so it matches the pixels on screen. It is local to the
  // stage, and the transformed point is compared directly with pixel coordinates.
  const engine::Vector3 expected =
      logo.stage->Transform().TransformPoint(engine::Vector3(chosen->Pos.x, chosen->Pos.y, 0.0f));
  // Averages the inked pixel centres, hence the 0.5: columns 10 and 11 average to 11.0. The check
  // on n also keeps the division from running on zero.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < rig.Height(); ++y)
    for (int x = 0; x < rig.Width(); ++x)
      if (Ink(rig.At(x, y))) {
        sx += x + 0.5;
        sy += y + 0.5;
        ++n;
      }
  ASSERT_GT(n, 20) << "the rocket is drawn";
  EXPECT_NEAR(sx / n, expected.x, 10.0);
  EXPECT_NEAR(sy / n, expected.y, 10.0);
  task->Complete();
}

}  // namespace

namespace {

// Light glyph pixels and their dark edge inside a plate's box: the plate carries writing.
struct Writing {
  float light = 0, dark = 0;
};

TEST_F(StoryDrawTest, TheTitlePlatesWriteTheGamesName) {
  Open(LoadingStoryKind::CannonShot);
  ASSERT_TRUE(Frame());
  const int intro = static_cast<int>(std::ceil(logo.motion->MinShowDuration() * 60.0f)) + 2;
  for (int i = 0; i < intro; ++i) ASSERT_TRUE(Frame());
  auto writing = [this](engine::UiImage& plate) {
    const engine::Rect box = engine::testing::WindowTestRig::ScreenBox(*plate.Owner().GetComponent<engine::UiRect>());
    Writing w;
    w.light = rig.Coverage(box, [](Color32 c) { return c.r > 235 && c.g > 235 && c.b > 235; });
    // The bare backdrop does not count as dark, because its blue of 41 is just over the limit.
    w.dark = rig.Coverage(box, [](Color32 c) { return c.r < 70 && c.g < 50 && c.b < 40; });
    return w;
  };
  const Writing first = writing(*logo.vardle.Get());
  EXPECT_GT(first.light, 0.05f) << "the first word's letters are drawn";
  EXPECT_GT(first.dark, 0.02f) << "with a dark edge";
  // The second word slams in at the climax, once the bar has filled.
  task->Complete();
  // The cap stops a plate that never appears from hanging the test; reaching 400 frames, about 6.7
  // s, fails below.
  int frames = 0;
  for (; frames < 400 && logo.tovar->color.a < 0.99f; ++frames) ASSERT_TRUE(Frame());
  ASSERT_LT(frames, 400) << "the second word shows";
  ASSERT_TRUE(Frame());
  // Drawn as the first word's are; the flash and the cover's fade that follow the slam make a
  // poor read-back, so its glyphs are checked to follow the plate in.
  const auto* lettering = logo.tovar->Owner().GetComponent<LoadingStoryLettering>();
  ASSERT_NE(lettering, nullptr);
  std::string word;
  for (const auto& glyph : lettering->Glyphs()) {
    ASSERT_TRUE(glyph);
    word += glyph->text;
    EXPECT_GT(glyph->color.a, 0.95f) << glyph->text;
  }
  // Joining the glyphs in order also catches a missing, extra or swapped letter, which the loop
  // alone would let through.
  EXPECT_EQ(word, LoadingStoryLogo::SecondWord);
}

}  // namespace
