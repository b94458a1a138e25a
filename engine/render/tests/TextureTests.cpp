/*
 * Builds small textures with known pixels, pushes them through PNG encoding, loading, clearing and
 * readback, and checks the bytes that come out. Expectations are exact 8-bit values, so rounding,
 * channel loss and row order all count. Tests about bad input create a LogCapture before the calls
 * they provoke, because its counts are part of the expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct PngCase {
  const char* name;
  int width, height;
  TextureFormat format;
};

class PngRoundTrip : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngRoundTrip, KeepsSizePixelsAndOrientation) {
  const PngCase& c = GetParam();
  Texture2D source(c.width, c.height, c.format);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      // Red follows the column and green the row, so a flip or a swap of axes changes the bytes.
      // Dividing by the size keeps the ramp below 1: at width 37 the last column is 36/37, about
      // 248 of 255, which leaves 255 to mark the corner set below.
      source.SetPixel(x, y, Color(static_cast<float>(x) / static_cast<float>(c.width), static_cast<float>(y) / static_cast<float>(c.height), 0.25f, 0.5f));
    }
  }
  source.SetPixel(0, 0, Color::red());  // bottom-left stays bottom-left
  const std::vector<std::uint8_t> png = source.EncodeToPng();
  // Must be an ASSERT: the next line indexes the buffer, and a PNG signature alone takes 8 bytes.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');

  Texture2D loaded(1, 1);
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(loaded.Width(), c.width);
  EXPECT_EQ(loaded.Height(), c.height);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      const Color32 a = source.GetPixel32(x, y), b = loaded.GetPixel32(x, y);
      ASSERT_EQ(a.r, b.r) << x << "," << y;
      if (c.format == TextureFormat::R8) {
        ASSERT_EQ(b.g, b.r);  // grey comes back in every channel
        continue;
      }
      ASSERT_EQ(a, b) << x << "," << y;
    }
  }
  EXPECT_EQ(loaded.GetPixel32(0, 0).r, 255);
}

// The lambda's result becomes part of each test name, so case names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PngRoundTrip,
                         ::testing::Values(PngCase{"one_pixel", 1, 1, TextureFormat::RGBA32},
                                           PngCase{"wide_rgba", 37, 5, TextureFormat::RGBA32},
                                           PngCase{"tall_rgb", 4, 33, TextureFormat::RGB24},
                                           PngCase{"single_channel", 16, 16, TextureFormat::R8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Png, BrokenDataIsRefusedAndTheTextureKept) {
  Texture2D t(2, 3);
  t.SetPixel(1, 1, Color::green());
  std::vector<std::uint8_t> png = t.EncodeToPng();
  LogCapture log;
  // Empty, shorter than a PNG signature, and cut off halfway, where the signature is still intact.
  const std::vector<std::vector<std::uint8_t>> bad = {
      {}, {1, 2, 3, 4}, std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))};
  for (const auto& data : bad) {
    // 5 × 5 differs from the encoded 2 × 3, so a size taken from the truncated image would show.
    Texture2D target(5, 5);
    target.SetPixel(0, 0, Color::blue());
    EXPECT_FALSE(target.LoadImage(data));
    EXPECT_EQ(target.Width(), 5);
    EXPECT_EQ(target.GetPixel32(0, 0), Color32(0, 0, 255, 255));
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), bad.size());
  std::vector<Color32> pixels(3);
  EXPECT_TRUE(Png::Encode(2, 2, pixels).empty());  // wrong count
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(RenderTextures, KeepTheirFormatAndReadBackClipped) {
  RenderTexture rt(4, 4, 24, RenderTextureFormat::R8);
  EXPECT_EQ(rt.Width(), 4);
  EXPECT_EQ(rt.DepthBits(), 24);
  rt.Clear(Color(0.5f, 0.9f, 0.9f, 0.1f));
  // 0.5 × 255 = 127.5 is stored as 128; the missing channels read as 0 and alpha as 1.
  EXPECT_EQ(rt.GetPixel(2, 2), Color(128.0f / 255.0f, 0, 0, 1));  // one byte of red
  rt.SetPixel(3, 3, Color::white());
  rt.SetPixel(9, 9, Color::white());  // outside: ignored

  Texture2D t(3, 3);
  const auto before = t.Revision();
  // The rectangle covers 2 to 5 on each axis, clipped to 2 and 3. With the offset of 1, source (2,
  // 2) lands on (1, 1) and the white (3, 3) on (2, 2), while (0, 0) stays untouched.
  t.ReadPixels(rt, Rect(2, 2, 4, 4), 1, 1);  // only a 2 × 2 corner overlaps
  EXPECT_GT(t.Revision(), before);
  EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0, 0));
  EXPECT_EQ(t.GetPixel32(1, 1), Color32(128, 0, 0, 255));
  EXPECT_EQ(t.GetPixel32(2, 2), Color32(255, 0, 0, 255));

  // Zero and negative sizes are raised to 1.
  RenderTexture wide(0, -3);
  EXPECT_EQ(wide.Width(), 1);
  EXPECT_EQ(wide.Height(), 1);
}

TEST(Textures, PixelWritesValidateTheirSize) {
  LogCapture log;
  Texture2D t(2, 2, TextureFormat::RGB24);
  EXPECT_EQ(t.GetPixel32(0, 0).a, 255);
  const std::vector<Color32> three(3);
  t.SetPixels32(three);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  // Alpha 0 goes in, yet RGB24 stores none, so it reads back as 255.
  const std::vector<Color> four(4, Color(1, 0, 0, 0));
  t.SetPixels(four);
  EXPECT_EQ(t.GetPixel32(1, 1), Color32(255, 0, 0, 255));
  // On a 2 × 2 texture x = -5 becomes 0 and y = 99 becomes 1.
  EXPECT_EQ(t.GetPixel32(-5, 99), t.GetPixel32(0, 1));  // reads clamp to the edge
}

}  // namespace
}  // namespace engine
