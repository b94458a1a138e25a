/*
 * Checks fonts against real faces installed on the system, from rasterising and layout to distance
 * fields, colour glyphs and a failed load. The helpers turn glyph rectangles back into atlas
 * pixels, so tests look at what was drawn as well as the metrics. The default face is shared
 * within the process and its atlases keep filling, so tests find glyphs through their uv rather
 * than at fixed positions.
 */
#include <gtest/gtest.h>

#include "engine/font/Font.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Adds a test failure naming the expected path; callers still need ASSERT_TRUE to stop before
// using a null font.
std::shared_ptr<Font> Face() {
  auto font = Font::Default();
  if (!font) ADD_FAILURE() << "the default face is missing: " << Font::DefaultPath();
  return font;
}

// Counts pixels more than half covered. The atlas side is 1024, a power of two, so pixel 33 stored
// as 33 / 1024 scales back to exactly 33 and the casts lose nothing.
int CoveredPixels(const Texture2D& atlas, const Rect& uv) {
  const int x0 = static_cast<int>(uv.x * atlas.Width()), y0 = static_cast<int>(uv.y * atlas.Height());
  const int w = static_cast<int>(uv.width * atlas.Width()), h = static_cast<int>(uv.height * atlas.Height());
  int covered = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) covered += atlas.GetPixel32(x, y).r > 128 ? 1 : 0;
  return covered;
}

TEST(FontTest, GlyphsAreRasterisedIntoTheAtlasAndLaidOutAlongTheBaseline) {
  auto font = Face();
  ASSERT_TRUE(font);
  const TextLayout layout = font->Layout("Hi");
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_EQ(layout.lineCount, 1);
  const GlyphQuad& h = layout.glyphs[0];
  const GlyphQuad& i = layout.glyphs[1];
  EXPECT_GT(i.rect.x, h.rect.x + h.rect.width * 0.5f);      // pen moved right
  EXPECT_NEAR(h.rect.y, 0.0f, 0.05f);                       // H sits on the baseline
  EXPECT_GT(h.rect.height, 0.5f);                           // a capital is most of an em
  EXPECT_LT(h.rect.height, 1.0f);
  EXPECT_GT(CoveredPixels(*font->Atlas(), h.uv), 50);       // its pixels are in the atlas
  // Layout adds plain advances with no kerning, so the width is their sum.
  EXPECT_NEAR(layout.size.x, font->Advance(U'H') + font->Advance(U'i'), 1e-4f);
}

TEST(FontTest, NewLinesStackDownwardsAndSpacesTakeRoomWithoutQuads) {
  auto font = Face();
  ASSERT_TRUE(font);
  const TextLayout layout = font->Layout("A B\nC");
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.lineCount, 2);
  // Quad 2 is the C, as the space made none; its baseline is one line height below zero.
  EXPECT_NEAR(layout.glyphs[2].rect.y, -font->LineHeight(), 0.05f);
  EXPECT_NEAR(layout.size.y, 2 * font->LineHeight(), 1e-4f);
  EXPECT_GT(font->Advance(U' '), 0.1f);
}

TEST(FontTest, InvalidBytesAndNonLatinTextStillDraw) {
  auto font = Face();
  ASSERT_TRUE(font);
  // Invalid UTF-8 shows a replacement glyph; Vietnamese letters come from the face.
  EXPECT_EQ(font->Layout("a\xff").glyphs.size(), 2u);
  EXPECT_EQ(font->Layout("Bậc").glyphs.size(), 3u);
}

TEST(FontTest, AnUnreadableFileIsLoggedAndGivesNoFont) {
  // Has to exist before Load runs to collect its message.
  LogCapture capture;
  EXPECT_EQ(Font::Load("/nonexistent/face.ttf"), nullptr);
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].message, "[Font] Cannot read the font '/nonexistent/face.ttf'");
}

// Distance (0..1, 0.5 on the outline) at a point of a glyph given in em units.
float DistanceAt(Font& font, const GlyphMetrics& g, Vector2 em) {
  const Texture2D& atlas = *font.SdfAtlas();
  const float u = g.uv.x + (em.x - g.rect.x) / g.rect.width * g.uv.width;
  const float v = g.uv.y + (em.y - g.rect.y) / g.rect.height * g.uv.height;
  return atlas.GetPixel32(static_cast<int>(u * atlas.Width()), static_cast<int>(v * atlas.Height())).r / 255.0f;
}

TEST(FontTest, DistanceFieldGlyphsAreHighInsideTheOutlineAndLowOutside) {
  auto font = Face();
  ASSERT_TRUE(font);
  const GlyphMetrics l = font->SdfGlyph(U'l');
  ASSERT_TRUE(l.present);
  EXPECT_NEAR(l.advance, font->Advance(U'l'), 1e-4f);
  // The field reaches beyond the outline by the spread on each side.
  EXPECT_GT(l.rect.width, 2 * font->SdfSpread());
  // The spread is equal on both sides, so the middle of the rectangle falls on the stem.
  const float midX = l.rect.x + l.rect.width * 0.5f;
  EXPECT_GT(DistanceAt(*font, l, {midX, 0.3f}), 0.55f);             // inside the stem
  // 0.01 em is about half a pixel in from the rectangle's edge, while the outline is about 6
  // pixels in.
  EXPECT_LT(DistanceAt(*font, l, {l.rect.x + 0.01f, 0.3f}), 0.45f);  // beside it
  EXPECT_EQ(font->SdfAtlas()->Format(), TextureFormat::R8);
  // A space advances without a field; a missing glyph is absent.
  const GlyphMetrics space = font->SdfGlyph(U' ');
  EXPECT_TRUE(space.present);
  EXPECT_EQ(space.rect.width, 0.0f);
  // Relies on the default face having no glyph for this character.
  EXPECT_FALSE(font->HasGlyph(U'\u4E2D'));
  EXPECT_FALSE(font->SdfGlyph(U'\u4E2D').present);
}

TEST(FontTest, TheEmojiFaceGivesColourGlyphsInAnRgbaAtlas) {
  auto emoji = Font::Emoji();
  // The emoji face is optional, so its absence skips the test instead of failing it.
  if (!emoji) GTEST_SKIP() << "fonts-noto-color-emoji is not installed: " << Font::EmojiPath();
  EXPECT_TRUE(emoji->HasColorGlyphs());
  const GlyphMetrics smile = emoji->ColorGlyph(U'\U0001F600');
  ASSERT_TRUE(smile.present);
  // The height comes from the original strike, so scaling for the atlas does not reduce it.
  EXPECT_GT(smile.rect.height, 0.8f);
  // Fetched after ColorGlyph, so the new glyph's pixels are uploaded before they are read. Rows
  // run bottom-up, so 0.6 of the height is a little above the middle.
  const Texture2D& atlas = *emoji->ColorAtlas();
  EXPECT_EQ(atlas.Format(), TextureFormat::RGBA32);
  // The face's centre is yellow and opaque.
  const Color32 c = atlas.GetPixel32(static_cast<int>((smile.uv.x + smile.uv.width * 0.5f) * atlas.Width()),
                                     static_cast<int>((smile.uv.y + smile.uv.height * 0.6f) * atlas.Height()));
  EXPECT_GT(c.a, 200);
  EXPECT_GT(c.r, 150);
  EXPECT_GT(c.g, 100);
  EXPECT_LT(c.b, 120);
}

TEST(FontTest, TheBoldFaceIsWiderThanTheRegularOne) {
  auto bold = Font::DefaultBold();
  ASSERT_TRUE(bold) << Font::DefaultBoldPath();
  // Advances are in em units, so the comparison does not depend on pixel size.
  EXPECT_GT(bold->Advance(U'm'), Face()->Advance(U'm'));
}

}  // namespace
}  // namespace engine
