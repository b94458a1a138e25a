#include <gtest/gtest.h>

#include "engine/font/Font.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::shared_ptr<Font> Face() {
  auto font = Font::Default();
  if (!font) ADD_FAILURE() << "the default face is missing: " << Font::DefaultPath();
  return font;
}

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
  EXPECT_NEAR(layout.size.x, font->Advance(U'H') + font->Advance(U'i'), 1e-4f);
}

TEST(FontTest, NewLinesStackDownwardsAndSpacesTakeRoomWithoutQuads) {
  auto font = Face();
  ASSERT_TRUE(font);
  const TextLayout layout = font->Layout("A B\nC");
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.lineCount, 2);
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
  LogCapture capture;
  EXPECT_EQ(Font::Load("/nonexistent/face.ttf"), nullptr);
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].message, "[Font] Cannot read the font '/nonexistent/face.ttf'");
}

}  // namespace
}  // namespace engine
