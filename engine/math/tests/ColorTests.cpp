/*
 * Checks colour conversions to and from HSV, HTML text and bytes, together with interpolation.
 * Results in floating point go through a shared per-channel comparison with a small tolerance,
 * while text and byte results must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace {

using engine::Color;

void ExpectColorNear(const Color& a, const Color& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, tolerance);
  EXPECT_NEAR(a.g, b.g, tolerance);
  EXPECT_NEAR(a.b, b.b, tolerance);
  EXPECT_NEAR(a.a, b.a, tolerance);
}

TEST(Color, HsvRoundTripsAndIsNotClamped) {
  // The grey has no saturation and so no hue of its own, yet it must still survive the round trip.
  const Color cases[] = {Color::red(), Color::yellow(), Color(0.2f, 0.4f, 0.9f), Color(0.5f, 0.5f, 0.5f),
                         Color(0.9f, 0.1f, 0.6f)};
  for (const Color& c : cases) {
    float h, s, v;
    engine::RgbToHsv(c, h, s, v);
    EXPECT_GE(h, 0.0f);
    // Hue 1 is the same colour as hue 0, so the range excludes it.
    EXPECT_LT(h, 1.0f);
    ExpectColorNear(engine::HsvToRgb(h, s, v), c);
  }
  ExpectColorNear(engine::HsvToRgb(0, 1, 2), Color(2, 0, 0));         // value above 1 kept
  ExpectColorNear(engine::HsvToRgb(1.0f / 3, 1, 1), Color::green());
  ExpectColorNear(engine::HsvToRgb(4.0f / 3, 1, 1), Color::green());  // hue wraps
}

TEST(Color, HtmlTextBothWays) {
  EXPECT_EQ(engine::ToHtml(Color::yellow()), "#FFEB04");
  // Channels are clamped before conversion: 2 becomes FF and -1 becomes 00. Half gives 0.5 * 255 =
  // 127.5, which rounds up to 128, hex 80.
  EXPECT_EQ(engine::ToHtml(Color(2, -1, 0.5f)), "#FF0080");
  EXPECT_EQ(engine::ToHtmlWithAlpha(Color(0, 0, 0, 0.5f)), "#00000080");
  struct Case {
    const char* text;
    bool ok;
    Color color;
  } cases[] = {
      {"#FFEB04", true, Color::yellow()},
      {"#ffeb04", true, Color::yellow()},
      {"#f00", true, Color::red()},
      {"#00FF0080", true, Color(0, 1, 0, 128 / 255.0f)},
      {"FFEB04", false, {}},
      {"#FFEB0", false, {}},
      {"#GG0000", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    // The nines are a marker no valid text produces, so a failed parse is also shown to leave the
    // output untouched.
    Color out(9, 9, 9, 9);
    EXPECT_EQ(engine::TryParseHtml(c.text, out), c.ok) << c.text;
    ExpectColorNear(out, c.ok ? c.color : Color(9, 9, 9, 9));
  }
}

TEST(Color, BytesAndLerp) {
  EXPECT_EQ(engine::Color32(Color(1, 0.5f, -3, 7)), engine::Color32(255, 128, 0, 255));
  ExpectColorNear(engine::Lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
  // A t of 3 is held at 1 and gives the end colour.
  ExpectColorNear(engine::Lerp(Color::black(), Color::white(), 3), Color::white());
}

}  // namespace
