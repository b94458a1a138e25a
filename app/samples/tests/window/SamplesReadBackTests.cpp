// What the stroke, flash, brush and lobby scenes draw, read back from the window's frame:
// a path lies where the finger went, a flash has the direction's colour, a brush line is
// wider where it was pressed harder, and each lobby marker's text stays in its zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/samples/SamplesApp.h"
#include "app/samples/tests/window/SceneLook.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/core/Transform.h"
#include "engine/font/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/WorldText.h"
#include "samples/input/gestures/SceneSupport.h"
#include "samples/input/strokes/StrokeScenes.h"

namespace SamplesLook {
namespace {

using engine::Color32;
using engine::Vector2;

class ReadBack : public ::testing::Test {
 public:
  Color32 At(int x, int y) const { return frame.pixels[static_cast<std::size_t>(y) * frame.width + x]; }
  Frame frame;

 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (!scratch_.Open("quorvel_samples_readback_", test)) GTEST_SKIP() << "no display";
  }
  void TearDown() override { scratch_.Close(); }

  // Plays `script` on the scene in a 1280 x 720 window for `frames` frames; `last` runs
  // after the last frame, `frame` holds its pixels. With `onlyLastDrawn` the window draws
  // that frame alone (as the look check draws only the frames it looks at).
  void Play(const std::string& scene, const Samples::SampleScript& script, int frames,
            const std::function<void(Samples::SampleContext&)>& last = {}, bool onlyLastDrawn = false) {
    const Samples::SampleCatalog catalog = Quorvel::SamplesApp::BuildCatalog();
    const Samples::SampleEntry* entry = catalog.Find(scene);
    ASSERT_NE(entry, nullptr);
    const std::filesystem::path shot = scratch_.Dir() / "frame.png";
    std::string error;
    const auto a = Quorvel::SamplesApp::Parse({"--scene", scene, "--frames", std::to_string(frames), "--screen",
                                               "1280x720", "--screenshot", shot.string()},
                                              error);
    ASSERT_TRUE(a) << error;
    int seen = 0;
    std::ostringstream out, err;
    const auto drawn = [&](int f) { return !onlyLastDrawn || f == frames; };
    const int code = Quorvel::SamplesApp::RunInWindow(
        *entry, *a, &script, nullptr, out, err, [&](Samples::SampleContext& ctx) {
          if (++seen == frames && last) last(ctx);
        },
        drawn);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    ASSERT_TRUE(frame.Load(shot));
    ASSERT_EQ(frame.width, 1280);
  }

 private:
  WindowScratch scratch_;
};

// The share of the points on the segment a→b (every 8 px) with a pixel of `colour` within
// `reach` px across the segment.
double ShareAlong(const ReadBack& t, Vector2 a, Vector2 b, const std::function<bool(Color32)>& colour, int reach = 4);

TEST_F(ReadBack, LineVisualizerDrawsThePathWhileDrawingAndTheFittedSegmentAfter) {
  const Vector2 from{400, 300}, to{880, 420};
  const auto white = [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  const auto green = [](Color32 p) { return p.g > 200 && p.r < 80 && p.b < 80; };
  // Two thirds of the way: the white path runs from the start to the finger, and no further.
  Play("LineVisualizer", Samples::SampleScript().Drag(from, to, 0.5f), 21);
  const Vector2 finger = from + (to - from) * (19.0f / 30.0f);
  EXPECT_GT(ShareAlong(*this, from + (to - from) * 0.05f, finger - (to - from) * 0.05f, white), 0.9);
  EXPECT_LT(ShareAlong(*this, to - (to - from) * 0.2f, to, white), 0.1);
  // Lifted: the fitted segment in the detected colour from end to end, the path gone.
  Play("LineVisualizer", Samples::SampleScript().Drag(from, to, 0.5f).Wait(0.1f), 40);
  EXPECT_GT(ShareAlong(*this, from + (to - from) * 0.05f, to - (to - from) * 0.05f, green), 0.9);
  EXPECT_LT(ShareAlong(*this, from, to, white), 0.1);
}

double ShareAlong(const ReadBack& t, Vector2 a, Vector2 b, const std::function<bool(Color32)>& colour, int reach) {
  const float length = Vector2::Distance(a, b);
  const int steps = std::max(1, static_cast<int>(length / 8.0f));
  const Vector2 across = Vector2(-(b.y - a.y), b.x - a.x) / std::max(length, 1.0f);
  int hits = 0;
  for (int i = 0; i <= steps; ++i) {
    const Vector2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    bool hit = false;
    for (int d = -reach; d <= reach && !hit; ++d) {
      const int x = static_cast<int>(std::lround(p.x + across.x * static_cast<float>(d)));
      const int y = static_cast<int>(std::lround(p.y + across.y * static_cast<float>(d)));
      hit = x >= 0 && y >= 0 && x < t.frame.width && y < t.frame.height && colour(t.At(x, y));
    }
    hits += hit ? 1 : 0;
  }
  return static_cast<double>(hits) / static_cast<double>(steps + 1);
}


// The flash's colour at its centre a few frames after a circle drawn each way: green for
// clockwise, blue for counter-clockwise (one stroke per run, so neither flash lingers).
TEST_F(ReadBack, BasicCircleFlashesTheDirectionsColour) {
  namespace S = CoreModules::InputManagerSystem::Examples::Strokes;
  struct Case {
    bool clockwise;
    const char* colour;
    std::function<bool(Color32)> is;
  };
  const Case cases[] = {
      {true, "green", [](Color32 p) { return p.g > 150 && p.r < 90 && p.b < 110; }},
      {false, "blue", [](Color32 p) { return p.b > 150 && p.r < 90 && p.g < 90; }},
  };
  for (const Case& c : cases) {
    const Samples::SampleScript script = S::DrawCircle({640, 360}, 150, c.clockwise).WaitFrames(3);
    Play("BasicCircle", script, script.FrameCount() + 1);
    const Color32 p = At(1160, 620);
    EXPECT_TRUE(c.is(p)) << (c.clockwise ? "clockwise" : "counter-clockwise") << " should flash " << c.colour << ", got "
                         << int(p.r) << "," << int(p.g) << "," << int(p.b);
  }
}

// The brush line's drawn thickness at a point of the pen's path: pixels of its dark ink
// across it, on the scene's light paper.
int Thickness(const ReadBack& t, int x, int y) {
  int n = 0;
  for (int dy = -30; dy <= 30; ++dy) {
    const Color32 p = t.At(x, y + dy);
    n += std::max({p.r, p.g, p.b}) < 110 ? 1 : 0;
  }
  return n;
}

TEST_F(ReadBack, StylusPressureBrushIsWiderWhereThePenPressedHarder) {
  namespace S = CoreModules::InputManagerSystem::Examples::Strokes;
  // The scene's pen path: 60 px steps from (430, 360), pressure 0, .25, .5, .75, 1, 1, .5, 0;
  // the brush smooths over the last three samples, so its points trail the pen: the light
  // end is at 430..460 px, full pressure at 610..670 px.
  Play("StylusPressureBrush", Samples::SampleScript().Then(S::PenPath(8)).WaitFrames(2), 14);
  const int light = Thickness(*this, 445, 361);
  const int hard = Thickness(*this, 640, 368);
  EXPECT_GT(light, 0) << "the line is drawn where the pen pressed lightly";
  EXPECT_GE(hard, light + 4) << "light " << light << " px, hard " << hard << " px";
  EXPECT_LT(hard, 30) << "a line, not the whole column dark";
}

// Four players join, each holding in their own zone: each marker's name lies inside that
// zone on the screen and is drawn there.
TEST_F(ReadBack, LobbyMarkersStayInsideTheirPlayersZones) {
  namespace G = CoreModules::InputManagerSystem::Examples::GestureScenes;
  Samples::SampleScript script;
  for (int slot = 0; slot < 4; ++slot) script.Then(G::ChordHold(G::LobbyFingers(slot), 1.7f)).Wait(0.1f);
  struct Marker {
    std::string name;
    engine::Rect rect;
  };
  std::vector<Marker> markers;
  Play("MultiPlayerLobby", script, script.FrameCount() + 1, [&](Samples::SampleContext& ctx) {
    const auto font = engine::Font::Default();
    ASSERT_TRUE(font);
    for (engine::WorldText* t : ctx.Runtime().FindAll<engine::WorldText>()) {
      const engine::Vector2 size = font->Layout(t->text).size * (t->characterSize * t->fontSize);
      const engine::Vector3 scale = t->Transform().lossyScale();
      const engine::Vector3 half(size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, 0.0f);
      const engine::Vector3 at = t->Transform().position();
      const engine::Vector3 lo = ctx.Camera().WorldToScreenPoint(at - half);
      const engine::Vector3 hi = ctx.Camera().WorldToScreenPoint(at + half);
      markers.push_back({t->text, engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y)});
    }
  });
  ASSERT_EQ(markers.size(), 4u);
  for (const Marker& m : markers) {
    const int slot = m.name.back() - '1';
    ASSERT_TRUE(slot >= 0 && slot < 4) << m.name;
    const engine::Rect zone = G::LobbyZone(slot);
    EXPECT_TRUE(m.rect.x >= zone.x && m.rect.y >= zone.y && m.rect.x + m.rect.width <= zone.x + zone.width &&
                m.rect.y + m.rect.height <= zone.y + zone.height)
        << m.name << " at " << m.rect.x << "," << m.rect.y << " " << m.rect.width << "x" << m.rect.height;
    EXPECT_GT(m.rect.width, 40.0f) << m.name << " is too small to read";
    // The name's glyphs: pixels brighter than the zone behind it.
    int lit = 0;
    for (int y = static_cast<int>(m.rect.y); y < static_cast<int>(m.rect.y + m.rect.height); ++y) {
      for (int x = static_cast<int>(m.rect.x); x < static_cast<int>(m.rect.x + m.rect.width); ++x) {
        const Color32 p = At(x, y);
        lit += std::max({p.r, p.g, p.b}) > 180 ? 1 : 0;
      }
    }
    EXPECT_GT(lit, 20) << m.name << " is not drawn";
  }
}

// A pressure gauge is drawn as full as the pressure: held at a quarter, its coloured part
// spans a quarter of its 400 px track; held at three quarters, three quarters of it.
TEST_F(ReadBack, APressureGaugeIsDrawnAsFullAsThePressure) {
  for (const float pressure : {0.25f, 0.75f}) {
    Samples::SampleScript script;
    script.Down(0, {640, 360}, 0.1f);
    // One press past the input's change step, then held there (creeping, so each frame is
    // a move the input reads).
    for (int i = 1; i <= 6; ++i) script.Move(0, {640.0f + 2.0f * static_cast<float>(i), 360}, pressure);
    Play("BasicPressureDemo", script, script.FrameCount() + 1);
    int lit = 0;  // the track (x 20..420, y 40..70) is dark; the filled part is green to red
    for (int x = 20; x < 420; ++x) {
      const Color32 p = At(x, 55);
      lit += std::max(p.r, p.g) > 150 ? 1 : 0;
    }
    EXPECT_NEAR(lit, 400.0f * pressure, 12.0f) << "at pressure " << pressure;
  }
}

// The immediate-mode panel's labels read white on the first frame the window draws, however
// many frames ran undrawn before it (the panel's title row: pixels 10..32 from the top).
TEST_F(ReadBack, TheImmediatePanelsLabelsReadOnTheFirstDrawnFrame) {
  for (const int frames : {1, 5}) {
    Samples::SampleScript idle;
    idle.WaitFrames(frames);
    Play("BasicScale", idle, frames, {}, true);
    int brightest = 0;
    for (int y = frame.height - 33; y < frame.height - 10; ++y) {
      for (int x = 10; x < 200; ++x) brightest = std::max<int>(brightest, std::min({At(x, y).r, At(x, y).g, At(x, y).b}));
    }
    EXPECT_GT(brightest, 200) << "the panel's title is not drawn white when frame " << frames << " is the first drawn";
  }
}

}  // namespace
}  // namespace SamplesLook
