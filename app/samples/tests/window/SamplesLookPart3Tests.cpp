// The regions, interaction and handling scenes in a window, looked at as a person would
// (SceneLook.h), and frames read back: a thrown ball found along its flight, the zone
// counter's panel where it is drawn and each zone's count changing on it.
#include <functional>
#include <map>
#include <set>

#include "app/samples/tests/window/SceneLook.h"
#include "engine/camera/Camera.h"
#include "samples/input/harness/SampleContext.h"
#include "samples/input/harness/SampleLook.h"
#include "samples/input/regions/RegionSamples.h"

namespace SamplesLook {

// Its own fixture, so the look check's test lives once in this binary.
class FamilyLook : public SceneLook {};

TEST_P(FamilyLook, ShowsWhatItDrives) { LookAtScene(); }

INSTANTIATE_TEST_SUITE_P(Regions, FamilyLook, ScenesOf("regions"), SceneName);
INSTANTIATE_TEST_SUITE_P(Interaction, FamilyLook, ScenesOf("interaction"), SceneName);
INSTANTIATE_TEST_SUITE_P(Handling, FamilyLook, ScenesOf("handling"), SceneName);

namespace {

// One windowed run of a scene: `script` for `frames` frames, the last frame read back, and
// `atEnd` called on the scene after that frame.
class ReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (!scratch_.Open("quorvel_samples_readback_", test)) GTEST_SKIP() << "no display";
  }
  void TearDown() override { scratch_.Close(); }

  Frame Run(const std::string& scene, const Samples::SampleScript& script, int frames,
            const std::function<void(Samples::SampleContext&)>& atEnd) {
    const Samples::SampleCatalog catalog = Quorvel::SamplesApp::BuildCatalog();
    const Samples::SampleEntry* entry = catalog.Find(scene);
    EXPECT_NE(entry, nullptr) << scene;
    Frame f;
    if (!entry) return f;
    const std::filesystem::path shot = scratch_.Dir() / ("frame" + std::to_string(++runs_) + ".png");
    std::string error;
    const auto a = Quorvel::SamplesApp::Parse(
        {"--scene", scene, "--frames", std::to_string(frames), "--screenshot", shot.string()}, error);
    EXPECT_TRUE(a) << error;
    if (!a) return f;
    int seen = 0;
    std::ostringstream out, err;
    const int code = Quorvel::SamplesApp::RunInWindow(*entry, *a, &script, nullptr, out, err, [&](Samples::SampleContext& ctx) {
      if (++seen == frames) atEnd(ctx);
    });
    EXPECT_EQ(code, 0) << out.str() << err.str();
    EXPECT_TRUE(f.Load(shot)) << shot;
    return f;
  }

 private:
  WindowScratch scratch_;
  int runs_ = 0;
};

engine::Color32 At(const Frame& f, int x, int yFromBottom) {
  return f.pixels[static_cast<std::size_t>(yFromBottom) * static_cast<std::size_t>(f.width) + static_cast<std::size_t>(x)];
}

bool Inside(const Frame& f, engine::Vector2 p) { return p.x >= 0 && p.y >= 0 && p.x < f.width && p.y < f.height; }

// Whether a pixel near `centre` (bottom-up pixels) shows the projectile's orange, lit or in shade.
bool OrangeNear(const Frame& f, engine::Vector2 centre, int reach) {
  for (int y = static_cast<int>(centre.y) - reach; y <= static_cast<int>(centre.y) + reach; ++y) {
    for (int x = static_cast<int>(centre.x) - reach; x <= static_cast<int>(centre.x) + reach; ++x) {
      if (x < 0 || y < 0 || x >= f.width || y >= f.height) continue;
      const engine::Color32 c = At(f, x, y);
      if (c.r > 120 && c.r > c.g + 40 && c.g > c.b + 30) return true;
    }
  }
  return false;
}

TEST_F(ReadBack, TheFlickedBallIsSeenAlongItsFlight) {
  // The ball floats at the centre until flicked upward; then it rises and falls.
  const engine::Vector2 c(640, 360);
  Samples::SampleScript script;
  script.Flick(c, c + engine::Vector2(0, 150), 0.1f).Wait(1.0f);
  std::vector<engine::Vector2> seenAt;
  std::vector<Frame> frames;
  for (int n : {12, 18}) {
    engine::Vector2 at;
    frames.push_back(Run("BasketballThrow", script, n, [&](Samples::SampleContext& ctx) {
      engine::Object* ball = ctx.Runtime().FindByName("Ball");
      ASSERT_NE(ball, nullptr);
      const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(ball->Transform().position());
      at = {s.x, s.y};
    }));
    seenAt.push_back(at);
  }
  ASSERT_EQ(frames.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_FALSE(frames[i].pixels.empty());
    EXPECT_TRUE(Inside(frames[i], seenAt[i])) << "the ball is off the screen at read-back " << i;
    EXPECT_TRUE(OrangeNear(frames[i], seenAt[i], 6)) << "no ball drawn at (" << seenAt[i].x << ", " << seenAt[i].y << ") in frame " << i;
  }
  EXPECT_GT(engine::Vector2::Distance(seenAt[0], seenAt[1]), 30.0f) << "the ball did not move between the two frames";
  // Where it was first, the second frame no longer shows it.
  EXPECT_FALSE(OrangeNear(frames[1], seenAt[0], 2)) << "the ball is still drawn where it was";
}

// The zone panel's rows, in GUI pixels from the top: the zones' count lines start at 90, 25 apart.
constexpr int PanelLeft = 10, PanelRight = 410, PanelTop = 10, RowTop = 90, RowStep = 25;
const std::vector<std::string> Zones = {"LeftZone", "RightZone", "TopZone", "BottomZone", "CenterZone"};

// The pixels of a panel row (GUI y from the top), left to right.
std::vector<engine::Color32> Row(const Frame& f, int top) {
  std::vector<engine::Color32> out;
  for (int y = top; y < top + RowStep; ++y) {
    for (int x = PanelLeft + 10; x < PanelRight - 10; ++x) out.push_back(At(f, x, f.height - 1 - y));
  }
  return out;
}

int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

TEST_F(ReadBack, TheZonePanelIsDrawnAndEachTouchedZoneCountsOnIt) {
  const auto counts = [](std::map<std::string, int>& into) {
    return [&into](Samples::SampleContext& ctx) {
      const auto* s = ctx.Runtime().FindFirst<CoreModules::InputManagerSystem::Examples::BasicRegionExample>();
      ASSERT_NE(s, nullptr);
      for (const std::string& z : Zones) into[z] = s->GetFingerCountInRegion(z);
    };
  };
  std::map<std::string, int> before;
  Samples::SampleScript idle;
  idle.WaitFrames(3);
  const Frame still = Run("RegionZoneCounter", idle, idle.FrameCount() + 1, counts(before));
  ASSERT_FALSE(still.pixels.empty());
  // The panel: its box darkens what is behind it, up to its right edge and no further.
  for (int y : {200, 230}) {
    const int gy = still.height - 1 - y;
    EXPECT_LT(Brightness(At(still, PanelRight - 6, gy)) + 20, Brightness(At(still, PanelRight + 6, gy)))
        << "no panel box at its right edge, row " << y;
  }
  EXPECT_NE(Row(still, PanelTop + 5), Row(still, RowTop + 5 * RowStep + 40)) << "the panel's title row is empty";

  struct Touch {
    engine::Vector2 at;  // fractions of the screen, y up
    std::set<std::string> zones;
  };
  const Touch touches[] = {
      {{0.25f, 0.5f}, {"LeftZone"}},
      {{0.75f, 0.6f}, {"RightZone"}},
      {{0.1f, 0.9f}, {"LeftZone", "TopZone"}},
      {{0.9f, 0.1f}, {"RightZone", "BottomZone"}},
      {{0.5f, 0.5f}, {"RightZone", "CenterZone"}},
  };
  for (const Touch& t : touches) {
    SCOPED_TRACE(::testing::Message() << "a finger at (" << t.at.x << ", " << t.at.y << ")");
    std::map<std::string, int> after;
    Samples::SampleScript press;
    press.Down(0, {t.at.x * static_cast<float>(still.width), t.at.y * static_cast<float>(still.height)}).WaitFrames(3);
    const Frame touched = Run("RegionZoneCounter", press, press.FrameCount() + 1, counts(after));
    ASSERT_EQ(touched.width, still.width);
    for (std::size_t i = 0; i < Zones.size(); ++i) {
      const bool in = t.zones.count(Zones[i]) > 0;
      EXPECT_EQ(after[Zones[i]], before[Zones[i]] + (in ? 1 : 0)) << Zones[i];
      const int top = RowTop + static_cast<int>(i) * RowStep;
      if (in) {
        EXPECT_NE(Row(still, top), Row(touched, top)) << Zones[i] << "'s count line did not change on screen";
      } else {
        EXPECT_EQ(Row(still, top), Row(touched, top)) << Zones[i] << "'s count line changed without a finger in it";
      }
    }
  }
}

}  // namespace

}  // namespace SamplesLook
