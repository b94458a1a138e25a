/*
 * Covers two features: choosing and applying a camera and canvas layout for a screen size, and the
 * frame-rate overlay from sampling to drawing. The layout tests first check the lookup and
 * viewport arithmetic alone, then run the manager on real objects through a resolution change. The
 * overlay tests follow its data: frame times become statistics, statistics become text, colour and
 * a graph, and input toggles or moves the panel. Most use fixed numbers without a runtime; those
 * with touches or components step one and then poll or inspect. Screen size and stored preferences
 * are static state, so tests that touch them set or reset them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/devices/Screen.h"
#include "engine/input/Input.h"
#include "engine/storage/StoredPreferences.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasScaler.h"
#include "engine/ui/UiRect.h"
#include "ui/framework/fps/FpsLayoutSolver.h"
#include "ui/framework/fps/FpsOverlayPrefs.h"
#include "ui/framework/fps/FpsOverlayPresenter.h"
#include "ui/framework/fps/FpsRuntimeDragController.h"
#include "ui/framework/fps/FpsSampler.h"
#include "ui/framework/fps/FpsToggleInput.h"
#include "ui/framework/fps/ImguiFpsOverlayRenderer.h"
#include "ui/framework/fps/ShowFPS.h"
#include "ui/framework/layout/ScreenLayoutManager.h"

namespace {

using namespace Ultil::ScreenSetting;
using namespace Ultil::Fps;
using engine::Rect;
using engine::Vector2;

constexpr double Frame = 1.0 / 60.0;

// Builds an entry whose values the manager test recognises later: 0.3 arrives as the canvas
// scaler's match value and 6 as the camera's orthographic size.
ScreenLayoutSetting Entry(const char* name, int w, int h, float offsetY = 0) {
  return ScreenLayoutSetting(name, w, h, 0.2f, 0.3f, offsetY, 0, 0, 0, 0, 6.0f, {1080, 1920});
}

// ---- screen layout ------------------------------------------------------------------

TEST(ScreenLayoutTest, ExactResolutionThenTheNarrowestBandThenTheNearestAspect) {
  ScreenLayoutConfig config;
  ScreenLayoutSetting wide = Entry("wide", 1200, 1600);
  wide.SetAspectBand(0.4f, 0.7f);
  ScreenLayoutSetting narrow = Entry("narrow", 1000, 1800);
  narrow.SetAspectBand(0.5f, 0.6f);
  ScreenLayoutSetting twin = Entry("twin", 10, 18);
  twin.SetAspectBand(0.5f, 0.6f);
  ScreenLayoutSetting exact = Entry("exact", 1080, 1920);
  ScreenLayoutSetting square = Entry("square", 1000, 1000);
  // The order matters: narrow and twin have equally wide bands, so only their position decides
  // between them, and exact stands behind the bands to show that an exact size wins regardless of
  // position.
  config._settings = {wide, narrow, twin, exact, square};
  struct Case {
    int w, h;
    const char* expected;
  } cases[] = {
      {1080, 1920, "exact"},   // in both bands, but the exact entry comes first
      {900, 1600, "narrow"},   // 0.5625: the narrower band, the earlier of two equal ones
      {650, 1000, "wide"},     // only the wide band holds 0.65
      {1900, 1000, "square"},  // no band: nearest aspect
  };
  for (const Case& c : cases) {
    ScreenLayoutSetting got;
    ASSERT_TRUE(config.TryGetForScreen(c.w, c.h, got)) << c.expected;
    EXPECT_EQ(got._name, c.expected);
  }
}

TEST(ScreenLayoutTest, WithoutAMatchTheDefaultsApply) {
  ScreenLayoutConfig config;
  config._settings = {Entry("square", 1000, 1000)};
  // With the nearest-aspect fallback off, a screen that misses the entry's own aspect of 1 gets no
  // entry at all, where the previous test would have picked the closest one.
  config._useNearestAspect = false;
  ScreenLayoutSetting got;
  EXPECT_TRUE(config.TryGetForScreen(1004, 1000, got));   // within the 0.005 tolerance
  EXPECT_FALSE(config.TryGetForScreen(1010, 1000, got));  // 0.01 away
  const CameraLayoutData cam = config.GetCameraLayout(1011, 1000);
  EXPECT_FLOAT_EQ(cam.Padding, 0.1f);
  EXPECT_EQ(cam.OffsetY, 0.0f);
  EXPECT_FALSE(cam.HasBaseOrthoSize());
  const CanvasLayoutData canvas = config.GetCanvasLayout(1011, 1000, "HUD");
  EXPECT_EQ(canvas.MatchWidthOrHeight, 1.0f);
  EXPECT_FALSE(canvas.HasReferenceResolution());
  config._canvasOverrides = {{"HUD", 2.5f}};
  EXPECT_EQ(config.GetCanvasLayout(1011, 1000, "HUD").MatchWidthOrHeight, 1.0f);  // clamped
}

TEST(ScreenLayoutTest, LetterboxAndPillarboxViewports) {
  struct Case {
    float minAspect, maxAspect, screen;
    Rect expected;
  } cases[] = {
      {0.5f, 0, 0.45f, {0, 0.05f, 1, 0.9f}},
      {0, 0.6f, 0.75f, {0.1f, 0, 0.8f, 1}},
      {0.5f, 0.6f, 0.55f, {0, 0, 1, 1}},
      {0, 0, 0.45f, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    CameraLayoutData d;
    d.LetterboxMinAspect = c.minAspect;
    d.LetterboxMaxAspect = c.maxAspect;
    d.ScreenAspect = c.screen;
    const Rect v = CameraLayoutApplicator::ViewportFor(d);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(v.width, c.expected.width, 1e-5f);
    EXPECT_NEAR(v.height, c.expected.height, 1e-5f);
  }
}

TEST(ScreenLayoutTest, TheManagerAppliesOnceAtAChangeAndAgainTwoFramesLaterWithoutDrift) {
  engine::Runtime rt;
  engine::Screen::SetSize(900, 2000);  // 0.45
  engine::Object& camObject = engine::Object::Create("Camera");
  engine::Camera& cam = camObject.AddComponent<engine::Camera>();
  cam.orthographic = true;
  camObject.Transform().SetPosition({0, 3, -10});
  engine::Object& canvasObject = engine::Object::Create("HUD");
  canvasObject.AddComponent<engine::UiCanvas>();
  auto& scaler = canvasObject.AddComponent<engine::UiCanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  engine::Object& child = engine::Object::Create("Button", canvasObject.Transform());
  child.AddComponent<engine::UiRect>();
  auto config = std::make_shared<ScreenLayoutConfig>();
  config->_settings = {Entry("phone", 900, 2000, 1.5f)};
  config->_letterboxMinAspect = 0.5f;
  engine::Object& managerObject = engine::Object::Create("Layout");
  auto& manager = managerObject.AddComponent<ScreenLayoutManager>();
  manager._targetCamera = engine::HandleOf(cam);
  std::vector<std::pair<int, int>> applied;
  manager.LayoutApplied().Add([&](int w, int h) { applied.push_back({w, h}); });
  manager.Configure(config, true);
  EXPECT_NEAR(cam.rect.height, 0.9f, 1e-5f);
  EXPECT_NEAR(cam.rect.y, 0.05f, 1e-5f);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 6.0f);
  // The entry's offset is added to the authored height: 3 + 1.5 = 4.5.
  EXPECT_FLOAT_EQ(camObject.Transform().position().y, 4.5f);
  EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.3f);
  // The canvas's content now sits in its safe-area panel.
  ASSERT_EQ(canvasObject.Transform().Children().size(), 1u);
  engine::Object* panel = canvasObject.Transform().Children()[0];
  EXPECT_EQ(panel->Name(), "SafeArea");
  EXPECT_NE(panel->GetComponent<engine::SafeAreaFitter>(), nullptr);
  EXPECT_EQ(child.Transform().parent(), &panel->Transform());
  rt.Step(Frame);
  // Drops the notifications caused by Configure, so that only those following the rotation are
  // counted.
  applied.clear();
  engine::Screen::SetSize(2000, 900);  // rotated
  for (int i = 0; i < 4; ++i) rt.Step(Frame);
  ASSERT_EQ(applied.size(), 2u);
  // Returning to the first size must start again from the authored height of 3. Adding the offset
  // to the current position instead would move the camera further at every pass.
  manager.Apply(900, 2000);
  EXPECT_FLOAT_EQ(camObject.Transform().position().y, 4.5f);  // never accumulated
  EXPECT_EQ(canvasObject.Transform().Children().size(), 1u);  // the panel is reused
  engine::Screen::Reset();
}

// ---- frame-rate overlay -------------------------------------------------------------

TEST(FpsSamplerTest, SteadyFramesAHitchAndTheRingSize) {
  // 25 frames of 0.02 s fill the 0.5 s refresh interval, and Tick returns true on the frame that
  // refreshes the statistics. Before that frame Stats has no new result, hence the loop that stops
  // on it.
  FpsSampler s;
  s.Configure(120, 0.5f, true);
  bool refreshed = false;
  for (int i = 0; i < 25 && !refreshed; ++i) refreshed = s.Tick(0.02f);
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(s.Stats().Fps, 50);
  EXPECT_EQ(s.Stats().MinFps, 50);
  EXPECT_EQ(s.Stats().MaxFps, 50);
  std::string line;
  FpsOverlayPresenter::AppendOneDecimal(line, s.Stats().FrameMs);
  EXPECT_EQ(line, "20.0");
  // One frame of 80 ms is 12.5 frames per second, reported as 12. The empty loop then feeds steady
  // frames until the next refresh publishes the hitch.
  s.Tick(0.08f);
  while (!s.Tick(0.02f)) {
  }
  EXPECT_FLOAT_EQ(s.Stats().WorstFrameMs, 80.0f);
  EXPECT_EQ(s.Stats().MinFps, 12);
  // A frame of zero length has no rate to compute and must not trigger a refresh.
  EXPECT_FALSE(s.Tick(0.0f));
  s.Configure(0, 0.0f, true);  // one sample; refresh at most every 0.01 s
  EXPECT_TRUE(s.Tick(0.01f));
  s.Tick(0.005f);
  EXPECT_EQ(s.SampleCount(), 1);
  // With room for a single sample the 0.005 s frame has replaced the one before it, giving 1 /
  // 0.005 = 200. The negative index is clamped to a valid one.
  EXPECT_EQ(s.GetSampleFromOldest(-3), 200);
}

TEST(FpsPresenterTest, TextDecimalsAndTheColourRamp) {
  FpsOverlaySettings settings;
  // The values are the rate, the frame time in ms, the lowest and highest rate, and the worst
  // frame in ms. The last one does not appear in the text.
  EXPECT_EQ(FpsOverlayPresenter::Compose({60, 16.7f, 48, 61, 18}, settings), "FPS  60  (16.7 ms)\nLo 48  Hi 61");
  std::string d;
  FpsOverlayPresenter::AppendOneDecimal(d, 9.96f);
  // The second decimal is cut off; rounding would give 10.0.
  EXPECT_EQ(d, "9.9");
  // Compares red, green and blue with a small tolerance and ignores alpha.
  auto close = [](engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
  };
  const auto good = FpsOverlayPresenter::ColorGood, warn = FpsOverlayPresenter::ColorWarn, bad = FpsOverlayPresenter::ColorBad;
  EXPECT_TRUE(close(FpsOverlayPresenter::TargetColor(55, settings), good));
  EXPECT_TRUE(close(FpsOverlayPresenter::TargetColor(90, settings), good));
  // The ramp runs from bad at 0 through warn at 30 to good at 55. 15 is halfway through the first
  // part, and 42 lies (42 - 30) / (55 - 30) = 12 / 25 into the second.
  EXPECT_TRUE(close(FpsOverlayPresenter::TargetColor(15, settings), engine::Lerp(bad, warn, 0.5f)));
  EXPECT_TRUE(close(FpsOverlayPresenter::TargetColor(42, settings), engine::Lerp(warn, good, 12.0f / 25.0f)));
  settings._warningFps = 70;  // above good: acts as good
  // The warning limit is held down to 55, so the lower part spans 0 to 55 and the upper part has
  // no width.
  EXPECT_TRUE(close(FpsOverlayPresenter::TargetColor(27, settings), engine::Lerp(bad, warn, 27.0f / 55.0f)));
}

TEST(FpsPresenterTest, AHitchFlashesAndFadesWithin035Seconds) {
  FpsOverlaySettings settings;
  FpsOverlayPresenter p;
  p.Push({40, 25, 12, 60, 80}, settings);
  EXPECT_EQ(p.Flash(), 1.0f);
  // 20 ticks are 0.333 s, just inside the fade; the 21st reaches 0.35 s. Float rounding may leave
  // a tiny remainder there, so exact zero is expected only one tick later.
  for (int i = 0; i < 20; ++i) p.Tick(1.0f / 60.0f, true, settings);
  EXPECT_GT(p.Flash(), 0.0f);
  p.Tick(1.0f / 60.0f, true, settings);
  EXPECT_LT(p.Flash(), 1e-6f);  // 0.35 s after the hitch
  p.Tick(1.0f / 60.0f, true, settings);
  EXPECT_EQ(p.Flash(), 0.0f);
  p.Push({60, 16, 55, 61, 40}, settings);  // a worst frame under 50 ms does not flash
  EXPECT_EQ(p.Flash(), 0.0f);
}

class FpsInputTest : public ::testing::Test {
 protected:
  // The memory backend comes first, so that the deletion and all later writes stay away from real
  // stored preferences. Clearing it keeps a position saved by one test out of the next.
  void SetUp() override {
    engine::StoredPreferences::UseMemoryBackend();
    engine::StoredPreferences::DeleteAll();
  }
  void TearDown() override { engine::Screen::Reset(); }
  void Tap(Vector2 at, double gap) {
    engine::Input::Script().BeginTouch(finger, at);
    rt.Step(Frame);
    engine::Input::Script().EndTouch(finger++);
    rt.Step(gap);
  }
  engine::Runtime rt;
  int finger = 0;
};

TEST_F(FpsInputTest, ThreeQuickTapsToggleAndASlowOneRestartsTheCount) {
  FpsOverlaySettings settings;
  FpsToggleInput toggle;
  int toggles = 0;
  // Polls after the press and again after the release, because the toggle only sees the input
  // state of the current step. Skipping either poll would hide half of the tap from it.
  auto tap = [&](double gap) {
    engine::Input::Script().BeginTouch(finger, {500, 500});
    rt.Step(Frame);
    toggles += toggle.Poll(&settings, {});
    engine::Input::Script().EndTouch(finger++);
    rt.Step(gap);
    toggles += toggle.Poll(&settings, {});
  };
  tap(0.2);
  tap(0.2);
  tap(0.2);
  EXPECT_EQ(toggles, 1);
  tap(0.2);
  tap(0.6);  // too slow: the next tap counts as the first
  tap(0.2);
  tap(0.2);
  EXPECT_EQ(toggles, 1);
  tap(0.2);
  EXPECT_EQ(toggles, 2);
  // Taps on the blocked panel never count.
  for (int i = 0; i < 3; ++i) {
    // Touches measure y from the bottom, the blocked rectangle from the top. On a screen 1920 high
    // this touch is 20 below the top edge and so inside the rectangle.
    engine::Input::Script().BeginTouch(finger, {10, 1900});
    rt.Step(Frame);
    toggles += toggle.Poll(&settings, Rect(0, 0, 100, 100));
    engine::Input::Script().EndTouch(finger++);
    rt.Step(0.1);
  }
  EXPECT_EQ(toggles, 2);
}

TEST(FpsLayoutTest, PanelsSitAtTheirAnchorsOffsetsAndClamps) {
  FpsOverlaySettings settings;
  const Rect area(0, 0, 1080, 1920);
  // Stands in for real text measuring, so the expected sizes do not depend on a font. Size 22
  // gives 132 x 52.8.
  const FpsMeasure measure = [](int size) { return Vector2(6.0f * size, 2.4f * size); };
  FpsPanelRects r = FpsLayoutSolver::Solve(&settings, area, 1920, 1, measure);
  // Offsets are fractions of the area, here 15.12 and 19.2 pixels. With the bottom-right anchor
  // below, the same distances count inwards from the opposite edges.
  EXPECT_NEAR(r.Panel.x, 0.014f * 1080, 1e-3f);
  EXPECT_NEAR(r.Panel.y, 0.01f * 1920, 1e-3f);
  EXPECT_EQ(r.FontSize, 22);
  EXPECT_TRUE(r.HasGraph);
  settings.SetAnchor(FpsAnchor::BottomRight);
  r = FpsLayoutSolver::Solve(&settings, area, 1920, 1, measure);
  EXPECT_NEAR(1080 - (r.Panel.x + r.Panel.width), 0.014f * 1080, 1e-3f);
  EXPECT_NEAR(1920 - (r.Panel.y + r.Panel.height), 0.01f * 1920, 1e-3f);
  // Larger than the area: clamped to its size, at its top-left corner.
  const FpsMeasure huge = [](int) { return Vector2(5000, 5000); };
  r = FpsLayoutSolver::Solve(&settings, Rect(10, 20, 300, 200), 1920, 1, huge);
  EXPECT_EQ(r.Panel, Rect(10, 20, 300, 200));
  settings.SetSizeMode(FpsSizeMode::FixedRegion);
  // One percent of 400 x 300 would be 4 x 3 pixels; the panel is raised to its minimum of 16 on
  // each side.
  settings.SetRegionSize({0.01f, 0.01f});
  r = FpsLayoutSolver::Solve(&settings, Rect(0, 0, 400, 300), 300, 1, measure);
  EXPECT_EQ(r.Panel.width, 16.0f);
  EXPECT_EQ(r.Panel.height, 16.0f);
  // Too short for its graph: the text takes the whole inner height.
  settings.SetSizeMode(FpsSizeMode::AutoFitText);
  settings.SetAnchor(FpsAnchor::TopLeft);
  r = FpsLayoutSolver::Solve(&settings, Rect(0, 0, 400, 40), 1920, 1, measure);
  EXPECT_EQ(r.Panel.height, 40.0f);
  EXPECT_FALSE(r.HasGraph);
  // The 16 pixels are the padding, 8 above and 8 below the text, which leaves 24.
  EXPECT_FLOAT_EQ(r.Text.height, 40.0f - 16.0f);
}

// The finger grabs the panel 30 pixels right of and below its corner and keeps that distance, so
// letting go at (900, 1700) leaves the corner at (870, 1670). Snapping picks a new anchor and
// recomputes the offset from it; the panel itself must not jump.
TEST_F(FpsInputTest, ReleasingADragInTheLowerRightThirdSnapsAndStoresThePosition) {
  FpsOverlaySettings settings;
  settings._allowRuntimeDrag = true;
  const Rect area(0, 0, 1080, 1920);
  const Rect panel(20, 20, 200, 100);
  FpsRuntimeDragController drag;
  const float h = 1920;
  auto gui = [h](Vector2 p) { return Vector2(p.x, h - p.y); };  // GUI to screen
  engine::Input::Script().BeginTouch(7, gui({50, 50}));
  rt.Step(Frame);
  // Tick reports whether the placement changed. Grabbing the panel starts the drag but moves
  // nothing yet.
  EXPECT_FALSE(drag.Tick(&settings, FpsAnchor::TopLeft, area, panel, {0.014f, 0.01f}));
  EXPECT_TRUE(drag.IsDragging());
  engine::Input::Script().MoveTouch(7, gui({900, 1700}));
  rt.Step(Frame);
  EXPECT_TRUE(drag.Tick(&settings, FpsAnchor::TopLeft, area, panel, {0.014f, 0.01f}));
  engine::Input::Script().EndTouch(7);
  rt.Step(Frame);
  EXPECT_TRUE(drag.Tick(&settings, FpsAnchor::TopLeft, area, panel, {0.014f, 0.01f}));
  EXPECT_FALSE(drag.IsDragging());
  EXPECT_EQ(settings.Anchor(), FpsAnchor::BottomRight);
  // Solving the position again from the stored anchor and offset proves that the two belong
  // together. An offset still measured from the top left would put the panel elsewhere.
  const Rect placed = FpsLayoutSolver::PlacePanel(settings, area, 200, 100);
  EXPECT_NEAR(placed.x, 870, 1e-2f);  // where it was let go
  EXPECT_NEAR(placed.y, 1670, 1e-2f);
  FpsAnchor anchor;
  Vector2 offset;
  ASSERT_TRUE(FpsOverlayPrefs::TryLoad(FpsAnchor::TopLeft, {0.014f, 0.01f}, anchor, offset));
  EXPECT_EQ(anchor, FpsAnchor::BottomRight);
  EXPECT_NEAR(offset.x, settings.RegionOffset().x, 1e-5f);
}

TEST_F(FpsInputTest, AStoredPositionIsDroppedWhenItsAuthoredPlacementMovedByMoreThanTolerance) {
  struct Case {
    float authoredShift;
    bool applied;
  } cases[] = {{0.0004f, true}, {0.001f, false}};
  for (const Case& c : cases) {
    // The record holds the authored placement next to the user's own one. Saving inside the loop
    // matters because a rejected load deletes the key.
    FpsOverlayPrefs::Save(FpsAnchor::TopLeft, {0.014f, 0.01f}, FpsAnchor::MiddleCenter, {0.1f, 0.2f});
    FpsAnchor anchor;
    Vector2 offset;
    EXPECT_EQ(FpsOverlayPrefs::TryLoad(FpsAnchor::TopLeft, {0.014f + c.authoredShift, 0.01f}, anchor, offset), c.applied);
    EXPECT_EQ(engine::StoredPreferences::HasKey(FpsOverlayPrefs::Key), c.applied);
    // After a rejected load the outputs hold the authored placement, so a caller can use them
    // either way.
    EXPECT_EQ(anchor, c.applied ? FpsAnchor::MiddleCenter : FpsAnchor::TopLeft);
  }
  // A record has exactly six fields, all numeric: authored anchor, x and y, then the stored
  // anchor, x and y. Too few, too many or a non-number rejects it as a whole.
  const char* malformed[] = {"", "1;2;3", "0;0.014;0.01;x;0;0", "0;0.014;0.01;4;0;0;9"};
  for (const char* record : malformed) {
    engine::StoredPreferences::SetString(FpsOverlayPrefs::Key, record);
    FpsAnchor anchor;
    Vector2 offset;
    EXPECT_FALSE(FpsOverlayPrefs::TryLoad(FpsAnchor::TopLeft, {0.014f, 0.01f}, anchor, offset)) << record;
  }
  // Spaces around a number and exponent notation are accepted. An anchor beyond the last one is
  // limited to it and does not reject the record.
  engine::StoredPreferences::SetString(FpsOverlayPrefs::Key, " 0 ;0.014;0.01;12;0.5;1e-2");
  FpsAnchor anchor;
  Vector2 offset;
  ASSERT_TRUE(FpsOverlayPrefs::TryLoad(FpsAnchor::TopLeft, {0.014f, 0.01f}, anchor, offset));
  EXPECT_EQ(anchor, FpsAnchor::BottomRight);  // 12 loads as 8
  EXPECT_FLOAT_EQ(offset.y, 0.01f);
}

TEST(FpsRendererTest, TheGraphColoursItsBarsAndDrawsTheTargetLine) {
  FpsOverlaySettings settings;
  ImguiFpsOverlayRenderer renderer;
  renderer.RebuildGraph(FpsPreviewHistory::Instance(), settings);
  const auto& px = renderer.GraphPixels();
  // 64 columns by 24 rows, stored row by row with the foot of the bars in row 0, so index c alone
  // is the lowest pixel of column c.
  ASSERT_EQ(px.size(), 64u * 24u);
  EXPECT_EQ(px[0], engine::Color32(40, 220, 90, 210));  // the steady start is green
  // The dip near 70 % of the width is red.
  bool red = false;
  // Columns 40 to 49 span roughly 62 to 77 % of the width, enough to catch the dip without fixing
  // its exact column.
  for (int c = 40; c < 50; ++c) red |= px[static_cast<std::size_t>(c)] == engine::Color32(255, 70, 60, 230);
  EXPECT_TRUE(red);
  // good 55, top 1.2 x 55 = 66: the line sits on row round(55 / 66 x 24) - 1 = 19.
  bool line = false;
  for (int c = 0; c < 64; ++c) line |= px[static_cast<std::size_t>(19 * 64 + c)] == engine::Color32(255, 255, 255, 60);
  EXPECT_TRUE(line);
  const std::vector<std::uint8_t> round = ImguiFpsOverlayRenderer::RoundedAlpha(4);
  // Radius 4 gives a square of 2 x 4 + 2 = 10 pixels a side. Index 55 is row 5, column 5.
  ASSERT_EQ(round.size(), 100u);
  EXPECT_LT(round[0], 128);     // the corner is cut
  EXPECT_EQ(round[55], 255);    // the middle is solid
  EXPECT_TRUE(ImguiFpsOverlayRenderer::RoundedAlpha(0).empty());
}

TEST(ShowFpsTest, ShippedBuildsSwitchTheOverlayOffAndASecondOverlayGoes) {
  engine::Runtime rt;
  engine::Object& a = engine::Object::Create("FPS");
  // Handles are used because overlays may be destroyed while the test runs; a handle can still be
  // asked whether its object lives.
  const engine::Handle<ShowFPS> first = engine::HandleOf(a.AddComponent<ShowFPS>());
  EXPECT_EQ(first->Enabled(), !ShowFPS::ShippedBuild());
  // The rest needs a running overlay, which a shipped build switches off.
  if (ShowFPS::ShippedBuild()) return;
  EXPECT_EQ(ShowFPS::Persistent(), first.Get());
  engine::Object& b = engine::Object::Create("FPS");
  const engine::Handle<engine::Object> second = b.GetHandle();
  b.AddComponent<ShowFPS>();
  // The duplicate goes together with its whole object, and the step lets that removal finish. The
  // first overlay must remain the persistent one.
  rt.Step(Frame);
  EXPECT_FALSE(second.IsAlive());
  ASSERT_TRUE(first.IsAlive());
  EXPECT_EQ(ShowFPS::Persistent(), first.Get());
  EXPECT_TRUE(first->IsVisible());
  // 40 frames are about 0.67 s, long enough for the sampler to publish a first result.
  for (int i = 0; i < 40; ++i) rt.Step(Frame);
  EXPECT_EQ(first->CurrentFps(), 60);
  EXPECT_NE(first->Presenter().Text().find("FPS  60"), std::string::npos);
}

}  // namespace
