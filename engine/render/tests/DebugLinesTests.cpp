// The debug-line recorder headless: what each call records, how long lines live (unscaled
// frames), and what bad input leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/DebugLines.h"

namespace engine {
namespace {

// Line times are checked against this frame length, so the expected frame counts below hold only
// for 60 frames a second.
constexpr double Frame = 1.0 / 60.0;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct LifeCase {
  // Used only in failure messages, so unlike a gtest parameter name it may hold spaces.
  const char* name;
  float duration;
  float timeScale;
  // For 0.09 s: 0.09 x 60 = 5.4 frames, so the line is still alive after five and gone after the
  // sixth. A duration of 0.1 s would fall right on the six-frame edge, where rounding could
  // decide.
  int framesShown;  // frames drawn with the line in them
};

TEST(DebugLinesTest, ALineLivesItsDurationInUnscaledFrames) {
  const LifeCase cases[] = {
      {"zero: the next frame only", 0.0f, 1.0f, 1},
      {"negative reads as zero", -1.0f, 1.0f, 1},
      {"not a number reads as zero", NaN, 1.0f, 1},
      {"about a tenth of a second", 0.09f, 1.0f, 6},
      {"the same while the game is paused", 0.09f, 0.0f, 6},
      {"the same in slow motion", 0.09f, 0.25f, 6},
  };
  for (const LifeCase& c : cases) {
    // Each row has its own runtime and with it its own recorder, so the count of 1 below is this
    // row's line alone.
    Runtime rt;
    Time::SetTimeScale(c.timeScale);
    rt.Step(Frame);
    DebugLines::Current().DrawLine(Vector3(0, 0, 0), Vector3(1, 0, 0), Color::red(), c.duration);
    EXPECT_EQ(DebugLines::Current().Count(), 1u) << c.name;
    int shown = 0;
    // The limit of 100 turns a line that fails to expire into a failed count and not an endless
    // loop.
    for (int i = 0; i < 100 && DebugLines::Current().Count() > 0; ++i) {
      rt.Step(Frame);  // the frame draws it, then its time is checked
      ++shown;
    }
    EXPECT_EQ(shown, c.framesShown) << c.name;
  }
}

// Every shape is stored as plain from/to segments in the order drawn, which is why the checks can
// address them by index.
TEST(DebugLinesTest, LinesRaysAndSpheresRecordTheirSegments) {
  Runtime rt;
  DebugLines& lines = DebugLines::Current();
  EXPECT_EQ(&lines, &DebugLines::Current()) << "one recorder per runtime";

  lines.DrawLine(Vector3(1, 2, 3), Vector3(4, 5, 6), Color::green(), 1.0f);
  lines.DrawRay(Vector3(1, 1, 1), Vector3(0, 2, 0), Color(0.2f, 0.4f, 0.6f, 0.5f));
  ASSERT_EQ(lines.Count(), 2u);
  EXPECT_EQ(lines.Lines()[0].from, Vector3(1, 2, 3));
  EXPECT_EQ(lines.Lines()[0].to, Vector3(4, 5, 6));
  EXPECT_EQ(lines.Lines()[0].color, Color::green());
  EXPECT_EQ(lines.Lines()[1].to, Vector3(1, 3, 1)) << "a ray ends at origin + direction";
  EXPECT_EQ(lines.Lines()[1].color, Color(0.2f, 0.4f, 0.6f, 0.5f));

  lines.Clear();
  const Vector3 centre(2, -1, 5);
  lines.DrawWireSphere(centre, 1.5f, Color::white(), 0.0f, 12);
  // The last argument is segments per circle, so indices 0-11, 12-23 and 24-35 are one circle
  // each.
  ASSERT_EQ(lines.Count(), 36u) << "three circles of 12";
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const DebugLines::Line& l = lines.Lines()[i];
    EXPECT_NEAR(Vector3(l.from - centre).magnitude(), 1.5f, 1e-4f);
    EXPECT_NEAR(Vector3(l.to - centre).magnitude(), 1.5f, 1e-4f);
    // Index 11 of a circle is its last segment: the next entry starts another circle, and after
    // entry 35 there is none.
    if (i % 12 != 11) {
      EXPECT_EQ(l.to, lines.Lines()[i + 1].from) << "segments join";
    }
  }
  for (int circle = 0; circle < 3; ++circle) {
    // The closing point is compared with a tolerance, since it need not match the first one bit
    // for bit.
    const auto first = lines.Lines()[circle * 12].from, last = lines.Lines()[circle * 12 + 11].to;
    EXPECT_NEAR(Vector3(first - last).magnitude(), 0.0f, 1e-4f) << "circle " << circle << " closes";
  }
  // Each circle lies in one axis plane through the centre.
  for (int i = 0; i < 12; ++i) {
    // The first circle keeps z fixed, the second x and the third y.
    EXPECT_NEAR(lines.Lines()[i].from.z, centre.z, 1e-5f);
    EXPECT_NEAR(lines.Lines()[12 + i].from.x, centre.x, 1e-5f);
    EXPECT_NEAR(lines.Lines()[24 + i].from.y, centre.y, 1e-5f);
  }

  lines.Clear();
  // One segment is raised to three, giving 3 x 3 = 9 lines.
  lines.DrawWireSphere(centre, -2.0f, Color::white(), 0.0f, 1);
  ASSERT_EQ(lines.Count(), 9u) << "at least three segments a circle";
  EXPECT_NEAR(Vector3(lines.Lines()[0].from - centre).magnitude(), 2.0f, 1e-4f) << "a negative radius reads as its size";
}

// Bad geometry drops the whole call, while a bad colour only loses the colour.
TEST(DebugLinesTest, BadInputIsLeftOutWithAWarning) {
  Runtime rt;
  DebugLines& lines = DebugLines::Current();
  LogCapture log;
  lines.DrawLine(Vector3(NaN, 0, 0), Vector3(1, 0, 0));
  // The origin is fine here, but an infinite direction gives an infinite end point, which is
  // refused as well.
  lines.DrawRay(Vector3(0, 0, 0), Vector3(0, std::numeric_limits<float>::infinity(), 0));
  lines.DrawWireSphere(Vector3(0, 0, 0), NaN);
  EXPECT_EQ(lines.Count(), 0u);
  // One warning per call: the sphere counts once, not once per segment it would have had.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);

  lines.DrawLine(Vector3(0, 0, 0), Vector3(1, 0, 0), Color(NaN, 0, 0, 1));
  ASSERT_EQ(lines.Count(), 1u);
  EXPECT_EQ(lines.Lines()[0].color, Color::white()) << "a colour that is not a number draws white";

  // A recorder filled to its cap refuses more, warning once, and takes lines again once
  // some expire.
  lines.Clear();
  // The warnings from the bad input above would otherwise be included in the count below.
  log.Clear();
  // Ten lines more than fit: all ten are refused, with one warning for the lot.
  for (std::size_t i = 0; i < DebugLines::MaxLines + 10; ++i) lines.DrawLine(Vector3(0, 0, 0), Vector3(1, 1, 1));
  EXPECT_EQ(lines.Count(), DebugLines::MaxLines);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  // These lines were given no duration, so a single frame expires them all and frees the recorder.
  rt.Step(Frame);
  EXPECT_EQ(lines.Count(), 0u);
  lines.DrawLine(Vector3(0, 0, 0), Vector3(1, 1, 1));
  EXPECT_EQ(lines.Count(), 1u);
}

}  // namespace
}  // namespace engine
